// A battle played by synthetic touches alone: place, select, upgrade, sell, trace a spell,
// store at a wave start, tear down and rebuild.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "fixture.h"
#include "mano.h"

namespace {

using engine::TouchPhase;
using prueba::Batalla;

// Level play's HUD as far as the hand goes: while a tower is armed a touch drags its ghost and
// its release builds where the ghost is green; while a spell is armed a touch traces a trail.
struct Mano {
    Batalla& b;
    std::string torre, hechizo;   // what is armed
    std::optional<bool> cargado;  // the last trail's answer
    engine::ListenerId id = 0;

    explicit Mano(Batalla& batalla) : b(batalla) {
        id = engine::input::addRuntimeTouchListener([this](engine::TouchEvent& e) { return tocar(e); });
    }
    ~Mano() { engine::input::removeListener(id); }

    bool tocar(engine::TouchEvent& e) {
        InterfazJuego& hud = b.hud;
        Control& c = *b.control;
        if (!hechizo.empty()) {
            if (e.phase == TouchPhase::Began) {
                hud.magia = Fabrica::nuevaMagia(e.x, e.y);
                hud.grupo->insert(2, hud.magia->grupo);
            } else if (hud.magia && e.phase == TouchPhase::Moved) {
                hud.magia->mover(e.x, e.y);
            } else if (hud.magia && e.phase == TouchPhase::Ended) {
                cargado = hud.magia->finalizar(hechizo);
                hud.magia.reset();
            }
            return true;
        }
        if (torre.empty()) return false;
        auto& g = *b.vista.grupo;
        switch (e.phase) {
            case TouchPhase::Began:
                hud.avatar = Fabrica::nuevoAvatar(torre, e.x, e.y);
                hud.avatar->grupo->alpha = 0.75;
                g.insert(hud.avatar->grupo);
                break;
            case TouchPhase::Moved: {
                auto& a = *hud.avatar;
                if (a.mover(b.datos.ancho, b.datos.alto, g.xScale, g.yScale, g.x, g.y, e.x, e.y, b.datos.torres)) {
                    engine::timer::cancel(a.timer);
                    std::weak_ptr<Avatar> debil = hud.avatar;
                    a.timer = engine::timer::performWithDelay(300, [debil, &c](const engine::TimerEvent&) {
                        if (auto x = debil.lock()) x->comprobar(c);
                    });
                }
                if (a.j >= 1 && a.j <= b.datos.alto) b.fila(a.j)->insert(a.grupo);
                else g.insert(a.grupo);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                auto a = hud.avatar;
                if (e.phase == TouchPhase::Ended && a->ok) prueba::colocar(b, a->tipo, a->i, a->j);
                a->borrar();
                hud.avatar.reset();
                break;
            }
        }
        return true;
    }

    // Drags from the bottom of the screen to just below the cell, so that the ghost sits on it,
    // holds still past the check and lets go.
    void construir(const std::string& tipo, int i, int j) {
        torre = tipo;
        const auto p = prueba::enPantalla(b, b.control->centroX(i), b.control->centroY(j + 1));
        b.harness.touch(1, TouchPhase::Began, p.x, 620);
        for (int k = 1; k <= 10; ++k) {
            b.harness.touch(1, TouchPhase::Moved, p.x, 620 + (p.y - 620) * k / 10);
            b.frame();
        }
        b.avanzar(400);
        b.harness.touch(1, TouchPhase::Ended, p.x, p.y);
        torre.clear();
    }

    void deslizar(const engine::ObjectPtr& o, double dx, double dy) {
        const auto p = prueba::enPantalla(b, o->x, o->y);
        b.harness.touch(1, TouchPhase::Began, p.x, p.y);
        for (int k = 1; k <= 5; ++k) {
            b.harness.touch(1, TouchPhase::Moved, p.x + dx * k / 5, p.y + dy * k / 5);
            b.frame();
        }
        b.harness.touch(1, TouchPhase::Ended, p.x + dx, p.y + dy);
    }

    bool trazar(const std::string& nombre, const std::vector<engine::Point>& vertices) {
        hechizo = nombre;
        cargado.reset();
        b.harness.touch(1, TouchPhase::Began, vertices[0].x, vertices[0].y);
        for (std::size_t k = 1; k < vertices.size(); ++k) {
            const double dx = vertices[k].x - vertices[k - 1].x, dy = vertices[k].y - vertices[k - 1].y;
            const int n = static_cast<int>(std::hypot(dx, dy) / 6);
            for (int s = 1; s <= n; ++s) {
                b.harness.touch(1, TouchPhase::Moved, vertices[k - 1].x + dx * s / n, vertices[k - 1].y + dy * s / n);
                if (s % 3 == 0) b.frame();
            }
        }
        b.harness.touch(1, TouchPhase::Ended, vertices.back().x, vertices.back().y);
        hechizo.clear();
        return cargado.value_or(false);
    }
};

TEST(Partida, PlayedByTouchesAloneAndRebuiltAsStored) {
    Batalla b;
    Guardado::AbrirBD();
    for (auto& [tipo, abierta] : b.saved.slot(1).mejoras.torres) abierta = true;
    Control& c = *b.control;
    c.oro = 400;
    Mano mano(b);

    // Place: three towers; the fourth on a taken cell is refused and costs nothing.
    mano.construir("arco", 5, 3);
    mano.construir("ballesta", 8, 8);
    mano.construir("catapulta", 12, 3);
    ASSERT_EQ(c.torres.size(), 3u);
    EXPECT_EQ(c.torres[0]->id, "arco|5|3");
    EXPECT_EQ(c.oro, 400 - 25 - 35 - Fabrica::CosteTorre("catapulta"));
    const int oro = c.oro;
    mano.construir("arco", 8, 8);
    EXPECT_EQ(c.torres.size(), 3u);
    EXPECT_EQ(c.oro, oro);
    EXPECT_TRUE(b.harness.consoleHas("TORRES"));
    EXPECT_EQ(b.hud.avatar, nullptr);

    // Select and upgrade: a tap on the archers, the left icon slid past its confirm distance.
    ASSERT_TRUE(b.harness.tapOn(c.torres[0]->grupo));
    ASSERT_EQ(c.torreSeleccionada, c.torres[0]);
    mano.deslizar(c.torres[0]->upgrade1, -70, 0);
    EXPECT_EQ(c.torres[0]->info.tipo, "arco2");
    EXPECT_EQ(c.oro, oro - 100);

    // Sell: a tap on the crossbow, then on its sell button.
    ASSERT_TRUE(b.harness.tapOn(c.torres[1]->grupo));
    ASSERT_TRUE(b.harness.tapOn(c.torres[1]->vender));
    ASSERT_EQ(c.torres.size(), 2u);
    EXPECT_EQ(c.oro, oro - 100 + 17);
    EXPECT_FALSE(b.datos.torres(8, 8));

    // Trace: a W loads the forgotten hero, and does not load the meteors.
    const std::vector<engine::Point> w = {{300, 150}, {300, 350}, {400, 250}, {500, 350}, {500, 150}};
    const int hud = b.hud.grupo->numChildren();
    EXPECT_TRUE(mano.trazar("heroeolvidado", w));
    EXPECT_FALSE(mano.trazar("lluviameteoritos", w));
    EXPECT_EQ(b.hud.grupo->numChildren(), hud) << "no trail left behind";

    // Store at a wave start, play a little into the wave, tear down and rebuild.
    b.saved.slot(1).encurso = true;
    b.saved.slot(1).oro = c.oro;
    b.saved.slot(1).vidas = c.vidas;
    ASSERT_TRUE(Guardado::GuardarOleada(1, b.saved.slot(1), Fabrica::filasTorres(c)));
    const auto guardado = prueba::estado(b);
    b.oleada({"javali", "goblin"});
    b.avanzar(3000);
    mano.construir("magia", 14, 9);   // built after the save: gone with the quit
    prueba::reanudar(b);
    EXPECT_EQ(prueba::estado(b), guardado);
    EXPECT_EQ(b.control->oro, b.saved.slot(1).oro);
    EXPECT_TRUE(b.control->criaturas.empty());
    Guardado::Cerrar();
}

}  // namespace
