// The hardware keys of phases 17 to 20 on a real battle, through the game's own key handler,
// down to the campaign map the quit leads to.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "engine/testing.h"
#include "battle/Registros.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "start/main.h"

namespace {

using engine::testing::Harness;

class TeclasBatalla : public ::testing::Test {
protected:
    void SetUp() override {
        Juego::reiniciarEstado();
        Global::reiniciar();
        Videos::reiniciar();
        Menu::reiniciar();
        Main::restaurarDestinos();
        Main::conectarJuego();
        Guardado::AbrirBD();
        Global::setConfig(Guardado::CargarConfiguracion());
        Global::setSaved(Guardado::CargarPartidas());
        Global::getConfig().sonido = false;
        Global::getConfig().musica = false;
        Global::getSaved().slot(1).creada = true;
        engine::input::addKeyListener(Main::manejarTecla);
        ASSERT_TRUE(Juego::Campanya("playa", 1));
        h.advance(2600);
    }
    void TearDown() override {
        Juego::Desmontar();
        Menu::reiniciar();
        Guardado::Cerrar();
        Global::reiniciar();
        Juego::reiniciarEstado();
        Juego::menus() = {};
    }
    void tecla(const std::string& t) {
        h.keyPress(t);
        h.frame();
    }
    std::string ventana() {
        auto& v = Juego::interfaz()->ventana;
        return v ? v->tipo : "";
    }
    Harness h;
};

TEST_F(TeclasBatalla, BackAndMenuPauseAskCloseAndLeave) {
    ASSERT_EQ(Global::getPhase(), Global::kJugando);
    tecla("back");   // pauses and asks the quit question
    EXPECT_TRUE(Juego::isPaused());
    EXPECT_EQ(Global::getPhase(), Global::kMenuIngame);
    EXPECT_EQ(ventana(), "salir");
    tecla("menu");   // nothing with a window open
    EXPECT_EQ(ventana(), "salir");
    tecla("back");   // closes it, the drawer stays
    EXPECT_EQ(ventana(), "");
    EXPECT_EQ(Global::getPhase(), Global::kPause);
    EXPECT_TRUE(Juego::interfaz()->menupause);
    tecla("menu");   // the options window from the drawer
    EXPECT_EQ(ventana(), "opciones");
    tecla("back");
    EXPECT_EQ(ventana(), "");
    ASSERT_TRUE(Juego::Play());
    tecla("menu");   // running: pauses and opens the options
    EXPECT_TRUE(Juego::isPaused());
    EXPECT_EQ(ventana(), "opciones");
    tecla("back");
    tecla("back");   // from the drawer: the quit question, then its Ok
    ASSERT_EQ(ventana(), "salir");
    ASSERT_TRUE(h.tapOn(Juego::interfaz()->ventana->aceptar));
    tecla("back");   // under the loading screen: the window waits for the teardown
    h.advance(300);
    EXPECT_FALSE(Juego::interfaz());
    EXPECT_EQ(Global::getPhase(), Global::kMapaCampanya) << "the slot's campaign map";
    EXPECT_TRUE(Menu::hayMapa());
}

TEST_F(TeclasBatalla, OnTheVictoryBannerTheKeysDoNothing) {
    Juego::RecortarOleadas(1);
    for (int k = 0; k < 40000 && !Juego::isOver(); ++k) h.frame();
    ASSERT_EQ(Juego::situacion().resultado, "victoria");
    ASSERT_EQ(Global::getPhase(), Global::kFinJuego);
    tecla("back");
    tecla("menu");
    EXPECT_EQ(Global::getPhase(), Global::kFinJuego);
    const InterfazJuego* hud = Juego::interfaz();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->victoria);
    EXPECT_FALSE(hud->ventana);
    EXPECT_FALSE(hud->menupause);
}

}  // namespace
