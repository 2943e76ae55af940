/*
 * Checks the audio calls against a harness whose backend records every call instead of needing a
 * real mixer. Each test builds its own Harness before loading anything, so channels and the call
 * log start afresh. The tests then compare two views: what the audio functions report for a
 * channel, and which operations reached the backend, by count or by order in the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/testing.h"

using namespace engine;
using engine::testing::Harness;

namespace {

TEST(Audio, ChannelsAreNeverZeroAndUniqueAmongLiveInstances) {
    Harness h;
    auto s = audio::loadSound("Sonidos/sonido_tap.ogg");
    std::set<int> live;
    for (int i = 0; i < 50; ++i) {
        int ch = audio::play(s);
        EXPECT_NE(ch, 0);
        EXPECT_TRUE(live.insert(ch).second);
    }
    // ended instances free their channels, live ones keep theirs
    int keep = *live.begin();
    // The set is ordered, so the one kept is the lowest channel number; the other 49 are ended
    // here.
    for (int ch : live)
        if (ch != keep) h.audio().finish(ch);
    h.frame();
    EXPECT_TRUE(audio::isPlaying(keep));
    // Freed numbers may come back in these 50 plays; only the number still in use is ruled out.
    for (int i = 0; i < 50; ++i) EXPECT_NE(audio::play(s), keep);
}

// Benchmarks play a battle's sounds for thousands of frames: the recording backend can end a
// one-shot as a real mixer would, so channels do not pile up; loops keep playing.
TEST(Audio, RecordingBackendEndsOneShotsWhenAskedAndKeepsLoops) {
    Harness h;
    h.audio().oneShotMs = 500;
    auto s = audio::loadSound("a.ogg");
    const int once = audio::play(s);
    const int loop = audio::play(s, -1);
    // At 400 ms the one-shot is still inside its 500 ms; the next 200 make 600 and end it. The
    // loop, played with -1, has no such end.
    h.advance(400);
    EXPECT_TRUE(audio::isPlaying(once));
    h.advance(200);
    EXPECT_FALSE(audio::isPlaying(once));
    EXPECT_TRUE(audio::isPlaying(loop));
    EXPECT_EQ(h.audio().playingChannels(), std::vector<int>{loop});
    EXPECT_EQ(h.counts().channels, 1u);
}

TEST(Audio, StreamAlreadyPlayingIsNotStartedAgain) {
    Harness h;
    auto m = audio::loadStream("Sonidos/musica_menu.ogg");
    int ch = audio::play(m, -1);
    EXPECT_EQ(audio::play(m, -1), ch);
    EXPECT_EQ(h.audio().count("play"), 1);
    // Once stopped, the stream plays anew, so the backend's play count goes from 1 to 2 while the
    // load count stays at 1: the handle is reused without loading again.
    audio::stopSound(m);
    EXPECT_NE(audio::play(m, -1), 0);
    EXPECT_EQ(h.audio().count("play"), 2);
    EXPECT_EQ(h.audio().count("loadStream", "musica_menu.ogg"), 1);
}

TEST(Audio, StopZeroOrUnknownDoesNothing) {
    Harness h;
    auto s = audio::loadSound("a.ogg");
    int ch = audio::play(s, -1);
    audio::stop(0);
    audio::pause(0);
    audio::setVolume(0, 0.5);
    // Only one sound was played, so this number belongs to no instance. The zero counts below show
    // that neither it nor channel 0 reaches the backend, and that 0 does not mean "all channels".
    audio::stop(ch + 1000);
    EXPECT_TRUE(audio::isPlaying(ch));
    EXPECT_EQ(h.audio().count("stop"), 0);
    EXPECT_EQ(h.audio().count("stopAll"), 0);
}

TEST(Audio, VolumeBelowZeroIsZeroAndTheAskedValueIsKept) {
    Harness h;
    auto s = audio::loadSound("a.ogg");
    int ch = audio::play(s);
    audio::setVolume(ch, -0.4);
    EXPECT_EQ(audio::volume(ch), 0);
    // Only the lower end is clamped: -0.4 reads back as 0, but 2.5 comes back unchanged.
    audio::setVolume(ch, 2.5);
    EXPECT_EQ(audio::volume(ch), 2.5);
    audio::setPitch(ch, 1.25);
    EXPECT_EQ(audio::pitch(ch), 1.25);
    EXPECT_EQ(h.audio().calls.back().op, "pitch");
    EXPECT_EQ(h.audio().calls.back().value, 1.25);
}

TEST(Audio, PauseResumeStopOneLeavesOthers) {
    Harness h;
    auto s = audio::loadSound("a.ogg");
    int c1 = audio::play(s, -1), c2 = audio::play(s, -1);
    audio::pause(c1);
    EXPECT_FALSE(audio::isPlaying(c1));
    EXPECT_TRUE(audio::isPlaying(c2));
    audio::resume(c1);
    EXPECT_TRUE(audio::isPlaying(c1));
    audio::stop(c1);
    EXPECT_FALSE(audio::isPlaying(c1));
    EXPECT_TRUE(audio::isPlaying(c2));
    audio::stopAll();
    EXPECT_FALSE(audio::isPlaying(c2));
    EXPECT_EQ(h.audio().count("stopAll"), 1);
}

TEST(Audio, DisposeStopsItsInstancesFirstAndOnlyOnce) {
    Harness h;
    auto s = audio::loadSound("a.ogg"), other = audio::loadSound("b.ogg");
    int c1 = audio::play(s, -1), c2 = audio::play(other, -1);
    audio::dispose(s);
    audio::dispose(s);
    auto& calls = h.audio().calls;
    // Guards the size() - 2 index below, which is unsigned and would wrap on a shorter log.
    ASSERT_GE(calls.size(), 2u);
    // The second dispose must add no entry, or the last two would no longer be the stop of c1 and
    // then the dispose.
    EXPECT_EQ(calls[calls.size() - 2].op, "stop");
    EXPECT_EQ(calls[calls.size() - 2].channel, c1);
    EXPECT_EQ(calls.back().op, "dispose");
    EXPECT_EQ(h.audio().count("dispose"), 1);
    EXPECT_TRUE(audio::isPlaying(c2));
    EXPECT_EQ(audio::play(s), 0);   // a disposed sound plays nothing
}

TEST(Audio, MissingFileIsNoCrash) {
    Harness h;
    h.audio().missing.push_back("nope.ogg");
    auto s = audio::loadSound("Sonidos/nope.ogg");
    // A failed load still gives a handle, so callers need no null check; playing it returns 0, the
    // number no live channel has.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(audio::play(s), 0);
    audio::stopSound(s);
    audio::dispose(s);
    bool named = false;
    for (auto& l : h.console()) named = named || l.find("nope.ogg") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
