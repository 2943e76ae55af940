#pragma once
// Short full-screen sequences shown over everything: the maker's logo, the title, the main
// menu's background fade, fades to and from black, and the two loading screens.
#include <string>

namespace Videos {

// Starts the named sequence ("Empresa", "Juego", "Menu", "Carga", "Carga2", "fundidoOff",
// "fundidoOn"), makes it current and returns its duration in ms; an unknown name shows nothing
// and gives 0. Only the loading screens read the language ("en", "es", "fr", "pt", "it").
int Play(const std::string& nombre, const std::string& idioma = "");

// Removes the current sequence (its objects last made first, and its sound); nothing when
// there is none.
void Stop();

// Whether a sequence is current, and its name ("" for none).
bool hayActual();
std::string actual();
// Whether a loading screen ("Carga", "Carga2") is up: one screen is going and the next is built.
bool pantallaDeCarga();

// Forgets the current sequence without touching the display. For tests between runtimes.
void reiniciar();

}  // namespace Videos
