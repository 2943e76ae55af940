// The wave-start save on a real file: delete the slot's stored towers, write the slot, insert
// 40 towers, as one committed transaction (with the folder synced after the commit); and what
// the game thread pays for it when the writer thread does the work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Guardado.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

std::vector<TorreGuardada> cuarentaTorres() {
    static const char* tipos[] = {"arco", "canyon2", "hielo3", "minigun", "rayo2", "catapulta", "heroe3", "minamagica2"};
    std::vector<TorreGuardada> v;
    for (int k = 0; k < 40; ++k) {
        const int i = 1 + k % 15, j = 1 + k / 15;
        const std::string tipo = tipos[k % 8];
        v.push_back({tipo + "|" + std::to_string(i) + "|" + std::to_string(j), tipo, i, j, 64.0 * i - 32, 64.0 * j - 32.5});
    }
    return v;
}

// A store on the disk the game would use (not a memory file system), emptied first; with the
// writes on the writer thread or in the caller's thread.
struct Almacen {
    fs::path docs = fs::current_path() / "bench-store-docs";
    engine::Runtime rt{engine::RuntimeConfig{960, 640, ".", 7}};
    Partida p;
    explicit Almacen(benchmark::State& state, bool hilo) {
        fs::remove_all(docs);
        fs::create_directories(docs);
        setenv("BRIMHOLD_DOCUMENTS", docs.c_str(), 1);
        Guardado::UsarHilo(hilo);
        Guardado::AbrirBD();
        if (Guardado::EnMemoria()) state.SkipWithError("the store is in memory, not on a file");
        p = Guardado::CargarPartidas().slot(1);
        p.creada = true;
        p.nombre = "Bench";
        p.encurso = true;
    }
    ~Almacen() {
        Guardado::Cerrar();
        Guardado::UsarHilo(true);
        fs::remove_all(docs);
    }
};

// The commit itself, synced on disk: what the writer thread spends on one save.
void BM_WaveStartSave(benchmark::State& state) {
    Almacen a(state, false);
    const auto torres = cuarentaTorres();
    int oleada = 0;
    for (auto _ : state) {
        a.p.oleada = ++oleada;
        a.p.oro = 100 + oleada;
        if (!Guardado::GuardarOleada(1, a.p, torres)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_WaveStartSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the frame pays for a save handed to the writer thread. The queue is drained between
// iterations, outside the timing, so that every save finds the writer idle as at a wave start
// (a fixed count: the untimed drain is a thousand times the timed part).
void BM_WaveStartSaveQueued(benchmark::State& state) {
    Almacen a(state, true);
    const auto torres = cuarentaTorres();
    int oleada = 0;
    for (auto _ : state) {
        a.p.oleada = ++oleada;
        a.p.oro = 100 + oleada;
        if (!Guardado::GuardarOleada(1, a.p, torres)) state.SkipWithError("the save was refused");
        state.PauseTiming();
        if (!Guardado::Reintentar()) state.SkipWithError("the save failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaveStartSaveQueued)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
