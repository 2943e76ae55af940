// The options panel: a language change re-labels every text on screen and is stored; the sound
// and music switches act at once and are stored.
#include <unistd.h>

#include <filesystem>

#include "app/Textos.h"
#include "fixture.h"

namespace menutest {
namespace {

class OpcionesTest : public MenuTest {
protected:
    std::string docs;
    void SetUp() override {
        docs = ::testing::TempDir() + "brimhold_opciones_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(docs);
        std::filesystem::create_directories(docs);
        nuevo(960, 640, docs);
    }
    void TearDown() override {
        MenuTest::TearDown();
        std::filesystem::remove_all(docs);
    }
    Menu::PanelOpciones& op() { return borde().opciones; }
    Configuracion almacenada() {
        Guardado::Cerrar();
        Guardado::AbrirBD();
        return Guardado::CargarConfiguracion();
    }
};

TEST_F(OpcionesTest, ALanguageChangeRelabelsEveryTextAndIsStored) {
    menuListo();
    cerrarSobre(2);
    const std::array<std::string, 5> codigos{"en", "es", "fr", "pt", "it"};
    for (const std::string idioma : {"fr", "it", "pt", "es", "en", "de"}) {
        SCOPED_TRACE(idioma);
        const auto k = static_cast<std::size_t>(std::find(codigos.begin(), codigos.end(), idioma) - codigos.begin());
        if (k == codigos.size()) {
            Menu::CambiarIdioma(idioma);   // not one of ours: kept as it was
            EXPECT_EQ(Global::getConfig().idioma, "en");
            continue;
        }
        ASSERT_TRUE(h->tapOn(op().idiomas[k].obj));
        EXPECT_EQ(Global::getConfig().idioma, idioma);
        for (int b = 0; b < 3; ++b) EXPECT_EQ(interfaz().textos[b]->text(), getTexto(b + 1, idioma));
        EXPECT_EQ(op().sonido_texto->text(), getTexto(4, idioma));
        EXPECT_EQ(op().musica_texto->text(), getTexto(5, idioma));
        // Each label at its own size, a little smaller where a language needs it to fit (the
        // five-language fit test measures that); back in English, at its own size again.
        EXPECT_LE(op().sonido_texto->fontSize(), 19);
        EXPECT_LE(interfaz().textos[0]->fontSize(), 34);
        if (idioma == "en") {
            EXPECT_DOUBLE_EQ(interfaz().textos[0]->fontSize(), 34);
        }
        // The four signs of all three panels, each at the top of its panel.
        const std::vector<std::pair<ObjectPtr, ObjectPtr>> carteles = {
            {borde().juego.camp_titulo, borde().juego.grupo}, {borde().juego.esca_titulo, borde().juego.grupo},
            {borde().extras.acad_titulo, borde().extras.grupo}, {borde().extras.cred_titulo, borde().extras.grupo}};
        for (const auto& [cartel, grupo] : carteles) {
            EXPECT_TRUE(cartel->imagePath().ends_with("_" + idioma + ".png")) << cartel->imagePath();
            EXPECT_FALSE(cartel->isPlaceholder());
            EXPECT_EQ(cartel->parent(), grupo.get());
        }
        EXPECT_EQ(borde().juego.grupo->numChildren(), 4);
        EXPECT_EQ(borde().extras.grupo->numChildren(), 4);
        // The underline, under the new language's picture and on top of the panel.
        const ObjectPtr& linea = op().idmSelec;
        ASSERT_TRUE(linea);
        EXPECT_EQ(op().grupo->child(op().grupo->numChildren()).get(), linea.get());
        const ObjectPtr& img = op().idiomas[k].obj;
        const double izq = img->x - img->width() / 2, der = img->x + img->width() / 2, abajo = img->y + img->height() / 2;
        const double x1 = izq + (idioma == "fr" ? 25 : idioma == "pt" ? 10 : 0);
        const double x2 = der - (idioma == "pt" ? 10 : 0);
        EXPECT_NEAR(linea->x, x1, 1e-9);
        EXPECT_NEAR(linea->y, abajo - (idioma == "pt" ? 10 : 0), 1e-9);
        EXPECT_NEAR(linea->points.back().x, x2 - x1, 1e-9);
        EXPECT_DOUBLE_EQ(linea->strokeWidth, 3);
        EXPECT_EQ(linea->strokeColor, (engine::Color{52, 30, 6, 255}));
        EXPECT_EQ(almacenada().idioma, idioma);
        EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 0);   // a language change plays nothing
    }

    // After a restart the whole start-up comes out in the stored language.
    ASSERT_TRUE(h->tapOn(op().idiomas[3].obj));
    nuevo(960, 640, docs);
    Main::iniciar();
    h->frame(10);
    auto carga = engine::findByName("video_texto");
    ASSERT_TRUE(carga);
    EXPECT_EQ(carga->text(), getTexto(6, "pt") + "...");
    while (fase() != Global::kMenuPrincipal && h->now() < 20000) h->frame();
    EXPECT_EQ(interfaz().textos[0]->text(), getTexto(1, "pt"));
    EXPECT_TRUE(borde().juego.camp_titulo->imagePath().ends_with("campanya_pt.png"));
}

TEST_F(OpcionesTest, TheSameLanguageAgainRedrawsAndWritesAgain) {
    menuListo();
    cerrarSobre(2);
    const ObjectPtr linea = op().idmSelec, cartel = borde().extras.cred_titulo;
    Global::getConfig().numoleadas = 33;   // in memory only, until the next write
    ASSERT_TRUE(h->tapOn(op().idiomas[0].obj));
    EXPECT_NE(op().idmSelec.get(), linea.get());
    EXPECT_TRUE(linea->removed());
    EXPECT_TRUE(cartel->removed());
    EXPECT_EQ(almacenada().numoleadas, 33);
}

TEST_F(OpcionesTest, SoundSwitchSilencesEffectsButNotTheMusic) {
    menuListo();
    cerrarSobre(2);
    ASSERT_TRUE(sonando("musica_menu.ogg"));
    EXPECT_DOUBLE_EQ(op().sonido_marca->alpha, 1);
    ASSERT_TRUE(h->tapOn(op().sonido.obj));
    EXPECT_FALSE(Global::getConfig().sonido);
    EXPECT_DOUBLE_EQ(op().sonido_marca->alpha, 0);
    EXPECT_FALSE(almacenada().sonido);
    EXPECT_TRUE(sonando("musica_menu.ogg"));
    // back to the main menu and through another button: no crack sound now
    h->tap(480, 20);
    h->advance(1800);
    ASSERT_TRUE(h->tapOn(interfaz().botones[0].obj));
    EXPECT_EQ(cuenta("play", "sonido_rotura.ogg"), 1);   // only the first, with sound on
    h->advance(1800);
    h->tap(480, 20);
    h->advance(1800);
    cerrarSobre(2);
    EXPECT_DOUBLE_EQ(op().sonido_marca->alpha, 0);
    ASSERT_TRUE(h->tapOn(op().sonido.obj));
    EXPECT_TRUE(Global::getConfig().sonido);
    EXPECT_DOUBLE_EQ(op().sonido_marca->alpha, 1);
    EXPECT_TRUE(almacenada().sonido);
}

TEST_F(OpcionesTest, MusicSwitchStopsAndRestartsTheMenuMusic) {
    menuListo();
    cerrarSobre(2);
    ASSERT_TRUE(sonando("musica_menu.ogg"));
    ASSERT_TRUE(h->tapOn(op().musica.obj));
    EXPECT_FALSE(Global::getConfig().musica);
    EXPECT_DOUBLE_EQ(op().musica_marca->alpha, 0);
    EXPECT_FALSE(sonando("musica_menu.ogg"));
    EXPECT_FALSE(almacenada().musica);
    ASSERT_TRUE(h->tapOn(op().musica.obj));
    EXPECT_TRUE(Global::getConfig().musica);
    EXPECT_DOUBLE_EQ(op().musica_marca->alpha, 1);
    EXPECT_TRUE(sonando("musica_menu.ogg"));
    int loops = 0;
    for (const auto& c : h->audio().calls)
        if (c.op == "play" && c.path.ends_with("musica_menu.ogg")) loops = static_cast<int>(c.value);
    EXPECT_EQ(loops, -1);
    EXPECT_TRUE(almacenada().musica);
    // The switches answer only while the frame is closed on this panel.
    h->tap(480, 20);
    h->advance(1800);
    h->tapOn(op().musica.obj);   // at alpha 0: takes no tap
    EXPECT_TRUE(Global::getConfig().musica);
}

}  // namespace
}  // namespace menutest
