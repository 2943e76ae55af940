/*
 * Derives both scales from the engine's current content size: a width of 1350 gives 1.5.
 */
#include "app/config.h"

#include "engine/display.h"

namespace config {

double ancho() { return engine::display::contentWidth(); }
double alto() { return engine::display::contentHeight(); }
double escalaX() { return ancho() / kAnchoDiseno; }
double escalaY() { return alto() / kAltoDiseno; }

}  // namespace config
