// brimhold_shot [--scene demo|game|level|battle|torres|map] [--level ID] [--mode campaign|skirmish|survival] [--script FILE] [--waves N] [--out FILE] [--time MS] [--size WxH] [--scale S] [--assets DIR] [--lang L]
//               [--seed N] [--tree] STEP...      (steps: see screenshot.h, e.g. tap@1000:480,320)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fstream>
#include <map>

#include "tools/cli/Argumentos.h"
#include "tools/screenshot/demo_scene.h"
#include "tools/screenshot/screenshot.h"
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
#include "tools/screenshot/battle_scene.h"
#include "tools/sim/Guion.h"
#endif
#ifdef BRIMHOLD_SHOT_HAS_TORRES
#include "tools/screenshot/mano_scene.h"
#include "tools/screenshot/torres_scene.h"
#endif
#ifdef BRIMHOLD_SHOT_HAS_GAME
#include "app/Global.h"
#include "app/Guardado.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "start/main.h"
#endif

namespace {
// The scenes are plain functions without arguments, so the level reaches escenaNivel through this
// variable. main fills it from --level before take() runs the scene, and hands the same value to
// configurarBatalla.
std::string nivelEscena = "playa";
#ifdef BRIMHOLD_SHOT_HAS_GAME
// One level's view with its camera, no battle on it.
void escenaNivel() {
    if (Juego::CargarDatos(nivelEscena)) Juego::CargarMapa();
}
// The campaign map of a slot halfway through the campaign, with the game's keys; its exit
// leads to the main menu.
void escenaMapa() {
    // The database is opened before the two loads. The edits to slot 1 come after setSaved, which
    // would otherwise replace them with the loaded saves.
    Guardado::AbrirBD();
    Global::setConfig(Guardado::CargarConfiguracion());
    Global::setSaved(Guardado::CargarPartidas());
    Global::getSaved().slot(1).creada = true;
    Global::getSaved().slot(1).nivel = 7;
    engine::input::addSystemListener(Main::manejarSistema);
    engine::input::addKeyListener(Main::manejarTecla);
    Menu::CargarSonidos();
    Menu::MostrarMapa(1);
}
#endif

// Scenes the tool can start; the game's own start-up when the game library is built.
const std::map<std::string, void (*)()>& scenes() {
    // Built on the first call and kept. An entry left out by its #ifdef is simply absent, so
    // naming it on the command line ends as an unknown scene.
    static const std::map<std::string, void (*)()> s = {
        {"demo", screenshot::demoScene},
#ifdef BRIMHOLD_SHOT_HAS_TORRES
        {"torres", screenshot::torresScene},
        {"menutorre", screenshot::escenaMenuTorre},
        {"hechizo", screenshot::escenaHechizo},
#endif
#ifdef BRIMHOLD_SHOT_HAS_GAME
        {"game", Main::iniciar},
        {"level", escenaNivel},
        {"map", escenaMapa},
#endif
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
        {"battle", screenshot::escenaBatalla},
#endif
    };
    return s;
}

// Never returns, so callers need no return or fallback after it. main also hands it to Argumentos
// as the function for its own complaints. Exit code 2 tells a wrong command line from a run that
// failed, which ends with 1.
[[noreturn]] void uso(const std::string& por) {
    std::fprintf(stderr, "brimhold_shot: %s\n", por.c_str());
    std::fprintf(stderr,
                 "usage: brimhold_shot [--scene S] [--level ID] [--mode campaign|skirmish|survival] [--script FILE]\n"
                 "                     [--waves N] [--out FILE] [--time MS] [--size WxH] [--scale S] [--assets DIR]\n"
                 "                     [--lang L] [--seed N] [--tree] STEP...\n");
    std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
    screenshot::Options o;
    bool tree = false;
    std::string scene = "demo";
    std::string modoBatalla = "campaign", guionBatalla;
    int oleadasBatalla = 0;
    cli::Argumentos args(argc, argv, uso);
    // Options are compared first and whatever matches none is tried as a step: "tap@1000:480,320"
    // falls through to parseStep and is added to the script. A repeated option keeps its last
    // value, while steps pile up in the order given.
    while (args.siguiente()) {
        const std::string& a = args.opcion();
        if (a == "--out") o.output = args.valor();
        else if (a == "--time") o.durationMs = args.numero(0, 3600000);   // an hour: 216000 frames
        else if (a == "--scale") o.scale = args.numero(0.1, 4);
        else if (a == "--assets") o.assetRoot = args.valor();
        else if (a == "--lang") o.language = args.valor();
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(args.numero(0, 1e18));
        else if (a == "--tree") tree = true;
        else if (a == "--scene") scene = args.valor();
        else if (a == "--level") nivelEscena = args.valor();
        else if (a == "--mode") modoBatalla = args.valor();
        else if (a == "--script") guionBatalla = args.valor();
        else if (a == "--waves") oleadasBatalla = static_cast<int>(args.numero(1, 100));
        else if (a == "--size") std::tie(o.width, o.height) = args.tamano(100, 8000);
        else if (auto st = screenshot::parseStep(a)) o.script.push_back(*st);
        else uso("unknown argument or malformed step: " + a);
    }
    // Checked once the whole line is read, so the options may come in any order. This test is also
    // what makes the later find() certain to hit, since it->second is used without another check.
    if (!scenes().count(scene)) uso("unknown scene " + scene);
    if (modoBatalla != "campaign" && modoBatalla != "skirmish" && modoBatalla != "survival")
        uso("--mode is campaign, skirmish or survival");
    if (!guionBatalla.empty()) {
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
        std::string error;
        // The orders read here are dropped: this pass only stops on a bad script before a runtime
        // is started. The battle scene is given the file name, not the orders.
        if (!sim::leerGuion(guionBatalla, error)) uso("--script " + guionBatalla + ": " + error);
#else
        uso("--script needs the battle scene, not built here");
#endif
    }
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
    // Must come before take(), because escenaBatalla receives no arguments either. The wave count
    // is still 0 here when --waves was not given, as the option asks for 1 to 100.
    screenshot::configurarBatalla(nivelEscena, modoBatalla, guionBatalla);
    screenshot::configurarOleadas(oleadasBatalla);
#endif
    auto it = scenes().find(scene);
    auto r = screenshot::take(o, it->second);
    // Console lines are printed whether or not the run succeeded, so a failed one still shows what
    // the scene said.
    for (auto& l : r.console) std::printf("console: %s\n", l.c_str());
    if (tree) std::printf("%s", r.tree.c_str());
    for (auto& f : r.written) std::printf("wrote %s\n", f.c_str());
    return r.ok ? 0 : 1;
}
