/*
 * Turns sound and music recipes into float samples and encodes such samples as OGG Vorbis,
 * reporting failure through error.
 */
#pragma once
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {
std::vector<float> synthesise(const SoundRecipe& r, int rate);   // mono
std::vector<float> compose(const MusicRecipe& m, int rate);      // stereo, interleaved, loops seamlessly
bool writeOgg(const std::string& path, const std::vector<float>& pcm, int channels, int rate, std::string& error);
}  // namespace assetgen
