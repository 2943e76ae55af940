#pragma once
// Application configuration: how the content fills the screen, and the menus' design space.
namespace config {

// No fixed content size is set: the content size is the window's size when the game starts
// (the whole screen when fullscreen), and every screen lays out from the viewable width and
// height. A resize after that scales the content by one factor, keeping its aspect ratio.

// Size of the window the desktop build opens when started without --size or --fullscreen.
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
