// The hardware keys on the real screens of the main menu, its frame and the campaign map.
#include "fixture.h"

namespace menutest {
namespace {

using TeclasTest = MenuTest;

// Keys with no role on the main menu must leave both the phase and the frame alone. After that,
// menu leads to the options and back leaves them again, while back on the main menu itself asks to
// exit.
TEST_F(TeclasTest, MainMenu) {
    menuListo();
    for (const char* k : {"search", "up", "left", "center"}) h->keyPress(k);
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    EXPECT_FALSE(estado()->gargolizando);
    h->key("menu", KeyPhase::Down);   // keys act on release
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    h->key("menu", KeyPhase::Up);
    EXPECT_EQ(fase(), Global::kOpciones);
    EXPECT_EQ(borde().sequencia, "opciones");
    EXPECT_TRUE(interfaz().grietas);   // the Options button cracks
    EXPECT_FALSE(engine::exitRequested());
    h->advance(1800);
    h->keyPress("back");
    h->advance(1800);
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    // The exit request is checked on both halves of the key, so a press that is still held must
    // not leave the game.
    h->key("back", KeyPhase::Down);
    EXPECT_FALSE(engine::exitRequested());
    h->key("back", KeyPhase::Up);
    EXPECT_TRUE(engine::exitRequested());
}

// Two keys on three panels give six rounds, and nuevo() starts each one over so that no round
// inherits the frame state of the last. Here back must not ask for an exit, unlike on the bare
// main menu.
TEST_F(TeclasTest, BackAndMenuOnEachPanelOpenTheFrame) {
    for (int boton : {1, 2, 3}) {
        for (const char* tecla : {"back", "menu"}) {
            SCOPED_TRACE(std::to_string(boton) + " " + tecla);
            nuevo();
            menuListo();
            cerrarSobre(boton);
            for (const char* k : {"search", "up", "center"}) h->keyPress(k);
            EXPECT_TRUE(estado()->gargolizado);
            EXPECT_FALSE(estado()->gargolizando);
            h->keyPress(tecla);
            EXPECT_EQ(fase(), Global::kMenuPrincipal);
            EXPECT_TRUE(estado()->gargolizando);
            h->advance(1800);
            EXPECT_FALSE(estado()->gargolizado);
            EXPECT_FALSE(engine::exitRequested());
        }
    }
}

TEST_F(TeclasTest, CampaignMapAndItsExitQuestion) {
    abrir();
    Menu::MostrarMapa(1);
    const double sx = 960.0 / 900;
    h->keyPress("menu");   // nothing on the map
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    // A lone release must not zoom, since on the map search acts on the press, the opposite of
    // menu and back on the main menu. One press multiplies the scale by 1.1, from about 1.0667 to
    // 1.1733.
    h->key("search", KeyPhase::Up);
    EXPECT_DOUBLE_EQ(mapa()->grupo->xScale, sx);
    h->key("search", KeyPhase::Down);
    EXPECT_NEAR(mapa()->grupo->xScale, 1.1 * sx, 1e-12);
    const double x0 = mapa()->grupo->x, y0 = mapa()->grupo->y;
    h->keyPress("right");
    h->keyPress("down");
    EXPECT_NEAR(mapa()->grupo->x, x0 + 16, 1e-9);
    EXPECT_NEAR(mapa()->grupo->y, y0 + 16, 1e-9);
    h->keyPress("center");
    EXPECT_DOUBLE_EQ(mapa()->grupo->x, 480);
    EXPECT_DOUBLE_EQ(mapa()->grupo->xScale, sx);

    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kConfirmarSalir);
    // The map is zoomed directly while the question is open, so the keys that follow are compared
    // with a state other than the resting one that center restored.
    Menu::ZoomMapa(0.5);
    const double x1 = mapa()->grupo->x, escala = mapa()->grupo->xScale;
    for (const char* k : {"menu", "search", "left", "up"}) h->keyPress(k);
    EXPECT_EQ(fase(), Global::kConfirmarSalir);
    EXPECT_DOUBLE_EQ(mapa()->grupo->x, x1);
    EXPECT_DOUBLE_EQ(mapa()->grupo->xScale, escala);
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    // The step of 16 counts from x1, which shows that closing the question gives the keys back
    // without moving the map.
    h->keyPress("left");
    EXPECT_NEAR(mapa()->grupo->x, x1 - 16, 1e-9);
    EXPECT_FALSE(engine::exitRequested());
}

}  // namespace
}  // namespace menutest
