#pragma once
// The menus: every screen outside a battle. Start-up and the hardware keys call these.
#include <string>

#include "engine/display.h"

namespace Menu {

// Start-up.
void CargarSonidos();
void CargarMenu();
void MostrarMenu();

// Text in the settings' language, top-left at (x, y), with the menus' size changes by language.
engine::ObjectPtr newText(int id, double x = 0, double y = 0, double size = 32, const std::string& fuente = "");

// Hardware-key targets; each does nothing when its screen is not shown.
bool MostrarOpciones();
bool Desgargolizar();
bool Volver();
void CancelarCreacion();
bool VolverCampanya();
bool CancelarBorrar();
bool VolverMapa();
void CancelarSalir();
bool CancelarContinuar();
void MostrarSubida();
void ZoomMapa(double paso);
void MoverMapa(const std::string& tecla);

// Whether the skirmish resume question is open (phase 20 is also the victory banner's).
bool preguntaContinuarAbierta();

}  // namespace Menu
