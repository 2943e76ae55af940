#pragma once
// Level play: one battle from its start to its end. The hardware keys call these.
#include <optional>
#include <string>
#include <string_view>

namespace Juego {

void Pause();         // pauses the battle and shows the in-game menu
void Volver();        // asks the quit question
void Opciones();      // opens the in-game options window
void CancelarMenu();  // closes the in-game window in front

// The three battle starts the menus call: a campaign level of a slot (1-3), a skirmish of a
// number of waves, a survival battle (both in slot 4).
void Campanya(const std::string& nivel, int slot);
void Escaramuza(const std::string& nivel, int numOleadas);
void Supervivencia(const std::string& nivel);

// Builds the battle's level record for the level (Estado().datos): header, grids, waves.
// Without a wave count the battle has as many waves as the level has templates; a count is
// held to 1-100. When the battle's slot holds a battle in progress, the record starts at its
// wave and gold. An id outside the catalogue is refused with a console line: false, and the
// battle then has no level record.
bool CargarDatos(std::string_view nivel, std::optional<int> numOleadas = std::nullopt);

// Builds the level view of the loaded level (Estado().vista): the map, the build squares,
// one layer per grid row and the air layer, with its camera; 500 ms later the camera zooms
// onto the grid, the battle clocks start, the level music plays and the game loop runs.
void CargarMapa();
// The camera forgets its fingers (a control has taken the touch).
void OlvidarDedos();
// Scales of the camera for the loaded level on the current screen: the smallest at which the
// map covers the screen, and the opening zoom, at which the grid fills the screen's width or
// its height (never below the first).
double EscalaCubrir();
double EscalaAjustar();

}  // namespace Juego
