// Selection, upgrade and sale of towers; the end of a battle.
#include "battle/Fabrica.h"

void Control::GameOver() { gameOver = true; }
void Control::deseleccionarTorre() {}
void Control::seleccionarTorre(Torre&) {}
void Control::upgradearTorre(Torre&, int) {}
void Control::explotarTorre(Torre&) {}
void Control::venderTorre(Torre&) {}

int Control::indiceTorre(const Torre* t) const {
    for (std::size_t k = 0; k < torres.size(); ++k)
        if (torres[k].get() == t) return static_cast<int>(k) + 1;
    return 0;
}
