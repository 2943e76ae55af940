#pragma once
// The real platform: a window, its renderer, input, OpenAL audio and device services.
#include <functional>
#include <string>

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Brimhold";
    int width = 960, height = 640;   // logical content size; the window is resizable
    std::string assetRoot;           // empty: $BRIMHOLD_ASSETS, else the build's generated assets
};

// Opens the window and the audio device, makes the Runtime with real services, calls setup()
// once (inside the first callback) and runs the frame loop until the application exits.
// Returns the process exit code.
int run(const WindowOptions& options, const std::function<void()>& setup);

}  // namespace engine::sdl
