// The screens over the frame's panels and over the map, on the headless harness.
#pragma once
#include <functional>

#include "app/config.h"
#include "fixture.h"
#include "level/Juego.h"
#include "menu/Pantallas.h"

namespace menutest {

class PantallasTest : public MenuTest {
protected:
    // A battle left by a test goes before its runtime does.
    void TearDown() override {
        Juego::Desmontar();
        MenuTest::TearDown();
    }
    void nuevo() {
        Juego::Desmontar();
        MenuTest::nuevo();
    }
    // The battle level play is running: its mode, level, slot and wave count.
    static ::testing::AssertionResult batalla(const std::string& modo, const std::string& nivel, int slot,
                                              std::optional<int> oleadas = std::nullopt) {
        const Juego::Situacion e = Juego::situacion();
        if (!e.construida || e.modo != modo || e.nivel != nivel || e.slot != slot || e.numOleadas != oleadas)
            return ::testing::AssertionFailure() << "battle " << e.modo << " " << e.nivel << " " << e.slot << " "
                                                 << e.numOleadas.value_or(0) << (e.construida ? "" : " (none)");
        if (Global::getPhase() != Global::kJugando) return ::testing::AssertionFailure() << "not in phase 17";
        return ::testing::AssertionSuccess();
    }
    // A shown object by its name; null when there is none.
    static ObjectPtr obj(const std::string& nombre) {
        auto o = engine::findByName(nombre);
        return o && !o->removed() ? o : nullptr;
    }
    static Partida& slot(int k) { return Global::getSaved().slot(k); }
    // What the store holds now.
    static Partida guardado(int k) { return Guardado::CargarPartidas().slot(k); }
    static std::string hoy() { return "2026/12/26"; }   // the harness device's date

    // A created campaign slot in the records and the store.
    static void crearSlot(int k, const std::string& nombre, const std::function<void(Partida&)>& extra = {}) {
        Partida& p = slot(k);
        p.creada = true;
        p.nombre = nombre;
        p.fecha = "2026/1/2";
        if (extra) extra(p);
        Guardado::GuardarPartida(p, k);
    }
    // The main menu, then the game panel, then the slot screen.
    void pantallaSlots(const std::function<void()>& antes = {}) {
        menuListo();
        if (antes) antes();
        cerrarSobre(1);
        ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
        ASSERT_EQ(fase(), Global::kCampanya);
    }
    // The level select of a level over slot k's map.
    void seleccion(const std::string& nivel, int k = 1) {
        if (!Guardado::Abierta()) abrir();
        if (!slot(k).creada) crearSlot(k, "Ann");
        Menu::MostrarMapa(k);
        Menu::SeleccionarNivel(nivel, k);
        ASSERT_TRUE(Menu::nivelAbierto());
    }
    // A drag in design units, as a finger moves, in `pasos` moves.
    void arrastrarDisenyo(double x0, double y0, double x1, double y1, int pasos = 8) {
        const double sx = config::escalaX(), sy = config::escalaY();
        h->drag(x0 * sx, y0 * sy, x1 * sx, y1 * sy, pasos);
    }
    void tocarDisenyo(double x, double y) { h->tap(x * config::escalaX(), y * config::escalaY()); }
    // The text field of the name box: what the player types replaces its selected text, then Enter.
    void escribirNombre(const std::string& nombre) {
        auto f = engine::native::focusedField();
        ASSERT_TRUE(f);
        h->type(nombre);
        h->submit();
    }
    // Whether the inner object lies inside the outer one on screen (1 unit of slack).
    static ::testing::AssertionResult dentro(const ObjectPtr& interior, const engine::Bounds& caja) {
        const auto b = interior->contentBounds();
        if (b.xMin >= caja.xMin - 1 && b.xMax <= caja.xMax + 1 && b.yMin >= caja.yMin - 1 && b.yMax <= caja.yMax + 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "'" << interior->text() << "' x " << b.xMin << ".." << b.xMax << " y "
                                             << b.yMin << ".." << b.yMax << " outside x " << caja.xMin << ".."
                                             << caja.xMax << " y " << caja.yMin << ".." << caja.yMax;
    }
};

}  // namespace menutest
