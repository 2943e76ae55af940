// The owned sets beside the defence scripts: what the headless runner stores into a slot, and
// that each level's set is one the campaign can have bought by then.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "level/Juego.h"
#include "level/Niveles.h"
#include "tools/sim/Comprado.h"

namespace {

std::optional<sim::Comprado> leer(const std::string& texto, std::string& error) {
    std::istringstream in(texto);
    return sim::leerComprado(in, error);
}

TEST(Comprado, ReadsTypesSpellLevelsAndLoadoutsAndCountsTheirFangs) {
    std::string error;
    const auto c = leer("# marisma\nmagia\n\nrayo\narco\ntiempo 1\nmeteoritos 2\ntorres MAC\nmagias MRT\n", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->torres, (std::set<std::string>{"magia", "rayo"}));   // a base type is every slot's already
    EXPECT_EQ(c->combinacionTorres, "MAC");
    EXPECT_EQ(c->combinacionMagias, "MRT");
    EXPECT_EQ(c->colmillos(), 3 + 7 + 5 + 13);
}

TEST(Comprado, RefusesWhatTheTreeCouldNotHaveSold) {
    const struct {
        const char* texto;
        const char* error;
    } casos[] = {
        {"arco9\n", "line 1: neither"},
        {"magia\nrayo 2\n", "line 2: trailing"},
        {"heroe 0\n", "line 1: a spell level"},
        {"mina 5\n", "line 1: a spell level"},
        {"tiempo x\n", "line 1: a spell level"},
        {"torres AAA\n", "line 1: not a loadout"},
        {"rayo\n", "rayo needs one of its prerequisites"},
        {"arco3\narco\n", "arco3 needs"},
        {"torres BMA\n", "holds the magic tower"},
        {"magias THM\n", "holds the time stop"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::string error;
        EXPECT_FALSE(leer(c.texto, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(leer("trabuco\nminigun\n", error)) << error;   // one prerequisite of two is enough
}

TEST(Comprado, TheSlotOwnsExactlyTheSet) {
    Partida p;
    p.mejoras.torres["canyon"] = true;
    p.mejoras.magias["mina"] = 4;
    std::string error;
    const auto c = leer("magia\nhielo\nheroe 2\ntorres BMA\n", error);
    ASSERT_TRUE(c) << error;
    sim::aplicar(*c, p);
    EXPECT_TRUE(p.mejoras.torre("hielo"));
    EXPECT_TRUE(p.mejoras.torre("arco"));
    EXPECT_FALSE(p.mejoras.torre("canyon"));
    EXPECT_EQ(p.mejoras.magia("heroe"), 2);
    EXPECT_EQ(p.mejoras.magia("mina"), 1);
    EXPECT_EQ(p.torres, "BMA");
    EXPECT_EQ(p.magias, "HMR");   // not in the file: kept
}

TEST(Comprado, EachLevelsSetIsPaidByTheLevelsBeforeIt) {
    // What winning every earlier level on "normal" with all lives pays, level by level.
    const std::filesystem::path carpeta = BRIMHOLD_GUIONES;
    int pagados = 0;
    for (const auto& f : Juego::Catalogo()) {
        SCOPED_TRACE(f.id);
        const auto archivo = carpeta / (f.id + ".owned");
        if (std::filesystem::exists(archivo)) {
            std::string error;
            const auto c = sim::leerComprado(archivo.string(), error);
            ASSERT_TRUE(c) << error;
            EXPECT_LE(c->colmillos(), pagados);
        }
        pagados += Juego::CalcularRecompensa(f.colmillos, "normal", f.vidas, f.vidas).ganados;
    }
    EXPECT_EQ(pagados, 612);
}

}  // namespace
