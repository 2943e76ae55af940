// Ground tiles: brambles and snow laid around towers.
#include "battle/Fabrica.h"

void Control::quitarSuelo(const std::string&, Torre&) {}
void Control::colocarSuelo(const std::string&, Torre&) {}
