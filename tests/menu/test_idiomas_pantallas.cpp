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
    // Inside a riveted button's rivets and rim, its art `ancho` x `alto` pixels.
    static engine::Bounds interior(const std::string& boton, double ancho, double alto) {
        const auto b = caja(boton);
        const double mx = b.width() * Menu::kMargenRemaches / ancho, my = b.height() * 11 / alto;
        return {b.xMin + mx, b.yMin + my, b.xMax - mx, b.yMax - my};
    }
    static engine::Bounds menos(engine::Bounds b, double margen) {
        return {b.xMin + margen, b.yMin + margen, b.xMax - margen, b.yMax - margen};
    }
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
        comprobar({{"nomTexto", caja("nombre_borde")}, {"nombre_ok_texto", interior("nombre_ok", 240, 80)}});
        // The two questions of the slot screen, clear of the window's dark panel's edges, their
        // answers inside their buttons' rivets.
        const auto panel = menos(disenyo(100, 100, 800, 500), 20 * config::escalaX());
        const auto respuestas = [&] {
            comprobar({{"ventana_texto", panel},
                       {"ventana_aceptar_texto", interior("ventana_aceptar", 240, 80)},
                       {"ventana_cancelar_texto", interior("ventana_cancelar", 240, 80)}});
        };
        h->keyPress("back");
        ASSERT_TRUE(h->tapOn(obj("slot1_borrar")));
        respuestas();
        h->keyPress("back");
        slot(1).encurso = true;
        ASSERT_TRUE(h->tapOn(obj("jugar")));
        respuestas();

        nuevo();
        abrir();
        elegir();
        seleccion("templo");
        comprobar({{"tNormal", caja("normal")},
                   {"tDificil", caja("dificil")},
                   {"tJugar", caja("nivel_play")},
                   {"tDificultad", disenyo(420, 60, 620, 310)},
                   {"tNivel", disenyo(0, 60, 420, 200)}});

        // The main menu's labels inside their buttons' rivets; "Sound" and "Music" short of
        // their boxes, built in the language and switched to it.
        for (bool cambiado : {false, true}) {
            nuevo();
            abrir();
            if (!cambiado) elegir();
            Menu::CargarMenu();
            Menu::MostrarMenu();
            h->advance(4200);
            if (cambiado) Menu::CambiarIdioma(id);
            for (int k = 1; k <= 3; ++k)
                comprobar({{"menu_texto" + std::to_string(k), interior("menu_boton" + std::to_string(k), 300, 96)}});
            const auto& op = borde().opciones;
            for (auto [t, c] : {std::pair{op.sonido_texto, op.sonido.obj}, std::pair{op.musica_texto, op.musica.obj}}) {
                EXPECT_EQ(t->text(), getTexto(t == op.sonido_texto ? 4 : 5, id));
                EXPECT_LE(t->contentBounds().xMax, c->contentBounds().xMin - 4 * config::escalaX()) << t->text();
            }
        }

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
