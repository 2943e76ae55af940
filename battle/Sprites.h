#pragma once
// Sprites built from the catalogues' sheet numbers.
#include "battle/Hojas.h"
#include "engine/sprite.h"

namespace Fabrica {
// The engine's sheet and sequences for a catalogue sheet.
std::shared_ptr<const engine::SpriteSheet> hojaMotor(const SheetLayout& s);
std::vector<engine::SpriteSequence> secuenciasMotor(const SheetLayout& s);
// A new sprite of the sheet, on its first sequence, paused.
engine::ObjectPtr nuevoSprite(const SheetLayout& s);
}  // namespace Fabrica
