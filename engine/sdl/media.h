#pragma once
// Real image and text metrics for the engine core.
#include <memory>

#include "engine/runtime.h"

namespace engine::sdl {
std::unique_ptr<MediaInfo> makeMediaInfo();
}  // namespace engine::sdl
