#pragma once
// Level play's module state: one battle at a time. Only level/ reads and writes it.
#include <memory>
#include <string>

#include "app/Datos.h"
#include "battle/Registros.h"

namespace Juego {

struct EstadoJuego {
    Partidas* partidas = nullptr;          // the run's saved games, changed in place
    int slot = 0;                          // 1-3 campaign, 4 skirmish and survival
    std::string nivel;                     // level id being played
    std::shared_ptr<DatosNivel> datos;     // the battle's level record
};

EstadoJuego& Estado();

}  // namespace Juego
