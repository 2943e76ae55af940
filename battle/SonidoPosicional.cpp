// Battle sounds played at a point of the map, louder the nearer it lies to the view.
#include <cmath>

#include "app/Global.h"
#include "battle/Control.h"
#include "battle/Torre.h"

double Control::volumenPosicional(double x, double y, double factor) const {
    const engine::DisplayObject* m = mapa();
    // The screen position of the map's centre, also when the map group sits inside another group.
    engine::Point g{engine::display::contentWidth() / 2, engine::display::contentHeight() / 2};
    if (m) g = m->parent() ? m->parent()->localToContent({m->x, m->y}) : engine::Point{m->x, m->y};
    const double gx = g.x, gy = g.y;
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
