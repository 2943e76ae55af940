#pragma once
// Sprite-sheet geometry as the battle code declares it. Plain data: the engine
// builds its sheets from these numbers and the asset generator draws the
// sheets to match them.

#include <string>
#include <vector>

#include "app/Carpetas.h"

namespace Fabrica {

enum class Bucle { Forever, Once, Bounce };  // endless, once, forward then back once

// One animation of a sheet: which of its frames, how fast, how it repeats.
struct SequenceFrames {
    std::string name;
    int start = 1;       // first frame, counted from 1
    int count = 1;
    double timeMs = 0;   // time of the whole sequence (one pass there and back for Bounce)
    Bucle loop = Bucle::Forever;
    friend bool operator==(const SequenceFrames&, const SequenceFrames&) = default;
};

// A sheet's layout: its file, the size of its frames, how many, and its animations.
struct SheetLayout {
    std::string file;    // path under the asset root, e.g. "Criaturas/javali.png"
    int frameW = 0;      // frame size in sheet pixels
    int frameH = 0;
    int frames = 0;      // frames on the sheet, left to right, top to bottom
    std::vector<SequenceFrames> sequences;
    friend bool operator==(const SheetLayout&, const SheetLayout&) = default;
};

// Asset folders the battle's images live in: the app's folders, under the battle's names.
inline const std::string& CARPETA_CRIATURAS = ::CRIATURAS;
inline const std::string& CARPETA_TORRES = ::TORRES;

}  // namespace Fabrica
