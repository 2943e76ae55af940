// The level select over the campaign map: difficulty, the loadout carousel, Play and its store
// row, and the keys; the upgrade tree inside it with its purchases and their store rows.
#include "pantallas.h"

namespace menutest {
namespace {

using NivelTest = PantallasTest;

TEST_F(NivelTest, OpensOnNormalWithTheSlotsLoadoutAndTheLevelsNumber) {
    abrir();
    crearSlot(1, "Ann", [](Partida& p) {
        p.torres = "BMA";
        p.magias = "RTH";
    });
    slot(1).dificultad = "dificil";   // as chosen at an earlier visit, never stored
    seleccion("marisma");
    EXPECT_EQ(fase(), Global::kSeleccionarNivel);
    EXPECT_EQ(slot(1).dificultad, "normal");
    EXPECT_EQ(obj("tNivel")->text(), "Level 2");
    EXPECT_EQ(obj("nivel")->imagePath(), "Menu/campanya/marisma.jpg");
    // ballesta, magia and arco at the three places, catapulta parked beyond them
    EXPECT_DOUBLE_EQ(obj("torre3")->x, 345);
    EXPECT_DOUBLE_EQ(obj("torre4")->x, 450);
    EXPECT_DOUBLE_EQ(obj("torre1")->x, 555);
    EXPECT_DOUBLE_EQ(obj("torre2")->x, 660);
    EXPECT_DOUBLE_EQ(obj("magia3")->x, 345);
    EXPECT_DOUBLE_EQ(obj("magia2")->x, 660);
    EXPECT_EQ(obj("magia1")->alpha, 0);   // the towers are shown first

    // "Hard": in memory at once, in the store only with the slot's next write.
    tocarDisenyo(520, 258);
    EXPECT_EQ(slot(1).dificultad, "dificil");
    tocarDisenyo(520, 258);   // already chosen: nothing, no click
    EXPECT_EQ(cuenta("play", "sonido_tap.ogg"), 1);
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_FALSE(Menu::nivelAbierto());
    EXPECT_FALSE(obj("seleccionNivel"));
    EXPECT_TRUE(Menu::hayMapa());
    EXPECT_EQ(slot(1).dificultad, "dificil");
    EXPECT_EQ(guardado(1).dificultad, "normal");
}

TEST_F(NivelTest, TheCarouselTurnsOnlyOnceItsFourthIconIsOwned) {
    seleccion("playa");
    arrastrarDisenyo(450, 437, 380, 437);
    EXPECT_DOUBLE_EQ(obj("torre1")->x, 345);   // no "magia": the towers stay
    slot(1).mejoras.torres["magia"] = true;    // as a purchase in the tree does
    arrastrarDisenyo(450, 437, 380, 437);
    EXPECT_DOUBLE_EQ(obj("torre2")->x, 345);
    arrastrarDisenyo(450, 437, 555, 437);       // one place right: back
    arrastrarDisenyo(450, 437, 555, 437);       // and once more: icon 4 wrapped in
    EXPECT_DOUBLE_EQ(obj("torre4")->x, 345);
    // The spells, without "tiempo", do not turn; the category switch takes 500 ms.
    ASSERT_TRUE(h->tapOn(obj("magias")));
    EXPECT_EQ(obj("torre1")->alpha, 0);
    h->tapOn(obj("torres"));   // half faded in: ignored
    h->advance(600);
    EXPECT_EQ(obj("magia1")->alpha, 1);
    EXPECT_EQ(obj("torres")->alpha, 1);
    arrastrarDisenyo(450, 437, 380, 437);
    EXPECT_DOUBLE_EQ(obj("magia1")->x, 345);
    ASSERT_TRUE(h->tapOn(obj("nivel_play")));
    h->advance(150);
    EXPECT_EQ(guardado(1).torres, "MAC");
    EXPECT_EQ(guardado(1).magias, "HMR");
}

TEST_F(NivelTest, PlayStoresTheSlotAndStartsTheBattleOnce) {
    struct Caso {
        std::string nivel;
        bool encurso;   // after Play
    };
    for (const Caso& c : {Caso{"marisma", true}, Caso{"pantano", false}}) {
        SCOPED_TRACE(c.nivel);
        nuevo();
        abrir();
        crearSlot(1, "Ann", [](Partida& p) {
            p.nivel = 3;
            p.encurso = true;
            p.lastnivel = "marisma";
            p.fecha = "2026/1/2";
        });
        seleccion(c.nivel);
        tocarDisenyo(520, 258);   // Hard
        ASSERT_TRUE(h->tapOn(obj("nivel_play")));
        EXPECT_EQ(Videos::actual(), "Carga");
        h->tapOn(obj("nivel_play"));   // a second tap builds nothing more
        h->advance(150);
        EXPECT_TRUE(batalla("campanya", c.nivel, 1));
        const Partida p = guardado(1);
        EXPECT_EQ(p.lastnivel, c.nivel);
        EXPECT_EQ(p.encurso, c.encurso);   // the same level continues its battle, another drops it
        EXPECT_EQ(p.dificultad, "dificil");
        EXPECT_EQ(p.torres, "ACB");
        EXPECT_EQ(p.fecha, hoy());
        EXPECT_FALSE(Menu::nivelAbierto());
        EXPECT_FALSE(Menu::hayMapa());
        EXPECT_FALSE(Menu::haySonidos());
        EXPECT_FALSE(Videos::hayActual());
    }
}

TEST_F(NivelTest, KeysOnTheLevelSelectAndTheTree) {
    seleccion("playa");
    h->keyPress("menu");
    EXPECT_TRUE(Menu::subidaAbierta());
    EXPECT_EQ(fase(), Global::kSeleccionarNivel);
    h->keyPress("menu");   // a second request while it is open: ignored
    EXPECT_EQ(engine::findAll([](const engine::DisplayObject& o) { return o.name == "subida_fondo" && !o.removed(); })
                  .size(),
              1u);
    // Its own back closes it; the tap does not reach the level select's back beneath.
    ASSERT_TRUE(h->tapOn(obj("subida_back")));
    h->advance(10);
    EXPECT_FALSE(Menu::subidaAbierta());
    EXPECT_TRUE(Menu::nivelAbierto());
    EXPECT_FALSE(obj("subida_back"));
    // The back key with the tree open closes the whole level select.
    h->keyPress("menu");
    h->keyPress("back");
    EXPECT_EQ(fase(), Global::kMapaCampanya);
    EXPECT_FALSE(Menu::nivelAbierto());
    EXPECT_FALSE(Menu::subidaAbierta());
    EXPECT_FALSE(obj("subida_fondo"));
    h->keyPress("menu");   // on the map: nothing
    EXPECT_FALSE(Menu::subidaAbierta());
}

using MejorasTest = PantallasTest;

TEST_F(MejorasTest, TowerTypesAreBoughtForTheSlotAndTheSkirmishSlot) {
    abrir();
    crearSlot(2, "Ann", [](Partida& p) { p.colmillos = 10; });
    seleccion("playa", 2);
    ASSERT_TRUE(h->tapOn(obj("upgrade")));
    EXPECT_EQ(obj("subida_icono")->imagePath(), "Menu/arbol/iarco.png");   // owned from the start
    EXPECT_EQ(obj("subida_colmillos")->text(), "10");
    // Without "magia", "hielo" is refused whatever the balance.
    ASSERT_TRUE(h->tapOn(obj("subida_magia")));
    EXPECT_EQ(obj("subida_torre_magia")->alpha, 1);
    EXPECT_EQ(obj("subida_torre_arco")->alpha, 0);
    ASSERT_TRUE(h->tapOn(obj("subida_torre_hielo")));
    EXPECT_EQ(obj("subida_precio")->text(), "6");
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    EXPECT_EQ(cuenta("play", "sonido_cancel.ogg"), 1);
    EXPECT_EQ(slot(2).colmillos, 10);
    EXPECT_EQ(obj("subida_comprar")->alpha, 0);   // the refusal's flash
    h->advance(300);
    // "magia" through its family button: 3 fangs, no prerequisite.
    ASSERT_TRUE(h->tapOn(obj("subida_magia")));
    EXPECT_EQ(obj("subida_precio")->text(), "3");
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    EXPECT_TRUE(h->consoleHas("MAGIA"));
    EXPECT_EQ(cuenta("play", "sonido_compra.ogg"), 1);
    EXPECT_EQ(obj("subida_colmillos")->text(), "7");
    h->advance(5);
    EXPECT_EQ(obj("subida_icono")->imagePath(), "Menu/arbol/imagia.png");
    Partidas s = Guardado::CargarPartidas();
    EXPECT_EQ(s.slot(2).colmillos, 7);
    EXPECT_TRUE(s.slot(2).mejoras.torre("magia"));
    EXPECT_TRUE(s.slot(4).mejoras.torre("magia"));
    EXPECT_EQ(s.slot(2).porcentaje, 2);
    EXPECT_FALSE(s.slot(1).mejoras.torre("magia"));
    // Now "hielo" (6) goes, leaving 1; "rayo" (7) is refused for fangs.
    ASSERT_TRUE(h->tapOn(obj("subida_torre_hielo")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    ASSERT_TRUE(h->tapOn(obj("subida_torre_rayo")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    s = Guardado::CargarPartidas();
    EXPECT_EQ(s.slot(2).colmillos, 1);
    EXPECT_TRUE(s.slot(2).mejoras.torre("hielo"));
    EXPECT_FALSE(s.slot(2).mejoras.torre("rayo"));
    EXPECT_EQ(cuenta("play", "sonido_cancel.ogg"), 2);
    // Only the shown family reacts: a tap at place 1 selects "magia", never "arco".
    tocarDisenyo(113, 231);
    h->advance(5);
    EXPECT_EQ(obj("subida_icono")->imagePath(), "Menu/arbol/imagia.png");
    // Back on the level select, the tower carousel turns at the next drag.
    ASSERT_TRUE(h->tapOn(obj("subida_back")));
    h->advance(5);
    arrastrarDisenyo(450, 437, 380, 437);
    EXPECT_DOUBLE_EQ(obj("torre2")->x, 345);
}

TEST_F(MejorasTest, SpellLevelsAreBoughtOneAtATime) {
    abrir();
    crearSlot(1, "Ann", [](Partida& p) { p.colmillos = 100; });
    slot(4).mejoras.magias["heroe"] = 3;
    seleccion("playa");
    ASSERT_TRUE(h->tapOn(obj("magias")));
    h->advance(600);
    ASSERT_TRUE(h->tapOn(obj("upgrade")));
    EXPECT_EQ(obj("subida_icono")->imagePath(), "Menu/arbol/runaheroe.png");
    for (const char* c : {"torrecandado2", "torrecandado3", "torrecandado4", "tiempocandado1", "tiempocandado4"})
        EXPECT_TRUE(obj(c)) << c;
    EXPECT_FALSE(obj("torrecandado1"));
    // Level 3 before level 2: refused, even with the fangs.
    ASSERT_TRUE(h->tapOn(obj("subida_heroe3")));
    EXPECT_EQ(obj("subida_precio")->text(), "28");
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    EXPECT_EQ(slot(1).mejoras.magia("heroe"), 1);
    EXPECT_EQ(cuenta("play", "sonido_cancel.ogg"), 1);
    h->advance(350);
    // "tiempo" 1 for 5: its padlock goes and slot 4 rises from 0 to 1.
    ASSERT_TRUE(h->tapOn(obj("subida_tiempo1")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    EXPECT_FALSE(obj("tiempocandado1"));
    EXPECT_TRUE(obj("tiempocandado2"));
    // "heroe" 2: slot 4, already at 3, stays.
    ASSERT_TRUE(h->tapOn(obj("subida_heroe2")));
    ASSERT_TRUE(h->tapOn(obj("subida_comprar")));
    const Partidas s = Guardado::CargarPartidas();
    EXPECT_EQ(s.slot(1).colmillos, 100 - 5 - 14);
    EXPECT_EQ(s.slot(1).mejoras.magia("tiempo"), 1);
    EXPECT_EQ(s.slot(1).mejoras.magia("heroe"), 2);
    EXPECT_EQ(s.slot(4).mejoras.magia("tiempo"), 1);
    EXPECT_EQ(s.slot(4).mejoras.magia("heroe"), 1);   // the store's slot 4 was never raised
    EXPECT_EQ(slot(4).mejoras.magia("heroe"), 3);
    EXPECT_EQ(s.slot(1).porcentaje, (15 + 0) / 2);
    // The spell carousel turns now that "tiempo" is owned.
    ASSERT_TRUE(h->tapOn(obj("subida_back")));
    h->advance(5);
    arrastrarDisenyo(450, 437, 380, 437);
    EXPECT_DOUBLE_EQ(obj("magia2")->x, 345);
}

}  // namespace
}  // namespace menutest
