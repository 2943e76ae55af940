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

// Where routes to one target cell start, from a single flood out of the target: for every
// start it answers what pathFind over the same grid and size would (a route exists or not),
// for the price of one search. Cells here are the path finder's, from 0.
class AlcanceSalida {
public:
    AlcanceSalida(const pathfinder::Grid& grid, int width, int height, int tx, int ty);
    // Whether a route leads from (x, y) to the target; the start's own value is not looked at.
    bool desde(int x, int y) const;

private:
    bool unida(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && unidas_[static_cast<std::size_t>(x) * h_ + y];
    }
    int w_ = 0, h_ = 0, tx_ = 0, ty_ = 0;
    std::vector<std::uint8_t> unidas_;   // open cells joined to the target over open cells
};

}  // namespace Fabrica
