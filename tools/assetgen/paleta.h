#pragma once
// What several registries draw with: pi, and the colours that must be the same on every screen
// (a registry's own colours stay in it).
#include <numbers>

#include "manifest.h"

namespace assetgen {

inline constexpr double kPi = std::numbers::pi;

inline const Rgb kPergamino = rgb(227, 214, 158);   // parchment: labels, frames
inline const Rgb kOro = rgb(214, 170, 72);          // gold trim
inline const Rgb kOroOscuro = rgb(112, 78, 22);     // its shade
inline const Rgb kTinta = rgb(60, 40, 25);          // brown ink
inline const Rgb kPiedra = rgb(70, 66, 74);         // grey stone

}  // namespace assetgen
