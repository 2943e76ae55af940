// The whole game from start-up, on the virtual clock, by taps, drags and typing alone: the
// store is kept in one folder across restarts of the game, as on a phone.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "../menu/pantallas.h"
#include "battle/Control.h"
#include "battle/Registros.h"
#include "battle/Torre.h"
#include "tools/sim/Guion.h"
#include "tools/sim/Informe.h"
#include "tools/sim/Toques.h"

namespace menutest {
namespace {

constexpr double kPaso = 1000.0 / 60.0;

class PartidaEntera : public PantallasTest {
protected:
    void SetUp() override {
        PantallasTest::SetUp();
        carpeta = ::testing::TempDir() + "brimhold_e2e_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(carpeta);
        std::filesystem::create_directories(carpeta);
    }
    void TearDown() override {
        PantallasTest::TearDown();
        std::filesystem::remove_all(carpeta);
    }

    // The game started on the kept store, up to its main menu with the buttons on.
    void arrancar() {
        Juego::Desmontar();
        Juego::reiniciarEstado();
        MenuTest::nuevo(960, 640, carpeta);
        Main::iniciar();
        for (int k = 0; k < 4000 && !(fase() == Global::kMenuPrincipal && estado() && estado()->mostrado); ++k)
            h->frame(50);
        ASSERT_EQ(fase(), Global::kMenuPrincipal) << "the start-up reaches the main menu";
        h->advance(4100);
    }
    // The device closes the game: the exit event, then nothing of this run lives on.
    void salir() {
        h->app(engine::SystemEventType::Exit);
        EXPECT_FALSE(Guardado::Abierta());
    }
    // The skirmish button of the game panel.
    void abrirEscaramuza() {
        cerrarSobre(1);
        ASSERT_TRUE(h->tapOn(borde().juego.escaramuza.obj));
    }

    const InterfazJuego& hud() { return *Juego::interfaz(); }
    // From the campaign map just opened: the beach's level select, then its battle with the random
    // stream seeded as the headless battle seeds it and no sound, as there, so the waves come as
    // in that run.
    void abrirPlaya(int semilla) {
        h->advance(1000);
        ASSERT_TRUE(mapa());
        ASSERT_TRUE(h->tapOn(mapa()->niveles[0].obj));
        h->advance(1100);
        ASSERT_TRUE(Menu::nivelAbierto());
        Global::getConfig().sonido = false;
        Global::getConfig().musica = false;
        h->runtime().seedRandom(semilla);
        ASSERT_TRUE(h->tapOn(obj("nivel_play")));
        for (int k = 0; k < 100 && !Juego::situacion().construida; ++k) h->frame(5);
        ASSERT_TRUE(batalla("campanya", "playa", semilla));
    }
    // Frames while the finger works through its queue.
    void jugar() {
        for (int k = 0; k < 100000 && dedo.ocupado(); ++k) {
            dedo.avanzar(kPaso);
            h->frame(kPaso);
        }
        h->advance(kPaso);
    }
    // The pause button, the drawer's leave button, then the question's Ok.
    void dejarBatalla() {
        ASSERT_TRUE(Juego::interfaz());
        ASSERT_TRUE(h->tapOn(hud().pause));
        h->advance(600);
        ASSERT_TRUE(h->tapOn(hud().menupause_bmenu));
        ASSERT_TRUE(hud().ventana);
        ASSERT_TRUE(h->tapOn(hud().ventana->aceptar));
        h->advance(300);
        EXPECT_FALSE(Juego::interfaz());
    }
    std::string tipoEn(std::pair<int, int> celda) {
        for (auto& t : Juego::control()->torres)
            if (t && t->i == celda.first && t->j == celda.second) return t->info.tipo;
        return "";
    }
    static bool mismaFila(const Partida& a, const Partida& b) {
        return a.creada == b.creada && a.nombre == b.nombre && a.fecha == b.fecha && a.nivel == b.nivel &&
               a.encurso == b.encurso && a.dificultad == b.dificultad && a.oro == b.oro && a.oleada == b.oleada &&
               a.vidas == b.vidas && a.torres == b.torres && a.magias == b.magias && a.colmillos == b.colmillos &&
               a.lastnivel == b.lastnivel && a.niveles == b.niveles;
    }

    std::string carpeta;
    sim::Dedo dedo;
};

TEST_F(PartidaEntera, ACampaignSlotIsCreatedLeftMidBattleByTheExitResumedAfterARestartAndLost) {
    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_EQ(fase(), Global::kCampanya);
    ASSERT_TRUE(h->tapOn(obj("slot1")));
    ASSERT_EQ(fase(), Global::kCrearPartida);
    escribirNombre("O'Brien\"; DELETE FROM partidas; --");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    ASSERT_EQ(fase(), Global::kMapaCampanya);
    {
        const Partidas s = Guardado::CargarPartidas();
        EXPECT_TRUE(s.slot(1).creada);
        EXPECT_EQ(s.slot(1).nombre, "Troll") << "the name filter";
        EXPECT_EQ(s.slot(1).fecha, hoy());
        EXPECT_EQ(s.slot(1).nivel, 1);
        EXPECT_FALSE(s.slot(2).creada);
        EXPECT_FALSE(s.slot(3).creada);
        EXPECT_TRUE(s.slot(4).creada) << "the skirmish slot survives the name";
    }
    h->advance(1000);
    ASSERT_TRUE(mapa());
    EXPECT_FALSE(mapa()->niveles[1].activo()) << "marisma is locked at first";
    ASSERT_TRUE(h->tapOn(mapa()->niveles[0].obj));
    h->advance(1100);
    ASSERT_TRUE(Menu::nivelAbierto());
    ASSERT_TRUE(h->tapOn(obj("nivel_play")));
    h->advance(150);
    ASSERT_TRUE(batalla("campanya", "playa", 1));
    EXPECT_EQ(guardado(1).lastnivel, "playa");
    EXPECT_FALSE(guardado(1).encurso);

    // One archer by touch, then the first wave-start save.
    h->advance(2600);
    dedo.colocar(1, 5, 7);
    jugar();
    ASSERT_EQ(tipoEn({5, 7}), "arco");
    for (int k = 0; k < 20000 && Juego::datos()->oleada < 1; ++k) h->frame(kPaso);
    ASSERT_EQ(Juego::datos()->oleada, 1);
    const Partida alEmpezarOleada = guardado(1);
    EXPECT_TRUE(alEmpezarOleada.encurso);
    EXPECT_EQ(alEmpezarOleada.oro, 80 - 25);
    EXPECT_EQ(alEmpezarOleada.vidas, 30);
    {
        const auto torres = Guardado::CargarTorres(1);
        ASSERT_EQ(torres.size(), 1u);
        EXPECT_EQ(torres[0].tipo, "arco");
        EXPECT_EQ(torres[0].i, 5);
        EXPECT_EQ(torres[0].j, 7);
    }
    // The device ends the game in the middle of the wave.
    h->advance(4000);
    salir();

    // Again on the same store: Continue asks, Yes resumes the battle as the wave began.
    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_TRUE(mismaFila(guardado(1), alEmpezarOleada)) << "nothing written since the wave start";
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    ASSERT_EQ(fase(), Global::kConfirmarBorrar);
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    h->advance(150);
    ASSERT_TRUE(batalla("campanya", "playa", 1));
    EXPECT_EQ(Juego::control()->oro, 55);
    EXPECT_EQ(Juego::control()->vidas, 30);
    EXPECT_EQ(tipoEn({5, 7}), "arco");
    EXPECT_EQ(Juego::control()->torres.size(), 1u);

    // A lone archer loses the beach: nothing paid, nothing unlocked, nothing left to resume.
    h->advance(2600);
    ASSERT_TRUE(h->tapOn(hud().forward));
    for (int k = 0; k < 60 * 60 * 10 && !Juego::isOver(); ++k) h->frame(100);
    ASSERT_TRUE(Juego::isOver());
    ASSERT_EQ(Juego::situacion().resultado, "derrota");
    {
        const Partida p = guardado(1);
        EXPECT_FALSE(p.encurso);
        EXPECT_EQ(p.colmillos, 0);
        EXPECT_EQ(p.nivel, 1);
        EXPECT_EQ(p.colmillosNivel("playa"), 0);
        EXPECT_TRUE(Guardado::CargarTorres(1).empty());
        EXPECT_EQ(guardado(4).nivel, 1);
    }
    h->advance(600);
    ASSERT_TRUE(h->tapOn(hud().menupause_tmenu));
    ASSERT_TRUE(hud().ventana);
    ASSERT_TRUE(h->tapOn(hud().ventana->aceptar));
    for (int k = 0; k < 200 && fase() != Global::kMapaCampanya; ++k) h->frame(50);
    ASSERT_EQ(fase(), Global::kMapaCampanya) << "the slot's own map";
    h->advance(1000);
    ASSERT_TRUE(mapa());
    EXPECT_FALSE(mapa()->niveles[1].activo()) << "marisma stays locked";

    // The tree refuses the magic tower without fangs and writes nothing.
    const Partida antes = guardado(1);
    ASSERT_TRUE(h->tapOn(mapa()->niveles[0].obj));
    h->advance(1100);
    ASSERT_TRUE(h->tapOn(obj("upgrade")));
    ASSERT_TRUE(h->tapOn(obj("subida_magia")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    h->advance(5);
    EXPECT_TRUE(mismaFila(guardado(1), antes));
    EXPECT_FALSE(guardado(1).mejoras.torre("magia"));
    salir();

    // And once more: Continue asks nothing now, the map opens.
    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_EQ(guardado(1).nombre, "Troll");
    for (int k = 2; k <= 3; ++k) EXPECT_FALSE(guardado(k).creada) << "slot " << k;
}

TEST_F(PartidaEntera, TheBeachWonByTouchUnlocksTheMarshPaysFangsThatBuyTheMagicTowerAndContinueOpensTheMap) {
    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_TRUE(h->tapOn(obj("slot2")));
    ASSERT_EQ(fase(), Global::kCrearPartida);
    escribirNombre("Vencedora");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    ASSERT_EQ(fase(), Global::kMapaCampanya);
    // 2 is another seed it wins headless than the 1 that the comparison with the headless
    // runner plays.
    ASSERT_NO_FATAL_FAILURE(abrirPlaya(2));

    // The defence that wins the beach headless, played by the same finger, at x4, at 60 fps.
    std::string error;
    auto ordenes = sim::leerGuion(std::string(BRIMHOLD_GUIONES) + "/playa.txt", error);
    ASSERT_TRUE(ordenes) << error;
    sim::Guion guion(std::move(*ordenes));
    Juego::CambiarVelocidad(4);
    for (int k = 0; k < 60 * 60 * 60 && !Juego::isOver(); ++k) {
        guion.avanzar(kPaso);
        h->frame(kPaso);
    }
    ASSERT_TRUE(Juego::isOver());
    ASSERT_EQ(Juego::situacion().resultado, "victoria") << "lives " << Juego::control()->vidas;
    ASSERT_TRUE(hud().victoria) << "the victory banner";
    const Juego::Recompensa r =
        Juego::CalcularRecompensa(Juego::datos()->colmillos, "normal", Juego::control()->vidas, Juego::datos()->vidas);
    ASSERT_GT(r.ganados, 0);
    {
        const Partida p = guardado(2);
        EXPECT_FALSE(p.encurso);
        EXPECT_EQ(p.nivel, 2) << "marisma unlocked";
        EXPECT_EQ(p.colmillosNivel("playa"), r.ganados);
        EXPECT_EQ(p.colmillos, r.ganados);
        EXPECT_TRUE(Guardado::CargarTorres(2).empty()) << "the stored towers are gone";
        EXPECT_EQ(guardado(4).nivel, 2);
        EXPECT_FALSE(guardado(1).creada);
    }

    // The banner ignores taps while it comes down, then leads to the slot's map.
    h->tapOn(hud().victoria);
    h->advance(100);
    EXPECT_EQ(fase(), Global::kFinJuego);
    h->advance(3500);
    ASSERT_TRUE(hud().victoria);
    ASSERT_TRUE(h->tapOn(hud().victoria));
    for (int k = 0; k < 200 && fase() != Global::kMapaCampanya; ++k) h->frame(50);
    ASSERT_EQ(fase(), Global::kMapaCampanya);
    h->advance(1000);
    ASSERT_TRUE(mapa());
    EXPECT_EQ(mapa()->slot, 2);
    EXPECT_TRUE(mapa()->niveles[1].activo()) << "marisma is open on the map";
    EXPECT_FALSE(mapa()->niveles[2].activo());

    // The fangs buy the magic tower: the price off the slot, the tower on for it and the skirmish.
    const int coste = Global::PropiedadesTorre("magia").colmillos;
    ASSERT_GE(r.ganados, coste) << "the reward covers the magic tower";
    ASSERT_FALSE(guardado(2).mejoras.torre("magia"));
    ASSERT_TRUE(h->tapOn(mapa()->niveles[0].obj));
    h->advance(1100);
    ASSERT_TRUE(h->tapOn(obj("upgrade")));
    ASSERT_TRUE(h->tapOn(obj("subida_magia")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    h->advance(5);
    {
        const Partida p = guardado(2);
        EXPECT_EQ(p.colmillos, r.ganados - coste);
        EXPECT_TRUE(p.mejoras.torre("magia"));
        EXPECT_TRUE(guardado(4).mejoras.torre("magia"));
        EXPECT_EQ(p.nivel, 2);
        EXPECT_EQ(p.colmillosNivel("playa"), r.ganados);
    }
    salir();

    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    ASSERT_EQ(fase(), Global::kMapaCampanya) << "a won battle is never offered";
    h->advance(1000);
    ASSERT_TRUE(mapa());
    EXPECT_EQ(mapa()->slot, 2) << "the slot just played";
    EXPECT_TRUE(mapa()->niveles[1].activo());
    EXPECT_EQ(guardado(2).nombre, "Vencedora");
    EXPECT_TRUE(guardado(2).mejoras.torre("magia"));
    EXPECT_EQ(guardado(2).colmillos, r.ganados - coste);
}

// The lines brimhold_sim prints for a battle, without their measurements.
std::vector<std::string> lineasSim(const std::string& argumentos, const std::string& documentos) {
    std::vector<std::string> v;
    const std::string orden = "BRIMHOLD_DOCUMENTS='" + documentos + "' '" + BRIMHOLD_SIM + "' " + argumentos + " 2>/dev/null";
    FILE* f = ::popen(orden.c_str(), "r");
    if (!f) return v;
    std::string linea;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c != '\n') {
            linea += static_cast<char>(c);
            continue;
        }
        v.push_back(sim::sinMedidas(linea));
        linea.clear();
    }
    ::pclose(f);
    return v;
}

// Some 20 s of start-up and menus before it, the beach plays at 60 fps as the headless runner
// plays it from a clock at zero: the same waves, gold, lives, kills and frames, line for line.
TEST_F(PartidaEntera, TheBeachThroughTheMenusGivesTheHeadlessRunnersLines) {
    arrancar();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.campanya.obj));
    ASSERT_TRUE(h->tapOn(obj("slot1")));
    ASSERT_EQ(fase(), Global::kCrearPartida);
    escribirNombre("Reloj");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    ASSERT_NO_FATAL_FAILURE(abrirPlaya(1));
    EXPECT_GT(h->now(), 10000) << "the clock has run on before the battle";

    std::string error;
    auto ordenes = sim::leerGuion(std::string(BRIMHOLD_GUIONES) + "/playa.txt", error);
    ASSERT_TRUE(ordenes) << error;
    sim::Guion guion(std::move(*ordenes));
    Juego::CambiarVelocidad(4);
    std::vector<std::string> lineas;
    long long frames = 0;
    int oleada = Juego::datos()->oleada;
    for (int k = 0; k < 60 * 60 * 60 && !Juego::isOver(); ++k) {
        guion.avanzar(kPaso);
        h->frame(kPaso);
        ++frames;
        if (Juego::datos()->oleada != oleada) {
            oleada = Juego::datos()->oleada;
            lineas.push_back(sim::sinMedidas(sim::lineaOleada(h->counts(), {})));
        }
    }
    lineas.push_back(sim::sinMedidas(sim::lineaFinal(frames, {})));
    ASSERT_EQ(Juego::situacion().resultado, "victoria") << lineas.back();

    const auto sinMenus = lineasSim("--level playa --mode campaign --speed 4 --seed 1 --slot 1 --script '" +
                                   std::string(BRIMHOLD_GUIONES) + "/playa.txt'",
                                    carpeta + "/sim");
    ASSERT_FALSE(sinMenus.empty()) << "the runner printed nothing";
    EXPECT_EQ(lineas, sinMenus);
}

TEST_F(PartidaEntera, ASkirmishLeftMidBattleIsOfferedAfterARestartAndResumedOrDropped) {
    arrancar();
    abrirEscaramuza();
    ASSERT_EQ(fase(), Global::kEscaramuza) << "nothing in progress: no question";
    h->advance(1300);
    ASSERT_TRUE(h->tapOn(obj("escaramuza_play")));
    h->advance(150);
    ASSERT_TRUE(batalla("escaramuza", "playa", 4, 50));
    h->advance(2600);
    dedo.colocar(1, 4, 6);
    jugar();
    for (int k = 0; k < 20000 && Juego::datos()->oleada < 1; ++k) h->frame(kPaso);
    ASSERT_EQ(Juego::datos()->oleada, 1);
    const Partida alEmpezarOleada = guardado(4);
    ASSERT_TRUE(alEmpezarOleada.encurso);
    ASSERT_EQ(Guardado::CargarTorres(4).size(), 1u);
    h->advance(3000);   // the wave under way: gold and creatures move on from the save
    dejarBatalla();
    EXPECT_TRUE(mismaFila(guardado(4), alEmpezarOleada)) << "leaving writes nothing";
    salir();

    // Yes: the battle as it was at the wave's start, its tower back on its cell.
    arrancar();
    abrirEscaramuza();
    ASSERT_TRUE(Menu::preguntaContinuarAbierta());
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    h->advance(150);
    ASSERT_TRUE(batalla("escaramuza", "playa", 4, 50));
    EXPECT_EQ(Juego::control()->oro, alEmpezarOleada.oro);
    EXPECT_EQ(Juego::control()->vidas, alEmpezarOleada.vidas);
    ASSERT_EQ(Juego::control()->torres.size(), 1u);
    EXPECT_EQ(Juego::control()->torres.front()->i, 4);
    EXPECT_EQ(Juego::control()->torres.front()->j, 6);
    EXPECT_TRUE(mismaFila(guardado(4), alEmpezarOleada)) << "the resume writes nothing";
    h->advance(2600);
    dejarBatalla();
    salir();

    // No: the setup, the battle dropped from the store for good.
    arrancar();
    abrirEscaramuza();
    ASSERT_TRUE(Menu::preguntaContinuarAbierta());
    ASSERT_TRUE(h->tapOn(obj("ventana_cancelar")));
    h->advance(5);
    EXPECT_EQ(fase(), Global::kEscaramuza);
    Partida esperada = alEmpezarOleada;
    esperada.encurso = false;
    EXPECT_TRUE(mismaFila(guardado(4), esperada)) << "only the flag changes";
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(guardado(k).creada) << "slot " << k;
    salir();
    arrancar();
    abrirEscaramuza();
    EXPECT_EQ(fase(), Global::kEscaramuza) << "no question after the drop";
    EXPECT_FALSE(Menu::preguntaContinuarAbierta());
}

TEST_F(PartidaEntera, ASurvivalBattleWithoutDefenceIsLostAndLeavesNothingToResume) {
    arrancar();
    abrirEscaramuza();
    h->advance(1300);
    arrastrarDisenyo(728, 110, 790, 110);   // the survival knob
    ASSERT_TRUE(h->tapOn(obj("escaramuza_play")));
    h->advance(150);
    ASSERT_TRUE(batalla("supervivencia", "playa", 4));
    const Partida alEmpezar = guardado(4);
    EXPECT_FALSE(alEmpezar.encurso);
    EXPECT_TRUE(Guardado::CargarConfiguracion().supervivencia);
    h->advance(2600);
    ASSERT_TRUE(h->tapOn(hud().forward));
    for (int k = 0; k < 30 * 60 * 10 && !Juego::isOver(); ++k) h->frame(100);
    ASSERT_TRUE(Juego::isOver());
    EXPECT_EQ(Juego::situacion().resultado, "derrota");
    h->frame();
    EXPECT_EQ(fase(), Global::kPause) << "the drawer is the way on";
    const Partida tras = guardado(4);
    EXPECT_FALSE(tras.encurso);
    EXPECT_TRUE(Guardado::CargarTorres(4).empty());
    EXPECT_EQ(tras.colmillos, alEmpezar.colmillos) << "a defeat pays nothing";
    EXPECT_EQ(tras.nivel, alEmpezar.nivel) << "and unlocks nothing";
    EXPECT_EQ(tras.niveles, alEmpezar.niveles);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(guardado(k).creada) << "slot " << k;

    // The drawer's leave button, its question, then the main menu.
    h->advance(600);
    ASSERT_TRUE(h->tapOn(hud().menupause_tmenu));
    ASSERT_TRUE(hud().ventana);
    ASSERT_TRUE(h->tapOn(hud().ventana->aceptar));
    h->advance(300);
    EXPECT_FALSE(Juego::interfaz());
    for (int k = 0; k < 200 && fase() != Global::kMenuPrincipal; ++k) h->frame(50);
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    salir();
    arrancar();
    abrirEscaramuza();
    EXPECT_EQ(fase(), Global::kEscaramuza) << "a lost battle is never offered";
}

}  // namespace
}  // namespace menutest
