#pragma once
// Decoded pictures: a screen's are decoded while its loading screen is up, so no frame of the
// screen waits on a decode, and a screen that is gone takes its decoded pictures with it.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
}

namespace engine::images {

// Pictures the screen being built will show after its first frame (units still to come), as
// paths under the asset root; one ending in '/' names every picture in that folder. Replaces
// the list given before; used by the next settle().
void expect(std::vector<std::string> paths);

// As a loading screen ends: before the next frame is drawn, every decoded picture that neither
// the stage nor the expected list shows is released, and every one they show is decoded.
void settle();

// The drawing backend's side: the full paths of the pictures to hold, when a settle was asked
// since the last call. Taking it clears the request and the expected list.
std::optional<std::vector<std::string>> takeSettle();

// The full paths of the pictures o and what it holds show, hidden ones too (a screen shows them
// later), added to out.
void picturesOf(const DisplayObject& o, std::set<std::string>& out);

}  // namespace engine::images
