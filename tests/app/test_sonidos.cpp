// The sound helpers' contract, observed on the recording audio backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Global.h"
#include "engine/testing.h"

namespace {

using engine::testing::AudioCall;
using engine::testing::Harness;

// Each test gets a fresh fixture and so its own Harness. Tests check two things: the calls the
// backend recorded, for order and count, and the state engine::audio reports for a channel.
class SonidosTest : public ::testing::Test {
protected:
    Harness h;

    // Returns copies, so a list taken earlier does not grow with later calls and has to be asked
    // for again.
    std::vector<AudioCall> llamadas(const std::string& op) {
        std::vector<AudioCall> r;
        for (const auto& c : h.audio().calls)
            if (c.op == op) r.push_back(c);
        return r;
    }
    // Index of the first call with this op (and channel, when given) at or after `desde`.
    long indice(const std::string& op, int canal = 0, std::size_t desde = 0) {
        // A canal of 0 matches any channel, which is free for this use because a real channel is
        // never 0 in these tests.
        const auto& cs = h.audio().calls;
        for (std::size_t k = desde; k < cs.size(); ++k)
            if (cs[k].op == op && (canal == 0 || cs[k].channel == canal)) return static_cast<long>(k);
        // The signed result leaves -1 for "not found", so callers check for >= 0 before comparing
        // two positions.
        return -1;
    }
};

TEST_F(SonidosTest, LoadKindAndFolder) {
    auto musica = Global::CargarSonido("musica_menu.ogg", "stream");
    auto tap = Global::CargarSonido("sonido_tap.ogg", "sonido");
    // Only "stream" selects streaming: an unknown kind such as "cualquiera" loads as an ordinary
    // sound, which is why two "load" calls are expected below.
    auto otro = Global::CargarSonido("sonido_back.ogg", "cualquiera");
    ASSERT_TRUE(musica && tap && otro);
    EXPECT_TRUE(musica->stream);
    EXPECT_FALSE(tap->stream);
    EXPECT_FALSE(otro->stream);
    ASSERT_EQ(llamadas("loadStream").size(), 1u);
    EXPECT_NE(llamadas("loadStream")[0].path.find("Sonidos/musica_menu.ogg"), std::string::npos);
    ASSERT_EQ(llamadas("load").size(), 2u);
    EXPECT_NE(llamadas("load")[0].path.find("Sonidos/sonido_tap.ogg"), std::string::npos);
}

TEST_F(SonidosTest, PlayDefaultsAndGivenValues) {
    auto s = Global::CargarSonido("sonido_build.ogg");
    const int a = Global::reproducirSonido(s);
    ASSERT_NE(a, 0);
    EXPECT_TRUE(engine::audio::isPlaying(a));
    EXPECT_DOUBLE_EQ(engine::audio::pitch(a), 1);
    EXPECT_DOUBLE_EQ(engine::audio::volume(a), 1);
    auto plays = llamadas("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].value, 0);   // once

    // Pitch is set before volume; volumes above 1 are kept as asked.
    const std::size_t antes = h.audio().calls.size();
    // The search for pitch and volume starts at `antes`, past everything the first play recorded.
    // The loop value -1 must reach the backend unchanged, as the default 0 did above.
    const int b = Global::reproducirSonido(s, 1.25, 2.5, -1);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_DOUBLE_EQ(engine::audio::pitch(b), 1.25);
    EXPECT_DOUBLE_EQ(engine::audio::volume(b), 2.5);
    EXPECT_EQ(llamadas("play").back().value, -1);
    const long p = indice("pitch", b, antes), v = indice("volume", b, antes);
    ASSERT_GE(p, 0);
    ASSERT_GE(v, 0);
    EXPECT_LT(p, v);
}

// Two plays of one handle give two channels, and each helper that takes a channel may touch that
// one alone. Both loop, so a channel found silent was paused or stopped, not finished.
TEST_F(SonidosTest, ChannelsBelongToOneInstance) {
    auto s = Global::CargarSonido("sonido_rayo.ogg");
    const int uno = Global::reproducirSonido(s, 1, 1, -1);
    const int otro = Global::reproducirSonido(s, 1, 1, -1);
    ASSERT_NE(uno, otro);
    Global::pausarSonido(uno);
    EXPECT_FALSE(engine::audio::isPlaying(uno));
    EXPECT_TRUE(engine::audio::isPlaying(otro));
    Global::resumirSonido(uno);
    EXPECT_TRUE(engine::audio::isPlaying(uno));
    Global::cambiarVelocidad(uno, 1.25);
    EXPECT_DOUBLE_EQ(engine::audio::pitch(uno), 1.25);
    EXPECT_DOUBLE_EQ(engine::audio::pitch(otro), 1);
    Global::pararSonido(uno);
    EXPECT_FALSE(engine::audio::isPlaying(uno));
    EXPECT_TRUE(engine::audio::isPlaying(otro));
}

// Only the lower end is clamped: -0.4 becomes 0, while 5 passes through as 5.
TEST_F(SonidosTest, VolumeBelowZeroIsZeroAndNothingElseIsHeld) {
    auto s = Global::CargarSonido("sonido_llamas.ogg");
    const int c = Global::reproducirSonido(s, 1, 1, -1);
    for (auto [pedido, esperado] : std::vector<std::pair<double, double>>{{-0.4, 0}, {0.7, 0.7}, {5, 5}, {0, 0}}) {
        Global::cambiarVolumen(c, pedido);
        EXPECT_DOUBLE_EQ(engine::audio::volume(c), esperado) << pedido;
    }
}

// 0 is what a play that gives no channel returns, so callers may pass it on without checking. The
// unchanged call count shows that the helpers return before reaching the backend, where a 0 read
// as "every channel" would silence c.
TEST_F(SonidosTest, NoChannelDoesNothingAndNeverMeansAll) {
    auto s = Global::CargarSonido("sonido_tap.ogg");
    const int c = Global::reproducirSonido(s, 1, 0.5, -1);
    const std::size_t antes = h.audio().calls.size();
    Global::pausarSonido(0);
    Global::resumirSonido(0);
    Global::pararSonido(0);
    Global::cambiarVolumen(0, 0.2);
    Global::cambiarVelocidad(0, 2);
    Global::borrarSonido(0);
    EXPECT_EQ(h.audio().calls.size(), antes);
    EXPECT_TRUE(engine::audio::isPlaying(c));
    EXPECT_DOUBLE_EQ(engine::audio::volume(c), 0.5);
    // A null handle (a load that gave nothing) is played and released without harm.
    EXPECT_EQ(Global::reproducirSonido(nullptr), 0);
    // An empty Sonido picks the overload for loaded sounds, whereas the literal 0 above picks the
    // one for channel numbers.
    Global::pararSonido(Global::Sonido{});
    Global::borrarSonido(Global::Sonido{});
    EXPECT_TRUE(engine::audio::isPlaying(c));
}

TEST_F(SonidosTest, StopByLoadedSoundStopsOnlyItsInstances) {
    auto musica = Global::CargarSonido("musica_menu.ogg", "stream");
    auto tap = Global::CargarSonido("sonido_tap.ogg");
    auto escudos = Global::CargarSonido("sonido_escudos.ogg");
    const int m = Global::reproducirSonido(musica, 1, 1, -1);
    const int t1 = Global::reproducirSonido(tap, 1, 1, -1);
    const int t2 = Global::reproducirSonido(tap, 1, 1, -1);
    // This loop belongs to another sound and must outlive both stops. It also explains the check
    // for "stopAll" at the end: that call would silence it too.
    const int e = Global::reproducirSonido(escudos, 1, 5, -1);
    Global::pararSonido(musica);   // the caller never kept the music's channel
    EXPECT_FALSE(engine::audio::isPlaying(m));
    EXPECT_TRUE(engine::audio::isPlaying(t1));
    Global::pararSonido(tap);
    EXPECT_FALSE(engine::audio::isPlaying(t1));
    EXPECT_FALSE(engine::audio::isPlaying(t2));
    EXPECT_TRUE(engine::audio::isPlaying(e));
    EXPECT_TRUE(llamadas("stopAll").empty());
}

// Instances have to be stopped before the sound they play is disposed, and the positions of the
// two recorded calls prove that order. The handle stays readable afterwards, with disposed set,
// which is how a second release and a later play can be turned away.
TEST_F(SonidosTest, ReleaseStopsInstancesFirst) {
    auto s = Global::CargarSonido("sonido_logo.ogg");
    const int c = Global::reproducirSonido(s, 1, 1, -1);
    Global::borrarSonido(s);
    EXPECT_FALSE(engine::audio::isPlaying(c));
    EXPECT_TRUE(s->disposed);
    const long parada = indice("stop", c), baja = indice("dispose");
    ASSERT_GE(parada, 0);
    ASSERT_GE(baja, 0);
    EXPECT_LT(parada, baja);
    Global::borrarSonido(s);   // twice: nothing more
    EXPECT_EQ(llamadas("dispose").size(), 1u);
    EXPECT_EQ(Global::reproducirSonido(s), 0);
}

TEST_F(SonidosTest, TowerTeardownByChannelKeepsTheSharedSound) {
    auto llamas = Global::CargarSonido("sonido_llamas.ogg");
    const int torre1 = Global::reproducirSonido(llamas, 1, 1, -1);
    const int torre2 = Global::reproducirSonido(llamas, 1, 1, -1);
    // A removed tower: pause, stop and release its channel.
    Global::pausarSonido(torre1);
    Global::pararSonido(torre1);
    // Releasing by channel must not dispose the sound, because the other towers play the same
    // handle: torre2 goes on and torre3 can still start.
    Global::borrarSonido(torre1);
    EXPECT_FALSE(llamas->disposed);
    EXPECT_TRUE(engine::audio::isPlaying(torre2));
    const int torre3 = Global::reproducirSonido(llamas, 1, 1, -1);
    EXPECT_NE(torre3, 0);
    EXPECT_TRUE(engine::audio::isPlaying(torre3));
}

// Unlike an ordinary sound, a stream has one instance at a time. A second play returns the running
// channel and ignores the values passed, so the volume stays at 0.3 and is not set back to 1.
TEST_F(SonidosTest, StreamPlayingIsNotPlayedAgain) {
    auto musica = Global::CargarSonido("musica_salvaje.ogg", "stream");
    const int c = Global::reproducirSonido(musica, 1, 1, -1);
    Global::cambiarVolumen(c, 0.3);
    const std::size_t plays = llamadas("play").size();
    EXPECT_EQ(Global::reproducirSonido(musica, 1, 1, -1), c);
    EXPECT_EQ(llamadas("play").size(), plays);
    EXPECT_DOUBLE_EQ(engine::audio::volume(c), 0.3);   // its level is left alone

    // Once stopped, it plays afresh with the values given.
    Global::pararSonido(musica);
    // The new channel may or may not have the old number, so only its state is checked.
    const int d = Global::reproducirSonido(musica, 1, 0.8, -1);
    ASSERT_NE(d, 0);
    EXPECT_TRUE(engine::audio::isPlaying(d));
    EXPECT_DOUBLE_EQ(engine::audio::volume(d), 0.8);
}

TEST_F(SonidosTest, FinishedOneShotFreesItsChannel) {
    auto s = Global::CargarSonido("sonido_tap.ogg");
    const int c = Global::reproducirSonido(s);
    // The backend is told that the sound has ended, and one frame runs before the channel's state
    // is read.
    h.audio().finish(c);
    h.frame();
    EXPECT_FALSE(engine::audio::isPlaying(c));
    // Stopping or re-levelling an ended channel is harmless.
    Global::pararSonido(c);
    // No expectation follows: the test passes if both calls on the ended channel return normally.
    Global::cambiarVolumen(c, 0.5);
}

}  // namespace
