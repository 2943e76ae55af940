// Game speed and the time-stop spell: the speed factor reaches every
// animation of the battle and the flame and lightning towers' looping sounds.
#include "app/Global.h"
#include "battle/Fabrica.h"

namespace {

// Null for an empty handle or an object already removed from the display, so callers can test and
// use the sprite in one step.
engine::Sprite* spr(const engine::ObjectPtr& o) { return o && !o->removed() ? o->sprite() : nullptr; }

// Every animation the speed reaches, with whether it counts as a tower's
// "animado" part (those are played and paused only while they show).
template <class F>
void paraCadaAnimacion(const Control& c, F&& f) {
    for (const auto& cr : c.criaturas) {
        if (!cr) continue;
        if (auto* s = spr(cr->imagen)) f(*s, false, 1.0);
        if (auto* s = spr(cr->efectos.fuego.imagen)) f(*s, false, 1.0);
        if (cr->voladora)
            if (auto* s = spr(cr->cadaver)) f(*s, false, 1.0);
    }
    c.efectos.paraCada([&](const std::shared_ptr<Efecto>& e, int) {
        if (auto* s = spr(e->imagen)) f(*s, false, 1.0);
    });
    for (const auto& t : c.torres) {
        if (!t) continue;
        // Bounded by both lists, because the view and the catalogue entry of a part are read with
        // the same index.
        for (std::size_t k = 0; k < t->partes.size() && k < t->info.partes.size(); ++k) {
            const VistaParte& v = t->partes[k];
            // Passes the part's alpha along, so each caller decides what to do with a hidden one.
            if (t->info.partes[k].patron == "animado")
                if (auto* s = spr(v.objeto)) f(*s, true, v.objeto->alpha);
            if (t->info.proyectil == "roca3")
                if (auto* s = spr(v.roca)) f(*s, false, 1.0);
        }
        if (t->rayos)
            for (const auto& p : t->rayos->partes)
                if (auto* s = spr(p)) f(*s, false, 1.0);
    }
    c.proyectiles.paraCada([&](const std::shared_ptr<Proyectil>& p, int) {
        if (auto* s = spr(p->imagen)) f(*s, false, 1.0);
    });
}

// True only for a flame or lightning tower that holds a channel (0 means none) and whose type has
// a loaded sound.
bool conBucle(const Control& c, const Torre& t) {
    if (!t.sonido || !(Fabrica::esLanzallamas(t.info.tipo) || Fabrica::esRayo(t.info.tipo))) return false;
    auto it = c.sonidosTorres.find(t.info.tipo);
    return it != c.sonidosTorres.end() && it->second;
}

}  // namespace

// Unlike Play and Pause, ignores the alpha: hidden "animado" parts get the new speed too and
// already have it when they show.
void Control::setTimeScale(double f) {
    timeScale = f;
    paraCadaAnimacion(*this, [f](engine::Sprite& s, bool, double) { s.setTimeScale(f); });
    for (const auto& t : torres)
        if (t && conBucle(*this, *t)) Global::cambiarVelocidad(t->sonido, tono());
}

// Only restarts sprites; timeScale and the loops that Pause halted are not restored here.
void Control::Play() {
    paraCadaAnimacion(*this, [](engine::Sprite& s, bool parte, double alfa) {
        if (!parte || alfa > 0) s.play();
    });
}

// Writes timeScale directly, without setTimeScale, so the sprites keep their own speed factor and
// are halted by pause().
void Control::Pause() {
    timeScale = 0;
    paraCadaAnimacion(*this, [](engine::Sprite& s, bool parte, double alfa) {
        if (!parte || alfa > 0) s.pause();
    });
    // The channel number stays in the tower, so the paused loop can still be reached.
    for (const auto& t : torres)
        if (t && conBucle(*this, *t)) Global::pausarSonido(t->sonido);
}

// Leaves timeScale alone: the stop is an effect put on each creature, so this call does not slow
// towers or projectiles.
void Control::DetenerTiempo(int nivel) {
    for (const auto& c : criaturas)
        if (c) c->aplicarEfecto("detenertiempo", nivel);
    if (Global::getConfig().sonido) Global::reproducirSonido(sonidoTiempo, tono(), 1, 0);
}
