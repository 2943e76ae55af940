// Statuses, damage and death, in game time.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using prueba::Batalla;

const engine::Color kBlanco{255, 255, 255, 255};
const engine::Color kCongelado{100, 150, 250, 255};
const engine::Color kEnvenenado{0, 200, 0, 255};
// Green 200 from the poison tint and blue 250 from the freeze tint, expected while both are
// active.
const engine::Color kAmbos{0, 200, 250, 255};
const engine::Color kDetenido{185, 122, 87, 255};

// A creature well inside the field, walking; steps are driven by hand.
struct Banco {
    Batalla b;
    Criatura* c = nullptr;
    explicit Banco(const std::string& tipo = "orco") {
        c = &b.soltar(tipo);
        for (int k = 0; k < 400; ++k) b.control->moverCriatura(20, 1);   // 8 s in
    }
    // Distance walked in one step of dt.
    double paso(double dt) {
        // The difference is in x alone, so it equals the distance only while the creature walks
        // right along a row. Several calls ignore the result and use paso just to pass time.
        const double x = c->x();
        b.control->moverCriatura(dt, 1);
        return c->x() - x;
    }
    int quemaduras() const {
        int n = 0;
        // Children without a sprite are skipped first; a burn is then recognised by the path of
        // its sheet.
        for (const auto& o : c->grupo->children())
            if (o->sprite() && o->sprite()->sheet().path == "Criaturas/quemandosesprite.png") ++n;
        return n;
    }
};

TEST(CriaturaEstado, TwoFlameHitsMakeOneBurnThatEndsThreeSecondsAfterTheLast) {
    Banco t;
    t.c->danyar("fuego", 1);
    for (int k = 0; k < 50; ++k) t.paso(20);    // 1000 ms
    t.c->danyar("fuego", 1);
    EXPECT_EQ(t.quemaduras(), 1);
    // Read after the second hit, so that hit's own damage is left out and only the burn counts:
    // 300 a second for 3 s gives 900.
    const double vida = t.c->vida;
    for (int k = 0; k < 150; ++k) t.paso(20);   // 3000 ms: still burning, 300 a second
    EXPECT_TRUE(t.c->efectos.fuego.activado);
    EXPECT_NEAR(vida - t.c->vida, 900, 1e-6);
    // Counted from the second hit, the clock reaches 3020 ms here; at exactly 3000 the burn still
    // holds.
    t.paso(20);
    EXPECT_FALSE(t.c->efectos.fuego.activado);
    EXPECT_EQ(t.quemaduras(), 0);
}

TEST(CriaturaEstado, ASlowRenewedEveryFrameLastsAndEndsInTheFirstStepPast250ms) {
    Banco t;
    const double normal = t.paso(20);
    for (int k = 0; k < 100; ++k) {
        // Renewing restarts the clock without stacking: after 100 calls the divisor is still 1.2.
        t.c->aplicarEfecto("relentizar");
        EXPECT_NEAR(t.paso(20), normal / 1.2, 1e-9);
    }
    // The loop above already took one 20 ms step after the last renewal, so 11 more make 12 x 20 =
    // 240 ms.
    for (int k = 0; k < 11; ++k) EXPECT_NEAR(t.paso(20), normal / 1.2, 1e-9) << k;   // up to 240 ms
    EXPECT_NEAR(t.paso(20), normal, 1e-9);   // 260 ms: past 250, it ends and divides nothing
    EXPECT_FALSE(t.c->efectos.relentizar.activado);
}

TEST(CriaturaEstado, FireAndIceCancelEachOtherAndSetTheTint) {
    struct Caso {
        bool veneno;
        engine::Color trasHielo, trasFuego;
    };
    // With poison present, ice must give the combined tint, and the fire that ends the freeze must
    // bring back the poison tint instead of white.
    for (const Caso& k : {Caso{false, kCongelado, kBlanco}, Caso{true, kAmbos, kEnvenenado}}) {
        SCOPED_TRACE(k.veneno);
        Banco t;
        if (k.veneno) t.c->aplicarEfecto("veneno");
        t.c->danyar("fuego", 1);
        t.c->danyar("hielo", 1);
        EXPECT_FALSE(t.c->efectos.fuego.activado);
        EXPECT_EQ(t.quemaduras(), 0);
        EXPECT_TRUE(t.c->efectos.congelar.activado);
        EXPECT_EQ(t.c->imagen->tint, k.trasHielo);
        t.c->danyar("fuego", 1);
        EXPECT_FALSE(t.c->efectos.congelar.activado);
        EXPECT_TRUE(t.c->efectos.fuego.activado);
        EXPECT_EQ(t.c->imagen->tint, k.trasFuego);
    }
}

TEST(CriaturaEstado, SlowAndFreezeDivideBySumThenTheSurvivorAlone) {
    Banco t;
    const double normal = t.paso(50);
    t.c->aplicarEfecto("congelar");
    t.c->aplicarEfecto("relentizar");
    // The divisors add up, 1.2 + 1.4 = 2.6; multiplying them would give 1.68.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(t.paso(50), normal / 2.6, 1e-9);   // 250 ms
    EXPECT_NEAR(t.paso(50), normal, 1e-9);        // the slow runs out: full speed this frame
    // The sprite is already slowed for the freeze that remains, although this frame's walk was
    // divided by nothing.
    EXPECT_DOUBLE_EQ(t.c->imagen->sprite()->timeScale(), 1 / 1.4);
    EXPECT_NEAR(t.paso(50), normal / 1.4, 1e-9);
}

TEST(CriaturaEstado, ATimeStopHoldsTheFreezeClockAndEndsWithItsTint) {
    Banco t;
    const double normal = t.paso(50);
    t.c->aplicarEfecto("congelar");
    for (int k = 0; k < 10; ++k) t.paso(50);     // 500 ms of freeze
    t.c->aplicarEfecto("detenertiempo", 1);
    EXPECT_EQ(t.c->imagen->tint, kDetenido);
    // During the stop the freeze adds nothing to the divisor: it is 1000, not 1001.4.
    for (int k = 0; k < 60; ++k) EXPECT_NEAR(t.paso(50), normal / 1000, 1e-9);   // 3000 ms
    EXPECT_DOUBLE_EQ(t.c->imagen->sprite()->timeScale(), 1.0 / 1000);
    // This ending step must not advance the freeze clock either: 500 ms before the stop and the 30
    // steps of 50 ms below make exactly 2000, when the freeze still holds.
    t.paso(50);                                  // past 3000: the time stop ends
    EXPECT_FALSE(t.c->efectos.detenertiempo.activado);
    EXPECT_EQ(t.c->imagen->tint, kCongelado);
    // 1500 ms of freeze were left.
    for (int k = 0; k < 30; ++k) EXPECT_NEAR(t.paso(50), normal / 1.4, 1e-9) << k;
    t.paso(50);
    EXPECT_FALSE(t.c->efectos.congelar.activado);
    EXPECT_EQ(t.c->imagen->tint, kBlanco);
}

TEST(CriaturaEstado, EachTimeStopAtLevelFourLastsLongerThanTheLast) {
    // One creature serves all three rounds, because each duration is 3000 ms more than its
    // previous stop.
    Banco t;
    for (double dura : {6000.0, 9000.0, 12000.0}) {
        t.c->aplicarEfecto("detenertiempo", 4);
        EXPECT_DOUBLE_EQ(t.c->efectos.detenertiempo.duracion, dura);
        double vivo = 0;
        while (t.c->efectos.detenertiempo.activado) {
            t.paso(100);
            vivo += 100;
        }
        // A stop still holds when its clock equals its duration, so one more 100 ms step is
        // counted: 6000 ends at 6100.
        EXPECT_DOUBLE_EQ(vivo, dura + 100);
    }
}

TEST(CriaturaEstado, PoisonHurtsTwoHundredASecondForFourSeconds) {
    Banco t;
    const double vida = t.c->vida;
    t.c->aplicarEfecto("veneno");
    EXPECT_EQ(t.c->imagen->tint, kEnvenenado);
    for (int k = 0; k < 40; ++k) t.paso(100);
    // 40 steps of 100 ms are 4 s, and 4 x 200 = 800, read before the step that ends the poison.
    EXPECT_NEAR(vida - t.c->vida, 800, 1e-6);
    t.paso(100);
    EXPECT_FALSE(t.c->efectos.veneno.activado);
    EXPECT_EQ(t.c->imagen->tint, kBlanco);
}

TEST(CriaturaEstado, ASplitGolemLosesTwiceTheDamage) {
    Batalla b;
    Criatura& entero = b.soltar("golemmagma");
    Criatura& mitad = b.soltar("golemmagma");
    // The flag is the only difference between the two golems, so it alone must account for 2000
    // lost instead of 1000.
    mitad.invocado = true;
    entero.danyar("perforante", 1000);
    mitad.danyar("perforante", 1000);
    EXPECT_DOUBLE_EQ(entero.info.vida - entero.vida, 1000);
    EXPECT_DOUBLE_EQ(mitad.info.vida - mitad.vida, 2000);
}

TEST(CriaturaEstado, BarsShowAtTheFirstHitAndShrinkWithLife) {
    Banco t("javali");
    EXPECT_EQ(t.c->barra.vida->alpha, 0);
    EXPECT_EQ(t.c->barra.marco->alpha, 0);
    t.c->danyar("magico", 250);
    EXPECT_EQ(t.c->barra.vida->alpha, 1);
    EXPECT_EQ(t.c->barra.marco->alpha, 1);
    EXPECT_DOUBLE_EQ(t.c->barra.vida->width(), 32 * 0.75);
    // The left edges must still coincide after the hit, so the bar shrinks from its right end.
    EXPECT_DOUBLE_EQ(t.c->barra.vida->contentBounds().xMin, t.c->barra.marco->contentBounds().xMin);
}

// The burn tick that takes the last life in the frame that would reach the exit node kills:
// gold is paid and no life is lost.
TEST(CriaturaEstado, ABurnTickThatKillsAtTheExitPaysAndCostsNoLife) {
    Batalla b;
    Criatura& c = b.soltar("javali");
    while (!(c.indice == static_cast<int>(c.ruta.size()) && c.next.x - c.x() < 1)) b.control->moverCriatura(20, 1);
    // A 100 ms burn step at 300 a second takes 30, more than the 1 left. The same step would also
    // carry the creature over the last unit to the exit node, so the burn has to be settled before
    // the arrival.
    c.vida = 1;
    c.aplicarEfecto("fuego");
    const int oro = b.control->oro;
    b.control->moverCriatura(100, 1);
    EXPECT_FALSE(c.isAlive);
    EXPECT_EQ(b.control->oro, oro + c.info.oro);
    EXPECT_EQ(b.control->vidas, 20);
}

TEST(CriaturaEstado, AFlyerFallsAndItsFallIsClearedAfterItsLastFrame) {
    Batalla b;
    Criatura& c = b.soltar("gargola");
    b.frames(60);
    c.danyar("magico", 1e9);
    // An ASSERT, because the next lines dereference cadaver and must not run if it is null.
    ASSERT_TRUE(c.cadaver);
    EXPECT_EQ(c.cadaver->parent(), b.vista.aire.get());
    EXPECT_DOUBLE_EQ(c.cadaver->xScale, 0.9);
    EXPECT_EQ(b.control->numCadaveres(), 0);   // a flyer leaves no corpse
    b.avanzar(600);
    EXPECT_FALSE(c.cadaver);
}

}  // namespace
