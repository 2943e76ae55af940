// The battle played through its HUD by touches alone: building and upgrading from the buttons,
// the speed buttons and the pause drawer, tracing and casting every spell, the windows, and
// the end of a battle with what it leaves in the store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Ids.h"
#include "app/Videos.h"
#include "battle/Fabrica.h"
#include "engine/images.h"
#include "engine/testing.h"
#include "level/Estado.h"
#include "level/Juego.h"
#include "tools/sim/Toques.h"

namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

constexpr double kPaso = 1000.0 / 60.0;

HarnessOptions opciones() {
    HarnessOptions o;
    o.seed = 11;
#ifdef BRIMHOLD_TEST_ASSETS
    o.assetRoot = BRIMHOLD_TEST_ASSETS;
#endif
    return o;
}

class HudTest : public ::testing::Test {
protected:
    HudTest() : h(opciones()) {}
    void SetUp() override {
        Juego::Estado() = {};
        Juego::menus() = {};
        Global::reiniciar();
        Videos::reiniciar();
        Guardado::AbrirBD();
        Global::setConfig(Guardado::CargarConfiguracion());
        Global::setSaved(Guardado::CargarPartidas());
        Global::getConfig().sonido = false;
        Global::getConfig().musica = false;
        Partida& p = Global::getSaved().slot(1);
        p.creada = true;
        p.nombre = "Ana";
        // What the menus do when the battle hands back: recorded.
        Juego::menus().MostrarMapa = [this](int slot) { mapa = slot; };
        Juego::menus().CargarMenu = [this] { ++menuCargado; };
        Juego::menus().MostrarMenu = [this] { ++menuMostrado; };
        Juego::menus().CargarSonidos = [this] { ++sonidosMenu; };
    }
    void TearDown() override {
        Juego::Desmontar();
        Guardado::Cerrar();
        Global::reiniciar();
        Juego::Estado() = {};
        Juego::menus() = {};
    }

    Juego::EstadoJuego& e() { return Juego::Estado(); }
    Control& control() { return *e().control; }
    DatosNivel& datos() { return *e().datos; }
    InterfazJuego& hud() { return *e().interfaz; }

    // Frames while the finger works through its queue, and a few more.
    void jugar(double ms = 0) {
        for (int k = 0; k < 100000 && dedo.ocupado(); ++k) {
            dedo.avanzar(kPaso);
            h.frame(kPaso);
        }
        h.advance(ms + kPaso);
    }
    // The battle running, its camera at rest (the zoom ends 2500 ms after the start).
    void empezar(const std::string& nivel = "playa") {
        ASSERT_TRUE(Juego::Campanya(nivel, 1));
        h.advance(2600);
    }
    bool hayTorreEn(int i, int j) { return !tipoEn(i, j).empty(); }
    std::string tipoEn(int i, int j) {
        for (auto& t : control().torres)
            if (t && t->i == i && t->j == j) return t->info.tipo;
        return "";
    }

    Harness h;
    sim::Dedo dedo;
    int mapa = 0, menuCargado = 0, menuMostrado = 0, sonidosMenu = 0;
};

// Three short waves of boars: a battle that ends in a few minutes of game time.
void oleadasCortas(DatosNivel& d) {
    d.oleadas = {{"javali", "javali"}, {"javali", "javali", "javali"}, {"javali"}};
}

bool visible(const engine::ObjectPtr& o) { return o && !o->removed() && o->alpha > 0; }

engine::Point puntoDe(const engine::ObjectPtr& o) { return {o->x, o->y}; }

TEST_F(HudTest, AWholeBattleByTouchBuildsUpgradesSpeedsUpPausesCastsAndWins) {
    Partida& p = Global::getSaved().slot(1);
    p.magias = "HMR";
    p.mejoras.torres["arco2"] = true;
    p.mejoras.magias["meteoritos"] = 2;
    p.niveles["playa"] = 3;   // a best to beat
    p.colmillos = 10;
    empezar();
    oleadasCortas(datos());
    control().oro = 400;

    // Build by dragging from the bar; the ghost stands one row above the finger.
    dedo.colocar(1, 4, 6);
    dedo.colocar(2, 6, 4);
    dedo.colocar(3, 8, 8);
    jugar();
    for (auto [i, j] : {std::pair{4, 6}, {6, 4}, {8, 8}}) EXPECT_TRUE(hayTorreEn(i, j)) << i << "," << j;
    const int antes = control().oro;
    dedo.mejorar(4, 6, 1);
    jugar();
    ASSERT_EQ(control().torres.size(), 3u);
    EXPECT_EQ(tipoEn(4, 6), "arco2");
    EXPECT_EQ(control().oro, antes - Fabrica::CosteTorre("arco2"));

    // x4, then pause (the drawer comes down), then play again from the drawer's button row.
    dedo.tocar([this] { return puntoDe(hud().forward); });
    jugar();
    EXPECT_EQ(control().timeScale, 4);
    EXPECT_EQ(hud().modo, "forward");
    dedo.tocar([this] { return puntoDe(hud().pause); });
    jugar();
    EXPECT_EQ(control().timeScale, 0);
    EXPECT_TRUE(visible(hud().menupause));
    EXPECT_EQ(Global::getPhase(), Global::kPause);
    EXPECT_FALSE(visible(hud().oleadas_texto)) << "the wave counter hides under the drawer";
    dedo.tocar([this] { return puntoDe(hud().play); });
    jugar();
    EXPECT_EQ(control().timeScale, 1);
    EXPECT_FALSE(hud().menupause);
    EXPECT_EQ(Global::getPhase(), Global::kJugando);

    // Every spell of the loadout: traced into the slot, then cast.
    dedo.hechizo(1, 10, 6);   // the hero, dragged from the slot
    jugar();
    EXPECT_TRUE(hayTorreEn(10, 6));
    EXPECT_EQ(hud().magiaCargada.tipo, "heroeolvidado");
    EXPECT_FALSE(hud().magiaCargada.lista) << "spent by the build";
    EXPECT_FALSE(hud().magia1.lista);
    const int proyectiles = control().proyectiles.cuenta();
    dedo.hechizo(2, 9, 6);    // the meteor rain, aimed at a cell
    jugar();
    EXPECT_EQ(hud().magiaCargada.tipo, "lluviameteoritos");
    EXPECT_GE(control().proyectiles.cuenta(), proyectiles + 5) << "five meteors at level 2";
    EXPECT_FALSE(hud().magia2.lista);
    EXPECT_FALSE(hud().magiaCargada.radio) << "no aim circle left behind";
    dedo.hechizo(3, 12, 6);   // a magic mine
    jugar();
    EXPECT_EQ(control().minas, 1);
    EXPECT_FALSE(hud().magia3.lista);

    // Fast to the end.
    dedo.tocar([this] { return puntoDe(hud().forward); });
    jugar();
    for (int k = 0; k < 200000 && !e().terminado; ++k) h.frame(kPaso);
    ASSERT_TRUE(e().terminado);
    ASSERT_EQ(e().resultado, "victoria");
    EXPECT_EQ(Global::getPhase(), Global::kFinJuego);

    const Juego::Recompensa r = Juego::CalcularRecompensa(datos().colmillos, "normal", control().vidas, datos().vidas);
    const Partida guardada = Guardado::CargarPartidas().slot(1);
    EXPECT_FALSE(guardada.encurso);
    EXPECT_EQ(guardada.colmillos, 10 + r.ganados - 3);
    EXPECT_EQ(guardada.colmillosNivel("playa"), r.ganados);
    EXPECT_EQ(guardada.nivel, 2);
    EXPECT_EQ(Guardado::CargarPartidas().slot(4).nivel, 2);
    EXPECT_TRUE(Guardado::CargarTorres(1).empty());
    ASSERT_TRUE(hud().colmillos);
    EXPECT_EQ(hud().colmillos->text(), std::to_string(r.ganados) + " / " + std::to_string(r.maximo));

    // The banner takes no tap while it comes down; then it leads to the slot's map.
    h.advance(1000);
    h.tapOn(hud().victoria);
    h.advance(100);
    EXPECT_EQ(mapa, 0);
    EXPECT_TRUE(e().interfaz);
    h.advance(2600);
    ASSERT_TRUE(h.tapOn(hud().victoria));
    h.advance(100);
    EXPECT_EQ(mapa, 1);
    EXPECT_FALSE(e().interfaz);
}

// Ends of a battle and what each leaves in the store: a defeat, a restart and a quit.
TEST_F(HudTest, DefeatRestartAndQuitLeaveTheStoreAsTheyShould) {
    // A battle that has passed one wave-start save: a stored row and a stored tower.
    auto conUnaOleada = [this] {
        empezar();
        oleadasCortas(datos());
        dedo.colocar(1, 4, 6);
        jugar();
        for (int k = 0; k < 20000 && datos().oleada < 1; ++k) h.frame(kPaso);
        ASSERT_EQ(datos().oleada, 1);
        ASSERT_TRUE(Guardado::CargarPartidas().slot(1).encurso);
        ASSERT_EQ(Guardado::CargarTorres(1).size(), 1u);
    };
    auto pausar = [this] {
        dedo.tocar([this] { return puntoDe(hud().pause); });
        jugar(600);   // the drawer has come down
        ASSERT_TRUE(visible(hud().menupause));
    };
    auto aceptar = [this] {
        ASSERT_TRUE(hud().ventana);
        ASSERT_TRUE(h.tapOn(hud().ventana->aceptar));
    };

    {
        SCOPED_TRACE("quit");
        conUnaOleada();
        pausar();
        ASSERT_TRUE(h.tapOn(hud().menupause_bmenu));
        EXPECT_EQ(Global::getPhase(), Global::kMenuIngame);
        aceptar();
        EXPECT_TRUE(Videos::pantallaDeCarga());
        h.advance(200);
        EXPECT_EQ(mapa, 1) << "the slot's map, though the battle's state is gone";
        EXPECT_FALSE(e().interfaz);
        EXPECT_EQ(e().slot, 0);
        const Partida g = Guardado::CargarPartidas().slot(1);
        EXPECT_TRUE(g.encurso) << "a quit writes nothing";
        EXPECT_EQ(g.oleada, 0);
        EXPECT_EQ(Guardado::CargarTorres(1).size(), 1u);
    }
    {
        SCOPED_TRACE("restart");
        Global::getSaved().slot(1).encurso = false;
        conUnaOleada();
        pausar();
        ASSERT_TRUE(h.tapOn(hud().menupause_breiniciar));
        aceptar();
        EXPECT_FALSE(Guardado::CargarPartidas().slot(1).encurso) << "the restart writes the slot";
        EXPECT_TRUE(Guardado::CargarTorres(1).empty());
        h.advance(100);
        ASSERT_TRUE(e().interfaz) << "the same level again";
        EXPECT_EQ(Global::getPhase(), Global::kJugando);
        EXPECT_EQ(e().nivel, "playa");
        EXPECT_TRUE(control().torres.empty());
        EXPECT_EQ(datos().oleada, 0);
    }
    {
        SCOPED_TRACE("defeat");
        h.advance(2600);
        datos().oleadas = {{"javali", "javali"}};
        control().vidas = 1;
        for (int k = 0; k < 40000 && !e().terminado; ++k) h.frame(kPaso);
        ASSERT_EQ(e().resultado, "derrota");
        h.frame(kPaso);
        EXPECT_EQ(Global::getPhase(), Global::kPause) << "the drawer is the way on";
        EXPECT_TRUE(hud().menupause);
        EXPECT_TRUE(hud().textoFin);
        EXPECT_FALSE(hud().pause) << "the speed buttons are gone";
        EXPECT_FALSE(Juego::Pause());
        EXPECT_FALSE(Juego::Play());
        EXPECT_FALSE(Juego::Adelante());
        EXPECT_FALSE(Guardado::CargarPartidas().slot(1).encurso);
        EXPECT_TRUE(Guardado::CargarTorres(1).empty());
        // The drawer's quit leads on, and takes the defeat's texts with it.
        h.advance(600);
        mapa = 0;
        ASSERT_TRUE(h.tapOn(hud().menupause_tmenu));
        aceptar();
        h.advance(200);
        EXPECT_EQ(mapa, 1);
        EXPECT_TRUE(engine::findAll([](const engine::DisplayObject& o) { return o.name == "textoFin"; }).empty());
    }
}

// Speed buttons tapped at awkward moments do no harm: twice in one frame, in the frame of a
// wave-start save, behind a loading screen, after the end.
TEST_F(HudTest, SpeedButtonsAtAwkwardMomentsDoNoHarm) {
    empezar();
    oleadasCortas(datos());
    // Twice in one frame: one drawer, one pause.
    EXPECT_TRUE(Juego::Pause());
    EXPECT_FALSE(Juego::Pause());
    EXPECT_EQ(engine::findAll([](const engine::DisplayObject& o) { return o.name == "menupause"; }).size(), 1u);
    EXPECT_TRUE(Juego::Adelante());
    EXPECT_FALSE(Juego::Adelante());
    EXPECT_EQ(control().timeScale, 4);
    EXPECT_FALSE(hud().menupause);
    EXPECT_TRUE(visible(hud().play) && visible(hud().pause) && !visible(hud().forward));
    // The frame of the first wave-start save: a pause there holds the new wave where it is.
    while (datos().oleada < 1) {
        h.frame(kPaso);
        if (datos().oleada == 1) {
            EXPECT_TRUE(Juego::Pause());
            EXPECT_TRUE(Juego::Play());
            EXPECT_TRUE(Juego::Pause());
        }
    }
    EXPECT_TRUE(Guardado::CargarPartidas().slot(1).encurso);
    const std::size_t criaturas = control().criaturas.size();
    h.advance(5000);
    EXPECT_EQ(control().criaturas.size(), criaturas) << "paused: nothing is released";
    // The quit question's loading screen: nothing reaches the battle any more.
    ASSERT_TRUE(Juego::Volver());
    ASSERT_TRUE(h.tapOn(hud().ventana->aceptar));
    EXPECT_FALSE(Juego::Play());
    EXPECT_FALSE(Juego::CancelarMenu()) << "the window stays for the teardown";
    EXPECT_FALSE(Juego::Opciones());
    h.advance(200);
    EXPECT_EQ(mapa, 1);
    EXPECT_FALSE(Juego::Pause());
    EXPECT_FALSE(Juego::Volver());
}

// A meteor aim cut short by a pause or by the end of the battle leaves no circle and rains
// nothing; the finger's later moves and release do nothing.
TEST_F(HudTest, AMeteorAimCutShortLeavesNoCircle) {
    Global::getSaved().slot(1).magias = "MRT";   // the meteor rain loaded from the start
    for (bool fin : {false, true}) {
        SCOPED_TRACE(fin ? "end of battle" : "pause");
        empezar();
        const engine::Point ranura = sim::centroDe("magiaCargada");
        h.touch(1, engine::TouchPhase::Began, ranura.x, ranura.y);
        h.touch(1, engine::TouchPhase::Moved, 480, 300);
        ASSERT_TRUE(hud().magiaCargada.radio);
        if (fin) Juego::FinJuego();
        else Juego::Pause();
        const int antes = control().proyectiles.cuenta();
        h.touch(1, engine::TouchPhase::Moved, 500, 320);
        h.touch(1, engine::TouchPhase::Ended, 500, 320);
        h.frame(kPaso);
        EXPECT_TRUE(engine::findAll([](const engine::DisplayObject& o) { return o.name == "mira"; }).empty());
        EXPECT_EQ(control().proyectiles.cuenta(), antes);
        if (!fin) {
            EXPECT_TRUE(hud().magiaCargada.lista) << "nothing was cast";
        }
        Juego::Desmontar();
    }
}

// Leaving a battle takes everything of it away: what is left is what was there before it.
// The pictures a battle has decoded under its loading screen are all there: a flyer falls, it
// leaves no corpse picture to ask for.
TEST_F(HudTest, ThePicturesABattleWaitsForAreAllThere) {
    for (auto nivel : Ids::kNiveles) {
        SCOPED_TRACE(std::string(nivel));
        ASSERT_TRUE(Juego::Campanya(std::string(nivel), 1));
        engine::images::settle();
        const auto fotos = engine::images::takeSettle();
        ASSERT_TRUE(fotos.has_value());
        for (const auto& f : *fotos) EXPECT_TRUE(std::filesystem::is_regular_file(f)) << f;
        Juego::Desmontar();
    }
}

TEST_F(HudTest, AfterLeavingNothingOfTheBattleIsLeft) {
    const engine::testing::Counts antes = h.counts();
    Global::getConfig().sonido = true;
    Global::getConfig().musica = true;
    empezar();
    oleadasCortas(datos());
    dedo.colocar(1, 4, 6);
    dedo.hechizo(2, 9, 6);
    jugar();
    for (int k = 0; k < 20000 && control().criaturas.empty(); ++k) h.frame(kPaso);
    ASSERT_FALSE(control().criaturas.empty());
    ASSERT_TRUE(Juego::Pause());
    ASSERT_TRUE(Juego::Opciones());
    ASSERT_TRUE(Juego::CancelarMenu());
    ASSERT_TRUE(Juego::Volver());
    ASSERT_TRUE(h.tapOn(hud().ventana->aceptar));
    h.advance(300);
    Videos::Stop();
    h.frame(kPaso);
    const engine::testing::Counts despues = h.counts();
    EXPECT_EQ(despues.objects, antes.objects);
    EXPECT_EQ(despues.timers, antes.timers);
    EXPECT_EQ(despues.frameListeners, antes.frameListeners);
    EXPECT_EQ(despues.transitions, antes.transitions);
    EXPECT_EQ(despues.bodies, antes.bodies);
    EXPECT_TRUE(h.audio().playingChannels().empty());
    EXPECT_EQ(h.audio().count("load") + h.audio().count("loadStream"), h.audio().count("dispose"))
        << "every sound the battle loaded is released";
}

// A cast spell recharges in game time: its cover sweeps half 2, then half 1, and it is ready
// again after twice its constant; four times as fast in real time at x4; not at all paused.
// The slot and the button go together, and the slot refuses to cast until then.
TEST_F(HudTest, ASpentSpellRechargesInGameTime) {
    Global::getSaved().slot(1).magias = "MRT";   // the meteor rain is loaded from the start
    empezar();
    // Each spell's full recharge: twice its constant.
    const std::pair<const char*, double> recargas[] = {
        {"heroeolvidado", 40000}, {"lluviameteoritos", 80000}, {"minamagica", 60000}, {"detenereltiempo", 100000}};
    for (const auto& [hechizo, ms] : recargas) EXPECT_EQ(2 * Juego::tiempoMagias(hechizo), ms) << hechizo;
    const double T = 40000;   // the meteor rain's half
    dedo.hechizo(1, 9, 6);
    jugar();
    BotonMagia& r = hud().magiaCargada;
    ASSERT_FALSE(r.lista);
    ASSERT_FALSE(hud().magia1.lista);
    // Paused, nothing moves.
    ASSERT_TRUE(Juego::Pause());
    const double antes = r.tapa2->rotation;
    h.advance(30000);
    EXPECT_EQ(r.tapa2->rotation, antes);
    ASSERT_TRUE(Juego::Adelante());
    // At x4 the first half takes T / 4 real ms: cover 2 then rests at 0 and half 2 shows.
    h.advance(T / 4 + 100);
    EXPECT_EQ(r.tapa2->rotation, 0);
    EXPECT_FALSE(r.lista);
    EXPECT_GT(r.objeto->indexOf(r.parte2.get()), r.objeto->indexOf(r.tapa1.get())) << "half 2 uncovered";
    // A press on the spent slot casts nothing.
    const int proyectiles = control().proyectiles.cuenta();
    dedo.hechizo(1, 9, 6);
    jugar();
    EXPECT_EQ(control().proyectiles.cuenta(), proyectiles);
    h.advance(T / 4 - 1000);
    EXPECT_FALSE(r.lista);
    h.advance(1200);
    EXPECT_TRUE(r.lista);
    EXPECT_TRUE(hud().magia1.lista);
    EXPECT_EQ(r.tapa1->rotation, 0);
    EXPECT_EQ(r.tapa2->rotation, 180);
    EXPECT_LT(r.objeto->indexOf(r.tapa1.get()), r.objeto->indexOf(r.parte1.get())) << "both covers beneath the halves";
    dedo.hechizo(1, 9, 6);
    jugar();
    EXPECT_GT(control().proyectiles.cuenta(), 0);
    EXPECT_FALSE(r.lista) << "cast again once recharged";
}

// A resumed battle whose mines already reach the slot's mine level starts the mine spell
// spent, on its button and in the slot; it waits there until a mine is gone.
TEST_F(HudTest, AResumeWithTheMinesAtTheCapStartsTheMineSpellSpent) {
    Partida& p = Global::getSaved().slot(1);
    p.magias = "RTH";   // the mine is spell 1, so the slot holds it
    p.mejoras.magias["mina"] = 1;
    p.encurso = true;
    p.oro = 100;
    p.vidas = 20;
    p.lastnivel = "playa";
    TorreGuardada t;
    t.tipo = "minamagica1";
    t.i = 6;
    t.j = 6;
    t.x = 0;
    t.y = 0;
    t.id = "minamagica1|6|6";
    Guardado::GuardarOleada(1, p, {t});
    empezar();
    ASSERT_EQ(control().minas, 1);
    EXPECT_FALSE(hud().magia1.lista);
    EXPECT_FALSE(hud().magiaCargada.lista);
    const double antes = hud().magia1.tapa2->rotation;
    h.advance(20000);
    EXPECT_EQ(hud().magia1.tapa2->rotation, antes) << "no recharge while the mines are at the cap";
}

// The pause drawer follows the finger from its closed place and, let go, opens from a centre
// at 50 design units down, else closes; a drag is measured from closed, also on an open one.
TEST_F(HudTest, ThePauseDrawerOpensFromHalfwayDown) {
    empezar();
    ASSERT_TRUE(Juego::Pause());
    h.advance(600);
    const double sy = 640.0 / 600;
    auto soltarTras = [this](double bajada) {
        h.touch(1, engine::TouchPhase::Began, 480, 10);
        h.touch(1, engine::TouchPhase::Moved, 480, 10 + bajada);
        h.touch(1, engine::TouchPhase::Ended, 480, 10 + bajada);
        return hud().menupause->y;
    };
    struct Caso {
        double bajada, centro;   // design units
    };
    const Caso casos[] = {{212, 200}, {211, -162}, {213, 200}, {600, 200}, {0, -162}};
    for (const Caso& c : casos) {
        hud().menupause->y = -162 * sy;   // closed
        EXPECT_NEAR(soltarTras(c.bajada * sy), c.centro * sy, 1e-6) << c.bajada;
    }
    // Touched and let go without a move (between two buttons), an open drawer stays open; a
    // short drag closes it.
    hud().menupause->y = 200 * sy;
    h.touch(1, engine::TouchPhase::Began, 480, 128);
    h.touch(1, engine::TouchPhase::Ended, 480, 128);
    ASSERT_FALSE(hud().ventana);
    EXPECT_NEAR(hud().menupause->y, 200 * sy, 1e-6);
    EXPECT_NEAR(soltarTras(100 * sy), -162 * sy, 1e-6);
}

}  // namespace
