#pragma once
// Level play: one battle from its start to its end. The hardware keys call these.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "engine/display.h"
#include "engine/timer.h"

class Control;
struct DatosNivel;
struct InterfazJuego;
struct VistaNivel;

namespace Juego {

// --- in-game menu (MenuJuego.cpp) ---
// The speed buttons: true when the speed changed. None acts once the battle is over.
bool Pause();         // pauses the battle and shows the pause drawer
bool Play();          // normal speed
bool Adelante();      // fast speed
bool isPaused();
bool isOver();
void MostrarMenu();   // the pause drawer (phase 18)
void OcultarMenu();   // the drawer and the end-of-battle displays go; the HUD comes back
bool Volver();        // asks the quit question
bool Opciones();      // opens the in-game options window
bool PreguntarReinicio();   // asks the restart question
bool CancelarMenu();  // closes the in-game window in front

// What level play calls in the menus when a battle hands back to them. The menus link level
// play, not the other way round: start-up sets these to the menus' operations. Unset, a text
// falls back to Global::newText and the rest only say so on the console.
struct Menus {
    std::function<engine::ObjectPtr(int id, double x, double y, double size)> newText;
    std::function<void()> CargarSonidos, CargarMenu, MostrarMenu;
    std::function<void(int slot)> MostrarMapa;
};
Menus& menus();

// The three battle starts the menus call: a campaign level of a slot (1-3), a skirmish of a
// number of waves, a survival battle (both in slot 4). Each builds the whole battle (loadout,
// level record, view, HUD, physics, controller) and resumes the slot's battle when it has one
// in progress; the battle itself begins 500 ms later. A battle still built is torn down first.
// False when the level id is unknown: nothing is built.
bool Campanya(const std::string& nivel, int slot);
bool Escaramuza(const std::string& nivel, int numOleadas);
bool Supervivencia(const std::string& nivel);
void CargarTorres();   // the loadout's five tower types from the slot
void CargarMagias();   // the loadout's three spells from the slot
// Starts the battle again the same way: the slot's stored towers are deleted and the slot is
// written with no battle in progress, then the battle is built afresh 10 ms later.
void Reiniciar();
// Takes the battle down: loop, sounds, units, display, physics. Writes nothing. Safe to repeat.
void Desmontar();

// Forgets everything level play holds, as at start-up, without touching the display: for tests
// and tools between runtimes (Desmontar first while a battle is built).
void reiniciarEstado();

// --- Reading the battle: for the tools, the benchmarks and the other layers' tests ---
// Level play alone changes its state; these read it. Null while no battle is built.
const Control* control();
const DatosNivel* datos();
const InterfazJuego* interfaz();
const VistaNivel& vista();
const std::vector<std::string>& torresDisponibles();   // the loadout: three families, the hero, the mine
const std::vector<std::string>& magiasDisponibles();   // its three spells in HUD order
// How the battle was started and where it stands.
struct Situacion {
    bool construida = false;           // its view and HUD are on the screen
    std::string modo, nivel;           // "campanya", "escaramuza" or "supervivencia"; the level id
    int slot = 0;
    std::optional<int> numOleadas;     // skirmish only
    std::string resultado;             // "", "victoria" or "derrota"
    int muertes = 0, llegadas = 0;     // creatures killed, creatures that reached the exit
};
Situacion situacion();
// The tools' two changes to a battle just built: its lives (level record, controller and
// counter), and only its first waves kept (at least one).
void FijarVidas(int vidas);
void RecortarOleadas(int oleadas);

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

// --- HUD ---
void CrearInterfaz();
// The placement check on cell (i, j) for a tower type: "" when the ghost may turn green, else
// the reason, "LIMITES", "ORO", "TORRES" or "RUTAS" (a magic mine may stand where only the
// route test fails).
std::string ComprobarSitio(const std::string& tipo, int i, int j);
// The build on release of a valid ghost: marks the grids, makes the tower, puts it into its
// layer and greys the buttons the gold no longer covers. The gold is checked again now.
bool Construir(const std::string& tipo, int i, int j);
// A placement from start to end: the check, then the build. The scripted player uses it.
bool ColocarTorre(const std::string& tipo, int i, int j);
// The speed buttons: 0 pause, 1 normal, 4 fast.
void CambiarVelocidad(int factor);

// --- Game loop ---
void cicloJuego(const engine::FrameEvent& e);
// The wave-start save: the slot's row and its towers, in one transaction.
void GuardarPartida();
// The end of the battle: it stops, the HUD's controls go, the slot has no battle in progress.
void FinJuego();
// The two ends the loop shows once FinJuego has run (Fin.cpp).
void Victoria();
void Derrota();
// The fangs of a win: the most the level gives at the difficulty, and the share the lives
// left earn of it (both rounded down).
struct Recompensa {
    int maximo = 0, ganados = 0;
};
Recompensa CalcularRecompensa(int colmillosNivel, const std::string& dificultad, int vidas, int vidasIniciales);

// --- spell bar (Hechizos.cpp) ---
// Game ms per half of a spell's recharge (the whole recharge is twice that); 0 for no spell.
double tiempoMagias(const std::string& hechizo);
void cargarHechizo(int n);       // the traced spell n (1-3) goes into the loaded-spell slot
void gastarHechizo();            // the loaded spell, and its button, start recharging
void actualizarHechizos(double dt);   // the bar's per-frame step, in game ms
// The meteor rain of a level: where each meteor falls, centre first. `azar(n)` gives 1..n.
std::vector<engine::Point> PuntosMeteoritos(int nivel, double cx, double cy, const std::function<int(int)>& azar);

}  // namespace Juego
