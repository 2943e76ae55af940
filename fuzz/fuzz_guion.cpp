// libFuzzer target: arbitrary text as a script of the headless battle. The reader either
// refuses it with the line at fault (or its length) or gives valid orders in time order;
// written back as text and read again, those orders come back the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/sim/Guion.h"

namespace {

void exigir(bool cond, const char* que) {
    if (!cond) {
        std::fprintf(stderr, "broken invariant: %s\n", que);
        std::abort();
    }
}

// Restates the reader's rules on their own: a finite time not below zero, a tower type for place,
// 1 or 2 for upgrade, 1 to 3 for spell and 0, 1 or 4 for speed. Any other action is invalid.
bool valida(const sim::Orden& o) {
    if (!std::isfinite(o.ms) || o.ms < 0) return false;
    if (o.accion == "place") return !o.tipo.empty();
    if (o.accion == "upgrade") return o.n == 1 || o.n == 2;
    if (o.accion == "sell") return true;
    if (o.accion == "spell") return o.n >= 1 && o.n <= 3;
    if (o.accion == "speed") return o.n == 0 || o.n == 1 || o.n == 4;
    return false;
}

std::string escribir(const std::vector<sim::Orden>& ordenes) {
    std::ostringstream s;
    // Seventeen significant digits bring any finite double back exactly; with the default six,
    // 1234.5678 would return as 1234.57.
    s.precision(17);
    for (const auto& o : ordenes) {
        // Writes only the fields the action uses, in the order the reader expects. The others must
        // come back from the reader with the values they had the first time.
        s << o.ms << ' ' << o.accion;
        if (o.accion == "place") s << ' ' << o.tipo << ' ' << o.i << ' ' << o.j;
        else if (o.accion == "upgrade") s << ' ' << o.i << ' ' << o.j << ' ' << o.n;
        else if (o.accion == "sell") s << ' ' << o.i << ' ' << o.j;
        else if (o.accion == "spell") s << ' ' << o.n << ' ' << o.i << ' ' << o.j;
        else s << ' ' << o.n;
        s << '\n';
    }
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, so zero bytes in the input reach the reader.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto ordenes = sim::leerGuion(in, error);
    if (!ordenes) {
        exigir(error.rfind("line ", 0) == 0 || error.rfind("the script is longer", 0) == 0,
               "a refusal names its line or the script's length");
        return 0;
    }
    for (std::size_t k = 0; k < ordenes->size(); ++k) {
        const sim::Orden& o = (*ordenes)[k];
        exigir(valida(o), "every order is valid");
        if (k > 0) {
            const sim::Orden& antes = (*ordenes)[k - 1];
            exigir(antes.ms <= o.ms, "orders in time order");
            // Strictly increasing, so one line cannot yield two orders at the same time.
            exigir(antes.ms < o.ms || antes.linea < o.linea, "equal times keep the script's order");
        }
    }
    std::istringstream otra(escribir(*ordenes));
    const auto releidas = sim::leerGuion(otra, error);
    exigir(releidas && releidas->size() == ordenes->size(), "the orders written back read again");
    for (std::size_t k = 0; k < ordenes->size(); ++k) {
        const sim::Orden &a = (*ordenes)[k], &b = (*releidas)[k];
        // The line number is left out: the rewritten text has one order per line, already sorted,
        // so it may differ.
        exigir(a.ms == b.ms && a.accion == b.accion && a.tipo == b.tipo && a.i == b.i && a.j == b.j && a.n == b.n,
               "the orders written back are the same");
    }
    return 0;
}
