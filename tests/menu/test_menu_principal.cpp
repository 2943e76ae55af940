// The main menu: start-up ending on it, its three build stages, the buttons' timing, the
// gargoyle frame's closing and opening, the night scene's animation and the teardown.
#include <cmath>

#include "fixture.h"

namespace menutest {
namespace {

using MenuPrincipalTest = MenuTest;

constexpr double SX = 960.0 / 900, SY = 640.0 / 600;

TEST_F(MenuPrincipalTest, StartUpEndsOnTheMainMenuWithItsMusic) {
    for (bool musica : {true, false}) {
        SCOPED_TRACE(musica ? "music on" : "music off");
        nuevo();
        Guardado::AbrirBD();
        Configuracion c = Guardado::CargarConfiguracion();
        c.musica = musica;
        Guardado::GuardarConfiguracion(c);
        Guardado::Cerrar();

        Main::iniciar();
        while (fase() != Global::kMenuPrincipal && h->now() < 20000) h->frame();
        ASSERT_EQ(fase(), Global::kMenuPrincipal);
        ASSERT_TRUE(estado() && estado()->mostrado);
        EXPECT_EQ(Videos::actual(), "Menu");
        EXPECT_EQ(sonando("musica_menu.ogg"), musica);
        if (musica) {
            ASSERT_EQ(cuenta("play", "musica_menu.ogg"), 1);
            for (const auto& call : h->audio().calls)
                if (call.op == "play" && call.path.ends_with("musica_menu.ogg")) {
                    EXPECT_EQ(call.value, -1);
                }
        }
        // The scene is drawn beneath the frame, the blurred picture above both.
        const auto& stage = engine::display::stage();
        EXPECT_LT(stage.indexOf(estado()->grupo.get()), stage.indexOf(borde().grupo.get()));
        // Rests there, buttons on after a second.
        h->advance(1100);
        EXPECT_TRUE(interfaz().botones[0].activo());
        EXPECT_EQ(fase(), Global::kMenuPrincipal);
    }
}

TEST_F(MenuPrincipalTest, BuiltInThreeStagesAndShownOnceComplete) {
    abrir();
    Menu::CargarMenu();
    ASSERT_TRUE(estado());
    EXPECT_FALSE(estado()->borde);
    EXPECT_FALSE(estado()->interfaz);
    Menu::MostrarMenu();
    Menu::MostrarMenu();   // joins the same wait
    EXPECT_NE(fase(), Global::kMenuPrincipal);
    h->frame(1);
    EXPECT_TRUE(estado()->borde);
    EXPECT_FALSE(estado()->interfaz);
    EXPECT_FALSE(estado()->mostrado);
    h->frame(1);
    ASSERT_TRUE(estado()->interfaz);
    EXPECT_TRUE(estado()->mostrado);
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    Menu::MostrarMenu();   // already shown: nothing more
    // One animation, not two: a cloud drifts 20 units a second.
    const double x0 = estado()->nubeh1->x;
    h->advance(1000);
    EXPECT_NEAR(x0 - estado()->nubeh1->x, 20, 0.5);
    EXPECT_EQ(cuenta("play", "musica_menu.ogg"), 1);
    // The buttons fade in over 2000 ms.
    EXPECT_NEAR(interfaz().grupo->alpha, 0.5, 0.02);
    h->advance(1100);
    EXPECT_DOUBLE_EQ(interfaz().grupo->alpha, 1);
}

TEST_F(MenuPrincipalTest, TheSceneFillsTheScreenWhateverItsShape) {
    for (auto [w, hh] : std::vector<std::pair<double, double>>{{960, 640}, {1280, 720}, {800, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hh));
        nuevo(w, hh);
        menuMostrado();
        // The canvas's middle window lies exactly on the screen; the middle button at its centre.
        const auto v = estado()->contenido->localToContent({900, 600});
        const auto v2 = estado()->contenido->localToContent({1800, 1200});
        EXPECT_NEAR(v.x, 0, 1e-6);
        EXPECT_NEAR(v.y, 0, 1e-6);
        EXPECT_NEAR(v2.x, w, 1e-6);
        EXPECT_NEAR(v2.y, hh, 1e-6);
        const auto b = interfaz().botones[1].obj->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, w / 2, 1e-6);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, hh / 2, 1e-6);
        // The frame at twice the screen's scale about the centre.
        EXPECT_NEAR(borde().grupo->xScale, 2 * w / 900, 1e-12);
        const auto f = borde().contenido->localToContent({450, 300});
        EXPECT_NEAR(f.x, w / 2, 1e-6);
        EXPECT_NEAR(f.y, hh / 2, 1e-6);
    }
}

TEST_F(MenuPrincipalTest, MainButtonsAnswerFromASecondOnAndOnlyOnce) {
    menuMostrado();
    h->advance(900);
    EXPECT_TRUE(h->tapOn(interfaz().botones[0].obj));   // still switched off
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    EXPECT_FALSE(interfaz().grietas);

    h->advance(200);   // 1100 ms: on, while still fading in
    ASSERT_TRUE(h->tapOn(interfaz().botones[0].obj));
    EXPECT_EQ(fase(), Global::kNuevoJuego);
    ASSERT_TRUE(interfaz().grietas);
    EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);
    // A second tap, on the same button or another, during the closing: nothing.
    h->tapOn(interfaz().botones[0].obj);
    h->tapOn(interfaz().botones[2].obj);
    h->advance(100);
    h->tapOn(interfaz().botones[1].obj);
    EXPECT_EQ(fase(), Global::kNuevoJuego);
    EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);
    EXPECT_EQ(borde().sequencia, "juego");
}

TEST_F(MenuPrincipalTest, MenuKeyBeforeTheButtonsAreOnLeavesThemOffWhileTheFrameCloses) {
    menuMostrado();
    h->advance(300);
    h->keyPress("menu");
    EXPECT_EQ(fase(), Global::kOpciones);
    EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);
    h->advance(900);   // past the second at which the buttons would have been switched on
    for (auto& b : interfaz().botones) EXPECT_FALSE(b.activo());
    h->tapOn(interfaz().botones[0].obj);
    h->keyPress("menu");   // phase 8 while closing: Desgargolizar, which waits for the frame
    EXPECT_EQ(fase(), Global::kOpciones);
    EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);
    EXPECT_EQ(borde().sequencia, "opciones");
}

TEST_F(MenuPrincipalTest, FrameClosesOntoEachPanelAndOpensOnAnyOtherTap) {
    struct Caso {
        int boton, fase;
        const char* panel;
    };
    for (const Caso& c : {Caso{1, 5, "juego"}, Caso{2, 8, "opciones"}, Caso{3, 9, "extras"}}) {
        SCOPED_TRACE(c.panel);
        nuevo();
        menuListo();
        ASSERT_TRUE(h->tapOn(interfaz().botones[c.boton - 1].obj));
        h->advance(1600);
        EXPECT_TRUE(estado()->gargolizando) << "about 1667 ms to close";
        h->advance(200);
        ASSERT_TRUE(estado()->gargolizado);
        EXPECT_EQ(fase(), c.fase);
        EXPECT_DOUBLE_EQ(borde().grupo->xScale, SX);
        EXPECT_DOUBLE_EQ(borde().grupo->yScale, SY);
        EXPECT_NEAR(estado()->grupo->xScale / SX, 0.975, 0.001);
        EXPECT_NEAR(borde().grupoActual->alpha, 1, 0.02);
        EXPECT_NEAR(interfaz().grupo->alpha, 0, 0.02);
        EXPECT_FALSE(interfaz().grietas);
        for (auto* ctl : Menu::controlesDe(c.panel)) EXPECT_TRUE(ctl->activo());
        for (auto& b : interfaz().botones) EXPECT_FALSE(b.activo());

        // A tap on the frame picture, away from the panel's controls, opens it again.
        h->tap(480 * SX, 28 * SY);
        EXPECT_EQ(fase(), Global::kMenuPrincipal);
        EXPECT_TRUE(estado()->gargolizando);
        for (auto* ctl : Menu::controlesDe(c.panel)) EXPECT_FALSE(ctl->activo());
        h->advance(500);
        const double escala = borde().grupo->xScale;
        h->tap(480 * SX, 28 * SY);   // during the opening: the phase stays, the movement goes on
        EXPECT_EQ(fase(), Global::kMenuPrincipal);
        h->frame();
        EXPECT_GT(borde().grupo->xScale, escala);
        h->advance(1300);
        EXPECT_FALSE(estado()->gargolizado);
        EXPECT_FALSE(estado()->gargolizando);
        EXPECT_DOUBLE_EQ(borde().grupo->xScale, 2 * SX);
        EXPECT_DOUBLE_EQ(estado()->grupo->xScale, SX);
        EXPECT_DOUBLE_EQ(estado()->grupo->yScale, SY);
        for (auto& b : interfaz().botones) EXPECT_TRUE(b.activo());
        EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);
    }
}

TEST_F(MenuPrincipalTest, ATapOnAPanelsSignOrLabelOpensTheFrame) {
    menuListo();
    cerrarSobre(1);
    ASSERT_TRUE(h->tapOn(borde().juego.camp_titulo));
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    h->advance(1800);
    cerrarSobre(2);
    ASSERT_TRUE(h->tapOn(borde().opciones.sonido_texto));
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    EXPECT_TRUE(Global::getConfig().sonido);
}

TEST_F(MenuPrincipalTest, AScreenOverThePanelKeepsTheFrameClosed) {
    menuListo();
    cerrarSobre(1);
    Menu::setAdicional("campanya");
    h->tap(480 * SX, 28 * SY);
    h->keyPress("back");
    h->keyPress("menu");
    h->advance(500);
    EXPECT_TRUE(estado()->gargolizado);
    EXPECT_FALSE(estado()->gargolizando);
    EXPECT_EQ(fase(), Global::kNuevoJuego);
    Menu::setAdicional("");
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    EXPECT_TRUE(estado()->gargolizando);
}

TEST_F(MenuPrincipalTest, OneLongFrameFinishesEitherMovementExactly) {
    menuListo();
    Global::setPhase(Global::kExtras);
    Menu::Gargolizar("extras");
    Menu::Gargolizacion(2000);
    EXPECT_TRUE(estado()->gargolizado);
    EXPECT_DOUBLE_EQ(borde().grupo->xScale, SX);
    ASSERT_TRUE(Menu::Desgargolizar());
    EXPECT_EQ(fase(), Global::kMenuPrincipal);
    Menu::Gargolizacion(1667);
    EXPECT_FALSE(estado()->gargolizado);
    EXPECT_DOUBLE_EQ(borde().grupo->xScale, 2 * SX);
    EXPECT_DOUBLE_EQ(estado()->grupo->xScale, SX);
    EXPECT_FALSE(Menu::Desgargolizar());   // open: nothing to do, the tap goes on
}

TEST_F(MenuPrincipalTest, TheNightSceneMoves) {
    menuMostrado();
    const double t0 = h->now();
    auto& e = *estado();
    std::vector<int> frames{e.control.fOrda};
    double antes = e.luztorre->alpha, primerOscurecer = -1, lunaApagada = -1, ordaVuelve = -1;
    while (h->now() - t0 < 50000) {
        h->frame();
        const double t = h->now() - t0;
        // the two cloud strips lie side by side and always cover the visible window
        const double l1 = e.nubeh1->contentBounds().xMin, l2 = e.nubeh2->contentBounds().xMin;
        ASSERT_NEAR(std::abs(l1 - l2), 900 * SX, 0.5) << t;
        ASSERT_LE(std::min(l1, l2), 0.01) << t;
        ASSERT_GE(std::max(l1, l2) + 900 * SX, 960 - 0.01) << t;
        if (frames.back() != e.control.fOrda) frames.push_back(e.control.fOrda);
        if (primerOscurecer < 0 && e.luztorre->alpha < antes) primerOscurecer = t;
        antes = e.luztorre->alpha;
        if (lunaApagada < 0 && e.luzluna->alpha == 0) lunaApagada = t;
        if (ordaVuelve < 0 && frames.size() >= 4 && e.control.fOrda == 1 && e.orda1->alpha == 0.5) ordaVuelve = t;
    }
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_GT(ordaVuelve, 0) << "the first horde frame comes back at alpha 0.5";
    EXPECT_NEAR(primerOscurecer, 2040, 40);
    EXPECT_NEAR(lunaApagada, 6040, 60);
    // a tenth of a degree per 10 ms
    EXPECT_NEAR(std::fmod(e.donut1->rotation, 360), std::fmod(0.01 * 50000, 360), 0.5);
}

TEST_F(MenuPrincipalTest, TornDownWholeAndSafeToRebuild) {
    menuListo();
    const std::size_t antes = engine::display::stage().numChildren();
    Menu::BorrarMenu();
    EXPECT_FALSE(Menu::hayMenu());
    EXPECT_LT(engine::display::stage().numChildren(), antes);
    EXPECT_FALSE(engine::findByName("menu_fondo"));
    EXPECT_FALSE(engine::findByName("borde"));
    h->tap(480, 320);   // no screen-wide listener left
    h->advance(100);
    Menu::BorrarMenu();
    Menu::BorrarInterfaz();
    Menu::BorrarBorde();
    EXPECT_FALSE(Menu::Desgargolizar());
    Global::setPhase(Global::kMenuPrincipal);
    Menu::MostrarOpciones();   // the menu key with no menu: nothing
    EXPECT_EQ(fase(), Global::kMenuPrincipal);

    // Built and torn down before its later stages ran: they never run.
    Menu::CargarMenu();
    Menu::BorrarMenu();
    h->advance(10);
    EXPECT_FALSE(Menu::hayMenu());
    EXPECT_FALSE(engine::findByName("borde"));

    // All audio stopped meanwhile (a campaign slot started): the next menu plays its music again.
    engine::audio::stopAll();
    EXPECT_FALSE(sonando("musica_menu.ogg"));
    Menu::CargarMenu();
    Menu::MostrarMenu();
    h->advance(10, 1);
    ASSERT_TRUE(estado()->mostrado);
    EXPECT_TRUE(sonando("musica_menu.ogg"));
    EXPECT_EQ(engine::findAll([](const engine::DisplayObject& o) { return o.name == "menu_fondo"; }).size(), 1u);
}

}  // namespace
}  // namespace menutest
