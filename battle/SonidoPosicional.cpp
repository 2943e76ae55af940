// Battle sounds played at a point of the map, louder the nearer it lies to the view.
#include <cmath>

#include "app/Global.h"
#include "battle/Control.h"
#include "battle/Torre.h"

double Control::volumenPosicional(double x, double y, double factor) const {
    const engine::DisplayObject* m = mapa();
    const double gx = m ? m->x : engine::display::contentWidth() / 2;
    const double gy = m ? m->y : engine::display::contentHeight() / 2;
    const double cx = 1 - gx / engine::display::contentWidth();
    const double cy = 1 - gy / engine::display::contentHeight();
    const double d = std::hypot(x / 1800.0 - cx, y / 1200.0 - cy);
    return (1 - 1.5 * d) * factor;
}

namespace {
void sonarEn(const Control& c, const Global::Sonido& s, double x, double y, double factor) {
    if (!Global::getConfig().sonido) return;
    const double v = c.volumenPosicional(x, y, factor);
    if (v > 0.1) Global::reproducirSonido(s, c.tono(), v, 0);
}
}  // namespace

void Control::reproducirExplosion(double x, double y, double escala) { sonarEn(*this, sonidoExplosion, x, y, escala * 1.1); }
void Control::reproducirMeteoro(double x, double y) { sonarEn(*this, sonidoMeteoro, x, y, 2); }
void Control::reproducirMina(const Torre& t) { sonarEn(*this, sonidoMina, t.x, t.y, 2); }
