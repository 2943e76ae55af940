#pragma once
// Who a unit's sensor body pairs with. A pair is made only where a handler reads it: a tower
// hears the kinds of creature it reaches, and a creature hears other creatures only when it
// raises the dead (nobody reads tower-tower or plain creature-creature contacts).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics.h"

namespace Sensores {

inline constexpr std::uint32_t kTorre = 1u << 0;
inline constexpr std::uint32_t kTierra = 1u << 1;
inline constexpr std::uint32_t kAire = 1u << 2;
inline constexpr std::uint32_t kResucita = 1u << 3;   // reads the ground creatures it meets

inline void filtrarTorre(engine::SensorBody& b, const std::vector<std::string>& ambito) {
    b.category = kTorre;
    b.mask = 0;
    for (const std::string& a : ambito) {
        if (a == "tierra") b.mask |= kTierra;
        else if (a == "aire") b.mask |= kAire;
    }
}

inline void filtrarCriatura(engine::SensorBody& b, bool voladora, bool resucita) {
    b.category = voladora ? kAire : kTierra;
    b.mask = kTorre;
    if (!voladora) b.mask |= kResucita;
    if (resucita) {
        b.category |= kResucita;
        b.mask |= kTierra;
    }
}

}  // namespace Sensores
