#pragma once
// Level play's hand on a fixture battle: placing towers as its HUD does, and where map points
// lie on the screen.
#include <string>

#include "fixture.h"

namespace prueba {

// A placement as level play makes it on release: the cell taken (and closed unless a mine),
// the tower built and charged, then put into its row layer (a mine into the ground band).
inline Torre& colocar(Batalla& b, const std::string& tipo, int i, int j) {
    Control& c = *b.control;
    b.datos.torres(i, j) = true;
    if (!Fabrica::esMina(tipo)) b.datos.validos.set(i - 1, j - 1, 0);
    c.nuevaTorre(tipo, i, j, c.centroX(i), c.centroY(j), b.datos.validos);
    Torre& t = *c.torres.back();
    if (Fabrica::esMina(tipo)) b.vista.grupo->insert(c.nieve, t.grupo);
    else b.fila(j)->insert(t.grupo);
    if (t.rayos && t.rayos->grupo) b.fila(j)->insert(t.rayos->grupo);
    return t;
}

// Screen point of a map point, for the map group as it stands.
inline engine::Point enPantalla(const Batalla& b, double mx, double my) {
    const auto& g = *b.vista.grupo;
    return {g.x + (mx - 900) * g.xScale, g.y + (my - 600) * g.yScale};
}

}  // namespace prueba
