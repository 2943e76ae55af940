#include "level/Oleadas.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core.h"
#include "level/Niveles.h"

namespace Juego {

namespace {

std::string_view recortar(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

[[noreturn]] void malFormada(std::string_view texto) {
    throw std::invalid_argument("wave template: cannot read \"" + std::string(texto) + "\"");
}

int leerNumero(std::string_view s, std::string_view texto) {
    s = recortar(s);
    int v = 0;
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || fin != s.data() + s.size()) malFormada(texto);
    return v;
}

// "count kind" or "kind number" split at the single space between the two words.
std::pair<std::string_view, std::string_view> dosPalabras(std::string_view s, std::string_view texto) {
    s = recortar(s);
    const auto sp = s.find(' ');
    if (sp == std::string_view::npos) malFormada(texto);
    return {recortar(s.substr(0, sp)), recortar(s.substr(sp + 1))};
}

PlantillaOleada leerPlantilla(std::string_view s, std::string_view texto) {
    PlantillaOleada p;
    const auto dosPuntos = s.find(':');
    auto [cantidad, base] = dosPalabras(s.substr(0, dosPuntos), texto);
    p.cantidad = leerNumero(cantidad, texto);
    p.base = std::string(base);
    if (p.base.empty() || p.base.find(' ') != std::string::npos) malFormada(texto);
    if (dosPuntos == std::string_view::npos) return p;
    std::string_view resto = s.substr(dosPuntos + 1);
    while (!resto.empty()) {
        const auto coma = resto.find(',');
        std::string_view regla = recortar(resto.substr(0, coma));
        resto = coma == std::string_view::npos ? std::string_view{} : resto.substr(coma + 1);
        // "kind chance xuses"
        auto [tipo, numeros] = dosPalabras(regla, texto);
        auto [probabilidad, usos] = dosPalabras(numeros, texto);
        if (usos.empty() || usos.front() != 'x') malFormada(texto);
        p.sustituciones.push_back({std::string(tipo), leerNumero(probabilidad, texto), leerNumero(usos.substr(1), texto)});
    }
    return p;
}

}  // namespace

EntradaOleada LeerEntrada(std::string_view texto) {
    EntradaOleada e;
    std::string_view resto = texto;
    for (;;) {
        const auto barra = resto.find('|');
        e.alternativas.push_back(leerPlantilla(resto.substr(0, barra), texto));
        if (barra == std::string_view::npos) break;
        resto = resto.substr(barra + 1);
    }
    return e;
}

PlantillaOleada ElegirAlternativa(const EntradaOleada& entrada) {
    const auto& alt = entrada.alternativas;
    if (alt.empty()) return {};
    for (std::size_t n = 0; n + 1 < alt.size(); ++n)
        if (engine::random(2) == 2) return alt[n];
    return alt.back();
}

Oleada TirarPlantilla(PlantillaOleada& plantilla) {
    Oleada ola;
    ola.reserve(static_cast<std::size_t>(std::max(0, plantilla.cantidad)));
    for (int p = 1; p <= plantilla.cantidad; ++p) {
        const std::string* tipo = &plantilla.base;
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
        presupuesto -= valor;
    }
    return ola;
}

}  // namespace Juego
