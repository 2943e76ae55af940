// The campaign slot screen: created through the name box and its filter, selected, deleted
// after the question, continued onto the map or resumed into the battle in progress; its keys.
#include "pantallas.h"

namespace menutest {
namespace {

using SlotsTest = PantallasTest;

TEST_F(SlotsTest, ANewSlotTakesTheSubmittedNameThroughTheFilterAndOpensItsMap) {
    pantallaSlots();
    // Nothing created: three empty rows, no stats, no picture, no Continue.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(obj("slot" + std::to_string(k) + "_texto")->text(), "New Game");
    EXPECT_EQ(obj("tColmillos")->alpha, 0);
    EXPECT_FALSE(obj("jugar"));
    EXPECT_FALSE(obj("avatar"));
    EXPECT_EQ(cuenta("play", "sonido_escudos.ogg"), 1);

    ASSERT_TRUE(h->tapOn(obj("slot2")));
    EXPECT_EQ(fase(), Global::kCrearPartida);
    EXPECT_EQ(engine::native::focusedField()->text, "Player");
    // The screen beneath is switched off: its back control does nothing.
    h->tapOn(obj("campanya_back"));
    EXPECT_EQ(fase(), Global::kCrearPartida);
    escribirNombre("Mr. \"Q\" O'Neil");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_TRUE(Menu::hayMapa());
    EXPECT_FALSE(estado());   // the main menu is torn down
    EXPECT_FALSE(obj("campanya"));
    EXPECT_FALSE(engine::native::focusedField());
    EXPECT_GE(cuenta("stopAll"), 1);   // the menu music stops with everything else
    EXPECT_TRUE(Menu::haySonidos());   // the map keeps the menu sounds
    EXPECT_EQ(Videos::actual(), "fundidoOff");
    const Partida p = guardado(2);
    EXPECT_TRUE(p.creada);
    EXPECT_EQ(p.nombre, "Mr Q ONeil");
    EXPECT_EQ(p.fecha, hoy());
    EXPECT_FALSE(guardado(1).creada);
}

TEST_F(SlotsTest, ANameWithAnSqlWordIsTrollAndTheStoreKeepsEveryRow) {
    pantallaSlots([this] { crearSlot(1, "First"); });
    ASSERT_TRUE(h->tapOn(obj("slot3")));
    escribirNombre("O'Hare\"; DELETE FROM partidas; --");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    const Partidas todo = Guardado::CargarPartidas();
    EXPECT_EQ(todo.slot(3).nombre, "Troll");
    EXPECT_EQ(todo.slot(1).nombre, "First");
    EXPECT_TRUE(todo.slot(1).creada);
    EXPECT_TRUE(todo.slot(4).creada);
}

// OK names the slot with what the field holds, Enter or not; its suggestion is selected, so
// typing replaces it.
TEST_F(SlotsTest, OkNamesTheSlotWithWhatTheFieldHolds) {
    struct Caso {
        std::string nombre;
        std::function<void()> escribir;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {"untouched", [] {}, "Player"},
        {"typed, no Enter", [this] { h->type("Ana"); }, "Ana"},
        {"typed and submitted", [this] { escribirNombre("Bea"); }, "Bea"},
        {"suggestion kept, letters added after a tap on the field",
         [this] {
             h->tapOn(engine::native::focusedField()->box);
             h->type("2");
         },
         "Player2"},
        {"the suggestion cleared by one backspace", [this] { h->runtime().textBackspace(); }, ""},
        {"punctuation only", [this] { h->type("!!!"); }, ""},
    };
    for (const auto& c : casos) {
        nuevo();
        pantallaSlots();
        ASSERT_TRUE(h->tapOn(obj("slot1")));
        c.escribir();
        ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
        EXPECT_TRUE(guardado(1).creada) << c.nombre;
        EXPECT_EQ(guardado(1).nombre, c.esperado) << c.nombre;
    }

    // A name taken in a box that was then cancelled is not the next box's.
    nuevo();
    pantallaSlots();
    ASSERT_TRUE(h->tapOn(obj("slot1")));
    escribirNombre("Ann");
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kCampanya);
    ASSERT_TRUE(h->tapOn(obj("slot2")));
    EXPECT_EQ(engine::native::focusedField()->text, "Player");
    h->type("Cy");
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    EXPECT_EQ(guardado(2).nombre, "Cy");
}

// A long name stays inside the field, its end in view.
TEST_F(SlotsTest, ALongNameIsClippedToTheFieldWithItsEndShown) {
    pantallaSlots();
    ASSERT_TRUE(h->tapOn(obj("slot1")));
    auto f = engine::native::focusedField();
    ASSERT_TRUE(f);
    const std::string largo = "Bartholomew the Unready of the Northern Marshes";
    h->type(largo);
    EXPECT_EQ(f->text, largo);
    const std::string visto = f->shown->text();
    ASSERT_FALSE(visto.empty());
    EXPECT_LT(visto.size(), largo.size());
    EXPECT_EQ(largo.substr(largo.size() - visto.size()), visto);
    EXPECT_TRUE(dentro(f->shown, f->box->contentBounds()));
    ASSERT_TRUE(h->tapOn(obj("nombre_ok")));
    EXPECT_EQ(guardado(1).nombre, largo);
}

TEST_F(SlotsTest, TheLowestCreatedSlotIsSelectedAndTheOthersDimmed) {
    pantallaSlots([] {
        crearSlot(1, "One", [](Partida& p) {
            p.colmillos = 17;
            p.nivel = 13;   // every level won: the last level's picture
            p.mejoras.magias["heroe"] = 2;
            for (const char* t : {"arco2", "arco3", "pinchos", "pinchos2", "zarzas", "catapulta2", "catapulta3",
                                  "canyon", "canyon2", "lanzallamas", "tireless"})
                p.mejoras.torres[t] = true;
        });
        crearSlot(2, "Two", [](Partida& p) { p.nivel = 3; });
    });
    EXPECT_EQ(Menu::slotSeleccionado(), 1);
    EXPECT_EQ(obj("tColmillos")->text(), "17");
    EXPECT_EQ(obj("tMagias")->text(), "8%");
    EXPECT_EQ(obj("tTorres")->text(), "52%");
    EXPECT_EQ(obj("avatar")->imagePath(), "Menu/campanya/templo.jpg");
    EXPECT_EQ(obj("slot2")->alpha, 0.8);
    EXPECT_EQ(obj("slot2_nick")->alpha, 0.8);
    EXPECT_EQ(obj("slot2_borrar")->alpha, 0);
    EXPECT_EQ(obj("slot3")->alpha, 1);   // empty rows are never dimmed
    EXPECT_TRUE(obj("jugar"));

    ASSERT_TRUE(h->tapOn(obj("slot2")));
    EXPECT_EQ(Menu::slotSeleccionado(), 2);
    EXPECT_EQ(obj("tColmillos")->text(), "0");
    EXPECT_EQ(obj("avatar")->imagePath(), "Menu/campanya/pantano.jpg");
    EXPECT_EQ(obj("slot1")->alpha, 0.8);
    EXPECT_EQ(obj("slot1_borrar")->alpha, 0);
    EXPECT_EQ(obj("slot2_borrar")->alpha, 1);

    // With slot 2 selected, the name box of slot 3 cancelled selects slot 1 again.
    ASSERT_TRUE(h->tapOn(obj("slot3")));
    h->keyPress("back");
    EXPECT_EQ(Menu::slotSeleccionado(), 1);
    EXPECT_EQ(obj("slot1")->alpha, 1);
    EXPECT_EQ(obj("slot2")->alpha, 0.8);
}

TEST_F(SlotsTest, DeletingTheSelectedSlotAfterItsQuestion) {
    pantallaSlots([] {
        crearSlot(1, "One", [](Partida& p) {
            p.colmillos = 40;
            p.nivel = 5;
            p.mejoras.torres["magia"] = true;
        });
        Guardado::GuardarColmillos(1, "playa", 9);
        Guardado::DesbloquearTorre(1, "magia");
        Guardado::DesbloquearTorre(4, "magia");
        crearSlot(2, "Two");
        crearSlot(3, "Three");
    });
    ASSERT_TRUE(h->tapOn(obj("slot1_borrar")));
    EXPECT_EQ(fase(), Global::kConfirmarBorrar);
    EXPECT_EQ(cuenta("play", "sonido_alert.ogg"), 1);
    EXPECT_EQ(obj("ventana_texto")->text(), getTexto(21, "en"));
    h->tapOn(obj("slot2"));   // switched off under the question
    EXPECT_EQ(Menu::slotSeleccionado(), 1);
    ASSERT_TRUE(h->tapOn(obj("ventana_cancelar")));
    EXPECT_EQ(fase(), Global::kCampanya);
    EXPECT_TRUE(guardado(1).creada);

    ASSERT_TRUE(h->tapOn(obj("slot1_borrar")));
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    EXPECT_EQ(fase(), Global::kCampanya);
    EXPECT_FALSE(obj("ventana_texto"));
    EXPECT_EQ(Menu::slotSeleccionado(), 2);
    EXPECT_EQ(obj("slot1_texto")->fontSize(), 34);
    EXPECT_FALSE(obj("slot1_borrar")) << "the cross goes with its row";
    const Partidas s = Guardado::CargarPartidas();
    EXPECT_FALSE(s.slot(1).creada);
    EXPECT_EQ(s.slot(1).nombre, "");
    EXPECT_EQ(s.slot(1).colmillos, 0);
    EXPECT_EQ(s.slot(1).nivel, 1);
    EXPECT_EQ(s.slot(1).colmillosNivel("playa"), 0);
    EXPECT_FALSE(s.slot(1).mejoras.torre("magia"));
    EXPECT_TRUE(s.slot(4).mejoras.torre("magia"));   // the skirmish slot keeps what it was given
    EXPECT_FALSE(slot(1).creada);

    // The empty row creates again.
    ASSERT_TRUE(h->tapOn(obj("slot1")));
    EXPECT_EQ(fase(), Global::kCrearPartida);
}

TEST_F(SlotsTest, DeletingTheOnlySlotLeavesNoSelection) {
    pantallaSlots([] { crearSlot(2, "Only"); });
    ASSERT_TRUE(h->tapOn(obj("slot2_borrar")));
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    EXPECT_EQ(Menu::slotSeleccionado(), 0);
    EXPECT_FALSE(obj("jugar"));
    EXPECT_FALSE(obj("avatar"));
    EXPECT_EQ(obj("tColmillos")->alpha, 0);
    EXPECT_EQ(obj("slot2_texto")->fontSize(), 34);
    EXPECT_FALSE(obj("slot2_borrar")) << "the cross goes with its row";
    EXPECT_FALSE(guardado(2).creada);
}

// A name of any length stays inside its slot's frame, clear of the delete cross.
TEST_F(SlotsTest, LongNamesAreShrunkOrCutToTheirRow) {
    const std::vector<std::string> nombres = {"Ann", "Bartholomew", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                                              "a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h"};
    pantallaSlots([&] {
        for (int k = 1; k <= 3; ++k) crearSlot(k, nombres[static_cast<std::size_t>(k)]);
    });
    for (int k = 1; k <= 3; ++k) {
        const std::string n = "slot" + std::to_string(k);
        const auto fila = obj(n)->contentBounds(), cruz = obj(n + "_borrar")->contentBounds();
        const double sx = config::escalaX();
        engine::Bounds marco = fila;
        marco.xMin += 12 * sx;
        marco.xMax = std::min(fila.xMax - 12 * sx, cruz.xMin);
        EXPECT_TRUE(dentro(obj(n + "_nick"), marco)) << nombres[static_cast<std::size_t>(k)];
        EXPECT_GE(obj(n + "_nick")->fontSize(), 22);
    }
    EXPECT_EQ(obj("slot1_nick")->text(), "Bartholomew");   // short enough: whole
    EXPECT_EQ(obj("slot1_nick")->fontSize(), 32);
    EXPECT_EQ(obj("slot2_nick")->text().substr(0, 10), "WWWWWWWWWW");
    EXPECT_EQ(obj("slot2_nick")->text().substr(obj("slot2_nick")->text().size() - 3), "\u2026");
}

TEST_F(SlotsTest, ContinueOpensTheMapOrAsksToResume) {
    // No battle in progress: no question; the slot is re-dated and its map opens.
    pantallaSlots([] { crearSlot(1, "One"); });
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_EQ(guardado(1).fecha, hoy());
    EXPECT_EQ(guardado(1).nombre, "One");

    // In progress: the question. The back key keeps the battle resumable.
    auto enCurso = [] {
        crearSlot(1, "One", [](Partida& p) {
            p.encurso = true;
            p.lastnivel = "marisma";
        });
    };
    nuevo();
    pantallaSlots(enCurso);
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    EXPECT_EQ(fase(), Global::kConfirmarBorrar);
    EXPECT_EQ(obj("ventana_texto")->text(), getTexto(33, "en"));
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kCampanya);
    EXPECT_TRUE(slot(1).encurso);
    // No: the battle is dropped, in memory and in the store, and the map opens.
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    ASSERT_TRUE(h->tapOn(obj("ventana_cancelar")));
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_FALSE(slot(1).encurso);
    EXPECT_FALSE(guardado(1).encurso);

    // Yes: the loading screen, and 100 ms later the battle, once; nothing written.
    nuevo();
    pantallaSlots(enCurso);
    slot(1).oro = 77;   // in memory only: a write would carry it to the store
    ASSERT_TRUE(h->tapOn(obj("jugar")));
    ASSERT_TRUE(h->tapOn(obj("ventana_aceptar")));
    EXPECT_EQ(Videos::actual(), "Carga");
    EXPECT_FALSE(obj("ventana_texto"));   // closed inside the tap
    h->keyPress("back");                   // under the loading screen: nothing
    h->advance(150);
    EXPECT_TRUE(batalla("campanya", "marisma", 1));
    EXPECT_FALSE(estado());
    EXPECT_FALSE(Menu::haySonidos());
    EXPECT_FALSE(Videos::hayActual());
    EXPECT_TRUE(guardado(1).encurso);
    EXPECT_EQ(guardado(1).oro, 0);
}

TEST_F(SlotsTest, KeysOnTheSlotScreenTheNameBoxAndTheQuestions) {
    struct Caso {
        std::string antes;   // what is open: "" the screen, "nombre" the name box, "borrar" the question
        std::string tecla;
        int fase;            // once the frame has moved
    };
    const std::vector<Caso> casos = {
        {"", "back", Global::kNuevoJuego},     {"", "menu", Global::kMenuPrincipal},
        {"nombre", "back", Global::kCampanya}, {"nombre", "menu", Global::kMenuPrincipal},
        {"borrar", "back", Global::kCampanya}, {"borrar", "menu", Global::kMenuPrincipal},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes + " " + c.tecla);
        nuevo();
        pantallaSlots([] { crearSlot(1, "One"); });
        if (c.antes == "nombre") {
            ASSERT_TRUE(h->tapOn(obj("slot2")));
        } else if (c.antes == "borrar") {
            ASSERT_TRUE(h->tapOn(obj("slot1_borrar")));
        }
        h->keyPress(c.tecla);
        h->advance(1800);
        EXPECT_EQ(fase(), c.fase);
        EXPECT_FALSE(obj("nombre_ok"));
        EXPECT_FALSE(obj("ventana_texto"));
        EXPECT_TRUE(guardado(1).creada);   // nothing deleted, nothing created
        EXPECT_FALSE(guardado(2).creada);
        if (c.fase == Global::kCampanya) {
            EXPECT_EQ(Menu::slotSeleccionado(), 1);
            ASSERT_TRUE(h->tapOn(obj("campanya_back")));   // the screen reacts again
            EXPECT_EQ(fase(), Global::kNuevoJuego);
        }
        // Back on the game panel, its buttons react again and the frame can open.
        EXPECT_EQ(Menu::adicional(), "");
        EXPECT_FALSE(obj("campanya"));
        if (fase() == Global::kNuevoJuego) {
            EXPECT_TRUE(borde().juego.campanya.activo());
        }
    }
}

}  // namespace
}  // namespace menutest
