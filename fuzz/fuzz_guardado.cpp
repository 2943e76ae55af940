// libFuzzer target: arbitrary bytes as the save file, then the start-up loads.
// A load must never crash and must always give complete, in-range records.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Guardado.h"

namespace fs = std::filesystem;

namespace fuzzengine {
// What the fuzz build's device::documentsDirectory() returns, so setting it decides where the
// store looks for its file.
extern std::string documents;
extern bool eco;
}  // namespace fuzzengine

namespace {

std::string gDocs;

// Aborts rather than returning an error, because libFuzzer takes an abort as a crash and keeps the
// input that led to it.
void exigir(bool cond, const char* que) {
    if (!cond) {
        std::fprintf(stderr, "broken invariant: %s\n", que);
        std::abort();
    }
}

// The contract of a load, whatever the file held: ids come from the known tables, numbers lie in
// range and the maps have as many entries as their tables. Code that uses a loaded record can then
// look things up without checking.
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

// Compares field by field. A field added to Partida must be added here too, or a difference in it
// passes unnoticed.
bool mismaPartida(const Partida& x, const Partida& y) {
    return x.creada == y.creada && x.nombre == y.nombre && x.fecha == y.fecha && x.porcentaje == y.porcentaje &&
           x.nivel == y.nivel && x.encurso == y.encurso && x.dificultad == y.dificultad && x.oro == y.oro &&
           x.oleada == y.oleada && x.vidas == y.vidas && x.torres == y.torres && x.magias == y.magias &&
           x.colmillos == y.colmillos && x.lastnivel == y.lastnivel && x.niveles == y.niveles &&
           x.mejoras.torres == y.mejoras.torres && x.mejoras.magias == y.mejoras.magias;
}

bool iguales(const Partidas& a, const Partidas& b) {
    for (int s = 1; s <= Partidas::kNumSlots; ++s)
        if (!mismaPartida(a.slot(s), b.slot(s))) return false;
    return true;
}

const Configuracion kConfig{"it", false, true, 37, true};

// Each value lies within the limits comprobar() sets, so a load has no cause to repair it. The
// name carries a non-ASCII letter, a quote and comment dashes, which must come back unchanged.
Partida slotConocido() {
    Partida p = Datos::partidaInicial(3);
    p.creada = true;
    p.nombre = "Zoë '; --";
    p.porcentaje = 42;
    p.nivel = 9;
    p.encurso = true;
    p.dificultad = "dificil";
    p.oro = 98765;
    p.oleada = 31;
    p.vidas = 7;
    p.torres = "BMA";
    p.magias = "RTH";
    p.colmillos = 123;
    p.lastnivel = "fuerte";
    return p;
}

// Covers a fraction, a negative and a large value, all exact in binary, so the comparison after
// the reload can use plain equality.
std::vector<TorreGuardada> torresConocidas() {
    return {{"arco|3|4", "arco", 3, 4, 224.5, 288},
            {"minamagica3|7|2", "minamagica3", 7, 2, 448, 160.25},
            {"heroe2|1|9", "heroe2", 1, 9, -0.5, 1e6}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory-backed folder when there is one: the store syncs every commit to disk.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string plantilla = base + "/fuzz_guardado.XXXXXX";
    // Replaces the X's in place with a unique name, so fuzzing processes running side by side do
    // not share a folder.
    if (!mkdtemp(plantilla.data())) std::abort();
    gDocs = plantilla;
    fuzzengine::documents = gDocs;
    const char* eco = std::getenv("BRIMHOLD_FUZZ_ECHO");
    fuzzengine::eco = eco && *eco == '1';
    // A captureless lambda, since atexit takes a plain function pointer. gDocs was constructed
    // before this registration, so it is still alive when the handler runs.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(gDocs, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    // Empties the folder, not just the save file: anything an earlier run left beside it would
    // make the result depend on more than this input.
    for (const auto& e : fs::directory_iterator(gDocs, ec)) fs::remove_all(e.path(), ec);
    {
        // The braces close the stream, and so flush the bytes, before the store opens the file.
        std::ofstream f(gDocs + "/" + Guardado::kArchivo, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Guardado::AbrirBD();
    exigir(Guardado::Abierta(), "open after AbrirBD");
    Configuracion c = Guardado::CargarConfiguracion();
    Partidas ps = Guardado::CargarPartidas();
    // Runs on the first load, before any save below could cover up a bad record.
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

    // Saves stick: whatever shape the file had, what the game writes now comes back whole
    // from the next start, with every value in its own storage class.
    const bool enArchivo = !Guardado::EnMemoria();
    // From here the known values go over whatever the input left behind. Slot 3 takes the slot and
    // its towers first, then one level's fangs, one tower unlock and one spell level.
    exigir(Guardado::GuardarConfiguracion(kConfig), "settings save after opening");
    exigir(Guardado::GuardarOleada(3, slotConocido(), torresConocidas()), "wave-start save after opening");
    exigir(Guardado::GuardarColmillos(3, "isla", 17), "fangs save after opening");
    exigir(Guardado::DesbloquearTorre(3, "rayo2"), "unlock after opening");
    exigir(Guardado::SubirMagia(3, "mina", 4), "spell level after opening");
    // Only a store on file can outlive closing. In memory the checks below read the store that is
    // still open.
    if (enArchivo) {
        Guardado::Cerrar();
        Guardado::AbrirBD();
        exigir(!Guardado::EnMemoria(), "the store stays on its file");
    }
    const Configuracion c2 = Guardado::CargarConfiguracion();
    exigir(c2.idioma == kConfig.idioma && c2.sonido == kConfig.sonido && c2.musica == kConfig.musica &&
               c2.numoleadas == kConfig.numoleadas && c2.supervivencia == kConfig.supervivencia,
           "saved settings come back");
    const Partidas tras = Guardado::CargarPartidas();
    Partida esperada = slotConocido();
    // Saving stamps the current date, which the fuzz build's device keeps fixed.
    esperada.fecha = Guardado::FechaCorta();
    // The rest of these maps comes from the fuzzed file and cannot be known here, so they are
    // taken as loaded. The entries written above are checked one by one afterwards.
    esperada.niveles = tras.slot(3).niveles;
    esperada.mejoras = tras.slot(3).mejoras;
    exigir(mismaPartida(tras.slot(3), esperada), "saved slot comes back");
    exigir(tras.slot(3).niveles.at("isla") == 17, "saved fangs come back");
    exigir(tras.slot(3).mejoras.torre("rayo2") && tras.slot(3).mejoras.magia("mina") == 4, "saved unlocks come back");
    const auto torres = Guardado::CargarTorres(3);
    const auto conocidas = torresConocidas();
    exigir(torres.size() == conocidas.size(), "saved towers come back");
    for (std::size_t k = 0; k < torres.size(); ++k) {
        // Compared by position: towers must come back in the order they were saved, which is not
        // the alphabetical order of their ids.
        const TorreGuardada &a = torres[k], &b = conocidas[k];
        exigir(a.id == b.id && a.tipo == b.tipo && a.i == b.i && a.j == b.j && a.x == b.x && a.y == b.y,
               "saved tower comes back equal");
    }
    // Leaves no store open, so the next input starts from its own file.
    Guardado::Cerrar();
    return 0;
}
