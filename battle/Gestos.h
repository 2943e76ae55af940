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

// A stroke is measured on points laid evenly along its path, kMuestras steps from its first
// point to its last, so that its sections depend on its shape, not on its size or on how
// densely the device reports moves.
inline constexpr int kMuestras = 160;
inline constexpr int kPasos = 10;   // a direction is measured over the last ten steps of a section
// A stroke shorter than this is a tap: one upward section.
inline constexpr double kTrazoMinimo = 20;
// A first or last section shorter than this share of the stroke is a hook of the finger
// landing or lifting, not part of the shape.
inline constexpr double kGancho = 0.125;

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

// The stroke's points n + 1 at even distances along its path, first and last kept.
std::vector<Punto> remuestrear(const std::vector<Punto>& trazo, int n);

// The sections of a whole stroke, oldest first: a tap gives one section pointing up.
std::vector<Direccion> secciones(const std::vector<Punto>& trazo);

}  // namespace Gestos
