// One-shot effect sprites and the battle's positional sounds.
#include <gtest/gtest.h>

#include "app/Global.h"
#include "fixture.h"

namespace {

using prueba::Batalla;

// The volume of every play of the file, in order.
std::vector<double> volumenes(Batalla& b, const std::string& archivo) {
    // A volume is matched to its play by position in the log: the calls right after the play are
    // read until one names another channel. A play with no volume call adds nothing, so the
    // result's size counts the volumes set.
    std::vector<double> out;
    const auto& calls = b.harness.audio().calls;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].op != "play" || calls[k].path.find(archivo) == std::string::npos) continue;
        for (std::size_t n = k + 1; n < calls.size() && calls[n].channel == calls[k].channel; ++n)
            if (calls[n].op == "volume") out.push_back(calls[n].value);
    }
    return out;
}

// The expected figures follow (1 - 1.5 d) x peak, where d is the horizontal distance from x = 900
// over 1800. The peak is 2 for a mine or a meteor and 1.1 x escala for an explosion: 0.4 gives
// 0.44.
TEST(SonidoPosicional, LoudnessFallsWithDistanceFromTheViewAndStopsBelowATenth) {
    struct Caso {
        const char* que;
        double x, y, escala;
        std::optional<double> volumen;
    };
    // The tenth is measured on the final volume, so a louder sound carries farther. At d = 0.63 a
    // mine still has 0.055 x 2 = 0.11, at 0.634 a meteor has 0.098 and is dropped; the small
    // explosion passes with 0.1034 at 0.51 and fails with 0.0968 at 0.52.
    const Caso casos[] = {
        {"mina", 900, 600, 0, 2},
        {"meteoro", 900, 600, 0, 2},
        {"explosion", 900, 600, 0.4, 0.44},
        {"explosion", 900, 600, 1.25, 1.375},
        {"mina", 900 + 0.63 * 1800, 600, 0, (1 - 1.5 * 0.63) * 2},   // just inside the audible distance
        {"meteoro", 900 + 0.634 * 1800, 600, 0, std::nullopt},       // just outside
        {"explosion", 900 + 0.51 * 1800, 600, 0.4, (1 - 1.5 * 0.51) * 0.44},
        {"explosion", 900 + 0.52 * 1800, 600, 0.4, std::nullopt},
        {"mina", 0, 0, 0, std::nullopt},                               // a corner: silent for all
        {"explosion", 1800, 1200, 1.25, std::nullopt},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.que) + " " + std::to_string(k.x));
        // A new battle for each case keeps earlier plays of the same file out of the log, which
        // the size check of 1 relies on.
        Batalla b;
        const std::string q = k.que;
        if (q == "mina") {
            Torre t;
            t.x = k.x;
            t.y = k.y;
            b.control->reproducirMina(t);
        } else if (q == "meteoro") {
            b.control->reproducirMeteoro(k.x, k.y);
        } else {
            b.control->reproducirExplosion(k.x, k.y, k.escala);
        }
        // The file name is built from que, so the table's words must match the sound files.
        auto v = volumenes(b, "sonido_" + q + ".ogg");
        if (k.volumen) {
            ASSERT_EQ(v.size(), 1u);
            EXPECT_NEAR(v[0], *k.volumen, 1e-9);
        } else {
            EXPECT_TRUE(v.empty());
        }
    }
}

TEST(SonidoPosicional, PanningMovesTheListenerAndFastSpeedRaisesThePitch) {
    Batalla b;
    b.vista.grupo->x += 0.25 * engine::display::contentWidth();   // the map panned right: listener moves left
    // x = 450 is now the middle of the view, hence the full 2; with the map unmoved, d = 0.25
    // would give 1.25.
    b.control->reproducirMeteoro(900 - 0.25 * 1800, 600);
    EXPECT_NEAR(volumenes(b, "sonido_meteoro.ogg").at(0), 2, 1e-9);
    // The log keeps growing and the last pitch wins, so running 4 before 1 shows that normal speed
    // writes its own pitch of 1 instead of inheriting 1.25.
    for (double ts : {4.0, 1.0, 0.0}) {
        b.control->timeScale = ts;
        Torre t;
        t.x = 900;
        t.y = 600;
        b.control->reproducirMina(t);
        double pitch = 0;
        for (const auto& c : b.harness.audio().calls)
            if (c.op == "pitch") pitch = c.value;
        EXPECT_DOUBLE_EQ(pitch, ts > 1 ? 1.25 : 1);
    }
}

TEST(SonidoPosicional, NothingPlaysWithSoundOff) {
    prueba::Opciones o;
    o.sonido = false;
    Batalla b(prueba::campo18x12(), o);
    b.control->reproducirMeteoro(900, 600);
    b.control->nuevaOleada(1);
    // One creature dies by damage, the other is only walked until it stops being alive, so both
    // endings are checked for silence.
    b.soltar("javali").danyar("magico", 1e9);
    b.soltar("javali");
    while (b.criatura(2).isAlive) b.control->moverCriatura(50, 2);
    EXPECT_EQ(b.harness.audio().count("play"), 0);
}

TEST(SonidoPosicional, ADeathCryIsLoudAsItsKindNearTheViewAndSilentFarFromIt) {
    Batalla b;
    b.control->nuevaOleada(2);
    Criatura& cerca = b.soltar("orco");
    // Placed before the blow: the cry sounds within danyar, from where the creature stands at that
    // moment.
    cerca.colocar(900, 600);
    cerca.danyar("magico", 1e9);
    Criatura& lejos = b.soltar("orco");
    lejos.colocar(60, 600);   // d ~ 0.47 on x alone: 1 - 0.7 = 0.3 x 1.25 still heard
    lejos.danyar("magico", 1e9);
    auto v = volumenes(b, "sonido_orco.ogg");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0], 1.25, 1e-9);
    EXPECT_NEAR(v[1], (1 - 1.5 * (0.5 - 60.0 / 1800)) * 1.25, 1e-9);
    // Another kind, so its file's play count cannot mix with the two orco cries.
    Criatura& fuera = b.soltar("javali");
    fuera.colocar(-100, -100);
    fuera.danyar("magico", 1e9);
    EXPECT_EQ(b.harness.audio().count("play", "sonido_javali.ogg"), 0);
}

TEST(Efecto, EachEffectPlaysOnceAtItsPlaceAndDeletesItselfOnce) {
    struct Caso {
        std::string nombre;
        double desplazamiento;
        double dura;   // ms at speed 1, a bounce there and back
    };
    for (const auto& k : {Caso{"pinchos", -10, 500}, Caso{"minamagica", -32, 500}, Caso{"trabuco", 0, 200},
                          Caso{"meteoritoexplosion", 0, 300}}) {
        SCOPED_TRACE(k.nombre);
        Batalla b;
        auto capa = b.fila(4);
        const int slot = b.control->nuevoEfecto({}, k.nombre, 400, 300, 0, capa, true);
        ASSERT_EQ(slot, 1);
        // Held here because the image is inspected again once the slot is empty.
        auto e = b.control->efectos.en(1);
        EXPECT_DOUBLE_EQ(e->imagen->y, 300 + k.desplazamiento);
        EXPECT_DOUBLE_EQ(e->imagen->x, 400);
        EXPECT_EQ(e->imagen->parent(), capa.get());
        // Brackets the end within 20 ms either side: a 500 ms effect must exist at 480 and be gone
        // at 520.
        b.harness.advance(k.dura - 20);
        EXPECT_TRUE(b.control->efectos.en(1)) << "ended early";
        b.harness.advance(40);
        EXPECT_FALSE(b.control->efectos.en(1));
        EXPECT_TRUE(e->imagen->removed());
        EXPECT_EQ(b.control->efIndice(), 0);
        EXPECT_EQ(b.control->nuevoEfecto({}, k.nombre, 0, 0, 0, capa, false), 1);   // the slot is free again
    }
}

TEST(Efecto, AnEffectMadeAtFastSpeedEndsInAQuarterOfItsTime) {
    Batalla b;
    // Set before the effect is made, as its duration is scaled then: 300 ms becomes 75, checked at
    // 95.
    b.control->timeScale = 4;
    b.control->nuevoEfecto({}, "meteoritoexplosion", 0, 0, 0, b.fila(1), true);
    b.harness.advance(300.0 / 4 + 20);
    EXPECT_EQ(b.control->efectos.en(1), nullptr);
}

TEST(Efecto, OnlyKnownEffectsAreMadeAndOnlyTwoRocksHaveAnArmImage) {
    Batalla b;
    // Slots count from 1, so 0 means nothing was made.
    EXPECT_EQ(b.control->nuevoEfecto({}, "humo", 0, 0, 0, b.fila(1), true), 0);
    EXPECT_EQ(Fabrica::imagenRoca("roca"), "Torres/catapultaproyectil.png");
    EXPECT_EQ(Fabrica::imagenRoca("roca2"), "Torres/catapulta2proyectil.png");
    for (auto k : {"roca3", "bola", ""}) EXPECT_FALSE(Fabrica::imagenRoca(k)) << k;
    // Adding or removing an effect name means updating this count.
    EXPECT_EQ(Fabrica::NombresEfecto().size(), 10u);
}

}  // namespace
