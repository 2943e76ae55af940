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

std::vector<Punto> remuestrear(const std::vector<Punto>& trazo, int n) {
    if (trazo.empty() || n < 1) return trazo;
    double largo = 0;
    for (std::size_t k = 1; k < trazo.size(); ++k)
        largo += std::hypot(trazo[k].x - trazo[k - 1].x, trazo[k].y - trazo[k - 1].y);
    if (largo <= 0) return std::vector<Punto>(static_cast<std::size_t>(n) + 1, trazo.front());
    const double paso = largo / n;
    std::vector<Punto> r{trazo.front()};
    r.reserve(static_cast<std::size_t>(n) + 1);
    double hecho = 0;   // path length up to trazo[k - 1]
    for (std::size_t k = 1; k < trazo.size() && static_cast<int>(r.size()) < n; ++k) {
        const Punto a = trazo[k - 1], b = trazo[k];
        const double tramo = std::hypot(b.x - a.x, b.y - a.y);
        while (tramo > 0 && static_cast<int>(r.size()) < n) {
            const double t = (static_cast<double>(r.size()) * paso - hecho) / tramo;
            if (t > 1) break;
            r.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        hecho += tramo;
    }
    while (static_cast<int>(r.size()) < n) r.push_back(trazo.back());   // rounding short of the end
    r.push_back(trazo.back());
    return r;
}

std::vector<Direccion> secciones(const std::vector<Punto>& trazo) {
    double largo = 0;
    for (std::size_t k = 1; k < trazo.size(); ++k)
        largo += std::hypot(trazo[k].x - trazo[k - 1].x, trazo[k].y - trazo[k - 1].y);
    if (largo < kTrazoMinimo) return {Direccion{0}};
    const std::vector<Punto> q = remuestrear(trazo, kMuestras);

    struct Hecha {
        Direccion d;
        int puntos;
    };
    std::vector<Hecha> hechas;
    std::size_t desde = 0;   // first point of the open section
    double total = 0;        // each direction taken on the running average's side of straight up
    int cuenta = 0;
    for (std::size_t k = 1; k < q.size(); ++k) {
        if (k - desde < static_cast<std::size_t>(kPasos)) continue;
        const Punto& antes = q[k - kPasos];
        double a = medirDireccion(q[k].x - antes.x, q[k].y - antes.y);
        // A turn across straight up jumps by 360 between 337.5 and -22.5: take the new direction
        // on the average's side of the jump, or one sample would drag a 315 section to 270.
        if (cuenta > 0) {
            const double media = total / cuenta;
            if (a - media > 180) a -= 360;
            if (a - media < -180) a += 360;
        }
        ++cuenta;
        total += a;
        if (Direccion c = comprobarCambios(total / cuenta, a)) {
            // The newest point goes with the closed section: the next starts after it.
            hechas.push_back({c, static_cast<int>(k - desde + 1)});
            desde = k + 1;
            total = 0;
            cuenta = 0;
        }
    }
    if (desde < q.size())
        hechas.push_back({cuenta == 0 ? Direccion{0} : sectorDe(total / cuenta), static_cast<int>(q.size() - desde)});

    // A wavering hand can leave a straight stroke's sector and come back: one stroke still.
    for (std::size_t k = 1; k < hechas.size();) {
        if (hechas[k].d && hechas[k].d == hechas[k - 1].d) {
            hechas[k - 1].puntos += hechas[k].puntos;
            hechas.erase(hechas.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    // A section closes about half a measuring window past its corner, so the first section
    // counts that much more than its stretch of the shape and the last that much less.
    const double gancho = kGancho * kMuestras, retraso = kPasos / 2.0;
    if (hechas.size() > 1 && hechas.front().puntos - retraso < gancho) hechas.erase(hechas.begin());
    if (hechas.size() > 1 && hechas.back().puntos + retraso < gancho) hechas.pop_back();
    std::vector<Direccion> r;
    r.reserve(hechas.size());
    for (const auto& h : hechas) r.push_back(h.d);
    return r;
}

}  // namespace Gestos
