// Start-up: the maker's logo, the game's logo and title, the blurred menu backdrop.
#include "manifest.h"

namespace assetgen {

namespace {
void registerFrameAssets(Manifest& m) {
    // Full-screen pictures are drawn at 1200 x 800: they are stretched over any 3:2 screen.
    m.image("Menu/logo_empresa.jpg", 1200, 800, rgb(150, 40, 40), Silhouette::StudioLogo, "Brimhold team");
    m.image("Menu/logo_juego.jpg", 1200, 800, rgb(200, 120, 80), Silhouette::Backdrop);
    // 361 x 123 design units, drawn at twice that for sharp scaling.
    m.image("Menu/titulo.png", 722, 246, rgb(220, 170, 60), Silhouette::Title, "Brimhold");
    // "Menu/fondo_blur.jpg", the main menu's scene blurred, is painted with that scene (registry_menu).
}

}  // namespace

const Registration kRegistered{10, "frame", registerFrameAssets};

}  // namespace assetgen
