// Game speed and the time-stop spell.
#include "battle/Fabrica.h"

void Control::setTimeScale(double f) { timeScale = f; }
void Control::Play() {}
void Control::DetenerTiempo(int) {}
void Control::Pause() { timeScale = 0; }
