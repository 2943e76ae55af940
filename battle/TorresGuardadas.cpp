// Stored towers of a battle in progress, and the teardown of a battle.
#include "battle/Fabrica.h"

void Control::GuardarTorres() {}
void Control::CargarTorres() {}
void Control::borrarTodo() {}
