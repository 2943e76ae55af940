#pragma once
// Pinch and pan of a map view: the first two fingers that land are followed; one of them
// moving alone pans, either moving while both are down pinches. The battlefield and the
// campaign map share it and apply the result with their own scales and bounds.
#include <optional>

#include "engine/input.h"

namespace Camara {

struct Dedo {
    int id = 0;
    double x = 0, y = 0;   // last point, screen units
};

struct Dedos {
    std::optional<Dedo> dedo1, dedo2;
    void olvidar() {
        dedo1.reset();
        dedo2.reset();
    }
};

// What one touch event asks of the view.
struct Gesto {
    enum class Tipo { Nada, Pellizco, Arrastre } tipo = Tipo::Nada;
    double separacion = 0;   // pinch: how much further apart the two fingers are now
    double dx = 0, dy = 0;   // pan: how far the finger moved
};

// Follows the event's finger: a landing finger is taken while fewer than two are followed, a
// lifted one released, and a cancelled touch (a call coming in, the wheel's pinch ending)
// forgets both, so the next touch starts afresh. A move of a followed finger gives a pinch or
// a pan; anything else, nothing.
Gesto seguir(Dedos& d, const engine::TouchEvent& ev);

}  // namespace Camara
