#pragma once
// Application configuration: how the content fills the screen, and the menus' design space.
namespace config {

// The content is scaled by one factor in both directions to fill the screen, keeping its
// aspect ratio (letterboxed); no fixed content size is set, screens lay out from the
// viewable width and height ("zoomEven"; the window backend does the scaling).

// Size of the window the desktop build opens first; the content follows the window.
inline constexpr int kAnchoVentana = 960;
inline constexpr int kAltoVentana = 640;

// The menus and the timed sequences are drawn in a 900 x 600 design space.
inline constexpr double kAnchoDiseno = 900;
inline constexpr double kAltoDiseno = 600;

double ancho();     // viewable content width
double alto();      // viewable content height
double escalaX();   // ancho() / 900
double escalaY();   // alto() / 600

}  // namespace config
