// Projectiles: flight, aim and impact.
#include "battle/Fabrica.h"

namespace Fabrica {
std::shared_ptr<Proyectil> crearProyectil(std::weak_ptr<Torre> torre, std::shared_ptr<OrigenMeteorito> origen,
                                          Control& control, double x, double y, int objetivo) {
    auto p = std::make_shared<Proyectil>();
    p->padre = std::move(torre);
    p->origen = std::move(origen);
    p->abuelo = &control;
    p->inicio = {x, y};
    p->objetivo = objetivo;
    p->grupo = engine::display::newGroup();
    p->grupo->x = x;
    p->grupo->y = y;
    return p;
}
}  // namespace Fabrica

bool Proyectil::disparar() { return false; }
void Proyectil::mover(double) {}
void Proyectil::parabolico(int) {}
void Proyectil::directo(int) {}
void Proyectil::rafaga(int) {}
void Proyectil::impacto() {}
void Proyectil::destruir() {}
