// Start-up timeline, application events and the hardware keys by phase.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Textos.h"
#include "app/Videos.h"
#include "start/main.h"
#include "engine/testing.h"

namespace {

using engine::KeyPhase;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

// Recorders in place of every menu and level-play target.
struct Grabadora {
    // Filled in call order. The tests compare the whole vector, so a missing, repeated or swapped
    // call fails.
    std::vector<std::string> llamadas;
    bool preguntaAbierta = false;

    // Overwrites entries of the shared table behind Main::destinos(). The lambdas keep this
    // recorder's address, so it must stay in place and alive while a target can be called;
    // reiniciarModulos puts the real targets back.
    void instalar() {
        auto& d = Main::destinos();
        // The inner lambda copies n because the parameter is gone once nota returns.
        auto nota = [this](std::string n) { return [this, n] { llamadas.push_back(n); }; };
        d.vuelta.CargarSonidos = nota("Menu.CargarSonidos");
        d.vuelta.CargarMenu = nota("Menu.CargarMenu");
        d.vuelta.MostrarMenu = [this] {
            llamadas.push_back("Menu.MostrarMenu");
            Global::setPhase(4);
        };
        d.menu.MostrarOpciones = nota("Menu.MostrarOpciones");
        d.menu.Desgargolizar = nota("Menu.Desgargolizar");
        d.menu.Volver = nota("Menu.Volver");
        d.menu.CancelarCreacion = nota("Menu.CancelarCreacion");
        d.menu.VolverCampanya = nota("Menu.VolverCampanya");
        d.menu.CancelarBorrar = nota("Menu.CancelarBorrar");
        d.menu.VolverMapa = nota("Menu.VolverMapa");
        d.menu.CancelarSalir = nota("Menu.CancelarSalir");
        d.menu.CancelarContinuar = nota("Menu.CancelarContinuar");
        d.menu.MostrarSubida = nota("Menu.MostrarSubida");
        // The step goes into the recorded text, so a wrong amount fails too: 0.1 gives
        // "Menu.ZoomMapa(0.1)".
        d.menu.ZoomMapa = [this](double paso) {
            llamadas.push_back("Menu.ZoomMapa(" + engine::numberToText(paso) + ")");
        };
        d.menu.MoverMapa = [this](const std::string& t) { llamadas.push_back("Menu.MoverMapa(" + t + ")"); };
        // Reads the flag at each call, so a test can open the question after instalar has run.
        d.menu.preguntaContinuarAbierta = [this] { return preguntaAbierta; };
        // Back in phase 17 must record Juego.Pause and then Juego.Volver once. A handler that
        // looked at the phase again after Pause would find 18 and run that row's Juego.Volver as
        // well.
        d.juego.Pause = [this] {
            llamadas.push_back("Juego.Pause");
            Global::setPhase(18);   // as the battle does: the row chosen must not change
        };
        d.juego.Volver = nota("Juego.Volver");
        d.juego.Opciones = nota("Juego.Opciones");
        d.juego.CancelarMenu = nota("Juego.CancelarMenu");
    }
};

// The store, the globals, the current sequence and the target table outlive a Harness, so each
// test clears them here. Afterwards no phase is set and the real targets are back.
void reiniciarModulos() {
    Guardado::Cerrar();
    Global::reiniciar();
    Videos::reiniciar();
    Main::restaurarDestinos();
}

// Two harnesses given the same folder act as two runs of the game over one store.
HarnessOptions enCarpeta(const std::string& docs) {
    HarnessOptions o;
    o.documents = docs;
    return o;
}

// Resets on both sides of a test, so its start doesn't depend on what ran before. A Harness is
// local to the test body and is already destroyed when TearDown runs.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { reiniciarModulos(); }
    void TearDown() override { reiniciarModulos(); }
};

// State seen after a frame. fase is empty when no phase is set, and video is "" when no sequence
// is current.
struct Cambio {
    double t;
    std::optional<int> fase;
    std::string video;
};

// Runs frames of `paso` ms and notes every change of phase or current sequence.
std::vector<Cambio> recorrer(Harness& h, double hasta, double paso) {
    // The state before the first frame is entry 0, which also means cambios.back() has something
    // to compare with.
    std::vector<Cambio> cambios{{h.now(), Global::getPhase(), Videos::actual()}};
    // The small margin stops rounding in the summed frame times from adding one frame past hasta.
    while (h.now() < hasta - 1e-9) {
        h.frame(paso);
        Cambio c{h.now(), Global::getPhase(), Videos::actual()};
        // Both fields are needed: Empresa to Juego changes only the video, as the phase stays 3.
        // Changes within one frame show as a single entry.
        if (c.fase != cambios.back().fase || c.video != cambios.back().video) cambios.push_back(c);
    }
    return cambios;
}

TEST_F(StartupTest, TimelineDoublesTheStartUpWait) {
    // T is when the second 1 ms timer fires (the second frame); the intro starts at 2T.
    for (double paso : {10.0, 25.0, 50.0}) {
        SCOPED_TRACE(paso);
        // SetUp ran once for the whole test, so the second and third frame lengths need their own
        // reset.
        reiniciarModulos();
        Harness h;
        Grabadora g;
        g.instalar();
        Main::iniciar();
        EXPECT_EQ(Global::getPhase(), 1);
        EXPECT_TRUE(Global::hayConfig());
        EXPECT_TRUE(Global::haySaved());
        EXPECT_TRUE(Guardado::Abierta());
        EXPECT_TRUE(h.device().statusBarHidden);
        EXPECT_TRUE(h.device().multitouch);
        EXPECT_TRUE(g.llamadas.empty());

        const double T = 2 * paso;
        // Runs five frames past the last expected change, so a late or extra change lands in the
        // list and breaks the size check.
        auto cambios = recorrer(h, 2 * T + 12000 + 5 * paso, paso);
        const std::vector<std::pair<std::optional<int>, std::string>> esperados = {
            {1, ""}, {2, "Carga"}, {3, "Empresa"}, {3, "Juego"}, {4, ""}};
        // With 10 ms frames T is 20, so the changes are due at 0, 10, 40, 5040 and 12040 ms.
        const std::vector<double> tiempos = {0, paso, 2 * T, 2 * T + 5000, 2 * T + 12000};
        // Stops here on a mismatch, because the loop below uses the index of cambios on the
        // expected lists.
        ASSERT_EQ(cambios.size(), esperados.size());
        for (std::size_t k = 0; k < cambios.size(); ++k) {
            EXPECT_EQ(cambios[k].fase, esperados[k].first) << k;
            EXPECT_EQ(cambios[k].video, esperados[k].second) << k;
            // Within one frame: a timer due between two frames fires at the later one.
            EXPECT_GE(cambios[k].t, tiempos[k] - 1e-6) << k;
            // The bound is strict: with 25 ms frames a change due at 100 may be seen at 100 but
            // not at 125.
            EXPECT_LT(cambios[k].t, tiempos[k] + paso) << k;
        }
        EXPECT_EQ(g.llamadas, (std::vector<std::string>{"Menu.CargarSonidos", "Menu.CargarMenu", "Menu.MostrarMenu"}));
        EXPECT_TRUE(engine::display::stage().children().empty());   // every sequence removed
        // Gives leftover timers 3 s to show themselves; a second MostrarMenu would make the count
        // 4.
        h.advance(3000);   // resting on the main menu
        EXPECT_EQ(Global::getPhase(), 4);
        EXPECT_EQ(g.llamadas.size(), 3u);
    }
}

TEST_F(StartupTest, LoadingScreenUsesTheStoredLanguage) {
    // First run: the settings take the device's language, so the first loading screen does too.
    HarnessOptions o;
    o.language = "fr_FR";
    Harness h(o);
    Grabadora g;
    g.instalar();
    Main::iniciar();
    h.frame(10);
    ASSERT_EQ(Videos::actual(), "Carga");
    auto textos = engine::findAll([](const engine::DisplayObject& d) { return d.kind() == engine::Kind::Text; });
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0]->text(), "En charge...");
    // The device reports "fr_FR", but the settings hold just the language part.
    EXPECT_EQ(Global::getConfig().idioma, "fr");
}

TEST_F(StartupTest, SoundOffStoredSilencesTheLogoOnly) {
    Harness h;
    Guardado::AbrirBD();
    Configuracion c = Guardado::CargarConfiguracion();
    c.sonido = false;
    Guardado::GuardarConfiguracion(c);
    // Closed again so that Main::iniciar opens the store itself and reads the setting from there,
    // not from this test's copy.
    Guardado::Cerrar();

    Grabadora g;
    g.instalar();
    Main::iniciar();
    EXPECT_FALSE(Global::getConfig().sonido);
    auto cambios = recorrer(h, 13000, 10);
    ASSERT_EQ(cambios.size(), 5u);
    // Muting must not shorten the intro: Empresa still lasts 5000 ms and Juego the other 7000 of
    // the 12000.
    EXPECT_NEAR(cambios[3].t - cambios[2].t, 5000, 1e-6);
    EXPECT_NEAR(cambios[4].t - cambios[3].t, 7000, 1e-6);
    for (const auto& call : h.audio().calls) EXPECT_NE(call.op, "play");
}

TEST_F(StartupTest, LogoSoundPlaysAndGoesWithItsSequence) {
    Harness h;
    Grabadora g;
    g.instalar();
    Main::iniciar();
    recorrer(h, 13000, 10);
    std::vector<std::string> ops;
    for (const auto& c : h.audio().calls) ops.push_back(c.op);
    ASSERT_FALSE(ops.empty());
    // The list is checked at both ends: audio starts with a load, and nothing touches it after the
    // final dispose.
    EXPECT_EQ(ops.front(), "load");
    EXPECT_EQ(ops.back(), "dispose");
}

TEST_F(StartupTest, TimerEventWithoutTimeStartsTheIntroAtTheNextDispatch) {
    Harness h;
    // Main::iniciar, which normally fills the settings, isn't run here, so they are set by hand
    // before Cargando.
    Global::setConfig(Configuracion{});
    Main::Cargando(engine::TimerEvent{});
    // Even with no time in the event the intro must not start inside the call itself, only when
    // the next frame dispatches timers.
    EXPECT_NE(Global::getPhase(), 3);
    h.frame(10);
    EXPECT_EQ(Global::getPhase(), 3);
    EXPECT_EQ(Videos::actual(), "Empresa");
}

TEST_F(StartupTest, WaitIsTheEventTime) {
    Harness h;
    Global::setConfig(Configuracion{});
    engine::TimerEvent e;
    // 49 frames of 10 ms reach 490 and must not start the intro; the 50th reaches 500 and must. In
    // a normal start the event time is T, which is why the intro comes at 2T.
    e.time = 500;
    Main::Cargando(e);
    h.advance(490, 10);
    EXPECT_NE(Global::getPhase(), 3);
    h.advance(10, 10);
    EXPECT_EQ(Global::getPhase(), 3);
}

TEST_F(StartupTest, StoreKeptForTheNextRun) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string docs = ::testing::TempDir() + "brimhold_startup_" + std::to_string(::getpid());
    std::filesystem::create_directories(docs);
    {
        Harness h(enCarpeta(docs));
        Main::iniciar();
        Global::getSaved().slot(1).creada = true;
        Global::getSaved().slot(1).nombre = "Ana";
        Global::setSaved(Global::getSaved());
        Guardado::GuardarPartida(Global::getSaved().slot(1), 1);
        h.app(engine::SystemEventType::Exit);
        EXPECT_FALSE(Guardado::Abierta());
    }
    // Wipes the slots held in memory, so "Ana" in the second run can only have come from the
    // folder.
    reiniciarModulos();
    {
        Harness h(enCarpeta(docs));
        Main::iniciar();
        EXPECT_TRUE(Global::getSaved().slot(1).creada);
        EXPECT_EQ(Global::getSaved().slot(1).nombre, "Ana");
    }
    // The second run gets no Exit event, so this reset closes the store before its folder is
    // removed.
    reiniciarModulos();
    std::filesystem::remove_all(docs);
}

// The browser keeps the store in memory: each committed transaction, and only a committed one,
// tells the device to write the documents out.
TEST_F(StartupTest, EachCommittedTransactionWritesTheDocumentsOut) {
    Harness h;
    Main::iniciar();
    Guardado::Reintentar();
    // Start-up may have written documents already, so the checks below count from here, not from
    // zero.
    const int antes = h.device().documentsWrites;
    Partida p = Global::getSaved().slot(2);
    p.creada = true;
    p.nombre = "Ana";
    ASSERT_TRUE(Guardado::GuardarPartida(p, 2));
    Guardado::Reintentar();
    EXPECT_EQ(h.device().documentsWrites, antes + 1);
    // Two saves in one transaction must raise the count by one, to antes + 2, not antes + 3.
    Guardado::EnUnaTransaccion([&] {
        p.oro = 120;
        Guardado::GuardarPartida(p, 2);
        p.vidas = 3;
        Guardado::GuardarPartida(p, 2);
    });
    Guardado::Reintentar();
    EXPECT_EQ(h.device().documentsWrites, antes + 2) << "one transaction, one write-out";
    Guardado::CargarPartidas();
    EXPECT_EQ(h.device().documentsWrites, antes + 2) << "a load writes nothing";
    h.app(engine::SystemEventType::Exit);
}

TEST_F(StartupTest, ApplicationEvents) {
    Harness h;
    Main::iniciar();
    ASSERT_TRUE(Guardado::Abierta());
    for (auto tipo : {engine::SystemEventType::Start, engine::SystemEventType::Suspend,
                      engine::SystemEventType::Resume}) {
        h.app(tipo);
        EXPECT_TRUE(Guardado::Abierta());
    }
    // Checked before the Other event below, which prints this very message.
    EXPECT_FALSE(h.consoleHas("Evento del sistema desconocido"));
    h.app(engine::SystemEventType::Other, "lowMemory");
    EXPECT_TRUE(h.consoleHas("Evento del sistema desconocido"));
    EXPECT_TRUE(Guardado::Abierta());
    h.app(engine::SystemEventType::Exit);
    EXPECT_FALSE(Guardado::Abierta());
    h.app(engine::SystemEventType::Exit);   // a second exit is harmless
    EXPECT_FALSE(Guardado::Abierta());
}

TEST_F(StartupTest, KeysDuringStartUpChangeNothing) {
    Harness h;
    Grabadora g;
    g.instalar();
    Main::iniciar();
    // The time limit ends the loop if phase 4 never comes; the check after it then fails instead
    // of the test hanging.
    while (h.now() < 13000) {
        const auto fase = Global::getPhase();
        // Leaves before sending keys, since back in phase 4 asks to exit.
        if (fase == 4) break;
        // An empty phase fails here too: an empty optional compares less than 1.
        ASSERT_TRUE(fase >= 1 && fase <= 3);
        for (const char* k : {"back", "menu", "search", "up", "center"}) h.keyPress(k);
        EXPECT_FALSE(h.key("volumeUp", KeyPhase::Down));
        h.frame(50);
    }
    EXPECT_EQ(Global::getPhase(), 4);
    EXPECT_FALSE(engine::exitRequested());
    // Only start-up's own calls were made.
    EXPECT_EQ(g.llamadas, (std::vector<std::string>{"Menu.CargarSonidos", "Menu.CargarMenu", "Menu.MostrarMenu"}));
}

// --- the key table ---

const std::map<int, std::vector<std::string>> kAtras = {
    {5, {"Menu.Desgargolizar"}},
    {6, {"Menu.Volver"}},
    {7, {"Menu.Volver"}},
    {8, {"Menu.Desgargolizar"}},
    {9, {"Menu.Desgargolizar"}},
    {12, {"Menu.CancelarCreacion"}},
    {13, {"Menu.VolverCampanya"}},
    {14, {"Menu.CancelarBorrar"}},
    {15, {"Menu.VolverMapa"}},
    {16, {"Menu.CancelarSalir"}},
    {17, {"Juego.Pause", "Juego.Volver"}},
    {18, {"Juego.Volver"}},
    {19, {"Juego.CancelarMenu"}},
};
// Calls are listed in the order they must happen: menu in phase 12 cancels the creation, goes
// back, then calls Desgargolizar. A phase with no row, such as 13, expects no call.
const std::map<int, std::vector<std::string>> kMenu = {
    {4, {"Menu.MostrarOpciones"}},
    {5, {"Menu.Desgargolizar"}},
    {6, {"Menu.Volver", "Menu.Desgargolizar"}},
    {7, {"Menu.Volver", "Menu.Desgargolizar"}},
    {8, {"Menu.Desgargolizar"}},
    {9, {"Menu.Desgargolizar"}},
    {12, {"Menu.CancelarCreacion", "Menu.Volver", "Menu.Desgargolizar"}},
    {14, {"Menu.CancelarBorrar", "Menu.Volver", "Menu.Desgargolizar"}},
    {15, {"Menu.MostrarSubida"}},
    {17, {"Juego.Pause", "Juego.Opciones"}},
    {18, {"Juego.Opciones"}},
};

// The defaults describe a key that is taken and does nothing else, so each branch of esperado sets
// only what differs.
struct Esperado {
    std::vector<std::string> llamadas;
    bool tomada = true;
    // True only when this key itself brings the exit request.
    bool sale = false;
    bool aviso = false;   // "Tecla no registrada"
};

// States the key rules apart from Main::manejarTecla, so the test can compare the two for every
// combination.
Esperado esperado(std::optional<int> fase, const std::string& tecla, KeyPhase kp) {
    Esperado e;
    const bool suelta = kp == KeyPhase::Up;
    // No phase becomes 0, which matches no row and no comparison below, so nothing is expected to
    // be called.
    const int f = fase.value_or(0);
    auto de = [&](const std::map<int, std::vector<std::string>>& t) {
        auto it = t.find(f);
        return it == t.end() ? std::vector<std::string>{} : it->second;
    };
    if (tecla == "volumeUp" || tecla == "volumeDown") {
        // Volume keys are left untaken in every phase, on press and on release.
        e.tomada = false;
    } else if (tecla == "back") {
        // Back and menu act on release; their press is taken but calls nothing.
        if (suelta) {
            e.llamadas = de(kAtras);
            e.sale = f == 4;
        }
    } else if (tecla == "menu") {
        if (suelta) e.llamadas = de(kMenu);
    } else if (tecla == "search") {
        // Search is the opposite of back and menu: it acts on press, and only in phase 13.
        if (!suelta && f == 13) e.llamadas = {"Menu.ZoomMapa(0.1)"};
    } else if (tecla == "up" || tecla == "down" || tecla == "left" || tecla == "right" || tecla == "center") {
        // Direction keys don't look at the key phase, so one full press moves the map twice.
        if (f == 13) e.llamadas = {"Menu.MoverMapa(" + tecla + ")"};
    } else {
        // Unknown keys print the notice on press and on release, and still count as taken.
        e.aviso = true;
    }
    return e;
}

// Runs 22 phases (none and 1 to 21) by 12 keys by 2 key phases, 528 cases in all.
TEST(KeyTable, EveryPhaseKeyAndKeyPhase) {
    std::vector<std::optional<int>> fases = {std::nullopt};
    for (int f = 1; f <= 21; ++f) fases.push_back(f);
    const std::vector<std::string> teclas = {"back", "menu",  "search", "volumeUp", "volumeDown", "up",
                                             "down", "left",  "right",  "center",   "a",          "home"};
    for (const auto& fase : fases) {
        reiniciarModulos();
        Harness h;   // a fresh runtime per phase: the exit request is per run
        // Main::iniciar isn't run, so the listener is registered by hand on each new Harness.
        engine::input::addKeyListener(Main::manejarTecla);
        Grabadora g;
        g.instalar();
        for (const auto& tecla : teclas) {
            for (KeyPhase kp : {KeyPhase::Down, KeyPhase::Up}) {
                SCOPED_TRACE("phase " + (fase ? std::to_string(*fase) : std::string("none")) + " key " + tecla +
                             (kp == KeyPhase::Up ? " up" : " down"));
                // Set again before every key, because a key can change it: Pause moves phase 17 to
                // 18. Global::reiniciar gives the case with no phase.
                if (fase) Global::setPhase(*fase); else Global::reiniciar();
                g.llamadas.clear();
                // The console keeps earlier lines, so only those added after this point belong to
                // this key.
                const std::size_t lineas = h.console().size();
                // The request stays set for the rest of the run. In phase 4 the release of back
                // raises it, and the keys after that must not be counted as exits of their own.
                const bool salia = engine::exitRequested();
                const bool tomada = h.key(tecla, kp);
                const Esperado e = esperado(fase, tecla, kp);
                EXPECT_EQ(g.llamadas, e.llamadas);
                EXPECT_EQ(tomada, e.tomada);
                EXPECT_EQ(engine::exitRequested() && !salia, e.sale);
                // Counts the notices rather than looking for one, so printing it twice for a
                // single key fails as well.
                std::size_t avisos = 0;
                for (std::size_t k = lineas; k < h.console().size(); ++k)
                    avisos += h.console()[k] == "Tecla no registrada";
                EXPECT_EQ(avisos, e.aviso ? 1u : 0u);
            }
        }
    }
    reiniciarModulos();
}

TEST(KeyTable, BackOnPhase20OnlyAnswersAnOpenResumeQuestion) {
    reiniciarModulos();
    Harness h;
    engine::input::addKeyListener(Main::manejarTecla);
    Grabadora g;
    g.instalar();
    Global::setPhase(20);
    // The victory banner: no question open.
    EXPECT_TRUE(h.key("back", KeyPhase::Up));
    EXPECT_TRUE(g.llamadas.empty());
    // With the question open the same key in the same phase must now cancel it. Menu, tried next,
    // ignores the question.
    g.preguntaAbierta = true;
    EXPECT_TRUE(h.key("back", KeyPhase::Up));
    EXPECT_EQ(g.llamadas, std::vector<std::string>{"Menu.CancelarContinuar"});
    g.llamadas.clear();
    EXPECT_TRUE(h.key("menu", KeyPhase::Up));
    EXPECT_TRUE(g.llamadas.empty());
    reiniciarModulos();
}

TEST(KeyTable, KeysWaitUnderALoadingScreen) {
    reiniciarModulos();
    Harness h;
    engine::input::addKeyListener(Main::manejarTecla);
    Grabadora g;
    g.instalar();
    for (const char* carga : {"Carga", "Carga2"}) {
        SCOPED_TRACE(carga);
        Videos::Play(carga, "en");
        // Each of these phases answers back, menu or a direction key when nothing covers it, so an
        // empty list shows that the loading screen held the keys.
        for (int fase : {4, 13, 15, 17, 19}) {
            Global::setPhase(fase);
            for (const char* k : {"back", "menu", "search", "up", "center"}) h.keyPress(k);
            EXPECT_FALSE(h.key("volumeDown", KeyPhase::Up));
        }
        EXPECT_TRUE(g.llamadas.empty());
        EXPECT_FALSE(engine::exitRequested());
        Videos::Stop();
    }
    // A fade is no loading screen: the map under it still takes its keys.
    Videos::Play("fundidoOff");
    Global::setPhase(13);
    h.keyPress("left");
    // Two entries from one keyPress: one for the press, one for the release.
    EXPECT_EQ(g.llamadas, (std::vector<std::string>{"Menu.MoverMapa(left)", "Menu.MoverMapa(left)"}));
    reiniciarModulos();
}

TEST(KeyTable, RealTargetsDoNothingWithNoScreen) {
    // With the real menus and level play behind every key and their screens gone, a key builds
    // nothing, changes no phase, schedules nothing that shows up later and never exits.
    for (int f = 5; f <= 20; ++f) {
        SCOPED_TRACE(f);
        reiniciarModulos();
        Harness h;
        engine::input::addKeyListener(Main::manejarTecla);
        // No recorder is installed, so keys reach the real targets. The phases start at 5 because
        // back in phase 4 does exit.
        Global::setPhase(f);
        for (const char* k : {"back", "menu", "search", "up", "center"}) h.keyPress(k);
        // Sixty frames are about one second, time for anything a key scheduled to appear on the
        // stage or change the phase.
        for (int k = 0; k < 60; ++k) h.frame(1000.0 / 60);
        EXPECT_EQ(engine::display::stage().numChildren(), 0);
        EXPECT_EQ(Global::getPhase(), f);
        EXPECT_FALSE(engine::exitRequested());
    }
    reiniciarModulos();
}

}  // namespace
