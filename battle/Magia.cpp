// The spell trail and its shape test.
#include "battle/Fabrica.h"

namespace Fabrica {
std::shared_ptr<Magia> nuevaMagia(double x, double y) {
    auto m = std::make_shared<Magia>();
    m->grupo = engine::display::newGroup();
    m->coordenadas.push_back({x, y});
    return m;
}
}  // namespace Fabrica

void Magia::mover(double, double) {}
bool Magia::finalizar(const std::string&) {
    destruir();
    return false;
}
void Magia::destruir() {
    destruida = true;
    if (grupo) grupo->removeSelf();
}
bool Magia::comprobarForma(const std::string&) const { return false; }
std::optional<int> Magia::comprobarCambios(double, double) const { return std::nullopt; }
