/*
 * Joins the simulator's JSON lines as text, reading the battle from Juego at the moment of the
 * call, so the caller must ask before it unmounts the battle. Object counts and timings come in as
 * arguments. With no battle loaded the wave line is empty, while the final line still comes out,
 * with 0 for gold, lives and waves.
 */
#include "tools/sim/Informe.h"

#include <algorithm>
#include <regex>

#include "battle/Fabrica.h"
#include "level/Juego.h"

namespace sim {

namespace {

// Nothing is escaped, so names must be plain: campo("gold", 120) gives ,"gold":120.
std::string campo(const char* nombre, long long v, bool primero = false) {
    return std::string(primero ? "" : ",") + "\"" + nombre + "\":" + std::to_string(v);
}

int vivas(const Control& c) {
    int n = 0;
    for (auto& k : c.criaturas)
        if (k && k->isAlive) ++n;
    return n;
}

}  // namespace

std::string lineaOleada(const engine::testing::Counts& n, const Medidas& m) {
    const Control* c = Juego::control();
    const DatosNivel* d = Juego::datos();
    // Waves count from 1: wave 3 reads index 2 below, and wave 0 would wrap to a huge index.
    if (!c || !d || d->oleada < 1) return {};
    const Juego::Situacion sit = Juego::situacion();
    const auto tamano = d->oleadas[static_cast<std::size_t>(d->oleada - 1)].size();
    return std::string("{") + campo("wave", d->oleada, true) + campo("size", static_cast<long long>(tamano)) +
           campo("gold", c->oro) + campo("lives", c->vidas) + campo("alive", vivas(*c)) +
           campo("kills", sit.muertes) + campo("arrivals", sit.llegadas) +
           campo("towers", static_cast<long long>(c->torres.size())) +
           campo("objects", static_cast<long long>(n.objects)) + campo("timers", static_cast<long long>(n.timers)) +
           campo("listeners", static_cast<long long>(n.frameListeners)) + campo("bodies", static_cast<long long>(n.bodies)) +
           campo("rss_kb", m.rssKb) + "}";
}

std::string resultado() {
    const std::string r = Juego::situacion().resultado;
    return r == "victoria" ? "victory" : r == "derrota" ? "defeat" : "unfinished";
}

std::string lineaFinal(long long frames, const Medidas& m) {
    const Juego::Situacion sit = Juego::situacion();
    const Control* c = Juego::control();
    const int oleadas = Juego::datos() ? Juego::datos()->oleada : 0;
    // A defeat in wave 7 reports 6, a victory there 7; the max keeps wave 0 from giving -1.
    const int superadas = sit.resultado == "victoria" ? oleadas : std::max(0, oleadas - 1);
    return std::string("{\"result\":\"") + resultado() + "\"" + campo("waves_cleared", superadas) +
           campo("gold", c ? c->oro : 0) + campo("lives", c ? c->vidas : 0) + campo("kills", sit.muertes) +
           campo("arrivals", sit.llegadas) + campo("frames", frames) + campo("frame_p50_us", m.frameP50Us) +
           campo("frame_p99_us", m.frameP99Us) + campo("frame_max_us", m.frameMaxUs) +
           campo("peak_rss_kb", m.peakRssKb) + "}";
}

std::string sinMedidas(const std::string& linea) {
    // The match takes the comma in front, so what remains is still valid JSON; a measurement
    // placed first in a line would not match.
    static const std::regex medida(R"re(,"[a-z0-9_]*_(us|kb)":-?[0-9]+)re");
    return std::regex_replace(linea, medida, "");
}

}  // namespace sim
