#include "battle/CatalogoCriaturas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Fabrica;

namespace {

const std::set<std::string> kVoladoras = {"gargola", "cuervo", "insecto", "dragon"};

TEST(CatalogoCriaturas, HoldsTheFifteenKinds) {
    const auto& tipos = TiposCriatura();
    const std::set<std::string> esperados = {
        "javali", "javaliarmor", "goblin", "cuervo", "gargola", "bloodchaman", "orco", "insecto",
        "orcoarmor", "ogro", "dragon", "undeadchaman", "ogroarmor", "golem", "golemmagma"};
    EXPECT_EQ(std::set<std::string>(tipos.begin(), tipos.end()), esperados);
    EXPECT_EQ(tipos.size(), esperados.size());
    EXPECT_EQ(tipos.front(), "javali");
    for (const auto& t : tipos) {
        EXPECT_TRUE(EsCriatura(t));
        EXPECT_EQ(crearInfoCriatura(t).tipo, t);
    }
}

TEST(CatalogoCriaturas, ManaValues) {
    EXPECT_EQ(ManaCriatura("dragon"), 100);
    EXPECT_EQ(ManaCriatura("javali"), 10);
    EXPECT_EQ(ManaCriatura("heroe1"), 0);
    EXPECT_EQ(ManaCriatura(""), 0);
    EXPECT_EQ(ManaCriatura("Javali"), 0);
    for (const auto& t : TiposCriatura()) {
        EXPECT_GT(ManaCriatura(t), 0) << t;
        EXPECT_EQ(crearInfoCriatura(t).mana, ManaCriatura(t)) << t;
    }
}

TEST(CatalogoCriaturas, RecordsAreFreshCopies) {
    InfoCriatura a = crearInfoCriatura("orco");
    const InfoCriatura b = crearInfoCriatura("orco");
    a.vida = 1;
    a.sombra = "x";
    EXPECT_EQ(b.vida, 20000);
    EXPECT_FALSE(b.sombra.has_value());
    EXPECT_EQ(crearInfoCriatura("orco").vida, 20000);
}

TEST(CatalogoCriaturas, UnknownKindGivesOnlyItsId) {
    const InfoCriatura i = crearInfoCriatura("heroe1");
    EXPECT_EQ(i.tipo, "heroe1");
    EXPECT_EQ(i.mana, 0);
    EXPECT_EQ(i.vida, 0);
    EXPECT_EQ(i.velocidad, 0);
    EXPECT_FALSE(i.sombra.has_value());
    EXPECT_FALSE(EsCriatura("heroe1"));
    EXPECT_TRUE(HojaCriatura("heroe1").file.empty());
    EXPECT_FALSE(ImagenSombra("heroe1"));
}

TEST(CatalogoCriaturas, OnlyFlyersCastShadowsAndFall) {
    for (const auto& t : TiposCriatura()) {
        const InfoCriatura i = crearInfoCriatura(t);
        EXPECT_EQ(i.voladora, kVoladoras.count(t) == 1) << t;
        EXPECT_EQ(i.sombra.has_value(), i.voladora) << t;
        EXPECT_EQ(i.mEscala.has_value(), i.voladora) << t;
        if (i.voladora) {
            EXPECT_TRUE(*i.sombra == "circulo" || *i.sombra == "elipse") << t;
            EXPECT_EQ(ImagenSombra(t), "Criaturas/" + *i.sombra + ".png");
        }
    }
}

TEST(CatalogoCriaturas, NumbersAreSane) {
    for (const auto& t : TiposCriatura()) {
        const InfoCriatura i = crearInfoCriatura(t);
        EXPECT_GE(i.vida, 1000) << t;
        EXPECT_GT(i.velocidad, 0) << t;
        EXPECT_GE(i.vidas, 1) << t;
        EXPECT_GT(i.oro, 0) << t;
        EXPECT_GT(i.volumen, 0) << t;
        // The sensor circle and the life bar fit inside the frame.
        EXPECT_LE(2 * i.radio, i.ancho) << t;
        EXPECT_LE(i.wBarra, i.ancho) << t;
        EXPECT_LT(i.yBarra, 0) << t;
        EXPECT_LE(-i.yBarra, i.alto) << t;
    }
    // Armoured kinds are tougher and slower than their plain kin, and pay more.
    for (auto [base, armor] : {std::pair{"javali", "javaliarmor"}, {"orco", "orcoarmor"}, {"ogro", "ogroarmor"}}) {
        const InfoCriatura b = crearInfoCriatura(base), a = crearInfoCriatura(armor);
        EXPECT_GT(a.vida, b.vida) << armor;
        EXPECT_LT(a.velocidad, b.velocidad) << armor;
        EXPECT_GT(a.oro, b.oro) << armor;
    }
}

TEST(CatalogoCriaturas, WalkingSheetMatchesTheFrameAndSpeed) {
    for (const auto& t : TiposCriatura()) {
        const InfoCriatura i = crearInfoCriatura(t);
        const SheetSpec h = HojaCriatura(t);
        EXPECT_EQ(h.file, "Criaturas/" + t + ".png");
        EXPECT_EQ(h.frameW, i.ancho);
        EXPECT_EQ(h.frameH, i.alto);
        EXPECT_EQ(h.frames, 32);
        ASSERT_EQ(h.sequences.size(), 4u) << t;
        const char* nombres[4] = {"abajo", "derecha", "izquierda", "arriba"};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(h.sequences[k].name, nombres[k]);
            EXPECT_EQ(h.sequences[k].start, 1 + 8 * k);
            EXPECT_EQ(h.sequences[k].count, 8);
            EXPECT_EQ(h.sequences[k].loop, Bucle::Forever);
            EXPECT_DOUBLE_EQ(h.sequences[k].timeMs, 28672.0 / i.velocidad);
        }
    }
    EXPECT_NEAR(HojaCriatura("javali").sequences[0].timeMs, 735.18, 0.01);
}

TEST(CatalogoCriaturas, ImageListCoversEveryFileOnce) {
    const auto imgs = ImagenesCriaturas();
    std::set<std::string> files;
    for (const auto& i : imgs) {
        EXPECT_TRUE(files.insert(i.file).second) << "duplicate " << i.file;
        EXPECT_EQ(i.file.rfind("Criaturas/", 0), 0u) << i.file;
        if (i.sheet) {
            EXPECT_EQ(i.sheet->file, i.file);
            for (const auto& s : i.sheet->sequences) EXPECT_LE(s.start + s.count - 1, i.sheet->frames);
        }
    }
    for (const auto& t : TiposCriatura()) {
        EXPECT_EQ(files.count("Criaturas/" + t + ".png"), 1u) << t;
        EXPECT_EQ(files.count(ImagenCadaver(t)), kVoladoras.count(t) ? 0u : 1u) << t;
    }
    for (const char* f : {"Criaturas/circulo.png", "Criaturas/elipse.png", "Criaturas/quemandosesprite.png",
                          "Criaturas/muertesprite.png"})
        EXPECT_EQ(files.count(f), 1u) << f;
    EXPECT_EQ(HojaQuemandose().sequences.at(0).loop, Bucle::Forever);
    EXPECT_EQ(HojaMuerteVoladora().sequences.at(0).loop, Bucle::Once);
    EXPECT_EQ(HojaMuerteVoladora().frames, 4);
}

}  // namespace
