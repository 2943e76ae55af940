// The controller as level play makes it.
#include <gtest/gtest.h>

#include "battle/Fabrica.h"
#include "engine/testing.h"

namespace {

TEST(Control, TakesGoldAndLivesFromTheSlotOnlyWhileItsBattleIsInProgress) {
    engine::testing::Harness h;
    DatosNivel datos;
    datos.oro = 300;
    datos.vidas = 20;
    datos.prepararMallas();
    InterfazJuego hud;
    std::vector<engine::ObjectPtr> filas(static_cast<std::size_t>(datos.alto) + 1);
    Partidas saved = Datos::partidasIniciales();
    saved.slot(2).oro = 745;
    saved.slot(2).vidas = 3;

    // Slot 2 already holds 745 gold and 3 lives, but the test has not set encurso yet, so the
    // level's own 300 and 20 must win.
    auto nueva = Fabrica::controlFabrica(datos, hud, filas, 2, saved);
    EXPECT_EQ(nueva->oro, 300);
    EXPECT_EQ(nueva->vidas, 20);
    EXPECT_TRUE(nueva->finOleada());

    // Only this flag changes between the two controllers, so the different gold and lives can come
    // from nothing else.
    saved.slot(2).encurso = true;
    auto reanudada = Fabrica::controlFabrica(datos, hud, filas, 2, saved);
    EXPECT_EQ(reanudada->oro, 745);
    EXPECT_EQ(reanudada->vidas, 3);
}

TEST(Control, LoadsEverySoundAsItsOwnCopyAndNoneForSilentTowers) {
    engine::testing::Harness h;
    DatosNivel datos;
    datos.prepararMallas();
    InterfazJuego hud;
    std::vector<engine::ObjectPtr> filas(13);
    Partidas saved = Datos::partidasIniciales();
    auto c = Fabrica::controlFabrica(datos, hud, filas, 1, saved);
    // at() throws on a missing key, so these two names must be present with a null sound, while
    // minamagica1 must have no entry.
    EXPECT_EQ(c->sonidosTorres.at("zarzas"), nullptr);
    EXPECT_EQ(c->sonidosTorres.at("heroe1"), nullptr);
    EXPECT_EQ(c->sonidosTorres.count("minamagica1"), 0u);
    EXPECT_NE(c->sonidosTorres.at("arco"), c->sonidosTorres.at("arco2"));   // same file, two loads
    // Counts load calls, not distinct files, so entries sharing one loaded sound would lower it.
    EXPECT_EQ(h.audio().count("load", "sonido_arco.ogg"), 3);
    EXPECT_EQ(h.audio().count("load", "sonido_golem.ogg"), 2);
}

}  // namespace
