// The spell-shape recogniser over strokes drawn the way a hand draws them.
#include "battle/Gestos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <string>

using Gestos::Direccion;
using Gestos::Punto;

namespace {

const std::vector<std::string> kHechizos = {"heroeolvidado", "lluviameteoritos", "minamagica", "detenereltiempo"};

// How the hand moves: size and place of the shape, a slow sideways wave, a tremor, an uneven
// pace (slower into corners) and a little overshoot past each corner before turning.
struct Mano {
    double escala = 160;
    double tamano = 0;       // when set, one shape unit in screen units, within a 900 x 600 screen (overrides escala)
    Punto origen{300, 200};
    double ola = 0;          // amplitude of the sideways wave, screen units
    double temblor = 0;      // per-point jitter, screen units
    double pasoMin = 5, pasoMax = 5;
    double pasada = 0;       // overshoot past a corner
    std::uint32_t semilla = 1;
    bool enteros = false;    // points on whole pixels, as a mouse reports them
    double ganchoInicio = 0; // a short tick as the finger lands, screen units
    double ganchoFin = 0;    // a short flick as it lifts
};

// Uniform in [-1, 1] from a fixed generator, the same on every standard library.
struct Azar {
    std::mt19937 g;
    explicit Azar(std::uint32_t s) : g(s) {}
    double operator()() { return static_cast<double>(g()) / 4294967295.0 * 2 - 1; }
};

// The points a hand lays along a polyline given in shape units (y down).
std::vector<Punto> trazar(const std::vector<Punto>& forma, const Mano& m) {
    Azar azar(m.semilla);
    std::vector<Punto> v;
    auto enPantalla = [&](Punto p) { return Punto{m.origen.x + p.x * m.escala, m.origen.y + p.y * m.escala}; };
    // A hook turns well away from the stroke it joins: 120 degrees round from its direction.
    auto gancho = [](Punto desde, Punto hacia, double largo) {
        double dx = hacia.x - desde.x, dy = hacia.y - desde.y, l = std::hypot(dx, dy);
        const double c = std::cos(2.1), s = std::sin(2.1);
        return Punto{desde.x + (dx * c - dy * s) / l * largo, desde.y + (dx * s + dy * c) / l * largo};
    };
    Punto desde = enPantalla(forma[0]);
    if (m.ganchoInicio > 0) {
        const Punto g = gancho(desde, enPantalla(forma[1]), m.ganchoInicio);
        v.push_back(g);
        const int n = std::max(1, static_cast<int>(m.ganchoInicio / m.pasoMin));
        for (int s = 1; s < n; ++s) v.push_back({g.x + (desde.x - g.x) * s / n, g.y + (desde.y - g.y) * s / n});
    }
    v.push_back(desde);
    double recorrido = 0;
    for (std::size_t k = 1; k < forma.size(); ++k) {
        Punto hasta = enPantalla(forma[k]);
        double dx = hasta.x - desde.x, dy = hasta.y - desde.y;
        double largo = std::hypot(dx, dy);
        double ux = dx / largo, uy = dy / largo;
        const bool ultimo = k + 1 == forma.size();
        if (!ultimo) {   // the hand runs past the corner before it turns
            hasta.x += ux * m.pasada;
            hasta.y += uy * m.pasada;
            largo += m.pasada;
        }
        for (double s = 0;;) {
            // Slower at both ends of a stroke, faster in the middle.
            double t = s / largo;
            double ritmo = std::sin(std::numbers::pi * t);
            double paso = m.pasoMin + (m.pasoMax - m.pasoMin) * ritmo * (0.75 + 0.25 * azar());
            s += std::max(paso, 0.5);
            if (s >= largo) break;
            recorrido += paso;
            double lado = m.ola * std::sin(recorrido / 45.0) * ritmo;
            v.push_back({desde.x + ux * s - uy * lado + m.temblor * azar(),
                         desde.y + uy * s + ux * lado + m.temblor * azar()});
        }
        v.push_back(hasta);
        desde = hasta;
    }
    if (m.ganchoFin > 0) {
        const Punto antes = enPantalla(forma[forma.size() - 2]);
        const Punto g = gancho(desde, {2 * desde.x - antes.x, 2 * desde.y - antes.y}, m.ganchoFin);
        const int n = std::max(1, static_cast<int>(m.ganchoFin / m.pasoMin));
        for (int s = 1; s <= n; ++s) v.push_back({desde.x + (g.x - desde.x) * s / n, desde.y + (g.y - desde.y) * s / n});
    }
    if (m.enteros) {
        for (auto& p : v) p = {std::round(p.x), std::round(p.y)};
        v.erase(std::unique(v.begin(), v.end(), [](Punto a, Punto b) { return a.x == b.x && a.y == b.y; }), v.end());
    }
    return v;
}

std::vector<Direccion> secciones(const std::vector<Punto>& puntos) { return Gestos::secciones(puntos); }

std::string texto(const std::vector<Direccion>& s) {
    std::string r;
    for (auto& d : s) r += (d ? std::to_string(*d) : std::string("none")) + " ";
    return r;
}

std::vector<std::string> reconocidos(const std::vector<Punto>& puntos) {
    auto s = secciones(puntos);
    std::vector<std::string> r;
    for (auto& h : kHechizos)
        if (Gestos::comprobarForma(s, h)) r.push_back(h);
    return r;
}

// Shapes in shape units, y down.
const std::map<std::string, std::vector<Punto>> kFormas = {
    // down, up-right, down-right, up
    {"W", {{0, 0}, {0, 1}, {0.5, 0.5}, {1, 1}, {1, 0}}},
    {"W desde la derecha", {{1, 0}, {1, 1}, {0.5, 0.5}, {0, 1}, {0, 0}}},
    // a line with a V dip
    {"linea con V", {{0, 0}, {1, 0}, {1.5, 0.5}, {2, 0}, {3, 0}}},
    {"linea con V hacia la izquierda", {{3, 0}, {2, 0}, {1.5, 0.5}, {1, 0}, {0, 0}}},
    // a triangle pointing down, drawn from each corner either way round
    {"triangulo desde arriba izquierda", {{0, 0}, {0.5, 0.7}, {1, 0}, {0, 0}}},
    {"triangulo desde abajo", {{0.5, 0.7}, {1, 0}, {0, 0}, {0.5, 0.7}}},
    {"triangulo desde arriba derecha", {{1, 0}, {0, 0}, {0.5, 0.7}, {1, 0}}},
    {"triangulo horario desde arriba izquierda", {{0, 0}, {1, 0}, {0.5, 0.7}, {0, 0}}},
    {"triangulo horario desde arriba derecha", {{1, 0}, {0.5, 0.7}, {0, 0}, {1, 0}}},
    {"triangulo horario desde abajo", {{0.5, 0.7}, {0, 0}, {1, 0}, {0.5, 0.7}}},
    // a hexagon with level top and bottom: six different directions, none vertical
    {"hexagono", {{0, 0}, {1, 0}, {1.5, 0.5}, {1, 1}, {0, 1}, {-0.5, 0.5}, {0, 0}}},
    {"hexagono antihorario", {{1, 0}, {0, 0}, {-0.5, 0.5}, {0, 1}, {1, 1}, {1.5, 0.5}, {1, 0}}},
};

// What each shape loads. The mine's templates need only two of three sections, and the
// middle of a line with a V dip is the down-pointing triangle's two lower sides: the meteor
// shape loads the mine too. In play only the armed spell is asked, so this never clashes.
using Lista = std::vector<std::string>;
const std::map<std::string, Lista> kCarga = {
    {"W", {"heroeolvidado"}},
    {"W desde la derecha", {"heroeolvidado"}},
    {"linea con V", {"lluviameteoritos", "minamagica"}},
    {"linea con V hacia la izquierda", {"lluviameteoritos", "minamagica"}},
    {"triangulo desde arriba izquierda", {"minamagica"}},
    {"triangulo desde abajo", {"minamagica"}},
    {"triangulo desde arriba derecha", {"minamagica"}},
    {"triangulo horario desde arriba izquierda", {"minamagica"}},
    {"triangulo horario desde arriba derecha", {"minamagica"}},
    {"triangulo horario desde abajo", {"minamagica"}},
    {"hexagono", {"detenereltiempo"}},
    {"hexagono antihorario", {"detenereltiempo"}},
};

// Hands from steady to sloppy; the shapes are meant to survive every one of them.
std::vector<std::pair<std::string, Mano>> manos() {
    std::vector<std::pair<std::string, Mano>> r = {
        {"temblorosa", {.ola = 3, .temblor = 1.5, .semilla = 7}},
        {"con pasada en las esquinas", {.pasada = 12, .semilla = 3}},
        {"de ritmo irregular", {.pasoMin = 2, .pasoMax = 11, .semilla = 11}},
        {"pequenya en una esquina", {.escala = 90, .origen = {40, 520}, .ola = 1.5, .temblor = 1, .pasoMin = 3, .pasoMax = 6, .semilla = 5}},
        {"grande y rapida", {.escala = 260, .origen = {120, 60}, .ola = 4, .temblor = 1.5, .pasoMin = 4, .pasoMax = 14, .pasada = 10, .semilla = 9}},
        {"raton pequenyo, denso y tembloroso", {.escala = 40, .temblor = 0.5, .pasoMin = 0.7, .pasoMax = 1.5, .semilla = 19}},
        {"todo a la vez", {.escala = 140, .origen = {620, 330}, .ola = 3, .temblor = 2, .pasoMin = 3, .pasoMax = 10, .pasada = 8, .semilla = 13}},
    };
    // Every size from a small mouse stroke to the whole screen, at every spacing of move events
    // a device reports, steady, trembling on whole pixels, hooked as the finger lands or lifts,
    // and wavering past the corners.
    std::uint32_t semilla = 100;
    for (double tam : {40.0, 80.0, 160.0, 320.0, 600.0}) {
        for (double paso : {1.0, 2.0, 3.0, 5.0, 8.0, 10.0}) {
            const std::string de = " " + std::to_string(static_cast<int>(tam)) + " px, cada " +
                                   std::to_string(static_cast<int>(paso)) + " px";
            Mano m{.tamano = tam, .origen = {20, 20}, .pasoMin = paso, .pasoMax = paso, .semilla = ++semilla};
            r.push_back({"firme" + de, m});
            Mano t = m;
            t.temblor = 0.6, t.enteros = true, t.pasoMin = 0.6 * paso, t.pasoMax = 1.4 * paso, t.semilla = ++semilla;
            r.push_back({"temblorosa en pixeles enteros" + de, t});
            Mano g = m;
            g.ganchoInicio = 5;
            r.push_back({"con gancho al empezar" + de, g});
            g = m;
            g.ganchoFin = 5;
            r.push_back({"con gancho al terminar" + de, g});
            Mano o = m;
            o.ola = 0.02 * tam, o.pasada = 0.05 * tam, o.temblor = 0.5, o.semilla = ++semilla;
            r.push_back({"vacilante" + de, o});
        }
    }
    return r;
}

// The hand's scale for this shape: a shape unit (the W's side, a third of the line, the
// triangle's width, the hexagon's level side) at the hand's size, the whole shape on the screen.
Mano para(Mano m, const std::vector<Punto>& forma) {
    if (m.tamano <= 0) return m;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (auto p : forma) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    m.escala = std::min({m.tamano, 900 / (x1 - x0), 600 / std::max(y1 - y0, 0.01)});
    m.origen = {m.origen.x - x0 * m.escala, m.origen.y - y0 * m.escala};
    return m;
}

TEST(Gestos, EveryHandDrawnShapeLoadsItsOwnSpell) {
    const auto kManos = manos();
    for (const auto& [forma, puntos] : kFormas) {
        for (const auto& [mano, m] : kManos) {
            auto trazo = trazar(puntos, para(m, puntos));
            auto r = reconocidos(trazo);
            EXPECT_EQ(r, kCarga.at(forma))
                << forma << ", mano " << mano << ": sections " << texto(secciones(trazo));
        }
    }
}

// Shapes close to a spell's own that the spell refuses.
TEST(Gestos, NearMissesAreRefused) {
    struct Casi { std::string nombre, hechizo; std::vector<Punto> forma; };
    const std::vector<Casi> casi = {
        {"V: only the first half of the W", "heroeolvidado", {{0, 0}, {0, 1}, {0.5, 0.5}}},
        {"W upside down", "heroeolvidado", {{0, 1}, {0, 0}, {0.5, 0.5}, {1, 0}, {1, 1}}},
        {"straight line without the dip", "lluviameteoritos", {{0, 0}, {3, 0}}},
        {"line with a bump instead of a dip", "lluviameteoritos", {{0, 0}, {1, 0}, {1.5, -0.5}, {2, 0}, {3, 0}}},
        {"triangle pointing up", "minamagica", {{0, 0.7}, {0.5, 0}, {1, 0.7}, {0, 0.7}}},
        {"square", "minamagica", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"pentagon: five sections", "detenereltiempo", {{0, 0}, {1, 0}, {1.5, 0.5}, {1, 1}, {0, 1}, {-0.5, 0.5}}},
        {"hexagon standing on a corner: vertical sides", "detenereltiempo",
         {{0.5, 0}, {1, 0.3}, {1, 0.9}, {0.5, 1.2}, {0, 0.9}, {0, 0.3}, {0.5, 0}}},
        {"square", "detenereltiempo", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
    };
    const auto kManos = manos();
    for (const auto& c : casi) {
        for (const auto& [mano, m] : kManos) {
            auto trazo = trazar(c.forma, para(m, c.forma));
            auto r = reconocidos(trazo);
            EXPECT_EQ(std::count(r.begin(), r.end(), c.hechizo), 0)
                << c.nombre << ", mano " << mano << ": sections " << texto(secciones(trazo));
        }
    }
}

TEST(Gestos, TapsGiveOneUpwardSectionAndStraightStrokesLoadNothing) {
    const std::vector<std::vector<Punto>> toques = {
        {{100, 100}},
        {{100, 100}, {100, 100}},
        {{100, 100}, {103, 98}, {106, 101}, {104, 104}, {108, 103}},   // a wobbling tap
    };
    for (const auto& v : toques) {
        EXPECT_EQ(secciones(v), std::vector<Direccion>{0}) << v.size();
        EXPECT_TRUE(reconocidos(v).empty()) << v.size();
    }
    // Ten events 25 units apart are a straight stroke, whatever few events it took.
    std::vector<Punto> recta;
    for (int k = 0; k < 10; ++k) recta.push_back({100.0 + 20 * k, 100.0 + 20 * k});
    EXPECT_EQ(secciones(recta), std::vector<Direccion>{135});
    EXPECT_TRUE(reconocidos(recta).empty());
}

TEST(Gestos, DirectionOfASpan) {
    struct Caso { double dx, dy, grados; };
    const Caso casos[] = {
        {100, 0, 90}, {70, 70, 135}, {-70, 70, 225}, {-100, 0, 270},
        {0, -100, 0.573}, {0, -3, 18.435}, {0, -2, 26.565}, {0, 100, 179.427},
        {0, 0, 90}, {-1, -100, -0.573},
    };
    for (auto c : casos) EXPECT_NEAR(Gestos::medirDireccion(c.dx, c.dy), c.grados, 5e-4) << c.dx << "," << c.dy;
    EXPECT_EQ(Gestos::sectorDe(Gestos::medirDireccion(0, -3)), 0);
    EXPECT_EQ(Gestos::sectorDe(Gestos::medirDireccion(0, -2)), 45);
    EXPECT_EQ(Gestos::sectorDe(Gestos::medirDireccion(-1, -100)), 0);
}

TEST(Gestos, SectorChangeAndItsBoundaries) {
    struct Caso { double media, actual; Direccion da; };
    const Caso casos[] = {
        {90, 90, std::nullopt},     // still inside
        {90, 113, 90},              // left the sector
        {90, 112.5, std::nullopt},  // on its boundary: not outside
        {90, 67, 90},
        {67.5, 0, std::nullopt},    // the average on a boundary belongs to no sector
        {-10, 40, 0},
        {10, 337.4, 0},             // round the circle: 337.4 is -22.6
        {0, 340, std::nullopt},     // 340 is -20, inside sector 0
        {300, 337.5, std::nullopt},
        {300, -20, 315},            // -20 is 340, past 315's sector
        {300, 290, 315},
    };
    for (auto c : casos) EXPECT_EQ(Gestos::comprobarCambios(c.media, c.actual), c.da) << c.media << " " << c.actual;
}

TEST(Gestos, ShapeTemplatesAndThresholds) {
    using S = std::vector<Direccion>;
    struct Caso { S secciones; std::string hechizo; bool casa; };
    const Caso casos[] = {
        {{180, 45, 135, 0}, "heroeolvidado", true},
        {{180, 45, 135}, "heroeolvidado", true},             // 3 of 4
        {{180, 45, 135, 90}, "heroeolvidado", true},         // last stroke off still leaves 3
        {{180, 45}, "heroeolvidado", false},
        {{180, 315, 225, 0, 90, 90}, "heroeolvidado", true},  // extra sections do not spoil it
        {{90, 135, 45, 90}, "lluviameteoritos", true},
        {{270, 225, 315}, "lluviameteoritos", true},
        {{90, 135, 90, 45}, "lluviameteoritos", false},
        {{135, 45}, "minamagica", true},                     // 2 of 3
        {{315, 90, 0}, "minamagica", true},
        {{45, 135, 270}, "minamagica", false},
        {{std::nullopt, 45, 270}, "minamagica", true},
        {{90, 135, 225, 270, 315, 45}, "detenereltiempo", true},
        {{45, 90, 135, 225, 270, 315, 0, 180}, "detenereltiempo", true},
        {{90, 135, 225, 270, 315}, "detenereltiempo", false},       // five never match
        {{90, 135, 225, 270, 315, 90}, "detenereltiempo", false},   // a repeat
        {{90, 135, 180, 270, 315, 45}, "detenereltiempo", false},   // straight down
        {{0, 135, 225, 270, 315, 45}, "detenereltiempo", false},    // straight up
        {{90, 135, std::nullopt, 270, 315, 45}, "detenereltiempo", false},
        {{180, 45, 135, 0}, "bolafuego", false},
        {{180, 45, 135, 0}, "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Gestos::comprobarForma(c.secciones, c.hechizo), c.casa) << c.hechizo << ": " << texto(c.secciones);
}

TEST(Gestos, SectionsCloseAtTheTurnAndTheNextStartsAfresh) {
    // Right for 30 points, then down for 30: the second section is measured only from its own
    // eleventh point, so the turn leaves exactly two sections.
    std::vector<Punto> v;
    for (int k = 0; k <= 30; ++k) v.push_back({100.0 + 5 * k, 100});
    for (int k = 1; k <= 30; ++k) v.push_back({250, 100.0 + 5 * k});
    EXPECT_EQ(secciones(v), (std::vector<Direccion>{90, 180}));

    // Up-left turning to up-right crosses straight up, where the measured direction jumps from
    // 337.5 to -22.5; the short section keeps its own direction instead of being averaged
    // towards 270 by that jump.
    std::vector<Punto> w;
    for (int k = 0; k <= 20; ++k) w.push_back({300.0 - 3.5 * k, 300.0 - 3.5 * k});
    for (int k = 1; k <= 20; ++k) w.push_back({230.0 + 3.5 * k, 230.0 - 3.5 * k});
    EXPECT_EQ(secciones(w), (std::vector<Direccion>{315, 45}));

    // The same turns reported every unit or every twelve units give the same sections.
    for (double paso : {1.0, 12.0}) {
        std::vector<Punto> u;
        for (double d = 0; d <= 150; d += paso) u.push_back({100 + d, 100});
        for (double d = paso; d <= 150; d += paso) u.push_back({250, 100 + d});
        EXPECT_EQ(secciones(u), (std::vector<Direccion>{90, 180})) << paso;
    }
}

TEST(Gestos, ResamplingLaysPointsEvenlyAlongThePath) {
    // An L of 30 + 10 units with a repeated point and uneven events, in 8 steps of 5.
    const std::vector<Punto> v = {{0, 0}, {1, 0}, {1, 0}, {29, 0}, {30, 0}, {30, 3}, {30, 10}};
    const auto r = Gestos::remuestrear(v, 8);
    ASSERT_EQ(r.size(), 9u);
    const std::vector<Punto> esperados = {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}, {30, 0}, {30, 5}, {30, 10}};
    for (std::size_t k = 0; k < r.size(); ++k) {
        EXPECT_NEAR(r[k].x, esperados[k].x, 1e-9) << k;
        EXPECT_NEAR(r[k].y, esperados[k].y, 1e-9) << k;
    }
    const auto quieto = Gestos::remuestrear({{4, 4}, {4, 4}}, 3);
    EXPECT_EQ(quieto.size(), 4u);
}

}  // namespace
