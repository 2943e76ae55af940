// brimhold_window_demo: the screenshot tool's demo scene in a real window, for checking the
// platform by hand (clicks move the ring, the wheel pinches, keys are printed).
#include <cstdio>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "tools/screenshot/demo_scene.h"

int main() {
    engine::sdl::WindowOptions o;
    o.title = "Brimhold platform demo";
    // The lambda is the set-up that run() is given: it builds the scene and then adds the
    // listeners.
    return engine::sdl::run(o, [] {
        screenshot::demoScene();
        engine::input::addKeyListener([](const engine::KeyEvent& e) {
            engine::print("key " + e.keyName + (e.phase == engine::KeyPhase::Down ? " down" : " up"));
            // Leaves on release rather than on press, so both the down and the up line are printed
            // first.
            if (e.keyName == "back" && e.phase == engine::KeyPhase::Up) engine::exitApplication();
            // F3 opens a text field; Enter prints and closes it.
            if (e.keyName == "search" && e.phase == engine::KeyPhase::Down && !engine::native::focusedField()) {
                // The handler needs the field that newTextField has yet to return, so it captures
                // this shared holder, which is filled by the assignment. Emptying the holder after
                // Enter also stops the field and its handler from keeping each other alive.
                auto field = std::make_shared<engine::TextFieldPtr>();
                *field = engine::native::newTextField(300, 560, 360, 48, "", [field](const engine::TextFieldEvent& ev) {
                    if (ev.phase != engine::TextFieldEvent::Phase::Submitted) return;
                    engine::print("typed " + ev.text);
                    if (*field) (*field)->removeSelf();
                    field->reset();
                });
            }
            return true;
        });
        engine::input::addRuntimeTouchListener([](engine::TouchEvent& e) {
            // Indexed by the value of the phase: the names must follow the order of the enum, and
            // a new phase needs a name here.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            engine::print("touch " + std::to_string(e.id) + " " + names[static_cast<int>(e.phase)] + " " +
                          engine::numberToText(e.x) + "," + engine::numberToText(e.y));
            return false;
        });
        engine::input::addSystemListener([](const engine::SystemEvent& e) {
            // Indexed by the event type in the same way, so it must keep the order of that enum.
            static const char* names[] = {"start", "exit", "suspend", "resume", "other"};
            engine::print(std::string("system ") + names[static_cast<int>(e.type)]);
        });
    });
}
