#include "menu/Menu.h"

#include "app/Global.h"

namespace Menu {

void CargarSonidos() {}  // menu sounds: the menus are not built yet
void CargarMenu() {}     // main menu: the menus are not built yet

// Until the main menu exists, start-up rests on an empty main-menu phase.
void MostrarMenu() { Global::setPhase(Global::kMenuPrincipal); }

engine::ObjectPtr newText(int id, double x, double y, double size, const std::string& fuente) {
    // The per-language size changes come with the menus' own texts.
    return Global::newText(id, x, y, size, fuente.empty() ? Global::getFuente() : fuente);
}

bool MostrarOpciones() { return true; }  // options panel: not built yet
bool Desgargolizar() { return false; }   // gargoyle frame: not built yet
bool Volver() { return true; }           // slot screen / skirmish setup: not built yet
void CancelarCreacion() {}               // player-name entry: not built yet
bool VolverCampanya() { return true; }   // campaign map: not built yet
bool CancelarBorrar() { return true; }   // delete / resume question: not built yet
bool VolverMapa() { return true; }       // level select: not built yet
void CancelarSalir() {}                  // map's exit question: not built yet
bool CancelarContinuar() { return true; }  // skirmish resume question: not built yet
void MostrarSubida() {}                  // upgrade tree: not built yet
void ZoomMapa(double) {}                 // campaign map: not built yet
void MoverMapa(const std::string&) {}    // campaign map: not built yet

bool preguntaContinuarAbierta() { return false; }  // skirmish screen: not built yet

}  // namespace Menu
