// libFuzzer target: arbitrary text as a level's cell list. The reader either refuses it
// (std::invalid_argument) or gives cells within the map's numbers; it never crashes or hangs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "level/Niveles.h"

namespace {

void exigir(bool cond, const char* que) {
    if (!cond) {
        std::fprintf(stderr, "broken invariant: %s\n", que);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    std::vector<Celda> celdas;
    try {
        celdas = Juego::LeerCeldas(texto);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const Celda& c : celdas) {
        exigir(c.i >= 0 && c.i <= Juego::kMaxCelda && c.j >= 0 && c.j <= Juego::kMaxCelda, "cell in range");
        exigir(c.direccion.empty(), "a listed cell has no way through it");
    }
    // Read again, the same cells: nothing depends on state left by another list.
    const auto otra = Juego::LeerCeldas(texto);
    exigir(otra.size() == celdas.size(), "same count on a second read");
    for (std::size_t k = 0; k < otra.size(); ++k)
        exigir(otra[k].i == celdas[k].i && otra[k].j == celdas[k].j, "same cells on a second read");
    return 0;
}
