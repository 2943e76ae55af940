// Stored towers: the rows a resumed battle is rebuilt from.
#include "battle/TorresGuardadas.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace {

using Fabrica::centroCeldaX;
using Fabrica::centroCeldaY;

TorreGuardada fila(const std::string& tipo, int i, int j, int ancho = 18, int alto = 12) {
    return {tipo + "|" + std::to_string(i) + "|" + std::to_string(j), tipo, i, j, centroCeldaX(ancho, i),
            centroCeldaY(alto, j)};
}

TEST(TorresGuardadas, CellCentresMatchTheGhost) {
    // An even grid is centred on the map; an odd one lies half a cell further up and left.
    EXPECT_EQ(centroCeldaX(18, 13), 1124);
    EXPECT_EQ(centroCeldaY(12, 8), 696);
    EXPECT_EQ(centroCeldaX(18, 9), 868);
    EXPECT_EQ(centroCeldaX(21, 11), 868);
    EXPECT_EQ(centroCeldaY(14, 1), 184);
}

TEST(TorresGuardadas, BadRowsAreSkippedWithAConsoleLine) {
    engine::testing::Harness h;
    struct Caso {
        TorreGuardada fila;
        bool queda;
        std::string tipo;     // what it is rebuilt as
        std::string aviso;    // part of the console line, "" for none
    };
    TorreGuardada lejos = fila("arco", 3, 3);
    lejos.x = 0;
    lejos.y = 0;
    const std::vector<Caso> casos = {
        {fila("arco", 1, 1), true, "arco", ""},
        {fila("rayo3", 18, 12), true, "rayo3", ""},
        {fila("minamagica4", 2, 5), true, "minamagica4", ""},
        {fila("minamagica", 4, 5), true, "minamagica1", "no mine level"},
        {fila("minamagica9", 5, 5), false, "", "not a tower type"},
        {fila("torrefantasma", 6, 5), false, "", "not a tower type"},
        {fila("", 7, 5), false, "", "not a tower type"},
        {fila("Arco", 8, 5), false, "", "not a tower type"},
        {fila("arco", 0, 5), false, "", "off the 18 x 12 grid"},
        {fila("arco", 19, 5), false, "", "off the 18 x 12 grid"},
        {fila("arco", 5, 13), false, "", "off the 18 x 12 grid"},
        {fila("ballesta", 1, 1), false, "", "shares its cell"},
        {lejos, true, "arco", "away from its cell"},
    };
    std::vector<TorreGuardada> filas;
    for (auto& c : casos) filas.push_back(c.fila);
    auto v = Fabrica::filasValidas(filas, 18, 12);

    std::size_t n = 0;
    for (auto& c : casos) {
        if (!c.aviso.empty()) {
            bool dicho = false;
            for (auto& l : h.console())
                dicho |= l.find(c.aviso) != std::string::npos && l.find("\"" + c.fila.tipo + "\"") != std::string::npos;
            EXPECT_TRUE(dicho) << c.fila.tipo << " " << c.fila.i << "," << c.fila.j << ": " << c.aviso;
        }
        if (!c.queda) continue;
        ASSERT_LT(n, v.size());
        EXPECT_EQ(v[n].tipo, c.tipo);
        EXPECT_EQ(v[n].i, c.fila.i);
        EXPECT_EQ(v[n].j, c.fila.j);
        EXPECT_EQ(v[n].id, c.tipo + "|" + std::to_string(c.fila.i) + "|" + std::to_string(c.fila.j));
        EXPECT_EQ(v[n].x, centroCeldaX(18, c.fila.i));
        EXPECT_EQ(v[n].y, centroCeldaY(12, c.fila.j));
        ++n;
    }
    EXPECT_EQ(n, v.size());
}

TEST(TorresGuardadas, OnlyTheLastStoredHeroIsRebuilt) {
    engine::testing::Harness h;
    auto v = Fabrica::filasValidas(
        {fila("heroe1", 2, 2), fila("arco", 3, 3), fila("heroe2", 4, 4), fila("heroe3", 40, 4)}, 18, 12);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].tipo, "arco");
    EXPECT_EQ(v[1].tipo, "heroe2");   // the off-grid one does not count as the last
    EXPECT_TRUE(h.consoleHas("CargarTorres: stored tower \"heroe1\" at column 2, row 2 is a hero replaced by a later one: skipped"));
}

}  // namespace
