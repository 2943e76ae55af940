// Aiming arithmetic: bearings, the facing cross-fade and the lobbed arc.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/CatalogoTorres.h"
#include "battle/Punteria.h"

namespace {

using Fabrica::Punto;

TEST(Rumbo, CompassPointsAndTheDegenerateCases) {
    const Punto p{100, 100};
    EXPECT_NEAR(Fabrica::rumbo(p, {100, 50}), 0, 1e-3);     // above
    EXPECT_GT(Fabrica::rumbo(p, {100, 50}), 0);
    EXPECT_NEAR(Fabrica::rumbo(p, {150, 100}), 90, 1e-9);   // right
    EXPECT_NEAR(Fabrica::rumbo(p, {100, 150}), 180, 1e-3);  // below, just under
    EXPECT_LT(Fabrica::rumbo(p, {100, 150}), 180);
    EXPECT_NEAR(Fabrica::rumbo(p, {50, 100}), 270, 1e-9);   // left
    EXPECT_NEAR(Fabrica::rumbo(p, {150, 50}), 45, 1e-9);
    EXPECT_NEAR(Fabrica::rumbo(p, {50, 50}), 315, 1e-9);
    EXPECT_NEAR(Fabrica::rumbo(p, {50, 150}), 225, 1e-9);
    EXPECT_DOUBLE_EQ(Fabrica::rumbo(p, p), 90);              // on the point itself
}

std::string clave(int k) { return Fabrica::ORIENTACIONES[k]; }

TEST(Fundido, DominantFacingAndTheOneDrawnOverIt) {
    struct Caso {
        double a;
        const char* dominante;
        const char* encima;
        double alfaEncima;
    };
    const Caso casos[] = {
        {0, "arri", "arde", 0},       // straight up: "arri" alone
        {45, "arde", "arri", 0},      // a sector limit shows the upper facing alone
        {22.5, "arde", "arri", 0.5},  // equal alphas: the upper one wins
        {10, "arri", "arde", 0.3},    // f = 0.222: tenths rounded up
        {100, "dere", "abde", 0.3},
        {359, "arri", "ariz", 0.1},   // the last sector wraps to "arri"
        {300, "ariz", "izqu", 0.4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.a);
        const Fabrica::Fundido f = Fabrica::fundido(c.a);
        EXPECT_EQ(clave(f.dominante), c.dominante);
        EXPECT_EQ(clave(f.encima), c.encima);
        const double alfa = f.encima == f.inferior ? f.alfaInferior : f.alfaSuperior;
        EXPECT_NEAR(alfa, c.alfaEncima, 1e-12);
    }
}

TEST(Parabola, LevelShotsArcAndVerticalOnesRunStraight) {
    const Punto s{0, 0};
    // Horizontal, to the right: the peak is 0.3307 D above the middle of the line.
    const Punto derecha{200, 0};
    EXPECT_NEAR(Fabrica::alturaParabola(s, derecha), 0.3307 * 200, 0.01);
    Punto cima = Fabrica::puntoParabola(s, derecha, 100);
    EXPECT_NEAR(cima.x, 100, 1e-9);
    EXPECT_NEAR(cima.y, -0.3307 * 200, 0.02);   // towards the top of the screen
    // Flying left it still bulges upwards.
    cima = Fabrica::puntoParabola(s, {-200, 0}, 100);
    EXPECT_NEAR(cima.y, -0.3307 * 200, 0.02);
    // Straight down: no arc at all.
    for (double u : {0.0, 50.0, 100.0, 150.0}) {
        Punto q = Fabrica::puntoParabola(s, {0, 200}, u);
        EXPECT_NEAR(q.x, 0, 0.05);   // the bearing of a vertical shot is a hair off 180
        EXPECT_NEAR(q.y, u, 1e-9);
    }
    // Ends on the points.
    Punto fin = Fabrica::puntoParabola(s, {120, -90}, 150);
    EXPECT_NEAR(fin.x, 120, 1e-9);
    EXPECT_NEAR(fin.y, -90, 1e-9);
}

TEST(Adelantar, HalfASecondAlongTheWalk) {
    const Punto o{100, 100};
    EXPECT_DOUBLE_EQ(Fabrica::adelantar(o, Rumbo::Arriba, 40).y, 80);
    EXPECT_DOUBLE_EQ(Fabrica::adelantar(o, Rumbo::Abajo, 40).y, 120);
    EXPECT_DOUBLE_EQ(Fabrica::adelantar(o, Rumbo::Izquierda, 40).x, 80);
    EXPECT_DOUBLE_EQ(Fabrica::adelantar(o, Rumbo::Derecha, 40).x, 120);
    EXPECT_DOUBLE_EQ(Fabrica::adelantar(o, Rumbo::Derecha, 40).y, 100);
}

TEST(Girar, BearingZeroPutsTheMuzzleAboveTheBarrel) {
    // Muzzles turn by 180 - a: at a = 0 the offset is subtracted.
    Punto m = Fabrica::girar(0, -33, 0, 33, 180);
    EXPECT_NEAR(m.x, 0, 1e-9);
    EXPECT_NEAR(m.y, -66, 1e-9);
    // Rocks turn by 360 - a: at a = 90 the offset (0, 13) swings to the left.
    Punto r = Fabrica::girar(0, -17, 0, 13, 270);
    EXPECT_NEAR(r.x, -13, 1e-9);
    EXPECT_NEAR(r.y, -17, 1e-9);
}

}  // namespace
