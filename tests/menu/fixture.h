// The menus on the headless harness, laid out from the generated pictures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Textos.h"
#include "app/Videos.h"
#include "engine/testing.h"
#include "menu/Estado.h"
#include "menu/Menu.h"
#include "start/main.h"

namespace menutest {

using engine::KeyPhase;
using engine::ObjectPtr;
using engine::TouchPhase;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

inline void reiniciarModulos() {
    Menu::reiniciar();
    Guardado::Cerrar();
    Global::reiniciar();
    Videos::reiniciar();
    Main::restaurarDestinos();
}

inline HarnessOptions opciones(double w = 960, double h = 640, const std::string& docs = "") {
    HarnessOptions o;
    o.width = w;
    o.height = h;
    o.assetRoot = TEST_ASSET_DIR;
    o.documents = docs;
    return o;
}

class MenuTest : public ::testing::Test {
protected:
    std::unique_ptr<Harness> h;

    void SetUp() override { nuevo(); }
    void TearDown() override {
        sinImagenesPerdidas();
        reiniciarModulos();
        h.reset();
    }
    // A fresh runtime (and store folder, unless given) of that content size.
    void nuevo(double w = 960, double h_ = 640, const std::string& docs = "") {
        if (h) sinImagenesPerdidas();
        reiniciarModulos();
        h.reset();
        h = std::make_unique<Harness>(opciones(w, h_, docs));
    }
    // Every picture the screens showed was drawn by the generator.
    void sinImagenesPerdidas() const {
        for (const auto& l : h->console()) EXPECT_NE(l.rfind("Missing image", 0), 0u) << l;
    }
    // What start-up hands the menus: the store open, the records published, the sounds loaded.
    void abrir() {
        Guardado::AbrirBD();
        Global::setConfig(Guardado::CargarConfiguracion());
        Global::setSaved(Guardado::CargarPartidas());
        engine::input::addKeyListener(Main::manejarTecla);
        Menu::CargarSonidos();
    }
    // The main menu built and shown; the time is then that of the show.
    void menuMostrado() {
        abrir();
        Menu::CargarMenu();
        Menu::MostrarMenu();
        while (!estado() || !estado()->mostrado) h->frame(1);
    }
    // Shown, its buttons on, and the "Menu" picture gone.
    void menuListo() {
        menuMostrado();
        h->advance(4100);
    }

    static Menu::EstadoMenu* estado() { return Menu::modulo().menu.get(); }
    static Menu::BordeMenu& borde() { return *estado()->borde; }
    static Menu::InterfazMenu& interfaz() { return *estado()->interfaz; }
    static Menu::EstadoMapa* mapa() { return Menu::modulo().mapa.get(); }

    // Closes the frame onto a panel with its main button (1 New Game, 2 Options, 3 Extras).
    void cerrarSobre(int boton) {
        ASSERT_TRUE(h->tapOn(interfaz().botones[boton - 1].obj));
        h->advance(1800);
        ASSERT_TRUE(estado()->gargolizado);
        ASSERT_FALSE(estado()->gargolizando);
    }

    int cuenta(const std::string& op, const std::string& sufijo = "") const { return h->audio().count(op, sufijo); }
    bool sonando(const std::string& sufijo) const {
        for (int c : h->audio().playingChannels())
            for (const auto& call : h->audio().calls)
                if (call.op == "play" && call.channel == c && call.path.size() >= sufijo.size() &&
                    call.path.compare(call.path.size() - sufijo.size(), sufijo.size(), sufijo) == 0)
                    return true;
        return false;
    }
    static std::optional<int> fase() { return Global::getPhase(); }
};

}  // namespace menutest
