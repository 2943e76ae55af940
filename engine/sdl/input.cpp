/*
 * Maps key codes to engine key names, text box changes to backspaces and typed text, and mouse,
 * touches and wheel to the runtime's numbered fingers. PointerMapper draws the numbers for all
 * three sources from one set, used_, so two live fingers never share one. A new mouse or touch
 * press ends a wheel pinch first, and the wheel does nothing while either is down. The caller has
 * to keep calling tick(), since a resting wheel sends nothing that would end the pinch.
 */
#include "input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

std::string keyNameFor(std::int32_t k, bool textFocused) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "back";
        case SDLK_BACKSPACE: return textFocused ? "" : "back";
        case SDLK_F1:
        case SDLK_MENU: return "menu";
        case SDLK_F3:
        case SDLK_AC_SEARCH: return "search";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return textFocused ? "" : "center";
        case SDLK_VOLUMEUP: return "volumeUp";
        case SDLK_VOLUMEDOWN: return "volumeDown";
        case SDLK_PLUS:
        case SDLK_EQUALS:   // '+' shares its key with '=' on most layouts
        case SDLK_KP_PLUS: return textFocused ? "" : "volumeUp";
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return textFocused ? "" : "volumeDown";
        default: return "";
    }
}

std::int32_t keycodeFromName(const char* name) { return SDL_GetKeyFromName(name); }

// Keeps the common start and replaces the rest: "casa" to "cosa" keeps "c", erases 3 and adds
// "osa". Bytes are compared, so two accented letters may share their first byte; stepping back
// over continuation bytes keeps such a letter from being split.
TextEdit textEdit(const std::string& before, const std::string& after) {
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    // back to the start of a character, so a changed character goes whole
    while (same > 0 && same < before.size() && (static_cast<unsigned char>(before[same]) & 0xC0) == 0x80) --same;
    while (same > 0 && same < after.size() && (static_cast<unsigned char>(after[same]) & 0xC0) == 0x80) --same;
    TextEdit e;
    // Continuation bytes (10xxxxxx) are not counted, so a two-byte letter costs one backspace.
    for (std::size_t i = same; i < before.size(); ++i)
        if ((static_cast<unsigned char>(before[i]) & 0xC0) != 0x80) ++e.erase;
    e.add = after.substr(same);
    return e;
}

void applyTextBox(Runtime& rt, const std::string& before, const std::string& after) {
    const TextEdit e = textEdit(before, after);
    // The added part is shorter than the whole only if some old text was kept. From "ab" to "abc"
    // it is "c", and the selection is dropped before the edits below; from "ab" to "x" it is all
    // of "x", and the selection stays.
    if (TextFieldPtr f = native::focusedField(); f && f->selected && e.add.size() < after.size()) {
        f->selected = false;
        f->refresh();
    }
    for (int k = 0; k < e.erase; ++k) rt.textBackspace();
    if (!e.add.empty()) rt.textInput(e.add);
}

int PointerMapper::acquire() {
    // The lowest free number is taken, starting at 1, because a mouse_ of 0 means that no button
    // is down.
    int id = 1;
    while (used_.count(id)) ++id;
    used_[id] = true;
    return id;
}

void PointerMapper::mouseDown(double x, double y) {
    if (mouse_) return;
    // Ended before acquire(), so the pinch's two numbers are free again for this press.
    endPinch();
    mouse_ = acquire();
    mouseX_ = x;
    mouseY_ = y;
    rt_.touch(mouse_, TouchPhase::Began, x, y);
}

void PointerMapper::mouseMove(double x, double y) {
    if (!mouse_) return;
    mouseX_ = x;
    mouseY_ = y;
    rt_.touch(mouse_, TouchPhase::Moved, x, y);
}

void PointerMapper::mouseUp(double x, double y) {
    if (!mouse_) return;
    int f = mouse_;
    // The finger is forgotten before the runtime hears of it, so a call back into the mapper from
    // there finds it already up.
    mouse_ = 0;
    used_.erase(f);
    rt_.touch(f, TouchPhase::Ended, x, y);
}

void PointerMapper::fingerDown(std::int64_t id, double x, double y) {
    if (touches_.count(id)) return;
    endPinch();
    int f = acquire();
    touches_[id] = {f, x, y};
    rt_.touch(f, TouchPhase::Began, x, y);
}

void PointerMapper::fingerMove(std::int64_t id, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.x = x;
    it->second.y = y;
    rt_.touch(it->second.finger, TouchPhase::Moved, x, y);
}

void PointerMapper::fingerUp(std::int64_t id, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    int f = it->second.finger;
    touches_.erase(it);
    used_.erase(f);
    rt_.touch(f, TouchPhase::Ended, x, y);
}

void PointerMapper::wheel(double notches, double x, double y, double nowMs) {
    if (notches == 0 || mouse_ || !touches_.empty()) return;   // a real gesture is under way
    if (!pinch_.active) {
        pinch_.active = true;
        pinch_.a = acquire();
        pinch_.b = acquire();
        // The centre stays where the first notch put it; x and y of later notches are not used
        // while the pinch lasts.
        pinch_.cx = x;
        pinch_.cy = y;
        pinch_.half = kPinchStart;
        rt_.touch(pinch_.a, TouchPhase::Began, pinch_.cx - pinch_.half, pinch_.cy);
        rt_.touch(pinch_.b, TouchPhase::Began, pinch_.cx + pinch_.half, pinch_.cy);
    }
    pinch_.last = nowMs;
    // One notch in takes half from 80 to 89.6, so the fingers go from 160 to 179.2 apart. The
    // lower limit keeps them from meeting.
    pinch_.half = std::clamp(pinch_.half * std::pow(kPinchPerNotch, notches), 4.0, 4000.0);
    rt_.touch(pinch_.a, TouchPhase::Moved, pinch_.cx - pinch_.half, pinch_.cy);
    rt_.touch(pinch_.b, TouchPhase::Moved, pinch_.cx + pinch_.half, pinch_.cy);
}

void PointerMapper::tick(double nowMs) {
    // nowMs must come from the same clock as the one given to wheel().
    if (pinch_.active && nowMs - pinch_.last >= kPinchIdleMs) endPinch();
}

void PointerMapper::endPinch() {
    if (!pinch_.active) return;
    pinch_.active = false;
    used_.erase(pinch_.a);
    used_.erase(pinch_.b);
    rt_.touch(pinch_.a, TouchPhase::Cancelled, pinch_.cx - pinch_.half, pinch_.cy);
    rt_.touch(pinch_.b, TouchPhase::Cancelled, pinch_.cx + pinch_.half, pinch_.cy);
}

void PointerMapper::cancelAll() {
    endPinch();
    if (mouse_) {
        int f = mouse_;
        mouse_ = 0;
        used_.erase(f);
        rt_.touch(f, TouchPhase::Cancelled, mouseX_, mouseY_);
    }
    // Walks a copy with the map already emptied, so a handler that reaches back into the mapper
    // cannot upset the loop.
    auto ts = touches_;
    touches_.clear();
    for (auto& [id, t] : ts) {
        used_.erase(t.finger);
        rt_.touch(t.finger, TouchPhase::Cancelled, t.x, t.y);
    }
}

}  // namespace engine::sdl
