/*
 * Feeds touches, taps, keys and system events through the Harness and checks which listeners hear
 * them, and in what order. Many listeners append a label to a Log and return a chosen bool, so one
 * vector comparison shows both the path and where it stopped. A touch starts at the topmost object
 * hit, climbs through its groups, goes on to what lies beneath and ends at the runtime listeners,
 * unless a listener returns true. Taps form a second stream after the release, and focus ties one
 * finger to one object.
 */
#include <gtest/gtest.h>

#include "options.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The handlers capture this, so a Log has to stay alive and in place for as long as events can
// reach them.
struct Log {
    std::vector<std::string> v;
    std::function<bool(TouchEvent&)> touch(std::string n, bool stop) {
        return [this, n, stop](TouchEvent&) {
            v.push_back(n);
            return stop;
        };
    }
    std::function<bool(TapEvent&)> tap(std::string n, bool stop) {
        return [this, n, stop](TapEvent&) {
            v.push_back(n);
            return stop;
        };
    }
};

// A HUD-like scene: a view beneath, and a group holding a full-screen catcher and a button.
struct Scene {
    ObjectPtr view, hud, fondo, button;
    Scene() {
        view = display::newRect(0, 0, 960, 640);
        hud = display::newGroup();
        fondo = display::newRect(0, 0, 960, 640);
        // A listener on hud hears a press only where one of its children is hit. At alpha 0 fondo
        // would drop out of hit testing, and hud would hear presses on the button alone.
        fondo->alpha = 1.0 / 255;
        button = display::newRect(100, 100, 50, 50);
        hud->insert(fondo);
        hud->insert(button);
    }
};

TEST(Touch, TopmostFirstThenGroupsThenBeneathThenRuntime) {
    Harness h;
    Scene s;
    Log log;
    s.view->addTouchListener(log.touch("view", false));
    s.hud->addTouchListener(log.touch("hud", false));
    s.button->addTouchListener(log.touch("button", false));
    input::addRuntimeTouchListener(log.touch("runtime", false));
    h.touch(1, TouchPhase::Began, 120, 120);
    // fondo is hit under the button as well, yet hud appears once: a group is called once per
    // event, not once per child hit.
    EXPECT_EQ(log.v, (std::vector<std::string>{"button", "hud", "view", "runtime"}));
    log.v.clear();
    h.touch(1, TouchPhase::Began, 500, 500);   // only the catcher of the hud is hit there
    EXPECT_EQ(log.v, (std::vector<std::string>{"hud", "view", "runtime"}));
}

TEST(Touch, TrueStopsTheEvent) {
    Harness h;
    Scene s;
    Log log;
    s.view->addTouchListener(log.touch("view", false));
    s.hud->addTouchListener(log.touch("hud", true));
    s.button->addTouchListener(log.touch("button", false));
    input::addRuntimeTouchListener(log.touch("runtime", false));
    h.touch(1, TouchPhase::Began, 120, 120);
    EXPECT_EQ(log.v, (std::vector<std::string>{"button", "hud"}));
}

TEST(Touch, AlphaZeroAndHiddenTakeNoInputButOneOf255Does) {
    Harness h;
    Scene s;
    Log log;
    s.view->addTouchListener(log.touch("view", false));
    s.button->addTouchListener(log.touch("button", true));
    s.fondo->addTouchListener(log.touch("fondo", true));
    s.button->alpha = 0;
    s.fondo->isVisible = false;
    h.touch(1, TouchPhase::Began, 120, 120);
    EXPECT_EQ(log.v, (std::vector<std::string>{"view"}));
    log.v.clear();
    s.fondo->isVisible = true;   // alpha 1/255: invisible to the eye, still takes input
    h.touch(1, TouchPhase::Began, 120, 120);
    EXPECT_EQ(log.v, (std::vector<std::string>{"fondo"}));
    log.v.clear();
    s.hud->alpha = 0;   // a transparent group hides its children from input too
    s.button->alpha = 1;
    h.touch(1, TouchPhase::Began, 120, 120);
    EXPECT_EQ(log.v, (std::vector<std::string>{"view"}));
}

TEST(Touch, ObjectScaledFlatTakesNoInput) {
    Harness h;
    Log log;
    auto r = display::newRect(100, 100, 50, 50);
    r->addTouchListener(log.touch("flat", true));
    r->addTapListener(log.tap("flat", true));
    r->xScale = 0;   // as at the end of a shrink-away transition
    // A zero scale leaves the transform without an inverse, so the point cannot be mapped back to
    // local space. The rect spans 100..150 both ways before scaling: (700, 120) fits in y and
    // misses in x, and would be a hit if the flattened axis were ignored. The second tap does the
    // same with the axes swapped.
    h.tap(700, 120);
    r->xScale = 1;
    r->yScale = 0;
    h.tap(120, 500);
    EXPECT_TRUE(log.v.empty());
}

TEST(Touch, CircleIsHitInsideItsRoundOnly) {
    Harness h;
    Log log;
    auto c = display::newCircle(200, 200, 50);
    c->addTapListener(log.tap("circle", true));
    // Both offsets are 40, inside the box's 50, but the distance is about 56.6, beyond the radius
    // of 50.
    h.tap(240, 240);   // in the box's corner, outside the round
    EXPECT_TRUE(log.v.empty());
    h.tap(230, 230);   // 42 units from the centre
    EXPECT_EQ(log.v.size(), 1u);
}

TEST(Touch, EventCarriesStartPointPhaseAndFinger) {
    Harness h;
    auto r = display::newRect(0, 0, 960, 640);
    std::vector<TouchEvent> got;
    r->addTouchListener([&](TouchEvent& e) {
        got.push_back(e);
        return true;
    });
    h.touch(2, TouchPhase::Began, 10, 20);
    h.touch(2, TouchPhase::Moved, 30, 40);
    h.touch(2, TouchPhase::Cancelled, 35, 45);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].id, 2);
    EXPECT_EQ(got[1].phase, TouchPhase::Moved);
    EXPECT_DOUBLE_EQ(got[2].xStart, 10);
    EXPECT_DOUBLE_EQ(got[2].yStart, 20);
    EXPECT_EQ(got[2].target, r.get());
}

TEST(Touch, FocusCaptureAndRemovalSendsTheRestNowhere) {
    Harness h;
    auto holder = display::newRect(0, 0, 100, 100);
    auto other = display::newRect(0, 0, 960, 640);
    other->toBack();
    Log log;
    holder->addTouchListener([&](TouchEvent& e) {
        log.v.push_back("holder");
        // Focus belongs to one finger, hence the id. The event gives a raw pointer, so a shared
        // one is recovered from the object. Later phases do not set it again, which leaves the
        // capture to bring them in.
        if (e.phase == TouchPhase::Began) input::setFocus(std::static_pointer_cast<DisplayObject>(e.target->shared_from_this()), e.id);
        return true;
    });
    other->addTouchListener(log.touch("other", true));
    input::addRuntimeTouchListener(log.touch("runtime", false));
    h.touch(1, TouchPhase::Began, 50, 50);
    EXPECT_EQ(input::focusOf(1), holder.get());
    h.touch(1, TouchPhase::Moved, 500, 500);   // far outside it, still its own
    EXPECT_EQ(log.v, (std::vector<std::string>{"holder", "holder"}));
    // another finger is not captured
    h.touch(2, TouchPhase::Began, 500, 500);
    EXPECT_EQ(log.v.back(), "other");
    log.v.clear();
    holder->removeSelf();
    EXPECT_EQ(input::focusOf(1), nullptr);
    // Finger 1 is mute until its next press even though other lies under the point. Without that,
    // other would get a Moved and an Ended whose Began it never saw.
    h.touch(1, TouchPhase::Moved, 500, 500);
    h.touch(1, TouchPhase::Ended, 500, 500);
    EXPECT_TRUE(log.v.empty());
    // the next press of that finger is dispatched normally again
    h.touch(1, TouchPhase::Began, 500, 500);
    EXPECT_EQ(log.v, (std::vector<std::string>{"other"}));
}

TEST(Taps, SeparateStreamWithItsOwnConsumption) {
    Harness h;
    Scene s;
    Log log;
    s.button->addTouchListener(log.touch("touch-button", true));   // stops the touch stream
    s.button->addTapListener(log.tap("tap-button", false));
    s.view->addTapListener(log.tap("tap-view", true));
    input::addRuntimeTapListener(log.tap("tap-runtime", false));
    h.tap(120, 120);
    // Press and release give the two touch entries. Their true does not stop the tap, which passes
    // tap-button (false) and ends at tap-view (true), before the runtime listener.
    EXPECT_EQ(log.v, (std::vector<std::string>{"touch-button", "touch-button", "tap-button", "tap-view"}));
    log.v.clear();
    s.view->removeSelf();
    h.tap(500, 500);   // no tap listener there: the application's come last
    EXPECT_EQ(log.v, (std::vector<std::string>{"tap-runtime"}));
}

struct TapCase {
    double dx, holdMs;
    bool tap;
};

class TapLimits : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapLimits, PressAndReleaseWithin20UnitsAnd500Ms) {
    // The hold is one frame of up to 501 ms, and that time must pass uncut for the 500 and 501
    // cases to differ.
    Harness h(unclampedFrames());
    auto r = display::newRect(0, 0, 960, 640);
    int taps = 0;
    TapEvent last;
    r->addTapListener([&](TapEvent& e) {
        ++taps;
        last = e;
        return true;
    });
    h.touch(1, TouchPhase::Began, 100, 100);
    h.frame(GetParam().holdMs);
    h.touch(1, TouchPhase::Ended, 100 + GetParam().dx, 100);
    EXPECT_EQ(taps, GetParam().tap ? 1 : 0);
    if (taps) {
        EXPECT_DOUBLE_EQ(last.x, 100 + GetParam().dx);   // at the release
    }
}

// Both limits are inclusive: 20 units and 500 ms still make a tap, 21 and 501 do not.
INSTANTIATE_TEST_SUITE_P(All, TapLimits,
                         ::testing::Values(TapCase{0, 16, true}, TapCase{20, 16, true}, TapCase{21, 16, false},
                                           TapCase{0, 500, true}, TapCase{0, 501, false}));

TEST(Taps, ReleaseWithoutItsPressIsNoTap) {
    Harness h;
    int taps = 0;
    input::addRuntimeTapListener([&](TapEvent&) { return ++taps > 0; });
    h.touch(1, TouchPhase::Ended, 10, 10);
    EXPECT_EQ(taps, 0);
    h.tap(10, 10);
    EXPECT_EQ(taps, 1);
}

TEST(Taps, CancelledTouchIsNoTap) {
    Harness h;
    auto r = display::newRect(0, 0, 960, 640);
    int taps = 0;
    r->addTapListener([&](TapEvent&) { return ++taps, true; });
    h.touch(1, TouchPhase::Began, 100, 100);
    h.touch(1, TouchPhase::Cancelled, 100, 100);
    EXPECT_EQ(taps, 0);
}

TEST(Taps, GroupIsHitWhereAChildIsAndTransformsApply) {
    Harness h;
    auto g = display::newGroup();
    auto child = display::newRect(0, 0, 10, 10);
    g->insert(child);
    g->x = 200;
    g->y = 100;
    g->xScale = g->yScale = 3;   // child spans 200..230 x 100..130
    int taps = 0;
    g->addTapListener([&](TapEvent& e) {
        EXPECT_EQ(e.target, g.get());
        return ++taps, true;
    });
    // In the group's space (225, 125) is about (8.3, 8.3), inside the child's 0..10, while (240,
    // 125) is about (13.3, 8.3) and misses.
    h.tap(225, 125);
    h.tap(240, 125);
    EXPECT_EQ(taps, 1);
}

TEST(Keys, TrueMarksHandledAndStops) {
    Harness h;
    std::vector<std::string> seen;
    input::addKeyListener([&](const KeyEvent& k) {
        seen.push_back(k.keyName + (k.phase == KeyPhase::Down ? "+" : "-"));
        return k.keyName == "back";
    });
    input::addKeyListener([&](const KeyEvent&) {
        seen.push_back("second");
        return false;
    });
    // The first listener claims back, so the second is not called and key() reports it handled.
    // menu passes both and comes back false.
    EXPECT_TRUE(h.key("back", KeyPhase::Down));
    EXPECT_FALSE(h.key("menu", KeyPhase::Up));
    EXPECT_EQ(seen, (std::vector<std::string>{"back+", "menu-", "second"}));
}

TEST(SystemEvents, ReachEveryListenerAndListenersCanBeRemoved) {
    Harness h;
    std::vector<SystemEventType> got;
    ListenerId id = input::addSystemListener([&](const SystemEvent& e) { got.push_back(e.type); });
    h.app(SystemEventType::Start);
    h.app(SystemEventType::Exit);
    input::removeListener(id);
    h.app(SystemEventType::Resume);
    EXPECT_EQ(got, (std::vector<SystemEventType>{SystemEventType::Start, SystemEventType::Exit}));
    // The Exit event alone does not request an exit; exitApplication() does, and it returns to the
    // caller.
    EXPECT_FALSE(exitRequested());
    exitApplication();
    EXPECT_TRUE(exitRequested());
}

TEST(Touch, ObjectListenerRemoval) {
    Harness h;
    auto r = display::newRect(0, 0, 960, 640);
    int n = 0;
    ListenerId id = r->addTouchListener([&](TouchEvent&) { return ++n, true; });
    EXPECT_TRUE(r->hasTouchListeners());
    EXPECT_FALSE(r->hasTapListeners());
    r->removeListener(id);
    // The point is on the rect, so the zero count comes from the removal and not from a miss.
    h.touch(1, TouchPhase::Began, 5, 5);
    EXPECT_EQ(n, 0);
}

}  // namespace

namespace {

TEST(Harness, TapOnHitsTheObjectAndRefusesHiddenOnes) {
    Harness h;
    auto g = display::newGroup();
    g->x = 300;
    g->xScale = 2;
    auto b = display::newRect(10, 10, 20, 20);
    g->insert(b);
    int taps = 0;
    b->addTapListener([&](TapEvent&) { return ++taps, true; });
    // b covers 320..360 x 10..30 on the content, since 300 + 2 * 10 = 320. A tap at its own (20,
    // 20) would miss, so tapOn has to go through the group's transform.
    EXPECT_TRUE(h.tapOn(b));
    EXPECT_EQ(taps, 1);
    g->alpha = 0;
    EXPECT_FALSE(h.tapOn(b));
    EXPECT_EQ(taps, 1);
}

}  // namespace
