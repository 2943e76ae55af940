#pragma once
// Frame pacing for the window loop. A renderer may claim vsync and still hand presents back
// early (the software renderer does, at about 90 a second), and without vsync nothing waits at
// all: either way the loop would run unpaced and burn a core. Whenever frames come back sooner
// than the display's refresh period, the pacer says how long to wait to fill that period.
#include <algorithm>

namespace engine::sdl {

class FramePacer {
public:
    // refreshHz: the display's refresh rate; 0 (unknown) counts as 60.
    explicit FramePacer(int refreshHz) : period_(1000.0 / (refreshHz > 0 ? refreshHz : 60)) {}

    double periodMs() const { return period_; }

    // busyMs: from the start of the frame until its present came back. Returns the ms to wait
    // before the next frame. A present that waits for the display takes about a whole period:
    // then the display paces the loop and nothing is added.
    double wait(double busyMs) {
        suave_ = suave_ < 0 ? busyMs : suave_ * 0.9 + busyMs * 0.1;
        if (suave_ >= period_ * kEspera) return 0;
        return std::max(0.0, period_ - busyMs);
    }

private:
    // Below this share of the period the presents are not waiting for the display.
    static constexpr double kEspera = 0.9;
    double period_;
    double suave_ = -1;   // smoothed busy time
};

}  // namespace engine::sdl
