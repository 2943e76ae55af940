// The few engine services the save store uses, for the fuzz targets: a fixed device and a
// console that keeps only a line count. Keeps the targets independent of the rest of the engine.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core.h"
#include "engine/device.h"

namespace fuzzengine {
std::string documents;       // set by the target before each run
unsigned long lineas = 0;
bool eco = false;            // print console lines to stderr (BRIMHOLD_FUZZ_ECHO=1)
}  // namespace fuzzengine

namespace engine {

void print(std::string_view line) {
    ++fuzzengine::lineas;
    if (fuzzengine::eco) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

namespace device {
std::string language() { return "es_ES"; }
Date localDate() { return Date{2026, 3, 5}; }
std::string documentsDirectory() { return fuzzengine::documents; }
}  // namespace device

}  // namespace engine
