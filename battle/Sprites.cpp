/*
 * Turns a catalogue sheet layout into an engine sprite, from a sheet shared per file and frame
 * size and a sequence list built anew on every call.
 */
#include "battle/Sprites.h"

#include <map>

namespace Fabrica {

std::shared_ptr<const engine::SpriteSheet> hojaMotor(const SheetLayout& s) {
    // One engine sheet per file for the whole run: hundreds of creatures share a few sheets.
    static std::map<std::string, std::shared_ptr<const engine::SpriteSheet>> cache;
    // The frame count is not part of the key: the first layout seen builds the sheet, so layouts
    // sharing a file and frame size must agree on it.
    auto& slot = cache[s.file + "|" + std::to_string(s.frameW) + "x" + std::to_string(s.frameH)];
    if (!slot) slot = std::make_shared<const engine::SpriteSheet>(engine::SpriteSheet{s.file, s.frameW, s.frameH, s.frames});
    return slot;
}

std::vector<engine::SpriteSequence> secuenciasMotor(const SheetLayout& s) {
    std::vector<engine::SpriteSequence> out;
    out.reserve(s.sequences.size());
    for (const auto& q : s.sequences) {
        engine::LoopMode m = q.loop == Bucle::Once     ? engine::LoopMode::Once
                             : q.loop == Bucle::Bounce ? engine::LoopMode::Bounce
                                                       : engine::LoopMode::Forever;
        out.push_back({q.name, q.start, q.count, q.timeMs, m});
    }
    return out;
}

engine::ObjectPtr nuevoSprite(const SheetLayout& s) {
    auto seqs = secuenciasMotor(s);
    auto obj = engine::display::newSprite(hojaMotor(s), seqs);
    // front() needs a non-empty list; a layout without sequences leaves the sprite as newSprite
    // made it.
    if (!seqs.empty()) obj->sprite()->setSequence(seqs.front().name);
    return obj;
}

}  // namespace Fabrica
