#pragma once
// The JSON lines of a headless battle: one at every wave start and one at its end. The fields
// ending in _us and _kb are measurements of the run; every other field depends on the battle
// alone, so that two runs of one battle give the same bytes apart from those.
#include <string>

#include "engine/testing.h"

namespace sim {

struct Medidas {
    long frameP50Us = 0, frameP99Us = 0, frameMaxUs = 0;
    long rssKb = 0, peakRssKb = 0;
};

// The running battle as it stands at the start of its current wave.
std::string lineaOleada(const engine::testing::Counts& n, const Medidas& m);
// The battle's end (or where it stood when the run stopped), `frames` since it was built.
std::string lineaFinal(long long frames, const Medidas& m);
// "victory", "defeat" or "unfinished".
std::string resultado();

// The line without its measurements, for comparing two runs.
std::string sinMedidas(const std::string& linea);

}  // namespace sim
