/*
 * Checks sprite playback: loop modes, speed, pause, end events and what removal releases.
 * makeSprite puts the sequences on a small sheet, play starts them, and Harness steps move the
 * clock that picks the current frame. frame() counts from 1 inside the sequence, sheetFrame() from
 * 1 in the whole sheet. Tests that depend on single long steps ask for unclampedFrames; the others
 * let advance cover the time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "options.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Sequences must fit the sheet's ten frames. Each reads as name, first sheet frame, frame count,
// total milliseconds and loop mode.
ObjectPtr makeSprite(std::vector<SpriteSequence> seqs) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path = "Torres/testsprite.png";
    sheet->frameWidth = 32;
    sheet->frameHeight = 16;
    sheet->frameCount = 10;
    return display::newSprite(sheet, std::move(seqs));
}

TEST(Sprites, ForeverLoopsOverItsFrames) {
    Harness h(unclampedFrames());
    auto s = makeSprite({{"walk", 3, 4, 400, LoopMode::Forever}});
    Sprite& sp = *s->sprite();
    EXPECT_DOUBLE_EQ(s->width(), 32);
    sp.play();
    std::vector<int> frames;
    // Each frame lasts 400 / 4 = 100 ms and is read before the step. After six steps the sprite is
    // at 600 ms, 200 ms into its second round, which is frame 3.
    for (int i = 0; i < 6; ++i) {
        frames.push_back(sp.frame());
        h.frame(100);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(sp.sheetFrame(), 5);   // frame 3 of a sequence starting at sheet frame 3
}

TEST(Sprites, OnceEndsOnceAndStaysOnItsLastFrameEvenAfterPlay) {
    Harness h;
    auto s = makeSprite({{"ataque", 1, 3, 150, LoopMode::Once}});
    Sprite& sp = *s->sprite();
    int ends = 0;
    sp.addListener([&](const SpriteEvent& e) {
        ++ends;
        EXPECT_EQ(e.sequence, "ataque");
        EXPECT_EQ(e.target, s.get());
    });
    sp.setSequence("ataque");
    sp.play();
    // The sequence ends at 150 ms, between the 140 reached here and the 160 reached next.
    h.advance(140);
    EXPECT_EQ(ends, 0);
    h.advance(20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sp.frame(), 3);
    EXPECT_FALSE(sp.isPlaying());
    // play does not rewind a finished sequence, so no second end event may come.
    sp.play();
    h.advance(500);
    EXPECT_EQ(sp.frame(), 3);
    EXPECT_EQ(ends, 1);
    sp.setSequence("ataque");   // choosing it again starts over
    EXPECT_EQ(sp.frame(), 1);
}

TEST(Sprites, BounceRunsThereAndBackWithinItsDuration) {
    Harness h(unclampedFrames());
    auto s = makeSprite({{"ataque", 1, 4, 700, LoopMode::Bounce}});   // 7 slots of 100 ms
    Sprite& sp = *s->sprite();
    int ends = 0;
    sp.addListener([&](const SpriteEvent&) { ++ends; });
    sp.play();
    std::vector<int> frames;
    // Four frames out and three back, with frame 4 shown once, fill the 700 ms; the seventh step
    // reaches the end.
    for (int i = 0; i < 7; ++i) {
        frames.push_back(sp.frame());
        h.frame(100);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sp.frame(), 1);
}

struct SpeedCase {
    double speed;
    double realMsToEnd;   // real time for a 500 ms once-sequence
};

class SpriteSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpriteSpeed, ScalesTheSequenceTime) {
    Harness h(unclampedFrames());
    auto s = makeSprite({{"a", 1, 5, 500, LoopMode::Once}});
    Sprite& sp = *s->sprite();
    sp.setTimeScale(GetParam().speed);
    bool ended = false;
    sp.addListener([&](const SpriteEvent&) { ended = true; });
    sp.play();
    // The two steps stop at 99% and 101% of the expected time, so at speed 4 the end must fall
    // between 123.75 and 126.25 ms.
    h.frame(GetParam().realMsToEnd * 0.99);
    EXPECT_FALSE(ended);
    h.frame(GetParam().realMsToEnd * 0.02);
    EXPECT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(All, SpriteSpeed,
                         ::testing::Values(SpeedCase{1, 500}, SpeedCase{4, 125}, SpeedCase{1 / 2.6, 1300},
                                           SpeedCase{0.001, 500000}));

TEST(Sprites, SpeedZeroHoldsAndNegativeIsZero) {
    Harness h;
    auto s = makeSprite({{"a", 1, 5, 500, LoopMode::Forever}});
    Sprite& sp = *s->sprite();
    sp.setTimeScale(-3);
    EXPECT_EQ(sp.timeScale(), 0);
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    sp.setTimeScale(std::nan(""));   // a speed derived from a broken clock holds the sprite too
    EXPECT_EQ(sp.timeScale(), 0);
    sp.play();
    h.advance(1000);
    EXPECT_EQ(sp.frame(), 1);
    sp.setTimeScale(1);
    sp.pause();
    h.advance(1000);
    EXPECT_EQ(sp.frame(), 1);
}

TEST(Sprites, EndListenerMayRemoveItselfAndItsSprite) {
    Harness h;
    auto s = makeSprite({{"a", 1, 2, 100, LoopMode::Once}});
    ListenerId id = 0;
    int calls = 0;
    // id is captured by reference since it is known only after addListener returns. With s
    // released, the removal may drop the last owner in the middle of the callback, and the
    // dispatch has to survive that.
    id = s->sprite()->addListener([&](const SpriteEvent& e) {
        ++calls;
        e.target->sprite()->removeListener(id);
        e.target->removeSelf();
    });
    s->sprite()->play();
    std::weak_ptr<DisplayObject> w = s;
    s.reset();
    h.advance(300);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w.expired());
}

TEST(Sprites, RemovalDropsListenersAndWhatTheyHold) {
    Harness h;
    auto s = makeSprite({{"a", 1, 2, 100, LoopMode::Once}});
    int calls = 0;
    s->sprite()->addListener([&calls, s](const SpriteEvent&) { ++calls; });   // holds its own sprite
    s->sprite()->play();
    std::weak_ptr<DisplayObject> w = s;
    // The listener owns the sprite that owns it, so removal has to clear the listeners or the
    // sprite would never be freed.
    s->removeSelf();
    s.reset();
    EXPECT_TRUE(w.expired());
    h.advance(300);
    EXPECT_EQ(calls, 0);
}

}  // namespace
