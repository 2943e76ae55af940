#pragma once
// Placing towers on the fixture's field as level play does, for the tower tests.
#include <memory>
#include <string>

#include "fixture.h"

namespace prueba {

// Marks the cell taken (and closed to walking unless it is a mine), builds the tower
// through the controller and puts it where level play puts it: on top of its row
// layer (a mine into the ground band at `nieve`), its bolt group right above it.
inline std::shared_ptr<Torre> poner(Batalla& b, const std::string& tipo, int i, int j) {
    b.datos.torres(i, j) = true;
    if (!Fabrica::esMina(tipo)) b.datos.validos[i - 1][j - 1] = 0;
    b.control->nuevaTorre(tipo, i, j, b.control->centroX(i), b.control->centroY(j), b.datos.validos);
    auto t = b.control->torres.back();
    if (Fabrica::esMina(tipo)) {
        b.vista.grupo->insert(b.control->nieve, t->grupo);
    } else {
        b.fila(j)->insert(t->grupo);
        if (t->rayos) b.fila(j)->insert(t->rayos->grupo);
    }
    return t;
}

}  // namespace prueba
