// The tower selection menu.
#include "battle/Fabrica.h"

void Torre::mostrarMenu() {}
void Torre::borrarMenu() {}
