#pragma once
// Stored towers: the rows a battle in progress left in the save store, checked before the
// battle is rebuilt from them.
#include <string>
#include <vector>

#include "app/Datos.h"

class Control;

namespace Fabrica {

// Map x, y of a cell's centre on a grid of the given size, as the placement ghost puts it.
double centroCeldaX(int ancho, int i);
double centroCeldaY(int alto, int j);

// The rows that can be rebuilt, in their order. Each row that cannot is left out with a
// console line: an unknown type, a cell off the grid, a second tower on a cell, and every
// hero but the last stored (one hero per battle). A mine stored without its level is
// rebuilt at level 1, and a position away from its cell is moved to the cell's centre,
// each with a console line.
std::vector<TorreGuardada> filasValidas(const std::vector<TorreGuardada>& filas, int ancho, int alto);

// The battle's towers as the store keeps them, in list order; none once the battle has
// stopped. Of several heroes only the last placed is kept: the others are being replaced.
// Level play hands these to the wave-start save.
std::vector<TorreGuardada> filasTorres(const Control& c);

}  // namespace Fabrica
