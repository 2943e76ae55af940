// The placement ghost: where it sits under the finger and what colour its cell turns.
#include <gtest/gtest.h>

#include "battle/Fabrica.h"
#include "fixture.h"
#include "mano.h"

namespace {

using prueba::Batalla;

const engine::Color kIndeciso{239, 228, 176, 100};
const engine::Color kValido{0, 239, 0, 100};
const engine::Color kInvalido{239, 0, 0, 100};

TEST(Avatar, SnapsToTheCellOneRowAboveTheFinger) {
    engine::testing::Harness h;
    struct Caso {
        const char* que;
        int ancho, alto;
        double escala, gx, gy, tx, ty;
        int i, j;
        double x, y;
    };
    const Caso casos[] = {
        // map point (1100, 733.33): the finger's cell is (13, 9)
        {"zoomed out, off centre", 18, 12, 0.6, 480, 320, 600, 400, 13, 8, 1124, 696},
        // map (880, 580) at scale 1: an odd grid lies half a cell further left
        {"even width", 18, 12, 1, 480, 320, 460, 300, 9, 5, 868, 504},
        {"odd width", 21, 14, 1, 480, 320, 460, 300, 11, 6, 868, 504},
        // the finger in the top row puts the ghost above the grid
        {"top row", 18, 12, 1, 480, 320, 460, 320 - 600 + 216 + 10, 9, 0, 868, 184},
        // the finger just below the grid puts it on the last row
        {"below the grid", 18, 12, 1, 480, 320, 460, 320 - 600 + 984 + 10, 9, 12, 868, 952},
    };
    for (const auto& c : casos) {
        auto a = Fabrica::nuevoAvatar("arco", 0, 0);
        ASSERT_TRUE(a);
        Malla<bool> torres(c.ancho, c.alto, false);
        EXPECT_TRUE(a->mover(c.ancho, c.alto, c.escala, c.escala, c.gx, c.gy, c.tx, c.ty, torres)) << c.que;
        EXPECT_EQ(a->i, c.i) << c.que;
        EXPECT_EQ(a->j, c.j) << c.que;
        EXPECT_DOUBLE_EQ(a->x, c.x) << c.que;
        EXPECT_DOUBLE_EQ(a->y, c.y) << c.que;
        EXPECT_DOUBLE_EQ(a->grupo->x, c.x) << c.que;
        // A cell off the grid is red at once; any other waits for the check.
        EXPECT_EQ(a->radio->fillColor, c.j < 1 ? kInvalido : kIndeciso) << c.que;
        EXPECT_FALSE(a->ok) << c.que;
        // The same cell again is no change.
        EXPECT_FALSE(a->mover(c.ancho, c.alto, c.escala, c.escala, c.gx, c.gy, c.tx + 3, c.ty + 3, torres)) << c.que;
        a->borrar();
    }
}

TEST(Avatar, ColourFollowsTheCellAndTheBuildGrid) {
    engine::testing::Harness h;
    auto a = Fabrica::nuevoAvatar("ballesta", 0, 0);
    Malla<bool> torres(18, 12, false);
    auto mover = [&](double tx, double ty) { return a->mover(18, 12, 1, 1, 480, 320, tx, ty, torres); };
    // Made off the map, pale, not ok.
    EXPECT_DOUBLE_EQ(a->x, 1832);
    EXPECT_DOUBLE_EQ(a->y, 1232);
    EXPECT_EQ(a->radio->fillColor, (engine::Color{239, 228, 176, 200}));
    EXPECT_EQ(a->radio->radius, 96);

    ASSERT_TRUE(mover(470, 310));
    a->bien();
    EXPECT_TRUE(a->ok);
    EXPECT_FALSE(mover(475, 315));   // same cell: stays green
    EXPECT_EQ(a->radio->fillColor, kValido);
    EXPECT_TRUE(a->ok);

    torres(a->i, a->j) = true;       // the cell is taken meanwhile: red on the next move, same cell or not
    EXPECT_FALSE(mover(465, 305));
    EXPECT_EQ(a->radio->fillColor, kInvalido);
    EXPECT_FALSE(a->ok);

    EXPECT_TRUE(mover(470 + 64, 310));   // a new cell: undecided again
    EXPECT_EQ(a->radio->fillColor, kIndeciso);
    a->borrar();
}

TEST(Avatar, DrawsTheTypesStillPartsAndNothingForAnUnknownType) {
    engine::testing::Harness h;
    EXPECT_EQ(Fabrica::nuevoAvatar("torrefantasma", 0, 0), nullptr);

    auto pinchos = Fabrica::nuevoAvatar("pinchos2", 0, 0);
    ASSERT_EQ(pinchos->partes.size(), 2u);
    EXPECT_EQ(pinchos->partes[0]->imagePath(), "Torres/pinchos2torre.png");
    EXPECT_EQ(pinchos->partes[1], nullptr);   // the animated tentacles are left out
    // The circle lies under the parts.
    EXPECT_EQ(pinchos->grupo->child(1), pinchos->radio);

    auto catapulta = Fabrica::nuevoAvatar("catapulta", 0, 0);
    bool haciaArriba = false;
    for (auto& p : catapulta->partes)
        if (p && p->imagePath().ends_with("arri.png")) haciaArriba = true;
    EXPECT_TRUE(haciaArriba);
}

// The check level play runs 300 ms after the ghost entered a cell, on a real battle.
TEST(Avatar, CheckRefusesOffGridShortGoldTakenCellsAndCutRoutes) {
    Batalla b;
    Control& c = *b.control;
    auto a = Fabrica::nuevoAvatar("arco", 0, 0);
    b.hud.avatar = a;
    auto ir = [&](int i, int j) {
        auto p = prueba::enPantalla(b, c.centroX(i), c.centroY(j + 1));   // the finger one row below
        a->mover(18, 12, 1, 1, b.vista.grupo->x, b.vista.grupo->y, p.x, p.y, b.datos.torres);
        ASSERT_EQ(a->i, i);
        ASSERT_EQ(a->j, j);
    };
    auto comprobar = [&](const char* linea) {
        b.harness.runtime().consoleLines().clear();
        a->comprobar(c);
        if (*linea) EXPECT_TRUE(b.harness.consoleHas(linea)) << linea;
        else EXPECT_TRUE(b.harness.console().empty());
    };

    ir(4, 3);
    comprobar("");
    EXPECT_TRUE(a->ok);

    c.oro = 24;   // an arco costs 25
    ir(4, 4);
    comprobar("ORO");
    EXPECT_FALSE(a->ok);
    c.oro = 25;   // the exact price will do
    comprobar("");
    EXPECT_TRUE(a->ok);

    prueba::colocar(b, "ballesta", 6, 3);
    c.oro = 500;
    ir(6, 3);
    EXPECT_FALSE(a->ok);   // red at once: the cell is marked
    comprobar("TORRES");
    EXPECT_FALSE(a->ok);

    // Column 10 walled off but for row 8: closing that cell would cut the last route.
    for (int j = 1; j <= 12; ++j)
        if (j != 8) b.datos.validos.set(9, j - 1, 0);
    ir(10, 8);
    comprobar("RUTAS");
    EXPECT_FALSE(a->ok);
    EXPECT_EQ(a->radio->fillColor, kInvalido);
    a->borrar();

    // A mine never closes its cell: the cut route does not stop it.
    auto mina = Fabrica::nuevoAvatar("minamagica1", 0, 0);
    a = mina;
    b.hud.avatar = a;
    ir(10, 8);
    comprobar("RUTAS");
    EXPECT_TRUE(a->ok);
    EXPECT_EQ(a->radio->fillColor, kValido);

    ir(10, 0);
    comprobar("LIMITES");
    EXPECT_FALSE(a->ok);
    a->borrar();
    b.hud.avatar.reset();
}

// Ground creatures walking along row 5 from the entry to the exit, over a green ghost.
TEST(Avatar, ALiveGroundCreatureOnTheCellTurnsItRedUntilItLeavesOrDies) {
    Batalla b;
    auto a = Fabrica::nuevoAvatar("arco", 0, 0);
    b.hud.avatar = a;
    auto p = prueba::enPantalla(b, b.control->centroX(5), b.control->centroY(6));
    a->mover(18, 12, 1, 1, b.vista.grupo->x, b.vista.grupo->y, p.x, p.y, b.datos.torres);
    ASSERT_EQ(a->j, 5);
    a->comprobar(*b.control);
    ASSERT_TRUE(a->ok);

    Criatura& primero = b.soltar("javali");
    auto enCelda = [&](Criatura& x) { return x.i == a->i && x.j == a->j; };
    int frames = 0;
    while (!enCelda(primero) && frames++ < 2000) b.frame();
    ASSERT_TRUE(enCelda(primero));
    EXPECT_FALSE(a->ok);
    EXPECT_EQ(a->contacto.lock().get(), &primero);
    EXPECT_EQ(a->radio->fillColor, kInvalido);
    while (enCelda(primero) && frames++ < 4000) b.frame();
    EXPECT_TRUE(a->ok) << "green again once it has walked on";
    EXPECT_EQ(a->contacto.lock(), nullptr);

    // The next one dies on the cell; its body lying there changes nothing.
    Criatura& segundo = b.soltar("javali");
    while (!enCelda(segundo) && frames++ < 6000) b.frame();
    ASSERT_FALSE(a->ok);
    b.control->matar(segundo, "muerte");
    b.frame();
    EXPECT_TRUE(a->ok);
    b.frames(5);
    EXPECT_TRUE(a->ok);

    // A creature on an undecided ghost changes nothing until the ghost turns green.
    Criatura& tercero = b.soltar("javali");
    while (!enCelda(tercero) && frames++ < 8000) b.frame();
    ASSERT_TRUE(enCelda(tercero));
    a->mover(18, 12, 1, 1, b.vista.grupo->x, b.vista.grupo->y, p.x + 64, p.y, b.datos.torres);
    a->mover(18, 12, 1, 1, b.vista.grupo->x, b.vista.grupo->y, p.x, p.y, b.datos.torres);
    b.frame();
    ASSERT_TRUE(enCelda(tercero));
    EXPECT_EQ(a->radio->fillColor, kIndeciso);
    a->comprobar(*b.control);
    EXPECT_TRUE(a->ok);
    b.frame();
    ASSERT_TRUE(enCelda(tercero));
    EXPECT_FALSE(a->ok);
    a->borrar();
    b.hud.avatar.reset();
}

TEST(Avatar, TwoCreaturesOnTheCellHoldItRedUntilBothHaveLeft) {
    Batalla b;
    auto a = Fabrica::nuevoAvatar("arco", 0, 0);
    b.hud.avatar = a;
    auto p = prueba::enPantalla(b, b.control->centroX(6), b.control->centroY(6));
    a->mover(18, 12, 1, 1, b.vista.grupo->x, b.vista.grupo->y, p.x, p.y, b.datos.torres);
    a->comprobar(*b.control);
    Criatura& uno = b.soltar("javali");
    Criatura& otro = b.soltar("javali");   // right behind: both reach the cell together
    auto enCelda = [&](Criatura& x) { return x.i == a->i && x.j == a->j; };
    int frames = 0;
    while (!(enCelda(uno) && enCelda(otro)) && frames++ < 3000) b.frame();
    ASSERT_TRUE(enCelda(uno) && enCelda(otro));
    while (enCelda(uno) || enCelda(otro)) {
        EXPECT_FALSE(a->ok) << "frame " << frames;
        b.frame();
        ++frames;
    }
    b.frame();
    EXPECT_TRUE(a->ok);
    a->borrar();
    b.hud.avatar.reset();
}

TEST(Avatar, RemovalCancelsThePendingCheck) {
    engine::testing::Harness h;
    auto a = Fabrica::nuevoAvatar("arco", 0, 0);
    bool comprobado = false;
    a->timer = engine::timer::performWithDelay(300, [&](const engine::TimerEvent&) { comprobado = true; });
    auto grupo = a->grupo;
    a->borrar();
    h.advance(400);
    EXPECT_FALSE(comprobado);
    EXPECT_EQ(a->timer, 0u);
    EXPECT_TRUE(grupo->removed());
    EXPECT_EQ(a->radio, nullptr);
}

}  // namespace
