#pragma once
// The real platform: a window, its renderer, input, OpenAL audio and device services.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Brimhold";
    int width = 960, height = 640;   // the window's size at start; ignored when fullscreen
    bool fullscreen = false;         // the whole screen, at the desktop's size
    std::string assetRoot;           // empty: $BRIMHOLD_ASSETS, else the build's generated assets
};

// Reads "--size WxH" and "--fullscreen" from a command line into the options. False, with the
// reason in `error`, for anything else or a size that is not two positive whole numbers.
bool parseWindowArguments(int argc, const char* const* argv, WindowOptions& options, std::string& error);

// Opens the window and the audio device, makes the Runtime with real services, calls setup()
// once (inside the first callback) and runs the frame loop until the application exits.
// The content size is the window's size once it is open (the whole screen when fullscreen);
// a later resize keeps it and letterboxes. Returns the process exit code.
int run(const WindowOptions& options, const std::function<void()>& setup);

// $BRIMHOLD_ASSETS when set, else the assets the build generated.
std::string defaultAssetRoot();

// Real font and image metrics for a runtime that is not driven by run() (headless tools and
// tests), so that text measures as the renderer draws it.
void useRealMedia(Runtime& rt);

// An RGBA picture of the current runtime's stage, drawn by the window's renderer into a
// software target of content size times scale. Needs no display.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;   // row-major, 4 bytes a pixel
    Color at(int x, int y) const;     // (0,0,0,0) outside
};
Pixels renderStage(double scale = 1);
// The same picture as a PNG file; false (with a console line) when it cannot be written.
bool renderToPng(const std::string& path, double scale = 1);

}  // namespace engine::sdl
