#pragma once
// Desktop and phone input mapped onto the engine's fingers and keys. Plain values in, so the
// mapping can be driven without an event queue.
#include <cstdint>
#include <map>
#include <string>

#include "engine/runtime.h"

namespace engine::sdl {

// The engine key for an SDL key code, or "" when the key means nothing to the game.
// Backspace is "back" only while no text field has the keyboard; +/- type text then too.
std::string keyNameFor(std::int32_t sdlKeycode, bool textFieldFocused);
std::int32_t keycodeFromName(const char* sdlKeyName);   // "Escape", "F1", "Keypad +", ...

// A text box's change from `before` to `after` as the engine's editing steps: erase that many
// whole (UTF-8) characters from the end, then add `add`. An input method may replace any part.
struct TextEdit {
    int erase = 0;
    std::string add;
};
TextEdit textEdit(const std::string& before, const std::string& after);
// Carries a text box's change into the focused field through the runtime's editing steps. A
// change that keeps some of the old text means the box's selection had gone: the field's goes too.
void applyTextBox(Runtime& rt, const std::string& before, const std::string& after);

class PointerMapper {
public:
    explicit PointerMapper(Runtime& rt) : rt_(rt) {}

    // Left mouse button: one finger (1 unless a touch holds it). Content units.
    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);
    // Touch-screen fingers by the platform's id.
    void fingerDown(std::int64_t id, double x, double y);
    void fingerMove(std::int64_t id, double x, double y);
    void fingerUp(std::int64_t id, double x, double y);
    // Wheel notches (positive: away from the user, zoom in) as a two-finger pinch around (x, y).
    // The pinch is held while the wheel turns and let go (cancelled, so no tap) when it rests.
    void wheel(double notches, double x, double y, double nowMs);
    void tick(double nowMs);
    void cancelAll();   // focus lost: every finger down is cancelled

    bool pinching() const { return pinch_.active; }
    static constexpr double kPinchIdleMs = 250;
    static constexpr double kPinchStart = 80;      // half the distance between the two fingers
    static constexpr double kPinchPerNotch = 1.12;

private:
    int acquire();
    void endPinch();
    Runtime& rt_;
    std::map<int, bool> used_;
    int mouse_ = 0;
    double mouseX_ = 0, mouseY_ = 0;
    struct Touch { int finger; double x, y; };
    std::map<std::int64_t, Touch> touches_;
    struct Pinch {
        bool active = false;
        int a = 0, b = 0;
        double cx = 0, cy = 0, half = kPinchStart, last = 0;
    } pinch_;
};

}  // namespace engine::sdl
