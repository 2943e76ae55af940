// The tower object: construction from its parts, the range sensor and its
// target flags, the tap, and how each kind of part aims and blinks.
#include "battle/Torre.h"

#include <cmath>

#include "battle/CatalogoProyectiles.h"
#include "battle/Control.h"
#include "battle/Criatura.h"
#include "battle/Fabrica.h"
#include "battle/Sensores.h"
#include "battle/Sprites.h"
#include "battle/TorrePartes.h"

namespace Fabrica {

namespace {

const std::string kCarpeta = CARPETA_TORRES;

engine::ObjectPtr imagenParte(const ParteTorre& p) {
    auto img = engine::display::newImage(kCarpeta + p.imagen);
    if (p.escala) img->xScale = img->yScale = *p.escala;
    return img;
}

// Appends exactly one VistaParte per catalogue part, whatever its pattern. Called in catalogue
// order, this keeps t.partes[k] and t.info.partes[k] the same part, which the aiming functions
// below rely on.
void construirParte(Torre& t, Control& c, const ParteTorre& p) {
    VistaParte v;
    v.patron = p.patron;
    v.x = p.x;
    v.y = p.y;
    if (p.patron == "prespegiro") {
        for (const char* o : ORIENTACIONES) {
            auto img = engine::display::newImage(kCarpeta + p.imagen + o + ".png");
            if (p.descentrado) img->setReferencePoint(engine::RefPoint::BottomCenter);
            img->x = p.x;
            img->y = p.y;
            // All eight facings lie on the same spot; the tower starts facing up, with the other
            // seven transparent until apuntar fades them in.
            img->alpha = std::string_view(o) == "arri" ? 1 : 0;
            t.grupo->insert(img);
            v.facetas[o] = img;
        }
        v.objeto = v.facetas["arri"];
        if (p.lanzadora) {
            const Desplazamiento arri = p.orientacion("arri").value_or(Desplazamiento{});
            engine::ObjectPtr roca;
            if (t.info.proyectil == "roca3") {
                roca = nuevoSprite(HojaRocaAnimada());
                if (c.timeScale > 0) roca->sprite()->play();
            } else if (auto img = imagenRoca(t.info.proyectil)) {
                roca = engine::display::newImage(*img);
            }
            if (roca) {
                roca->x = p.x + arri.x;
                roca->y = p.y + arri.y;
                // The rock waits unseen at the "arri" offset; apuntar moves it with the aim and
                // shows it once the reload is far enough along.
                roca->alpha = 0;
                t.grupo->insert(roca);
                v.roca = roca;
            }
        }
    } else if (p.patron == "animado") {
        auto spr = nuevoSprite(HojaParte(p));
        if (p.escala) spr->xScale = spr->yScale = *p.escala;
        if (c.timeScale > 0) spr->sprite()->play();
        // An attacking animation stays hidden until presentarParte has a target to show it for.
        if (p.atacante) spr->alpha = 0;
        spr->x = p.x;
        spr->y = p.y;
        t.grupo->insert(spr);
        v.objeto = spr;
    } else {
        auto img = imagenParte(p);
        img->x = p.x;
        img->y = p.y;
        t.grupo->insert(img);
        v.objeto = img;
    }
    t.partes.push_back(std::move(v));
}

// The bolt group of a lightning type: three stacked segments and the chain bolts.
void construirRayos(Torre& t, const ParteTorre& p) {
    Rayos r;
    r.grupo = engine::display::newGroup();
    for (const SegmentoRayo& s : SegmentosRayo(t.info.tipo)) {
        auto spr = nuevoSprite(s.hoja);
        spr->x = s.x;
        spr->y = s.y;
        spr->alpha = 0;
        spr->sprite()->play();
        r.grupo->insert(spr);
        r.partes.push_back(spr);
    }
    r.grupo->setReferencePoint(engine::RefPoint::BottomCenter);
    // The bolts are not put inside the tower's own group, so their position is the tower's map
    // position plus the part's offset. Whoever places the tower must insert this group too, as
    // upgradearTorre does.
    r.grupo->x = t.x + p.x;
    r.grupo->y = t.y + p.y;
    r.grupo->alpha = 0;
    t.rayos = std::move(r);
}

}  // namespace

std::shared_ptr<Torre> crearTorre(Control& control, const std::string& tipo, int i, int j, double x, double y) {
    auto t = std::make_shared<Torre>();
    auto info = crearInfoTorre(tipo);
    if (!info) engine::print("Unknown tower type \"" + tipo + "\": built without parts");
    // Torre::destruir takes this one back, judging by info.tipo, so the type must be stored in
    // info even when the catalogue has no entry for it.
    if (esMina(tipo)) control.minas += 1;
    t->padre = &control;
    t->id = tipo + "|" + std::to_string(i) + "|" + std::to_string(j);
    if (info) t->info = *info;
    t->info.tipo = tipo;
    t->reloj = 0;
    t->tipo = "torre";
    // One flag per creature, initial and summoned, all starting as not in range; the sensor
    // contacts set them later.
    t->objetivos.assign(static_cast<std::size_t>(std::max(0, control.numInicial + control.numInvocados)), false);
    t->i = i;
    t->j = j;
    t->x = x;
    t->y = y;
    t->grupo = engine::display::newGroup();
    t->grupo->name = t->id;
    for (const ParteTorre& p : t->info.partes) {
        construirParte(*t, control, p);
        // The first origin part of a lightning type gets the bolts; further origin parts leave
        // them alone. t.x and t.y must be set before this loop, since the bolts are placed from
        // them.
        if (p.origen && esRayo(tipo) && !t->rayos) construirRayos(*t, p);
    }
    t->grupo->x = x;
    t->grupo->y = y;
    // The tower holds its group and the group holds these callbacks; a strong pointer inside them
    // would form a cycle and keep the tower alive after its removal.
    std::weak_ptr<Torre> debil = t;
    auto& cuerpo = engine::physics::addBody(
        t->grupo, t->info.radio, "torre",
        [debil](const engine::CollisionEvent& e) {
            if (auto self = debil.lock()) self->alContacto(e);
        },
        std::weak_ptr<void>(std::static_pointer_cast<void>(t)));
    Sensores::filtrarTorre(cuerpo, t->info.ambito);
    t->grupo->addTapListener([debil](engine::TapEvent&) {
        auto self = debil.lock();
        // destruir clears padre, so a tap reaching a removed tower is left unhandled.
        if (!self || !self->padre) return false;
        self->padre->seleccionarTorre(*self);
        return true;
    });
    return t;
}

// ------------------------------------------------------------------ presentation

double rumboParte(const Torre& t, std::size_t k) {
    const VistaParte& v = t.partes[k];
    // For an eight-facing part this is the dominant facing, which apuntar has turned to the last
    // bearing; before the first aim it is still unturned.
    if (v.objeto) return v.objeto->rotation;
    return 0;
}

void subirPartesTras(Torre& t, std::size_t k) {
    for (std::size_t n = k + 1; n < t.partes.size(); ++n) {
        VistaParte& v = t.partes[n];
        if (v.patron == "prespegiro") {
            for (const char* o : ORIENTACIONES)
                if (auto& f = v.facetas[o]) f->toFront();
        } else if (v.objeto) {
            v.objeto->toFront();
        }
    }
}

void parpadear(VistaParte& v, double dt) {
    if (!v.objeto) return;
    // A full fade takes 800 units of dt each way. At alpha 0.01 and dt 16 the step of 0.02
    // overshoots to -0.01, which is clamped to 0 and turns the fade upwards.
    double a = v.objeto->alpha + (v.transparente ? dt / 800 : -dt / 800);
    if (a < 0) {
        a = 0;
        v.transparente = true;
    } else if (a > 1) {
        a = 1;
        v.transparente = false;
    }
    v.objeto->alpha = a;
}

void apuntar(Torre& t, std::size_t k, Punto objetivo) {
    VistaParte& v = t.partes[k];
    const ParteTorre& p = t.info.partes[k];
    const double a = rumbo(puntoTorre(t), objetivo);
    // A new aim after a launch first removes the thrown object's display, so that the next throw
    // starts clean.
    if (p.lanzadora && v.lanzado) {
        if (v.lanzar) v.lanzar->removeSelf();
        v.lanzar.reset();
        v.lanzado = false;
    }
    for (const char* o : ORIENTACIONES) {
        auto& f = v.facetas[o];
        f->rotation = a;
        f->alpha = 0;
    }
    const Fundido fu = fundido(a);
    auto& dominante = v.facetas[ORIENTACIONES[fu.dominante]];
    auto& encima = v.facetas[ORIENTACIONES[fu.encima]];
    // The partial facing may be either limit of the sector, so its opacity is taken from the
    // matching side. It is raised over the dominant one, which stays opaque so the ground does not
    // show through.
    encima->alpha = fu.encima == fu.inferior ? fu.alfaInferior : fu.alfaSuperior;
    encima->toFront();
    dominante->alpha = 1;
    v.anterior = ORIENTACIONES[fu.dominante];
    v.objeto = dominante;
    // Raising a facing to the front also puts it above the parts listed after it; those are raised
    // again in order to restore the stacking.
    subirPartesTras(t, k);
    if (p.lanzadora && v.roca) {
        const Desplazamiento o = p.orientacion(v.anterior).value_or(Desplazamiento{});
        // girar turns counter-clockwise on screen, hence 360 - a for a clockwise bearing: at a =
        // 90 an offset of (0, -10) becomes (10, 0), to the right.
        const Punto q = girar(p.x, p.y, o.x, o.y, 360 - a);
        v.roca->x = q.x;
        v.roca->y = q.y;
        v.roca->rotation = a;
        // With cadencia 1500 the rock appears once reloj passes 1000.
        if (t.reloj > t.info.cadencia / 1.5) {
            v.roca->alpha = 1;
            v.roca->toFront();
        }
    }
}

void presentarParte(Torre& t, std::size_t k, Punto objetivo, double dt) {
    VistaParte& v = t.partes[k];
    const ParteTorre& p = t.info.partes[k];
    if (p.patron == "giro") {
        if (v.objeto) v.objeto->rotation = rumbo(puntoTorre(t), objetivo);
    } else if (p.patron == "animado") {
        if (p.atacante && (!p.animacion || p.animacion->bucle != 1) && v.objeto) v.objeto->alpha = 1;
    } else if (p.patron == "intermitente") {
        if (p.atacante) {
            if (v.objeto) v.objeto->alpha = 1;
        } else {
            parpadear(v, dt);
        }
    } else if (p.patron == "prespegiro") {
        // A launcher holds its last pose for the first half of the reload: with cadencia 1500 it
        // follows the target again after 750.
        if (!p.lanzadora || t.reloj > t.info.cadencia / 2.0) apuntar(t, k, objetivo);
    }
}

Punto puntoDisparo(const Torre& t, std::size_t k) {
    const VistaParte& v = t.partes[k];
    const ParteTorre& p = t.info.partes[k];
    const Punto P = puntoTorre(t);
    if (p.patron == "prespegiro") {
        if (p.lanzadora) {
            if (v.roca) return {P.x + v.roca->x, P.y + v.roca->y};
            return P;
        }
        if (p.fogonazo) {
            const Desplazamiento o = p.orientacion(v.anterior.empty() ? "arri" : v.anterior).value_or(Desplazamiento{});
            // Here the offset's positive y runs along the aim, hence 180 and not 360: at bearing
            // 90, (0, 10) becomes (10, 0). ajuste lengthens it in that direction.
            const Punto q = girar(p.x, p.y, o.x, o.y + p.ajuste.value_or(0), 180 - rumboParte(t, k));
            return {P.x + q.x, P.y + q.y};
        }
        return P;
    }
    return {P.x + p.x, P.y + p.y};
}

}  // namespace Fabrica

// Sensor contacts keep the target flags: live creatures of the classes the type hits.
void Torre::alContacto(const engine::CollisionEvent& e) {
    if (!padre || !e.otherBody) return;
    const std::string& clase = e.otherBody->tipo;
    if (clase.empty() || clase == "torre" || !info.alcanza(clase)) return;
    auto dueno = e.otherBody->owner.lock();
    if (!dueno) return;
    // The owner is held as void, so the class test above is what makes this cast valid.
    auto c = std::static_pointer_cast<Criatura>(dueno);
    if (!c->isAlive) return;
    const int k = padre->indiceCriatura(c.get());
    if (k == 0) return;
    // Any phase other than Began clears the flag. Contacts of dead or unlisted creatures have
    // returned earlier and change nothing.
    marcarObjetivo(k, e.phase == engine::CollisionPhase::Began);
}
