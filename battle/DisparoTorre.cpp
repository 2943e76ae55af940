// Tower firing: reload, aim, shots, direct hits, lightning chains and magic mines.
#include "battle/Fabrica.h"

void Torre::atacar(double) {}
void Torre::explotar() {}
