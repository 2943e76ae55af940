// Timed sequences: objects, geometry, fades, durations, self-removal and their edge cases.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "app/Textos.h"
#include "app/Videos.h"
#include "engine/images.h"
#include "engine/testing.h"

namespace {

using engine::ObjectPtr;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

constexpr double W = 960, H = 640;
// Positions are laid out on a 900 by 600 base and scaled to the screen. Here both factors are
// about 1.0667, so a width of 361 becomes about 385.07.
constexpr double SX = W / 900, SY = H / 600;

// The Harness is a member, so the engine exists before SetUp and outlives TearDown, and both
// resets run with it in place. Global and Videos keep state between tests, which is why they are
// reset at either end.
class VideosTest : public ::testing::Test {
protected:
    static HarnessOptions opciones() {
        HarnessOptions o;
        o.width = W;
        o.height = H;
        return o;
    }
    Harness h{opciones()};

    void SetUp() override {
        Global::reiniciar();
        Videos::reiniciar();
        Global::setConfig(Datos::configuracionInicial("en"));
    }
    void TearDown() override {
        Videos::reiniciar();
        Global::reiniciar();
    }

    // Returns the stage's children as a snapshot in drawing order, with later objects at higher
    // indexes. The pointers in it keep the objects readable after removal, and several tests rely
    // on that to check removed() and alpha.
    std::vector<ObjectPtr> enPantalla() const { return engine::display::stage().children(); }
    std::size_t cuenta(const std::string& op) {
        std::size_t n = 0;
        for (const auto& c : h.audio().calls) n += c.op == op;
        return n;
    }
    // Advances to `t` ms after the test's start.
    void hasta(double t) { h.advance(t - h.now(), 10); }   // whole ms: no drift at the edges

    // The opacity in the fill colour and the object's alpha are separate: fades move alpha, while
    // the fill stays as created. A failed ASSERT here leaves only this helper, and the calling
    // test carries on.
    static void esNegroCompleto(const ObjectPtr& o, int opacidad, double alpha) {
        ASSERT_EQ(o->kind(), engine::Kind::Rect);
        EXPECT_EQ(o->fillColor, (engine::Color{0, 0, 0, opacidad}));
        EXPECT_DOUBLE_EQ(o->alpha, alpha);
        const auto b = o->contentBounds();
        EXPECT_NEAR(b.xMin, 0, 1e-6);
        EXPECT_NEAR(b.yMin, 0, 1e-6);
        EXPECT_NEAR(b.xMax, W, 1e-6);
        EXPECT_NEAR(b.yMax, H, 1e-6);
    }
    static void esPantallaCompleta(const ObjectPtr& o, const std::string& ruta) {
        ASSERT_EQ(o->kind(), engine::Kind::Image);
        EXPECT_EQ(o->imagePath(), ruta);
        const auto b = o->contentBounds();
        EXPECT_NEAR(b.xMin, 0, 1e-6);
        EXPECT_NEAR(b.yMin, 0, 1e-6);
        EXPECT_NEAR(b.xMax, W, 1e-6);
        EXPECT_NEAR(b.yMax, H, 1e-6);
    }
};

// The logo fades in over 4000 ms and out over the next 1000, which adds up to the 5000 that Play
// returns. The length does not end the sequence: its objects stay on stage, transparent logo
// included, until Stop.
TEST_F(VideosTest, EmpresaFadesTheLogoAndPlaysItsSound) {
    const double t0 = h.now();
    EXPECT_EQ(Videos::Play("Empresa"), 5000);
    auto objs = enPantalla();
    ASSERT_EQ(objs.size(), 2u);
    esNegroCompleto(objs[0], 255, 1);
    esPantallaCompleta(objs[1], "Menu/logo_empresa.jpg");
    auto logo = objs[1];
    EXPECT_DOUBLE_EQ(logo->alpha, 0);

    ASSERT_EQ(cuenta("load"), 1u);
    EXPECT_EQ(cuenta("loadStream"), 0u);
    ASSERT_EQ(cuenta("play"), 1u);
    for (const auto& c : h.audio().calls) {
        if (c.op == "load") {
            EXPECT_NE(c.path.find("Sonidos/sonido_logo.ogg"), std::string::npos);
        }
        if (c.op == "play") {
            EXPECT_EQ(c.value, 0);
        }
        if (c.op == "pitch" || c.op == "volume") {
            EXPECT_EQ(c.value, 1);
        }
    }

    hasta(t0 + 2000);
    EXPECT_NEAR(logo->alpha, 0.5, 0.02);
    hasta(t0 + 4000);
    EXPECT_NEAR(logo->alpha, 1, 0.02);
    // Halfway through the fade out: 500 of its 1000 ms have passed.
    hasta(t0 + 4500);
    EXPECT_NEAR(logo->alpha, 0.5, 0.03);
    hasta(t0 + 5200);
    EXPECT_DOUBLE_EQ(logo->alpha, 0);
    hasta(t0 + 9000);   // stays until Stop
    EXPECT_EQ(enPantalla().size(), 2u);
    EXPECT_EQ(Videos::actual(), "Empresa");

    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());
    // Stop also releases the logo sound that Play loaded.
    EXPECT_EQ(cuenta("dispose"), 1u);
    EXPECT_FALSE(Videos::hayActual());
}

TEST_F(VideosTest, EmpresaWithSoundOffPlaysNothing) {
    Global::getConfig().sonido = false;
    EXPECT_EQ(Videos::Play("Empresa"), 5000);
    EXPECT_TRUE(h.audio().calls.empty());
    EXPECT_EQ(enPantalla().size(), 2u);
    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());
    EXPECT_TRUE(h.audio().calls.empty());
}

// Stopping at 1000 leaves the logo about a quarter visible. The clock then runs to 6000, past the
// fade out due from 4000 to 5000, and an unchanged alpha shows that both the running fade and the
// pending one were cancelled.
TEST_F(VideosTest, StopEarlyCancelsTheTimedFadeOut) {
    const double t0 = h.now();
    Videos::Play("Empresa");
    auto objs = enPantalla();
    hasta(t0 + 1000);
    const double alpha = objs[1]->alpha;
    Videos::Stop();
    EXPECT_TRUE(objs[0]->removed());
    EXPECT_TRUE(objs[1]->removed());
    hasta(t0 + 6000);
    EXPECT_DOUBLE_EQ(objs[1]->alpha, alpha);   // neither faded in further nor out
    EXPECT_TRUE(enPantalla().empty());
}

// The logo is half visible at 1500 and complete at 3000, when the title is halfway in. Both are
// half gone at 6500 and fully gone after the 7000 that Play returns, yet all three objects wait
// for Stop.
TEST_F(VideosTest, JuegoShowsLogoThenTitleThenFadesBoth) {
    const double t0 = h.now();
    EXPECT_EQ(Videos::Play("Juego"), 7000);
    auto objs = enPantalla();
    ASSERT_EQ(objs.size(), 3u);
    esNegroCompleto(objs[0], 255, 1);
    esPantallaCompleta(objs[1], "Menu/logo_juego.jpg");
    auto logo = objs[1], titulo = objs[2];
    ASSERT_EQ(titulo->kind(), engine::Kind::Image);
    EXPECT_EQ(titulo->imagePath(), "Menu/titulo.png");
    const auto b = titulo->contentBounds();
    // The title's size and centre are scaled from the base layout: 361 by 123 around (362, 103)
    // becomes about 385.07 by 131.2 around (386.13, 109.87).
    EXPECT_NEAR(b.width(), 361 * SX, 1e-6);
    EXPECT_NEAR(b.height(), 123 * SY, 1e-6);
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 362 * SX, 1e-6);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 103 * SY, 1e-6);
    EXPECT_TRUE(h.audio().calls.empty());

    hasta(t0 + 1500);
    EXPECT_NEAR(logo->alpha, 0.5, 0.02);
    EXPECT_DOUBLE_EQ(titulo->alpha, 0);
    hasta(t0 + 3000);
    EXPECT_DOUBLE_EQ(logo->alpha, 1);
    EXPECT_NEAR(titulo->alpha, 0.5, 0.02);
    hasta(t0 + 5000);
    EXPECT_DOUBLE_EQ(titulo->alpha, 1);
    hasta(t0 + 6500);
    EXPECT_NEAR(logo->alpha, 0.5, 0.03);
    EXPECT_NEAR(titulo->alpha, 0.5, 0.03);
    hasta(t0 + 7200);
    EXPECT_DOUBLE_EQ(logo->alpha, 0);
    EXPECT_DOUBLE_EQ(titulo->alpha, 0);
    EXPECT_EQ(enPantalla().size(), 3u);
    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());
}

// This sequence ends by itself at the very time Play returns. The clock moves in steps of 10 ms,
// so 3990 is the last step at which the picture must still be there.
TEST_F(VideosTest, MenuFadeRemovesItself) {
    const double t0 = h.now();
    EXPECT_EQ(Videos::Play("Menu"), 4000);
    auto objs = enPantalla();
    ASSERT_EQ(objs.size(), 1u);
    esPantallaCompleta(objs[0], "Menu/fondo_blur.jpg");
    EXPECT_DOUBLE_EQ(objs[0]->alpha, 1);
    hasta(t0 + 2000);
    EXPECT_NEAR(objs[0]->alpha, 0.5, 0.02);
    hasta(t0 + 3990);
    EXPECT_FALSE(objs[0]->removed());
    hasta(t0 + 4000);
    EXPECT_TRUE(objs[0]->removed());
    EXPECT_FALSE(Videos::hayActual());
    Videos::Stop();   // nothing current: nothing happens
}

// A null texto means the expected string is built from text 6 in that language. opacidad is the
// black fill's own: 255 hides what lies behind, while 200 lets some of it through.
struct CasoCarga {
    const char* secuencia;
    const char* idioma;
    const char* texto;   // as shown
    int opacidad;
};

TEST_F(VideosTest, LoadingScreensInEachLanguage) {
    const CasoCarga casos[] = {
        {"Carga", "en", "Loading...", 255},
        {"Carga", "fr", "En charge...", 255},
        {"Carga", "it", "Caricare...", 255},
        {"Carga2", "es", nullptr, 200},
        {"Carga2", "pt", nullptr, 200},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.secuencia) + " " + c.idioma);
        // A length of 0 says that the sequence has no end of its own and stays until Stop, which
        // the 10 seconds further down confirm.
        EXPECT_EQ(Videos::Play(c.secuencia, c.idioma), 0);
        auto objs = enPantalla();
        ASSERT_EQ(objs.size(), 2u);
        esNegroCompleto(objs[0], c.opacidad, 1);
        const auto& t = objs[1];
        ASSERT_EQ(t->kind(), engine::Kind::Text);
        // For Carga2 in Spanish this gives "Cargando...".
        const std::string esperado = c.texto ? c.texto : getTexto(6, c.idioma) + "...";
        EXPECT_EQ(t->text(), esperado);
        EXPECT_EQ(t->font(), "UnZialish");
        EXPECT_NEAR(t->fontSize(), 32 * (SX + SY) / 2, 1e-9);
        EXPECT_EQ(t->textColor, (engine::Color{255, 255, 255, 255}));
        const auto b = t->contentBounds();
        // The text's top left corner sits 32 base units from the left and 64 above the bottom
        // edge, at about (34.13, 571.73) on this screen.
        EXPECT_NEAR(b.xMin, 32 * SX, 1e-6);
        EXPECT_NEAR(b.yMin, H - 64 * SY, 1e-6);
        h.advance(10000);   // nothing moves, nothing goes
        EXPECT_EQ(enPantalla().size(), 2u);
        EXPECT_DOUBLE_EQ(objs[0]->alpha, 1);
        Videos::Stop();
        EXPECT_TRUE(enPantalla().empty());
    }
}

// Two fades that remove themselves may overlap. fundidoOff runs from 0 to 1500 and fundidoOn,
// started at 750, from there to 1750, so starting the second must not remove the first.
TEST_F(VideosTest, FadesToAndFromBlack) {
    const double t0 = h.now();
    EXPECT_EQ(Videos::Play("fundidoOff"), 1500);
    auto off = enPantalla().at(0);
    esNegroCompleto(off, 255, 1);
    hasta(t0 + 750);
    EXPECT_NEAR(off->alpha, 0.5, 0.02);

    EXPECT_EQ(Videos::Play("fundidoOn"), 1000);
    auto on = enPantalla().at(1);
    esNegroCompleto(on, 255, 0);
    // 500 ms after its start at 750, the second fade is halfway through its 1000.
    hasta(t0 + 1250);
    EXPECT_NEAR(on->alpha, 0.5, 0.02);

    // The first goes at its own time; the second stays current and keeps fading in.
    hasta(t0 + 1500);
    EXPECT_TRUE(off->removed());
    EXPECT_FALSE(on->removed());
    EXPECT_EQ(Videos::actual(), "fundidoOn");
    hasta(t0 + 1740);
    EXPECT_FALSE(on->removed());
    hasta(t0 + 1750);
    EXPECT_TRUE(on->removed());
    EXPECT_FALSE(Videos::hayActual());
}

// When the menu fade's time comes at 4000, it removes its own picture and must leave alone the
// loading screen that has since become current.
TEST_F(VideosTest, LoadingScreenOverTheMenuFadeOutlivesIt) {
    const double t0 = h.now();
    Videos::Play("Menu");
    auto fondo = enPantalla().at(0);
    hasta(t0 + 2000);
    Videos::Play("Carga", "en");
    hasta(t0 + 4000);
    EXPECT_TRUE(fondo->removed());
    EXPECT_EQ(enPantalla().size(), 2u);
    EXPECT_EQ(Videos::actual(), "Carga");
    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());
}

// The stopped fade was due to end at 1000, and the clock passes that while Carga is up. A removal
// that simply took down whatever is current would take the loading screen away.
TEST_F(VideosTest, StoppedFadeLeavesTheNextSequenceAlone) {
    Videos::Play("fundidoOn");
    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());
    Videos::Play("Carga", "en");
    h.advance(1500);   // the stopped fade's own timer comes and finds nothing to do
    EXPECT_EQ(enPantalla().size(), 2u);
    EXPECT_EQ(Videos::actual(), "Carga");
}

// Both timers fall due at the same moment, and the one set inside Play was set first. Callers can
// therefore wait for the returned length and find the black already gone.
TEST_F(VideosTest, CallerTimerOfTheSameLengthFiresAfterTheSelfRemoval) {
    const int d = Videos::Play("fundidoOff");
    auto negro = enPantalla().at(0);
    bool visto = false, yaQuitado = false;
    engine::timer::performWithDelay(d, [&](const engine::TimerEvent&) {
        visto = true;
        yaQuitado = negro->removed();
    });
    h.advance(d + 100);
    // Without this check, a timer that never fired would look the same as a removal that came too
    // late.
    EXPECT_TRUE(visto);
    EXPECT_TRUE(yaQuitado);
}

// The button is created first and so lies under the full-screen black. One tap during each
// sequence has to reach it, which gives the count of 2.
TEST_F(VideosTest, SequencesTakeNoInput) {
    auto boton = engine::display::newRect(100, 100, 200, 200);
    int taps = 0;
    boton->addTapListener([&](engine::TapEvent&) { ++taps; return true; });
    Videos::Play("Carga", "en");
    h.tap(150, 150);
    Videos::Stop();
    Videos::Play("Juego");
    h.tap(150, 150);
    EXPECT_EQ(taps, 2);
}

// An unknown name returns 0, just as a loading screen does, so the return value cannot tell them
// apart; hayActual() and actual() can.
TEST_F(VideosTest, UnknownNameShowsNothing) {
    EXPECT_EQ(Videos::Play("Creditos"), 0);
    EXPECT_TRUE(enPantalla().empty());
    EXPECT_TRUE(h.audio().calls.empty());
    EXPECT_FALSE(Videos::hayActual());
    Videos::Stop();
    EXPECT_TRUE(enPantalla().empty());

    // Nor does it take away the sequence that is up.
    Videos::Play("Carga", "en");
    EXPECT_EQ(Videos::Play("Creditos"), 0);
    EXPECT_EQ(enPantalla().size(), 2u);
    EXPECT_EQ(Videos::actual(), "Carga");
}

// A sequence without self-removal is taken down when the next one starts, unlike the fades, which
// may overlap. Otherwise the stage would hold four objects after Empresa, not two.
TEST_F(VideosTest, AStayingSequenceIsReplacedNotLeftBehind) {
    Videos::Play("Carga", "en");
    auto viejos = enPantalla();
    Videos::Play("Empresa");
    EXPECT_TRUE(viejos[0]->removed());
    EXPECT_TRUE(viejos[1]->removed());
    EXPECT_EQ(enPantalla().size(), 2u);
    Videos::Play("Juego");   // the logo sound goes with its sequence
    EXPECT_EQ(cuenta("dispose"), 1u);
    EXPECT_EQ(enPantalla().size(), 3u);
}

}  // namespace

namespace {

// The end of a loading screen is when the next screen's pictures are decoded and the last
// screen's released; other sequences ending ask for nothing.
TEST_F(VideosTest, OnlyALoadingScreensEndSettlesThePictures) {
    // takeSettle() hands over a pending request and clears it, so this first call drops one left
    // from before the loop.
    engine::images::takeSettle();
    for (const char* s : {"Carga", "Carga2", "Juego"}) {
        SCOPED_TRACE(s);
        Videos::Play(s, "en");
        EXPECT_FALSE(engine::images::takeSettle());
        Videos::Stop();
        // Converting to std::string makes this compare the text; two plain character pointers
        // would be compared by address.
        EXPECT_EQ(engine::images::takeSettle().has_value(), std::string(s) != "Juego");
    }
}

}  // namespace

