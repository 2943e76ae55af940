#pragma once
#include <cairo.h>

#include "manifest.h"

namespace assetgen {
// Draws an image or a whole sheet; the caller destroys the surface.
cairo_surface_t* drawAsset(const AssetEntry& e);
}  // namespace assetgen
