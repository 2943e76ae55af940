// OpenAL playback on the null driver (it mixes in real time without a sound card).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/engine.h"
#include "engine/sdl/audio.h"
#include "engine/testing.h"

using engine::sdl::OpenALAudio;

namespace {

// The two paths below are built from this string, so it must stay above them: globals in one
// source file are initialised in the order they are defined.
const std::string kAssets = TEST_ASSET_DIR;
const std::string kTap = kAssets + "/Sonidos/sonido_tap.ogg";     // about 0.09 s
const std::string kMusic = kAssets + "/Sonidos/musica_menu.ogg";  // a loop of several seconds

// Polls until cond holds or the wait runs out (the null device plays in real time).
bool within(double seconds, const std::function<bool()>& cond) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts. With a wait of 0 this is the only check.
    return cond();
}

// GoogleTest builds a new fixture object for each test, so every test has its own backend and can
// number its channels from 1.
class AudioTest : public ::testing::Test {
protected:
    OpenALAudio audio;
};

TEST_F(AudioTest, NullDriverIsADevice) { EXPECT_TRUE(audio.hasDevice()); }

// A load that fails answers 0, for sounds and streams alike, so the ids of good files must differ
// from 0 as well as from each other.
TEST_F(AudioTest, LoadDecodesSoundsAndChecksStreams) {
    std::uint64_t s = audio.load(kTap, false), m = audio.load(kMusic, true);
    EXPECT_NE(s, 0u);
    EXPECT_NE(m, 0u);
    EXPECT_NE(s, m);
    EXPECT_NEAR(audio.seconds(s), 0.09, 0.02);
    EXPECT_GT(audio.seconds(m), 3);
    EXPECT_EQ(audio.load(kAssets + "/Sonidos/nope.ogg", false), 0u);
    EXPECT_EQ(audio.load(kAssets + "/Sonidos/nope.ogg", true), 0u);
    EXPECT_EQ(audio.load(kAssets + "/Menu/titulo.png", false), 0u);   // not Vorbis
    audio.unload(s);
    EXPECT_FALSE(audio.loaded(s));
    audio.unload(s);   // twice is harmless
}

// The wait only asks finished() and never calls update(), so a loaded sound has to reach its end
// without help from the frame loop.
TEST_F(AudioTest, OneShotFinishesByItselfAndFreesItsChannel) {
    std::uint64_t s = audio.load(kTap, false);
    ASSERT_TRUE(audio.start(1, s, 0));
    ASSERT_TRUE(audio.start(2, s, 0));   // one loaded sound on two channels
    EXPECT_EQ(audio.liveChannels(), 2);
    EXPECT_FALSE(audio.finished(1));
    EXPECT_TRUE(within(3, [&] { return audio.finished(1) && audio.finished(2); }));
    EXPECT_EQ(audio.liveChannels(), 0);
    EXPECT_TRUE(audio.finished(7));   // never started
}

TEST_F(AudioTest, LoopCountsPlayExtraTimesAndEndlessNeverEnds) {
    std::uint64_t s = audio.load(kTap, false);
    // The third argument counts the repeats after the first play: 3 gives 1 + 3 = 4 queued
    // buffers, 0 gives a single play and -1 repeats until stop().
    ASSERT_TRUE(audio.start(1, s, 3));    // four plays in a row
    ASSERT_TRUE(audio.start(2, s, -1));   // endless
    EXPECT_EQ(audio.queuedBuffers(1), 4);
    EXPECT_TRUE(within(5, [&] { return audio.finished(1); }));
    EXPECT_FALSE(audio.finished(2));
    audio.stop(2);
    EXPECT_TRUE(audio.finished(2));
    EXPECT_EQ(audio.liveChannels(), 0);
}

TEST_F(AudioTest, PausedInstanceHoldsItsChannelUntilResumed) {
    std::uint64_t s = audio.load(kTap, false);
    ASSERT_TRUE(audio.start(1, s, 0));
    // The pause has to follow the start at once, because the tap lasts only about 0.09 s and could
    // otherwise end before it is held.
    audio.pause(1);
    EXPECT_TRUE(audio.sourcePaused(1));
    EXPECT_FALSE(audio.finished(1));
    EXPECT_EQ(audio.liveChannels(), 1);
    audio.resume(1);
    EXPECT_FALSE(audio.sourcePaused(1));
    EXPECT_TRUE(within(3, [&] { return audio.finished(1); }));
}

TEST_F(AudioTest, GainAndPitchReachTheSourceWithinWhatOpenALTakes) {
    std::uint64_t s = audio.load(kTap, false);
    // Endless, so the short tap is still on its channel through both tables and for the last
    // check.
    ASSERT_TRUE(audio.start(1, s, -1));
    // Gain: never below 0 (above 1 the source's ceiling holds it). Pitch: OpenAL refuses 0.
    const std::pair<double, double> ganancias[] = {{-0.4, 0}, {0, 0}, {0.7, 0.7}, {1, 1}, {2.5, 2.5}};
    for (auto [dada, fuente] : ganancias) {
        audio.setGain(1, dada);
        EXPECT_NEAR(audio.sourceGain(1), fuente, 1e-6) << dada;
    }
    // Pitch is held between 0.001 and 64: 0 becomes 0.001, 100 becomes 64, and values between them
    // pass unchanged.
    const std::pair<double, double> tonos[] = {{0, 0.001}, {1, 1}, {1.25, 1.25}, {4, 4}, {100, 64}};
    for (auto [dado, fuente] : tonos) {
        audio.setPitch(1, dado);
        EXPECT_NEAR(audio.sourcePitch(1), fuente, 1e-6) << dado;
    }
    audio.setGain(99, 1);   // no such channel: nothing happens
    audio.setPitch(99, 1);
    audio.pause(99);
    audio.resume(99);
    audio.stop(99);
    // Gains on a real channel are held at 0 or more, so -1 can only mean that the channel does not
    // exist.
    EXPECT_EQ(audio.sourceGain(99), -1);
    EXPECT_FALSE(audio.finished(1));
}

// A stream plays from a short queue that update() tops up, so the wait has to call it on each
// poll. Three refills show that playback goes on past the buffers queued at the start.
TEST_F(AudioTest, StreamRefillsItsQueueAsItPlays) {
    std::uint64_t m = audio.load(kMusic, true);
    ASSERT_TRUE(audio.start(5, m, -1));
    EXPECT_GT(audio.queuedBuffers(5), 0);
    EXPECT_TRUE(within(5, [&] {
        audio.update();
        return audio.refills() >= 3;
    }));
    EXPECT_GT(audio.queuedBuffers(5), 0);
    EXPECT_FALSE(audio.finished(5));
    audio.stop(5);
    EXPECT_EQ(audio.liveChannels(), 0);
}

// Two channels share the tap and a third plays the music. Unloading the tap must end exactly the
// first two, taking the live count from 3 to 1, and its id can't be started again.
TEST_F(AudioTest, UnloadStopsEveryInstanceOfTheSound) {
    std::uint64_t s = audio.load(kTap, false), m = audio.load(kMusic, true);
    ASSERT_TRUE(audio.start(1, s, -1));
    ASSERT_TRUE(audio.start(2, s, -1));
    ASSERT_TRUE(audio.start(3, m, -1));
    audio.unload(s);
    EXPECT_EQ(audio.liveChannels(), 1);
    EXPECT_TRUE(audio.finished(1));
    EXPECT_FALSE(audio.finished(3));
    EXPECT_FALSE(audio.start(4, s, 0));   // released
}

TEST_F(AudioTest, VoicesAreCappedAndReused) {
    std::uint64_t s = audio.load(kTap, false);
    // Every voice is taken by an endless sound, so none comes free by itself while the cap is
    // being tested.
    for (int c = 1; c <= OpenALAudio::kMaxVoices; ++c) ASSERT_TRUE(audio.start(c, s, -1)) << c;
    EXPECT_FALSE(audio.start(OpenALAudio::kMaxVoices + 1, s, 0));
    audio.stop(3);
    EXPECT_TRUE(audio.start(OpenALAudio::kMaxVoices + 1, s, 0));
    // The channel is started again while all voices are taken. It succeeds because its own voice
    // is replaced, so the count stays at kMaxVoices.
    EXPECT_TRUE(audio.start(OpenALAudio::kMaxVoices + 1, s, -1));   // a reused number starts afresh
    EXPECT_EQ(audio.liveChannels(), OpenALAudio::kMaxVoices);
}

TEST(AudioRuntimeTest, EngineCallsReachTheBackend) {
    engine::testing::HarnessOptions o;
    o.assetRoot = kAssets;
    engine::testing::Harness h(o);
    auto backend = std::make_unique<OpenALAudio>();
    // The runtime takes ownership of the backend below, so this plain pointer is kept for looking
    // inside it and is good only while the harness lives.
    OpenALAudio* al = backend.get();
    h.runtime().setAudioBackend(std::move(backend));
    EXPECT_TRUE(h.consoleHas("Audio: null output driver, the game runs silent"));
    auto music = engine::audio::loadStream("Sonidos/musica_menu.ogg");
    auto tap = engine::audio::loadSound("Sonidos/sonido_tap.ogg");
    int ch = engine::audio::play(music, -1);
    EXPECT_NE(ch, 0);
    EXPECT_EQ(engine::audio::play(music, -1), ch);   // a playing stream is not started twice
    // Sounds differ from streams here: each play of the tap gets a channel of its own, which makes
    // three live channels with the music.
    int t1 = engine::audio::play(tap), t2 = engine::audio::play(tap);
    EXPECT_NE(t1, t2);
    EXPECT_EQ(al->liveChannels(), 3);
    engine::audio::setVolume(ch, -0.4);
    EXPECT_EQ(engine::audio::volume(ch), 0);
    // Frames are run while waiting, so the runtime gets its turns as it would in the game while
    // the taps end.
    EXPECT_TRUE(within(3, [&] {
        h.frame();
        return !engine::audio::isPlaying(t1) && !engine::audio::isPlaying(t2);
    }));
    EXPECT_TRUE(engine::audio::isPlaying(ch));
    engine::audio::dispose(music);
    EXPECT_EQ(al->liveChannels(), 0);
    // Loading a missing sound still gives something that can be passed to play(), which then
    // answers 0 for no channel.
    auto missing = engine::audio::loadSound("Sonidos/none.ogg");
    EXPECT_EQ(engine::audio::play(missing), 0);
    EXPECT_TRUE(h.consoleHas("Missing sound: Sonidos/none.ogg"));
}

// Without a usable device: silence, one console line, and the same bookkeeping.
void silentChild() {
    setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
    bool ok = false;
    {   // gone before the exit, which runs no destructors: the harness removes its folder
        // The harness comes before the audio object so that its console is there to catch the line
        // about silence.
        engine::testing::Harness h;
        OpenALAudio a;
        ok = !a.hasDevice();
        ok = ok && h.console().size() == 1 && h.console()[0].find("silent") != std::string::npos;
        std::uint64_t s = a.load(kTap, false), m = a.load(kMusic, true);
        ok = ok && s && m && a.start(1, s, 0) && a.start(2, m, -1);
        a.setGain(1, 2);
        a.setPitch(2, 1.25);
        a.update();
        ok = ok && !a.finished(2);
        // With no device the single play must still come to an end, while the endless one above
        // keeps its channel until stop().
        ok = ok && within(2, [&] { return a.finished(1); });
        a.stop(2);
        ok = ok && a.finished(2) && a.liveChannels() == 0;
    }
    std::exit(ok ? 0 : 1);
}

TEST(AudioSilentTest, NoDeviceIsSilenceNotACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // a fresh process: OpenAL reads its drivers at start
    EXPECT_EXIT(silentChild(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
