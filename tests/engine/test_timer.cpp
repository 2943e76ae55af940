/*
 * Checks what runs on the engine's clock: timers, frame listeners, transitions and the clock
 * itself. h.frame(ms) makes one step of that length and h.advance(ms) covers a longer time;
 * callbacks run inside these steps and record what they saw in locals that the test then compares.
 * Several cases start, cancel or remove something from inside a callback, because a change made
 * during a dispatch must have a fixed effect on the rest of that same frame.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"

using namespace engine;
using engine::testing::Harness;

namespace {

TEST(Timers, FireByDueTimeThenStartOrder) {
    Harness h;
    std::vector<std::string> order;
    timer::performWithDelay(30, [&](const TimerEvent&) { order.push_back("30a"); });
    timer::performWithDelay(10, [&](const TimerEvent&) { order.push_back("10"); });
    timer::performWithDelay(30, [&](const TimerEvent&) { order.push_back("30b"); });
    timer::performWithDelay(20.5, [&](const TimerEvent&) { order.push_back("20.5"); });
    // One step makes all four due together, so the order cannot come from separate frames: 10,
    // 20.5, then the two at 30 as they were started.
    h.frame(100);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "20.5", "30a", "30b"}));
}

TEST(Timers, EventCarriesTheFiringTimeAndTimersWaitTheirDelay) {
    Harness h;
    std::optional<double> at;
    timer::performWithDelay(50, [&](const TimerEvent& e) { at = e.time; });
    h.frame(40);
    EXPECT_FALSE(at);
    h.frame(20);
    ASSERT_TRUE(at);
    // The timer was due at 50 but fired in the step that ends at 60, and the event reports that
    // clock reading.
    EXPECT_DOUBLE_EQ(*at, 60);
}

TEST(Timers, StartedDuringADispatchFiresAtALaterOne) {
    Harness h;
    std::vector<int> fired;
    timer::performWithDelay(0, [&](const TimerEvent&) {
        fired.push_back(1);
        // If this ran in the same dispatch, a callback that keeps starting zero-delay timers would
        // never let the frame end.
        timer::performWithDelay(0, [&](const TimerEvent&) { fired.push_back(2); });
    });
    h.frame();
    EXPECT_EQ(fired, std::vector<int>{1});
    h.frame();
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    // a zero delay started in a frame listener also waits for the next frame
    bool late = false;
    ListenerId fl = 0;
    fl = frame::add([&](const FrameEvent&) {
        frame::remove(fl);
        timer::performWithDelay(0, [&](const TimerEvent&) { late = true; });
    });
    h.frame();
    EXPECT_FALSE(late);
    h.frame();
    EXPECT_TRUE(late);
}

TEST(Timers, CancelAndPendingIncludingFromAnEarlierTimer) {
    Harness h;
    int fired = 0;
    ListenerId second = 0;
    // Both timers are due in the same step, so cancelling has to stop one that is already waiting
    // its turn. second is captured by reference because it is set only on the next line.
    timer::performWithDelay(10, [&](const TimerEvent&) { EXPECT_TRUE(timer::cancel(second)); });
    second = timer::performWithDelay(10, [&](const TimerEvent&) { ++fired; });
    EXPECT_TRUE(timer::pending(second));
    h.frame(20);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer::pending(second));
    // cancel reports true only when it stopped a live timer. Id 0 is refused too, so a zero
    // ListenerId can stand for no timer.
    EXPECT_FALSE(timer::cancel(second));
    EXPECT_FALSE(timer::cancel(0));
}

TEST(Timers, OwnerRemovalCancels) {
    Harness h;
    auto owner = display::newRect(0, 0, 1, 1);
    bool fired = false;
    ListenerId id = timer::performWithDelay(10, [&](const TimerEvent&) { fired = true; }, owner);
    owner->removeSelf();
    EXPECT_FALSE(timer::pending(id));
    h.frame(20);
    EXPECT_FALSE(fired);
    // an owner that simply goes away also cancels
    auto gone = std::make_shared<DisplayObject>(Kind::Rect);
    timer::performWithDelay(10, [&](const TimerEvent&) { fired = true; }, gone);
    gone.reset();
    h.frame(20);
    EXPECT_FALSE(fired);
}

TEST(Frames, RegistrationOrderAndChangesDuringDispatch) {
    Harness h;
    std::vector<std::string> calls;
    ListenerId b = 0, c = 0;
    frame::add([&](const FrameEvent&) {
        calls.push_back("a");
        // This holds in the second frame as well, since calls was cleared. Another "new" is
        // registered then, but a listener added during a dispatch waits for the next frame, so the
        // second result still shows just one.
        if (calls.size() == 1) {
            frame::remove(b);   // not called again, not even later this frame
            frame::add([&](const FrameEvent&) { calls.push_back("new"); });
        }
    });
    b = frame::add([&](const FrameEvent&) { calls.push_back("b"); });
    c = frame::add([&](const FrameEvent&) {
        calls.push_back("c");
        frame::remove(c);   // removing itself
    });
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "new"}));
}

TEST(Frames, OwnerBoundListenerStopsWithItsOwner) {
    Harness h;
    auto owner = display::newGroup();
    int n = 0;
    frame::add([&](const FrameEvent&) { ++n; }, owner);
    h.frame();
    owner->removeSelf();
    h.frame();
    EXPECT_EQ(n, 1);
}

TEST(Clock, AdvancesByFramesAndStandsStillWhileSuspended) {
    Harness h;
    h.advance(1000);
    EXPECT_NEAR(h.now(), 1000, 1e-9);
    h.app(SystemEventType::Suspend);
    h.frame(50);
    EXPECT_NEAR(h.now(), 1000, 1e-9);
    h.app(SystemEventType::Resume);
    // Only 100 of the 250 ms count: 1000 + 100 = 1100.
    h.frame(250);   // a long real frame is clamped
    EXPECT_NEAR(h.now(), 1100, 1e-9);
}

TEST(Clock, FrameStepsAddUpExactlyOverALongRun) {
    Harness h;
    // 16.667 has no exact double, so summing it in floating point would let the rounding error
    // grow over a million steps.
    for (int k = 0; k < 1000000; ++k) h.frame(16.667);
    EXPECT_EQ(h.now(), 16667000.0);
}

// The frame, counted from the start of the run, on which each timer and transition ended, the
// clock having read `antes` when the run began. The delays fall on frame ends exactly.
std::vector<std::pair<std::string, std::uint64_t>> sucesos(double antes, double paso) {
    engine::testing::HarnessOptions o;
    // Zero lifts the limit on step length, so antes can be covered in a single frame however large
    // it is.
    o.maxFrameMs = 0;
    Harness h(o);
    h.frame(antes);
    const std::uint64_t f0 = h.runtime().frameCount();
    std::vector<std::pair<std::string, std::uint64_t>> v;
    auto anotar = [&](std::string que) { v.emplace_back(std::move(que), h.runtime().frameCount() - f0); };
    // The multiples of paso come due right at the end of a frame, where the smallest rounding
    // would push them into the next one.
    for (double ms : {1.0, 200.0, 250.25, 1000.0, 1001.0, 3 * paso, 7 * paso, 60 * paso})
        timer::performWithDelay(ms, [&, ms](const TimerEvent&) { anotar("timer " + std::to_string(ms)); });
    auto r = display::newRect(0, 0, 10, 10);
    transition::Params p;
    p.time = 200;
    p.delay = 50;
    p.x = 5;
    p.onComplete = [&](DisplayObject&) { anotar("transition"); };
    transition::to(r, p);
    // Long enough for all of them: the longest waits are 60 steps and 1001 ms, while 400 steps
    // cover more than 6600 ms even at the shortest paso.
    for (int k = 0; k < 400; ++k) h.frame(paso);
    return v;
}

TEST(Clock, TimersAndTransitionsEndOnTheSameFramesWhateverTheClockReadBefore) {
    for (double paso : {50.0, 1000.0 / 60, 16.667}) {
        const auto desdeCero = sucesos(0, paso);
        // Eight timers and one transition. Without this count, two runs in which nothing fired
        // would compare equal.
        ASSERT_EQ(desdeCero.size(), 9u);
        for (double antes : {1e-9, 1000.0 / 60, 20399.999999999858, 123456789.123})
            EXPECT_EQ(sucesos(antes, paso), desdeCero) << "step " << paso << ", clock at " << antes;
    }
}

TEST(Transitions, LandExactlyOnTargetAndComplete) {
    Harness h;
    auto r = display::newRect(0, 0, 10, 10);
    r->x = 0.1;
    int done = 0;
    transition::Params p;
    p.time = 100;
    p.x = 0.3;
    p.alpha = 0;
    p.rotation = -360;
    p.onComplete = [&](DisplayObject& o) {
        ++done;
        EXPECT_EQ(&o, r.get());
    };
    transition::to(r, p);
    // Halfway through the 100 ms, alpha has gone from 1 to 0.5 and rotation from 0 to -180.
    h.frame(50);
    EXPECT_NEAR(r->alpha, 0.5, 1e-9);
    EXPECT_NEAR(r->rotation, -180, 1e-9);
    h.advance(7 * Harness::kFrame);
    // Adding a scaled change to the start value can miss 0.3 by a rounding, so the end has to give
    // the target itself.
    EXPECT_EQ(r->x, 0.3);   // exact, not merely near
    EXPECT_EQ(r->alpha, 0);
    EXPECT_EQ(done, 1);
    h.advance(200);
    EXPECT_EQ(done, 1);
}

TEST(Transitions, DelayStartsFromTheValueAtThatMoment) {
    Harness h;
    auto r = display::newRect(0, 0, 10, 10);
    r->x = 0;
    transition::Params p;
    p.time = 100;
    p.delay = 100;
    p.x = 100;
    transition::to(r, p);
    h.frame(50);
    EXPECT_EQ(r->x, 0);
    r->x = 50;   // changed during the delay
    // This step ends the delay at 100 ms, and x starts from the 50 set above. The next step is
    // halfway: 50 + (100 - 50) / 2 = 75, where a start value read at the call would give 50.
    h.frame(50);
    h.frame(50);
    EXPECT_NEAR(r->x, 75, 1e-9);
}

TEST(Transitions, CompleteAfterTargetRemovedUnlessCancelled) {
    Harness h;
    auto r = display::newRect(0, 0, 10, 10);
    std::weak_ptr<DisplayObject> w = r;
    bool completed = false, cancelledDone = false;
    transition::Params p;
    p.time = 100;
    p.alpha = 0;
    // The callback receives the object even though it was removed and the test no longer owns it.
    p.onComplete = [&](DisplayObject& o) { completed = o.removed(); };
    transition::to(r, p);
    auto r2 = display::newRect(0, 0, 10, 10);
    transition::Params q;
    q.time = 100;
    q.x = 5;
    q.onComplete = [&](DisplayObject&) { cancelledDone = true; };
    ListenerId id = transition::to(r2, q);
    r->removeSelf();
    r.reset();
    EXPECT_FALSE(w.expired());   // kept alive by its transition
    EXPECT_TRUE(transition::cancel(id));
    EXPECT_FALSE(transition::cancel(id));
    h.advance(200);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(cancelledDone);
    // A finished transition releases its target after calling back, while a cancelled one never
    // calls back.
    EXPECT_TRUE(w.expired());
    // cancelAllOf
    transition::to(r2, q);
    transition::cancelAllOf(r2.get());
    h.advance(200);
    EXPECT_FALSE(cancelledDone);
}

}  // namespace
