// Tower firing: the per-frame step that reloads, aims and fires; direct hits
// and lightning chains; looping sounds; statuses on ground tiles; magic mines.
#include <cmath>

#include "app/Global.h"
#include "battle/CatalogoProyectiles.h"
#include "battle/Control.h"
#include "battle/Criatura.h"
#include "battle/Fabrica.h"
#include "battle/TorrePartes.h"

namespace {

using Fabrica::Punto;

// Turns the tower's target flags into damage, projectiles, sprites and sound. The flag
// objetivos[n] stands for the creature that getCriatura gives for n + 1, which leaves index 0 free
// to mean no target. On each step atacar takes the first flagged creature, draws and aims the
// parts up to the first one with an origen, and calls disparar once reloj has passed
// info.cadencia. A shot that goes out sets reloj back to 0; one that does not is tried again on
// the next step. Mines run their fuse before all this and end in explotar.
constexpr double kFactorRayo = 1.9;
constexpr double kAlcanceCadena = 128;
constexpr double kFundidoCadena = 250;   // real ms
// All three are values of explotando, which holds two phases in one number: below 2000 it is a
// fuse running down from 1000, from 2000 on a delay counting up past 2500.
constexpr double kMecha = 1000, kInicioRetardo = 2000, kFinRetardo = 2500;

Punto puntoDe(const Criatura& c) { return {c.x(), c.y()}; }

// These types hold one continuous sound that atacar starts, pauses and resumes, so disparar must
// not play a sound per shot for them.
bool sonidoEnBucle(const std::string& tipo) { return Fabrica::esLanzallamas(tipo) || Fabrica::esRayo(tipo); }

Global::Sonido sonidoDe(const Control& c, const std::string& tipo) {
    auto it = c.sonidosTorres.find(tipo);
    return it == c.sonidosTorres.end() ? nullptr : it->second;
}

engine::DisplayObject* capaDe(const Criatura& c) { return c.grupo ? c.grupo->parent() : nullptr; }

// A chain bolt sprite stretched from a to b, moved into a's layer and faded.
void dibujarCadena(const engine::ObjectPtr& bolt, Punto a, Punto b, engine::DisplayObject* capa) {
    if (!bolt) return;
    const double d = Fabrica::distancia(a, b);
    // The sprite covers 64 units at scale 1, so a hop of 128 gives a scale of 2. It is placed by
    // its centre, hence the midpoint below.
    bolt->yScale = d / 64;
    bolt->rotation = Fabrica::rumbo(a, b);
    bolt->x = (a.x + b.x) / 2;
    bolt->y = (a.y + b.y) / 2;
    bolt->alpha = 1;
    if (capa) capa->insert(bolt);
    // A fade still running from an earlier shot would keep lowering the alpha just restored, so it
    // goes before the new one starts.
    engine::transition::cancelAllOf(bolt.get());
    engine::transition::Params p;
    p.time = kFundidoCadena;
    p.alpha = 0;
    engine::transition::to(bolt, p);
}

// An `atacante` sprite played once per shot.
void mostrarAtacanteUnaVez(VistaParte& v, const Fabrica::ParteTorre& p) {
    // Only sprites whose animation runs once are restarted here; looping ones are left alone.
    if (!p.atacante || !p.animacion || p.animacion->bucle != 1 || !v.objeto || !v.objeto->sprite()) return;
    v.objeto->alpha = 1;
    v.objeto->sprite()->setSequence("ciclo");
    v.objeto->sprite()->play();
}

}  // namespace

// The main bolt, from the visited part's point to the target.
static void dibujarRayo(Torre& t, std::size_t k, Punto objetivo) {
    if (!t.rayos || !t.rayos->grupo) return;
    Rayos& r = *t.rayos;
    const Fabrica::ParteTorre& p = t.info.partes[k];
    const Punto q{t.x + p.x, t.y + p.y};
    const double d = Fabrica::distancia(q, objetivo);
    r.grupo->alpha = 1;
    r.grupo->rotation = Fabrica::rumbo(q, objetivo);
    const int segmentos = d > 64 ? 3 : d > 32 ? 2 : 1;
    // Only the first three entries belong to the main bolt; cadena uses entries 3 and 4 for its
    // hops.
    for (int s = 0; s < 3 && s < static_cast<int>(r.partes.size()); ++s) r.partes[s]->alpha = s < segmentos ? 1 : 0;
    // Each hidden segment adds 32 to the length, so that the visible ones alone span the distance.
    // At 80 all three show and the scale is 80/96; at 48 two show with 80/96; at 20 one shows with
    // 84/96.
    r.grupo->yScale = d > 64 ? d / 96 : d > 32 ? (d + 32) / 96 : (d + 64) / 96;
    r.grupo->toFront();
}

// Statuses of the type on every live target standing on one of the tower's tiles.
static void estadosEnBaldosas(Torre& t) {
    if (t.info.estados.empty() || !t.padre) return;
    const auto& baldosas = t.tieneZarzas ? t.zarzas : t.nieve;
    if (baldosas.empty()) return;
    for (std::size_t n = 0; n < t.objetivos.size(); ++n) {
        if (!t.objetivos[n]) continue;
        Criatura* c = t.padre->getCriatura(static_cast<int>(n) + 1);
        if (!c || !c->isAlive) continue;
        // Offset of the creature's cell from the tower's, with fractions cut off. A creature in
        // (5, 4) and a tower in (4, 4) give di 1, dj 0; an offset that is not in VECINOS gets no
        // status.
        const int di = static_cast<int>(c->i) - t.i, dj = static_cast<int>(c->j) - t.j;
        for (const Fabrica::Vecino& v : Fabrica::VECINOS) {
            if (v.di != di || v.dj != dj) continue;
            if (baldosas.count(v.clave))
                for (const std::string& e : t.info.estados) c->aplicarEfecto(e);
            break;
        }
    }
}

// First true flag from index `desde`, whose creature passes `ok`.
template <class Ok>
static int primerObjetivo(const Torre& t, Ok ok) {
    // Needs a non-null padre. Whether the creature is alive is not checked here: a caller that
    // cares must test it in ok.
    for (std::size_t n = 0; n < t.objetivos.size(); ++n) {
        if (!t.objetivos[n]) continue;
        Criatura* c = t.padre->getCriatura(static_cast<int>(n) + 1);
        if (c && ok(*c)) return static_cast<int>(n) + 1;
    }
    return 0;
}

static void cadena(Torre& t, Criatura& t1, double cantidad, const std::string& tipoDanyo) {
    const int saltos = Fabrica::nivelRayo(t.info.tipo);
    if (saltos < 1 || !t.rayos) return;
    Control& c = *t.padre;
    // At a raised game speed lightning damage is multiplied by 1.9. The amount passed in is the
    // unscaled one, so the factor is applied once per hop: 60 gives 30 and then 20 at normal
    // speed, 57 and 38 when faster.
    const double factor = c.timeScale > 1 ? kFactorRayo : 1;
    const Punto p1 = puntoDe(t1);
    const int k2 = primerObjetivo(t, [&](const Criatura& o) {
        return &o != &t1 && Fabrica::distancia(puntoDe(o), p1) <= kAlcanceCadena;
    });
    if (k2 == 0) return;
    Criatura* t2 = c.getCriatura(k2);
    // Keeps the second creature valid through danyar, since it is compared and its layer read
    // again for the next hop.
    auto guarda2 = t2->shared_from_this();
    const Punto p2 = puntoDe(*t2);
    const double d12 = Fabrica::distancia(p1, p2);
    if (t.rayos->partes.size() > 3) dibujarCadena(t.rayos->partes[3], p1, p2, capaDe(t1));
    t2->danyar(tipoDanyo, cantidad / 2 * factor);
    if (saltos < 2) return;
    // The second hop may be no longer than the first: if that one measured 90, the third creature
    // must stand within 90 of the second, even though the first hop could reach 128.
    const int k3 = primerObjetivo(t, [&](const Criatura& o) {
        return &o != &t1 && &o != t2 && Fabrica::distancia(puntoDe(o), p2) <= d12;
    });
    if (k3 == 0) return;
    Criatura* t3 = c.getCriatura(k3);
    if (t.rayos->partes.size() > 4) dibujarCadena(t.rayos->partes[4], p2, puntoDe(*t3), capaDe(*t2));
    t3->danyar(tipoDanyo, cantidad / 3 * factor);
}

// The shot of the firing part k at target index `blanco`.
static void disparar(Torre& t, std::size_t k, int blanco) {
    Control& c = *t.padre;
    const Fabrica::ParteTorre& p = t.info.partes[k];
    VistaParte& v = t.partes[k];
    Criatura* objetivo = c.getCriatura(blanco);
    if (!objetivo) return;
    // Holds the target through its own damage, because its statuses and the chain still use it
    // afterwards.
    auto guarda = objetivo->shared_from_this();
    const bool sonido = Global::getConfig().sonido;
    const std::string& tipo = t.info.tipo;

    // A throwing part that fires before it ever aimed takes its aim now.
    if (p.patron == "prespegiro" && v.anterior.empty()) Fabrica::apuntar(t, k, puntoDe(*objetivo));

    if (sonido && !sonidoEnBucle(tipo)) {
        if (auto s = sonidoDe(c, tipo)) {
            const double vol = c.volumenPosicional(t.x, t.y, t.info.volumen.value_or(1));
            if (vol > 0.1) Global::reproducirSonido(s, c.tono(), vol, 0);
        }
    }

    const Punto salida = Fabrica::puntoDisparo(t, k);
    if (p.efecto) {
        auto grupoTorre = t.grupo && t.grupo->parent() ? t.grupo->parent()->shared_from_this() : nullptr;
        if (p.fogonazo) {
            // The last argument is true for headings from 90 to 270 inclusive, such as 180, and
            // false for 45 or 300.
            const double a = Fabrica::rumboParte(t, k);
            c.nuevoEfecto(t.weak_from_this(), *p.efecto, salida.x, salida.y, a, grupoTorre, !(a < 90 || a > 270));
        } else {
            // An effect that is not a muzzle flash goes to the target, shifted ahead along its
            // walking direction by its speed value.
            const Punto delante = Fabrica::adelantar(puntoDe(*objetivo), objetivo->direccion, objetivo->info.velocidad);
            auto capa = capaDe(*objetivo);
            c.nuevoEfecto(t.weak_from_this(), *p.efecto, delante.x, delante.y, 0,
                          capa ? capa->shared_from_this() : nullptr, false);
        }
    }

    if (p.directo) {
        const double cantidad = p.directo->cantidad * (Fabrica::esRayo(tipo) && c.timeScale > 1 ? kFactorRayo : 1);
        objetivo->danyar(p.directo->tipo, cantidad);
        // Also on a target the hit killed: a creature raised later comes back with them.
        for (const std::string& e : t.info.estados) objetivo->aplicarEfecto(e);
        t.reloj = 0;
        cadena(t, *objetivo, p.directo->cantidad, p.directo->tipo);
        mostrarAtacanteUnaVez(v, p);
        return;
    }
    if (p.multidisparo) {
        // The loop runs on a copy, so changes to the tower's flags while projectiles are made
        // cannot disturb it.
        const std::vector<bool> flags = t.objetivos;
        for (std::size_t n = 0; n < flags.size(); ++n) {
            if (!flags[n]) continue;
            const int slot = c.nuevoProyectil(t, salida.x, salida.y, static_cast<int>(n) + 1);
            auto pr = c.proyectiles.en(slot);
            // One projectile that leaves is enough to restart the reload for the whole volley.
            if (pr && pr->disparar()) t.reloj = 0;
        }
        return;
    }
    const int slot = c.nuevoProyectil(t, salida.x, salida.y, blanco);
    auto pr = c.proyectiles.en(slot);
    if (!pr || !pr->disparar()) return;
    t.reloj = 0;
    mostrarAtacanteUnaVez(v, p);
    if (p.patron == "prespegiro" && p.lanzadora) {
        for (const char* o : Fabrica::ORIENTACIONES)
            if (auto& f = v.facetas[o]) f->alpha = 0;
        if (v.roca) v.roca->alpha = 0;
        if (v.lanzar) v.lanzar->removeSelf();   // replaced, never stacked
        // The file name contains the facing held in anterior, which is why a part that never aimed
        // has to aim before this point.
        v.lanzar = engine::display::newImage(std::string(Fabrica::CARPETA_TORRES) + p.imagen + v.anterior + "_lanzar.png");
        v.lanzar->x = p.x;
        v.lanzar->y = p.y;
        v.lanzar->rotation = Fabrica::rumboParte(t, k);
        t.grupo->insert(v.lanzar);
        v.lanzado = true;
    }
}

// A magic mine's fuse: true when the step ends here.
static bool mecha(Torre& t, double dt) {
    Control& c = *t.padre;
    if (!t.explotando) {
        // The fuse is lit only by a live target in the mine's own cell. Once lit it burns on even
        // if that creature leaves.
        if (primerObjetivo(t, [&](const Criatura& o) {
                return o.isAlive && static_cast<int>(o.i) == t.i && static_cast<int>(o.j) == t.j;
            }))
            t.explotando = kMecha;
        return false;
    }
    if (*t.explotando < kInicioRetardo) {
        *t.explotando -= dt;
        // With steps of 16 the fuse goes below 0 on the 63rd, at -8. Effect, crater and sound come
        // now; the damage waits for the second phase.
        if (*t.explotando >= 0) return false;
        auto grupo = t.grupo && t.grupo->parent() ? t.grupo->parent()->shared_from_this() : nullptr;
        c.nuevoEfecto(t.weak_from_this(), "minamagica", t.x, t.y, 0, grupo, true);
        c.crearCrater(t.x, t.y, 1.25, false);
        c.reproducirMina(t);
        t.explotando = kInicioRetardo;
        return true;
    }
    *t.explotando += dt;
    // From 2000 in steps of 16, the 32nd reaches 2512 and sets off the damage.
    if (*t.explotando > kFinRetardo) {
        t.explotar();
        return true;
    }
    return false;
}

void Torre::atacar(double dt) {
    if (objetivos.empty() || !padre) return;
    auto guarda = shared_from_this();   // a blast removes the tower from the list mid-step
    Control& c = *padre;
    const std::string& tipoTorre = info.tipo;
    if (Fabrica::esMina(tipoTorre) && mecha(*this, dt)) return;

    const int blanco = primerObjetivo(*this, [](const Criatura&) { return true; });
    const bool sonidoOn = Global::getConfig().sonido;
    const Global::Sonido bucle = sonidoEnBucle(tipoTorre) ? sonidoDe(c, tipoTorre) : nullptr;
    // Returns before reloj is advanced, so reloading stands still without a target and goes on
    // from the same value when one appears. Blinking parts still get their time.
    if (blanco == 0) {
        if (rayos && rayos->grupo) rayos->grupo->alpha = 0;
        if (sonidoOn && bucle && sonido) Global::pausarSonido(sonido);
        for (std::size_t k = 0; k < partes.size(); ++k) {
            const Fabrica::ParteTorre& p = info.partes[k];
            if (p.patron == "intermitente") Fabrica::parpadear(partes[k], dt);
            else if (p.patron == "animado" && p.atacante && (!p.animacion || p.animacion->bucle != 1) && partes[k].objeto)
                partes[k].objeto->alpha = 0;
        }
        return;
    }
    Criatura* objetivo = c.getCriatura(blanco);
    const Punto T = puntoDe(*objetivo);

    if (sonidoOn && bucle) {
        // The handle is kept in sonido, so the loop is started once and from then on only paused
        // and resumed.
        if (!sonido) {
            const double v = std::max(0.0, c.volumenPosicional(x, y, info.volumen.value_or(1)));
            sonido = Global::reproducirSonido(bucle, c.tono(), v, -1);
        } else {
            Global::resumirSonido(sonido);
        }
    }

    for (std::size_t k = 0; k < partes.size(); ++k) {
        const Fabrica::ParteTorre& p = info.partes[k];
        // The parts share one bolt, so each call overwrites the last and the bolt ends up starting
        // at the firing part.
        dibujarRayo(*this, k, T);
        Fabrica::presentarParte(*this, k, T, dt);
        estadosEnBaldosas(*this);
        if (!p.origen) continue;
        reloj += dt;
        // The comparison is strict and the excess is dropped: with a cadence of 500 and steps of
        // 16 the shot comes at 512.
        if (reloj > info.cadencia) {
            disparar(*this, k, blanco);
        } else if (p.atacante && p.animacion && p.animacion->bucle == 1 && reloj > p.animacion->tiempo) {
            // reloj counts from the last shot, so past the animation's time the single run is over
            // and the sprite is hidden until the next shot.
            if (auto& o = partes[k].objeto) {
                o->alpha = 0;
                if (o->sprite()) o->sprite()->pause();
            }
        }
        // One firing part per tower: reloj is advanced once per step, and parts after this one are
        // not visited.
        break;
    }
}

void Torre::explotar() {
    // explotada lets the blast happen once, however often this is called.
    if (!padre || explotada) return;
    explotada = true;
    Control& c = *padre;
    const char u = info.tipo.empty() ? '1' : info.tipo.back();
    const int nivel = u >= '0' && u <= '9' ? u - '0' : 1;
    // The level is the last character of the type if it is a digit, otherwise 1. A type ending in
    // 2 deals 1200 * 9 = 10800, one without a digit 3600.
    const double cantidad = 1200 * std::pow(3.0, nivel);
    const std::vector<bool> flags = objetivos;
    for (std::size_t n = 0; n < flags.size(); ++n) {
        if (!flags[n]) continue;
        Criatura* o = c.getCriatura(static_cast<int>(n) + 1);
        if (o && o->isAlive && static_cast<int>(o->i) == i && static_cast<int>(o->j) == j) o->danyar("magico", cantidad);
    }
    c.explotarTorre(*this);
}
