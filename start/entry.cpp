// The desktop program: opens the window and runs the game's start-up inside it.
#include "app/config.h"
#include "start/main.h"
#include "engine/sdl/app.h"

int main() {
    engine::sdl::WindowOptions opciones;
    opciones.title = "Brimhold";
    opciones.width = config::kAnchoVentana;
    opciones.height = config::kAltoVentana;
    return engine::sdl::run(opciones, Main::iniciar);
}
