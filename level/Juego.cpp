#include "level/Juego.h"

#include "engine/core.h"

namespace Juego {

void Pause() {}         // battle: level play is not built yet
void Volver() {}        // quit question: level play is not built yet
void Opciones() {}      // options window: level play is not built yet
void CancelarMenu() {}  // in-game window: level play is not built yet

// Battle starts: level play is not built yet.
void Campanya(const std::string& nivel, int slot) {
    engine::print("Juego.Campanya " + nivel + " " + std::to_string(slot) + ": level play is not built yet");
}
void Escaramuza(const std::string& nivel, int numOleadas) {
    engine::print("Juego.Escaramuza " + nivel + " " + std::to_string(numOleadas) + ": level play is not built yet");
}
void Supervivencia(const std::string& nivel) {
    engine::print("Juego.Supervivencia " + nivel + ": level play is not built yet");
}

}  // namespace Juego
