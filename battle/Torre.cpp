// The tower object: construction, parts and the range sensor.
#include "battle/Fabrica.h"

namespace Fabrica {
std::shared_ptr<Torre> crearTorre(Control& control, const std::string& tipo, int i, int j, double x, double y) {
    auto t = std::make_shared<Torre>();
    t->padre = &control;
    t->id = tipo + "|" + std::to_string(i) + "|" + std::to_string(j);
    if (auto info = crearInfoTorre(tipo)) t->info = *info;
    t->i = i;
    t->j = j;
    t->x = x;
    t->y = y;
    t->grupo = engine::display::newGroup();
    t->grupo->x = x;
    t->grupo->y = y;
    return t;
}
}  // namespace Fabrica

void Torre::alContacto(const engine::CollisionEvent&) {}
