// Waves, kills and arrivals: counters, bounty, lives, summons, splits and raising.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Global.h"
#include "fixture.h"

namespace {

using prueba::Batalla;
using prueba::Campo;

// Walks creature k by hand until pred holds (or it stops).
template <class P>
void andarHasta(Batalla& b, int k, P pred, double dt = 20) {
    Criatura& c = b.criatura(k);
    for (int n = 0; n < 200000 && c.isAlive && !pred(c); ++n) b.control->moverCriatura(dt, k);
}

int llegadas(Batalla& b) { return b.harness.audio().count("play", "sonido_vida.ogg"); }

// Every kind on both field sizes: one creature of the wave is killed in mid-field, the others
// walk out. Every creature ends killed or gone, the wave is cleared, and gold and lives add
// up: the bounty of the kill, one life per arrival (summons and raised creatures included).
TEST(Oleadas, AWaveOfEachKindOnBothFieldsAddsUpGoldAndLives) {
    for (Campo campo : {prueba::campo18x12(), prueba::campo21x14()}) {
        for (const std::string& tipo : Fabrica::TiposCriatura()) {
            SCOPED_TRACE(tipo + " on " + std::to_string(campo.ancho));
            prueba::Opciones o;
            o.paso = 50;
            Batalla b(campo, o);
            b.oleada({tipo, tipo, tipo});
            bool muerta = false;
            int k = 0;
            while (!(b.soltadas() && b.control->finOleada()) && b.harness.now() < 400000) {
                b.frame();
                if (!muerta && b.numCriaturas() >= 3) {
                    Criatura& c = b.criatura(3);
                    if (c.isAlive && c.dentroRejilla && c.i * c.j > 0 && k++ > 40) {
                        c.danyar("magico", 1e9);
                        muerta = true;
                    }
                }
            }
            ASSERT_TRUE(muerta);
            ASSERT_TRUE(b.control->finOleada());
            for (int n = 1; n <= b.numCriaturas(); ++n) EXPECT_FALSE(b.criatura(n).isAlive) << n;
            EXPECT_EQ(b.control->numCriaturas, 0);
            EXPECT_EQ(b.control->oro, campo.oro + b.criatura(3).info.oro);
            const int llegados = llegadas(b);
            EXPECT_GE(llegados, 2);
            EXPECT_EQ(b.control->vidas, campo.vidas - llegados);
            EXPECT_EQ(b.hud.vidas_texto->text(), std::to_string(b.control->vidas));
            EXPECT_EQ(b.hud.oro_textob->text(), std::to_string(b.control->oro));
        }
    }
}

TEST(Oleadas, AnUnsummonedMagmaGolemCountsThreeAndItsSplitAddsUp) {
    Batalla b;
    b.control->nuevaOleada(5);
    for (auto t : {"javali", "javali", "golemmagma", "javali", "javali"}) b.soltar(t);
    EXPECT_EQ(b.control->numCriaturas, 7);
    b.frames(60 * 12);
    Criatura& golem = b.criatura(3);
    golem.danyar("magico", 1e9);
    EXPECT_TRUE(golem.duplicar);
    b.avanzar(1200);
    ASSERT_EQ(b.numCriaturas(), 7);
    EXPECT_EQ(b.control->numCriaturas, 6);
    EXPECT_EQ(b.control->numInvocados, 2);
    for (int k : {6, 7}) {
        Criatura& m = b.criatura(k);
        EXPECT_TRUE(m.invocado);
        EXPECT_EQ(m.invocador, 3);
        EXPECT_DOUBLE_EQ(m.grupo->xScale, 0.75);
    }
    EXPECT_FALSE(golem.duplicar);
    for (int k = 1; k <= 7; ++k) {
        Criatura& c = b.criatura(k);
        if (c.isAlive) c.danyar("magico", 1e9);
    }
    EXPECT_EQ(b.control->numCriaturas, 0);
    EXPECT_TRUE(b.control->finOleada());
    b.avanzar(3000);
    EXPECT_EQ(b.numCriaturas(), 7);   // a killed half is marked but never split
    EXPECT_TRUE(b.criatura(6).duplicar);
}

TEST(Oleadas, AGolemLeavingWholeTakesItsHalvesOffTheCountAHalfOnlyItself) {
    Batalla b;
    b.control->nuevaOleada(2);
    b.soltar("golemmagma");
    b.soltar("golemmagma").invocado = true;   // as a half counts: its two were already counted
    b.control->numCriaturas -= 2;
    EXPECT_EQ(b.control->numCriaturas, 4);
    andarHasta(b, 1, [](const Criatura&) { return false; });
    EXPECT_EQ(b.control->numCriaturas, 1);
    andarHasta(b, 2, [](const Criatura&) { return false; });
    EXPECT_EQ(b.control->numCriaturas, 0);
    EXPECT_TRUE(b.control->finOleada());
}

TEST(Oleadas, ArrivalsCostTheKindsLivesOnlyOnHard) {
    struct Caso {
        std::string dificultad, tipo;
        int perdidas;
    };
    for (const auto& k : {Caso{"dificil", "javaliarmor", 3}, Caso{"normal", "javaliarmor", 1},
                          Caso{"dificil", "golem", 6}, Caso{"facil", "dragon", 1}}) {
        SCOPED_TRACE(k.dificultad + " " + k.tipo);
        prueba::Opciones o;
        o.dificultad = k.dificultad;
        Batalla b(prueba::campo18x12(), o);
        b.control->nuevaOleada(1);
        b.soltar(k.tipo);
        andarHasta(b, 1, [](const Criatura&) { return false; });
        EXPECT_EQ(b.control->vidas, 20 - k.perdidas);
        EXPECT_EQ(b.harness.audio().count("play", "sonido_vida.ogg"), 1);
    }
}

TEST(Oleadas, TheLastLifeStopsTheBattleAtOnceAndLivesMayGoNegative) {
    Campo campo;
    campo.vidas = 1;
    prueba::Opciones o;
    o.dificultad = "dificil";
    Batalla b(campo, o);
    b.control->nuevaOleada(2);
    b.soltar("golem");
    b.soltar("golem");
    // Both arrive in the same frame: the second arrival runs after the stop, harmlessly.
    while (b.criatura(1).isAlive) b.frame();
    EXPECT_TRUE(b.control->gameOver);
    EXPECT_EQ(b.control->vidas, 1 - 6 - 6);
    EXPECT_EQ(b.control->numCriaturas, 0);
    b.frames(3);
    EXPECT_EQ(b.finJuego, 1);
}

TEST(Oleadas, AKillReenablesAffordableButtonsAndUnlockedUpgradesOnly) {
    Campo campo;
    campo.oro = 95;
    Batalla b(campo);
    b.saved.slot(1).mejoras.torres["arco2"] = true;
    b.saved.slot(1).mejoras.torres["ballesta"] = false;
    auto t = Fabrica::crearTorre(*b.control, "arco", 3, 3, b.control->centroX(3), b.control->centroY(3));
    t->info.upgrades = {"arco2", "ballesta"};
    const engine::Color gris{150, 150, 150, 150};
    for (auto* o : {&t->upgrade1, &t->upgrade2, &t->upgrade1_fondo, &t->upgrade2_fondo, &t->upgrade1_precio,
                    &t->upgrade2_precio}) {
        *o = engine::display::newRect(0, 0, 10, 10);
        (*o)->tint = gris;
        (*o)->alpha = 0.5;
    }
    b.control->torreSeleccionada = t;
    for (int n = 1; n <= 3; ++n) {
        b.hud.boton(n).valida = false;
        b.hud.boton(n).icono->tint = gris;
    }
    b.hud.torre1.precio->setText("100");
    b.hud.torre2.precio->setText("104");
    b.hud.torre3.precio->setText("105");
    b.control->oro = 100;   // the upgrades cost more than a boar pays... until the kill
    b.control->nuevaOleada(1);
    b.soltar("javali").danyar("magico", 1e9);   // +4: 104
    EXPECT_EQ(b.control->oro, 104);
    EXPECT_TRUE(b.hud.torre1.valida);
    EXPECT_TRUE(b.hud.torre2.valida);
    EXPECT_FALSE(b.hud.torre3.valida);
    EXPECT_EQ(b.hud.torre2.icono->tint, (engine::Color{255, 255, 255, 255}));
    EXPECT_EQ(b.hud.torre3.icono->tint, gris);
    const bool arco2 = 104 >= Fabrica::CosteTorre("arco2");
    EXPECT_EQ(t->upgrade1->tint == (engine::Color{255, 255, 255, 255}), arco2);
    EXPECT_EQ(t->upgrade1_precio->alpha == 1, arco2);
    EXPECT_EQ(t->upgrade2->tint, gris);   // locked: grey whatever the gold
}

TEST(Oleadas, TheSummonRollYieldsArmouredBoarsBoarsOrNothing) {
    struct Caso {
        int roll;
        std::optional<std::string> tipo;
        double mana;
    };
    for (const auto& k : {Caso{15, "javaliarmor", 85}, Caso{60, "javaliarmor", 85}, Caso{14, "javali", 90},
                          Caso{10, "javali", 90}, Caso{9, std::nullopt, 100}}) {
        SCOPED_TRACE(k.roll);
        Batalla b;
        b.control->nuevaOleada(1);
        Criatura& s = b.soltar("bloodchaman");
        s.mana = 100;
        s.recarga = 2001;
        b.harness.runtime().scriptRandom({1, k.roll});
        EXPECT_EQ(b.control->invocar(s), k.tipo);
        EXPECT_DOUBLE_EQ(s.mana, k.mana);
        EXPECT_EQ(s.invocaciones, 1);
        EXPECT_EQ(s.recarga, 0);
        EXPECT_EQ(s.imagen->tint, (engine::Color{163, 98, 166, 255}));
        b.avanzar(520);
        EXPECT_EQ(s.imagen->tint, (engine::Color{255, 255, 255, 255}));
    }
}

TEST(Oleadas, NoSummonRollBeforeTwoSecondsNorWithThreeLiveSummons) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& s = b.soltar("bloodchaman");
    s.mana = 100;
    s.recarga = 2000;
    b.harness.runtime().scriptRandom({1, 50});
    EXPECT_FALSE(b.control->invocar(s));
    s.recarga = 2001;
    s.invocaciones = 3;
    EXPECT_FALSE(b.control->invocar(s));
    EXPECT_DOUBLE_EQ(s.mana, 100);
}

TEST(Oleadas, ASummonsDeathFreesItsShamansPlace) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& s = b.soltar("bloodchaman");
    andarHasta(b, 1, [](const Criatura& c) { return c.i >= 4; });
    s.mana = 100;
    s.recarga = 2001;
    b.harness.runtime().scriptRandom({1, 20});
    auto tipo = b.control->invocar(s);
    ASSERT_EQ(tipo, "javaliarmor");
    Criatura* hijo = b.invocarDesde(s, *tipo, false);
    ASSERT_TRUE(hijo);
    EXPECT_EQ(b.control->numCriaturas, 2);
    EXPECT_EQ(s.invocaciones, 1);
    hijo->danyar("magico", 1e9);
    EXPECT_EQ(s.invocaciones, 0);
}

// Summons and halves made after their parent entered the grid are routed from where they
// stand, also near a left or a top exit where the parent's cell has gone below 1.
TEST(Oleadas, ASplitNearTheExitIsRoutedFromWhereItStands) {
    struct Caso {
        const char* nombre;
        Campo campo;
        double dondeMuere;   // how far before the exit node, in map units along the walk
    };
    Campo izquierda;
    izquierda.inicio = {18, 5, "izquierda"};
    izquierda.fin = {1, 5, "izquierda"};
    Campo arriba;
    arriba.inicio = {9, 12, "arriba"};
    arriba.fin = {9, 1, "arriba"};
    const Caso casos[] = {{"left, beyond the edge", izquierda, 10},  {"left, on the exit cell", izquierda, 50},
                          {"left, mid-field", izquierda, 500},       {"top, beyond the edge", arriba, 10},
                          {"top, on the exit cell", arriba, 50},     {"top, mid-field", arriba, 400}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Batalla b(k.campo);
        b.control->nuevaOleada(1);
        Criatura& g = b.soltar("golemmagma");
        const NodoRuta salida = g.ruta.back();
        auto lejos = [&](const Criatura& c) { return std::hypot(c.x() - salida.x, c.y() - salida.y); };
        andarHasta(b, 1, [&](const Criatura& c) { return c.indice == static_cast<int>(c.ruta.size()) - 1 ? false : lejos(c) < k.dondeMuere; });
        andarHasta(b, 1, [&](const Criatura& c) { return lejos(c) < k.dondeMuere; });
        ASSERT_TRUE(g.isAlive);
        const double dist = lejos(g);
        g.danyar("magico", 1e9);
        b.avanzar(1100);
        ASSERT_EQ(b.numCriaturas(), 3);
        for (int h : {2, 3}) {
            Criatura& m = b.criatura(h);
            // Never walks back towards the entry: it only gets nearer the exit node, and leaves soon.
            double maximo = 0;
            for (int n = 0; n < 6000 && m.isAlive; ++n) {
                b.frame();
                if (m.isAlive) maximo = std::max(maximo, lejos(m));
            }
            EXPECT_FALSE(m.isAlive);
            EXPECT_LE(maximo, dist + 64);
        }
        EXPECT_EQ(b.control->vidas, 18);
        EXPECT_TRUE(b.control->finOleada());
    }
}

TEST(Oleadas, AGolemSplitsOnceInItsLifeEvenWhenRaised) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& g = b.soltar("golemmagma");
    b.frames(60 * 12);
    g.danyar("magico", 1e9);
    b.avanzar(1200);
    ASSERT_EQ(b.numCriaturas(), 3);
    ASSERT_TRUE(b.control->revivir(g));
    g.danyar("magico", 1e9);
    EXPECT_FALSE(g.duplicar);
    b.avanzar(1200);
    EXPECT_EQ(b.numCriaturas(), 3);
    for (int k : {2, 3}) b.criatura(k).danyar("magico", 1e9);
    EXPECT_EQ(b.control->numCriaturas, 0);
    EXPECT_TRUE(b.control->finOleada());
}

TEST(Oleadas, AGolemRaisedAfterLeavingWholeCountsOnlyItselfAfterwards) {
    Batalla b;
    b.control->nuevaOleada(2);
    b.soltar("golemmagma");
    b.soltar("javali");
    andarHasta(b, 1, [](const Criatura&) { return false; });
    EXPECT_EQ(b.control->numCriaturas, 1);       // 4 - 3: the javali is left
    ASSERT_TRUE(b.control->revivir(b.criatura(1)));
    EXPECT_EQ(b.control->numCriaturas, 2);
    andarHasta(b, 1, [](const Criatura&) { return false; });
    EXPECT_EQ(b.control->numCriaturas, 1);       // itself only, this time
    b.criatura(2).danyar("magico", 1e9);
    EXPECT_EQ(b.control->numCriaturas, 0);
    EXPECT_TRUE(b.control->finOleada());
}

TEST(Oleadas, RevivingACreatureCutOffFromTheExitFailsAndLeavesItsCorpse) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& c = b.soltar("orco");
    b.frames(60 * 20);
    c.danyar("magico", 1e9);
    ASSERT_EQ(b.control->numCadaveres(), 1);
    // Walls on the three open sides of its cell.
    const int i = static_cast<int>(c.i), j = static_cast<int>(c.j);
    for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) b.datos.validos[i - 1 + di][j - 1 + dj] = 0;
    EXPECT_FALSE(b.control->revivir(c));
    EXPECT_FALSE(c.isAlive);
    EXPECT_EQ(b.control->numCadaveres(), 1);
    EXPECT_EQ(b.control->numCriaturas, 0);
    b.datos.validos[i][j - 1] = 1;
    EXPECT_TRUE(b.control->revivir(c));
    EXPECT_TRUE(c.isAlive);
    EXPECT_DOUBLE_EQ(c.vida, c.info.vida);
    EXPECT_EQ(c.grupo->alpha, 1);
    EXPECT_EQ(c.barra.vida->alpha, 0);
    EXPECT_EQ(b.control->cadaveres.en(1), nullptr);
    EXPECT_EQ(b.control->numCriaturas, 1);
}

// Corpses outlive their wave: creature 1 of the second wave shares its index with the first
// wave's, and raising it takes away its own corpse, not the older one.
TEST(Oleadas, ARaiseDeletesTheCorpseOfTheCreatureRaised) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& primera = b.soltar("orco");
    b.frames(60 * 20);
    primera.danyar("magico", 1e9);
    b.control->nuevaOleada(1);
    Criatura& segunda = b.soltar("orco");
    b.frames(60 * 3);   // the first corpse is still fully there
    segunda.danyar("magico", 1e9);
    ASSERT_EQ(b.control->numCadaveres(), 2);
    auto vieja = b.control->cadaveres.en(1), nueva = b.control->cadaveres.en(2);
    ASSERT_EQ(vieja->padre, 1);
    ASSERT_EQ(nueva->padre, 1);
    ASSERT_TRUE(b.control->revivir(segunda));
    EXPECT_EQ(b.control->cadaveres.en(1), vieja) << "the first wave's corpse stays";
    EXPECT_EQ(b.control->cadaveres.en(2), nullptr) << "the raised creature's corpse goes";
    EXPECT_TRUE(nueva->imagen->removed());
    EXPECT_FALSE(vieja->imagen->removed());
    EXPECT_EQ(b.control->capas(vieja->i, vieja->j).cadaveres, 1);
}

// An undead shaman walking over bodies raises those it can pay for; never a flyer.
TEST(Oleadas, AnUndeadShamanRaisesTheWalkersItCanPayFor) {
    struct Caso {
        std::string muerto;
        bool levanta;
        double manaFinal;
    };
    for (const auto& k : {Caso{"orco", true, 10}, Caso{"orcoarmor", true, 0}, Caso{"ogro", false, 40},
                          Caso{"cuervo", false, 40}}) {
        SCOPED_TRACE(k.muerto);
        Batalla b;
        b.control->nuevaOleada(2);
        Criatura& muerto = b.soltar(k.muerto);
        b.frames(60 * 14);
        muerto.danyar("magico", 1e9);
        Criatura& chaman = b.soltar("undeadchaman");
        chaman.mana = 40;
        // Bring it to the body; its mana is held so that the test reads one payment.
        chaman.colocar(muerto.x() - 40, muerto.y());
        chaman.i = muerto.i;
        chaman.j = muerto.j;
        b.frame();
        b.frame();
        EXPECT_EQ(muerto.isAlive, k.levanta);
        EXPECT_NEAR(chaman.mana, k.manaFinal, 0.5);
        if (k.levanta) {
            EXPECT_EQ(chaman.imagen->tint, (engine::Color{147, 236, 56, 255}));
            b.avanzar(520);
            EXPECT_EQ(chaman.imagen->tint, (engine::Color{255, 255, 255, 255}));
        }
    }
}

// A walker that left lies dead at the exit node; a shaman that reaches it there raises it,
// and it leaves again at its next step, costing a life again.
TEST(Oleadas, AWalkerRaisedAtTheExitNodeLeavesAgainAndCostsAnotherLife) {
    Batalla b;
    b.control->nuevaOleada(2);
    Criatura& orco = b.soltar("orco");
    andarHasta(b, 1, [](const Criatura&) { return false; });
    ASSERT_EQ(b.control->vidas, 19);
    Criatura& chaman = b.soltar("undeadchaman");
    chaman.mana = 100;
    chaman.colocar(orco.x() - 30, orco.y());
    b.harness.frame();   // the sensor pass: the shaman touches the body
    b.harness.frame();
    EXPECT_TRUE(orco.isAlive);
    EXPECT_NEAR(chaman.mana, 70, 0.5);
    b.control->moverCriatura(20, 1);
    EXPECT_FALSE(orco.isAlive);
    EXPECT_EQ(b.control->vidas, 18);
}

// After the stop in mid-frame the rest of the frame is harmless: removed bars are left alone,
// no summon starts, and a raise's flash comes back at real speed while paused.
TEST(Oleadas, AfterGameOverTheRestOfTheFrameDoesNoHarm) {
    Campo campo;
    campo.vidas = 1;
    Batalla b(campo);
    b.control->nuevaOleada(3);
    Criatura& s = b.soltar("bloodchaman");
    b.frames(60 * 8);
    Criatura& a = b.soltar("javali");
    andarHasta(b, 2, [](const Criatura&) { return false; });
    ASSERT_TRUE(b.control->gameOver);
    const int antes = b.numCriaturas();
    b.frame();   // level play ends the battle: the controller pauses and drops the bars
    for (auto& c : b.control->criaturas) {
        for (auto* barra : {&c->barra.marco, &c->barra.vida, &c->barra.magia})
            if (*barra) { (*barra)->removeSelf(); barra->reset(); }
    }
    s.mana = 100;
    s.recarga = 5000;
    b.harness.runtime().scriptRandom({1, 50});
    EXPECT_FALSE(b.control->invocar(s));
    s.danyar("magico", 10);
    b.control->moverCriatura(20, 1);
    (void)a;
    b.frames(10);
    EXPECT_EQ(b.numCriaturas(), antes);
    EXPECT_EQ(b.finJuego, 1);
}

TEST(Oleadas, TimersBoundToACreatureDieWithIt) {
    Batalla b;
    b.control->nuevaOleada(1);
    Criatura& s = b.soltar("bloodchaman");
    s.mana = 100;
    s.recarga = 2001;
    b.harness.runtime().scriptRandom({1, 20});
    ASSERT_TRUE(b.control->invocar(s));
    ASSERT_EQ(s.timers.size(), 1u);
    const auto timer = s.timers.front();
    EXPECT_TRUE(engine::timer::pending(timer));
    auto sigue = b.control->criaturas.front();   // held past the wave, as a stray reference would
    b.control->nuevaOleada(1);
    EXPECT_FALSE(engine::timer::pending(timer));
    b.avanzar(600);
    EXPECT_EQ(sigue->imagen->tint, (engine::Color{163, 98, 166, 255}));
}

}  // namespace
