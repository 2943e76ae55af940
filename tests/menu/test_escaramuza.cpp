// The skirmish screen: the resume question both ways, the setup's waves field, survival slider,
// difficulty, level drawer and carousel, Play with its store rows, and the keys.
#include "pantallas.h"

namespace menutest {
namespace {

class EscaramuzaTest : public PantallasTest {
protected:
    // The main menu, the game panel, then the skirmish button; `antes` sets the records up.
    void abrirEscaramuza(const std::function<void()>& antes = {}) {
        menuListo();
        if (antes) antes();
        cerrarSobre(1);
        ASSERT_TRUE(h->tapOn(borde().juego.escaramuza.obj));
    }
    // The setup shown with its drawer slid aside.
    void configuracion(const std::function<void()>& antes = {}) {
        abrirEscaramuza(antes);
        ASSERT_EQ(fase(), Global::kEscaramuza);
        h->advance(1300);
    }
    std::string oleadas() { return obj("tNumOleada")->text(); }
};

TEST_F(EscaramuzaTest, TheResumeQuestionEitherResumesOrDropsTheBattle) {
    auto enCurso = [] {
        slot(4).encurso = true;
        slot(4).lastnivel = "paso";
        Global::getConfig().supervivencia = true;
        Global::getConfig().numoleadas = 12;
        Guardado::GuardarPartida(slot(4), 4);
    };
    // No (the back key): 1 ms later the setup, the battle dropped in the store too.
    abrirEscaramuza(enCurso);
    EXPECT_EQ(fase(), Global::kFinJuego);
    EXPECT_TRUE(Menu::preguntaContinuarAbierta());
    EXPECT_EQ(obj("ventana_texto")->text(), getTexto(33, "en"));
    EXPECT_EQ(cuenta("play", "sonido_alert.ogg"), 1);
    h->keyPress("back");
    h->advance(5);
    EXPECT_FALSE(Menu::preguntaContinuarAbierta());
    EXPECT_EQ(fase(), Global::kEscaramuza);
    EXPECT_FALSE(guardado(4).encurso);
    // The setup opens with survival off whatever the last start was.
    EXPECT_DOUBLE_EQ(obj("slidevivencia")->x, 728);
    h->advance(1300);
    ASSERT_TRUE(h->tapOn(obj("escaramuza_back")));
    EXPECT_EQ(fase(), Global::kNuevoJuego);
    ASSERT_TRUE(h->tapOn(borde().juego.escaramuza.obj));   // asks nothing now
    EXPECT_EQ(fase(), Global::kEscaramuza);

    // Yes: 100 ms later the battle, in the mode of the last start; nothing written.
    nuevo();
    abrirEscaramuza(enCurso);
    slot(4).oro = 55;
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    EXPECT_FALSE(obj("ventana_texto"));
    h->advance(150);
    EXPECT_TRUE(batalla("supervivencia", "paso", 4));
    EXPECT_FALSE(estado());
    EXPECT_FALSE(Menu::haySonidos());
    EXPECT_EQ(guardado(4).oro, 0);
    EXPECT_TRUE(guardado(4).encurso);
    // The back key in phase 20 without the question (the victory banner's phase) does nothing.
    Global::setPhase(Global::kFinJuego);
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kFinJuego);
}

TEST_F(EscaramuzaTest, TheWavesFieldStepsAtThePressAndEveryQuarterSecond) {
    configuracion();
    EXPECT_EQ(oleadas(), "50");
    const double sx = 960.0 / 900, sy = 640.0 / 600;
    auto pulsar = [&](double y) { h->touch(1, TouchPhase::Began, 798 * sx, y * sy); };
    auto soltar = [&](double y) { h->touch(1, TouchPhase::Ended, 798 * sx, y * sy); };
    pulsar(355);
    EXPECT_EQ(oleadas(), "51");
    h->advance(520);
    EXPECT_EQ(oleadas(), "53");
    EXPECT_EQ(obj("bOleadas")->alpha, 1);
    // sliding to the lower half: a click at once, the first step down 250 ms later
    const int clicks = cuenta("play", "sonido_tap.ogg");
    h->touch(1, TouchPhase::Moved, 798 * sx, 375 * sy);
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), clicks + 1);
    EXPECT_EQ(oleadas(), "53");
    h->advance(260);
    EXPECT_EQ(oleadas(), "52");
    soltar(375);
    h->advance(1000);
    EXPECT_EQ(oleadas(), "52");   // released: no more steps
    // Exactly on the middle line counts down.
    pulsar(365);
    soltar(365);
    EXPECT_EQ(oleadas(), "51");
    // At a bound the number stays, and the clicks go on.
    nuevo();
    configuracion([] { Global::getConfig().numoleadas = 100; });
    pulsar(350);
    const int antes = cuenta("play", "sonido_tap.ogg");
    h->advance(760);
    EXPECT_EQ(oleadas(), "100");
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), antes + 3);
    soltar(350);
}

TEST_F(EscaramuzaTest, SurvivalPlayStoresTheSettingsAndTheSkirmishSlot) {
    configuracion([] {
        slot(4).nivel = 3;
        slot(4).mejoras.torres["magia"] = true;
        slot(4).dificultad = "normal";
    });
    // The drawer opens when dragged past its middle, and a marker picks the level.
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 845);
    arrastrarDisenyo(870, 300, 300, 300);
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 0);
    h->tapOn(obj("cajon_paso"));   // locked at nivel 3: the drawer just takes it
    ASSERT_TRUE(h->tapOn(obj("cajon_pantano")));
    EXPECT_EQ(obj("play_nivel")->imagePath(), "Menu/campanya/pantano.jpg");
    arrastrarDisenyo(450, 560, 400, 560);   // let go at 400: it shuts
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 845);
    arrastrarDisenyo(870, 560, 399, 560);   // at 399: it opens
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 0);
    h->touch(1, TouchPhase::Began, 450, 560);   // touched without a move: it stays
    h->touch(1, TouchPhase::Ended, 450, 560);
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 0);
    arrastrarDisenyo(450, 560, 850, 560);
    EXPECT_DOUBLE_EQ(obj("cajon")->x, 845);
    // The carousel turns with "magia" in slot 4: 70 to the left gives "CBM".
    arrastrarDisenyo(302, 200, 232, 200);
    // Survival on: the difficulty and the waves are half transparent and ignore the finger.
    arrastrarDisenyo(728, 110, 790, 110);
    EXPECT_DOUBLE_EQ(obj("slidevivencia")->x, 779);
    EXPECT_EQ(obj("normal")->alpha, 0.5);
    EXPECT_EQ(obj("tNumOleada")->alpha, 0.5);
    tocarDisenyo(745, 258);
    EXPECT_EQ(slot(4).dificultad, "normal");
    tocarDisenyo(798, 355);
    EXPECT_EQ(oleadas(), "50");
    ASSERT_TRUE(h->tapOn(obj("escaramuza_play")));
    h->advance(150);
    EXPECT_TRUE(batalla("supervivencia", "pantano", 4));
    const Configuracion c = Guardado::CargarConfiguracion();
    EXPECT_TRUE(c.supervivencia);
    EXPECT_EQ(c.numoleadas, 50);   // stored in survival too
    const Partida p = guardado(4);
    EXPECT_EQ(p.lastnivel, "pantano");
    EXPECT_EQ(p.torres, "CBM");
    EXPECT_EQ(p.nombre, "Player");
    EXPECT_TRUE(p.creada);
    EXPECT_FALSE(p.encurso);
    EXPECT_FALSE(estado());
}

TEST_F(EscaramuzaTest, SkirmishPlayTakesTheWavesAndTheDifficultyShown) {
    configuracion();
    // A plain tap on the knob lifted left of 753 leaves survival off.
    arrastrarDisenyo(728, 110, 740, 110);
    EXPECT_DOUBLE_EQ(obj("slidevivencia")->x, 728);
    EXPECT_EQ(obj("normal")->alpha, 1);
    tocarDisenyo(745, 258);   // Hard
    EXPECT_EQ(slot(4).dificultad, "dificil");
    tocarDisenyo(798, 375);
    ASSERT_TRUE(h->tapOn(obj("escaramuza_play")));
    h->tapOn(obj("escaramuza_play"));   // once only
    h->advance(150);
    EXPECT_TRUE(batalla("escaramuza", "playa", 4, 49));
    EXPECT_FALSE(Guardado::CargarConfiguracion().supervivencia);
    EXPECT_EQ(Guardado::CargarConfiguracion().numoleadas, 49);
    EXPECT_EQ(guardado(4).dificultad, "dificil");
    EXPECT_EQ(guardado(4).torres, "ACB");   // no "magia": the carousel never turned
}

TEST_F(EscaramuzaTest, KeysOnTheSetup) {
    for (auto [tecla, esperada] : std::vector<std::pair<std::string, int>>{{"back", Global::kNuevoJuego},
                                                                            {"menu", Global::kMenuPrincipal}}) {
        SCOPED_TRACE(tecla);
        nuevo();
        configuracion();
        tocarDisenyo(798, 355);
        h->keyPress(tecla);
        h->advance(1800);
        EXPECT_EQ(fase(), esperada);
        EXPECT_FALSE(obj("escaramuza"));
        EXPECT_EQ(Menu::adicional(), "");
        EXPECT_EQ(Guardado::CargarConfiguracion().numoleadas, 50);   // leaving writes nothing
    }
}

}  // namespace
}  // namespace menutest
