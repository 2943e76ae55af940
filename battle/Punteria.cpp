/*
 * Stateless screen geometry for aiming and flight: bearings in degrees clockwise from up, the
 * blend between neighbouring eighths of the circle, turned offsets, lead points and the arc of
 * lobbed shots. The arc is built in layers: puntoParabola takes its height from alturaParabola,
 * and both depend on rumbo to know which way the flight heads.
 */
#include "battle/Punteria.h"

#include <algorithm>
#include <cmath>

namespace Fabrica {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGrado = kPi / 180;

// Tenths rounded up; the small allowance keeps 10 * 0.3 from rounding to 4.
double decimasArriba(double v) { return std::ceil(v * 10 - 1e-9) / 10; }
}  // namespace

// atan covers only half the circle, so targets to the left get another 180: straight left gives 0
// + 90 + 180 = 270. The tiny dx avoids dividing by zero and makes coincident points read as 90.
double rumbo(Punto p, Punto t) {
    double dx = t.x - p.x;
    if (dx == 0) dx = 0.00001;
    double a = std::atan((t.y - p.y) / dx) / kGrado + 90;
    if (t.x < p.x) a += 180;
    if (a >= 360) a -= 360;
    return a;
}

// For 60 degrees k is 2, so the neighbours are 1 and 2 with alphas 0.7 and 0.4; rounding up can
// push the sum past 1. Index 8 wraps to 0, and a tie favours the upper one.
Fundido fundido(double a) {
    a = std::clamp(a, 0.0, 360.0);
    const int k = std::max(1, static_cast<int>(std::ceil(a / 45)));   // sector limit k * 45
    Fundido f;
    f.inferior = k - 1;
    f.superior = k % 8;
    const double t = (a - 45.0 * (k - 1)) / 45;
    f.alfaInferior = decimasArriba(1 - t);
    f.alfaSuperior = decimasArriba(t);
    if (f.alfaInferior > f.alfaSuperior) {
        f.dominante = f.inferior;
        f.encima = f.superior;
    } else {
        f.dominante = f.superior;
        f.encima = f.inferior;
    }
    return f;
}

// Positive angles turn the offset anticlockwise on screen, against the sense of rumbo: (10, 0) at
// 90 ends 10 above the pivot.
Punto girar(double px, double py, double ox, double oy, double thetaGrados) {
    const double c = std::cos(thetaGrados * kGrado), s = std::sin(thetaGrados * kGrado);
    return {px + ox * c + oy * s, py - ox * s + oy * c};
}

Punto adelantar(Punto o, Rumbo direccion, double velocidad) {
    const double d = velocidad / 2;
    if (direccion == Rumbo::Arriba) o.y -= d;
    else if (direccion == Rumbo::Abajo) o.y += d;
    else if (direccion == Rumbo::Izquierda) o.x -= d;
    else o.x += d;
    return o;
}

double distancia(Punto a, Punto b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Flat shots arc highest and vertical ones not at all: over a distance of 200, a horizontal flight
// rises about 66 and a 45-degree one about 48.
double alturaParabola(Punto s, Punto t) {
    const double A = rumbo(s, t);
    double h;
    if (A <= 90) h = A / 90;
    else if (A <= 180) h = (180 - A) / 90;
    else if (A <= 270) h = (A - 180) / 90;
    else h = (360 - A) / 90;
    const double f = h / 4;
    const double a = distancia(s, t) / 2;
    return a * std::sqrt(1 - (1 - f) * (1 - f));
}

Punto puntoParabola(Punto s, Punto t, double u) {
    const double D = distancia(s, t);
    if (D <= 0) return t;
    const double a = D / 2, b = alturaParabola(s, t);
    const double dx = (t.x - s.x) / D, dy = (t.y - s.y) / D;
    // The curve is half an ellipse over the chord; clamping holds u outside 0 to D at the ends and
    // keeps the root real.
    const double q = std::clamp((u - a) / a, -1.0, 1.0);
    const double lado = b * std::sqrt(1 - q * q);
    // The side that faces the top of the screen: left of the flight when it
    // heads right (bearing up to 180), right of it when it heads left.
    double nx = dy, ny = -dx;
    if (rumbo(s, t) > 180) {
        nx = -dy;
        ny = dx;
    }
    return {s.x + dx * u + nx * lado, s.y + dy * u + ny * lado};
}

}  // namespace Fabrica
