#pragma once
// Frames, one-shot timers and transitions. All on the engine clock (real time, not game time).
#include <optional>

#include "engine/core.h"
#include "engine/display.h"

namespace engine {

struct TimerEvent {
    std::optional<double> time;   // ms since start at which it fired; a hand-made event may carry none
    ListenerId source = 0;
};

struct FrameEvent {
    double time = 0;   // ms since start
    std::uint64_t frame = 0;
};

namespace timer {
// Due timers fire in order of due time, then start order; one started during a dispatch fires
// at a later dispatch. An owner, when given, cancels the timer when it is removed.
ListenerId performWithDelay(double ms, std::function<void(const TimerEvent&)> fn, const WeakObject& owner = {});
bool cancel(ListenerId id);   // true when it was pending
bool pending(ListenerId id);
}  // namespace timer

namespace frame {
// Called every frame in registration order; one added during a dispatch starts next frame,
// one removed during a dispatch is not called again.
ListenerId add(std::function<void(const FrameEvent&)> fn, const WeakObject& owner = {});
void remove(ListenerId id);
}  // namespace frame

namespace transition {
struct Params {
    double time = 500;
    double delay = 0;
    std::optional<double> alpha, x, y, xScale, yScale, rotation;
    std::function<void(DisplayObject&)> onComplete;
};
// Linear tween; keeps its target alive, lands exactly on the target values, and calls
// onComplete even if the target was removed meanwhile (unless cancelled).
ListenerId to(const ObjectPtr& target, Params p);
bool cancel(ListenerId id);
void cancelAllOf(const DisplayObject* target);
}  // namespace transition

}  // namespace engine
