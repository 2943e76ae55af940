#include "battle/Gestos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Gestos {

namespace {

constexpr double kMedioSector = 22.5;

// One shape: its templates and how many positions one of them must match.
struct Forma {
    std::string_view hechizo;
    std::vector<std::vector<int>> plantillas;
    int umbral;
};

const std::vector<Forma>& formas() {
    static const std::vector<Forma> f = {
        // A W, from the left or from the right.
        {"heroeolvidado", {{180, 45, 135, 0}, {180, 315, 225, 0}}, 3},
        // A line with a V dip, drawn rightwards or leftwards.
        {"lluviameteoritos", {{90, 135, 45, 90}, {270, 225, 315, 270}}, 3},
        // A triangle pointing down, from any corner, either way round.
        {"minamagica",
         {{135, 45, 270}, {45, 270, 135}, {270, 135, 45}, {90, 225, 315}, {315, 90, 225}, {225, 315, 90}},
         2},
    };
    return f;
}

int puntuacion(const std::vector<Direccion>& secciones, const std::vector<int>& plantilla) {
    int n = 0;
    const std::size_t hasta = std::min(secciones.size(), plantilla.size());
    for (std::size_t k = 0; k < hasta; ++k)
        if (secciones[k] == plantilla[k]) ++n;
    return n;
}

// Six sections in six different slanted or level directions: never straight up or down.
bool esReloj(const std::vector<Direccion>& secciones) {
    if (secciones.size() < 6) return false;
    constexpr std::array<int, 6> validas = {45, 90, 135, 225, 270, 315};
    std::array<bool, 6> vista{};
    for (std::size_t k = 0; k < 6; ++k) {
        if (!secciones[k]) return false;
        auto it = std::find(validas.begin(), validas.end(), *secciones[k]);
        if (it == validas.end()) return false;
        auto idx = static_cast<std::size_t>(it - validas.begin());
        if (vista[idx]) return false;
        vista[idx] = true;
    }
    return true;
}

}  // namespace

double medirDireccion(double dx, double dy) {
    const double d = dx == 0 ? 1 : dx;
    double a = std::atan(dy / d) * 180 / std::numbers::pi;
    if (dx < 0) a += 180;
    a += 90;
    if (a > 337.5) a -= 360;
    return a;
}

// Into (-22.5, 337.5], where the directions are measured.
double normalizar(double a) {
    while (a > 337.5) a -= 360;
    while (a <= -22.5) a += 360;
    return a;
}

Direccion sectorDe(double direccion) {
    direccion = normalizar(direccion);
    for (int c = 0; c < 360; c += 45)
        if (direccion > c - kMedioSector && direccion < c + kMedioSector) return c;
    return std::nullopt;
}

Direccion comprobarCambios(double media, double actual) {
    Direccion c = sectorDe(media);
    if (!c) return std::nullopt;
    // Measured the short way round, so that 350 and -10 are the same direction.
    double d = actual - *c;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    if (d < -kMedioSector || d > kMedioSector) return c;
    return std::nullopt;
}

bool comprobarForma(const std::vector<Direccion>& secciones, std::string_view hechizo) {
    if (hechizo == "detenereltiempo") return esReloj(secciones);
    for (const auto& f : formas()) {
        if (f.hechizo != hechizo) continue;
        for (const auto& p : f.plantillas)
            if (puntuacion(secciones, p) >= f.umbral) return true;
        return false;
    }
    return false;
}

std::optional<Direccion> paso(Abierta s, Punto p) {
    s.coordenadas.push_back(p);
    const std::size_t n = s.coordenadas.size();
    if (n <= static_cast<std::size_t>(kPasos)) return std::nullopt;
    const Punto& antes = s.coordenadas[n - 1 - kPasos];
    double a = medirDireccion(p.x - antes.x, p.y - antes.y);
    // A turn across straight up jumps by 360 between 337.5 and -22.5: take the new direction
    // on the average's side of the jump, or one sample would drag a 315 section to 270.
    if (s.cuenta > 0) {
        const double media = s.total / s.cuenta;
        if (a - media > 180) a -= 360;
        if (a - media < -180) a += 360;
    }
    ++s.cuenta;
    s.total += a;
    Direccion c = comprobarCambios(s.total / s.cuenta, a);
    if (!c) return std::nullopt;
    s.coordenadas.clear();
    s.total = 0;
    s.cuenta = 0;
    return c;
}

std::optional<Direccion> cierre(Abierta s) {
    if (s.coordenadas.empty()) return std::nullopt;
    Direccion d = s.cuenta == 0 ? Direccion{0} : sectorDe(s.total / s.cuenta);
    s.coordenadas.clear();
    s.total = 0;
    s.cuenta = 0;
    return d;
}

bool Trazo::mover(Punto p) {
    auto d = paso({coordenadas, total, cuenta}, p);
    if (d) secciones.push_back(*d);
    return d.has_value();
}

bool Trazo::cerrar() {
    auto d = cierre({coordenadas, total, cuenta});
    if (d) secciones.push_back(*d);
    return d.has_value();
}

}  // namespace Gestos
