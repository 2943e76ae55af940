#pragma once
// Basic types shared by every engine service.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RGBA, every channel 0-255.
struct Color {
    int r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
};

// Handle returned by every add-listener / start call; 0 is "none".
using ListenerId = std::uint64_t;

// Milliseconds since the application started (real clock in the game, virtual in tests).
// Stops while the application is suspended.
double now();
// The same clock as a whole count of ticks, as it is kept: steps add up exactly and the
// difference of two readings is exact however long the game has run, where two large ms
// readings would round. A tick is a third of a microsecond, so that the 1000/60 ms frame and
// any whole number of microseconds are whole counts.
constexpr std::int64_t kTicksPerMs = 3000;
std::int64_t clockTicks();
// Milliseconds as ticks, rounded to the nearest; NaN and negatives give 0, huge values saturate.
std::int64_t toTicks(double ms);
inline double ticksToMs(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerMs; }

// One console line: goes to stdout and to the sink tests read.
void print(std::string_view line);

// Numbers shown as text use the shortest form ("%.14g": 5, 2.5, 0.1).
std::string numberToText(double v);

// Uniform draw 1..n (n < 1 gives 1), from the runtime's 64-bit generator.
int random(int n);

}  // namespace engine
