#pragma once
// Level play's hand on a fixture battle: placing towers as its HUD does, and where map points
// lie on the screen.
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "battle/TorresGuardadas.h"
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

// Level play's resume: a new controller on fresh grids over the same view, its stored towers
// rebuilt and put into the view.
inline void reanudar(Batalla& b) {
    b.control->borrarTodo();
    b.datos.prepararMallas();
    b.saved.slot(b.opciones.slot).encurso = true;
    b.control = Fabrica::controlFabrica(b.datos, b.hud, b.vista.profundidad, b.opciones.slot, b.saved);
    b.control->CargarTorres();
    for (auto& t : b.control->torres) {
        if (Fabrica::esMina(t->info.tipo)) b.vista.grupo->insert(b.control->nieve, t->grupo);
        else b.fila(t->j)->insert(t->grupo);
        if (t->rayos && t->rayos->grupo) b.fila(t->j)->insert(t->rayos->grupo);
    }
}

using Fila = std::tuple<std::string, std::string, int, int, double, double>;

struct Estado {
    std::vector<Fila> torres;
    std::vector<bool> marcadas;
    std::vector<int> andables, escenario;
    int minas = 0;
    friend bool operator==(const Estado&, const Estado&) = default;
};

inline Estado estado(const Batalla& b) {
    Estado e;
    for (const auto& t : Fabrica::filasTorres(*b.control)) e.torres.emplace_back(t.id, t.tipo, t.i, t.j, t.x, t.y);
    for (int i = 1; i <= b.datos.ancho; ++i)
        for (int j = 1; j <= b.datos.alto; ++j) {
            e.marcadas.push_back(b.datos.torres(i, j));
            e.andables.push_back(b.datos.validos.at(i - 1, j - 1));
            e.escenario.push_back(b.datos.escenario(i, j));
        }
    e.minas = b.control->minas;
    return e;
}

// Screen point of a map point, for the map group as it stands.
inline engine::Point enPantalla(const Batalla& b, double mx, double my) {
    const auto& g = *b.vista.grupo;
    return {g.x + (mx - 900) * g.xScale, g.y + (my - 600) * g.yScale};
}

}  // namespace prueba
