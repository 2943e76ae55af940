// Every text of the slot screen, level select, skirmish setup, academy and credits stays inside
// its control or panel in all five languages, measured with the game font.
#include "pantallas.h"

#ifdef TEST_MENU_REAL_FONT
#include "engine/sdl/app.h"
#include "engine/sdl/fonts.h"
#endif

namespace menutest {
namespace {

class IdiomasTest : public PantallasTest {
protected:
    // A fresh runtime whose texts are measured with the game font itself.
    void nuevo() {
        PantallasTest::nuevo();
#ifdef TEST_MENU_REAL_FONT
        engine::sdl::useRealMedia(h->runtime());
#endif
    }
    void TearDown() override {
        PantallasTest::TearDown();
#ifdef TEST_MENU_REAL_FONT
        engine::sdl::FontBook::instance().clear();   // the faces it opened go with the test
#endif
    }
    static engine::Bounds caja(const std::string& nombre) { return obj(nombre)->contentBounds(); }
    // A rectangle of the design space on screen.
    static engine::Bounds disenyo(double x0, double y0, double x1, double y1) {
        const double sx = config::escalaX(), sy = config::escalaY();
        return {x0 * sx, y0 * sy, x1 * sx, y1 * sy};
    }
    void comprobar(const std::vector<std::pair<std::string, engine::Bounds>>& casos) {
        for (const auto& [texto, b] : casos) {
            auto t = obj(texto);
            ASSERT_TRUE(t) << texto;
            EXPECT_FALSE(t->text().empty()) << texto;
            EXPECT_TRUE(dentro(t, b)) << texto;
        }
    }
};

TEST_F(IdiomasTest, EveryScreensTextsFitTheirBoxesInEveryLanguage) {
    for (std::string_view idioma : Textos::kIdiomas) {
        const std::string id(idioma);
        SCOPED_TRACE(id);
        const auto elegir = [id] { Global::getConfig().idioma = id; };

        nuevo();
        pantallaSlots([&] {
            elegir();
            crearSlot(1, "Ann");
        });
        comprobar({{"slot2_texto", caja("slot2")}, {"jugar_texto", caja("jugar")}});
        ASSERT_TRUE(h->tapOn(obj("slot3")));
        comprobar({{"nomTexto", caja("nombre_borde")}});
        // The two questions of the slot screen, inside the window's dark panel.
        const auto panel = disenyo(100, 100, 800, 500);
        h->keyPress("back");
        ASSERT_TRUE(h->tapOn(obj("slot1_borrar")));
        comprobar({{"ventana_texto", panel}});
        h->keyPress("back");
        slot(1).encurso = true;
        ASSERT_TRUE(h->tapOn(obj("jugar")));
        comprobar({{"ventana_texto", panel}});

        nuevo();
        abrir();
        elegir();
        seleccion("templo");
        comprobar({{"tNormal", caja("normal")},
                   {"tDificil", caja("dificil")},
                   {"tJugar", caja("nivel_play")},
                   {"tDificultad", disenyo(420, 60, 620, 310)},
                   {"tNivel", disenyo(0, 60, 420, 200)}});

        nuevo();
        menuListo();
        elegir();
        cerrarSobre(1);
        slot(4).encurso = true;
        ASSERT_TRUE(h->tapOn(borde().juego.escaramuza.obj));
        comprobar({{"ventana_texto", panel}});
        h->keyPress("back");
        h->advance(1300);
        const auto columna = disenyo(640, 20, 835, 420);
        comprobar({{"tNormal", caja("normal")},
                   {"tDificil", caja("dificil")},
                   {"play_texto", caja("escaramuza_play")},
                   {"tSupervivencia", columna},
                   {"tDificultad", columna},
                   {"tOleadas", columna}});

        // The pages: every text inside the screen's width, at every scroll position they take.
        for (bool academia : {true, false}) {
            nuevo();
            menuListo();
            elegir();
            cerrarSobre(3);
            ASSERT_TRUE(h->tapOn(academia ? borde().extras.academia.obj : borde().extras.creditos.obj));
            const auto textos = engine::findAll([](const engine::DisplayObject& o) { return o.kind() == engine::Kind::Text; },
                                                obj("pagina").get());
            ASSERT_GT(textos.size(), 10u);
            for (const auto& t : textos) {
                const auto b = t->contentBounds();
                EXPECT_GE(b.xMin, 0) << t->text();
                EXPECT_LE(b.xMax, 960) << t->text();
            }
            // No picture covers a text.
            const auto fotos = engine::findAll(
                [](const engine::DisplayObject& o) { return o.imagePath().find("tutorial/") != std::string::npos; },
                obj("pagina").get());
            for (const auto& f : fotos) {
                const auto a = f->contentBounds();
                for (const auto& t : textos) {
                    const auto b = t->contentBounds();
                    const bool cubre = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
                    EXPECT_FALSE(cubre) << f->imagePath() << " covers '" << t->text().substr(0, 40) << "'";
                }
            }
        }
    }
}

}  // namespace
}  // namespace menutest
