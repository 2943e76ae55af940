#include "app/Sonidos.h"

#include <map>

#include "app/Carpetas.h"

namespace Global {

namespace {
// Last channel each stream was started on, so that playing a stream that still plays
// neither restarts it nor resets its pitch and volume.
std::map<std::weak_ptr<engine::Sound>, int, std::owner_less<std::weak_ptr<engine::Sound>>> canalesStream;

void olvidarStreamsMuertos() {
    for (auto it = canalesStream.begin(); it != canalesStream.end();)
        it = it->first.expired() ? canalesStream.erase(it) : std::next(it);
}
}  // namespace

Sonido CargarSonido(const std::string& archivo, const std::string& tipo) {
    const std::string ruta = SONIDOS + archivo;
    return tipo == "stream" ? engine::audio::loadStream(ruta) : engine::audio::loadSound(ruta);
}

int reproducirSonido(const Sonido& s, double pitch, double volumen, int loops) {
    if (!s || s->disposed) return 0;
    int anterior = 0;
    bool sonabaYa = false;
    if (s->stream) {
        olvidarStreamsMuertos();
        auto it = canalesStream.find(s);
        if (it != canalesStream.end()) {
            anterior = it->second;
            sonabaYa = engine::audio::isPlaying(anterior);
        }
    }
    const int canal = engine::audio::play(s, loops);
    if (canal == 0) return 0;
    // Same channel and it was busy before: the engine handed back the stream that plays.
    if (s->stream && sonabaYa && canal == anterior) return canal;
    if (s->stream) canalesStream[s] = canal;
    engine::audio::setPitch(canal, pitch);
    engine::audio::setVolume(canal, volumen);
    return canal;
}

void pausarSonido(int canal) {
    if (canal != 0) engine::audio::pause(canal);
}

void resumirSonido(int canal) {
    if (canal != 0) engine::audio::resume(canal);
}

void pararSonido(int canal) {
    if (canal != 0) engine::audio::stop(canal);
}

void pararSonido(const Sonido& s) {
    if (s && !s->disposed) engine::audio::stopSound(s);
}

void cambiarVolumen(int canal, double volumen) {
    if (canal != 0) engine::audio::setVolume(canal, volumen < 0 ? 0 : volumen);
}

void cambiarVelocidad(int canal, double pitch) {
    if (canal != 0) engine::audio::setPitch(canal, pitch);
}

void borrarSonido(const Sonido& s) {
    if (!s || s->disposed) return;
    engine::audio::stopSound(s);
    engine::audio::dispose(s);
    canalesStream.erase(s);
}

void borrarSonido(int) {}

}  // namespace Global
