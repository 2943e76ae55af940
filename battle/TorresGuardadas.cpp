#include "battle/TorresGuardadas.h"

#include <algorithm>
#include <cmath>

#include "app/Ids.h"
#include "battle/CatalogoTorres.h"
#include "engine/core.h"

namespace Fabrica {

namespace {

bool esTipoGuardable(const std::string& tipo) {
    if (Ids::esTipoTorre(tipo)) return true;
    for (const char* f : {"heroe", "minamagica"})
        for (char n = '1'; n <= '4'; ++n)
            if (tipo == f + std::string(1, n)) return true;
    return false;
}

void avisar(const TorreGuardada& t, const std::string& porque) {
    engine::print("CargarTorres: stored tower \"" + t.tipo + "\" at column " + std::to_string(t.i) + ", row " +
                  std::to_string(t.j) + " " + porque);
}

}  // namespace

double centroCeldaX(int ancho, int i) {
    const double left = (1800.0 - 64.0 * ancho) / 2;
    return left + 64.0 * i - 32 - (ancho % 2 ? 32 : 0);
}

double centroCeldaY(int alto, int j) {
    const double top = (1200.0 - 64.0 * alto) / 2;
    return top + 64.0 * j - 32 - (alto % 2 ? 32 : 0);
}

std::vector<TorreGuardada> filasValidas(const std::vector<TorreGuardada>& filas, int ancho, int alto) {
    std::vector<TorreGuardada> legibles;
    for (TorreGuardada t : filas) {
        if (t.tipo == "minamagica") {
            avisar(t, "has no mine level: rebuilt at level 1");
            t.tipo = "minamagica1";
        }
        if (!esTipoGuardable(t.tipo)) {
            avisar(t, "is not a tower type: skipped");
            continue;
        }
        if (t.i < 1 || t.j < 1 || t.i > ancho || t.j > alto) {
            avisar(t, "lies off the " + std::to_string(ancho) + " x " + std::to_string(alto) + " grid: skipped");
            continue;
        }
        legibles.push_back(std::move(t));
    }
    // Only the last stored hero stands: an older one was being replaced when the row was written.
    std::size_t ultimoHeroe = legibles.size();
    for (std::size_t k = 0; k < legibles.size(); ++k)
        if (esHeroe(legibles[k].tipo)) ultimoHeroe = k;
    std::vector<TorreGuardada> v;
    for (std::size_t k = 0; k < legibles.size(); ++k) {
        TorreGuardada t = legibles[k];
        if (esHeroe(t.tipo) && k != ultimoHeroe) {
            avisar(t, "is a hero replaced by a later one: skipped");
            continue;
        }
        bool ocupada = std::any_of(v.begin(), v.end(), [&](const TorreGuardada& o) { return o.i == t.i && o.j == t.j; });
        if (ocupada) {
            avisar(t, "shares its cell with an earlier stored tower: skipped");
            continue;
        }
        const double cx = centroCeldaX(ancho, t.i), cy = centroCeldaY(alto, t.j);
        if (!(std::abs(t.x - cx) <= 32 && std::abs(t.y - cy) <= 32)) {
            avisar(t, "was stored away from its cell: put back at its centre");
            t.x = cx;
            t.y = cy;
        }
        t.id = t.tipo + "|" + std::to_string(t.i) + "|" + std::to_string(t.j);
        v.push_back(std::move(t));
    }
    return v;
}

}  // namespace Fabrica

#include "battle/Fabrica.h"

void Control::GuardarTorres() {}
void Control::CargarTorres() {}
void Control::borrarTodo() {}
