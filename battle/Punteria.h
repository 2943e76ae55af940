#pragma once
// Aiming arithmetic shared by towers and projectiles: bearings, the facing
// cross-fade of eight-facing parts, offsets turned with the aim, the lead
// ahead of a walking target and the lobbed arc. Pure functions, map units,
// degrees clockwise from straight up the screen.

#include <string_view>

#include "battle/Registros.h"

namespace Fabrica {

struct Punto {
    double x = 0, y = 0;
};

// Bearing from p to t, in [0, 360): a target above gives just over 0, right
// 90, below just under 180, left 270; a target at p gives 90. When t lies
// exactly above or below p the x difference counts as a tiny positive number.
double rumbo(Punto p, Punto t);

// Cross-fade of the eight facings for bearing a. Facings are indices into
// ORIENTACIONES (0 "arri" .. 7 "ariz").
struct Fundido {
    int inferior = 0, superior = 1;     // facing at the sector's lower and upper limit
    double alfaInferior = 1, alfaSuperior = 0;   // tenths, rounded up
    int dominante = 0;                  // drawn opaque; the other is drawn over it
    int encima = 1;                     // the partial one, raised to the front
};
Fundido fundido(double a);

// An offset (ox, oy) of a facing turned by angle theta (degrees), added to
// (px, py): (px + ox cos + oy sin, py - ox sin + oy cos).
Punto girar(double px, double py, double ox, double oy, double thetaGrados);

// The aim point ahead of a target walking `direccion` at `velocidad` map
// units per second: half a second of walking along that axis, the other
// coordinate given by the caller.
Punto adelantar(Punto objetivo, Rumbo direccion, double velocidad);

// Lobbed flight from s to t: the point reached after travelling u along the
// line (0 <= u <= |st|), half an ellipse whose height depends on how level the
// shot is (about 0.3307 |st| horizontal, 0 vertical), bulging towards the top
// of the screen.
Punto puntoParabola(Punto s, Punto t, double u);
// Height of that arc above the line.
double alturaParabola(Punto s, Punto t);

double distancia(Punto a, Punto b);

}  // namespace Fabrica
