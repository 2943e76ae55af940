/*
 * Builds a live battle from choices held in file-level variables. The two configure functions only
 * store values, so they have to run before escenaBatalla, which reads them when it is called. That
 * function resets the global configuration and saves, starts the level, trims its waves if asked,
 * and leaves a frame listener behind to play the script.
 */
#include "tools/screenshot/battle_scene.h"

#include <cstdio>
#include <memory>

#include "app/Datos.h"
#include "app/Global.h"
#include "engine/timer.h"
#include "level/Juego.h"
#include "tools/sim/Guion.h"

namespace screenshot {

namespace {
std::string gNivel = "playa", gModo = "campaign", gGuion;
int gOleadas = 0;
}

void configurarBatalla(const std::string& nivel, const std::string& modo, const std::string& guion) {
    gNivel = nivel;
    gModo = modo;
    gGuion = guion;
}

void configurarOleadas(int n) { gOleadas = n; }

void escenaBatalla() {
    // A fresh run's records; no store is opened, so nothing is written.
    Global::setConfig(Datos::configuracionInicial("en"));
    Global::setSaved(Datos::partidasIniciales());
    Global::getConfig().sonido = false;
    Global::getConfig().musica = false;
    Partida& p = Global::getSaved().slot(gModo == "campaign" ? 1 : 4);
    p.creada = true;
    p.nombre = "Shot";
    std::vector<sim::Orden> ordenes;
    if (!gGuion.empty()) {
        std::string error;
        auto o = sim::leerGuion(gGuion, error);
        // An unreadable script is reported and the battle goes on with an empty list of orders.
        if (!o) std::fprintf(stderr, "battle scene: %s\n", error.c_str());
        else ordenes = std::move(*o);
    }
    bool ok = false;
    if (gModo == "survival") ok = Juego::Supervivencia(gNivel);
    else if (gModo == "skirmish") ok = Juego::Escaramuza(gNivel, Global::getConfig().numoleadas);
    else ok = Juego::Campanya(gNivel, 1);
    // When the level does not start, no waves are trimmed and no listener is registered.
    if (!ok) return;
    if (gOleadas > 0) Juego::RecortarOleadas(gOleadas);
    // The script plays along, frame by frame, on the battle's own clock.
    auto guion = std::make_shared<sim::Guion>(std::move(ordenes));
    // Shared, because the tick of the previous frame must outlive this function and change from
    // one listener call to the next.
    auto antes = std::make_shared<std::int64_t>(engine::clockTicks());
    engine::frame::add([guion, antes](const engine::FrameEvent&) {
        const std::int64_t ahora = engine::clockTicks();
        guion->avanzar(engine::ticksToMs(ahora - *antes));
        *antes = ahora;
    });
}

}  // namespace screenshot
