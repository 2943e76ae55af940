#pragma once
// Wave templates and the waves rolled from them. Every draw goes through engine::random,
// so a seeded runtime gives the same waves.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Juego {

// A position of the wave may take `tipo` instead of the base kind: `probabilidad` percent
// per draw, at most `usos` times in the wave.
struct Sustitucion {
    std::string tipo;
    int probabilidad = 0;
    int usos = 0;
    friend bool operator==(const Sustitucion&, const Sustitucion&) = default;
};

struct PlantillaOleada {
    int cantidad = 0;     // creatures in the wave
    std::string base;     // kind of a position no substitution takes
    std::vector<Sustitucion> sustituciones;   // tested in order, at most four
    friend bool operator==(const PlantillaOleada&, const PlantillaOleada&) = default;
};

// One scripted wave: a single template, or a chain of 2-4 alternatives of which coin flips
// choose one each time a battle is loaded.
struct EntradaOleada {
    std::vector<PlantillaOleada> alternativas;
};

// A rolled wave: creature kinds in release order.
using Oleada = std::vector<std::string>;

// Reads a wave entry written as "count kind: kind chance xuses, ..." with the alternatives
// of a chain separated by " | " ("5 javali | 1 javaliarmor"). Throws std::invalid_argument
// on text that does not follow this form.
EntradaOleada LeerEntrada(std::string_view texto);

// Coin flips, one random(2) each: a 2 on the n-th flip takes alternative n; the last
// alternative stands when every flip gave 1.
PlantillaOleada ElegirAlternativa(const EntradaOleada& entrada);

// Rolls a template position by position; spends the uses of the substitutions it takes.
Oleada TirarPlantilla(PlantillaOleada& plantilla);

// A wave beyond the templates: kinds picked from a budget of the level's base times k.
Oleada GenerarOleada(std::string_view nivel, int k);

// The kind a remaining budget v (from 1) buys, and the value it takes off the budget.
// One pick in four is made for a lower value drawn from 1 to v - 1.
std::pair<std::string, int> CriaturaPorValor(int v);
// The kind-value table alone, with no draw: what the value v buys.
std::pair<std::string, int> TipoPorValor(int v);

}  // namespace Juego
