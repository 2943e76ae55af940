// The services every menu screen shares: text sizes by language, the phase one step back,
// the sound set and its settings, the save helpers and the question window's look.
#include "fixture.h"

namespace menutest {
namespace {

using ServiciosTest = MenuTest;

// Each case builds one text in five languages and checks size, wording, font and place. The row
// for id 1 is the control: 34 in every language, so a reduction belongs to particular ids and not
// to a language as a whole.
TEST_F(ServiciosTest, TextSizesChangeOnlyWhereTheyWouldNotFit) {
    struct Caso {
        int id;
        // Empty means newText is called with the id alone: the text then lands at 0,0 and takes
        // the default size, 32 in the row for id 22 except in Portuguese.
        std::optional<double> tam;
        std::map<std::string, double> esperado;   // by language
    };
    const std::vector<Caso> casos = {
        {22, std::nullopt, {{"en", 32}, {"es", 32}, {"fr", 32}, {"pt", 30}, {"it", 32}}},
        {26, 30, {{"en", 30}, {"es", 30}, {"fr", 30}, {"pt", 30}, {"it", 26}}},
        {27, 42, {{"en", 42}, {"es", 42}, {"fr", 42}, {"pt", 42}, {"it", 37}}},
        {28, 28, {{"en", 28}, {"es", 28}, {"fr", 28}, {"pt", 28}, {"it", 24}}},
        {29, 28, {{"en", 28}, {"es", 28}, {"fr", 24}, {"pt", 28}, {"it", 24}}},
        {33, 20, {{"en", 20}, {"es", 20}, {"fr", 20}, {"pt", 18}, {"it", 20}}},
        {1, 34, {{"en", 34}, {"es", 34}, {"fr", 34}, {"pt", 34}, {"it", 34}}},
    };
    for (const auto& c : casos)
        for (const auto& [idioma, tam] : c.esperado) {
            SCOPED_TRACE(std::to_string(c.id) + " " + idioma);
            // Set before newText, which takes no language argument and follows the shared
            // configuration.
            Global::getConfig().idioma = idioma;
            auto t = c.tam ? Menu::newText(c.id, 10, 20, *c.tam) : Menu::newText(c.id);
            EXPECT_DOUBLE_EQ(t->fontSize(), tam);
            EXPECT_EQ(t->text(), getTexto(c.id, idioma));
            EXPECT_EQ(t->font(), "UnZialish");
            // placed by its top-left corner
            EXPECT_NEAR(t->contentBounds().xMin, c.tam ? 10 : 0, 1e-9);
            EXPECT_NEAR(t->contentBounds().yMin, c.tam ? 20 : 0, 1e-9);
            // Taken off in each turn, so the 35 texts (7 cases by 5 languages) do not pile up.
            t->removeSelf();
        }
}

TEST_F(ServiciosTest, PhaseOneStepBack) {
    // One call makes one step: from 10 the phase becomes 9, not 4, although 9 itself leads to 4.
    const std::map<int, int> atras = {{5, 4}, {8, 4}, {9, 4}, {6, 5}, {7, 5}, {20, 5}, {10, 9}, {11, 9}};
    for (int f = 1; f <= 21; ++f) {
        Global::setPhase(f);
        Menu::SelectPhase();
        auto it = atras.find(f);
        // A phase missing from the table must stay put, for example 12 stays 12.
        EXPECT_EQ(fase(), it == atras.end() ? f : it->second) << f;
    }
    // With no phase set, the call must leave it unset instead of choosing one.
    Global::reiniciar();
    Menu::SelectPhase();
    EXPECT_FALSE(fase().has_value());
}

TEST_F(ServiciosTest, EffectsFollowSoundAndMusicFollowsMusic) {
    abrir();
    EXPECT_EQ(cuenta("loadStream", "Sonidos/musica_menu.ogg"), 1);
    for (const char* f : {"rotura", "escudos", "tap", "back", "alert", "compra", "cancel"})
        EXPECT_EQ(cuenta("load", std::string("Sonidos/sonido_") + f + ".ogg"), 1) << f;

    // The effects are already loaded here, so a silent tap shows that the setting is consulted
    // when playing, not just when loading.
    Global::getConfig().sonido = false;
    Menu::sonar(&Menu::SonidosMenu::tap);
    Menu::sonarMusica();
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 0);
    EXPECT_TRUE(sonando("musica_menu.ogg"));

    Global::getConfig().sonido = true;
    Global::getConfig().musica = false;
    // Releasing the set also stops the music started above; left running, it would make the last
    // check fail.
    Menu::limpiarSonidos();
    Menu::CargarSonidos();
    Menu::sonar(&Menu::SonidosMenu::tap);
    Menu::sonarMusica();
    // The count runs from the start of the test: the muted tap added nothing, this one adds 1.
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 1);
    EXPECT_FALSE(sonando("musica_menu.ogg"));
}

TEST_F(ServiciosTest, ReleasingTheSoundsStopsThemAndIsSafeTwice) {
    abrir();
    Menu::sonarMusica();
    ASSERT_TRUE(sonando("musica_menu.ogg"));
    Menu::limpiarSonidos();
    EXPECT_FALSE(Menu::haySonidos());
    EXPECT_FALSE(sonando("musica_menu.ogg"));
    // One music stream and seven effects make 8; the second release below must not add to it.
    EXPECT_EQ(cuenta("dispose"), 8);
    Menu::limpiarSonidos();
    Menu::sonar(&Menu::SonidosMenu::tap);   // nothing to play, nothing breaks
    EXPECT_EQ(cuenta("dispose"), 8);
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 0);
}

TEST_F(ServiciosTest, SavingOneSlotWritesThatSlotOnly) {
    abrir();
    auto& ps = Global::getSaved();
    // Changed in memory but never saved, so finding slot 1 still not created in the store proves
    // that saving slot 4 wrote nothing else.
    ps.slot(1).creada = true;
    ps.slot(1).nombre = "Ana";
    ps.slot(4).colmillos = 17;
    Menu::GuardarPartida(4);
    Partidas leidas = Guardado::CargarPartidas();
    EXPECT_EQ(leidas.slot(4).colmillos, 17);
    EXPECT_FALSE(leidas.slot(1).creada);
    Menu::GuardarPartida(5);   // no such slot: a console line, nothing written
    EXPECT_TRUE(h->consoleHas("Menu: no slot 5 to save"));

    Global::getConfig().musica = false;
    Global::getConfig().idioma = "it";
    Menu::GuardarConfiguracion();
    Configuracion c = Guardado::CargarConfiguracion();
    EXPECT_FALSE(c.musica);
    EXPECT_EQ(c.idioma, "it");
}

TEST_F(ServiciosTest, QuestionWindowLaysOutOnAnyScreenAndAnswersOnce) {
    // At 960x640 both scales are about 1.07, which would hide a swap of x and y; 1280x600 gives
    // 1.42 and 1, 800x800 gives 0.89 and 1.33.
    for (auto [w, hh] : std::vector<std::pair<double, double>>{{960, 640}, {1280, 600}, {800, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hh));
        nuevo(w, hh);
        Global::setConfig(Configuracion{});
        // Positions are in units of a 900 by 600 layout: the frame's 90 units from the left become
        // 128 at width 1280.
        const double sx = w / 900, sy = hh / 600;
        int si = 0, no = 0;
        auto v = Menu::crearVentana(22, 150, 24, 18, 19, true, [&] { ++si; return true; }, [&] { ++no; return true; });
        auto b = [](const ObjectPtr& o) { return o->contentBounds(); };
        EXPECT_NEAR(b(v->oscurecido).xMax, w, 1e-9);
        EXPECT_NEAR(b(v->oscurecido).yMax, hh, 1e-9);
        EXPECT_EQ(v->oscurecido->fillColor, (engine::Color{20, 20, 20, 200}));
        EXPECT_NEAR(b(v->marco).xMin, 90 * sx, 1e-9);
        EXPECT_NEAR(b(v->marco).yMax, hh - 90 * sy, 1e-9);
        EXPECT_NEAR(b(v->borde).xMin, 100 * sx, 1e-9);
        EXPECT_NEAR(b(v->borde).yMax, hh - 100 * sy, 1e-9);
        EXPECT_NEAR(v->aceptar->x, 280 * sx, 1e-9);
        EXPECT_NEAR(v->cancelar->x, 600 * sx, 1e-9);
        EXPECT_NEAR(v->aceptar->y, 400 * sy, 1e-9);
        EXPECT_NEAR(b(v->aceptar).width(), w / 4, 1e-9);
        EXPECT_NEAR(b(v->aceptar).height(), hh / 8, 1e-9);
        // The size follows the mean of width and height: 960x640 gives 800 / 24, about 33.3.
        EXPECT_DOUBLE_EQ(v->texto->fontSize(), (w + hh) / 2 / 24);
        EXPECT_DOUBLE_EQ(v->aceptar_texto->fontSize(), (w + hh) / 2 / 26);
        EXPECT_EQ(v->aceptar_texto->text(), "Ok");
        EXPECT_EQ(v->cancelar_texto->text(), "Cancel");
        EXPECT_EQ(v->aceptar_texto->textColor, (engine::Color{0, 0, 0, 255}));

        // The first answer switches both buttons off.
        h->tapOn(v->aceptar);
        // These two taps come after an answer, so neither counter may move, whichever button is
        // hit.
        h->tapOn(v->aceptar);
        h->tapOn(v->cancelar);
        EXPECT_EQ(si, 1);
        EXPECT_EQ(no, 0);
        Menu::cerrarVentana(*v);
        // Closing twice must do no harm. The window still holds its objects afterwards, which lets
        // the checks below ask whether they were removed.
        Menu::cerrarVentana(*v);
        EXPECT_TRUE(v->oscurecido->removed());
        EXPECT_TRUE(v->cancelar_texto->removed());
    }
}

}  // namespace
}  // namespace menutest
