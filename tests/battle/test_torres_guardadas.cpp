// Stored towers: the rows a resumed battle is rebuilt from.
#include "battle/TorresGuardadas.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <tuple>

#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "engine/testing.h"
#include "fixture.h"
#include "mano.h"

namespace {

using Fabrica::centroCeldaX;
using Fabrica::centroCeldaY;

TorreGuardada fila(const std::string& tipo, int i, int j, int ancho = 18, int alto = 12) {
    return {tipo + "|" + std::to_string(i) + "|" + std::to_string(j), tipo, i, j, centroCeldaX(ancho, i),
            centroCeldaY(alto, j)};
}

TEST(TorresGuardadas, CellCentresMatchTheGhost) {
    // An even grid is centred on the map; an odd one lies half a cell further up and left.
    EXPECT_EQ(centroCeldaX(18, 13), 1124);
    EXPECT_EQ(centroCeldaY(12, 8), 696);
    EXPECT_EQ(centroCeldaX(18, 9), 868);
    EXPECT_EQ(centroCeldaX(21, 11), 868);
    EXPECT_EQ(centroCeldaY(14, 1), 184);
}

TEST(TorresGuardadas, BadRowsAreSkippedWithAConsoleLine) {
    engine::testing::Harness h;
    struct Caso {
        TorreGuardada fila;
        bool queda;
        std::string tipo;     // what it is rebuilt as
        std::string aviso;    // part of the console line, "" for none
    };
    TorreGuardada lejos = fila("arco", 3, 3);
    lejos.x = 0;
    lejos.y = 0;
    const std::vector<Caso> casos = {
        {fila("arco", 1, 1), true, "arco", ""},
        {fila("rayo3", 18, 12), true, "rayo3", ""},
        {fila("minamagica4", 2, 5), true, "minamagica4", ""},
        {fila("minamagica", 4, 5), true, "minamagica1", "no mine level"},
        {fila("minamagica9", 5, 5), false, "", "not a tower type"},
        {fila("torrefantasma", 6, 5), false, "", "not a tower type"},
        {fila("", 7, 5), false, "", "not a tower type"},
        {fila("Arco", 8, 5), false, "", "not a tower type"},
        {fila("arco", 0, 5), false, "", "off the 18 x 12 grid"},
        {fila("arco", 19, 5), false, "", "off the 18 x 12 grid"},
        {fila("arco", 5, 13), false, "", "off the 18 x 12 grid"},
        {fila("ballesta", 1, 1), false, "", "shares its cell"},
        {lejos, true, "arco", "away from its cell"},
    };
    std::vector<TorreGuardada> filas;
    for (auto& c : casos) filas.push_back(c.fila);
    auto v = Fabrica::filasValidas(filas, 18, 12);

    std::size_t n = 0;
    for (auto& c : casos) {
        if (!c.aviso.empty()) {
            bool dicho = false;
            for (auto& l : h.console())
                dicho |= l.find(c.aviso) != std::string::npos && l.find("\"" + c.fila.tipo + "\"") != std::string::npos;
            EXPECT_TRUE(dicho) << c.fila.tipo << " " << c.fila.i << "," << c.fila.j << ": " << c.aviso;
        }
        if (!c.queda) continue;
        ASSERT_LT(n, v.size());
        EXPECT_EQ(v[n].tipo, c.tipo);
        EXPECT_EQ(v[n].i, c.fila.i);
        EXPECT_EQ(v[n].j, c.fila.j);
        EXPECT_EQ(v[n].id, c.tipo + "|" + std::to_string(c.fila.i) + "|" + std::to_string(c.fila.j));
        EXPECT_EQ(v[n].x, centroCeldaX(18, c.fila.i));
        EXPECT_EQ(v[n].y, centroCeldaY(12, c.fila.j));
        ++n;
    }
    EXPECT_EQ(n, v.size());
}

TEST(TorresGuardadas, OnlyTheLastStoredHeroIsRebuilt) {
    engine::testing::Harness h;
    auto v = Fabrica::filasValidas(
        {fila("heroe1", 2, 2), fila("arco", 3, 3), fila("heroe2", 4, 4), fila("heroe3", 40, 4)}, 18, 12);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].tipo, "arco");
    EXPECT_EQ(v[1].tipo, "heroe2");   // the off-grid one does not count as the last
    EXPECT_TRUE(h.consoleHas("CargarTorres: stored tower \"heroe1\" at column 2, row 2 is a hero replaced by a later one: skipped"));
}

// --- on a battle, through the real store ---

using prueba::Batalla;

using prueba::reanudar;
using prueba::estado;
using prueba::Estado;

struct Guardadas : ::testing::Test {
    Batalla b{prueba::campo21x14(), {.slot = 2}};
    Guardadas() { Guardado::AbrirBD(); }
    ~Guardadas() override { Guardado::Cerrar(); }
    // The wave-start save as level play makes it.
    void guardar() {
        b.saved.slot(2).encurso = true;
        b.saved.slot(2).oro = b.control->oro;
        b.saved.slot(2).vidas = b.control->vidas;
        ASSERT_TRUE(Guardado::GuardarOleada(2, b.saved.slot(2), Fabrica::filasTorres(*b.control)));
    }
};

// Every tower type at every upgrade level, the four mine levels and a hero, away from the
// route down column 11.
TEST_F(Guardadas, EveryTypeComesBackAsItWasStored) {
    b.control->oro = 1000000;
    std::vector<std::string> tipos;
    for (const auto& t : Fabrica::TiposTorreConstruibles()) tipos.push_back(t);
    for (const char* t : {"minamagica1", "minamagica2", "minamagica3", "minamagica4", "heroe3"}) tipos.push_back(t);
    int k = 0;
    for (const auto& t : tipos) {
        const int i = (k % 4) * 2 + (k % 8 < 4 ? 2 : 13), j = (k / 8) * 3 + 2;
        prueba::construir(b, t, i, j);
        ++k;
    }
    const Estado antes = estado(b);
    ASSERT_EQ(antes.torres.size(), tipos.size());
    EXPECT_EQ(antes.minas, 4);
    guardar();
    const int oro = b.control->oro;

    reanudar(b);
    const Estado despues = estado(b);
    EXPECT_EQ(despues.torres, antes.torres);
    EXPECT_EQ(despues.marcadas, antes.marcadas);
    EXPECT_EQ(despues.andables, antes.andables) << "mines leave their cells walkable";
    EXPECT_EQ(despues.escenario, antes.escenario) << "brambles laid again as at their upgrade";
    EXPECT_EQ(despues.minas, 4);
    EXPECT_EQ(b.control->oro, oro) << "nothing is charged for rebuilt towers";
    for (auto& t : b.control->torres) {
        ASSERT_TRUE(t->grupo->parent()) << t->id;
        EXPECT_FALSE(t->objetivos.size()) << "no targets before the first wave";
    }
    // The rebuilt battle plays on: a wave walks into it and is cleared.
    b.oleada({"javali", "cuervo"});
    EXPECT_TRUE(b.hastaFinOleada());
    EXPECT_FALSE(b.criatura(1).isAlive);
}

TEST_F(Guardadas, AReplacedHeroIsNotStoredWithItsSuccessor) {
    for (const char* nuevo : {"heroe1", "heroe2", "heroe3", "heroe4"}) {
        b.control->borrarTodo();
        b.control = Fabrica::controlFabrica(b.datos, b.hud, b.vista.profundidad, 2, b.saved);
        b.datos.prepararMallas();
        prueba::colocar(b, "heroe2", 3, 3);
        prueba::colocar(b, "arco", 4, 4);
        prueba::colocar(b, nuevo, 5, 5);   // the old hero fades and is sold a second later
        guardar();
        reanudar(b);
        ASSERT_EQ(b.control->torres.size(), 2u) << nuevo;
        EXPECT_EQ(b.control->torres[0]->info.tipo, "arco");
        EXPECT_EQ(b.control->torres[1]->info.tipo, nuevo);
        EXPECT_FALSE(b.datos.torres(3, 3)) << nuevo;
        EXPECT_TRUE(b.datos.torres(5, 5)) << nuevo;
        EXPECT_EQ(b.datos.validos.at(4, 4), 0) << "a hero closes its cell";
    }
}

TEST_F(Guardadas, EachWriteHoldsTheTowersOfThatMomentAndNoneAfterTheEnd) {
    b.control->oro = 10000;
    prueba::colocar(b, "arco", 3, 3);
    Torre& vendida = prueba::colocar(b, "ballesta", 5, 3);
    guardar();
    b.control->venderTorre(vendida);
    b.control->upgradearTorre(*b.control->torres[0], 1);
    prueba::colocar(b, "magia", 7, 3);
    b.control->venderTorre(*b.control->torres.back());   // built and sold within the wave
    guardar();
    auto filas = Guardado::CargarTorres(2);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].tipo, "arco2");
    EXPECT_EQ(filas[0].id, "arco2|3|3");

    b.control->GameOver();
    EXPECT_TRUE(Guardado::CargarTorres(2).empty());
    b.control->GuardarTorres();
    EXPECT_TRUE(Guardado::CargarTorres(2).empty()) << "nothing is stored once the battle has stopped";
}

TEST_F(Guardadas, BadRowsInTheStoreAreSkippedAndTheRestIsRebuilt) {
    const double x = b.control->centroX(3), y = b.control->centroY(3);
    ASSERT_TRUE(Guardado::GuardarTorres(2, {
        {"arco|3|3", "arco", 3, 3, x, y},
        {"x", "torrefantasma", 4, 4, 0, 0},
        {"arco|40|3", "arco", 40, 3, 0, 0},
        {"minamagica|5|5", "minamagica", 5, 5, b.control->centroX(5), b.control->centroY(5)},
        {"ballesta|3|3", "ballesta", 3, 3, x, y},
        {"arco|11|14", "arco", 11, 14, b.control->centroX(11), b.control->centroY(14)},   // the exit cell
    }));
    reanudar(b);
    ASSERT_EQ(b.control->torres.size(), 2u);
    EXPECT_EQ(b.datos.validos[10][13], 1) << "the way out stays open";
    EXPECT_EQ(b.control->torres[0]->id, "arco|3|3");
    EXPECT_EQ(b.control->torres[1]->info.tipo, "minamagica1");
    EXPECT_EQ(b.control->minas, 1);
    for (const char* linea : {"\"torrefantasma\"", "\"minamagica\"", "column 40", "\"ballesta\"", "cut the way"}) {
        bool dicho = false;
        for (auto& l : b.harness.console()) dicho |= l.starts_with("CargarTorres:") && l.find(linea) != std::string::npos;
        EXPECT_TRUE(dicho) << linea;
    }
}

// --- teardown ---

// The display tree's shape: kinds, names and files, not the texts or positions that play changes.
std::string forma(const engine::DisplayObject& o, int nivel = 0) {
    std::ostringstream s;
    s << std::string(static_cast<std::size_t>(nivel) * 2, ' ') << static_cast<int>(o.kind()) << " " << o.name << " "
      << o.imagePath() << "\n";
    for (auto& c : o.children()) s << forma(*c, nivel + 1);
    return s.str();
}

// The fixture's own controller out of the way: what stands before a battle starts.
void antesDeLaBatalla(Batalla& b) { b.control->borrarTodo(); }

void empezar(Batalla& b) {
    b.control = Fabrica::controlFabrica(b.datos, b.hud, b.vista.profundidad, b.opciones.slot, b.saved);
}

TEST(Desmontar, EverythingTheBattleMadeIsGoneAfterTeardown) {
    Batalla b;
    Guardado::AbrirBD();
    antesDeLaBatalla(b);
    const std::string arbol = forma(engine::display::stage());
    const auto vivos = b.harness.counts();
    const int cargados = b.harness.audio().count("load"), soltados = b.harness.audio().count("dispose");
    empezar(b);
    Control& c = *b.control;

    // Every unit kind at once: ground and flying creatures, a shaman, towers that fire, chain,
    // burn, lay brambles and snow, a mine, a hero; shots in flight, effects, craters, corpses,
    // a meteor, an open menu with a board held up.
    c.oro = 100000;
    for (auto& [tipo, abierta] : b.saved.slot(1).mejoras.torres) abierta = true;
    b.oleada({"javali", "cuervo", "undeadchaman", "ogro", "gargola", "goblin", "orco", "golem"});
    prueba::construir(b, "arco3", 4, 4);
    prueba::construir(b, "rayo3", 6, 6);
    prueba::construir(b, "lanzallamas", 8, 4);
    prueba::construir(b, "zarzas", 10, 6);
    prueba::construir(b, "hielo3", 12, 4);
    prueba::construir(b, "catapulta3", 14, 6);
    prueba::construir(b, "dragon", 8, 7);
    prueba::colocar(b, "minamagica4", 3, 5);
    prueba::colocar(b, "heroe4", 16, 4);
    Torre& conMenu = prueba::colocar(b, "arco", 5, 8);
    b.avanzar(9000);
    c.crearCrater(500, 500, 1, false);
    c.nuevoMeteorito(900, 600, b.vista.grupo, 2);
    c.matar(b.criatura(1), "muerte");
    c.seleccionarTorre(conMenu);
    auto p = prueba::enPantalla(b, conMenu.upgrade1->x, conMenu.upgrade1->y);
    b.harness.touch(1, engine::TouchPhase::Began, p.x, p.y);
    b.frames(2);
    c.nuevoEfecto(c.torres[0], Fabrica::NombresEfecto().front(), 600, 600, 0, b.fila(6), true);
    ASSERT_GE(b.numCriaturas(), 5);
    ASSERT_GT(c.prIndice(), 0) << "shots in flight";
    ASSERT_GT(c.efIndice(), 0);
    ASSERT_GT(c.numCrateres(), 0);
    ASSERT_GT(c.numCadaveres(), 0);
    ASSERT_TRUE(conMenu.upgrade1_menu);
    ASSERT_NE(b.harness.counts(), vivos);

    // Level play leaves the battle: all sound stopped, then the battle world torn down.
    engine::audio::stopAll();
    std::vector<engine::ObjectPtr> cadaveres;
    c.cadaveres.paraCada([&](const std::shared_ptr<Cadaver>& x, int) { cadaveres.push_back(x->imagen); });
    c.borrarTodo();
    b.frame();
    EXPECT_TRUE(c.criaturas.empty());
    EXPECT_TRUE(c.torres.empty());
    EXPECT_EQ(c.prIndice(), 0);
    EXPECT_EQ(c.efIndice(), 0);
    EXPECT_EQ(c.numCrateres(), 0);
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    // Corpses lie in the view and go with it; everything else is as it was.
    for (auto& o : cadaveres) {
        EXPECT_FALSE(o->removed());
        o->removeSelf();
    }
    EXPECT_EQ(forma(engine::display::stage()), arbol);
    const auto despues = b.harness.counts();
    EXPECT_EQ(despues.timers, vivos.timers);
    EXPECT_EQ(despues.frameListeners, vivos.frameListeners);
    EXPECT_EQ(despues.bodies, vivos.bodies);
    EXPECT_EQ(despues.transitions, vivos.transitions);
    EXPECT_EQ(despues.channels, vivos.channels);
    EXPECT_EQ(despues, vivos);
    // Every sound the controller loaded is released.
    EXPECT_EQ(b.harness.audio().count("dispose") - soltados, b.harness.audio().count("load") - cargados);
    EXPECT_EQ(c.sonidoBuild, nullptr);
    EXPECT_TRUE(c.sonidosTorres.empty());

    // A second teardown, and the fixture's own, find nothing to do.
    c.borrarTodo();
    EXPECT_EQ(forma(engine::display::stage()), arbol);
    b.harness.touch(1, engine::TouchPhase::Ended, p.x, p.y);
    Guardado::Cerrar();
}

TEST(Desmontar, AControllerWithNoUnitsReleasesOnlyItsSounds) {
    Batalla b;
    antesDeLaBatalla(b);
    const std::string arbol = forma(engine::display::stage());
    const int soltados = b.harness.audio().count("dispose");
    empezar(b);
    const int cargados = b.harness.audio().count("load");
    b.control->borrarTodo();
    EXPECT_EQ(forma(engine::display::stage()), arbol);
    EXPECT_EQ(b.harness.audio().count("dispose") - soltados, cargados / 2);   // the two controllers load alike
}

}  // namespace
