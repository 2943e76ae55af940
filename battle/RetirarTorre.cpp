// Taking a tower out of the battle: its mine count, tiles, targets, bolts,
// looping sound and display. The callers fix the grids, the list and the gold.
#include "app/Global.h"
#include "battle/Fabrica.h"

void Torre::destruir() {
    Control* c = padre;
    if (c && Fabrica::esMina(info.tipo)) c->minas -= 1;
    if (c) c->quitarSuelo(info.tipo, *this);
    objetivos.clear();
    objetivos.shrink_to_fit();
    for (auto& v : partes)
        if (v.lanzar) v.lanzar->removeSelf();
    partes.clear();
    if (rayos) {
        if (rayos->grupo) rayos->grupo->removeSelf();
        rayos.reset();
    }
    if (sonido) {
        Global::pausarSonido(sonido);
        Global::pararSonido(sonido);
        Global::borrarSonido(sonido);
        sonido = 0;
    }
    padre = nullptr;
    info = Fabrica::InfoTorre{};
    reloj = 0;
    if (grupo) grupo->removeSelf();
}
