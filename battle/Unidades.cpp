// Units and slots: towers, meteors, projectiles and effects in the controller's lists; route check.
#include "battle/Fabrica.h"

void Control::nuevaTorre(const std::string&, int, int, double, double, pathfinder::Grid&) {}
int Control::nuevoMeteorito(double, double, const engine::ObjectPtr&, int) { return 0; }
int Control::nuevoProyectil(Torre&, double, double, int) { return 0; }

int Control::nuevoEfecto(std::weak_ptr<void> causa, const std::string& nombre, double x, double y, double rotacion,
                         const engine::ObjectPtr& grupo, bool delante) {
    auto e = Fabrica::crearEfecto(std::move(causa), *this, nombre, x, y, rotacion);
    if (!e) return 0;
    const int k = efectos.agregar(e);
    if (grupo) {
        if (delante) grupo->insert(e->imagen);
        else grupo->insert(1, e->imagen);
    }
    e->lanzar();
    return k;
}

void Control::borrarProyectil(const Proyectil* p) { proyectiles.quitar(p); }

void Control::borrarEfecto(const Efecto* e) {
    auto vivo = std::shared_ptr<Efecto>();
    efectos.paraCada([&](const std::shared_ptr<Efecto>& x, int) { if (x.get() == e) vivo = x; });
    if (!vivo) return;
    if (vivo->imagen) vivo->imagen->removeSelf();
    efectos.quitar(e);
}

void Control::ordenarTorres(int) {}
bool Control::comprobarRutas(const pathfinder::Grid&, int, int) { return false; }
void Control::atacarTorres(double) {}
