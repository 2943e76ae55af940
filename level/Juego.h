#pragma once
// Level play: one battle from its start to its end. The hardware keys call these.

namespace Juego {

void Pause();         // pauses the battle and shows the in-game menu
void Volver();        // asks the quit question
void Opciones();      // opens the in-game options window
void CancelarMenu();  // closes the in-game window in front

}  // namespace Juego
