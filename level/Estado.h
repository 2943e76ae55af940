#pragma once
// Level play's module state: one battle at a time. Only level/ reads and writes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Camara.h"
#include "app/Datos.h"
#include "app/Sonidos.h"
#include "battle/Control.h"
#include "battle/Registros.h"
#include "engine/display.h"
#include "engine/timer.h"

namespace Juego {

struct EstadoJuego {
    Partidas* partidas = nullptr;          // the run's saved games, changed in place
    int slot = 0;                          // 1-3 campaign, 4 skirmish and survival
    std::string nivel;                     // level id being played
    std::shared_ptr<DatosNivel> datos;     // the battle's level record
    std::shared_ptr<Control> control;      // the battle controller

    // Level view and camera.
    VistaNivel vista;
    engine::ObjectPtr escenario;                  // the battlefield image
    std::vector<engine::ObjectPtr> cuadros;       // build squares of the cells buildable on the bare level
    Camara::Dedos dedos;                          // the fingers panning and pinching the map
    engine::ListenerId funcionTouch = 0, funcionTap = 0;
    int batalla = 0;                              // counts the views built: a delayed start checks it

    // Battle clocks, reset by the delayed start.
    std::int64_t ultimoTiempo = 0;   // engine clock, in ticks: the frame's step is exact
    double relojOleada = 0;
    int siguienteCriatura = 1;
    Global::Sonido musicaNivel, sonidoVictoria, sonidoDerrota;
    // The game loop, registered on the per-frame event by the delayed start.
    std::function<void(const engine::FrameEvent&)> cicloJuego;
    engine::ListenerId cicloId = 0;

    // How the battle was started, and where it stands.
    std::string modo;                      // "campanya", "escaramuza" or "supervivencia"
    std::optional<int> numOleadas;         // skirmish only
    std::string dificultad = "normal";     // reward difficulty; survival is always "normal"
    bool modoCampanya = false;
    engine::ObjectPtr raiz;                // the view's group, then the HUD's above it
    std::shared_ptr<InterfazJuego> interfaz;
    std::vector<std::string> torresDisponibles;   // three families, the hero, the magic mine
    std::vector<std::string> magiasDisponibles;   // three spells in HUD order
    bool terminado = false;                // won or lost

    // Tallies for the tools: creatures killed and creatures that reached the exit.
    int muertes = 0, llegadas = 0;
    std::vector<char> contadas;            // per creature of the wave: already tallied while dead
    std::string resultado;                 // "", "victoria" or "derrota"
};

EstadoJuego& Estado();

}  // namespace Juego
