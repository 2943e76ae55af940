#pragma once
// The spell-gesture recogniser without any display: a traced stroke is cut into straight
// sections by direction, and the sections are compared with each spell's shape templates.
// Directions are degrees clockwise from straight up the screen (screen y grows downwards):
// 0 up, 90 right, 180 down, 270 left; a section's direction is a multiple of 45 or none.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace Gestos {

using Direccion = std::optional<int>;

using Punto = engine::Point;

inline constexpr int kPasos = 10;   // a direction is measured over the last ten steps of a section

// Direction of a span, in (-22.5, 337.5]. A span without horizontal movement counts dx as 1,
// so a vertical span leans a hair to the right and no movement at all reads as 90.
double medirDireccion(double dx, double dy);

// Into (-22.5, 337.5], the range directions are measured in.
double normalizar(double direccion);

// The sector (0, 45, ... 315) whose open interval c ± 22.5 holds the direction (taken round
// the circle); none on a boundary.
Direccion sectorDe(double direccion);

// The sector of the running average when the current direction lies strictly outside it,
// measured the short way round the circle: the open section ends here and takes that
// direction. Otherwise none.
Direccion comprobarCambios(double media, double actual);

// Whether the sections, in order, draw the spell's shape ("heroeolvidado", "lluviameteoritos",
// "minamagica", "detenereltiempo"); any other name never matches.
bool comprobarForma(const std::vector<Direccion>& secciones, std::string_view hechizo);

// The open section of a stroke: its points, oldest first, and the directions measured in it.
struct Abierta {
    std::vector<Punto>& coordenadas;
    double& total;   // each direction taken on the running average's side of straight up
    int& cuenta;
};

// Records the next point of the open section; the direction of the section it closed, if any
// (the open section then starts again empty).
std::optional<Direccion> paso(Abierta a, Punto p);
// Closes the open section into a last one; nothing when it holds no point (the last move
// closed a section), which leaves nothing to test.
std::optional<Direccion> cierre(Abierta a);

// A whole stroke with its sections, for code that traces without a display.
struct Trazo {
    std::vector<Direccion> secciones;
    std::vector<Punto> coordenadas;
    double total = 0;
    int cuenta = 0;

    explicit Trazo(Punto inicio) : coordenadas{inicio} {}

    // True when the point closed a section.
    bool mover(Punto p);
    // False when there was nothing open to close.
    bool cerrar();
};

}  // namespace Gestos
