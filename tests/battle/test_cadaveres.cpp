// Corpses and craters in the ground band, their fading, and the slot lists that hold them.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using prueba::Batalla;

// Slots count from 1, and agregar returns the one it filled. cuenta marks how far a loop must go,
// not how many items live: with slot 2 already empty, removing slot 3 takes it from 3 to 2, not to
// 1.
TEST(ListaSlots, ANewItemTakesTheLowestHoleAndTheCountShrinksOnlyFromTheTop) {
    ListaSlots<int> l;
    auto p = std::make_shared<int>(1), q = std::make_shared<int>(2), x = std::make_shared<int>(3);
    EXPECT_EQ(l.agregar(p), 1);
    EXPECT_EQ(l.agregar(x), 2);
    EXPECT_EQ(l.agregar(q), 3);
    EXPECT_TRUE(l.quitar(x.get()));
    EXPECT_EQ(l.cuenta(), 3);            // P, empty, Q
    EXPECT_TRUE(l.quitar(q.get()));
    EXPECT_EQ(l.cuenta(), 2);            // by one only
    EXPECT_EQ(l.agregar(std::make_shared<int>(4)), 2);
    EXPECT_EQ(l.cuenta(), 2);
    EXPECT_FALSE(l.quitar(q.get()));     // gone already: nothing changes
    EXPECT_EQ(l.cuenta(), 2);
    EXPECT_EQ(l.en(1), p);
}

// A corpse of creature c at its place, as matar leaves it.
void muere(Criatura& c) { c.danyar("magico", 1e9); }

// Spawns a creature and steps it alone until it stands in column i with alcanzado set. Its number
// is read right after the spawn, so it names the newcomer. The battle clock stands still
// meanwhile, which the fading test relies on. A column off the path would loop for ever.
Criatura& enCelda(Batalla& b, const std::string& tipo, int i) {
    Criatura& c = b.soltar(tipo);
    const int k = b.numCriaturas();
    while (!(c.i == i && c.alcanzado)) b.control->moverCriatura(20, k);
    return c;
}

TEST(Cadaveres, CorpsesStackAboveCratersInTheirRowsGroundBand) {
    Batalla b;
    b.datos.escenario(2, 5) = 3;   // two bramble tiles in row 5
    b.control->nuevaOleada(4);
    auto fila = b.fila(5);
    for (int n = 0; n < 2; ++n) fila->insert(engine::display::newRect(0, 0, 4, 4));   // the tiles
    // The index is the first position above the ground band: 1 plus two tiles is 3, and each
    // corpse in the row adds one, giving 5 and later 6.
    EXPECT_EQ(b.control->indiceSobreSuelo(5), 3);
    muere(enCelda(b, "orco", 4));
    muere(enCelda(b, "orco", 4));
    EXPECT_EQ(b.control->capas(4, 5).cadaveres, 2);
    EXPECT_EQ(b.control->indiceSobreSuelo(5), 5);
    Criatura& tercero = enCelda(b, "orco", 4);
    muere(tercero);
    EXPECT_EQ(b.control->capas(4, 5).cadaveres, 3);
    EXPECT_EQ(b.control->indiceSobreSuelo(5), 6);
    auto c3 = b.control->cadaveres.en(3)->imagen;
    EXPECT_EQ(fila->indexOf(c3.get()), 5);   // above the tiles and the two older corpses
    EXPECT_EQ(fila->indexOf(b.control->cadaveres.en(1)->imagen.get()), 3);
    // An impact crater goes below the corpses, above the tiles.
    b.control->crearCrater(b.control->centroX(6), b.control->centroY(5), 0.4, false);
    // Tiles held positions 1 and 2, corpses 3 to 5. The crater enters at 3 and pushes the newest
    // corpse to 6. It is counted in its own cell, though its place depends on the whole row.
    auto cr = b.control->crateres.en(1)->imagen;
    EXPECT_EQ(fila->indexOf(cr.get()), 3);
    EXPECT_EQ(b.control->capas(6, 5).crateres, 1);
    EXPECT_EQ(fila->indexOf(c3.get()), 6);
    // A corpse made afterwards lies above the crater.
    Criatura& cuarto = enCelda(b, "orco", 7);
    muere(cuarto);
    EXPECT_GT(fila->indexOf(b.control->cadaveres.en(4)->imagen.get()), fila->indexOf(cr.get()));
    // The walker itself stays above the ground band.
    EXPECT_GT(fila->indexOf(b.criatura(4).grupo.get()), b.control->indiceSobreSuelo(5) - 1);
}

TEST(Cadaveres, OffTheGridTheyLieInTheMapsGroundBandUncounted) {
    Batalla b;
    b.control->nuevaOleada(1);
    // Read before the crater exists, because the picture must land exactly here and the stored
    // index must not move on afterwards.
    const int nieve = b.control->nieve;
    b.control->crearCrater(-200, 300, 1, true);   // a meteor aimed beyond the edge
    auto cr = b.control->crateres.en(1)->imagen;
    EXPECT_EQ(cr->parent(), b.vista.grupo.get());
    EXPECT_EQ(b.vista.grupo->indexOf(cr.get()), nieve);
    EXPECT_EQ(b.control->nieve, nieve);
    EXPECT_TRUE(cr->imagePath() == "Torres/meteoritocrater1.png" || cr->imagePath() == "Torres/meteoritocrater2.png");
    // A walker that left by the exit: its corpse at the exit node, beyond the map edge.
    Criatura& c = b.soltar("javali");
    while (c.isAlive) b.control->moverCriatura(50, 1);
    auto cad = b.control->cadaveres.en(1);
    ASSERT_TRUE(cad);
    EXPECT_EQ(cad->imagen->parent(), b.vista.grupo.get());
    EXPECT_DOUBLE_EQ(cad->x, 1832);
    EXPECT_EQ(cad->padre, 1);
    // A count in any cell would raise that row's ground index with no object in the row to match
    // it.
    for (int i = 1; i <= 18; ++i)
        for (int j = 1; j <= 12; ++j) EXPECT_EQ(b.control->capas(i, j).cadaveres + b.control->capas(i, j).crateres, 0);
}

TEST(Cadaveres, ACorpseIsTurnedToItsFacingAndASplitGolemsIsSmaller) {
    prueba::Campo campo;
    campo.inicio = {9, 12, "arriba"};
    campo.fin = {9, 1, "arriba"};
    Batalla b(campo);
    b.control->nuevaOleada(2);
    Criatura& orco = enCelda(b, "orco", 9);
    muere(orco);
    Criatura& mitad = b.soltar("golemmagma");
    // Set before the death, since the corpse takes its 0.75 scale from the state the creature has
    // then.
    mitad.invocado = true;
    b.control->moverCriatura(5000, 2);
    muere(mitad);
    auto a = b.control->cadaveres.en(1)->imagen, g = b.control->cadaveres.en(2)->imagen;
    EXPECT_EQ(a->rotation, 270);
    EXPECT_EQ(a->xScale, 1);
    EXPECT_EQ(a->imagePath(), "Criaturas/orco_muerto.png");
    EXPECT_EQ(g->xScale, 0.75);
    EXPECT_EQ(g->yScale, 0.75);
}

TEST(Cadaveres, CorpsesAndCratersFadeInGameTimeAndAreDeletedOnce) {
    prueba::Opciones o;
    o.paso = 50;
    Batalla b(prueba::campo18x12(), o);
    b.control->nuevaOleada(1);
    muere(enCelda(b, "orco", 5));
    b.control->crearCrater(b.control->centroX(8), b.control->centroY(5), 1, false);
    auto cad = b.control->cadaveres.en(1);
    auto cr = b.control->crateres.en(1);
    // A corpse starts with a tiempo of 5000, which 100 frames of 50 ms use up exactly. Below zero
    // it fades by 0.0002 per ms, so the next frame gives 0.99.
    b.frames(100);                                   // tiempo 0: still full
    EXPECT_EQ(cad->imagen->alpha, 1);
    b.frame();                                       // -50: fading
    EXPECT_NEAR(cad->imagen->alpha, 1 - 0.0002 * 50, 1e-12);
    // The clock reads 5050, so 2550 of the 7500 ms fade have passed and 0.66 is left.
    EXPECT_NEAR(cr->imagen->alpha, 1 - 2550.0 / 7500, 1e-9);   // fading since 2500
    // Starts at 1 because the frame above already faded it. A whole fade takes 1 / 0.0002 = 5000
    // ms; 100 to 102 frames pass.
    int frames = 1;
    while (b.control->cadaveres.en(1)) {
        b.frame();
        ++frames;
    }
    EXPECT_NEAR(frames * 50, 5050, 50);
    EXPECT_EQ(b.control->capas(5, 5).cadaveres, 0);
    EXPECT_TRUE(cad->imagen->removed());
    // The local pointer keeps the corpse alive after its slot was emptied. A second deletion that
    // still lowered the cell's count would show as -1.
    b.control->borrarCadaver(cad.get());             // again: nothing
    EXPECT_EQ(b.control->capas(5, 5).cadaveres, 0);
    while (b.control->crateres.en(1)) b.frame();
    EXPECT_NEAR(b.harness.now(), 2500 + 7500, 100);
    EXPECT_EQ(b.control->capas(8, 5).crateres, 0);
    // Paused, nothing ages.
    muere(enCelda(b, "orco", 5));
    b.control->Pause();
    b.frames(400);
    EXPECT_EQ(b.control->cadaveres.en(1)->tiempo, 5000);
}

// The last argument of crearCrater picks the sound, explosion or meteor, and the volume calls are
// collected in order, one for each crater.
TEST(Cadaveres, ACraterPlaysItsSoundWhereItLies) {
    Batalla b;
    b.control->crearCrater(900, 600, 0.4, false);
    b.control->crearCrater(900, 600, 1, true);
    const auto& calls = b.harness.audio().calls;
    std::vector<double> volumenes;
    for (const auto& c : calls)
        if (c.op == "volume") volumenes.push_back(c.value);
    ASSERT_EQ(volumenes.size(), 2u);
    EXPECT_NEAR(volumenes[0], 0.44, 1e-9);
    EXPECT_NEAR(volumenes[1], 2, 1e-9);
    EXPECT_EQ(b.harness.audio().count("play", "sonido_explosion.ogg"), 1);
    EXPECT_EQ(b.harness.audio().count("play", "sonido_meteoro.ogg"), 1);
}

}  // namespace
