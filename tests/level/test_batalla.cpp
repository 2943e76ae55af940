// A real battle, started as the menus start it, run by the game loop on the virtual clock:
// the wave flow and its timing, losing without towers, the wave-start save and the resume,
// the restart, summons and splits, the loadout, and the end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "app/Global.h"
#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "engine/testing.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace {

using engine::testing::Harness;
using engine::testing::HarnessOptions;

constexpr double kPaso = 1000.0 / 60.0;

HarnessOptions opciones(std::uint64_t semilla) {
    HarnessOptions o;
    o.seed = semilla;
    return o;
}

class BatallaTest : public ::testing::Test {
protected:
    explicit BatallaTest(std::uint64_t semilla = 7) : h(opciones(semilla)) {}
    void SetUp() override {
        Juego::Estado() = {};
        Global::reiniciar();
        Guardado::AbrirBD();
        Global::setConfig(Guardado::CargarConfiguracion());
        Global::setSaved(Guardado::CargarPartidas());
        Global::getConfig().sonido = false;
        Global::getConfig().musica = false;
        Partida& p = Global::getSaved().slot(1);
        p.creada = true;
        p.nombre = "Ana";
    }
    void TearDown() override {
        Juego::Desmontar();
        Guardado::Cerrar();
        Global::reiniciar();
        Juego::Estado() = {};
    }

    Juego::EstadoJuego& e() { return Juego::Estado(); }
    Control& control() { return *e().control; }
    DatosNivel& datos() { return *e().datos; }

    // Frames until the wave counter reaches k (the wave has just started); false on a time-out
    // or when the battle ends first.
    bool hastaOleada(int k, double limiteMs = 3'600'000) {
        for (double t = 0; t < limiteMs; t += kPaso) {
            if (e().datos && e().datos->oleada >= k) return true;
            if (e().terminado) return false;
            h.frame(kPaso);
        }
        return false;
    }
    bool hastaFin(double limiteMs = 36'000'000, double paso = kPaso) {
        for (double t = 0; t < limiteMs && !e().terminado; t += paso) h.frame(paso);
        return e().terminado;
    }
    // Keeps every creature that was ever in the list, so that waves emptied later still count.
    void vigilar(std::set<std::shared_ptr<Criatura>>& vistas) {
        if (e().control)
            for (auto& c : control().criaturas) vistas.insert(c);
    }

    Harness h;
};

// The store as a new run of the game would read it.
Partida slotGuardado(int slot) { return Guardado::CargarPartidas().slot(slot); }

TEST_F(BatallaTest, FirstCreatureComesAfterTheWavePauseAndOneReleaseInterval) {
    struct Caso {
        int velocidad;
        // real ms from the loop's start to the first release, + up to 2 frames (the frames of
        // 1000/60 ms land on it exactly, where the sum of game time decides the tie)
        double despues;
    };
    for (const Caso c : {Caso{1, 7800}, Caso{4, 1950}}) {
        SCOPED_TRACE(c.velocidad);
        ASSERT_TRUE(Juego::Campanya("playa", 1));
        if (c.velocidad == 4) Juego::CambiarVelocidad(4);
        while (e().cicloId == 0) h.frame(kPaso);
        const double t0 = engine::ticksToMs(e().ultimoTiempo);
        EXPECT_GE(t0, 500);
        while (control().criaturas.empty()) h.frame(kPaso);
        const double t = h.now() - t0;
        EXPECT_GE(t, c.despues - 1e-6);
        EXPECT_LE(t, c.despues + 2 * kPaso + 1e-6);
        EXPECT_EQ(datos().oleada, 1);
        Juego::Desmontar();
    }
}

TEST_F(BatallaTest, PausedBattleStandsStill) {
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    h.advance(500 + 5000);
    Juego::CambiarVelocidad(0);
    h.advance(60000);
    EXPECT_EQ(datos().oleada, 0);
    Juego::CambiarVelocidad(1);
    h.advance(1000 + 2 * kPaso);
    EXPECT_EQ(datos().oleada, 1) << "the wave clock kept its 5000 ms over the pause";
}

TEST_F(BatallaTest, ReleasesAreOneIntervalApartAndTheWaveWaitsToBeCleared) {
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    datos().oleadas = {{"javali", "javali", "javali"}, {"javali"}};
    ASSERT_TRUE(hastaOleada(1));
    std::vector<double> salidas;
    std::size_t antes = 0;
    while (salidas.size() < 3) {
        h.frame(kPaso);
        if (control().criaturas.size() != antes) {
            antes = control().criaturas.size();
            salidas.push_back(h.now());
        }
    }
    for (std::size_t k = 1; k < salidas.size(); ++k) {
        EXPECT_GE(salidas[k] - salidas[k - 1], 1800 - 1e-6);   // a tie at 1000/60 ms frames, as above
        EXPECT_LE(salidas[k] - salidas[k - 1], 1800 + kPaso + 1e-6);
    }
    // All released, none removed: the next wave does not start however long it takes.
    h.advance(6500);
    EXPECT_FALSE(datos().encurso);
    EXPECT_EQ(datos().oleada, 1);
    for (auto& c : control().criaturas) control().matar(*c, "muerte");
    ASSERT_TRUE(control().finOleada());
    h.advance(6000 - kPaso);
    EXPECT_EQ(datos().oleada, 1);
    h.advance(3 * kPaso);
    EXPECT_EQ(datos().oleada, 2);
}

TEST_F(BatallaTest, WithoutTowersACampaignOnPlayaLosesExactlyTheLivesItsCreaturesCost) {
    for (const char* dificultad : {"normal", "dificil"}) {
        SCOPED_TRACE(dificultad);
        Global::getSaved().slot(1).dificultad = dificultad;
        ASSERT_TRUE(Juego::Campanya("playa", 1));
        std::set<std::shared_ptr<Criatura>> vistas;
        while (!e().terminado) {
            h.frame(4 * kPaso);
            vigilar(vistas);
        }
        EXPECT_EQ(e().resultado, "derrota");
        int coste = 0, llegadas = 0;
        for (auto& c : vistas) {
            if (c->isAlive) continue;
            ++llegadas;
            coste += std::string(dificultad) == "dificil" ? c->info.vidas : 1;
        }
        EXPECT_EQ(30 - control().vidas, coste);
        EXPECT_LE(control().vidas, 0);
        EXPECT_GT(control().vidas + (std::string(dificultad) == "dificil" ? 10 : 1), 0) << "it stops at the last life";
        EXPECT_EQ(e().llegadas, llegadas);
        EXPECT_EQ(e().muertes, 0);
        EXPECT_FALSE(slotGuardado(1).encurso) << "a lost battle is not resumed";
        Juego::Desmontar();
    }
}

// What a resume must give back: the record of one wave start.
struct Inicio {
    int oleada, oro, vidas;
    std::vector<std::string> torres;   // ids in list order
};

Inicio tomar(const Juego::EstadoJuego& e) {
    Inicio i{e.datos->oleada, e.control->oro, e.control->vidas, {}};
    for (auto& t : e.control->torres) i.torres.push_back(t->id);
    return i;
}

TEST_F(BatallaTest, ResumeAtAnyWaveStartEqualsTheBattleAtThatWaveStart) {
    for (int k : {1, 3, 7}) {
        SCOPED_TRACE(k);
        Global::getSaved().slot(4).encurso = false;
        ASSERT_TRUE(Juego::Escaramuza("playa", 12));
        // Towers built before the wave start are stored with it; one built after is not.
        ASSERT_TRUE(Juego::ColocarTorre("arco", 4, 6));
        ASSERT_TRUE(Juego::ColocarTorre("ballesta", 8, 8));
        ASSERT_TRUE(hastaOleada(k));
        const Inicio esperado = tomar(e());
        ASSERT_EQ(esperado.torres.size(), 2u);
        // Play on into the wave: creatures arrive, gold is spent after the save as a build
        // spends it; then the battle is lost without a write, as a crash or a quit loses it.
        h.advance(9000);
        Juego::ColocarTorre("arco", 6, 8);
        control().oro -= 7;
        if (!control().criaturas.empty()) control().matar(*control().criaturas.front(), "muerte");
        Juego::Desmontar();
        // Resumed by a new run of the game, or in the same run from the records in memory.
        if (k != 3) Global::setSaved(Guardado::CargarPartidas());
        ASSERT_TRUE(slotGuardado(4).encurso);

        ASSERT_TRUE(Juego::Escaramuza("playa", 12));
        EXPECT_EQ(datos().oleada, k - 1) << "the interrupted wave is played again";
        EXPECT_EQ(control().oro, esperado.oro);
        EXPECT_EQ(control().vidas, esperado.vidas);
        EXPECT_EQ(e().interfaz->vidas_texto->text(), std::to_string(esperado.vidas));
        EXPECT_EQ(e().interfaz->oro_texto->text(), std::to_string(esperado.oro));
        ASSERT_TRUE(hastaOleada(k));
        const Inicio r = tomar(e());
        EXPECT_EQ(r.oleada, esperado.oleada);
        EXPECT_EQ(r.oro, esperado.oro);
        EXPECT_EQ(r.vidas, esperado.vidas);
        EXPECT_EQ(r.torres, esperado.torres);
        for (auto& t : control().torres) {
            EXPECT_EQ(t->grupo->parent(), e().vista.profundidad[static_cast<std::size_t>(t->j)].get()) << t->id;
            EXPECT_TRUE(datos().torres(t->i, t->j));
            EXPECT_EQ(datos().validos[t->i - 1][t->j - 1], 0);
        }
        EXPECT_FALSE(datos().torres(6, 8)) << "built after the save: not rebuilt";
        Juego::Desmontar();
    }
}

TEST_F(BatallaTest, PlacementRefusesWhatTheGhostWouldShowRed) {
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    // Wall off column 10 but for (10, 5): closing that cell would cut the only route.
    for (int j = 1; j <= 12; ++j)
        if (j != 5) datos().validos.set(9, j - 1, 0);
    struct Caso {
        const char* tipo;
        int i, j;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"arco", 0, 5, "LIMITES"},       {"arco", 19, 5, "LIMITES"},      {"arco", 5, 13, "LIMITES"},
        {"catapulta", 5, 9, ""},         {"arco", 1, 5, "TORRES"},        {"arco", 4, 1, "TORRES"},
        {"arco", 10, 5, "RUTAS"},        {"minamagica1", 10, 5, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Juego::ComprobarSitio(c.tipo, c.i, c.j), c.motivo) << c.tipo << " " << c.i << "," << c.j;
    // Building checks again at that moment: what the ghost's check passed a moment ago may be
    // refused by now.
    EXPECT_FALSE(Juego::Construir("arco", 10, 5));
    EXPECT_EQ(datos().validos[9][4], 1);
    EXPECT_FALSE(datos().torres(10, 5));
    control().oro = 40;
    EXPECT_EQ(Juego::ComprobarSitio("catapulta", 5, 9), "ORO");
    EXPECT_FALSE(Juego::ColocarTorre("catapulta", 5, 9));
    EXPECT_TRUE(h.consoleHas("ORO"));
    EXPECT_EQ(control().oro, 40);
    EXPECT_TRUE(control().torres.empty());
}

TEST_F(BatallaTest, ABuildMarksTheGridsTakesTheGoldAndGreysWhatItNoLongerCovers) {
    Global::getSaved().slot(1).magias = "RTH";   // the mine is the loaded spell
    ASSERT_TRUE(Juego::Campanya("playa", 1));   // arco 25, catapulta 50, ballesta 35
    control().oro = 75;
    ASSERT_TRUE(Juego::ColocarTorre("arco", 5, 5));
    EXPECT_EQ(control().oro, 50);
    ASSERT_EQ(control().torres.size(), 1u);
    auto& t = *control().torres.back();
    EXPECT_EQ(t.grupo->parent(), e().vista.profundidad[5].get());
    EXPECT_TRUE(datos().torres(5, 5));
    EXPECT_EQ(datos().validos[4][4], 0);
    EXPECT_TRUE(e().interfaz->boton(2).valida) << "live at exactly its price";
    ASSERT_TRUE(Juego::ColocarTorre("ballesta", 7, 5));
    EXPECT_EQ(control().oro, 15);
    EXPECT_FALSE(e().interfaz->boton(1).valida);
    EXPECT_FALSE(e().interfaz->boton(2).valida);
    EXPECT_FALSE(e().interfaz->boton(3).valida);
    EXPECT_EQ(e().interfaz->boton(1).icono->tint, (engine::Color{150, 150, 150, 150}));
    EXPECT_EQ(e().interfaz->oro_texto->text(), "15");
    EXPECT_FALSE(Juego::ColocarTorre("arco", 9, 5)) << "the gold no longer covers it";
    // A mine leaves its cell walkable and goes into the ground band, under the row layers.
    ASSERT_TRUE(Juego::ColocarTorre("minamagica1", 9, 9));
    EXPECT_TRUE(datos().torres(9, 9));
    EXPECT_EQ(datos().validos[8][8], 1);
    EXPECT_EQ(control().torres.back()->grupo->parent(), e().vista.grupo.get());
    EXPECT_FALSE(e().interfaz->magiaCargada.lista) << "placing the mine spends its spell";
    EXPECT_FALSE(Juego::ColocarTorre("minamagica1", 11, 9)) << "not before it has recharged";
    EXPECT_FALSE(Juego::ColocarTorre("heroe1", 11, 9)) << "the hero's spell is not the loaded one";
}

TEST_F(BatallaTest, EveryWaveStartSavesTheSlot) {
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    EXPECT_FALSE(slotGuardado(1).encurso) << "nothing is written before the first wave start";
    ASSERT_TRUE(hastaOleada(1));
    Partida p = slotGuardado(1);
    EXPECT_TRUE(p.encurso);
    EXPECT_EQ(p.oleada, 0);
    EXPECT_EQ(p.oro, 80);
    EXPECT_EQ(p.vidas, 30);
    EXPECT_EQ(p.nombre, "Ana");
    EXPECT_EQ(e().interfaz->oleadas_texto->text(), "1 / 25");
    EXPECT_EQ(e().interfaz->oleadas_textob->text(), "1 / 25");
    ASSERT_TRUE(hastaOleada(3));
    p = slotGuardado(1);
    EXPECT_EQ(p.oleada, 2);
    EXPECT_EQ(p.vidas, control().vidas);
}

TEST_F(BatallaTest, RestartWritesTheSlotWithNoBattleInProgress) {
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    ASSERT_TRUE(hastaOleada(2));
    ASSERT_TRUE(slotGuardado(1).encurso);
    Guardado::GuardarTorres(1, {TorreGuardada{"arco|5|5", "arco", 5, 5, 0, 0}});
    Juego::Reiniciar();
    EXPECT_FALSE(slotGuardado(1).encurso) << "the stored towers are gone, so the slot must say so";
    EXPECT_TRUE(Guardado::CargarTorres(1).empty());
    EXPECT_FALSE(Global::getSaved().slot(1).encurso);
    h.advance(10 + 2 * kPaso);
    ASSERT_TRUE(e().control);
    EXPECT_EQ(datos().oleada, 0) << "the level starts again from its first wave";
    EXPECT_EQ(control().vidas, 30);
    EXPECT_EQ(control().oro, 80);
    EXPECT_EQ(e().modo, "campanya");
}

// The last wave cleared ends the loop: a victory with lives left; when the last creature
// clears it by taking the last life, a defeat.
TEST_F(BatallaTest, LastWaveClearedEndsTheLoopAndIsAVictoryOnlyWithLivesLeft) {
    struct Caso {
        bool ultimaVida;
        const char* resultado;
    };
    for (const Caso& k : {Caso{false, "victoria"}, Caso{true, "derrota"}}) {
        SCOPED_TRACE(k.resultado);
        ASSERT_TRUE(Juego::Escaramuza("playa", 2));
        if (k.ultimaVida) datos().oleadas[1] = {"javali"};
        ASSERT_TRUE(hastaOleada(2));
        for (auto& c : control().criaturas) control().matar(*c, "muerte");
        if (k.ultimaVida) control().vidas = 1;
        // The last wave: each creature is killed as soon as it is released, or walks out.
        while (!e().terminado) {
            h.frame(kPaso);
            if (!k.ultimaVida)
                for (auto& c : control().criaturas)
                    if (c->isAlive) control().matar(*c, "muerte");
        }
        EXPECT_EQ(e().resultado, k.resultado);
        EXPECT_EQ(datos().oleada, 2);
        if (k.ultimaVida) EXPECT_EQ(control().vidas, 0);
        else EXPECT_GT(e().muertes, 0);
        EXPECT_FALSE(slotGuardado(4).encurso);
        const int vidas = control().vidas;
        h.advance(20000);
        EXPECT_EQ(control().vidas, vidas);
        EXPECT_EQ(datos().oleada, 2);
        Juego::Desmontar();
    }
}

TEST_F(BatallaTest, AnEndRefusedByABusyFileIsWrittenWholeBeforeTheNextScreen) {
    struct Caso {
        const char* resultado;
        int vidas;
    };
    for (const Caso& k : {Caso{"victoria", 100000}, Caso{"derrota", 1}}) {
        SCOPED_TRACE(k.resultado);
        // Slot 1 resumed at the start of playa's last wave.
        Partida& p = Global::getSaved().slot(1);
        p.encurso = true;
        p.lastnivel = "playa";
        p.oleada = 24;
        p.vidas = k.vidas;
        p.oro = 100;
        p.nivel = 1;
        p.colmillos = 0;
        p.niveles["playa"] = 0;
        Global::getSaved().slot(4).nivel = 1;
        Guardado::GuardarPartida(Global::getSaved().slot(4), 4);
        Guardado::GuardarOleada(1, p, {});
        ASSERT_TRUE(Guardado::Reintentar());
        ASSERT_TRUE(Juego::Campanya("playa", 1));

        // Another program reads the file while the battle ends.
        sqlite3* otro = nullptr;
        ASSERT_EQ(sqlite3_open(Guardado::Ruta().c_str(), &otro), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otro, "BEGIN; SELECT count(*) FROM partidas", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(hastaFin(36'000'000, 50));
        EXPECT_EQ(e().resultado, k.resultado);
        EXPECT_FALSE(Guardado::Reintentar()) << "the file is still held";
        sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(otro);

        Juego::Desmontar();
        const Partida s = slotGuardado(1);
        EXPECT_FALSE(s.encurso);
        EXPECT_TRUE(Guardado::CargarTorres(1).empty());
        if (std::string(k.resultado) == "victoria") {
            EXPECT_EQ(s.colmillos, 13);
            EXPECT_EQ(s.niveles.at("playa"), 13);
            EXPECT_EQ(s.nivel, 2);
            EXPECT_EQ(slotGuardado(4).nivel, 2);
        } else {
            EXPECT_EQ(s.colmillos, 0);
            EXPECT_EQ(s.nivel, 1);
        }
    }
}

TEST_F(BatallaTest, ASlotClaimingMoreClearedWavesThanTheBattleHasEndsAtOnce) {
    Partida& p = Global::getSaved().slot(4);
    p.encurso = true;
    p.oleada = 30;
    p.oro = 120;
    p.vidas = 9;
    ASSERT_TRUE(Juego::Escaramuza("playa", 5));
    h.advance(500 + 3 * kPaso);
    EXPECT_TRUE(e().terminado);
    EXPECT_EQ(e().resultado, "victoria");
}

TEST_F(BatallaTest, SurvivalHasOneLifeAndLosesAtTheFirstArrival) {
    Global::getSaved().slot(4).dificultad = "dificil";   // the reward is reckoned on "normal" all the same
    ASSERT_TRUE(Juego::Supervivencia("playa"));
    EXPECT_EQ(datos().vidas, 1);
    EXPECT_EQ(control().vidas, 1);
    EXPECT_EQ(e().dificultad, "normal");
    EXPECT_EQ(datos().oleadas.size(), 25u);
    ASSERT_TRUE(hastaFin());
    EXPECT_EQ(e().resultado, "derrota");
    EXPECT_EQ(e().llegadas, 1);
}

TEST_F(BatallaTest, UnknownLevelBuildsNothing) {
    EXPECT_FALSE(Juego::Campanya("atlantida", 1));
    EXPECT_FALSE(e().control);
    EXPECT_FALSE(e().raiz);
    EXPECT_TRUE(h.consoleHas("CargarDatos: unknown level \"atlantida\", no battle is loaded"));
    EXPECT_FALSE(Juego::Campanya("playa", 4)) << "slot 4 is not a campaign slot";
}

TEST_F(BatallaTest, LoadoutFollowsTheSlotsCombinationStrings) {
    struct Caso {
        const char* torres;
        const char* magias;
        std::vector<std::string> tiposTorre, tiposMagia;
    };
    const std::vector<Caso> casos = {
        {"ACB", "HMR", {"arco", "catapulta", "ballesta", "heroe2", "minamagica3"}, {"heroeolvidado", "lluviameteoritos", "minamagica"}},
        {"CBM", "MRT", {"catapulta", "ballesta", "magia", "heroe2", "minamagica3"}, {"lluviameteoritos", "minamagica", "detenereltiempo"}},
        {"BMA", "RTH", {"ballesta", "magia", "arco", "heroe2", "minamagica3"}, {"minamagica", "detenereltiempo", "heroeolvidado"}},
        {"MAC", "THM", {"magia", "arco", "catapulta", "heroe2", "minamagica3"}, {"detenereltiempo", "heroeolvidado", "lluviameteoritos"}},
    };
    for (const auto& c : casos) {
        Partida& p = Global::getSaved().slot(2);
        p.torres = c.torres;
        p.magias = c.magias;
        p.mejoras.magias["heroe"] = 2;
        p.mejoras.magias["mina"] = 3;
        ASSERT_TRUE(Juego::Campanya("marisma", 2));
        EXPECT_EQ(e().torresDisponibles, c.tiposTorre) << c.torres;
        EXPECT_EQ(e().magiasDisponibles, c.tiposMagia) << c.magias;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(e().interfaz->boton(k).precio->text(), std::to_string(Fabrica::CosteTorre(c.tiposTorre[k - 1])));
    }
}

TEST_F(BatallaTest, ResumedBattleGreysTheButtonsItsGoldDoesNotCover) {
    Partida& p = Global::getSaved().slot(1);
    p.encurso = true;
    p.oleada = 4;
    p.oro = 40;   // arco 25, catapulta 50, ballesta 35
    p.vidas = 12;
    p.lastnivel = "playa";
    ASSERT_TRUE(Juego::Campanya("playa", 1));
    EXPECT_EQ(control().oro, 40);
    EXPECT_EQ(control().vidas, 12);
    EXPECT_EQ(datos().oleada, 4);
    EXPECT_TRUE(e().interfaz->boton(1).valida);
    EXPECT_FALSE(e().interfaz->boton(2).valida);
    EXPECT_TRUE(e().interfaz->boton(3).valida);
    EXPECT_EQ(e().interfaz->boton(2).icono->tint, (engine::Color{150, 150, 150, 150}));
    EXPECT_EQ(e().interfaz->vidas_texto->text(), "12");
    EXPECT_EQ(e().interfaz->oleadas_texto->text(), "4 / 25");
    EXPECT_TRUE(h.consoleHas("TORRES OK"));
    ASSERT_TRUE(hastaOleada(5));
}

TEST_F(BatallaTest, AKilledMagmaGolemSplitsIntoTwoHalvesAndTheWaveWaitsForBoth) {
    ASSERT_TRUE(Juego::Escaramuza("playa", 2));
    datos().oleadas[0] = {"golemmagma"};
    ASSERT_TRUE(hastaOleada(1));
    while (control().criaturas.empty()) h.frame(kPaso);
    // Let it walk onto the grid, then kill it.
    while (!control().criaturas.front()->dentroRejilla) h.frame(kPaso);
    h.advance(2000);
    Criatura& golem = *control().criaturas.front();
    control().matar(golem, "muerte");
    h.frame(kPaso);   // the loop sees the split and schedules the halves
    h.advance(2 * kPaso);
    ASSERT_EQ(control().criaturas.size(), 2u) << "the first half comes 1 ms later";
    ASSERT_EQ(control().mitadesPendientes.size(), 1u);
    EXPECT_EQ(control().mitadesPendientes.front().quedan, 1);
    h.advance(900);
    EXPECT_EQ(control().criaturas.size(), 2u);
    h.advance(200);
    ASSERT_EQ(control().criaturas.size(), 3u) << "the second about 1001 ms after";
    EXPECT_TRUE(control().mitadesPendientes.empty()) << "no half is still to come";
    for (std::size_t k = 1; k < 3; ++k) {
        Criatura& mitad = *control().criaturas[k];
        EXPECT_TRUE(mitad.invocado);
        EXPECT_EQ(mitad.invocador, 1);
        EXPECT_DOUBLE_EQ(mitad.grupo->xScale, 0.75);
        EXPECT_NE(mitad.grupo->parent(), nullptr);
    }
    EXPECT_EQ(control().numInvocados, 2);
    control().matar(*control().criaturas[1], "muerte");
    h.advance(3000);
    EXPECT_FALSE(control().finOleada()) << "one half is still on the field";
    EXPECT_EQ(control().criaturas.size(), 3u) << "a half never splits";
    control().matar(*control().criaturas[2], "muerte");
    EXPECT_TRUE(control().finOleada());
}

// A golem killed beyond a top exit: its halves are made there and go into the entry row's
// layer, as released creatures do, not into the map group.
TEST_F(BatallaTest, AHalfMadePastTheExitGoesIntoTheEntryRowsLayer) {
    ASSERT_TRUE(Juego::Escaramuza("muro", 2));   // entry (11, 14) and exit (11, 1), both "arriba"
    ASSERT_EQ(datos().fin.direccion, "arriba");
    datos().oleadas[0] = {"golemmagma"};
    ASSERT_TRUE(hastaOleada(1));
    ASSERT_TRUE(Juego::Adelante());
    while (control().criaturas.empty()) h.frame(kPaso);
    Criatura& golem = *control().criaturas.front();
    for (int n = 0; n < 200000 && golem.isAlive && !(golem.dentroRejilla && golem.j < 1); ++n) h.frame(kPaso);
    ASSERT_TRUE(golem.isAlive);
    control().matar(golem, "muerte");
    h.frame(kPaso);
    h.advance(2 * kPaso);
    ASSERT_EQ(control().criaturas.size(), 2u);
    Criatura& mitad = *control().criaturas[1];
    EXPECT_LT(mitad.j, 1) << "made where the golem died, past the exit";
    EXPECT_EQ(mitad.grupo->parent(), e().vista.profundidad[static_cast<std::size_t>(datos().inicio.j)].get());
}

}  // namespace
