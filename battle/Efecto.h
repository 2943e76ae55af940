#pragma once
// One-shot effect sprites: they play once and then have the controller delete them.
#include <memory>
#include <optional>
#include <string>

#include "battle/Hojas.h"
#include "engine/sprite.h"

class Control;

class Efecto : public std::enable_shared_from_this<Efecto> {
public:
    std::weak_ptr<void> padre;                       // the tower or meteor that caused it
    Control* abuelo = nullptr;
    std::shared_ptr<const engine::SpriteSheet> plantilla;
    std::vector<engine::SpriteSequence> rodaje;
    engine::ObjectPtr imagen;                        // the sprite
    engine::ListenerId fin = 0;                      // sequence-end handler

    void lanzar();
};

namespace Fabrica {
// Sheet, frames and sequence "ataque" of an effect; nothing for an unknown name.
std::optional<SheetLayout> HojaEfecto(const std::string& nombre);
// Vertical shift added to the y the caller gives (negative: up).
double DesplazamientoEfecto(const std::string& nombre);
// The ten effect names.
const std::vector<std::string>& NombresEfecto();

// Built, listening for its end, not yet playing. Null for an unknown name.
std::shared_ptr<Efecto> crearEfecto(std::weak_ptr<void> causa, Control& control, const std::string& nombre,
                                    double x, double y, double rotacion);
// "Torres/catapultaproyectil.png" for "roca", "Torres/catapulta2proyectil.png" for "roca2".
std::optional<std::string> imagenRoca(const std::string& proyectil);
}  // namespace Fabrica
