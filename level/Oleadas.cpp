/*
 * Turns wave data into lists of creature kinds by two routes. Scripted waves pass through a chosen
 * alternative and are then rolled slot by slot, while generated ones spend a budget through
 * repeated priced picks. Both consume the shared random stream, so adding, removing or reordering
 * a draw changes later results under the same seed.
 */
#include "level/Oleadas.h"

#include <algorithm>

#include "engine/core.h"
#include "level/Niveles.h"

namespace Juego {

PlantillaOleada ElegirAlternativa(const EntradaOleada& entrada) {
    const auto& alt = entrada.alternativas;
    if (alt.empty()) return {};
    // With three alternatives the chances are 1/2, 1/4 and 1/4; a single one costs no draw.
    for (std::size_t n = 0; n + 1 < alt.size(); ++n)
        if (engine::random(2) == 2) return alt[n];
    return alt.back();
}

Oleada TirarPlantilla(PlantillaOleada& plantilla) {
    Oleada ola;
    // A negative count must become 0 before the cast, or it would turn into a huge size.
    ola.reserve(static_cast<std::size_t>(std::max(0, plantilla.cantidad)));
    for (int p = 1; p <= plantilla.cantidad; ++p) {
        const std::string* tipo = &plantilla.base;
        // List order matters: the first hit ends the search, so later substitutions get no draw
        // for this position.
        for (auto& s : plantilla.sustituciones) {
            if (s.usos <= 0) continue;   // spent: no draw
            if (engine::random(100) <= s.probabilidad) {
                tipo = &s.tipo;
                --s.usos;
                break;
            }
        }
        ola.push_back(*tipo);
    }
    return ola;
}

// Exact rows leave gaps: 6 buys gargola, but 7 to 14 fall through to goblin for 3.
std::pair<std::string, int> TipoPorValor(int v) {
    struct Fila {
        int desde;
        bool exacto;
        const char* tipo;
        int valor;
    };
    // Tested from the top; the first row that matches decides.
    static constexpr Fila kTabla[] = {
        {1000, false, "golemmagma", 1000}, {250, false, "golem", 250},    {160, false, "ogroarmor", 160},
        {100, false, "undeadchaman", 100}, {90, false, "dragon", 90},     {80, false, "ogro", 80},
        {50, false, "orcoarmor", 50},      {21, false, "insecto", 21},    {20, false, "orco", 20},
        {15, false, "bloodchaman", 15},    {6, true, "gargola", 6},       {5, true, "javaliarmor", 5},
        {4, true, "cuervo", 4},            {3, false, "goblin", 3},
    };
    for (const auto& f : kTabla)
        if (f.exacto ? v == f.desde : v >= f.desde) return {f.tipo, f.valor};
    return {"javali", 1};
}

std::pair<std::string, int> CriaturaPorValor(int v) {
    if (engine::random(4) == 4) {
        // Raising 1 to 2 keeps the draw's upper bound at 1, and the result is 1 again.
        if (v < 2) v = 2;
        v -= engine::random(v - 1);
    }
    return TipoPorValor(v);
}

Oleada GenerarOleada(std::string_view nivel, int k) {
    Oleada ola;
    long long presupuesto = static_cast<long long>(PresupuestoBase(nivel)) * k;
    while (presupuesto > 0) {
        const int v = presupuesto > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(presupuesto);
        auto [tipo, valor] = CriaturaPorValor(v);
        ola.push_back(std::move(tipo));
        // The price is at least 1 and at most v, so the loop ends with the budget at exactly 0.
        presupuesto -= valor;
    }
    return ola;
}

}  // namespace Juego
