// The end of a battle. The victory and defeat displays and the rewards build on this.
#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/audio.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace Juego {

void FinJuego() {
    EstadoJuego& e = Estado();
    if (e.terminado || !e.control) return;
    e.terminado = true;
    if (e.partidas) e.partidas->slot(e.slot).encurso = false;
    engine::audio::stopAll();
    // It also deletes the stored towers and writes the slot with no battle in progress.
    e.control->GameOver();
    if (e.interfaz) {
        if (e.interfaz->avatar) {
            e.interfaz->avatar->borrar();
            e.interfaz->avatar.reset();
        }
        e.interfaz->fase.clear();
        for (int k = 1; k <= 3; ++k)
            if (auto& b = e.interfaz->boton(k).objeto) b->removeSelf();
    }
    for (auto& c : e.cuadros)
        if (c) c->removeSelf();
    e.cuadros.clear();
}

}  // namespace Juego
