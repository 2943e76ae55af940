#pragma once
// What a campaign slot has bought by the time it plays a level, as a file beside a level's
// defence script (tools/sim/guiones/<level>.owned): one entry a line.
//   <tower type>            a type bought in the upgrade tree ("magia", "arco2", ...)
//   <spell key> <level>     a spell's level ("meteoritos 2", "tiempo 1")
//   torres ACB|CBM|BMA|MAC  the tower loadout chosen on the level select
//   magias HMR|MRT|RTH|THM  the spell loadout
// The base types and the spells' first levels are every slot's from its creation. Blank lines
// and lines starting with # are skipped.
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/Datos.h"

namespace sim {

struct Comprado {
    std::set<std::string> torres;           // bought tower types
    std::map<std::string, int> magias;      // spell key -> level
    std::string combinacionTorres, combinacionMagias;   // "" keeps the slot's
    // Fangs the upgrade tree asks for all of it, from a new slot.
    int colmillos() const;
};

// The set, or nothing with the first bad line in error (an unknown type or key, a level out
// below a new slot's or above 4, a loadout the menus cannot store, a type whose prerequisites are not in the set,
// a loadout holding what is not bought).
std::optional<Comprado> leerComprado(std::istream& in, std::string& error);
std::optional<Comprado> leerComprado(const std::string& archivo, std::string& error);

// Makes the slot own exactly this: a new slot's upgrades, then the set.
void aplicar(const Comprado& c, Partida& p);

}  // namespace sim
