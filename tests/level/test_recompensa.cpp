// The arithmetic of the end and of the meteor rain: fangs won, and where the meteors fall.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/Ids.h"
#include "level/Juego.h"
#include "level/Niveles.h"

namespace {

// Pays by lives left: every "normal" maximum in the table is three quarters of the "dificil" one,
// rounded down, so 18 gives 13.5 and then 13. A full set of lives must earn exactly the maximum.
TEST(Recompensa, MaximumByDifficultyAndTheShareOfLivesLeft) {
    // The reward table of every level: maximum on "normal" and "dificil", starting lives.
    struct Fila {
        const char* nivel;
        int normal, dificil, vidas;
    };
    const Fila tabla[] = {{"playa", 13, 18, 30},  {"marisma", 18, 24, 30}, {"pantano", 24, 32, 30},
                          {"paso", 31, 42, 25},   {"mina", 39, 52, 25},    {"ruinas", 45, 60, 25},
                          {"ciudad", 52, 70, 25}, {"muro", 61, 82, 30},    {"fuerte", 69, 92, 30},
                          {"isla", 75, 100, 30},  {"arbol", 88, 118, 30},  {"templo", 97, 130, 50}};
    for (const Fila& f : tabla) {
        SCOPED_TRACE(f.nivel);
        const Juego::FichaNivel* n = Juego::BuscarNivel(f.nivel);
        // Stops the test before the row reads through a null pointer when a level name isn't
        // found.
        ASSERT_TRUE(n);
        EXPECT_EQ(n->vidas, f.vidas);
        EXPECT_EQ(Juego::CalcularRecompensa(n->colmillos, "normal", f.vidas, f.vidas).maximo, f.normal);
        EXPECT_EQ(Juego::CalcularRecompensa(n->colmillos, "dificil", f.vidas, f.vidas).maximo, f.dificil);
        EXPECT_EQ(Juego::CalcularRecompensa(n->colmillos, "dificil", f.vidas, f.vidas).ganados, f.dificil);
    }
    struct Caso {
        int colmillos;
        const char* dificultad;
        int vidas, iniciales, ganados;
    };
    // The first case also fixes the order of rounding: 18 becomes 13 before the share is taken.
    // Rounding only at the end would give 13.5 x 20 / 30 = 9, not 8. Without a cap, the last one
    // would give 19.
    const Caso casos[] = {
        {18, "normal", 20, 30, 8},    // 13 x 20 / 30 = 8.67
        {18, "normal", 1, 30, 0},     // 0.43
        {18, "dificil", 29, 30, 17},  // 17.4
        {130, "normal", 1, 1, 97},    // survival: one life of one
        {18, "normal", 0, 30, 0},
        {18, "normal", 45, 30, 13},   // more lives than the start earn no more than the maximum
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Juego::CalcularRecompensa(c.colmillos, c.dificultad, c.vidas, c.iniciales).ganados, c.ganados)
            << c.colmillos << " " << c.dificultad << " " << c.vidas << "/" << c.iniciales;
}

TEST(Meteoritos, CountsReachesAndNoMeteorButTheFirstOnTheCentreLines) {
    const int cuantos[] = {3, 5, 7, 11};
    // The reach of each meteor after the centre, by level.
    const std::vector<std::vector<int>> alcances = {
        {32, 32}, {32, 64, 64, 64}, {32, 64, 96, 96, 96, 96}, {32, 64, 128, 128, 128, 128, 128, 128, 128, 128}};
    std::mt19937 g(5);
    // Gives 1 to n inclusive, never 0, and n must be positive because it is the divisor.
    auto azar = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)) + 1; };
    for (int nivel = 1; nivel <= 4; ++nivel) {
        SCOPED_TRACE(nivel);
        for (int vuelta = 0; vuelta < 50; ++vuelta) {
            const auto v = Juego::PuntosMeteoritos(nivel, 400, 300, azar);
            // Has to stop the test on a wrong count, since the loop below uses the size of v to
            // index the reach table.
            ASSERT_EQ(static_cast<int>(v.size()), cuantos[nivel - 1]);
            EXPECT_EQ(v[0].x, 400);
            EXPECT_EQ(v[0].y, 300);
            for (std::size_t k = 1; k < v.size(); ++k) {
                const int R = alcances[static_cast<std::size_t>(nivel - 1)][k - 1];
                const double dx = std::abs(v[k].x - 400), dy = std::abs(v[k].y - 300);
                // A distance of at least 1 on both axes keeps the point off the two lines through
                // the centre.
                EXPECT_GE(dx, 1);
                EXPECT_GE(dy, 1);
                EXPECT_LE(dx, R);
                EXPECT_LE(dy, R);
            }
        }
    }
    // Both signs come up, on both axes.
    int izquierda = 0, arriba = 0;
    // Level 4 gives 11 points a round, so 40 rounds make 400 besides the centres, which sit at 0
    // and count for neither side. About 200 should be negative on each axis, and the bounds leave
    // 100 of slack.
    for (int vuelta = 0; vuelta < 40; ++vuelta)
        for (const auto& p : Juego::PuntosMeteoritos(4, 0, 0, azar)) {
            izquierda += p.x < 0;
            arriba += p.y < 0;
        }
    EXPECT_GT(izquierda, 100);
    EXPECT_GT(arriba, 100);
    EXPECT_LT(izquierda, 300);
}

}  // namespace
