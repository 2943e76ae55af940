#pragma once
// The placement test's grid work: a copy of the walkability grid with one cell
// closed, and whether the entry still reaches the exit on it. Cells are
// counted from 1 here, as on the battlefield; the grid is the path finder's
// (cell (i, j) is grid[i - 1][j - 1]).

#include "battle/pathfinder.h"

namespace Fabrica {

// A copy of `validos` with cell (i, j) closed; a cell off the grid closes nothing.
pathfinder::Grid cerrarCelda(const pathfinder::Grid& validos, int i, int j);

// Whether a route leads from cell (ei, ej) to cell (si, sj) on the grid. Both
// ends must be open: creatures walk into the entry cell from outside the grid.
bool hayRuta(const pathfinder::Grid& grid, int ei, int ej, int si, int sj);

// Whether closing cell (i, j) leaves the entry without a route to the exit.
bool cortaRuta(const pathfinder::Grid& validos, int ei, int ej, int si, int sj, int i, int j);

}  // namespace Fabrica
