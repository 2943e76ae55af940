#pragma once
// How a tower's parts look and where its shots leave from: shared by the tower
// object (Torre.cpp) and its firing step (DisparoTorre.cpp).
#include "battle/Punteria.h"
#include "battle/Torre.h"

namespace Fabrica {

// The tower's map point.
inline Punto puntoTorre(const Torre& t) { return {t.x, t.y}; }

// Brings part k (from 0) up to date for a frame whose target stands at `objetivo`.
void presentarParte(Torre& t, std::size_t k, Punto objetivo, double dt);
// Aims an eight-facing part at `objetivo` (facings, cross-fade, missile).
void apuntar(Torre& t, std::size_t k, Punto objetivo);
// One blink step of an "intermitente" part.
void parpadear(VistaParte& v, double dt);
// Where a shot or a muzzle flash of part k leaves from, in map units.
Punto puntoDisparo(const Torre& t, std::size_t k);
// The bearing part k shows (its facings' turn, or its image's).
double rumboParte(const Torre& t, std::size_t k);
// Raises every part after k to the front of the tower, in part order.
void subirPartesTras(Torre& t, std::size_t k);

}  // namespace Fabrica
