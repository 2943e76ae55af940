/*
 * Tells whether creatures can still walk from one cell to another, in two ways. The placement test
 * closes a cell on a copy of the grid and runs one search from entry to exit. AlcanceSalida floods
 * outward from a target once, in its constructor, and then answers for a start by looking at its
 * neighbours.
 */
#include "battle/Rutas.h"

#include <algorithm>

namespace Fabrica {

pathfinder::Grid cerrarCelda(const pathfinder::Grid& validos, int i, int j) {
    pathfinder::Grid copia = validos;
    copia.set(i - 1, j - 1, 0);
    return copia;
}

bool hayRuta(const pathfinder::Grid& grid, int ei, int ej, int si, int sj) {
    // The search ignores the value of its start cell, so a closed entry has to be refused here.
    if (grid.at(ei - 1, ej - 1) != 1) return false;
    return pathfinder::pathFind(grid, grid.width(), grid.height(), ei - 1, ej - 1, si - 1, sj - 1).has_value();
}

bool cortaRuta(const pathfinder::Grid& validos, int ei, int ej, int si, int sj, int i, int j) {
    return !hayRuta(cerrarCelda(validos, i, j), ei, ej, si, sj);
}

AlcanceSalida::AlcanceSalida(const pathfinder::Grid& grid, int width, int height, int tx, int ty)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), tx_(tx), ty_(ty),
      unidas_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0) {
    auto abierta = [&](int x, int y) { return x >= 0 && y >= 0 && x < w_ && y < h_ && grid.at(x, y) == 1; };
    // A closed target is never reached, as in the search.
    if (!abierta(tx, ty)) return;
    std::vector<std::pair<int, int>> pila{{tx, ty}};
    unidas_[static_cast<std::size_t>(tx) * h_ + ty] = 1;
    while (!pila.empty()) {
        const auto [x, y] = pila.back();
        pila.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!abierta(nx, ny)) continue;
            // Marked when pushed, not when popped, so a cell enters the stack at most once. With
            // h_ 12, cell (2, 3) is entry 27.
            auto& u = unidas_[static_cast<std::size_t>(nx) * h_ + ny];
            if (u) continue;
            u = 1;
            pila.push_back({nx, ny});
        }
    }
}

bool AlcanceSalida::desde(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    if (tx_ < 0 || ty_ < 0 || tx_ >= w_ || ty_ >= h_) return false;
    if (x == tx_ && y == ty_) return true;
    return unida(x + 1, y) || unida(x, y + 1) || unida(x - 1, y) || unida(x, y - 1);
}

}  // namespace Fabrica
