// The battle world on the engine's headless backend, on the largest field (21 x 14).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/physics.h"
#include "engine/testing.h"
#include "level/Juego.h"

namespace {

// The map group of a 21 x 14 field as level play builds it: the ground, a layer per row, the air.
void montarVista(VistaNivel& vista) {
    vista.grupo = engine::display::newGroup();
    vista.grupo->insert(engine::display::newRect(0, 0, 1800, 1200));
    vista.profundidad.assign(15, nullptr);
    for (std::size_t j = 1; j <= 14; ++j) {
        vista.profundidad[j] = engine::display::newGroup();
        vista.grupo->insert(vista.profundidad[j]);
    }
    vista.aire = engine::display::newGroup();
    vista.grupo->insert(vista.aire);
}

// Level play's share, as small as the battle needs: the three records, the map group with
// its row layers and air layer, the controller.
struct Campo {
    engine::testing::Harness harness;
    Partidas saved = Datos::partidasIniciales();
    DatosNivel datos;
    InterfazJuego hud;
    VistaNivel vista;
    std::shared_ptr<Control> control;

    Campo() {
        Global::reiniciar();
        Global::getConfig().sonido = false;
        datos.ancho = 21;
        datos.alto = 14;
        datos.inicio = {1, 2, "derecha"};
        datos.fin = {21, 13, "derecha"};
        datos.oro = 100;
        datos.vidas = 1000000;
        datos.prepararMallas();
        // Walls that make the route snake down the field, so walkers change rows.
        for (int x = 4; x < 20; x += 5)
            for (int y = 0; y < 14; ++y)
                if (y != ((x / 5) % 2 ? 0 : 13)) datos.validos[x][y] = 0;
        montarVista(vista);
        engine::physics::start(vista.grupo);
        control = Fabrica::controlFabrica(datos, hud, vista.profundidad, 1, saved);
    }
    ~Campo() {
        for (auto& c : control->criaturas) c->destruir();
        engine::physics::stop();
    }

    void insertar(Criatura& c) {
        if (c.voladora) vista.aire->insert(c.grupo);
        else vista.profundidad[datos.inicio.j]->insert(control->indiceSobreSuelo(datos.inicio.j), c.grupo);
    }

    // A new wave of n creatures of every kind in turn, spread along the route, half burning.
    void oleada(int n) {
        control->nuevaOleada(n);
        const auto& tipos = Fabrica::TiposCriatura();
        for (int k = 0; k < n; ++k) {
            control->nuevaCriatura(tipos[static_cast<std::size_t>(k) % tipos.size()], 1, k + 1, datos);
            Criatura& c = *control->criaturas.back();
            insertar(c);
            c.vida = 1e15;
            if (k % 2 == 0) {
                c.aplicarEfecto("fuego");
                c.efectos.fuego.duracion = 1e15;
            }
            // Spread out: every creature some way along its route.
            for (int s = 0; s < k % 60; ++s) control->moverCriatura(1000, k + 1);
        }
    }

    // Level play's loop over the creatures for one frame of game time dt.
    void mover(double dt) {
        const int n = static_cast<int>(control->criaturas.size());
        for (int k = 1; k <= n; ++k) {
            Criatura& c = *control->criaturas[static_cast<std::size_t>(k - 1)];
            auto r = control->moverCriatura(dt, k);
            if (!r || c.voladora) continue;
            const int j = static_cast<int>(c.j);
            if (c.j != j || j < 1 || j > datos.alto) vista.grupo->insert(2, c.grupo);
            else if (*r == "debajo") vista.profundidad[j]->insert(control->indiceSobreSuelo(j), c.grupo);
            else vista.profundidad[j]->insert(c.grupo);
        }
    }
};

// One frame: the engine's (sprites, bars, sensor pass) and every creature's step.
void BM_CreaturesWalk200(benchmark::State& state) {
    Campo campo;
    campo.oleada(200);
    int frames = 0;
    for (auto _ : state) {
        campo.harness.frame(1000.0 / 60);
        campo.mover(1000.0 / 60);
        if (++frames % 3000 == 0) {   // before the first arrivals thin the wave
            state.PauseTiming();
            campo.oleada(200);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CreaturesWalk200)->Unit(benchmark::kMicrosecond);

// A cell on every route closes under 200 walking creatures, and all of them are re-routed.
void BM_Reroute200(benchmark::State& state) {
    Campo campo;
    campo.oleada(200);
    for (int s = 0; s < 30; ++s) campo.mover(100);
    // The cell most remaining routes cross whose closing still leaves a way out.
    int ci = 0, cj = 0, mejor = -1;
    auto& d = campo.datos;
    for (int i = 1; i <= d.ancho; ++i)
        for (int j = 1; j <= d.alto; ++j) {
            if (!d.validos[i - 1][j - 1] || (i == d.fin.i && j == d.fin.j)) continue;
            int n = 0;
            for (auto& c : campo.control->criaturas) n += c->isAlive && c->enRuta(i, j);
            if (n <= mejor) continue;
            d.validos[i - 1][j - 1] = 0;
            if (pathfinder::pathFind(d.validos, d.ancho, d.alto, d.inicio.i - 1, d.inicio.j - 1, d.fin.i - 1, d.fin.j - 1)) {
                mejor = n;
                ci = i;
                cj = j;
            }
            d.validos[i - 1][j - 1] = 1;
        }
    struct Foto {
        std::vector<NodoRuta> ruta;
        int indice;
        NodoRuta next;
        Rumbo direccion;
        bool alcanzado;
    };
    std::vector<Foto> fotos;
    for (auto& c : campo.control->criaturas) fotos.push_back({c->ruta, c->indice, c->next, c->direccion, c->alcanzado});
    int rerouted = 0;
    std::set<std::pair<std::pair<int, int>, bool>> searches;
    for (auto& c : campo.control->criaturas) {
        if (!c->isAlive || !c->enRuta(ci, cj)) continue;
        ++rerouted;
        searches.insert({c->celdaInicio(), c->voladora});
    }
    for (auto _ : state) {
        campo.datos.validos[ci - 1][cj - 1] = 0;
        campo.control->reencaminar(campo.datos.validos, ci, cj);
        state.PauseTiming();
        campo.datos.validos[ci - 1][cj - 1] = 1;
        for (std::size_t k = 0; k < fotos.size(); ++k) {
            Criatura& c = *campo.control->criaturas[k];
            c.ruta = fotos[k].ruta;
            c.indice = fotos[k].indice;
            c.next = fotos[k].next;
            c.direccion = fotos[k].direccion;
            c.alcanzado = fotos[k].alcanzado;
        }
        state.ResumeTiming();
    }
    state.counters["rerouted"] = rerouted;
    state.counters["searches"] = static_cast<double>(searches.size());
}
BENCHMARK(BM_Reroute200)->Unit(benchmark::kMicrosecond);

// The placement check of a cell that many remaining routes cross but whose closing strands
// nobody, so that every creature crossing it must be cleared, under 200 walking creatures.
void BM_PlacementCheck200(benchmark::State& state) {
    Campo campo;
    campo.oleada(200);
    for (int s = 0; s < 30; ++s) campo.mover(100);
    auto& d = campo.datos;
    int ci = 0, cj = 0, mejor = -1;
    for (int i = 1; i <= d.ancho; ++i)
        for (int j = 1; j <= d.alto; ++j) {
            if (!d.validos[i - 1][j - 1] || campo.control->comprobarRutas(d.validos, i, j)) continue;
            int n = 0;
            for (auto& c : campo.control->criaturas) n += c->isAlive && !c->voladora && c->enRuta(i, j);
            if (n > mejor) {
                mejor = n;
                ci = i;
                cj = j;
            }
        }
    std::set<std::pair<int, int>> inicios;
    for (auto& c : campo.control->criaturas)
        if (c->isAlive && !c->voladora && c->enRuta(ci, cj)) inicios.insert(c->celdaInicio());
    bool corta = false;
    for (auto _ : state) {
        corta = campo.control->comprobarRutas(d.validos, ci, cj);
        benchmark::DoNotOptimize(corta);
    }
    if (corta) state.SkipWithError("the chosen cell should be accepted");
    state.counters["crossing"] = mejor;
    state.counters["starts"] = static_cast<double>(inicios.size());
}
BENCHMARK(BM_PlacementCheck200)->Unit(benchmark::kMicrosecond);

constexpr double kFrame = 1000.0 / 60.0;

// Towers at work on the same size of field: a road along row 7, towers of mixed types on
// both sides of it, and creatures strung out along the road, as level play would hold them.
struct CampoTorres {
    engine::testing::Harness harness;
    DatosNivel datos;
    InterfazJuego hud;
    VistaNivel vista;
    Partidas saved = Datos::partidasIniciales();
    std::shared_ptr<Control> control;
    std::vector<std::string> pendientes;
    double espera = 0;
    double intervalo = 260;   // ms between releases; shorter for a bigger wave, so all of it is on the road

    CampoTorres(int torres, int criaturas) : intervalo(260.0 * 200 / std::max(criaturas, 200)) {
        harness.audio().oneShotMs = 500;   // the battle's effects last about that long
        Global::reiniciar();
        Global::getConfig().sonido = true;
        datos.ancho = 21;
        datos.alto = 14;
        datos.inicio = {1, 7, "derecha"};
        datos.fin = {21, 7, "derecha"};
        datos.vidas = 1000000;
        datos.prepararMallas();
        montarVista(vista);
        vista.grupo->setReferencePoint(engine::RefPoint::Center);
        vista.grupo->x = engine::display::contentWidth() / 2;
        vista.grupo->y = engine::display::contentHeight() / 2;
        engine::physics::start(vista.grupo);
        control = Fabrica::controlFabrica(datos, hud, vista.profundidad, 1, saved);
        control->oro = 1000000;

        static const char* kTipos[] = {"rayo3", "lanzallamas", "minigun", "canyon2", "catapulta3", "arco3", "dragon",
                                       "hielo3", "zarzas", "rayo2", "trabuco", "pinchos2", "magia", "hielo2",
                                       "tireless", "heroe4", "catapulta2", "canyon", "rayo", "ballesta"};
        for (int n = 0; n < torres; ++n) {
            const int i = 1 + n / 2, j = n % 2 ? 8 : 6;
            poner(kTipos[n % 20], i, j);
        }
        control->nuevaOleada(criaturas);
        for (int n = 0; n < criaturas; ++n) pendientes.push_back(n % 5 == 4 ? (n % 10 == 9 ? "dragon" : "gargola")
                                                               : n % 3 ? "golem" : "ogroarmor");
        // String the wave out along the road before the towers start.
        while (!pendientes.empty()) paso(kFrame * 4, false);
        control->setTimeScale(4);
    }
    ~CampoTorres() {
        control->borrarTodo();
        engine::physics::stop();
        Global::reiniciar();
    }

    void poner(const std::string& tipo, int i, int j) {
        datos.torres(i, j) = true;
        datos.validos[i - 1][j - 1] = 0;
        control->nuevaTorre(tipo, i, j, control->centroX(i), control->centroY(j), datos.validos);
        auto t = control->torres.back();
        vista.profundidad[static_cast<std::size_t>(j)]->insert(t->grupo);
        control->colocarSuelo(tipo, *t);
        if (t->rayos) vista.profundidad[static_cast<std::size_t>(j)]->insert(t->rayos->grupo);
    }

    // One frame: the engine's, then level play's loop for the frame's game time.
    void paso(double dt, bool torres = true) {
        harness.frame(kFrame);
        if (torres) control->atacarTorres(dt);
        control->disiparObjetos(dt);
        const int n = static_cast<int>(control->criaturas.size());
        for (int k = 1; k <= n; ++k) control->moverCriatura(dt, k);
        espera += dt;
        if (!pendientes.empty() && espera > intervalo) {
            espera = 0;
            control->nuevaCriatura(pendientes.front(), 1, n + 1, datos);
            pendientes.erase(pendientes.begin());
            auto& c = *control->criaturas.back();
            if (c.voladora) vista.aire->insert(c.grupo);
            else vista.profundidad[7]->insert(control->indiceSobreSuelo(7), c.grupo);
        }
    }

    int vivas() const {
        int v = 0;
        for (auto& c : control->criaturas) v += c && c->isAlive;
        return v;
    }
};

// 40 towers of mixed types (lightning and flame included) firing at 200 creatures at
// four times speed: projectiles, effects, tiles and positional sounds all at work.
void BM_BattleFrameWorst(benchmark::State& state) {
    std::unique_ptr<CampoTorres> campo;
    int enCampo = 0;
    double proyectiles = 0, efectos = 0, vivas = 0;
    for (auto _ : state) {
        if (!campo || enCampo == 200) {
            state.PauseTiming();
            campo.reset();
            campo = std::make_unique<CampoTorres>(40, 200);
            enCampo = 0;
            state.ResumeTiming();
        }
        campo->paso(kFrame * 4);
        ++enCampo;
        proyectiles += campo->control->prIndice();
        efectos += campo->control->efIndice();
        vivas += campo->vivas();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["projectiles"] = proyectiles / n;
    state.counters["effects"] = efectos / n;
    state.counters["creatures_alive"] = vivas / n;
}
BENCHMARK(BM_BattleFrameWorst)->Unit(benchmark::kMicrosecond);

// The worst frame with more and more creatures on the same road (released closer together):
// the cost should grow with the creatures, not with their pairs.
void BM_BattleFrameScale(benchmark::State& state) {
    const int criaturas = static_cast<int>(state.range(0));
    std::unique_ptr<CampoTorres> campo;
    int enCampo = 0;
    double vivas = 0;
    for (auto _ : state) {
        if (!campo || enCampo == 200) {
            state.PauseTiming();
            campo.reset();
            campo = std::make_unique<CampoTorres>(40, criaturas);
            enCampo = 0;
            state.ResumeTiming();
        }
        campo->paso(kFrame * 4);
        ++enCampo;
        vivas += campo->vivas();
    }
    state.counters["creatures_alive"] = vivas / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrameScale)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- A whole battle through level play ---

// A late wave of a 100-wave battle on "templo" (21 x 14): the largest of its last ten waves,
// resumed at that wave with 40 towers of the loadout placed through the same path as the
// player's, at fast speed. One iteration is one engine frame with the game loop in it, timed
// from the release of the wave's last creature for as long as the whole wave is on the field:
// towers firing, projectiles, every creature walking.
struct BatallaLarga {
    engine::testing::Harness harness;
    explicit BatallaLarga(int oleada) {
        Juego::reiniciarEstado();
        Global::reiniciar();
        Global::setConfig(Datos::configuracionInicial("en"));
        Global::setSaved(Datos::partidasIniciales());
        Global::getConfig().sonido = false;
        Global::getConfig().musica = false;
        Partida& p = Global::getSaved().slot(4);
        p.encurso = oleada > 1;
        p.oleada = oleada - 1;
        p.oro = 1000000;
        p.vidas = 1000000;
        Juego::Escaramuza("templo", 100);
        const DatosNivel& d = *Juego::datos();
        const auto& tipos = Juego::torresDisponibles();
        int puestas = 0;
        for (int i = 2; i <= d.ancho && puestas < 40; ++i)
            for (int j = 1; j <= d.alto && puestas < 40; ++j)
                if ((i + j) % 3 == 0 && Juego::ColocarTorre(tipos[static_cast<std::size_t>(puestas % 3)], i, j))
                    ++puestas;
        torres = puestas;
        Juego::CambiarVelocidad(4);
        // Into the wave: every creature released.
        while (!Juego::isOver() && (d.encurso || d.oleada < oleada)) harness.frame(engine::testing::Harness::kFrame);
        tamano = static_cast<int>(d.oleadas[static_cast<std::size_t>(oleada - 1)].size());
    }
    ~BatallaLarga() {
        Juego::Desmontar();
        Global::reiniciar();
    }
    // Every creature of the wave still on the field (the halves of a split golem count too).
    int vivas() const {
        if (Juego::isOver()) return 0;
        int n = 0;
        for (auto& c : Juego::control()->criaturas) n += c->isAlive;
        return n;
    }
    bool entera() const { return vivas() >= tamano; }
    int torres = 0, tamano = 0;

    // The wave to play: the largest of waves 91 to 100 as a battle with this seed rolls them.
    static int oleadaMayor() {
        static const int w = [] {
            BatallaLarga b(1);
            const auto& olas = Juego::datos()->oleadas;
            int mejor = 100;
            for (int k = 91; k <= 100; ++k)
                if (olas[static_cast<std::size_t>(k - 1)].size() > olas[static_cast<std::size_t>(mejor - 1)].size()) mejor = k;
            return mejor;
        }();
        return w;
    }
};

void BM_SurvivalWave100(benchmark::State& state) {
    const int oleada = BatallaLarga::oleadaMayor();
    auto b = std::make_unique<BatallaLarga>(oleada);
    std::size_t criaturas = 0, frames = 0;
    for (auto _ : state) {
        if (!b->entera()) {
            state.PauseTiming();
            b.reset();
            b = std::make_unique<BatallaLarga>(oleada);
            state.ResumeTiming();
        }
        b->harness.frame(engine::testing::Harness::kFrame);
        criaturas += static_cast<std::size_t>(b->vivas());
        ++frames;
    }
    state.counters["wave"] = oleada;
    state.counters["wave_size"] = b->tamano;
    state.counters["towers"] = b->torres;
    state.counters["creatures"] = frames ? static_cast<double>(criaturas) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_SurvivalWave100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
