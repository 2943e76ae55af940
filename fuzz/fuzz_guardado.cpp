// libFuzzer target: arbitrary bytes as the save file, then the start-up loads.
// A load must never crash and must always give complete, in-range records.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Guardado.h"

namespace fs = std::filesystem;

namespace fuzzengine {
extern std::string documents;
extern bool eco;
}  // namespace fuzzengine

namespace {

std::string gDocs;

void exigir(bool cond, const char* que) {
    if (!cond) {
        std::fprintf(stderr, "broken invariant: %s\n", que);
        std::abort();
    }
}

void comprobar(const Configuracion& c, const Partidas& ps) {
    exigir(Ids::indiceEn(Ids::kIdiomas, c.idioma) >= 0, "idioma");
    exigir(c.numoleadas >= 1 && c.numoleadas <= 100, "numoleadas");
    for (int s = 1; s <= Partidas::kNumSlots; ++s) {
        const Partida& p = ps.slot(s);
        exigir(p.nivel >= 1 && p.nivel <= 13, "nivel");
        exigir(p.porcentaje >= 0 && p.porcentaje <= 100, "porcentaje");
        exigir(p.oro >= 0 && p.vidas >= 0 && p.oleada >= 0 && p.colmillos >= 0, "counts");
        exigir(Ids::indiceEn(Ids::kDificultades, p.dificultad) >= 0, "dificultad");
        exigir(Ids::indiceEn(Ids::kCombinacionesTorre, p.torres) >= 0, "torres");
        exigir(Ids::indiceEn(Ids::kCombinacionesMagia, p.magias) >= 0, "magias");
        exigir(Ids::esNivel(p.lastnivel), "lastnivel");
        exigir(p.niveles.size() == Ids::kNiveles.size(), "niveles complete");
        exigir(p.mejoras.torres.size() == Ids::kTiposTorre.size(), "mejoras torres complete");
        exigir(p.mejoras.magias.size() == Ids::kMagias.size(), "mejoras magias complete");
        for (const auto& [k, v] : p.mejoras.magias) exigir(v >= 0 && v <= 4, "spell level");
    }
}

bool iguales(const Partidas& a, const Partidas& b) {
    for (int s = 1; s <= Partidas::kNumSlots; ++s) {
        const Partida &x = a.slot(s), &y = b.slot(s);
        if (x.creada != y.creada || x.nombre != y.nombre || x.fecha != y.fecha || x.porcentaje != y.porcentaje ||
            x.nivel != y.nivel || x.encurso != y.encurso || x.dificultad != y.dificultad || x.oro != y.oro ||
            x.oleada != y.oleada || x.vidas != y.vidas || x.torres != y.torres || x.magias != y.magias ||
            x.colmillos != y.colmillos || x.lastnivel != y.lastnivel || x.niveles != y.niveles ||
            x.mejoras.torres != y.mejoras.torres || x.mejoras.magias != y.mejoras.magias)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory-backed folder when there is one: the store syncs every commit to disk.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string plantilla = base + "/fuzz_guardado.XXXXXX";
    if (!mkdtemp(plantilla.data())) std::abort();
    gDocs = plantilla;
    fuzzengine::documents = gDocs;
    const char* eco = std::getenv("BRIMHOLD_FUZZ_ECHO");
    fuzzengine::eco = eco && *eco == '1';
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gDocs, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(gDocs, ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream f(gDocs + "/" + Guardado::kArchivo, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Guardado::AbrirBD();
    exigir(Guardado::Abierta(), "open after AbrirBD");
    Configuracion c = Guardado::CargarConfiguracion();
    Partidas ps = Guardado::CargarPartidas();
    comprobar(c, ps);
    // The store in use takes writes (a file that cannot is set aside, or the run goes in memory).
    exigir(Guardado::GuardarConfiguracion(c), "a write after opening");
    for (int s = 1; s <= Partidas::kNumSlots; ++s) {
        for (const TorreGuardada& t : Guardado::CargarTorres(s)) {
            exigir(t.i >= 0 && t.j >= 0, "cell");
            exigir(std::isfinite(t.x) && std::isfinite(t.y), "position");
        }
    }
    // What a load repaired was written back: a second load gives the same records.
    Partidas otra = Guardado::CargarPartidas();
    exigir(iguales(ps, otra), "second load equals the first");
    Guardado::Cerrar();
    return 0;
}
