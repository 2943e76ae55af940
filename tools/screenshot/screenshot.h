#pragma once
// Runs a scene headless on the virtual clock, plays a script of input against it and draws the
// stage to PNG files through the real renderer. For tests, reviews and bug reports.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace screenshot {

// One scripted action at a time in ms since the scene started.
//   tap@T:X,Y          press and release (50 ms apart) at a point
//   drag@T:X,Y-X2,Y2   press, move over 300 ms, release
//   down@T:X,Y / move@T:X,Y / up@T:X,Y   single touch phases (finger 1)
//   pinch@T:X,Y,F      two fingers around (X, Y) spreading by factor F over 300 ms
//   key@T:NAME         key down and up ("back", "menu", ...)
//   shot@T:FILE        an extra picture at that time
//   type@T:TEXT        TEXT typed into the focused text field
struct Step {
    enum class Kind { Tap, Drag, Down, Move, Up, Pinch, Key, Shot, Type } kind = Kind::Tap;
    double at = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0, factor = 1;
    std::string text;   // key name, file or typed text
};
std::optional<Step> parseStep(const std::string& s);   // nothing for a malformed step

struct Options {
    double width = 960, height = 640;
    std::string assetRoot;      // empty: the build's assets (or $BRIMHOLD_ASSETS)
    double durationMs = 1000;   // the final picture is taken then
    double frameMs = 1000.0 / 60.0;
    double scale = 1;           // picture pixels per content unit
    std::uint64_t seed = 1;
    std::string language = "en_US";
    std::string output = "shot.png";
    std::vector<Step> script;
};

struct Result {
    bool ok = false;
    std::vector<std::string> written;   // PNG files, in the order taken
    std::vector<std::string> console;   // the scene's console lines
    std::string tree;                   // the display tree at the end
};

// setup() builds the scene inside the fresh runtime, as the game's start-up does.
Result take(const Options& o, const std::function<void()>& setup);

}  // namespace screenshot
