#pragma once
// The application's entry: start-up, the application-event listener and the hardware keys.
// (The module is `Main`: a namespace cannot share the name of the program's main().)
#include <functional>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/timer.h"
#include "level/Juego.h"

namespace Main {

// Application start: asset folders and debug flag, Cargar, then the two listeners.
void iniciar();
// Level play hands battles back to the menus through these hooks: Destinos.vuelta.
void conectarJuego();

// Start-up steps, chained by one-shot timers.
void Cargar();
void CargaMenu();
void Cargando(const engine::TimerEvent& e);
void MostrarIntro(const engine::TimerEvent& e, std::optional<int> paso = std::nullopt);

// Only the exit event acts: it closes the save store.
void manejarSistema(const engine::SystemEvent& e);
// Hardware keys by phase; false only for the volume keys, which the device handles.
bool manejarTecla(const engine::KeyEvent& e);

// What start-up and the keys call in the menus and in level play. Defaults to the real
// operations; tests put recorders in their place.
struct Destinos {
    // The menus' operations start-up shares with level play, which gets them by conectarJuego.
    Juego::Menus vuelta;
    struct {
        std::function<void()> MostrarOpciones, Desgargolizar, Volver, CancelarCreacion, VolverCampanya,
            CancelarBorrar, VolverMapa, CancelarSalir, CancelarContinuar, MostrarSubida;
        std::function<void(double)> ZoomMapa;
        std::function<void(const std::string&)> MoverMapa;
        std::function<bool()> preguntaContinuarAbierta;
    } menu;
    struct {
        std::function<void()> Pause, Volver, Opciones, CancelarMenu;
    } juego;
};
Destinos& destinos();
void restaurarDestinos();

}  // namespace Main
