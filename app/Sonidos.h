#pragma once
// Sound helpers of Global: thin wrappers over the engine's audio. They never look at the
// settings; callers decide whether a sound may play and own the handles they get.
#include <string>

#include "engine/audio.h"

namespace Global {

// A loaded sound (whole) or music stream; null when nothing was loaded.
using Sonido = engine::SoundHandle;

// "Sonidos/" + archivo; tipo "stream" gives a music stream, anything else a whole sound.
Sonido CargarSonido(const std::string& archivo, const std::string& tipo = "sonido");

// Plays on a free channel with the loop count (0 once, -1 endless), then sets the new
// instance's pitch and volume (no range checks). Returns the channel, 0 when nothing plays.
// A stream already playing is left alone: its channel is returned untouched.
int reproducirSonido(const Sonido& s, double pitch = 1, double volumen = 1, int loops = 0);

// Channel 0 is "no channel": these then do nothing (never "every channel").
void pausarSonido(int canal);
void resumirSonido(int canal);
void pararSonido(int canal);
void pararSonido(const Sonido& s);   // every instance of the loaded sound
void cambiarVolumen(int canal, double volumen);   // below 0 becomes 0
void cambiarVelocidad(int canal, double pitch);

// Releases a loaded sound, stopping its instances first; the handle must not be played again.
void borrarSonido(const Sonido& s);
// A channel is not a loaded sound: the shared sound stays with its owner.
void borrarSonido(int canal);

}  // namespace Global
