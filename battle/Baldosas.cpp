// Ground tiles: brambles on the ground cells around a bramble tower, autotiled
// snow around a snow tower. Each tower owns its own tiles and removing them
// gives back exactly what laying them took.
#include "app/Global.h"
#include "battle/CatalogoProyectiles.h"
#include "battle/Fabrica.h"

namespace {

// Open: inside the grid and ground.
bool abierta(const Control& c, int i, int j) {
    // The tests run left to right, so without level data or off the grid the cell counts as closed
    // and the grid is never indexed.
    return c.datos && c.datos->escenario.dentro(i, j) && c.datos->escenario(i, j) >= 1;
}

// Each bramble adds 1 to the value of its ground cell, so the value also counts the tiles of
// neighbouring towers. Two towers laying on a cell that starts at 1 read 1 and 2 and leave 3;
// quitarSuelo subtracts 1 per recorded tile.
void colocarZarzas(Control& c, Torre& t) {
    t.zarzas.clear();
    t.tieneZarzas = true;
    for (const char* clave : Fabrica::ORDEN_ZARZAS) {
        // Dereferenced unchecked because each key of ORDEN_ZARZAS is also in VECINOS; a key added
        // there must be added here too.
        const Fabrica::Vecino v = *Fabrica::vecino(clave);
        const int i = t.i + v.di, j = t.j + v.dj;
        if (!c.datos || !c.datos->escenario.dentro(i, j)) continue;
        const int e = c.datos->escenario(i, j);
        if (e <= 0) continue;
        auto img = engine::display::newImage(Fabrica::imagenZarza(clave));
        img->x = t.x + 64 * v.di;
        img->y = t.y + 64 * v.dj;
        // The insertion index is the value before the increment below, so a second bramble on the
        // cell goes in one place after the first.
        if (auto capa = c.fila(j)) capa->insert(e, img);
        c.datos->escenario(i, j) = e + 1;
        t.zarzas[clave] = img;
    }
}

void colocarNieve(Control& c, Torre& t) {
    t.nieve.clear();
    t.tieneNieve = true;
    engine::DisplayObject* mapa = c.mapa();
    for (const Fabrica::Vecino& v : Fabrica::VECINOS) {
        if (!abierta(c, t.i + v.di, t.j + v.dj)) continue;
        const Fabrica::CeldasNieve celdas = Fabrica::celdasNieve(v.clave);
        const bool primera = abierta(c, t.i + celdas.primera.di, t.j + celdas.primera.dj);
        const bool segunda = abierta(c, t.i + celdas.segunda.di, t.j + celdas.segunda.dj);
        // Without both cells open nothing is drawn, and elegirNieve does not read the 1 passed
        // instead.
        const int azar = primera && segunda ? engine::random(2) : 1;
        const Fabrica::BaldosaNieve b = Fabrica::elegirNieve(v.clave, primera, segunda, azar);
        engine::ObjectPtr baldosa;
        if (b.imagenes.size() == 1) {
            baldosa = engine::display::newImage(b.imagenes.front());
        } else {
            baldosa = engine::display::newGroup();
            for (const std::string& f : b.imagenes) baldosa->insert(engine::display::newImage(f));
        }
        baldosa->rotation = b.rotacion;
        baldosa->setReferencePoint(engine::RefPoint::Center);
        baldosa->x = t.x + b.x;
        baldosa->y = t.y + b.y;
        if (mapa) mapa->insert(c.nieve, baldosa);
        // Insertion index for the next snow tile, shared by the snow towers. It rises even without
        // a map, to match quitarSuelo lowering it once per recorded tile.
        c.nieve += 1;
        t.nieve[v.clave] = baldosa;
    }
}

}  // namespace

void Control::colocarSuelo(const std::string& tipo, Torre& t) {
    if (tipo == "zarzas") colocarZarzas(*this, t);
    else if (tipo == "hielo3") colocarNieve(*this, t);
}

// The tieneZarzas and tieneNieve flags turn a repeated call into a no-op, so the shared counts are
// not lowered twice. Neighbours that got no tile are missing from the tower's map and are skipped.
void Control::quitarSuelo(const std::string& tipo, Torre& t) {
    if (tipo == "zarzas" && t.tieneZarzas) {
        for (const Fabrica::Vecino& v : Fabrica::VECINOS) {
            auto it = t.zarzas.find(v.clave);
            if (it == t.zarzas.end()) continue;
            if (it->second) it->second->removeSelf();
            if (datos) datos->escenario(t.i + v.di, t.j + v.dj) -= 1;
            t.zarzas.erase(it);
        }
        t.zarzas.clear();
        t.tieneZarzas = false;
    } else if (tipo == "hielo3" && t.tieneNieve) {
        for (const Fabrica::Vecino& v : Fabrica::VECINOS) {
            auto it = t.nieve.find(v.clave);
            if (it == t.nieve.end()) continue;
            if (it->second) it->second->removeSelf();
            nieve -= 1;
            t.nieve.erase(it);
        }
        t.nieve.clear();
        t.tieneNieve = false;
    }
}
