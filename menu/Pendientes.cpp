// The screens still to come: the campaign-slot screen, the skirmish setup, the academy and the
// credits (over the frame's panels), the level select and the upgrade tree (over the map). Each
// stub takes its tap and does nothing, so the panel stays as it is.
#include "menu/Estado.h"
#include "menu/Menu.h"

namespace Menu {

bool MostrarCampanya() { return true; }     // campaign-slot screen: not built yet
bool MostrarEscaramuza() { return true; }   // skirmish setup: not built yet
bool MostrarAcademia() { return true; }     // academy: not built yet
bool MostrarCreditos() { return true; }     // credits: not built yet
void SeleccionarNivel(const std::string&, int) {}   // level select: not built yet

bool Volver() { return true; }              // back from the slot screen or the skirmish setup
void CancelarCreacion() {}                  // the player-name entry
bool CancelarBorrar() { return true; }      // the slot screen's delete and resume questions
bool VolverMapa() { return true; }          // back from the level select to the map
bool CancelarContinuar() { return true; }   // the skirmish resume question's "No"
void MostrarSubida() {}                     // the upgrade tree over the level select
bool preguntaContinuarAbierta() { return false; }

}  // namespace Menu
