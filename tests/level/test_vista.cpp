// The level view: its layers, the delayed start, and the camera's limits under pan and pinch.
#include <gtest/gtest.h>

#include <random>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/physics.h"
#include "engine/testing.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace {

using engine::TouchPhase;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

HarnessOptions pantalla(double w, double h) {
    HarnessOptions o;
    o.width = w;
    o.height = h;
    return o;
}

// Runs each test on its own harness but on the one global Juego::Estado(), which is therefore
// emptied both before and after. The harness is a member, so it outlives TearDown and the view can
// still be taken down there.
class VistaTest : public ::testing::Test {
protected:
    explicit VistaTest(HarnessOptions o = pantalla(960, 640)) : h(o) {}
    void SetUp() override { Juego::Estado() = {}; }
    void TearDown() override {
        // Must come before the state is emptied, because the state holds the pointer to the group.
        // A test may already have removed the group itself, as the camera test does.
        if (Juego::Estado().vista.grupo) Juego::Estado().vista.grupo->removeSelf();
        Juego::Estado() = {};
        // The flag is global and survives the test that sets it; left on, later tests would get
        // the red grid instead of their squares.
        debugself = false;
    }
    // Loads the data before building the map. The timer for the delayed start is running on
    // return, so a test that wants the final zoom must advance the clock first.
    engine::DisplayObject& abrir(const char* nivel) {
        Juego::Estado().nivel = nivel;
        EXPECT_TRUE(Juego::CargarDatos(nivel));
        Juego::CargarMapa();
        return *Juego::Estado().vista.grupo;
    }
    // The map image covers the whole screen.
    void esperarCubierta() {
        const auto b = Juego::Estado().escenario->contentBounds();
        const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
        EXPECT_LE(b.xMin, 1e-6);
        EXPECT_LE(b.yMin, 1e-6);
        EXPECT_GE(b.xMax, W - 1e-6);
        EXPECT_GE(b.yMax, H - 1e-6);
    }
    Harness h;
};

TEST_F(VistaTest, LayersInDrawingOrder) {
    engine::DisplayObject& g = abrir("mina");
    const auto& e = Juego::Estado();
    const DatosNivel& d = *e.datos;
    int libres = 0;
    for (int i = 1; i <= d.ancho; ++i)
        for (int j = 1; j <= d.alto; ++j) libres += !d.torres(i, j);
    // Has to stop the test, since the loop below indexes cuadros up to libres.
    ASSERT_EQ(static_cast<int>(e.cuadros.size()), libres);
    EXPECT_EQ(g.child(1), e.escenario);
    EXPECT_EQ(e.escenario->imagePath(), "Niveles/mina.jpg");
    // squares, then the row layers 1..alto, then the air layer on top
    for (int k = 0; k < libres; ++k) {
        const auto& q = e.cuadros[static_cast<std::size_t>(k)];
        EXPECT_EQ(g.child(2 + k), q);
        EXPECT_EQ(q->alpha, 0);
        EXPECT_EQ(q->width(), 60);
    }
    // Children count from 1: the picture is 1, the squares are 2 to 1 + libres, and row j follows
    // at 1 + libres + j. The entries of profundidad are also read from index 1.
    for (int j = 1; j <= d.alto; ++j) EXPECT_EQ(g.child(1 + libres + j), e.vista.profundidad[static_cast<std::size_t>(j)]);
    EXPECT_EQ(g.child(g.numChildren()), e.vista.aire);
    ASSERT_EQ(e.vista.aire->numChildren(), 1);
    EXPECT_EQ(e.vista.aire->child(1)->imagePath(), "Niveles/recortemina.png");
    EXPECT_DOUBLE_EQ(e.vista.aire->child(1)->x, 116);
    // the first square is on cell (1, 2), 2 units inside its edges
    const auto esquina = g.localToContent({196 + 2, 216 + 2});
    const auto b = e.cuadros.front()->contentBounds();
    EXPECT_NEAR(b.xMin, esquina.x, 1e-6);
    EXPECT_NEAR(b.yMin, esquina.y, 1e-6);
}

TEST_F(VistaTest, DebugGridMarksEveryCell) {
    // Has to be set before abrir, which builds the squares or the red grid according to it.
    debugself = true;
    engine::DisplayObject& g = abrir("playa");
    EXPECT_TRUE(Juego::Estado().cuadros.empty());
    int rojos = 0;
    for (const auto& c : g.children())
        if (c->kind() == engine::Kind::Rect && c->fillColor == engine::Color{255, 0, 0, 255}) {
            ++rojos;
            EXPECT_EQ(c->width(), 64);
            EXPECT_NEAR(c->alpha, 60.0 / 255, 1e-9);
        }
    EXPECT_EQ(rojos, 18 * 12);
}

TEST_F(VistaTest, DelayedStartZoomsOntoTheGridAndPlaysTheMusic) {
    engine::DisplayObject& g = abrir("pantano");
    const double c = Juego::EscalaCubrir();
    EXPECT_DOUBLE_EQ(g.xScale, c);
    EXPECT_DOUBLE_EQ(g.x, 480);
    EXPECT_DOUBLE_EQ(g.y, 320);
    esperarCubierta();
    // The two steps, to 490 and then 510 ms, bracket the half-second delay: nothing may load
    // before it, and the music must be running just after.
    h.advance(490);
    EXPECT_EQ(h.audio().count("loadStream"), 0);
    h.advance(20);
    EXPECT_EQ(h.audio().count("loadStream", "musica_salvaje.ogg"), 1);
    EXPECT_EQ(h.audio().count("play", "musica_salvaje.ogg"), 1);
    EXPECT_EQ(h.audio().count("load", "sonido_victoria.ogg"), 2);
    h.advance(2100);
    EXPECT_DOUBLE_EQ(g.xScale, Juego::EscalaAjustar());
    EXPECT_DOUBLE_EQ(g.xScale, 640.0 / (64 * 12)) << "the grid's height fills the screen";
    EXPECT_DOUBLE_EQ(g.xScale, g.yScale);
}

// With music off the stream is still loaded, only not played. The setting is put back by hand
// because the fixture doesn't reset Global.
TEST_F(VistaTest, MusicOfTheConstructionLevelsAndNoneWhenSwitchedOff) {
    Global::getConfig().musica = false;
    abrir("paso");
    h.advance(600);
    EXPECT_EQ(h.audio().count("loadStream", "musica_construccion.ogg"), 1);
    EXPECT_EQ(h.audio().count("play"), 0);
    Global::getConfig().musica = true;
}

TEST_F(VistaTest, ADelayedStartOfABattleLeftDoesNothing) {
    engine::DisplayObject& g = abrir("playa");
    g.removeSelf();
    h.advance(600);
    EXPECT_EQ(h.audio().count("loadStream"), 0);
    // nor does a second view's timer run the first one's start
    abrir("playa");
    // The first view is replaced without being removed, so both timers fire. Only the one whose
    // view is still current may load a stream, which makes one load in the whole test.
    abrir("marisma");
    h.advance(600);
    EXPECT_EQ(h.audio().count("loadStream"), 1);
}

TEST_F(VistaTest, PanStopsAtTheMapsEdges) {
    engine::DisplayObject& g = abrir("playa");
    h.advance(3000);   // zoomed onto the grid
    const double s = g.xScale, W = 960, H = 640;
    // Half of what the 1800 x 1200 map overhangs the screen, which is how far the group may move
    // from the centre. At scale 0.8333 that is (1500 - 960) / 2 = 270 across and (1000 - 640) / 2
    // = 180 down.
    const double mx = (1800 * s - W) / 2, my = (1200 * s - H) / 2;
    const std::vector<std::tuple<double, double, double, double>> arrastres = {
        {100, 100, 900, 600},   // far right and down
        {900, 600, 50, 20},     // far left and up
        {500, 300, 520, 310},   // a small move inside the limits
    };
    for (auto [x0, y0, x1, y1] : arrastres) {
        // Read before the drag, since each move starts where the last one stopped. After the
        // second drag the group rests at (210, 140), so the small third move ends at (230, 150),
        // clear of the limits.
        const double gx = g.x, gy = g.y;
        h.drag(x0, y0, x1, y1);
        EXPECT_DOUBLE_EQ(g.x, std::clamp(gx + (x1 - x0), W / 2 - mx, W / 2 + mx));
        EXPECT_DOUBLE_EQ(g.y, std::clamp(gy + (y1 - y0), H / 2 - my, H / 2 + my));
        esperarCubierta();
    }
    EXPECT_DOUBLE_EQ(g.xScale, s) << "one finger never zooms";
}

TEST_F(VistaTest, FingersAreTrackedOneAndTwoAtATime) {
    engine::DisplayObject& g = abrir("playa");
    h.advance(3000);
    g.x = 480;
    g.y = 320;
    const double s = g.xScale;
    h.touch(1, TouchPhase::Began, 400, 300);
    h.touch(2, TouchPhase::Began, 600, 300);
    h.touch(3, TouchPhase::Began, 500, 500);
    h.touch(3, TouchPhase::Moved, 300, 100);
    EXPECT_DOUBLE_EQ(g.xScale, s) << "a third finger neither zooms";
    EXPECT_DOUBLE_EQ(g.x, 480) << "nor pans";
    h.touch(2, TouchPhase::Moved, 650, 300);   // apart by 50: zoom in
    // The change in finger distance, over 1000, times the cover scale: from 200 to 250 units adds
    // 0.05 x 0.5333 = 0.0267.
    EXPECT_NEAR(g.xScale, s + 50.0 / 1000 * Juego::EscalaCubrir(), 1e-12);
    h.touch(2, TouchPhase::Ended, 650, 300);
    // Finger 1 still counts from (400, 300), where it went down, so the view moves by (20, 10)
    // without a jump when the pinch ends.
    h.touch(1, TouchPhase::Moved, 420, 310);   // the finger left pans
    EXPECT_DOUBLE_EQ(g.x, 500);
    EXPECT_DOUBLE_EQ(g.y, 330);
    h.touch(1, TouchPhase::Cancelled, 420, 310);
    EXPECT_FALSE(Juego::Estado().dedos.dedo1);
    EXPECT_FALSE(Juego::Estado().dedos.dedo2);
    h.touch(1, TouchPhase::Moved, 480, 330);
    EXPECT_DOUBLE_EQ(g.x, 500) << "a cancelled finger is forgotten";
    h.touch(3, TouchPhase::Ended, 300, 100);
}

// A battle on the view: a controller holding one flame tower near the bottom right.
class VistaConTorreTest : public VistaTest {
protected:
    // Builds the view first, because physics needs its group and the controller its row layers.
    // The clock is run past the opening zoom so that no test meets a moving scale.
    void SetUp() override {
        VistaTest::SetUp();
        grupo = &abrir("playa");
        h.advance(3000);
        partidas = Datos::partidasIniciales();
        hud.grupo = engine::display::newGroup();
        for (auto* t : {&hud.oro_texto, &hud.oro_textob, &hud.vidas_texto, &hud.vidas_textob}) {
            *t = engine::display::newText("", 0, 0, "UnZialish", 20);
            hud.grupo->insert(*t);
        }
        engine::physics::start(grupo->shared_from_this());
        auto& e = Juego::Estado();
        e.control = Fabrica::controlFabrica(*e.datos, hud, e.vista.profundidad, 1, partidas);
        // cell (17, 11): map point (1380, 888)
        e.control->nuevaTorre("lanzallamas", 17, 11, 1380, 888, e.datos->validos);
        torre = e.control->torres.back();
    }
    // The controller clears its objects while the view and physics still exist. The base teardown
    // comes last because it empties the state that holds the controller.
    void TearDown() override {
        if (auto& c = Juego::Estado().control) c->borrarTodo();
        hud.grupo->removeSelf();
        engine::physics::stop();
        VistaTest::TearDown();
    }
    // The volume last set on a channel.
    std::optional<double> volumen(int canal) {
        // Goes through the whole call log and keeps the last match; empty if the channel's volume
        // was never set.
        std::optional<double> v;
        for (const auto& c : h.audio().calls)
            if (c.op == "volume" && c.channel == canal) v = c.value;
        return v;
    }
    engine::DisplayObject* grupo = nullptr;
    Partidas partidas;
    InterfazJuego hud;
    std::shared_ptr<Torre> torre;
};

TEST_F(VistaConTorreTest, FlameLoopsFollowTheView) {
    // At scale 1 the map overhangs enough for the view to get out of the tower's hearing.
    grupo->xScale = grupo->yScale = 1;
    const double factor = torre->info.volumen.value_or(1);
    const int antes = h.audio().count("volume");
    h.drag(300, 300, 310, 310);
    EXPECT_EQ(h.audio().count("volume"), antes) << "no loop yet: nothing to set";
    auto bucle = Global::CargarSonido("sonido_lanzallamas.ogg");
    torre->sonido = Global::reproducirSonido(bucle, 1, 1, -1);
    ASSERT_NE(torre->sonido, 0);
    // Pan to the top left corner of the map: the view point is far from the tower.
    h.drag(100, 100, 900, 600);
    h.drag(100, 100, 900, 600);
    // In the corner the view's middle is at (0.267, 0.267) of the map and the tower at (0.767,
    // 0.74), so d is about 0.69. The formula below would give -0.03, and the volume stops at 0.
    EXPECT_DOUBLE_EQ(*volumen(torre->sonido), 0);
    // Back to the centre: d = |(1380 / 1800, 888 / 1200) - (0.5, 0.5)|.
    grupo->x = 480;
    grupo->y = 320;
    // Moving the group directly sends no touch, so the volume would stay as it was. Two opposite
    // drags of one unit trigger the update and end exactly on the centre, where d is 0.359 and the
    // volume 0.46 times the factor.
    h.drag(480, 320, 481, 320);
    h.drag(481, 320, 480, 320);
    const double d = std::hypot(1380.0 / 1800 - 0.5, 888.0 / 1200 - 0.5);
    EXPECT_NEAR(*volumen(torre->sonido), (1 - 1.5 * d) * factor, 1e-9);
    Global::borrarSonido(bucle);
}

TEST_F(VistaConTorreTest, ATapOnTheMapClosesTheTowerMenu) {
    auto& c = *Juego::Estado().control;
    c.seleccionarTorre(*torre);
    ASSERT_EQ(c.torreSeleccionada, torre);
    // The tower is drawn near (880, 560) at this zoom, so the tap lands on bare map.
    h.tap(100, 100);
    EXPECT_EQ(c.torreSeleccionada, nullptr);
}

// Pinch and pan in any order on screens of several shapes: the scale stays between the cover
// scale and the upper bound (1, or the opening zoom when that is larger), and the map always
// covers the screen.
class CamaraTest : public VistaTest, public ::testing::WithParamInterface<std::pair<double, double>> {
protected:
    // GetParam is static in GoogleTest, so it can be used here although VistaTest is constructed
    // before the parameter base.
    CamaraTest() : VistaTest(pantalla(GetParam().first, GetParam().second)) {}
};

TEST_P(CamaraTest, LimitsHoldUnderAnyGesture) {
    for (const char* nivel : {"playa", "templo"}) {
        SCOPED_TRACE(nivel);
        engine::DisplayObject& g = abrir(nivel);
        h.advance(3000);
        esperarCubierta();   // the opening zoom too, on a tall screen as well
        const double c = Juego::EscalaCubrir(), f = Juego::EscalaAjustar();
        // On the 2400 x 1600 screen the opening zoom for "playa" is 2.08 and the cover scale 1.33,
        // so a plain bound of 1 would leave the map too small to cover.
        const double tope = std::max(1.0, f);
        const double W = GetParam().first, H = GetParam().second;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> px(0, W), py(0, H);
        double mayor = 0, menor = 1e9;
        for (int gesto = 0; gesto < 40; ++gesto) {
            const bool pinza = gesto % 2 == 0;
            h.touch(1, TouchPhase::Began, px(rng), py(rng));
            if (pinza) h.touch(2, TouchPhase::Began, px(rng), py(rng));
            for (int paso = 0; paso < 6; ++paso) {
                // A pinch moves its two fingers in turn; a pan moves only finger 1. The limits are
                // checked after every move, not just at the end of the gesture.
                h.touch(pinza && paso % 2 ? 2 : 1, TouchPhase::Moved, px(rng), py(rng));
                EXPECT_GE(g.xScale, c - 1e-12);
                EXPECT_LE(g.xScale, tope + 1e-12);
                EXPECT_DOUBLE_EQ(g.xScale, g.yScale);
                esperarCubierta();
                mayor = std::max(mayor, g.xScale);
                menor = std::min(menor, g.xScale);
            }
            h.touch(1, TouchPhase::Ended, 0, 0);
            if (pinza) h.touch(2, TouchPhase::Ended, 0, 0);
        }
        // the extremes are reached and held: fingers spread across the screen again and
        // again, then pinched together again and again
        auto pinza = [&](double desde, double hasta) {
            h.touch(1, TouchPhase::Began, W / 2 - desde, H / 2);
            h.touch(2, TouchPhase::Began, W / 2 + desde, H / 2);
            h.touch(2, TouchPhase::Moved, W / 2 + hasta, H / 2);
            h.touch(1, TouchPhase::Moved, W / 2 - hasta, H / 2);
            h.touch(1, TouchPhase::Ended, W / 2 - hasta, H / 2);
            h.touch(2, TouchPhase::Ended, W / 2 + hasta, H / 2);
            esperarCubierta();
        };
        for (int k = 0; k < 30; ++k) pinza(1, W * 0.45);
        // Compared without slack: however many gestures push against a limit, the scale must rest
        // on the limit itself.
        EXPECT_DOUBLE_EQ(g.xScale, tope);
        for (int k = 0; k < 30; ++k) pinza(W * 0.45, 1);
        EXPECT_DOUBLE_EQ(g.xScale, c);
        // TearDown removes only the group the state holds at the end, so the first level's view
        // has to go before the second opens.
        g.removeSelf();
    }
}

// The map is 3:2. Two screens share that shape, 1280 x 720 is wider, so its width sets the cover
// scale (0.711), and the other two are taller, so their height does (0.64 and 0.667).
INSTANTIATE_TEST_SUITE_P(Pantallas, CamaraTest,
                         ::testing::Values(std::make_pair(960.0, 640.0), std::make_pair(1280.0, 720.0),
                                           std::make_pair(1024.0, 768.0), std::make_pair(2400.0, 1600.0),
                                           std::make_pair(480.0, 800.0)));

}  // namespace
