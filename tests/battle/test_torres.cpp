// Towers on the fixture's field: building and gold, the route check, game speed,
// looping sounds, eight-facing parts, ground tiles and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Global.h"
#include "battle/Punteria.h"
#include "battle/Rutas.h"
#include "battle/TorrePartes.h"
#include "fixture.h"
#include "torres_prueba.h"

namespace {

using prueba::Batalla;
using prueba::poner;

prueba::Opciones paso(double ms = 20, bool sonido = true) {
    prueba::Opciones o;
    o.paso = ms;
    o.sonido = sonido;
    return o;
}

void quietas(Batalla& b, const std::vector<std::string>& tipos) {
    b.control->nuevaOleada(static_cast<int>(tipos.size()));
    for (const std::string& t : tipos) b.soltar(t);
}

// ------------------------------------------------------------ building and gold

TEST(Torres, BuildingChargesThePriceAndNeverTakesTheGoldBelowZero) {
    Batalla b;
    b.control->oro = 120;
    poner(b, "arco", 3, 3);   // 25
    EXPECT_EQ(b.control->oro, 95);
    EXPECT_EQ(b.hud.oro_texto->text(), "95");
    EXPECT_EQ(b.hud.oro_textob->text(), "95");
    EXPECT_EQ(b.saved.slot(1).oro, 0) << "the slot keeps the gold of the last wave start";
    poner(b, "heroe2", 4, 3);      // free
    poner(b, "minamagica3", 5, 3);
    EXPECT_EQ(b.control->oro, 95);
    poner(b, "catapulta3", 6, 3);  // 1200, more than there is
    EXPECT_EQ(b.control->oro, 0);
    EXPECT_EQ(b.harness.audio().count("play", "sonido_build.ogg"), 4);
}

TEST(Torres, BuildingReroutesOnlyCreaturesWhoseRouteCrossesTheCell) {
    Batalla b;
    b.control->oro = 1000;
    quietas(b, {"javali"});
    const auto antes = b.criatura(1).ruta.size();
    poner(b, "arco", 9, 9);   // far from row 5
    EXPECT_EQ(b.criatura(1).ruta.size(), antes);
    poner(b, "arco", 9, 5);   // on the route
    EXPECT_GT(b.criatura(1).ruta.size(), antes);
    for (const auto& n : b.criatura(1).ruta) EXPECT_FALSE(n.i == 9 && n.j == 5);
}

// ------------------------------------------------------------------ route check

TEST(Torres, RouteCheckRefusesCuttingTheLastRouteOrStrandingAWalker) {
    // Row 5 is a corridor: everything above and below it is closed.
    Batalla b;
    for (int i = 1; i <= 18; ++i)
        for (int j = 1; j <= 12; ++j)
            if (j != 5) b.datos.validos[i - 1][j - 1] = 0;
    EXPECT_TRUE(b.control->comprobarRutas(b.datos.validos, 9, 5));
    EXPECT_TRUE(b.control->comprobarRutas(b.datos.validos, 1, 5)) << "the entry cell itself";
    b.datos.validos[8][3] = 1;   // a side pocket at (9, 4)
    EXPECT_FALSE(b.control->comprobarRutas(b.datos.validos, 9, 4));

    // Open field with a walled pocket that a walker has wandered into.
    Batalla c;
    for (int i = 1; i <= 18; ++i) c.datos.validos[i - 1][9] = 0;   // row 10 closed
    quietas(c, {"javali", "cuervo"});
    Criatura& w = c.criatura(1);
    // Put the walker in row 12, walking to the exit through the gap at (4, 10).
    c.datos.validos[3][9] = 1;
    w.colocar(c.control->centroX(2), c.control->centroY(12));
    w.i = 2;
    w.j = 12;
    w.dentroRejilla = true;
    w.actualizar(c.datos.validos, 4, 10);   // routes it anew from where it stands
    const pathfinder::Grid g = c.datos.validos;
    w.ruta.clear();
    w.actualizarCon(pathfinder::pathFind(g, 18, 12, 1, 11, 17, 4));
    ASSERT_TRUE(w.enRuta(4, 10));
    EXPECT_TRUE(c.control->comprobarRutas(c.datos.validos, 4, 10)) << "it would be stranded";
    w.morir();
    EXPECT_FALSE(c.control->comprobarRutas(c.datos.validos, 4, 10)) << "dead creatures do not count";
    EXPECT_EQ(c.datos.validos[3][9], 1) << "the grid given is left as it was";
}

// A killed magma golem's halves are made 1 and 1001 ms later at its place. Until each is
// made it counts as a walker there: the cell that would wall that place in is refused.
TEST(Torres, RouteCheckCountsAGolemHalfStillToComeAsAWalkerOnItsCell) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->nuevaOleada(1);
    Criatura& g = b.soltar("golemmagma");
    while (!(g.i == 5 && g.alcanzado)) b.control->moverCriatura(20, 1);
    g.danyar("magico", 1e9);
    // (5, 5) opens only onto (6, 5) now; the entry still has its way round.
    for (auto [i, j] : {std::pair{4, 5}, {5, 4}, {5, 6}}) b.datos.validos[i - 1][j - 1] = 0;
    ASSERT_FALSE(b.control->comprobarRutas(b.datos.validos, 6, 4)) << "a cell that walls in nobody";
    b.frame();   // level play's step: the split is taken, both halves are still to come
    ASSERT_EQ(b.numCriaturas(), 1);
    EXPECT_TRUE(b.control->comprobarRutas(b.datos.validos, 6, 5));
    b.frame();   // the first half
    ASSERT_EQ(b.numCriaturas(), 2);
    b.criatura(2).danyar("magico", 1e9);
    EXPECT_TRUE(b.control->comprobarRutas(b.datos.validos, 6, 5)) << "the second half is still to come";
    b.avanzar(1100);
    ASSERT_EQ(b.numCriaturas(), 3);
    b.criatura(3).danyar("magico", 1e9);
    EXPECT_FALSE(b.control->comprobarRutas(b.datos.validos, 6, 5)) << "both halves made and gone";
    EXPECT_TRUE(b.control->mitadesPendientes.empty());
}

// ----------------------------------------------------------------- game speed

TEST(Velocidad, AtFourTimesCreaturesTowersAndAnimationsRunFourTimesAsFast) {
    struct Medida {
        double paso = 0;
        int disparos = 0;
        double tiempoSprite = 0;
    };
    auto medir = [](double escala) {
        Batalla b(prueba::campo18x12(), paso(20));
        b.control->oro = 100000;
        auto t = poner(b, "pinchos2", 9, 4);
        quietas(b, {"golem"});
        Criatura& g = b.criatura(1);
        b.control->setTimeScale(escala);
        Medida m;
        // One frame of walking from where it spawned.
        const double x0 = g.x();
        b.frame();
        m.paso = g.x() - x0;
        // Shots at a creature kept in range, over the same real time.
        g.colocar(t->x + 30, t->y + 64);
        t->objetivos.assign(1, true);
        double reloj = t->reloj;
        for (int f = 0; f < 600; ++f) {
            t->atacar(20 * b.control->timeScale);
            if (t->reloj < reloj) ++m.disparos;
            reloj = t->reloj;
        }
        m.tiempoSprite = t->partes[1].objeto->sprite()->timeScale() * g.imagen->sprite()->timeScale();
        return m;
    };
    const Medida uno = medir(1), cuatro = medir(4);
    EXPECT_NEAR(cuatro.paso, 4 * uno.paso, 1e-9);
    EXPECT_NEAR(cuatro.disparos, 4 * uno.disparos, 4) << uno.disparos;
    EXPECT_DOUBLE_EQ(uno.tiempoSprite, 1);
    EXPECT_DOUBLE_EQ(cuatro.tiempoSprite, 16);
}

TEST(Velocidad, PauseFreezesEverythingAndPlayBringsBackOnlyWhatShowed) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->oro = 100000;
    auto llamas = poner(b, "lanzallamas", 2, 4);
    auto magia = poner(b, "magia", 5, 4);
    b.oleada({"golem"});
    // Walk until the flame tower works on the golem and a puff is in flight.
    for (int f = 0; f < 3000 && !(b.control->prIndice() > 0 && llamas->sonido); ++f) b.frame();
    ASSERT_TRUE(llamas->sonido);
    Criatura& g = b.criatura(1);
    const int canal = llamas->sonido;
    const auto* sprLlama = llamas->partes[2].objeto->sprite();
    const auto* sprMagia = magia->partes[1].objeto->sprite();   // hidden until it shoots
    ASSERT_TRUE(sprLlama->isPlaying());
    ASSERT_EQ(magia->partes[1].objeto->alpha, 0);
    const bool magiaAntes = sprMagia->isPlaying();

    const int reanudado = b.harness.audio().count("resume");
    b.control->Pause();
    EXPECT_EQ(b.control->timeScale, 0);
    EXPECT_FALSE(sprLlama->isPlaying());
    EXPECT_EQ(sprMagia->isPlaying(), magiaAntes) << "an invisible part is not paused";
    EXPECT_FALSE(g.imagen->sprite()->isPlaying());
    EXPECT_EQ(b.harness.audio().count("pause"), 1);
    const double x = g.x(), reloj = llamas->reloj;
    auto p = b.control->proyectiles.en(1);
    const double px = p ? p->grupo->x : 0;
    b.frames(50);
    EXPECT_DOUBLE_EQ(g.x(), x);
    EXPECT_DOUBLE_EQ(llamas->reloj, reloj);
    if (p) {
        EXPECT_DOUBLE_EQ(p->grupo->x, px);
    }
    EXPECT_EQ(b.harness.audio().count("resume"), reanudado) << "nothing resumes while paused";

    b.control->Play();
    b.control->setTimeScale(1);
    EXPECT_TRUE(sprLlama->isPlaying());
    EXPECT_EQ(sprMagia->isPlaying(), magiaAntes);
    EXPECT_TRUE(g.imagen->sprite()->isPlaying());
    b.frame();
    EXPECT_GT(b.harness.audio().count("resume"), reanudado) << "the tower resumes its own sound when it next has a target";
    EXPECT_EQ(llamas->sonido, canal);
}

TEST(Velocidad, LoopingSoundsFollowTargetsAndSpeedAndStayOffWithSoundOff) {
    for (bool sonido : {true, false}) {
        SCOPED_TRACE(sonido);
        Batalla b(prueba::campo18x12(), paso(20, sonido));
        b.control->oro = 100000;
        auto rayo = poner(b, "rayo", 9, 4);
        auto llamas = poner(b, "lanzallamas", 2, 10);   // never gets a target
        quietas(b, {"golem"});
        auto& audio = b.harness.audio();
        b.control->setTimeScale(4);
        rayo->objetivos.assign(1, true);
        b.criatura(1).colocar(rayo->x + 40, rayo->y);
        rayo->atacar(80);
        if (!sonido) {
            EXPECT_EQ(rayo->sonido, 0);
            EXPECT_EQ(audio.count("play", "sonido_rayos.ogg"), 0);
            continue;
        }
        ASSERT_NE(rayo->sonido, 0);
        EXPECT_EQ(audio.count("play", "sonido_rayos.ogg"), 1);
        EXPECT_DOUBLE_EQ(Global::getConfig().sonido ? engine::audio::pitch(rayo->sonido) : 0, 1.25);
        rayo->objetivos.assign(1, false);
        rayo->atacar(80);   // idle: paused
        EXPECT_EQ(audio.count("pause"), 1);
        rayo->objetivos.assign(1, true);
        rayo->atacar(80);   // a target again: resumed, same channel
        EXPECT_EQ(audio.count("resume"), 1);
        EXPECT_EQ(audio.count("play", "sonido_rayos.ogg"), 1);
        b.control->setTimeScale(1);
        EXPECT_DOUBLE_EQ(engine::audio::pitch(rayo->sonido), 1);
        EXPECT_EQ(llamas->sonido, 0);
        EXPECT_EQ(audio.count("play", "sonido_llamas.ogg"), 0);
    }
}

TEST(Velocidad, TimeStopHoldsEveryCreatureDeadOrAliveAndSoundsAtSpeed) {
    Batalla b(prueba::campo18x12(), paso(20));
    quietas(b, {"golem", "javali"});
    b.criatura(2).morir();
    b.control->setTimeScale(4);
    b.control->DetenerTiempo(2);
    EXPECT_TRUE(b.criatura(1).efectos.detenertiempo.activado);
    EXPECT_TRUE(b.criatura(2).efectos.detenertiempo.activado);
    ASSERT_EQ(b.harness.audio().count("play", "sonido_tiempo.ogg"), 1);
    bool tono = false;
    for (auto& c : b.harness.audio().calls)
        if (c.op == "pitch" && std::abs(c.value - 1.25) < 1e-9) tono = true;
    EXPECT_TRUE(tono);
}

// -------------------------------------------------------------- facing parts

TEST(Torres, EightFacingPartsCrossFadeAndThrowingArmsKeepOnePose) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->oro = 100000;
    auto c = poner(b, "canyon", 9, 6);
    quietas(b, {"golem"});
    auto& v = c->partes[1];
    // 45 degrees: "arde" alone.
    Fabrica::apuntar(*c, 1, {c->x + 100, c->y - 100});
    EXPECT_EQ(v.anterior, "arde");
    EXPECT_EQ(v.facetas["arde"]->alpha, 1);
    for (const char* o : Fabrica::ORIENTACIONES) {
        if (std::string(o) != "arde" && std::string(o) != "arri") {
            EXPECT_EQ(v.facetas[o]->alpha, 0) << o;
        }
    }
    // 22.5 degrees: both at half; "arde" wins and "arri" lies over it at half.
    Fabrica::apuntar(*c, 1, {c->x + 100 * std::tan(22.5 * M_PI / 180), c->y - 100});
    EXPECT_EQ(v.anterior, "arde");
    EXPECT_EQ(v.facetas["arde"]->alpha, 1);
    EXPECT_EQ(v.facetas["arri"]->alpha, 0.5);
    EXPECT_GT(c->grupo->indexOf(v.facetas["arri"].get()), c->grupo->indexOf(v.facetas["arde"].get()));

    // A catapult: the missile shows from two thirds of the reload, the thrown pose is
    // one image however often it throws.
    auto cat = poner(b, "catapulta", 9, 4);
    b.criatura(1).colocar(cat->x + 40, cat->y + 64);
    cat->objetivos.assign(1, true);
    auto& brazo = cat->partes[1];
    int poses = 0;
    bool lanzada = false;
    for (int f = 0; f < 600; ++f) {
        const double antes = cat->reloj;
        cat->atacar(20);
        lanzada = lanzada || cat->reloj < antes;
        if (cat->reloj > 2500 / 1.5 + 20 && cat->reloj < 2500) {
            EXPECT_EQ(brazo.roca->alpha, 1);
        }
        if (lanzada && cat->reloj <= 1250) {
            EXPECT_TRUE(brazo.lanzado) << cat->reloj;
        }
        if (cat->reloj > 1270) {
            EXPECT_FALSE(brazo.lanzado) << cat->reloj;
        }
        int n = 0;
        for (auto& o : cat->grupo->children())
            if (o->imagePath().find("_lanzar") != std::string::npos) ++n;
        poses = std::max(poses, n);
    }
    EXPECT_EQ(poses, 1);
}

// ---------------------------------------------------------------- ground tiles

TEST(Baldosas, BramblesOnGroundNeighboursStackAndComeOffAgain) {
    Batalla b;
    b.control->oro = 100000;
    b.datos.escenario(2, 2) = 0;   // not ground
    auto esquina = poner(b, "zarzas", 1, 1);   // top-left corner
    b.control->colocarSuelo("zarzas", *esquina);
    EXPECT_EQ(esquina->zarzas.size(), 2u) << "dere and abaj only; (2, 2) is no ground";
    EXPECT_TRUE(esquina->zarzas.count("dere"));
    EXPECT_TRUE(esquina->zarzas.count("abaj"));
    EXPECT_EQ(b.datos.escenario(2, 1), 2);

    auto otra = poner(b, "zarzas", 3, 1);
    b.control->colocarSuelo("zarzas", *otra);
    EXPECT_EQ(b.datos.escenario(2, 1), 3) << "two towers' tiles on one cell";
    EXPECT_EQ(b.fila(1)->indexOf(otra->zarzas["izqu"].get()), 2) << "among the row's brambles";
    b.control->quitarSuelo("zarzas", *otra);
    EXPECT_EQ(b.datos.escenario(2, 1), 2);
    EXPECT_TRUE(otra->zarzas.empty());
    EXPECT_EQ(b.datos.escenario(4, 2), 1);
}

TEST(Baldosas, SnowAutotilesByOpenCellsAndGivesBackItsPlaces) {
    {
        Batalla b;
        b.control->oro = 100000;
        auto t = poner(b, "hielo3", 9, 6);
        b.control->colocarSuelo("hielo3", *t);
        EXPECT_EQ(t->nieve.size(), 8u);
        EXPECT_EQ(b.control->nieve, 10);
        for (auto& [k, tile] : t->nieve) EXPECT_EQ(tile->numChildren(), 2) << k << ": a pair where both cells are open";
        b.control->quitarSuelo("hielo3", *t);
        EXPECT_EQ(b.control->nieve, 2);
    }
    {
        Batalla b;
        b.control->oro = 100000;
        for (int i = 8; i <= 10; ++i)
            for (int j = 5; j <= 7; ++j) b.datos.escenario(i, j) = 0;
        b.datos.escenario(10, 6) = 1;   // only the right neighbour is ground
        auto t = poner(b, "hielo3", 9, 6);
        b.control->colocarSuelo("hielo3", *t);
        ASSERT_EQ(t->nieve.size(), 1u);
        EXPECT_EQ(t->nieve["dere"]->imagePath(), "Torres/a2.png");
        EXPECT_EQ(t->nieve["dere"]->rotation, 180);
        EXPECT_DOUBLE_EQ(t->nieve["dere"]->x, t->x + 59);
        EXPECT_EQ(b.vista.grupo->indexOf(t->nieve["dere"].get()), 2) << "just above the map image";
    }
}

TEST(Baldosas, TargetsOnATowersTilesTakeItsStatuses) {
    struct Caso {
        const char* tipo;
        std::vector<const char*> estados;
    };
    for (const Caso& k : {Caso{"zarzas", {"relentizar", "veneno"}}, Caso{"hielo3", {"congelar"}}}) {
        SCOPED_TRACE(k.tipo);
        Batalla b;
        b.control->oro = 100000;
        b.datos.escenario(10, 5) = 0;   // no ground: the tower lays no tile there
        auto t = poner(b, k.tipo, 9, 4);
        b.control->colocarSuelo(k.tipo, *t);
        quietas(b, {"golem", "golem", "golem"});
        Criatura& sobre = b.criatura(1);
        Criatura& vecina = b.criatura(2);
        Criatura& lejos = b.criatura(3);
        sobre.i = 9;
        sobre.j = 5;    // "abaj", a tile
        vecina.i = 10;
        vecina.j = 5;   // "abde", a neighbour without a tile
        lejos.i = 11;
        lejos.j = 5;    // two columns away
        t->objetivos.assign(3, true);
        t->reloj = -1e9;   // the snow tower's own shots stay out of it
        t->atacar(20);
        for (const char* e : k.estados) {
            EXPECT_TRUE(sobre.efectos.buscar(e)->activado) << e;
            EXPECT_FALSE(vecina.efectos.buscar(e)->activado) << e;
            EXPECT_FALSE(lejos.efectos.buscar(e)->activado) << e;
        }
    }
}

// --------------------------------------------------------------------- removal

TEST(RetirarTorre, RemovalLeavesNoTileBoltChannelOrListenerBehind) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->oro = 100000;
    auto rayo = poner(b, "rayo3", 9, 4);
    auto zarza = poner(b, "zarzas", 4, 8);
    b.control->colocarSuelo("zarzas", *zarza);
    auto nieve = poner(b, "hielo3", 12, 9);
    b.control->colocarSuelo("hielo3", *nieve);
    auto mina = poner(b, "minamagica1", 14, 5);
    quietas(b, {"golem", "golem"});
    rayo->objetivos.assign(2, true);
    b.criatura(1).colocar(rayo->x + 40, rayo->y);
    b.criatura(2).colocar(rayo->x + 90, rayo->y);
    rayo->atacar(60);   // a hit, a chain and the looping sound
    ASSERT_NE(rayo->sonido, 0);
    const int canal = rayo->sonido;
    auto grupoRayos = rayo->rayos->grupo;
    auto cuerpo = rayo->grupo;
    const int minas = b.control->minas;

    rayo->destruir();
    EXPECT_TRUE(grupoRayos->removed());
    EXPECT_EQ(b.fila(4)->indexOf(grupoRayos.get()), 0);
    EXPECT_TRUE(cuerpo->removed());
    EXPECT_EQ(cuerpo->body(), nullptr);
    EXPECT_FALSE(cuerpo->hasTapListeners());
    EXPECT_FALSE(engine::audio::isPlaying(canal));
    EXPECT_EQ(b.harness.audio().count("stop"), 1);
    EXPECT_TRUE(rayo->objetivos.empty());
    EXPECT_TRUE(rayo->partes.empty());
    EXPECT_EQ(b.control->minas, minas);
    EXPECT_EQ(b.control->sonidosTorres.at("rayo3")->disposed, false) << "the shared sound stays";

    zarza->destruir();
    nieve->destruir();
    for (int i = 3; i <= 5; ++i)
        for (int j = 7; j <= 9; ++j) EXPECT_EQ(b.datos.escenario(i, j), 1);
    EXPECT_EQ(b.control->nieve, 2);
    mina->destruir();
    EXPECT_EQ(b.control->minas, minas - 1);
    // Nothing of theirs is left in the level view.
    for (const auto& t : {rayo, zarza, nieve, mina})
        EXPECT_FALSE(engine::findByName(t->id, b.vista.grupo.get()));
    int tiles = 0;
    for (auto& o : engine::findAll([](const engine::DisplayObject& d) {
             return d.imagePath().find("zarzas") != std::string::npos || d.imagePath().rfind("Torres/", 0) == 0;
         }, b.vista.grupo.get()))
        if (o->imagePath().find("rayossprite64") == std::string::npos) ++tiles;
    EXPECT_EQ(tiles, 0);
    b.frames(30);   // the chain bolt fades by itself and nothing steps the removed tower
}

// ------------------------------------------------------------------------ units

TEST(Unidades, FlameJetsAreDrawnAboveWhatTheyCover) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->oro = 100000;
    auto t = poner(b, "lanzallamas", 9, 3);
    quietas(b, {"golem", "golem"});
    Criatura& abajo = b.criatura(1);
    Criatura& arriba = b.criatura(2);
    b.fila(5)->insert(abajo.grupo);
    abajo.j = 5;
    b.fila(3)->insert(1, arriba.grupo);
    arriba.j = 3;
    auto p1 = b.control->proyectiles.en(b.control->nuevoProyectil(*t, t->x, t->y, 1));
    EXPECT_EQ(p1->grupo->parent(), b.fila(5).get());
    EXPECT_EQ(b.fila(5)->indexOf(p1->grupo.get()), b.fila(5)->indexOf(abajo.grupo.get()) + 1);
    auto p2 = b.control->proyectiles.en(b.control->nuevoProyectil(*t, t->x, t->y, 2));
    EXPECT_EQ(p2->grupo->parent(), b.fila(3).get());
    EXPECT_EQ(b.fila(3)->indexOf(p2->grupo.get()), b.fila(3)->indexOf(t->grupo.get()) + 1);
}

TEST(Unidades, ABlastDuringThePassSkipsTheTowerThatMovesIntoItsPlace) {
    Batalla b(prueba::campo18x12(), paso(20));
    b.control->oro = 100000;
    auto mina = poner(b, "minamagica1", 5, 5);
    auto detras = poner(b, "arco", 5, 4);
    quietas(b, {"golem"});
    mina->explotando = 2490;
    mina->objetivos.assign(1, false);
    detras->objetivos.assign(1, true);
    b.criatura(1).colocar(detras->x, detras->y + 64);
    b.control->atacarTorres(20);
    ASSERT_EQ(b.control->torres.size(), 1u);
    EXPECT_EQ(detras->reloj, 0) << "moved into the blown mine's place: not stepped this frame";
    b.control->atacarTorres(20);
    EXPECT_EQ(detras->reloj, 20);
}

}  // namespace

namespace {

// Oracle for the route check: whether a walker at (x0, y0) can walk to (x1, y1), stepping
// four ways over cells of value 1. The cell it stands on may itself be closed.
bool alcanza(const pathfinder::Grid& g, int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return g.inside(x0, y0);
    if (!g.inside(x0, y0) || g.at(x1, y1) != 1) return false;
    std::vector<char> visto(static_cast<std::size_t>(g.width() * g.height()), 0);
    std::vector<std::pair<int, int>> pila{{x0, y0}};
    visto[static_cast<std::size_t>(x0 * g.height() + y0)] = 1;
    while (!pila.empty()) {
        auto [x, y] = pila.back();
        pila.pop_back();
        if (x == x1 && y == y1) return true;
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!g.inside(nx, ny) || g.at(nx, ny) != 1 || visto[static_cast<std::size_t>(nx * g.height() + ny)]) continue;
            visto[static_cast<std::size_t>(nx * g.height() + ny)] = 1;
            pila.push_back({nx, ny});
        }
    }
    return false;
}

// The cells of a creature's route still ahead of it, read off its nodes.
bool porDelante(const Criatura& c, int i, int j) {
    for (std::size_t n = static_cast<std::size_t>(std::max(c.indice, 1)); n <= c.ruta.size(); ++n)
        if (c.ruta[n - 1].i == i && c.ruta[n - 1].j == j) return true;
    return false;
}

// The check as it was first written: one route search for the entry and one for every
// walker concerned, and for every golem half to come.
bool unaBusquedaPorCriatura(const Control& control, const DatosNivel& d, int i, int j) {
    const pathfinder::Grid copia = Fabrica::cerrarCelda(d.validos, i, j);
    if (!Fabrica::hayRuta(copia, d.inicio.i, d.inicio.j, d.fin.i, d.fin.j)) return true;
    for (const auto& c : control.criaturas)
        if (!c->comprobar(copia, i, j)) return true;
    for (const auto& m : control.mitadesPendientes) {
        auto g = m.golem.lock();
        const auto celda = g && m.quedan > 0 ? g->celdaDeMitad() : std::nullopt;
        if (celda && !pathfinder::pathFind(copia, d.ancho, d.alto, celda->first, celda->second, d.fin.i - 1, d.fin.j - 1))
            return true;
    }
    return false;
}

// Random fields with creatures in every state: dead, flying, still outside the grid, walking
// anywhere along routes from anywhere (standing on a cell of their own remaining route, too),
// and golem halves still to come. A placement is refused exactly when it cuts the entry from
// the exit or leaves a walker it concerns without a way out, so no accepted placement ever
// strands anyone; and the answer is the one the per-creature searches gave.
TEST(Torres, RouteCheckAgreesWithConnectivityAndWithOneSearchPerCreatureOnRandomFields) {
    Batalla b;
    auto& d = b.datos;
    const std::vector<std::string> tipos = {"javali", "goblin", "orco", "cuervo", "ogro", "javali", "goblin", "golemmagma"};
    b.control->nuevaOleada(static_cast<int>(tipos.size()));
    for (const std::string& t : tipos) b.soltar(t);
    Criatura& golem = b.criatura(static_cast<int>(tipos.size()));
    golem.danyar("magico", 1e9);
    std::uint64_t semilla = 12345;
    auto azar = [&](int n) {
        semilla = semilla * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((semilla >> 33) % static_cast<std::uint64_t>(n));
    };
    // A random open cell from which the exit can be reached, or none after a few tries.
    auto celdaConSalida = [&]() -> std::optional<std::pair<int, int>> {
        for (int intento = 0; intento < 20; ++intento) {
            const int x = azar(18), y = azar(12);
            if (d.validos.at(x, y) == 1 && alcanza(d.validos, x, y, 17, 4)) return std::pair{x, y};
        }
        return std::nullopt;
    };
    int rechazos = 0, aceptadas = 0, sobreSuRuta = 0;
    for (int campo = 0; campo < 1500; ++campo) {
        d.validos.fill(1);
        const int muros = 20 + azar(70);
        for (int k = 0; k < muros; ++k) d.validos.set(azar(18), azar(12), 0);
        d.validos.set(0, 4, 1);
        d.validos.set(17, 4, 1);
        for (int k = 1; k < static_cast<int>(tipos.size()); ++k) {
            Criatura& c = b.criatura(k);
            const auto celda = celdaConSalida();
            c.isAlive = azar(6) > 0;
            c.dentroRejilla = celda && azar(5) > 0;
            if (!c.dentroRejilla) {
                // Still walking in: routed from the entry, as at creation.
                c.i = c.j = 0;
                c.actualizarCon(pathfinder::pathFind(c.voladora ? pathfinder::Grid(18, 12, 1) : d.validos, 18, 12, 0, 4,
                                                     17, 4));
                continue;
            }
            c.i = celda->first + 1;
            c.j = celda->second + 1;
            c.actualizarCon(pathfinder::pathFind(c.voladora ? pathfinder::Grid(18, 12, 1) : d.validos, 18, 12,
                                                 celda->first, celda->second, 17, 4));
            // Some way along that route: heading for node t, and maybe already across into its cell.
            const int t = azar(static_cast<int>(c.ruta.size()));
            c.indice = t;
            if (t >= 1 && azar(2)) {
                c.i = c.ruta[static_cast<std::size_t>(t - 1)].i;
                c.j = c.ruta[static_cast<std::size_t>(t - 1)].j;
            }
        }
        // The golem lies where its halves will come, or is gone past caring.
        b.control->mitadesPendientes.clear();
        if (const auto celda = celdaConSalida(); celda && azar(3) > 0) {
            golem.i = celda->first + 1;
            golem.j = celda->second + 1;
            golem.dentroRejilla = true;
            b.control->mitadesPendientes.push_back({golem.weak_from_this(), 1 + azar(2)});
        }
        for (int intento = 0; intento < 3; ++intento) {
            const int i = 1 + azar(18), j = 1 + azar(12);
            pathfinder::Grid cerrada = d.validos;
            cerrada.set(i - 1, j - 1, 0);
            bool esperado = cerrada.at(0, 4) != 1 || !alcanza(cerrada, 0, 4, 17, 4);
            for (int k = 1; k < static_cast<int>(tipos.size()); ++k) {
                const Criatura& c = b.criatura(k);
                if (!c.isAlive || c.voladora || !porDelante(c, i, j)) continue;
                const int x = c.dentroRejilla ? static_cast<int>(c.i) - 1 : 0, y = c.dentroRejilla ? static_cast<int>(c.j) - 1 : 4;
                if (x == i - 1 && y == j - 1) ++sobreSuRuta;
                esperado = esperado || !alcanza(cerrada, x, y, 17, 4);
            }
            if (!b.control->mitadesPendientes.empty() && !(golem.i == 18 && golem.j == 5))
                esperado = esperado || !alcanza(cerrada, static_cast<int>(golem.i) - 1, static_cast<int>(golem.j) - 1, 17, 4);
            const pathfinder::Grid antes = d.validos;
            const bool dicho = b.control->comprobarRutas(d.validos, i, j);
            ASSERT_EQ(dicho, esperado) << "field " << campo << " cell " << i << "," << j;
            ASSERT_EQ(dicho, unaBusquedaPorCriatura(*b.control, d, i, j)) << "field " << campo << " cell " << i << "," << j;
            ASSERT_EQ(d.validos, antes);
            (esperado ? rechazos : aceptadas)++;
        }
    }
    EXPECT_GT(rechazos, 300);
    EXPECT_GT(aceptadas, 300);
    EXPECT_GT(sobreSuRuta, 10) << "walkers standing on the cell asked about, which lies on their own route";
}

}  // namespace
