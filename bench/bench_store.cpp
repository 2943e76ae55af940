// The wave-start save on a real file: delete the slot's stored towers, write the slot, insert
// 40 towers, as one committed transaction (with the folder synced after the commit).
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

void BM_WaveStartSave(benchmark::State& state) {
    // A folder on the disk the game would use (not a memory file system), emptied first.
    const fs::path docs = fs::current_path() / "bench-store-docs";
    fs::remove_all(docs);
    fs::create_directories(docs);
    setenv("BRIMHOLD_DOCUMENTS", docs.c_str(), 1);
    engine::Runtime rt{engine::RuntimeConfig{960, 640, ".", 7}};
    Guardado::AbrirBD();
    if (Guardado::EnMemoria()) state.SkipWithError("the store is in memory, not on a file");
    Partida p = Guardado::CargarPartidas().slot(1);
    p.creada = true;
    p.nombre = "Bench";
    p.encurso = true;
    const auto torres = cuarentaTorres();
    int oleada = 0;
    for (auto _ : state) {
        p.oleada = ++oleada;
        p.oro = 100 + oleada;
        if (!Guardado::GuardarOleada(1, p, torres)) state.SkipWithError("the save failed");
    }
    Guardado::Cerrar();
    fs::remove_all(docs);
}
BENCHMARK(BM_WaveStartSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
