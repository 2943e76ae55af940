// The placement ghost.
#include "battle/Fabrica.h"

namespace Fabrica {
std::shared_ptr<Avatar> nuevoAvatar(const std::string& tipo, double, double) {
    if (!crearInfoTorre(tipo)) return nullptr;
    auto a = std::make_shared<Avatar>();
    a->tipo = tipo;
    a->grupo = engine::display::newGroup();
    return a;
}
}  // namespace Fabrica

bool Avatar::mover(int, int, double, double, double, double, double, double, const Malla<bool>&) { return false; }
void Avatar::bien() {}
void Avatar::mal() {}
void Avatar::Contacto(Criatura&) {}
void Avatar::borrar() {
    if (grupo) grupo->removeSelf();
}
