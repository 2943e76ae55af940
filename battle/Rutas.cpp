#include "battle/Rutas.h"

namespace Fabrica {

pathfinder::Grid cerrarCelda(const pathfinder::Grid& validos, int i, int j) {
    pathfinder::Grid copia = validos;
    copia.set(i - 1, j - 1, 0);
    return copia;
}

bool hayRuta(const pathfinder::Grid& grid, int ei, int ej, int si, int sj) {
    if (grid.at(ei - 1, ej - 1) != 1) return false;
    return pathfinder::pathFind(grid, grid.width(), grid.height(), ei - 1, ej - 1, si - 1, sj - 1).has_value();
}

bool cortaRuta(const pathfinder::Grid& validos, int ei, int ej, int si, int sj, int i, int j) {
    return !hayRuta(cerrarCelda(validos, i, j), ei, ej, si, sj);
}

}  // namespace Fabrica
