// brimhold_shot [--scene demo|game|level|battle|torres|map] [--level ID] [--mode campaign|skirmish|survival] [--script FILE] [--waves N] [--out FILE] [--time MS] [--size WxH] [--scale S] [--assets DIR] [--lang L]
//               [--seed N] [--tree] STEP...      (steps: see screenshot.h, e.g. tap@1000:480,320)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <map>

#include "tools/screenshot/demo_scene.h"
#include "tools/screenshot/screenshot.h"
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
#include "tools/screenshot/battle_scene.h"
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
std::string nivelEscena = "playa";
#ifdef BRIMHOLD_SHOT_HAS_GAME
// One level's view with its camera, no battle on it.
void escenaNivel() {
    if (Juego::CargarDatos(nivelEscena)) Juego::CargarMapa();
}
// The campaign map of a slot halfway through the campaign, with the game's keys; its exit
// leads to the main menu.
void escenaMapa() {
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
}  // namespace

int main(int argc, char** argv) {
    screenshot::Options o;
    bool tree = false;
    std::string scene = "demo";
    std::string modoBatalla = "campaign", guionBatalla;
    int oleadasBatalla = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") o.output = value();
        else if (a == "--time") o.durationMs = std::atof(value().c_str());
        else if (a == "--scale") o.scale = std::atof(value().c_str());
        else if (a == "--assets") o.assetRoot = value();
        else if (a == "--lang") o.language = value();
        else if (a == "--seed") o.seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--tree") tree = true;
        else if (a == "--scene") scene = value();
        else if (a == "--level") nivelEscena = value();
        else if (a == "--mode") modoBatalla = value();
        else if (a == "--script") guionBatalla = value();
        else if (a == "--waves") oleadasBatalla = std::atoi(value().c_str());
        else if (a == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%lfx%lf", &o.width, &o.height) != 2) {
                std::fprintf(stderr, "--size wants WxH\n");
                return 2;
            }
        } else if (auto st = screenshot::parseStep(a)) {
            o.script.push_back(*st);
        } else {
            std::fprintf(stderr, "unknown argument or malformed step: %s\n", a.c_str());
            return 2;
        }
    }
#ifdef BRIMHOLD_SHOT_HAS_BATTLE
    screenshot::configurarBatalla(nivelEscena, modoBatalla, guionBatalla);
    screenshot::configurarOleadas(oleadasBatalla);
#endif
    auto it = scenes().find(scene);
    if (it == scenes().end()) {
        std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
        return 2;
    }
    auto r = screenshot::take(o, it->second);
    for (auto& l : r.console) std::printf("console: %s\n", l.c_str());
    if (tree) std::printf("%s", r.tree.c_str());
    for (auto& f : r.written) std::printf("wrote %s\n", f.c_str());
    return r.ok ? 0 : 1;
}
