/*
 * Turns one line of wave text into an EntradaOleada. LeerEntrada cuts the line at each bar and
 * hands the pieces to leerPlantilla, which reads the count and kind before the colon and the
 * comma-separated rules after it. The helpers cut views into the caller's text without copying it,
 * and carry the whole line along so that malFormada can quote it when any piece fails.
 */
#include "level/Oleadas.h"

#include <charconv>
#include <stdexcept>

// The reader of wave template texts: part of the level data, with no draw and no battle.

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
    // The number must fill the whole trimmed piece: "12a", an empty piece and a value too big for
    // int are all refused.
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
    // The kind is copied into a string because the view dies with the caller's text.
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
        // "5 javali | 2 javali: goblin 99 x1" gives two alternatives, 5 javali without rules, then
        // 2 javali with the rule goblin, 99, 1.
        const auto barra = resto.find('|');
        e.alternativas.push_back(leerPlantilla(resto.substr(0, barra), texto));
        if (barra == std::string_view::npos) break;
        resto = resto.substr(barra + 1);
    }
    return e;
}

}  // namespace Juego
