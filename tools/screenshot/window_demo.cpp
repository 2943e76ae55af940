// brimhold_window_demo: the screenshot tool's demo scene in a real window, for checking the
// platform by hand (clicks move the ring, the wheel pinches, keys are printed).
#include <cstdio>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "tools/screenshot/demo_scene.h"

int main() {
    engine::sdl::WindowOptions o;
    o.title = "Brimhold platform demo";
    return engine::sdl::run(o, [] {
        screenshot::demoScene();
        engine::input::addKeyListener([](const engine::KeyEvent& e) {
            engine::print("key " + e.keyName + (e.phase == engine::KeyPhase::Down ? " down" : " up"));
            if (e.keyName == "back" && e.phase == engine::KeyPhase::Up) engine::exitApplication();
            return true;
        });
        engine::input::addRuntimeTouchListener([](engine::TouchEvent& e) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            engine::print("touch " + std::to_string(e.id) + " " + names[static_cast<int>(e.phase)] + " " +
                          engine::numberToText(e.x) + "," + engine::numberToText(e.y));
            return false;
        });
        engine::input::addSystemListener([](const engine::SystemEvent& e) {
            static const char* names[] = {"start", "exit", "suspend", "resume", "other"};
            engine::print(std::string("system ") + names[static_cast<int>(e.type)]);
        });
    });
}
