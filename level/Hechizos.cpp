// The spell bar: three spell buttons that show each spell's recharge, the loaded-spell slot in
// the claw, tracing a spell's shape to load it, the four casts, and the bar's per-frame step.
//
// A display (button or slot) shows its recharge with two half-disc covers over the icon's two
// halves. Ready: both covers beneath both halves. Spent: cover 2 sweeps over half 2 (from 180
// to 360 degrees) and then cover 1 over half 1 (from 0 to 180), in game time.
#include <algorithm>
#include <array>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/core.h"
#include "engine/timer.h"
#include "level/Estado.h"
#include "level/Hud.h"
#include "level/Juego.h"

namespace Juego {

namespace {

constexpr double kAlfaTapa = 0.6;
constexpr double kPulso = 0.0003;   // hint alpha per game ms

// Zero means no finger. This lives outside EstadoJuego, so reiniciarEstado() does not clear it;
// quitarMira() does.
int dedoMira = 0;   // the finger aiming a meteor rain

engine::ObjectPtr imagen(const std::string& archivo, double x, double y) {
    auto o = engine::display::newImage(INTERFAZ + archivo);
    o->x = x;
    o->y = y;
    return o;
}

engine::ObjectPtr tapa(double x, double y, double rotacion) {
    auto o = imagen("tapa.png", x, y);
    o->alpha = kAlfaTapa;
    o->rotation = rotacion;
    return o;
}

// A pointer here can outlive its display object, since removeSelf() leaves the shared pointer set,
// so a null check alone is not enough before drawing calls.
bool existe(const engine::ObjectPtr& o) { return o && !o->removed(); }

// Each object in turn goes to the top, so the list reads from bottom to top and its last entry
// ends up in front. Absent entries are skipped, which lets the slot, which has no frame, share
// these calls with the buttons.
void alFrente(std::initializer_list<engine::ObjectPtr> lista) {
    for (auto& o : lista)
        if (existe(o)) o->toFront();
}

// The list works in reverse here: the last entry ends up lowest. Given half 1, half 2, cover 1,
// cover 2, the drawing order from the bottom becomes cover 2, cover 1, half 2, half 1.
void alFondo(std::initializer_list<engine::ObjectPtr> lista) {
    for (auto& o : lista)
        if (existe(o)) o->toBack();
}

// The first half of the spent arrangement: half 2, cover 2, half 1, cover 1 (then the frame).
void marcarGastado(BotonMagia& b) {
    // The angles are left alone: a ready display already rests at 0 and 180 degrees, the starting
    // angles of a recharge. Half 2 is not in the list because it has to stay at the bottom, under
    // cover 2.
    b.lista = false;
    alFrente({b.tapa2, b.parte1, b.tapa1, b.borde});
}

// Upgrade keys such as "mina" or "meteoritos" are not the spell names held in tipo, such as
// "minamagica" or "lluviameteoritos". Without saved games the level is 0, so callers that need at
// least 1 raise it themselves.
int nivelMagia(const std::string& clave) {
    EstadoJuego& e = Estado();
    return e.partidas ? e.partidas->slot(e.slot).mejoras.magia(clave) : 0;
}

// The mine spell waits while the field holds as many mines as the slot's mine level.
bool minasAlTope() {
    // With mine level 2, one mine on the field gives false and two give true. Level 0 counts as
    // full even on an empty field.
    EstadoJuego& e = Estado();
    return e.control && nivelMagia("mina") <= e.control->minas;
}

void recargar(BotonMagia& b, double dt, bool ranura) {
    if (b.lista || !existe(b.tapa1) || !existe(b.tapa2)) return;
    // The clock stops here with the covers where they are, and carries on from the same angles
    // once the mine count drops below the level.
    if (b.tipo == "minamagica" && minasAlTope()) {
        if (ranura) engine::print(std::to_string(nivelMagia("mina")) + "\t" + std::to_string(Estado().control->minas));
        return;
    }
    const double T = tiempoMagias(b.tipo);
    // An unknown or unset spell has time 0; leaving here avoids the division by T below.
    if (T <= 0) return;
    // Cover 2's angle tells which half of the recharge is running: nonzero for the first, exactly
    // 0 for the second. T is the time of one half, so a mine (30000) turns 0.006 degrees per ms
    // and needs 60 s of game time in all.
    if (b.tapa2->rotation != 0) {
        b.tapa2->rotation += 180 / T * dt;
        if (b.tapa2->rotation >= 360) {
            b.tapa2->rotation = 0;
            // Cover 2 has now turned behind half 1. Raising half 2 puts it above cover 1, which
            // will slide behind it in the same way during the second sweep.
            alFrente({b.parte2, b.borde});
        }
    } else {
        b.tapa1->rotation += 180 / T * dt;
        if (b.tapa1->rotation >= 180) {
            // Both covers return to their starting angles before they are hidden, so that the next
            // spend only has to reorder the images. Any turn past 180 is dropped.
            b.tapa1->rotation = 0;
            b.tapa2->rotation = 180;
            b.lista = true;
            alFondo({b.parte1, b.parte2, b.tapa1, b.tapa2});
        }
    }
}

void llover(double cx, double cy) {
    EstadoJuego& e = Estado();
    if (!e.control || !e.vista.grupo) return;
    // The clamp matches the four rows of the meteor table, so level 0 still casts as level 1.
    const int L = std::clamp(nivelMagia("meteoritos"), 1, 4);
    for (const engine::Point& p : PuntosMeteoritos(L, cx, cy, engine::random)) {
        const int k = e.control->nuevoMeteorito(p.x, p.y, e.vista.grupo, L);
        // Launched before the next one moves the shared target.
        if (auto m = e.control->proyectiles.en(k)) m->disparar();
    }
}

engine::Point puntoMapa(double tx, double ty) {
    const engine::DisplayObject& g = *Estado().vista.grupo;
    // Undoes the view's pan and zoom; the group's origin stands for map point (900, 600). With the
    // group at (450, 300) and scale 0.5, a touch at (500, 300) gives 900 + 50 / 0.5 = 1000 and
    // 600. The view group must exist.
    return {900 + (tx - g.x) / g.xScale, 600 + (ty - g.y) / g.yScale};
}

bool toqueRanura(engine::TouchEvent& ev) {
    EstadoJuego& e = Estado();
    if (e.terminado || !e.interfaz || !e.control) return false;
    InterfazJuego& hud = *e.interfaz;
    BotonMagia& r = hud.magiaCargada;
    if (hud.modo == "pause" || !r.lista) return false;
    using engine::TouchPhase;
    // The press belongs to the spell from here on, so the fingers that pan and pinch the map are
    // dropped.
    OlvidarDedos();
    ocultarFondoMagia();
    if (r.tipo == "heroeolvidado" || r.tipo == "minamagica") {
        if (ev.phase == TouchPhase::Began) hud.fase = r.tipo == "heroeolvidado" ? "torre4" : "torre5";
        else if (ev.phase == TouchPhase::Cancelled) hud.fase.clear();
        return false;   // the press goes on to the HUD, which starts the ghost's drag
    }
    if (r.tipo == "detenereltiempo") {
        // Only the release casts, and the spell is spent in the same step, so the slot is no
        // longer ready for another touch.
        if (ev.phase == TouchPhase::Ended) {
            e.control->DetenerTiempo(nivelMagia("tiempo"));
            gastarHechizo();
        }
        return false;
    }
    // The meteor rain: the circle follows the finger over the map and the rain falls where
    // it is let go.
    switch (ev.phase) {
        case TouchPhase::Began: {
            // Clears an aim still in place, and its finger's focus, before dedoMira and the circle
            // are replaced.
            quitarMira();
            engine::input::setFocus(r.objeto, ev.id);
            dedoMira = ev.id;
            const int L = std::max(1, nivelMagia("meteoritos"));
            // The radius grows by 32 per level, like the reaches in PuntosMeteoritos: level 3
            // draws a circle of 96.
            r.radio = engine::display::newCircle(-32.0 * L, -32.0 * L, 32.0 * L);
            r.radio->fillColor = {250, 200, 100, 100};
            r.radio->name = "mira";
            e.vista.grupo->insert(r.radio);
            break;
        }
        case TouchPhase::Moved:
            if (existe(r.radio)) {
                const engine::Point p = puntoMapa(ev.x, ev.y);
                r.radio->x = p.x;
                r.radio->y = p.y;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // The circle doubles as the sign that an aim is active. Once quitarMira() has taken it
            // away, a late release casts nothing and spends nothing.
            if (existe(r.radio)) {
                // The centre is read first because the circle is gone two lines later.
                const double cx = r.radio->x, cy = r.radio->y;
                r.radio->removeSelf();
                r.radio.reset();
                llover(cx, cy);
                gastarHechizo();
                engine::input::setFocus(nullptr, ev.id);
            }
            break;
    }
    return true;
}

// A release on a shown spell button enters tracing mode for its spell.
bool toqueBoton(engine::TouchEvent& ev, int k) {
    EstadoJuego& e = Estado();
    if (ev.phase != engine::TouchPhase::Ended || e.terminado || !e.interfaz) return false;
    InterfazJuego& hud = *e.interfaz;
    BotonMagia& b = hud.botonMagia(k);
    // Buttons are created with alpha 0, so a positive alpha is the test for being shown. Readiness
    // is not tested: a spell still recharging can be traced too, and cargarHechizo() then copies
    // its progress.
    if (hud.modo == "pause" || !existe(b.objeto) || !(b.objeto->alpha > 0)) return false;
    OlvidarDedos();
    // A fade left from the previous trace would keep changing alpha and scale, so it is stopped
    // before both are reset.
    engine::transition::cancelAllOf(hud.magia_base.get());
    hud.magia_base->alpha = 0;
    hud.magia_base->xScale = hud.magia_base->yScale = 1;
    engine::transition::Params aparece;
    aparece.time = 250;
    aparece.alpha = 0.75;
    engine::transition::to(hud.magia_base, aparece);
    if (hud.magia_icono) hud.magia_icono->removeSelf();
    hud.magia_icono = imagen(b.tipo + ".png", b.objeto->x, b.objeto->y - 33 * engine::display::contentHeight() / 600);
    hud.magia_icono->alpha = 0.25;
    hud.magia_icono->name = "magia_icono";
    hud.grupo->insert(hud.magia_icono);
    hud.apareciendo = true;
    // This phase is what numeroTrazo() reads back to know which spell is being traced.
    hud.fase = "magia" + std::to_string(k);
    return false;
}

int numeroTrazo() {
    const std::string& f = Estado().interfaz->fase;
    // "magia2" gives 2. "torre4" has the same length but fails the prefix test and gives 0,
    // meaning no trace.
    return f.size() == 6 && f.rfind("magia", 0) == 0 ? f[5] - '0' : 0;
}

void finTrazo(int dedo) {
    InterfazJuego& hud = *Estado().interfaz;
    if (hud.magia_icono) hud.magia_icono->removeSelf();
    hud.magia_icono.reset();
    hud.magia.reset();
    // With the phase cleared, another attempt needs a new release on a spell button.
    hud.fase.clear();
    engine::input::setFocus(nullptr, dedo);
}

}  // namespace

// Game ms for one of the two cover sweeps, so the whole recharge lasts twice this: 40 s for
// "heroeolvidado".
double tiempoMagias(const std::string& hechizo) {
    if (hechizo == "heroeolvidado") return 20000;
    if (hechizo == "lluviameteoritos") return 40000;
    if (hechizo == "minamagica") return 30000;
    if (hechizo == "detenereltiempo") return 50000;
    return 0;
}

std::vector<engine::Point> PuntosMeteoritos(int nivel, double cx, double cy, const std::function<int(int)>& azar) {
    // Meteors at each reach, centre first: R = 32, 64, 96, 128.
    static const std::array<std::array<int, 4>, 4> kPorAlcance = {{{2, 0, 0, 0}, {1, 3, 0, 0}, {1, 1, 4, 0}, {1, 1, 0, 8}}};
    // Each row is added to the centre meteor: levels 1 to 4 give 3, 5, 7 and 11 in total.
    const auto& fila = kPorAlcance[static_cast<std::size_t>(std::clamp(nivel, 1, 4) - 1)];
    std::vector<engine::Point> v{{cx, cy}};
    auto desvio = [&](int R) {
        // Size and sign are separate draws, and each axis has its own, so R limits the offset
        // along each axis and not the distance from the centre.
        const int d = azar(R);
        return azar(2) == 1 ? d : -d;
    };
    for (std::size_t a = 0; a < fila.size(); ++a) {
        const int R = 32 * static_cast<int>(a + 1);
        for (int k = 0; k < fila[a]; ++k) {
            const double dx = desvio(R);
            const double dy = desvio(R);
            v.push_back({cx + dx, cy + dy});
        }
    }
    return v;
}

void crearBotonMagia(InterfazJuego& hud, int k, double x, double y) {
    EstadoJuego& e = Estado();
    BotonMagia& b = hud.botonMagia(k);
    // k counts from 1, so the list must already hold at least k spells.
    b.tipo = e.magiasDisponibles[static_cast<std::size_t>(k - 1)];
    b.lista = true;
    b.objeto = engine::display::newGroup();
    b.objeto->name = "magia" + std::to_string(k);
    b.borde = imagen("magias.png", 0, 0);
    b.tapa1 = tapa(0, 4, 0);
    b.tapa2 = tapa(0, 4, 180);
    b.parte1 = imagen(b.tipo + "1.png", -22, 4);
    b.parte2 = imagen(b.tipo + "2.png", 22, 4);
    // Later inserts are drawn above earlier ones: covers, halves, then frame, which is the ready
    // arrangement.
    for (auto& o : {b.tapa1, b.tapa2, b.parte1, b.parte2, b.borde}) b.objeto->insert(o);
    b.objeto->xScale = b.objeto->yScale = escalaHud();
    b.objeto->x = x;
    b.objeto->y = y;
    b.objeto->alpha = 0;
    // The listener keeps the number k and looks the button up in the current HUD at each touch, so
    // it holds no reference into this one.
    b.objeto->addTouchListener([k](engine::TouchEvent& ev) { return toqueBoton(ev, k); });
}

void crearRanura(InterfazJuego& hud, double x, double y) {
    EstadoJuego& e = Estado();
    BotonMagia& r = hud.magiaCargada;
    // The slot starts loaded with the first spell, so the list must not be empty.
    r.tipo = e.magiasDisponibles.front();
    r.lista = true;
    r.objeto = engine::display::newGroup();
    r.objeto->name = "magiaCargada";
    r.tapa1 = tapa(0, 0, 0);
    r.tapa2 = tapa(0, 0, 180);
    r.parte1 = imagen(r.tipo + "1.png", -22, 0);
    r.parte2 = imagen(r.tipo + "2.png", 22, 0);
    for (auto& o : {r.tapa1, r.tapa2, r.parte1, r.parte2}) r.objeto->insert(o);
    r.objeto->xScale = r.objeto->yScale = 1.12 * escalaHud();
    r.objeto->x = x;
    r.objeto->y = y;
    r.objeto->addTouchListener(toqueRanura);
}

void cargarHechizo(int n) {
    EstadoJuego& e = Estado();
    if (!e.interfaz || n < 1 || n > 3) return;
    InterfazJuego& hud = *e.interfaz;
    BotonMagia& r = hud.magiaCargada;
    const BotonMagia& b = hud.botonMagia(n);
    if (!existe(r.objeto) || !existe(r.parte1)) return;
    // Positions are taken from the old images before they are removed, and the new ones go in the
    // same places.
    const double p1x = r.parte1->x, p1y = r.parte1->y, p2x = r.parte2->x, t1x = r.tapa1->x, t1y = r.tapa1->y;
    for (auto& o : {r.tapa1, r.tapa2, r.parte1, r.parte2}) o->removeSelf();
    r.parte1 = imagen(b.tipo + "1.png", p1x, p1y);
    r.parte2 = imagen(b.tipo + "2.png", p2x, p1y);
    // A meteor button with cover 2 at 270 degrees is 20 s into its 80 s; the slot starts at 270 as
    // well and has 60 s left.
    r.tapa1 = tapa(t1x, t1y, b.tapa1 ? b.tapa1->rotation : 0);
    r.tapa2 = tapa(t1x, t1y, b.tapa2 ? b.tapa2->rotation : 180);
    r.tipo = b.tipo;
    r.lista = b.lista;
    // The slot takes over the button's recharge exactly: same covers, same arrangement.
    if (!r.lista && r.tapa2->rotation == 0) {
        // Second sweep: half 2 goes on top so that cover 1 can pass behind it.
        for (auto& o : {r.tapa2, r.parte1, r.tapa1, r.parte2}) r.objeto->insert(o);
    } else if (!r.lista) {
        // First sweep: cover 2 lies over half 2 but under half 1.
        for (auto& o : {r.parte2, r.tapa2, r.parte1, r.tapa1}) r.objeto->insert(o);
    } else {
        for (auto& o : {r.tapa1, r.tapa2, r.parte1, r.parte2}) r.objeto->insert(o);
    }
}

void gastarHechizo() {
    EstadoJuego& e = Estado();
    if (!e.interfaz || !existe(e.interfaz->magiaCargada.objeto)) return;   // the bar is gone
    InterfazJuego& hud = *e.interfaz;
    BotonMagia& r = hud.magiaCargada;
    r.lista = false;
    alFrente({r.tapa2, r.parte1, r.tapa1});
    // The button of the same spell is spent with the slot, so loading the spell again cannot skip
    // the recharge. The other buttons keep their own progress.
    for (int k = 1; k <= 3; ++k) {
        BotonMagia& b = hud.botonMagia(k);
        if (b.tipo != r.tipo) continue;
        marcarGastado(b);
        break;
    }
}

void topeMinas() {
    EstadoJuego& e = Estado();
    if (!e.interfaz || !minasAlTope()) return;
    for (int k = 1; k <= 3; ++k) {
        BotonMagia& b = e.interfaz->botonMagia(k);
        if (b.tipo != "minamagica") continue;
        marcarGastado(b);
        BotonMagia& r = e.interfaz->magiaCargada;
        // The slot is touched only if it holds the mine; another loaded spell stays usable at the
        // mine limit.
        if (r.tipo == "minamagica") {
            r.lista = false;
            alFrente({r.tapa2, r.parte1, r.tapa1});
        }
        break;
    }
}

void actualizarHechizos(double dt) {
    EstadoJuego& e = Estado();
    if (!e.interfaz) return;
    InterfazJuego& hud = *e.interfaz;
    if (existe(hud.magia_icono)) {
        auto& i = *hud.magia_icono;
        if (hud.apareciendo) {
            // The icon starts at 0.25 and takes 2500 game ms to reach 1; after that it swings
            // between 1 and 0.5, about 1667 ms each way.
            i.alpha += kPulso * dt;
            if (i.alpha > 1) {
                i.alpha = 1;
                hud.apareciendo = false;
            }
        } else {
            i.alpha -= kPulso * dt;
            if (i.alpha < 0.5) {
                i.alpha = 0.5;
                hud.apareciendo = true;
            }
        }
    }
    // Slot and buttons advance by the same step, which keeps a loaded spell and its button in time
    // with each other.
    recargar(hud.magiaCargada, dt, true);
    for (int k = 1; k <= 3; ++k) recargar(hud.botonMagia(k), dt, false);
}

bool empezarTrazo(engine::TouchEvent& ev) {
    InterfazJuego& hud = *Estado().interfaz;
    // False leaves the touch to the caller, as no spell was chosen for tracing.
    if (numeroTrazo() == 0) return false;
    hud.magia = Fabrica::nuevaMagia(ev.x, ev.y);
    if (!hud.magia) return false;
    hud.grupo->insert(2, hud.magia->grupo);
    // Focus is taken only once the stroke exists, so a failed start does not hold the finger.
    engine::input::setFocus(hud.grupo, ev.id);
    OlvidarDedos();
    return true;
}

bool moverTrazo(engine::TouchEvent& ev) {
    if (auto& m = Estado().interfaz->magia) m->mover(ev.x, ev.y);
    return true;
}

bool terminarTrazo(engine::TouchEvent& ev) {
    InterfazJuego& hud = *Estado().interfaz;
    const int n = numeroTrazo();
    // The shape is judged before the stroke is destroyed and before finTrazo() clears the phase
    // that n comes from. The test on n comes first so that botonMagia() is not asked for button 0.
    const bool casa = n > 0 && hud.magia && hud.magia->finalizar(hud.botonMagia(n).tipo);
    if (hud.magia) hud.magia->destruir();
    engine::transition::cancelAllOf(hud.magia_base.get());
    engine::transition::Params p;
    p.time = 250;
    p.alpha = 0;
    if (casa) {
        cargarHechizo(n);
        // A match makes the backdrop grow to double size as it fades; a miss only fades.
        p.xScale = p.yScale = 2;
    }
    engine::transition::to(hud.magia_base, p);
    finTrazo(ev.id);
    return true;
}

bool cancelarTrazo(engine::TouchEvent& ev) {
    InterfazJuego& hud = *Estado().interfaz;
    engine::transition::cancelAllOf(hud.magia_base.get());
    // A cancelled trace is not compared with any shape, and the backdrop vanishes at once without
    // a fade.
    hud.magia_base->alpha = 0;
    if (hud.magia) hud.magia->destruir();
    finTrazo(ev.id);
    return true;
}

void quitarTrazo() {
    InterfazJuego* hud = Estado().interfaz.get();
    // Without a HUD or a stroke nothing happens, so repeated calls do no harm. The phase is left
    // to the caller; FinJuego() clears it itself.
    if (!hud || !hud->magia) return;
    hud->magia->destruir();
    hud->magia.reset();
}

void quitarMira() {
    InterfazJuego* hud = Estado().interfaz.get();
    if (!hud || !hud->magiaCargada.radio) return;
    // The aim ends without a cast, so the spell stays loaded.
    hud->magiaCargada.radio->removeSelf();
    hud->magiaCargada.radio.reset();
    if (dedoMira) engine::input::setFocus(nullptr, dedoMira);
    dedoMira = 0;
}

}  // namespace Juego
