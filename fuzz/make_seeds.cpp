// Writes seed save files for the save-store fuzzer: stores made by the game's own code.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Guardado.h"
#include <cstdlib>

namespace fs = std::filesystem;

namespace fuzzengine {
extern std::string documents;
}

// Exits with 2 on wrong usage and 1 when no temporary folder can be made.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path salida = argv[1];
    fs::create_directories(salida);
    char plantilla[] = "/tmp/fuzz_guardado_seeds.XXXXXX";
    if (!mkdtemp(plantilla)) return 1;
    // Must be set before the first opening, as the store asks the device for this folder.
    fuzzengine::documents = plantilla;
    const std::string archivo = fuzzengine::documents + "/" + Guardado::kArchivo;

    // 1: a first-run store.
    Guardado::AbrirBD();
    // Closed before copying, so the seed is taken from a store no longer in use.
    Guardado::Cerrar();
    fs::copy_file(archivo, salida / "store-new.db", fs::copy_options::overwrite_existing);

    // 2: a store in the middle of a campaign, with a battle in progress.
    Guardado::AbrirBD();
    // Same folder as before, so the campaign is built on the first-run store.
    Configuracion c = Guardado::CargarConfiguracion();
    c.idioma = "es";
    c.numoleadas = 20;
    Guardado::GuardarConfiguracion(c);
    Partidas ps = Guardado::CargarPartidas();
    Partida& p = ps.slot(1);
    p.creada = true;
    // A name full of quotes and SQL gives the fuzzer such text to mutate from.
    p.nombre = "Robert'); DROP TABLE partidas;--";
    p.nivel = 6;
    p.encurso = true;
    p.oro = 480;
    p.oleada = 7;
    p.vidas = 12;
    p.lastnivel = "ruinas";
    p.colmillos = 23;
    Guardado::DesbloquearTorre(1, "magia");
    Guardado::SubirMagia(1, "tiempo", 2);
    Guardado::GuardarColmillos(1, "playa", 9);
    // Stores the slot and three towers in one call, giving the seed tower rows as well.
    Guardado::GuardarOleada(1, p, {{"arco|3|4", "arco", 3, 4, 224, 288},
                                   {"minamagica2|5|5", "minamagica2", 5, 5, 352.5, 352},
                                   {"heroe1|6|2", "heroe1", 6, 2, 416, 160}});
    Guardado::Cerrar();
    fs::copy_file(archivo, salida / "store-campaign.db", fs::copy_options::overwrite_existing);
    // Only the working folder goes; the seeds are already in the output folder.
    fs::remove_all(plantilla);
    std::printf("seeds written to %s\n", salida.c_str());
    return 0;
}
