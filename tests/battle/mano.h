#pragma once
// Level play's hand on a fixture battle: placing towers as its HUD does, and where map points
// lie on the screen.
#include <map>
#include <string>
#include <vector>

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

// The base type and the upgrade choices (1 or 2 at each step) that lead to each buildable type.
inline std::map<std::string, std::pair<std::string, std::vector<int>>> caminos() {
    std::map<std::string, std::pair<std::string, std::vector<int>>> r;
    std::vector<std::string> pendientes;
    for (const char* base : {"arco", "catapulta", "ballesta", "magia"}) {
        r[base] = {base, {}};
        pendientes.push_back(base);
    }
    while (!pendientes.empty()) {
        const std::string tipo = pendientes.back();
        pendientes.pop_back();
        const auto info = Fabrica::crearInfoTorre(tipo);
        for (std::size_t n = 0; n < info->upgrades.size(); ++n) {
            const std::string& up = info->upgrades[n];
            if (r.count(up)) continue;
            auto pasos = r[tipo].second;
            pasos.push_back(static_cast<int>(n) + 1);
            r[up] = {r[tipo].first, pasos};
            pendientes.push_back(up);
        }
    }
    return r;
}

// Builds the type on (i, j) the only way a player can: its base type, then its upgrades.
inline Torre& construir(Batalla& b, const std::string& tipo, int i, int j) {
    const auto todos = caminos();
    auto it = todos.find(tipo);
    if (it == todos.end()) return colocar(b, tipo, i, j);   // heroes and mines are placed as they are
    colocar(b, it->second.first, i, j);
    for (int n : it->second.second) b.control->upgradearTorre(*b.control->torres.back(), n);
    return *b.control->torres.back();
}

// Screen point of a map point, for the map group as it stands.
inline engine::Point enPantalla(const Batalla& b, double mx, double my) {
    const auto& g = *b.vista.grupo;
    return {g.x + (mx - 900) * g.xScale, g.y + (my - 600) * g.yScale};
}

}  // namespace prueba
