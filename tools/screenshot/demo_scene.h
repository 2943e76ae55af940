#pragma once
namespace screenshot {
// Background, title, panel with text, shapes, a walking sprite and a missing image.
void demoScene();
}  // namespace screenshot
