#pragma once
// What the HUD's files (Interfaz.cpp, Hechizos.cpp, MenuJuego.cpp, Fin.cpp) share. Internal
// to level/.
#include "battle/Registros.h"
#include "engine/input.h"

namespace Juego {

// The HUD's scale: (W + H) / 1500.
double escalaHud();
// The spell backdrop goes and the tracing hint is removed; the armed action stays.
void ocultarFondoMagia();

// --- spell bar (Hechizos.cpp) ---
// The loaded-spell slot, centred on (x, y), holding spell 1.
void crearRanura(InterfazJuego& hud, double x, double y);
// Spell button k on tower button k's place, hidden.
void crearBotonMagia(InterfazJuego& hud, int k, double x, double y);
// Tracing, driven by the HUD's touch handler: each reports the touch handled.
bool empezarTrazo(engine::TouchEvent& ev);
bool moverTrazo(engine::TouchEvent& ev);
bool terminarTrazo(engine::TouchEvent& ev);
bool cancelarTrazo(engine::TouchEvent& ev);
// A trail being traced is destroyed (nothing is loaded).
void quitarTrazo();
// A meteor aim in progress is dropped: its circle goes and nothing falls.
void quitarMira();
// A resumed battle whose mines already reach the slot's mine level starts the mine spell spent.
void topeMinas();

// The hand-back to the menus once the battle is gone. After a campaign battle the loading
// screen goes, the menu sounds load and the slot's map shows `esperaMapa` ms later (0: at
// once); otherwise the menu sounds load and the main menu is built at once, and `esperaMenu`
// ms later the loading screen goes and the main menu shows.
void volverAMenus(int slot, bool campanya, double esperaMapa, double esperaMenu);

}  // namespace Juego
