// libFuzzer target: points in, each spell's shape matched or not out. Each 8 bytes of the input
// are a point (x, y as floats; the ones a device never reports, not finite, are skipped). The
// recogniser must give valid sections and never crash or hang.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/Gestos.h"

namespace {

void exigir(bool cond, const char* que) {
    if (!cond) {
        std::fprintf(stderr, "broken invariant: %s\n", que);
        std::abort();
    }
}

double largo(const std::vector<Gestos::Punto>& t) {
    double l = 0;
    for (std::size_t k = 1; k < t.size(); ++k) l += std::hypot(t[k].x - t[k - 1].x, t[k].y - t[k - 1].y);
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<Gestos::Punto> trazo;
    for (std::size_t k = 0; k + 8 <= size; k += 8) {
        float x = 0, y = 0;
        std::memcpy(&x, data + k, 4);
        std::memcpy(&y, data + k + 4, 4);
        if (std::isfinite(x) && std::isfinite(y)) trazo.push_back({x, y});
    }
    const std::vector<Gestos::Direccion> secciones = Gestos::secciones(trazo);
    exigir(!secciones.empty(), "a stroke has a section");
    for (const auto& d : secciones) exigir(!d || (*d >= 0 && *d <= 315 && *d % 45 == 0), "a section is a sector or none");
    if (largo(trazo) < Gestos::kTrazoMinimo)
        exigir(secciones.size() == 1 && secciones[0] == 0, "a tap is one section up");
    exigir(Gestos::secciones(trazo) == secciones, "the same stroke gives the same sections");
    for (const char* hechizo : {"heroeolvidado", "lluviameteoritos", "minamagica", "detenereltiempo"})
        (void)Gestos::comprobarForma(secciones, hechizo);
    exigir(!Gestos::comprobarForma(secciones, "otro"), "an unknown spell never matches");

    if (!trazo.empty()) {
        const auto q = Gestos::remuestrear(trazo, Gestos::kMuestras);
        exigir(q.size() == static_cast<std::size_t>(Gestos::kMuestras) + 1, "resampled to n + 1 points");
        exigir(q.front().x == trazo.front().x && q.front().y == trazo.front().y, "first point kept");
        exigir(q.back().x == trazo.back().x && q.back().y == trazo.back().y, "last point kept");
    }
    return 0;
}
