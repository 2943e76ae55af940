// Towers firing on the fixture's field: classes, reload, damage and statuses of
// every type, the choice of the target, lightning chains, splash, mines.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/Global.h"
#include "battle/CatalogoProyectiles.h"
#include "battle/Punteria.h"
#include "fixture.h"
#include "torres_prueba.h"

namespace {

using prueba::Batalla;
using prueba::poner;

prueba::Opciones pasoFijo(double paso = 20) {
    prueba::Opciones o;
    o.paso = paso;
    return o;
}

// What one creature went through while a tower worked on it.
struct Registro {
    double primerGolpe = -1;                  // the life it lost in the frame of the first hit
    std::vector<double> disparos;             // game ms of each shot (the clock restarting)
    bool estado = false;                      // the type's status (or its damage's) took hold
};

// Runs until the tower has shot three times at the one creature, or it walked away.
Registro observar(Batalla& b, Torre& t, Criatura& c, const std::string& estado) {
    Registro r;
    double juego = 0, vida = c.vida, reloj = t.reloj;
    for (int f = 0; f < 3000 && (r.disparos.size() < 3 || r.primerGolpe < 0); ++f) {
        b.frame();
        juego += b.opciones.paso * b.control->timeScale;
        if (t.reloj < reloj) r.disparos.push_back(juego);
        reloj = t.reloj;
        if (r.primerGolpe < 0 && c.vida < vida) r.primerGolpe = vida - c.vida;
        vida = c.vida;
        if (!estado.empty() && c.efectos.buscar(estado)->activado) r.estado = true;
        if (!c.isAlive || c.x() > t.x + t.info.radio + 200) break;
    }
    return r;
}

// The amount a first hit takes, and the status it leaves.
struct Esperado {
    double danyo;
    bool conCaida;        // splash with fall-off: anything up to the amount
    std::string estado;
};

Esperado esperado(const std::string& tipo) {
    auto info = *Fabrica::crearInfoTorre(tipo);
    const Fabrica::ParteTorre* o = info.parteOrigen();
    Esperado e{0, false, ""};
    if (o->directo) {
        e.danyo = o->directo->cantidad;
        if (!info.estados.empty()) e.estado = info.estados.front();
        return e;
    }
    auto p = *Fabrica::infoProyectil(info.proyectil);
    e.danyo = p.danyo.cantidad;
    e.conCaida = p.area() && !p.chorro();
    if (p.danyo.tipo == "hielo") e.estado = "congelar";
    if (p.danyo.tipo == "fuego") e.estado = "fuego";
    return e;
}

// Every type that fires, against a walker and a flyer passing one after the other on
// their own fields: only the classes the type attacks are shot at, at the reload of the
// catalogue (the first frame whose clock passes it), for the catalogue's damage.
TEST(DisparoTorre, EveryTypeShootsItsClassesAtItsReloadForItsDamage) {
    for (const std::string& tipo : Fabrica::TiposTorre()) {
        auto info = *Fabrica::crearInfoTorre(tipo);
        if (!info.parteOrigen()) continue;
        for (const std::string clase : {"tierra", "aire"}) {
            SCOPED_TRACE(tipo + " against " + clase);
            Batalla b(prueba::campo18x12(), pasoFijo());
            b.control->oro = 100000;
            auto t = poner(b, tipo, 2, 4);
            b.oleada({clase == "tierra" ? "golem" : "dragon"});
            b.frame();
            Criatura& c = b.criatura(1);
            const Esperado e = esperado(tipo);
            const Registro r = observar(b, *t, c, e.estado);
            if (!info.alcanza(clase)) {
                EXPECT_TRUE(r.disparos.empty());
                EXPECT_DOUBLE_EQ(c.vida, c.info.vida);
                continue;
            }
            ASSERT_GE(r.disparos.size(), 3u);
            const double intervalo = (std::floor(info.cadencia / b.opciones.paso) + 1) * b.opciones.paso;
            EXPECT_NEAR(r.disparos[1] - r.disparos[0], intervalo, 1e-6);
            EXPECT_NEAR(r.disparos[2] - r.disparos[1], intervalo, 1e-6);
            ASSERT_GT(r.primerGolpe, 0) << "never hit";
            if (e.conCaida) {
                EXPECT_LE(r.primerGolpe, e.danyo);
            } else {
                EXPECT_NEAR(r.primerGolpe, e.danyo, e.danyo * 0.02 + 4);   // a status tick may share the frame
            }
            if (!e.estado.empty()) {
                EXPECT_TRUE(r.estado) << e.estado;
            }
        }
    }
}

TEST(DisparoTorre, TypesWithoutAFiringPartNeverCountTheirClock) {
    for (const char* tipo : {"zarzas", "heroe1", "minamagica2"}) {
        SCOPED_TRACE(tipo);
        Batalla b(prueba::campo18x12(), pasoFijo());
        auto t = poner(b, tipo, 2, 4);
        b.oleada({"golem"});
        b.frame();
        Criatura& c = b.criatura(1);
        for (int f = 0; f < 1200; ++f) b.frame();
        EXPECT_DOUBLE_EQ(t->reloj, 0);
        EXPECT_DOUBLE_EQ(c.vida, c.info.vida);
        EXPECT_EQ(b.control->prIndice(), 0);
    }
}

// A wave of creatures released at once and left standing where the test puts them
// (no game-loop frames run): the flags are set by hand, the sensor is tested on its own.
void quietas(Batalla& b, const std::vector<std::string>& tipos) {
    b.control->nuevaOleada(static_cast<int>(tipos.size()));
    for (const std::string& t : tipos) b.soltar(t);
}

TEST(DisparoTorre, TheEarliestCreatedCreatureInRangeIsTheTarget) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "ballesta", 4, 4);
    quietas(b, {"golem", "golem", "golem"});
    // Creature 3 stands nearer the tower than creature 2; creature 1 is out of range.
    t->marcarObjetivo(3, true);
    t->marcarObjetivo(2, true);
    b.criatura(2).colocar(t->x + 90, t->y + 40);
    b.criatura(3).colocar(t->x + 30, t->y + 20);
    t->reloj = t->info.cadencia;
    t->atacar(20);
    ASSERT_EQ(b.control->prIndice(), 1);
    EXPECT_EQ(b.control->proyectiles.en(1)->objetivo, 2);
    EXPECT_NEAR(t->partes[1].objeto->rotation, Fabrica::rumbo({t->x, t->y}, {t->x + 90, t->y + 40}), 1e-9);
}

// A direct hit leaves its statuses on the creature it kills too: raised, it comes back poisoned.
TEST(DisparoTorre, ADirectHitPoisonsEvenTheTargetItKills) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "pinchos", 4, 4);
    quietas(b, {"javali"});
    Criatura& c = b.criatura(1);
    c.colocar(t->x + 30, t->y + 20);
    c.vida = 100;   // less than one hit
    t->marcarObjetivo(1, true);
    t->reloj = t->info.cadencia;
    t->atacar(20);
    ASSERT_FALSE(c.isAlive);
    EXPECT_TRUE(c.efectos.veneno.activado);
    ASSERT_TRUE(b.control->revivir(c));
    const double vida = c.vida;
    b.control->moverCriatura(100, 1);
    EXPECT_NEAR(vida - c.vida, 20, 1e-9) << "200 a second of poison";
}

TEST(DisparoTorre, TheSensorFlagsLiveCreaturesOfItsClassesOnly) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto cat = poner(b, "catapulta", 3, 4);     // walkers only
    auto arco = poner(b, "arco", 3, 6);         // both classes
    b.oleada({"golem", "dragon"});
    std::map<int, bool> vistoCat, vistoArco;
    for (int f = 0; f < 2000; ++f) {
        b.frame();
        for (int k = 1; k <= 2; ++k) {
            vistoCat[k] = vistoCat[k] || cat->objetivo(k);
            vistoArco[k] = vistoArco[k] || arco->objetivo(k);
        }
    }
    EXPECT_TRUE(vistoCat[1]);
    EXPECT_FALSE(vistoCat[2]) << "a catapult never targets a flyer";
    EXPECT_TRUE(vistoArco[1]);
    EXPECT_TRUE(vistoArco[2]);
}

// ---------------------------------------------------------------- lightning

struct Cadena {
    const char* tipo;
    std::vector<Fabrica::Punto> posiciones;   // offsets of creatures 1.. from the first
    std::vector<double> danyos;               // what each takes from one hit
};

TEST(DisparoTorre, LightningChainsHitTheRightCreaturesForTheRightShares) {
    const Cadena casos[] = {
        {"rayo", {{0, 0}, {40, 0}}, {30, 0}},                                  // never chains
        {"rayo2", {{0, 0}, {100, 0}, {50, 0}}, {90, 45, 0}},                   // lowest index within 128
        {"rayo2", {{0, 0}, {129, 0}}, {90, 0}},                                // beyond 128: alone
        {"rayo2", {{0, 0}, {128, 0}}, {90, 45}},                               // 128 included
        {"rayo3", {{0, 0}, {60, 0}, {120, 0}, {130, 0}}, {270, 135, 90, 0}},   // T3 no farther from T2 than T2 from T1
        {"rayo3", {{0, 0}, {60, 0}, {125, 0}}, {270, 135, 0}},                 // 65 > 60: the chain ends at T2
    };
    for (const Cadena& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " with " + std::to_string(c.posiciones.size()));
        Batalla b(prueba::campo18x12(), pasoFijo());
        b.control->oro = 100000;
        auto t = poner(b, c.tipo, 9, 2);
        quietas(b, std::vector<std::string>(c.posiciones.size(), "golem"));
        // The creatures stand still in range of the tower, from (8, 2) rightwards.
        const double x0 = b.control->centroX(6), y0 = b.control->centroY(3);
        t->objetivos.assign(c.posiciones.size(), true);
        std::vector<double> antes;
        for (std::size_t k = 0; k < c.posiciones.size(); ++k) {
            Criatura& cr = b.criatura(static_cast<int>(k) + 1);
            cr.colocar(x0 + c.posiciones[k].x, y0 + c.posiciones[k].y);
            antes.push_back(cr.vida);
        }
        t->reloj = 50;
        t->atacar(10);   // 60 > 50: one shot
        for (std::size_t k = 0; k < c.posiciones.size(); ++k)
            EXPECT_DOUBLE_EQ(antes[k] - b.criatura(static_cast<int>(k) + 1).vida, c.danyos[k]) << "creature " << k + 1;
        // Chain bolts show only where a chain jumped.
        if (std::string(c.tipo) != "rayo") {
            const bool salto = c.danyos[1] > 0;
            EXPECT_EQ(t->rayos->partes[3]->alpha, salto ? 1.0 : 0.0);
        }
    }
}

TEST(DisparoTorre, FastSpeedMultipliesLightningHitsAndChainShares) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "rayo3", 9, 2);
    quietas(b, {"golem", "golem", "golem"});
    const double x0 = b.control->centroX(8), y0 = b.control->centroY(3);
    for (int k = 1; k <= 3; ++k) b.criatura(k).colocar(x0 + 50 * (k - 1), y0);
    t->objetivos.assign(3, true);
    b.control->setTimeScale(4);
    t->reloj = 50;
    t->atacar(40);
    const double vida = b.criatura(1).info.vida;
    EXPECT_NEAR(vida - b.criatura(1).vida, 513, 1e-9);
    EXPECT_NEAR(vida - b.criatura(2).vida, 256.5, 1e-9);
    EXPECT_NEAR(vida - b.criatura(3).vida, 171, 1e-9);
}

TEST(DisparoTorre, MainBoltStretchesToTheTargetAndHidesWhenIdle) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "rayo", 9, 3);
    quietas(b, {"golem"});
    const auto& p = t->info.partes[1];
    const double qx = t->x + p.x, qy = t->y + p.y;
    struct Caso { double d; int segmentos; double escala; };
    for (Caso c : {Caso{80, 3, 80.0 / 96}, Caso{50, 2, 82.0 / 96}, Caso{20, 1, 84.0 / 96}}) {
        b.criatura(1).colocar(qx + c.d, qy);
        t->objetivos.assign(1, true);
        t->reloj = 0;
        t->atacar(10);
        ASSERT_TRUE(t->rayos);
        EXPECT_EQ(t->rayos->grupo->alpha, 1);
        EXPECT_DOUBLE_EQ(t->rayos->grupo->x, qx);   // anchored at the firing part
        EXPECT_DOUBLE_EQ(t->rayos->grupo->y, qy);
        EXPECT_NEAR(t->rayos->grupo->rotation, 90, 1e-6);
        EXPECT_NEAR(t->rayos->grupo->yScale, c.escala, 1e-9) << c.d;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(t->rayos->partes[s]->alpha, s < c.segmentos ? 1 : 0) << c.d;
    }
    t->objetivos.assign(1, false);
    t->atacar(10);
    EXPECT_EQ(t->rayos->grupo->alpha, 0);
}

// ------------------------------------------------------------------- splash

TEST(Proyectil, SplashFallsOffWithDistanceAndSparesOtherClasses) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "canyon2", 9, 2);   // "bola2": 6400, reach 14 plus each radius
    quietas(b, {"golem", "golem", "golem", "dragon"});
    t->objetivos.assign(4, false);
    const double mx = 600, my = 400;
    // The cannonball is aimed at creature 1; put everyone around the aim point after launch.
    b.criatura(1).colocar(mx, my);
    const int slot = b.control->nuevoProyectil(*t, t->x, t->y, 1);
    auto p = b.control->proyectiles.en(slot);
    ASSERT_TRUE(p->disparar());
    p->meta = {mx, my};
    b.criatura(2).colocar(mx + 20.7, my);   // d = 20 after rounding down
    b.criatura(3).colocar(mx, my + 44);     // R = 30 + 14 = 44: nothing
    b.criatura(4).colocar(mx + 5, my);      // a flyer, out of the cannon's classes
    p->impacto();
    const double R = 30 + 14;
    EXPECT_DOUBLE_EQ(b.criatura(1).info.vida - b.criatura(1).vida, 6400);
    EXPECT_NEAR(b.criatura(2).info.vida - b.criatura(2).vida, 6400 * (1 - 20 / R), 1e-6);
    EXPECT_DOUBLE_EQ(b.criatura(3).vida, b.criatura(3).info.vida);
    EXPECT_DOUBLE_EQ(b.criatura(4).vida, b.criatura(4).info.vida);
    EXPECT_EQ(b.control->prIndice(), 0) << "the cannonball is gone after its impact";
    EXPECT_EQ(b.control->numCrateres(), 1);
}

TEST(Proyectil, AtFastSpeedReachWidensAndFlamesBurnHarder) {
    for (double escala : {1.0, 4.0}) {
        SCOPED_TRACE(escala);
        Batalla b(prueba::campo18x12(), pasoFijo());
        b.control->oro = 100000;
        auto arco = poner(b, "arco", 9, 2);
        auto llamas = poner(b, "lanzallamas", 11, 2);
        quietas(b, {"golem", "golem"});
        arco->objetivos.assign(2, true);
        llamas->objetivos.assign(2, true);
        b.control->setTimeScale(escala);
        const double radio = b.criatura(1).info.radio;   // 30
        // Just beyond the radius: a hit only at speed 4 (reach 1.1875 x radius).
        b.criatura(1).colocar(500, 400);
        auto flecha = b.control->proyectiles.en(b.control->nuevoProyectil(*arco, arco->x, arco->y, 1));
        ASSERT_TRUE(flecha->disparar());
        flecha->meta = {500 + radio * 1.1, 400};
        flecha->impacto();
        EXPECT_EQ(b.criatura(1).vida < b.criatura(1).info.vida, escala > 1);
        // A puff: no fall-off, 200 at speed 1 and 200 x 4 / 1.9 at speed 4.
        b.criatura(2).colocar(700, 400);
        auto puff = b.control->proyectiles.en(b.control->nuevoProyectil(*llamas, llamas->x, llamas->y, 2));
        ASSERT_TRUE(puff->disparar());
        puff->meta = {700 + radio, 400};
        puff->impacto();
        EXPECT_NEAR(b.criatura(2).info.vida - b.criatura(2).vida, escala > 1 ? 200 * 4 / 1.9 : 200, 1e-9);
    }
}

TEST(Proyectil, NobodyIsHurtWhenTheTargetDiedOrTheTowerWentButTheCraterStays) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "catapulta2", 9, 2);
    quietas(b, {"golem", "golem"});
    t->objetivos.assign(2, true);
    auto p = b.control->proyectiles.en(b.control->nuevoProyectil(*t, t->x, t->y, 1));
    ASSERT_TRUE(p->disparar());
    b.criatura(1).colocar(p->meta.x, p->meta.y);
    b.criatura(2).colocar(p->meta.x, p->meta.y);
    t->destruir();   // sold, upgraded or blown since the launch
    p->impacto();
    EXPECT_DOUBLE_EQ(b.criatura(1).vida, b.criatura(1).info.vida);
    EXPECT_DOUBLE_EQ(b.criatura(2).vida, b.criatura(2).info.vida);
    EXPECT_EQ(b.control->numCrateres(), 1);
}

TEST(Proyectil, AFailedLaunchLeavesNothingAndFreesItsSlot) {
    Batalla b(prueba::campo18x12(), pasoFijo());
    b.control->oro = 100000;
    auto t = poner(b, "arco", 9, 2);
    quietas(b, {"golem"});
    b.criatura(1).morir();
    const int hijos = b.fila(2)->numChildren();
    const int slot = b.control->nuevoProyectil(*t, t->x, t->y, 1);
    EXPECT_FALSE(b.control->proyectiles.en(slot)->disparar());
    EXPECT_EQ(b.control->prIndice(), 0);
    EXPECT_EQ(b.fila(2)->numChildren(), hijos) << "its group left the layer";
    EXPECT_EQ(b.control->efIndice(), 0);
    EXPECT_EQ(b.control->numCrateres(), 0);
}

TEST(Proyectil, FlightsLastTheirKindsTimeWhateverTheDistance) {
    for (double lejos : {20.0, 160.0}) {
        Batalla b(prueba::campo18x12(), pasoFijo(10));
        b.control->oro = 100000;
        auto t = poner(b, "arco", 9, 2);
        quietas(b, {"golem"});
        b.criatura(1).colocar(t->x + lejos, t->y);
        t->objetivos.assign(1, true);
        auto p = b.control->proyectiles.en(b.control->nuevoProyectil(*t, t->x, t->y, 1));
        ASSERT_TRUE(p->disparar());
        int frames = 0;
        while (b.control->prIndice() > 0 && frames < 1000) {
            b.harness.frame(10);
            ++frames;
        }
        EXPECT_NEAR(frames * 10, 420, 10) << lejos;
    }
}

TEST(Proyectil, MeteorsLandOnTheirOwnPointsAndSpareLaterCreatures) {
    Batalla b(prueba::campo18x12(), pasoFijo(10));
    quietas(b, {"golem"});
    b.criatura(1).colocar(400, 400);
    const int s1 = b.control->nuevoMeteorito(400, 400, b.vista.grupo, 1);
    ASSERT_TRUE(b.control->proyectiles.en(s1)->disparar());
    const int s2 = b.control->nuevoMeteorito(1000, 700, b.vista.grupo, 1);
    ASSERT_TRUE(b.control->proyectiles.en(s2)->disparar());
    EXPECT_NEAR(b.control->proyectiles.en(s1)->meta.x, 400.5, 1e-9);
    EXPECT_NEAR(b.control->proyectiles.en(s2)->meta.x, 1000.5, 1e-9);
    b.soltar("golem").colocar(400, 400);   // joins after the launch
    for (int f = 0; f < 260 && b.control->prIndice() > 0; ++f) b.harness.frame(10);
    EXPECT_EQ(b.control->prIndice(), 0);
    EXPECT_LT(b.criatura(1).vida, b.criatura(1).info.vida);
    EXPECT_DOUBLE_EQ(b.criatura(2).vida, b.criatura(2).info.vida);
    EXPECT_EQ(b.control->numCrateres(), 2);
}

// --------------------------------------------------------------------- mines

TEST(DisparoTorre, AMineLitByAWalkerBlastsOnlyWhatIsThenOnItsCell) {
    Batalla b(prueba::campo18x12(), pasoFijo(10));
    auto mina = poner(b, "minamagica2", 6, 5);   // on the path
    EXPECT_EQ(b.control->minas, 1);
    b.oleada({"golem", "dragon"});
    double encendida = -1, estallido = -1, juego = 0;
    for (int f = 0; f < 6000 && !b.control->torres.empty(); ++f) {
        b.frame();
        juego += 10;
        if (encendida < 0 && mina->explotando) encendida = juego;
        if (estallido < 0 && b.control->numCrateres() > 0) estallido = juego;
    }
    ASSERT_GT(encendida, 0) << "the walker lit the fuse";
    // The fuse burns 1000 ms: the blast comes in the first 10 ms frame past it.
    EXPECT_DOUBLE_EQ(estallido - encendida, 1010);
    EXPECT_TRUE(b.control->torres.empty()) << "the mine left the field";
    EXPECT_EQ(b.control->minas, 0);
    // A golem walks 26 units a second: 1.5 s after stepping on the 64-unit cell it is still there.
    Criatura& g = b.criatura(1);
    EXPECT_DOUBLE_EQ(g.info.vida - g.vida, 1200 * 9);
    EXPECT_DOUBLE_EQ(b.criatura(2).vida, b.criatura(2).info.vida) << "a flyer is never a mine's target";
    EXPECT_EQ(b.control->numCrateres(), 1);
}

// Before the first wave the towers' target lists are empty and a mine does nothing at all,
// even under a walker standing on its cell; the same walker lights it once the wave is on.
TEST(DisparoTorre, AMineBeforeTheFirstWaveNeitherBlinksNorLights) {
    Batalla b(prueba::campo18x12(), pasoFijo(10));
    auto mina = poner(b, "minamagica1", 6, 5);
    auto encima = [&] {
        Criatura& c = b.soltar("golem");
        c.colocar(mina->x, mina->y);
        c.i = 6;
        c.j = 5;
        c.dentroRejilla = true;
    };
    encima();
    ASSERT_TRUE(mina->objetivos.empty());
    const double alfa = mina->partes[0].objeto->alpha;
    for (int f = 0; f < 100; ++f) b.control->atacarTorres(10);   // the loop's tower step, no sensor pass
    EXPECT_DOUBLE_EQ(mina->partes[0].objeto->alpha, alfa);
    EXPECT_FALSE(mina->explotando);
    b.control->nuevaOleada(1);
    encima();
    mina->marcarObjetivo(1, true);   // as its sensor reports the walker
    b.control->atacarTorres(10);
    EXPECT_TRUE(mina->explotando);
}

}  // namespace
