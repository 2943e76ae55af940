#include "level/Juego.h"

#include "engine/core.h"

namespace Juego {

void Pause() {}         // battle: level play is not built yet
void Volver() {}        // quit question: level play is not built yet
void Opciones() {}      // options window: level play is not built yet
void CancelarMenu() {}  // in-game window: level play is not built yet

}  // namespace Juego
