#pragma once
// Everything the game uses of the platform layer.
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/device.h"
#include "engine/display.h"
#include "engine/images.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "engine/sprite.h"
#include "engine/timer.h"
