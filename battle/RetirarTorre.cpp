// Removing a tower from the field.
#include "battle/Fabrica.h"

void Torre::destruir() {
    if (grupo) grupo->removeSelf();
}
