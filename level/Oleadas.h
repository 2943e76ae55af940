#pragma once
// Wave templates and the waves rolled from them. Every draw goes through engine::random,
// so a seeded runtime gives the same waves.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/Registros.h"

namespace Juego {

using ::PlantillaOleada;
using ::Sustitucion;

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
