// The campaign map: markers and footprints by the slot's progress, pan and pinch within limits
// that keep the map over the whole screen, the keys, and the exit question.
#include <random>

#include "fixture.h"

namespace menutest {
namespace {

class MapaTest : public MenuTest {
protected:
    void mostrar(int nivel, int slot = 1) {
        abrir();
        Global::getSaved().slot(slot).creada = true;
        Global::getSaved().slot(slot).nivel = nivel;
        Menu::MostrarMapa(slot);
        ASSERT_TRUE(mapa());
    }
    engine::DisplayObject& grupo() { return *mapa()->grupo; }
    // The map picture's bounds on screen cover the screen, and its scale is within the limits.
    void cubre(double W, double H, const std::string& que) {
        const auto b = mapa()->mapa->contentBounds();
        ASSERT_LE(b.xMin, 1e-6) << que;
        ASSERT_LE(b.yMin, 1e-6) << que;
        ASSERT_GE(b.xMax, W - 1e-6) << que;
        ASSERT_GE(b.yMax, H - 1e-6) << que;
        ASSERT_GE(grupo().xScale, W / 900 - 1e-12) << que;
        ASSERT_LE(grupo().xScale, 2 * W / 900 + 1e-12) << que;
    }
    int sombras() {
        return static_cast<int>(
            engine::findAll([](const engine::DisplayObject& o) { return o.name == "ventana_oscurecido" && !o.removed(); })
                .size());
    }
};

TEST_F(MapaTest, MarkersAndFootprintsFollowTheSlotsProgress) {
    const char* ids[12] = {"playa", "marisma", "pantano", "paso", "mina", "ruinas",
                           "ciudad", "muro", "fuerte", "isla", "arbol", "templo"};
    for (int nivel : {1, 2, 7, 12, 13}) {
        SCOPED_TRACE(nivel);
        nuevo();
        mostrar(nivel, 2);
        EXPECT_EQ(fase(), Global::kMapaCampanya);
        const int abiertos = std::min(nivel, 12);
        std::vector<std::string> orden;   // drawing order below the back control
        for (const auto& o : mapa()->contenido->children()) orden.push_back(o->imagePath());
        std::vector<std::string> esperado = {"Menu/mapa/mapacamp.jpg", "Menu/mapa/back.png"};
        for (int i = 1; i <= 12; ++i) {
            const bool abierto = i <= abiertos;
            if (abierto && i >= 2) esperado.push_back("Menu/mapa/" + std::to_string(i - 1) + ".png");
            esperado.push_back(std::string("Menu/mapa/") + ids[i - 1] + (abierto ? ".png" : "bn.png"));
            EXPECT_EQ(mapa()->niveles[i - 1].activo(), abierto) << ids[i - 1];
            EXPECT_EQ(static_cast<bool>(mapa()->huellas[i == 1 ? 0 : i - 2]), i >= 2 ? abierto : abiertos >= 2);
        }
        EXPECT_EQ(orden, esperado);
        for (const auto& o : mapa()->contenido->children()) EXPECT_FALSE(o->isPlaceholder()) << o->imagePath();
    }
    // Placed by their centres in the 900 x 600 map: "templo" at (834, 57), footprint 11 at (756, 111).
    const auto t = mapa()->niveles[11].obj->contentBounds();
    EXPECT_NEAR((t.xMin + t.xMax) / 2, 834 * 960.0 / 900, 1e-6);
    EXPECT_NEAR((t.yMin + t.yMax) / 2, 57 * 640.0 / 600, 1e-6);
    EXPECT_NEAR(mapa()->huellas[10]->x, 756, 1e-9);
    Menu::MostrarMapa(4);   // the skirmish slot has no map
    EXPECT_TRUE(h->consoleHas("Menu: no campaign map for slot 4"));
}

TEST_F(MapaTest, PanAndZoomKeepTheMapOverTheWholeScreenAtEveryWindowSize) {
    for (auto [W, H] : std::vector<std::pair<double, double>>{{960, 640}, {1280, 720}, {800, 800}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
        nuevo(W, H);
        mostrar(13);
        const double sx = W / 900, sy = H / 600;
        // At the base scale it moves neither by finger nor by key.
        h->drag(W / 2, H / 2, W / 2 + 200, H / 2 + 100);
        for (const char* k : {"left", "up", "right", "down"}) h->keyPress(k);
        EXPECT_DOUBLE_EQ(grupo().x, W / 2);
        EXPECT_DOUBLE_EQ(grupo().y, H / 2);
        cubre(W, H, "base");
        // Zoomed in it pans until an edge of the map meets that edge of the screen.
        Menu::ZoomMapa(0.5);
        for (int k = 0; k < 3; ++k) h->drag(0.05 * W, 0.05 * H, 0.95 * W, 0.95 * H, 4);
        EXPECT_NEAR(mapa()->mapa->contentBounds().xMin, 0, 1e-6);
        EXPECT_NEAR(mapa()->mapa->contentBounds().yMin, 0, 1e-6);
        for (int k = 0; k < 3; ++k) h->drag(0.95 * W, 0.95 * H, 0.05 * W, 0.05 * H, 4);
        EXPECT_NEAR(mapa()->mapa->contentBounds().xMax, W, 1e-6);
        EXPECT_NEAR(mapa()->mapa->contentBounds().yMax, H, 1e-6);
        // A mixed sequence of drags, pinches, keys and zooms never uncovers the screen. The markers
        // stay off: a tap among the drags would open the level select over the map.
        for (auto& n : mapa()->niveles) n.desactivar();
        std::mt19937 azar(static_cast<unsigned>(W + H));
        std::uniform_real_distribution<double> x(0, W), y(0, H), f(0.3, 3);
        const char* teclas[] = {"left", "right", "up", "down", "center", "search"};
        for (int paso = 0; paso < 120; ++paso) {
            switch (paso % 4) {
                case 0: h->drag(x(azar), y(azar), x(azar), y(azar), 3); break;
                case 1: {
                    const double cx = x(azar), cy = y(azar), d = 60, factor = f(azar);
                    h->touch(1, TouchPhase::Began, cx - d, cy);
                    h->touch(2, TouchPhase::Began, cx + d, cy);
                    for (int i = 1; i <= 3; ++i) {
                        h->frame();
                        h->touch(2, TouchPhase::Moved, cx + d * (1 + (factor - 1) * i / 3), cy);
                        cubre(W, H, "pinch " + std::to_string(paso));
                    }
                    h->touch(1, TouchPhase::Ended, cx - d, cy);
                    h->touch(2, TouchPhase::Ended, cx + d * factor, cy);
                    break;
                }
                case 2: h->keyPress(teclas[azar() % 6]); break;
                default: Menu::ZoomMapa(std::uniform_real_distribution<double>(-1, 1)(azar));
            }
            cubre(W, H, "step " + std::to_string(paso));
        }
        // "center" puts it back in the middle at the base scale.
        h->keyPress("center");
        EXPECT_DOUBLE_EQ(grupo().x, W / 2);
        EXPECT_DOUBLE_EQ(grupo().xScale, sx);
        EXPECT_DOUBLE_EQ(grupo().yScale, sy);
    }
}

TEST_F(MapaTest, PinchZoomsByTheFingersSpreadWithinItsLimits) {
    mostrar(1);
    const double sx = 960.0 / 900, sy = 640.0 / 600;
    h->touch(1, TouchPhase::Began, 400, 300);
    h->touch(2, TouchPhase::Began, 500, 300);
    h->touch(2, TouchPhase::Moved, 600, 300);   // spread by 100: a tenth of the base scale
    EXPECT_NEAR(grupo().xScale, 1.1 * sx, 1e-12);
    EXPECT_NEAR(grupo().yScale, 1.1 * sy, 1e-12);
    h->touch(2, TouchPhase::Moved, 401, 300);   // below the base: stops at the base
    EXPECT_DOUBLE_EQ(grupo().xScale, sx);
    EXPECT_DOUBLE_EQ(grupo().yScale, sy);
    h->touch(1, TouchPhase::Ended, 400, 300);
    h->touch(2, TouchPhase::Ended, 401, 300);
    for (int k = 0; k < 2; ++k) {   // two wide spreads: past twice the base, stops there
        h->touch(1, TouchPhase::Began, 10, 300);
        h->touch(2, TouchPhase::Began, 20, 300);
        h->touch(2, TouchPhase::Moved, 950, 300);
        h->touch(1, TouchPhase::Ended, 10, 300);
        h->touch(2, TouchPhase::Ended, 950, 300);
    }
    EXPECT_DOUBLE_EQ(grupo().xScale, 2 * sx);
    EXPECT_DOUBLE_EQ(grupo().yScale, 2 * sy);
    h->keyPress("center");
    // The search key zooms in by a tenth on the press only.
    h->key("search", KeyPhase::Down);
    h->key("search", KeyPhase::Up);
    EXPECT_NEAR(grupo().xScale, 1.1 * sx, 1e-12);
    // One press of a direction moves the map twice, 8 units each time.
    const double x0 = grupo().x;
    h->keyPress("left");
    EXPECT_NEAR(grupo().x, x0 - 16, 1e-9);
}

TEST_F(MapaTest, FingersAreFollowedUntilTheyEnd) {
    mostrar(1);
    Menu::ZoomMapa(1);
    const double x0 = grupo().x, y0 = grupo().y, escala = grupo().xScale;
    h->touch(1, TouchPhase::Began, 500, 300);
    h->touch(1, TouchPhase::Moved, 480, 300);
    EXPECT_NEAR(grupo().x, x0 - 20, 1e-9);
    h->touch(1, TouchPhase::Moved, 470, 290);
    EXPECT_NEAR(grupo().x, x0 - 30, 1e-9);
    EXPECT_NEAR(grupo().y, y0 - 10, 1e-9);
    h->touch(7, TouchPhase::Moved, 100, 100);        // a finger never followed moves nothing
    EXPECT_NEAR(grupo().x, x0 - 30, 1e-9);
    h->touch(2, TouchPhase::Began, 600, 300);
    h->touch(3, TouchPhase::Began, 700, 300);        // a third finger is not followed
    h->touch(3, TouchPhase::Moved, 900, 500);
    EXPECT_DOUBLE_EQ(grupo().xScale, escala);
    EXPECT_NEAR(grupo().x, x0 - 30, 1e-9);
    h->touch(1, TouchPhase::Ended, 470, 290);
    h->touch(2, TouchPhase::Ended, 600, 300);
    h->touch(1, TouchPhase::Moved, 300, 300);        // released
    EXPECT_NEAR(grupo().x, x0 - 30, 1e-9);
    EXPECT_FALSE(mapa()->dedos.dedo1);
    EXPECT_FALSE(mapa()->dedos.dedo2);
}

// The wheel's pinch ends cancelled, as a call coming in does: both fingers are forgotten, so
// the next drag pans instead of zooming.
TEST_F(MapaTest, AfterACancelledPinchADragPans) {
    mostrar(1);
    h->touch(1, TouchPhase::Began, 400, 300);
    h->touch(2, TouchPhase::Began, 500, 300);
    h->touch(2, TouchPhase::Moved, 700, 300);
    h->touch(1, TouchPhase::Cancelled, 400, 300);
    h->touch(2, TouchPhase::Cancelled, 700, 300);
    EXPECT_FALSE(mapa()->dedos.dedo1);
    EXPECT_FALSE(mapa()->dedos.dedo2);
    const double escala = grupo().xScale, x0 = grupo().x;
    ASSERT_GT(escala, config::escalaX());
    // The mouse is finger 1 again, as the wheel's first finger was.
    h->touch(1, TouchPhase::Began, 500, 300);
    h->touch(1, TouchPhase::Moved, 460, 300);
    EXPECT_DOUBLE_EQ(grupo().xScale, escala) << "no zoom";
    EXPECT_NEAR(grupo().x, x0 - 40, 1e-9) << "a pan";
    h->touch(1, TouchPhase::Ended, 460, 300);
}

TEST_F(MapaTest, TheExitQuestionOpensOnceAndIsModal) {
    mostrar(3);
    Menu::ZoomMapa(0.5);
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kConfirmarSalir);
    EXPECT_EQ(cuenta("play", "sonido_alert.ogg"), 1);
    ASSERT_TRUE(mapa()->ventana);
    EXPECT_EQ(mapa()->ventana->texto->text(), getTexto(22, "en"));
    // Never a second question over the first.
    EXPECT_TRUE(Menu::VolverCampanya());
    EXPECT_EQ(sombras(), 1);
    EXPECT_EQ(cuenta("play", "sonido_alert.ogg"), 1);
    // The shade takes every tap and touch: markers, back control and map stay still.
    const double x0 = grupo().x;
    h->tapOn(mapa()->niveles[0].obj);
    h->drag(300, 300, 500, 400);
    h->keyPress("left");   // phase 16: direction keys do nothing
    EXPECT_EQ(Videos::actual(), "");
    EXPECT_DOUBLE_EQ(grupo().x, x0);
    // Back key: cancelled, the map in front again; the back key then asks again.
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_EQ(sombras(), 0);
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 1);
    h->keyPress("left");
    EXPECT_NE(grupo().x, x0);
    ASSERT_TRUE(h->tapOn(mapa()->back.obj));   // the back control: the same question
    EXPECT_EQ(fase(), Global::kConfirmarSalir);
    ASSERT_TRUE(h->tapOn(mapa()->ventana->cancelar));
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_EQ(sombras(), 0);
}

TEST_F(MapaTest, OkLeavesForTheMainMenuOnce) {
    mostrar(3);
    h->keyPress("back");
    const auto v = mapa()->ventana;
    ASSERT_TRUE(h->tapOn(v->aceptar));
    EXPECT_FALSE(Menu::hayMapa());
    EXPECT_EQ(Videos::actual(), "Carga");
    EXPECT_EQ(sombras(), 0);
    ASSERT_TRUE(Menu::hayMenu());
    h->keyPress("back");   // under the loading screen no key acts
    EXPECT_FALSE(engine::exitRequested());
    h->tap(v->aceptar->x, v->aceptar->y);   // a second tap on where Ok was
    h->advance(120);
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    EXPECT_EQ(Videos::actual(), "Menu");
    EXPECT_TRUE(sonando("musica_menu.ogg"));
    EXPECT_EQ(engine::findAll([](const engine::DisplayObject& o) { return o.name == "menu_fondo"; }).size(), 1u);
    EXPECT_EQ(engine::findAll([](const engine::DisplayObject& o) { return o.name == "mapa"; }).size(), 0u);
    // Keys on a map that is gone do nothing.
    Menu::MoverMapa("left");
    Menu::ZoomMapa(0.1);
    EXPECT_TRUE(Menu::VolverCampanya());
    Menu::CancelarSalir();
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
}

TEST_F(MapaTest, AMarkerFadesToTheLevelSelectAndNothingElseActsMeanwhile) {
    mostrar(2);
    ASSERT_TRUE(h->tapOn(mapa()->niveles[1].obj));
    EXPECT_EQ(Videos::actual(), "fundidoOn");
    EXPECT_TRUE(mapa()->fundiendo);
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 1);
    h->tapOn(mapa()->niveles[0].obj);
    h->keyPress("back");
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 1);
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_FALSE(mapa()->ventana);
    h->tapOn(mapa()->niveles[5].obj);   // locked: no listener at all
    h->advance(1000);
    EXPECT_FALSE(mapa()->fundiendo);
    // A map removed during the fade takes its pending step with it.
    ASSERT_TRUE(h->tapOn(mapa()->niveles[0].obj));
    Menu::OcultarMapa();
    h->advance(1100);
    EXPECT_FALSE(Menu::hayMapa());
}

}  // namespace
}  // namespace menutest
