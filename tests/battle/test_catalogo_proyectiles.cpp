// The projectile, effect, bolt and tile data against the tower catalogue that names them.
#include <gtest/gtest.h>

#include <set>

#include "battle/CatalogoProyectiles.h"
#include "battle/CatalogoTorres.h"
#include "battle/Efecto.h"

namespace {

// A tower launches something when it has an origin part that does no direct damage. Only then may
// its proyectil name be a known kind: arco fires flecha, while rayo hits directly and zarzas has
// no origin part, so their names must be unknown to infoProyectil.
TEST(CatalogoProyectiles, EveryShootingTowerFiresAKnownKindAndOthersNone) {
    for (const std::string& tipo : Fabrica::TiposTorre()) {
        SCOPED_TRACE(tipo);
        const auto info = Fabrica::crearInfoTorre(tipo);
        const Fabrica::ParteTorre* origen = info->parteOrigen();
        const bool lanza = origen && !origen->directo;
        EXPECT_EQ(Fabrica::infoProyectil(info->proyectil).has_value(), lanza) << info->proyectil;
        for (const auto& p : info->partes)
            if (p.efecto) {
                EXPECT_TRUE(Fabrica::HojaEfecto(*p.efecto)) << *p.efecto;
            }
    }
    for (const std::string& k : Fabrica::TiposProyectil()) {
        const auto p = Fabrica::infoProyectil(k);
        if (p->efecto) {
            EXPECT_TRUE(Fabrica::HojaEfecto(*p->efecto)) << k;
        }
        // Each side is a bool, and their being unequal means exactly one of the two is present:
        // still images without a sheet, or a sheet without still images.
        EXPECT_NE(p->imagenes.empty(), !p->hoja.has_value()) << k << ": a still image or an animation";
    }
}

// The two sets overlap but neither contains the other: roca and bola leave a crater without area
// damage, and fuego does area damage without a crater.
TEST(CatalogoProyectiles, AreaKindsAndCraters) {
    std::set<std::string> area, crater;
    for (const std::string& k : Fabrica::TiposProyectil()) {
        const auto p = Fabrica::infoProyectil(k);
        if (p->area()) area.insert(k);
        if (p->escalaCrater) crater.insert(k);
    }
    EXPECT_EQ(area, (std::set<std::string>{"roca2", "roca3", "bola2", "fuego", "meteorito1", "meteorito2",
                                           "meteorito3", "meteorito4"}));
    EXPECT_EQ(crater, (std::set<std::string>{"roca", "roca2", "roca3", "bola", "bola2", "meteorito1", "meteorito2",
                                             "meteorito3", "meteorito4"}));
    EXPECT_TRUE(Fabrica::infoProyectil("meteorito3")->meteorito);
    EXPECT_FALSE(Fabrica::infoProyectil("roca3")->meteorito);
    EXPECT_FALSE(Fabrica::infoProyectil("rayo"));
    EXPECT_FALSE(Fabrica::infoProyectil("meteorito5"));
}

// Each level adds one segment, so index 4 exists at rayo3 alone. The y values are negative, as the
// bolt is built upwards from its origin.
TEST(CatalogoProyectiles, BoltGroupGrowsWithTheLevel) {
    EXPECT_EQ(Fabrica::SegmentosRayo("rayo").size(), 3u);
    EXPECT_EQ(Fabrica::SegmentosRayo("rayo2").size(), 4u);
    EXPECT_EQ(Fabrica::SegmentosRayo("rayo3").size(), 5u);
    auto s = Fabrica::SegmentosRayo("rayo3");
    EXPECT_DOUBLE_EQ(s[2].y, -64);
    EXPECT_EQ(s[4].hoja.frameW, 64);
    EXPECT_DOUBLE_EQ(s[4].y, -256);
}

TEST(CatalogoProyectiles, SnowTileChoice) {
    // Input and expected result of one choice. A single set flag gives one joined picture, and
    // both flags on a side piece give two, stacked in list order. There azar decides which lies
    // below: 2 puts d1 first, 1 puts g1 first.
    struct Caso {
        const char* clave;
        bool primera, segunda;
        int azar;
        std::vector<std::string> imagenes;
        double giro;
    };
    const std::string T = "Torres/";
    const Caso casos[] = {
        {"dere", false, false, 1, {T + "a2.png"}, 180},   // the only turned right piece
        {"izqu", false, false, 1, {T + "a2.png"}, 0},
        {"abaj", false, false, 1, {T + "a1.png"}, 180},
        {"arri", false, false, 1, {T + "a1.png"}, 0},
        {"arde", false, false, 1, {T + "h1.png"}, 0},     // corners keep h1 unturned
        {"abiz", false, false, 2, {T + "h1.png"}, 0},
        {"arri", false, true, 1, {T + "g1.png"}, 0},
        {"arri", true, false, 1, {T + "d1.png"}, 0},
        {"arri", true, true, 2, {T + "d1.png", T + "g1.png"}, 0},   // 2: first-named below
        {"arri", true, true, 1, {T + "g1.png", T + "d1.png"}, 0},
        {"abde", false, true, 1, {T + "c3.png"}, 0},
        {"ariz", true, false, 1, {T + "e1.png"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + std::to_string(c.primera) + std::to_string(c.segunda));
        auto b = Fabrica::elegirNieve(c.clave, c.primera, c.segunda, c.azar);
        EXPECT_EQ(b.imagenes, c.imagenes);
        EXPECT_DOUBLE_EQ(b.rotacion, c.giro);
    }
    // The table covers pictures and rotation only, so the offsets are sampled here: a corner moves
    // on both axes.
    auto b = Fabrica::elegirNieve("abiz", false, false, 1);
    EXPECT_DOUBLE_EQ(b.x, -64);
    EXPECT_DOUBLE_EQ(b.y, 64);
    EXPECT_DOUBLE_EQ(Fabrica::elegirNieve("arri", false, false, 1).y, -59);
    // The two cells of a side piece flank it along the 3 x 3 block's edge; a
    // corner's are the tower's side neighbours touching it, vertical one first.
    auto celdas = Fabrica::celdasNieve("dere");
    // For a side piece the two cells are corners, arde and abde for dere. For a corner they are
    // sides, abaj and then izqu for abiz.
    EXPECT_EQ(std::string(celdas.primera.clave), "arde");
    EXPECT_EQ(std::string(celdas.segunda.clave), "abde");
    celdas = Fabrica::celdasNieve("abiz");
    EXPECT_EQ(std::string(celdas.primera.clave), "abaj");
    EXPECT_EQ(std::string(celdas.segunda.clave), "izqu");
    EXPECT_EQ(Fabrica::ImagenesNieve().size(), 19u);
}

}  // namespace
