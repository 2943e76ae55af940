/*
 * Turns touch events into pan and pinch steps, while the caller's Dedos record keeps the followed
 * fingers between calls. Landing, lifting and cancelling change only that record. A move is
 * measured from the stored point, which it then replaces, so each gesture is a step and not a
 * total.
 */
#include "app/Camara.h"

#include <cmath>

namespace Camara {

Gesto seguir(Dedos& d, const engine::TouchEvent& ev) {
    using engine::TouchPhase;
    auto es = [&](const std::optional<Dedo>& f) { return f && f->id == ev.id; };
    switch (ev.phase) {
        case TouchPhase::Began:
            if (!d.dedo1 && !es(d.dedo2)) d.dedo1 = Dedo{ev.id, ev.x, ev.y};
            else if (!d.dedo2 && !es(d.dedo1)) d.dedo2 = Dedo{ev.id, ev.x, ev.y};
            return {};
        case TouchPhase::Ended:
            if (es(d.dedo1)) d.dedo1.reset();
            else if (es(d.dedo2)) d.dedo2.reset();
            return {};
        case TouchPhase::Cancelled:
            d.olvidar();
            return {};
        case TouchPhase::Moved: break;
    }
    if (!es(d.dedo1) && !es(d.dedo2)) return {};
    auto& mueve = es(d.dedo1) ? d.dedo1 : d.dedo2;
    Gesto g;
    if (d.dedo1 && d.dedo2) {
        // Must be measured before mueve changes: fingers 100 apart, then 130, give separacion 30.
        const double d0 = std::hypot(d.dedo1->x - d.dedo2->x, d.dedo1->y - d.dedo2->y);
        mueve->x = ev.x;
        mueve->y = ev.y;
        g.tipo = Gesto::Tipo::Pellizco;
        g.separacion = std::hypot(d.dedo1->x - d.dedo2->x, d.dedo1->y - d.dedo2->y) - d0;
        return g;
    }
    g.tipo = Gesto::Tipo::Arrastre;
    g.dx = ev.x - mueve->x;
    g.dy = ev.y - mueve->y;
    mueve->x = ev.x;
    mueve->y = ev.y;
    return g;
}

}  // namespace Camara
