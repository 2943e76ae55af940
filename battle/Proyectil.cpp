// Projectiles: built by the controller, aimed a little ahead of their target,
// flown straight, lobbed or as flame puffs on their own clock, and resolved on
// arrival with full, splash or flame damage, an effect and a crater.
#include "battle/Proyectil.h"

#include <cmath>

#include "battle/CatalogoProyectiles.h"
#include "battle/Control.h"
#include "battle/Criatura.h"
#include "battle/Punteria.h"
#include "battle/Sprites.h"
#include "battle/Torre.h"
#include "engine/timer.h"

namespace Fabrica {

// Builds the shot at (x, y) but does not aim it: disparar has to follow, as it sets the landing
// point. The tower decides the kind while it exists, otherwise the meteor's origin does. The
// caller must keep the returned pointer, because the frame handler holds only a weak one.
std::shared_ptr<Proyectil> crearProyectil(std::weak_ptr<Torre> torre, std::shared_ptr<OrigenMeteorito> origen,
                                          Control& control, double x, double y, int objetivo) {
    auto p = std::make_shared<Proyectil>();
    auto t = torre.lock();
    const std::string tipo = t ? t->info.proyectil : origen ? origen->info.proyectil : std::string();
    p->padre = std::move(torre);
    p->origen = std::move(origen);
    p->abuelo = &control;
    p->objetivo = objetivo;
    p->impactado = false;
    p->tiempo = engine::clockTicks();
    p->grupo = engine::display::newGroup();

    const auto info = infoProyectil(tipo);
    if (!info) engine::print("Unknown projectile kind \"" + tipo + "\": it flies without damage");
    if (info) {
        p->velocidad = info->velocidad;
        p->danyo = info->danyo;
        p->parabola = info->parabola();
        p->chorro = info->chorro();
        p->area = info->area();
        p->extra = info->extra.value_or(0);
        p->crater = info->escalaCrater.has_value();
        p->escalaCrater = info->escalaCrater.value_or(0);
        p->efecto = info->efecto;
        p->meteorito = info->meteorito;
        // A meteor's flight time gets a random share on top of the base, so meteors launched
        // together can land apart.
        if (p->meteorito) p->velocidad = kMeteoritoTiempoBase + engine::random(1000);
        if (info->hoja) {
            p->imagen = nuevoSprite(*info->hoja);
            p->imagen->sprite()->setTimeScale(control.timeScale);
            p->imagen->sprite()->play();
        } else {
            std::string archivo = info->imagenes.front();
            if (tipo == "hielo3") {
                // random(2) yields 1 or 2, hence the minus one; this kind needs at least two
                // images.
                archivo = info->imagenes[static_cast<std::size_t>(engine::random(2) - 1)];
            } else if (p->chorro && t) {
                // The flag belongs to the tower and flips with each puff, so its successive puffs
                // alternate between two images.
                archivo = info->imagenes[t->llama ? 1 : 0];
                t->llama = !t->llama;
            }
            p->imagen = engine::display::newImage(archivo);
        }
    } else {
        // mover divides by this flight time and ignores values of zero or less, so an unknown kind
        // needs a positive one to reach its end and be removed.
        p->velocidad = 1;
        p->imagen = engine::display::newGroup();
    }
    p->grupo->insert(p->imagen);
    p->grupo->setReferencePoint(engine::RefPoint::Center);
    p->grupo->x = x;
    p->grupo->y = y;
    p->inicio = {x, y};
    // parabola flights use vX as a countdown from the starting x, not as a position; see mover.
    p->vX = x;

    std::weak_ptr<Proyectil> debil = p;
    p->enterFrame = engine::frame::add([debil](const engine::FrameEvent&) {
        auto self = debil.lock();
        if (!self || !self->abuelo) return;
        const std::int64_t ahora = engine::clockTicks();
        // Real milliseconds become game milliseconds: 16 ms at speed 2 advance the flight by 32.
        // The local self keeps the object alive if this step ends in destruir.
        const double dt = engine::ticksToMs(ahora - self->tiempo) * self->abuelo->timeScale;
        self->tiempo = ahora;
        self->mover(dt);
    });
    return p;
}

}  // namespace Fabrica

namespace {

using Fabrica::Punto;

Punto pos(const Proyectil& p) { return {p.grupo->x, p.grupo->y}; }
Punto punto(engine::Point q) { return {q.x, q.y}; }

// Reach around a creature of radius v widens a little at fast speed.
double alcance(double v, double s) { return s > 1 ? v + (v - v / s) / 4 : v; }

}  // namespace

// Aims and launches. A target that is gone or dead destroys the shot at once and returns false,
// after which the caller must not use it. The creature's present position is a first value for
// meta that the aiming method then replaces.
bool Proyectil::disparar() {
    Criatura* c = abuelo ? abuelo->getCriatura(objetivo) : nullptr;
    if (!c || !c->isAlive) {
        destruir();
        return false;
    }
    inicio = {grupo->x, grupo->y};
    meta = {c->x(), c->y()};
    if (parabola) parabolico(objetivo);
    else if (chorro) rafaga(objetivo);
    else directo(objetivo);
    return true;
}

void Proyectil::directo(int k) {
    Criatura* c = abuelo->getCriatura(k);
    if (!c) return;
    const Punto m = Fabrica::adelantar({c->x(), c->y()}, c->direccion, c->info.velocidad);
    meta = {m.x, m.y};
    grupo->rotation = Fabrica::rumbo(pos(*this), m);
}

// Leads the target only along its walking axis; the other coordinate is taken from the creature's
// next point. No rotation is set, unlike the other two aiming methods.
void Proyectil::parabolico(int k) {
    Criatura* c = abuelo->getCriatura(k);
    if (!c) return;
    const Punto m = Fabrica::adelantar({c->x(), c->y()}, c->direccion, c->info.velocidad);
    if (horizontal(c->direccion)) meta = {m.x, c->next.y};
    else meta = {c->next.x, m.y};
}

void Proyectil::rafaga(int k) {
    Criatura* c = abuelo->getCriatura(k);
    if (!c) return;
    const Punto m = Fabrica::adelantar({c->x(), c->y()}, c->direccion, c->info.velocidad);
    if (horizontal(c->direccion)) {
        const double h = (c->y() - c->next.y) / 2;
        double s = 0;
        // The puff lands at a random height between the creature and about halfway to its next
        // point: with y 100 and next.y 80, h is 10 and meta.y falls in 90 to 99. A zero h skips
        // the draw, so random never gets 0.
        if (h > 0) s = engine::random(static_cast<int>(std::ceil(h)));
        else if (h < 0) s = -engine::random(static_cast<int>(std::fabs(std::floor(h))));
        meta = {m.x, c->y() - s};
    } else {
        meta = {c->x() + (c->x() - c->next.x) / 2, m.y};
    }
    // mover adds 0.9 to the scale over the flight, so a puff grows from 0.25 to about 1.15. It
    // starts invisible only at normal speed.
    grupo->xScale = grupo->yScale = 0.25;
    if (abuelo->timeScale == 1) grupo->alpha = 0;
    grupo->rotation = Fabrica::rumbo(pos(*this), punto(meta));
}

void Proyectil::mover(double dt) {
    if (!grupo || grupo->removed() || velocidad <= 0) return;
    const Punto S = punto(inicio), T = punto(meta);
    if (parabola) {
        const double D = Fabrica::distancia(S, T);
        // u is the distance covered along the straight line from start to landing point. With D
        // 200 and a flight time of 1000, a 50 ms step adds 10. Past D the image is not moved
        // again, since impacto works from meta.
        vX -= D * dt / velocidad;
        const double u = S.x - vX;
        if (u < D) {
            const Punto q = Fabrica::puntoParabola(S, T, u);
            grupo->x = q.x;
            grupo->y = q.y;
        } else if (u == D) {
            grupo->x = T.x;
            grupo->y = T.y;
        }
        if (u >= D) impacto();
        return;
    }
    if (impactado) return;
    // Both axes advance by the same fraction of their whole span, so they arrive together after
    // velocidad game ms.
    grupo->x += (T.x - S.x) * dt / velocidad;
    grupo->y += (T.y - S.y) * dt / velocidad;
    if (chorro) {
        grupo->xScale += 0.9 * dt / velocidad;
        grupo->yScale += 0.9 * dt / velocidad;
        const double L = Fabrica::distancia(S, T), r = Fabrica::distancia(pos(*this), T);
        // Fades in during the first fifth of the path, reaching full after an eighth of the
        // flight, then fades out over the second half to reach 0 at the landing point.
        if (L < 1.25 * r) grupo->alpha = std::min(1.0, grupo->alpha + 8 * dt / velocidad);
        if (2 * r < L) grupo->alpha = std::max(0.0, grupo->alpha - 2 * dt / velocidad);
    }
    // Steps rarely hit the target exactly, so an axis has arrived once it reaches or passes it in
    // its direction of travel: from 100 to 40, 38 counts. An axis without travel counts from the
    // start.
    auto llegado = [](double s, double t, double p) { return s == t || (t > s ? p >= t : p <= t); };
    if (llegado(S.x, T.x, grupo->x) && llegado(S.y, T.y, grupo->y)) impacto();
}

void Proyectil::impacto() {
    if (impactado && !grupo) return;
    auto self = shared_from_this();   // destruir drops the controller's hold
    Control& c = *abuelo;
    const double s = c.timeScale;
    Criatura* blanco = c.getCriatura(objetivo);
    if (efecto) {
        // The effect goes into the target's layer, even if that creature has died, and otherwise
        // into the projectile's own.
        engine::DisplayObject* capa = blanco && blanco->grupo ? blanco->grupo->parent() : grupo->parent();
        c.nuevoEfecto(origen ? std::weak_ptr<void>(origen) : std::weak_ptr<void>(padre), *efecto, meta.x, meta.y, 0,
                      capa ? capa->shared_from_this() : nullptr, true);
    }
    impactado = true;

    // The firing unit's target list; a tower taken away since the launch has none.
    const std::vector<bool>* lista = nullptr;
    const std::vector<std::string>* ambito = nullptr;
    auto torre = padre.lock();
    if (origen) {
        lista = &origen->objetivos;
        ambito = &origen->info.ambito;
    } else if (torre && torre->padre && !torre->objetivos.empty()) {
        lista = &torre->objetivos;
        ambito = &torre->info.ambito;
    }
    // Damage of every kind, splash included, needs the aimed creature still alive; effect and
    // crater do not.
    if (blanco && blanco->isAlive && lista) {
        const Punto m = punto(meta);
        if (area) {
            const std::size_t n = lista->size();
            // Only the list's size matters here: it bounds the creature indices, which count from
            // 1.
            for (std::size_t k = 1; k <= n; ++k) {
                Criatura* o = c.getCriatura(static_cast<int>(k));
                if (!o || !o->isAlive) continue;
                bool clase = false;
                for (const std::string& a : *ambito) clase = clase || a == o->tipo;
                if (!clase) continue;
                const double dist = Fabrica::distancia({o->x(), o->y()}, m);
                if (chorro) {
                    if (dist <= o->info.radio) o->danyar(danyo.tipo, danyo.cantidad * (s > 1 ? s / 1.9 : 1));
                } else {
                    const double d = std::floor(dist);
                    const double R = alcance(o->info.radio, s) + alcance(extra, s);
                    // Splash falls off linearly to nothing at R. At normal speed, radius 16 and
                    // extra 40 give R 56, so a creature 14 away takes 75%.
                    if (d < R) o->danyar(danyo.tipo, danyo.cantidad * (1 - d / R));
                }
            }
        } else if (Fabrica::distancia({blanco->x(), blanco->y()}, m) <= alcance(blanco->info.radio, s)) {
            blanco->danyar(danyo.tipo, danyo.cantidad);
        }
    }
    if (crater) c.crearCrater(meta.x, meta.y, escalaCrater, meteorito);
    destruir();
}

// The controller is told last, since it may release the final reference to this object.
void Proyectil::destruir() {
    if (enterFrame) engine::frame::remove(enterFrame);
    enterFrame = 0;
    if (abuelo) abuelo->borrarProyectil(this);
}
