// The desktop program: opens the window and runs the game's start-up inside it.
//   brimhold [--size WxH] [--fullscreen]     (default: a 960 x 640 window)
#include <cstdio>
#include <string>

#include "app/config.h"
#include "start/main.h"
#include "engine/sdl/app.h"

int main(int argc, char** argv) {
    engine::sdl::WindowOptions opciones;
    opciones.title = "Brimhold";
    opciones.width = config::kAnchoVentana;
    opciones.height = config::kAltoVentana;
    std::string error;
    if (!engine::sdl::parseWindowArguments(argc, argv, opciones, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return engine::sdl::run(opciones, Main::iniciar);
}
