// The battle's HUD: the gold, wave and lives counters, the speed buttons, the bar of tower
// buttons (and the switch to the spell bar), and the touch handler through which a tower, the
// hero or a magic mine is dragged onto the field and built.
#include <cmath>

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

const engine::Color kTextoHud{227, 214, 158, 255};
const engine::Color kSombra{0, 0, 0, 200};
const engine::Color kBlanco{255, 255, 255, 255};
// Tint of a tower icon the gold can't pay for; griseiar sets it together with valida = false, so
// look and behaviour change as a pair.
const engine::Color kGris{150, 150, 150, 150};

constexpr double kComprobacion = 300;   // real ms a ghost rests on a cell before it is checked

bool contiene(const std::string& s, std::string_view parte) { return s.find(parte) != std::string::npos; }

// One second, the same as the delay after which Construir sells the old hero. Changing one without
// the other would sell the hero half faded, or leave it standing invisible.
void fundir(const engine::ObjectPtr& o, double alpha) {
    engine::transition::Params p;
    p.time = 1000;
    p.alpha = alpha;
    engine::transition::to(o, p);
}

engine::ObjectPtr texto(const std::string& t, double x, double y, double size, engine::Color color) {
    auto o = engine::display::newText(t, x, y, Global::getFuente(), size);
    o->textColor = color;
    return o;
}

engine::ObjectPtr imagen(const std::string& archivo, double x, double y, const std::string& nombre) {
    auto o = engine::display::newImage(INTERFAZ + archivo);
    o->x = x;
    o->y = y;
    o->name = nombre;
    return o;
}

// Only the first three loadout entries have buttons; CargarTorres appends the hero and the mine
// behind them. With arco, catapulta, ballesta, the type "catapulta" gives 2, while a hero or mine
// type gives 0.
int botonDe(const std::string& tipo) {
    const auto& t = Estado().torresDisponibles;
    for (int k = 1; k <= 3 && k <= static_cast<int>(t.size()); ++k)
        if (t[static_cast<std::size_t>(k - 1)] == tipo) return k;
    return 0;
}

// Works one way: buttons are turned off, and one that can be paid for again is left as it was.
// Gold equal to the cost still counts as enough. Needs the control, the HUD and at least three
// loadout entries.
void griseiar() {
    EstadoJuego& e = Estado();
    for (int k = 1; k <= 3; ++k) {
        if (e.control->oro >= Fabrica::CosteTorre(e.torresDisponibles[static_cast<std::size_t>(k - 1)])) continue;
        BotonTorre& b = e.interfaz->boton(k);
        b.valida = false;
        if (b.icono) b.icono->tint = kGris;
    }
}

void mostrarCuadros(double alpha) {
    for (auto& c : Estado().cuadros)
        if (c) c->alpha = alpha;
}

// Dropping the pointer also disarms a check still pending for this ghost, because comprobarSitio
// compares its ghost with hud.avatar. Calling it with no ghost does nothing, but the HUD must
// exist.
void quitarAvatar() {
    InterfazJuego& hud = *Estado().interfaz;
    if (hud.avatar) hud.avatar->borrar();
    hud.avatar.reset();
}

// The ghost is drawn between the rows: on top of its row's layer, or of the map off the grid.
void colocarAvatar(Avatar& a) {
    // Rows count from 1 and index profundidad directly. On a map 8 rows high, j = 8 goes into
    // layer 8, while j = 0 or 9 goes into the map group.
    EstadoJuego& e = Estado();
    if (!a.grupo) return;
    if (a.j >= 1 && a.j <= e.datos->alto) e.vista.profundidad[static_cast<std::size_t>(a.j)]->insert(a.grupo);
    else e.vista.grupo->insert(a.grupo);
}

// The first test the cell fails, in the check's order; "" when it passes them all.
std::string motivoSitio(const std::string& tipo, int i, int j) {
    // The limits come first so that the grid lookups below see only cells that exist. The first
    // failure hides later ones: with too little gold, an occupied cell reports "ORO", not
    // "TORRES". The route test must stay last, because the mine's exemption reads "RUTAS" as proof
    // that the other three passed.
    EstadoJuego& e = Estado();
    const DatosNivel& d = *e.datos;
    if (j < 1 || j > d.alto || i < 1 || i > d.ancho) return "LIMITES";
    if (Fabrica::CosteTorre(tipo) > e.control->oro) return "ORO";
    if (d.torres(i, j)) return "TORRES";
    // True from comprobarRutas means the cell is refused, the opposite sense of the word validos
    // beside it.
    if (e.control->comprobarRutas(d.validos, i, j)) return "RUTAS";
    return "";
}

// Runs late from a timer, so the drag may be over, another ghost may have replaced this one, or
// the battle may have ended. Each case returns without marking anything.
void comprobarSitio(std::weak_ptr<Avatar> debil) {
    EstadoJuego& e = Estado();
    auto a = debil.lock();
    if (!a || !e.interfaz || e.interfaz->avatar != a || !e.control || e.terminado) return;
    // The timer has fired; zero tells manejarToque that there is nothing left to cancel on the
    // next move.
    a->timer = 0;
    const std::string motivo = motivoSitio(a->tipo, a->i, a->j);
    if (motivo.empty()) {
        a->bien();
        return;
    }
    engine::print(motivo);
    // A mine does not close its cell: only the route test may fail it.
    if (motivo == "RUTAS" && contiene(a->tipo, "minamagica")) a->bien();
    else a->mal();
}

// The touch a ghost was dragged with ends: build on a valid cell, then tidy up either way.
void soltarAvatar(int dedo) {
    EstadoJuego& e = Estado();
    InterfazJuego& hud = *e.interfaz;
    // Read before the ghost goes: removing it clears its fields.
    const bool ok = hud.avatar && hud.avatar->ok;
    const std::string tipo = hud.avatar ? hud.avatar->tipo : "";
    const int i = hud.avatar ? hud.avatar->i : 0, j = hud.avatar ? hud.avatar->j : 0;
    quitarAvatar();
    // Disarms the button, so the next touch on the field starts no new drag until a button is
    // pressed again.
    hud.fase.clear();
    // The order of the tests matters: a spell is spent only after Construir has succeeded, and
    // only for the hero or the mine. A refused cell leaves the spell loaded.
    if (ok && Construir(tipo, i, j) && (contiene(tipo, "heroe") || contiene(tipo, "minamagica"))) gastarHechizo();
    mostrarCuadros(0);
    engine::input::setFocus(nullptr, dedo);
}

// n counts from 1 through the whole loadout: 1 to 3 are the tower buttons, 4 the hero, 5 the mine.
// Anything outside the list, or a ghost that can't be made, returns false before focus or squares
// are touched.
bool empezarArrastre(engine::TouchEvent& ev, int n) {
    EstadoJuego& e = Estado();
    InterfazJuego& hud = *e.interfaz;
    if (n < 1 || n > static_cast<int>(e.torresDisponibles.size())) return false;
    auto a = Fabrica::nuevoAvatar(e.torresDisponibles[static_cast<std::size_t>(n - 1)], ev.x, ev.y);
    if (!a) return false;
    a->grupo->alpha = 0.75;
    e.vista.grupo->insert(a->grupo);
    hud.avatar = a;
    mostrarCuadros(e.datos->aCuadro);
    // Ties this finger's later phases to the HUD until soltarAvatar or the Cancelled branch gives
    // the focus back with the same id.
    engine::input::setFocus(hud.grupo, ev.id);
    OlvidarDedos();
    return true;
}

// A touch's beginning is routed by what hud.fase has armed; its later phases are routed by what is
// in progress, a ghost first, then a spell trail. Nothing is handled once the battle has ended or
// its HUD or control is gone.
bool manejarToque(engine::TouchEvent& ev) {
    EstadoJuego& e = Estado();
    if (e.terminado || !e.interfaz || !e.control) return false;
    InterfazJuego& hud = *e.interfaz;
    using engine::TouchPhase;
    switch (ev.phase) {
        case TouchPhase::Began: {
            // One drag or trail at a time. The phase stays armed during a drag, so a second finger
            // landing removes the first ghost and starts a new one under itself.
            quitarAvatar();
            quitarTrazo();
            if (hud.fase.rfind("torre", 0) == 0) {
                // "torre2" has six characters and its last one gives 2. Any other length gives 0,
                // which empezarArrastre refuses.
                const int n = hud.fase.size() == 6 ? hud.fase[5] - '0' : 0;
                return empezarArrastre(ev, n);
            }
            if (hud.fase.rfind("magia", 0) == 0) return empezarTrazo(ev);
            return false;
        }
        case TouchPhase::Moved:
            if (auto a = hud.avatar) {
                // The map group's scale and position go along with the touch, so the cell is found
                // on the map as it is currently zoomed and scrolled.
                const engine::DisplayObject& g = *e.vista.grupo;
                const bool nueva = a->mover(e.datos->ancho, e.datos->alto, g.xScale, g.yScale, g.x, g.y, ev.x, ev.y,
                                            e.datos->torres);
                colocarAvatar(*a);
                if (nueva) {
                    // Each new cell restarts the wait. A ghost that enters a cell at 0 ms and the
                    // next at 200 ms is checked at 500 ms; without the cancel, the first timer
                    // would check the second cell after only 100 ms.
                    if (a->timer) engine::timer::cancel(a->timer);
                    // Held weakly: a shared pointer in the callback would keep a removed ghost
                    // alive until its timer fired.
                    std::weak_ptr<Avatar> debil = a;
                    a->timer = engine::timer::performWithDelay(
                        kComprobacion, [debil](const engine::TimerEvent&) { comprobarSitio(debil); }, a->grupo);
                }
                return true;
            }
            if (hud.magia) return moverTrazo(ev);
            return false;
        case TouchPhase::Ended:
            if (hud.avatar) {
                soltarAvatar(ev.id);
                return true;
            }
            if (hud.magia) return terminarTrazo(ev);
            return false;
        case TouchPhase::Cancelled:
            // A cancelled touch cleans up as a finished one does, but builds nothing and leaves
            // the loaded spell alone.
            if (hud.avatar) {
                engine::input::setFocus(nullptr, ev.id);
                quitarAvatar();
                hud.fase.clear();
                mostrarCuadros(0);
                return true;
            }
            if (hud.magia) return cancelarTrazo(ev);
            return false;
    }
    return false;
}

// A press on an affordable, shown tower button arms its type; the same press goes on to the
// HUD's handler, which starts the drag.
bool toqueTorre(engine::TouchEvent& ev, int k) {
    EstadoJuego& e = Estado();
    if (ev.phase != engine::TouchPhase::Began || e.terminado || !e.interfaz) return false;
    InterfazJuego& hud = *e.interfaz;
    BotonTorre& b = hud.boton(k);
    // Tower buttons hidden behind the spell bar have alpha 0 and must not react, since the spell
    // buttons share their places.
    if (!b.objeto || !(b.objeto->alpha > 0) || !b.valida) return false;
    OlvidarDedos();
    ocultarFondoMagia();
    // Replaces whatever was armed before, a spell included, so the last button pressed wins. k is
    // a single digit, which keeps the six characters manejarToque expects.
    hud.fase = "torre" + std::to_string(k);
    return false;
}

// The bar slides in from below the screen's edge.
void deslizar(const engine::ObjectPtr& o, double H, double s) {
    o->alpha = 1;
    o->y = H + 49 * s;
    engine::transition::Params p;
    p.time = 500;
    // The resting height must match the one CrearInterfaz gives the buttons. With H = 600 and s =
    // 1 a button slides from 649 up to 536.
    p.y = 0.975 * H - 49 * s;
    engine::transition::to(o, p);
}

bool tocarInterruptor(engine::TapEvent&) {
    EstadoJuego& e = Estado();
    if (e.terminado || !e.interfaz) return true;
    InterfazJuego& hud = *e.interfaz;
    ocultarFondoMagia();
    const double H = engine::display::contentHeight(), s = escalaHud();
    // Back to 0 first: the last turn left the switch at -360, and a second transition to -360
    // would not move it.
    hud.interruptor->rotation = 0;
    engine::transition::Params giro;
    giro.time = 500;
    giro.rotation = -360;
    engine::transition::to(hud.interruptor, giro);
    // Button 3 stands for the whole bar. It has to be read before the loop, which starts with k =
    // 3 and changes that very alpha.
    const bool torres = hud.torre3.objeto && hud.torre3.objeto->alpha > 0;
    for (int k = 3; k >= 1; --k) {
        engine::ObjectPtr torre = hud.boton(k).objeto, magia = hud.botonMagia(k).objeto;
        if (!torre || !magia) continue;
        if (torres) {
            torre->alpha = 0;
            deslizar(magia, H, s);
        } else {
            magia->alpha = 0;
            deslizar(torre, H, s);
        }
    }
    return true;
}

// A counter: its icon, and its text with a shadow 2 s to its right, its top at 0.02 H.
void contador(InterfazJuego& hud, engine::ObjectPtr& icono, engine::ObjectPtr& frente, engine::ObjectPtr& sombra,
              const std::string& archivo, double ix, double iy, double dx, const std::string& t) {
    // ix and iy place the icon; dx is unscaled and measured from it. For the gold at W = 900, H =
    // 600, s = 1 the icon is at x = 26, the text at 48 and its shadow at 50. The shadow is
    // inserted before the text so that the text is drawn over it.
    const double s = escalaHud(), H = engine::display::contentHeight();
    icono = imagen(archivo, ix, iy, archivo);
    icono->xScale = icono->yScale = s;
    sombra = texto(t, ix + dx * s + 2 * s, 0.02 * H, 26 * s, kSombra);
    frente = texto(t, ix + dx * s, 0.02 * H, 26 * s, kTextoHud);
    hud.grupo->insert(icono);
    hud.grupo->insert(sombra);
    hud.grupo->insert(frente);
}

// Takes a plain function pointer, so the lambdas passed in must capture nothing. The action's
// result is dropped.
engine::ObjectPtr botonVelocidad(const std::string& archivo, double x, double y, bool (*accion)()) {
    auto o = imagen(archivo, x, y, archivo);
    o->xScale = o->yScale = escalaHud();
    o->addTapListener([accion](engine::TapEvent&) {
        accion();
        return true;   // a tap on a speed button goes no further, even when it changes nothing
    });
    return o;
}

}  // namespace

double escalaHud() {
    // A 900 by 600 screen gives 1, and 1800 by 1200 gives 2.
    return (engine::display::contentWidth() + engine::display::contentHeight()) / 1500;
}

void ocultarFondoMagia() {
    InterfazJuego* hud = Estado().interfaz.get();
    if (!hud) return;
    if (hud->magia_base) {
        // A fade still running would go on writing alpha and bring the backdrop back after it was
        // hidden.
        engine::transition::cancelAllOf(hud->magia_base.get());
        hud->magia_base->alpha = 0;
    }
    if (hud->magia_icono) hud->magia_icono->removeSelf();
    hud->magia_icono.reset();
}

// Needs the loadouts and the level data, which iniciar loads first. The control does not exist
// yet, so the starting figures come from the level and the slot. iniciar puts the finished group
// on screen, above the map.
void CrearInterfaz() {
    EstadoJuego& e = Estado();
    const DatosNivel& d = *e.datos;
    const Partida& p = e.partidas->slot(e.slot);
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double s = escalaHud();
    auto hud = std::make_shared<InterfazJuego>();
    e.interfaz = hud;
    hud->grupo = engine::display::newGroup();
    hud->grupo->name = "hud";
    hud->modo = "play";

    // Bottom to top: backdrop, (trail), fondo, switch, slot, claw, speed buttons, bars, counters.
    hud->magia_base = engine::display::newImageRect(INTERFAZ + "fondomagia.png", W, H);
    hud->magia_base->x = W / 2;
    hud->magia_base->y = H / 2;
    hud->magia_base->alpha = 0;
    hud->magia_base->name = "magia_base";
    hud->grupo->insert(hud->magia_base);
    hud->fondo = engine::display::newRect(0, 0, W, H);
    hud->fondo->fillColor = {0, 0, 0, 255};
    // Barely visible instead of fully transparent: the rectangle gives the group a surface as
    // large as the screen, on which its touch handler can receive a drag.
    hud->fondo->alpha = 1.0 / 255;
    hud->grupo->insert(hud->fondo);

    // Centre of the claw, from which the switch, the slot and the speed buttons are measured. At W
    // = 900, H = 600, s = 1 it is (128, 521.5), with the slot at (82, 525.5).
    const double gx = 0.01 * W + 119 * s, gy = 0.99 * H - 72.5 * s;
    hud->interruptor = imagen("boton_garra.png", gx + 55 * s, gy + 31 * s, "switch");
    hud->interruptor->xScale = hud->interruptor->yScale = s;
    hud->interruptor->addTapListener(tocarInterruptor);
    hud->grupo->insert(hud->interruptor);
    crearRanura(*hud, gx - 46 * s, gy + 4 * s);
    hud->grupo->insert(hud->magiaCargada.objeto);
    hud->garra = imagen("garra_dragon.png", gx, gy, "garra");
    hud->garra->xScale = hud->garra->yScale = s;
    hud->grupo->insert(hud->garra);

    const double py = 0.96 * H - 24.5 * s, px = gx + 157.5 * s;
    hud->pause = botonVelocidad("pause.png", px, py, [] { return Pause(); });
    hud->play = botonVelocidad("play.png", px, py, [] { return Play(); });
    // Play lies exactly on top of pause, so one of the two has to be hidden; a battle starts with
    // pause showing.
    hud->play->alpha = 0;
    hud->forward = botonVelocidad("forward.png", px + 63 * s, py, [] { return Adelante(); });
    hud->grupo->insert(hud->pause);
    hud->grupo->insert(hud->play);
    hud->grupo->insert(hud->forward);

    for (int k = 3; k >= 1; --k) {
        const std::string& tipo = e.torresDisponibles[static_cast<std::size_t>(k - 1)];
        BotonTorre& b = hud->boton(k);
        b.objeto = engine::display::newGroup();
        b.objeto->name = "torre" + std::to_string(k);
        b.icono = engine::display::newImage(INTERFAZ + tipo + ".jpg");
        b.icono->x = 0;
        b.icono->y = -6;
        b.borde = engine::display::newImage(INTERFAZ + "torres.png");
        b.borde->x = b.borde->y = 0;
        b.precio = texto(engine::numberToText(Fabrica::CosteTorre(tipo)), 0, 0, 20, kTextoHud);
        // Centred before x and y are set, so prices of two or three digits both sit in the middle
        // of the button.
        b.precio->setReferencePoint(engine::RefPoint::Center);
        b.precio->x = 0;
        b.precio->y = 29;
        b.objeto->insert(b.icono);
        b.objeto->insert(b.borde);
        b.objeto->insert(b.precio);
        b.objeto->xScale = b.objeto->yScale = s;
        // Button 3 sits at the right edge and each lower one 114 s further left: at W = 900 and s
        // = 1, x is 841.5, 727.5 and 613.5 for k = 3, 2, 1.
        b.objeto->x = 0.99 * W - 49.5 * s - (3 - k) * 114 * s;
        b.objeto->y = 0.975 * H - 49 * s;
        b.valida = true;
        b.objeto->addTouchListener([k](engine::TouchEvent& ev) { return toqueTorre(ev, k); });
        crearBotonMagia(*hud, k, b.objeto->x, b.objeto->y);
    }
    for (int k = 1; k <= 3; ++k) hud->grupo->insert(hud->boton(k).objeto);
    for (int k = 1; k <= 3; ++k) hud->grupo->insert(hud->botonMagia(k).objeto);

    const int n = static_cast<int>(d.oleadas.size());
    contador(*hud, hud->oro, hud->oro_texto, hud->oro_textob, "oro.png", 0.01 * W + 17 * s, 0.01 * H + 17 * s, 22,
             engine::numberToText(d.oro));
    contador(*hud, hud->oleadas, hud->oleadas_texto, hud->oleadas_textob, "oleadas.png", 0.44 * W + 16.5 * s,
             0.01 * H + 15.5 * s, 24.5, std::to_string(d.oleada) + " / " + std::to_string(n));
    // A resumed battle shows the lives stored in the slot; a new one shows the level's, which
    // iniciar has already set to 1 for survival.
    const int vidas = p.encurso ? p.vidas : d.vidas;
    contador(*hud, hud->vidas, hud->vidas_texto, hud->vidas_textob, "vidas.png", 0.88 * W + 13.5 * s,
             0.01 * H + 17.5 * s, 18.5, engine::numberToText(vidas));
    hud->fase.clear();
    hud->grupo->addTouchListener(manejarToque);
}

std::string ComprobarSitio(const std::string& tipo, int i, int j) {
    const std::string motivo = motivoSitio(tipo, i, j);
    // "RUTAS" is the last test, so a mine excused from it has already passed limits, gold and
    // occupancy.
    return motivo == "RUTAS" && contiene(tipo, "minamagica") ? "" : motivo;
}

// Shared by the drag and by ColocarTorre. A false return leaves the field as it was. The loaded
// spell is not touched here: the caller spends it after a true.
bool Construir(const std::string& tipo, int i, int j) {
    EstadoJuego& e = Estado();
    if (!e.control || e.terminado) return false;
    Control& control = *e.control;
    DatosNivel& d = *e.datos;
    // The ghost's check ran a moment ago: since then the gold may have gone, and a raise or a
    // golem half to come may have put a walker where this tower would wall it in.
    const std::string motivo = ComprobarSitio(tipo, i, j);
    if (!motivo.empty()) {
        engine::print(motivo);
        return false;
    }
    // Must come before nuevaTorre, or the search could find the new hero. The match is on part of
    // the id, so a hero of another level is replaced too.
    if (contiene(tipo, "heroe")) {
        for (const auto& t : control.torres) {
            if (!t || !contiene(t->id, "heroe")) continue;
            // The hero on the field fades out and is sold a second later, if still there.
            std::weak_ptr<Torre> viejo = t;
            std::weak_ptr<Control> wc = e.control;
            if (t->grupo) fundir(t->grupo, 0);
            engine::timer::performWithDelay(1000, [viejo, wc](const engine::TimerEvent&) {
                auto c = wc.lock();
                auto h = viejo.lock();
                // The battle may have been restarted within that second; comparing controls keeps
                // the sale from reaching into a different battle.
                if (!c || !h || c != Estado().control || Estado().terminado) return;
                if (c->indiceTorre(h.get()) > 0) c->venderTorre(*h);
            });
            break;
        }
    }
    d.torres(i, j) = true;
    // torres counts cells from 1 and validos from 0: cell (3, 2) is torres(3, 2) and validos (2,
    // 1). A mine occupies its cell against other buildings but leaves it open to walkers. Both
    // marks come before nuevaTorre, which is handed validos with the cell already closed.
    if (!contiene(tipo, "minamagica")) d.validos.set(i - 1, j - 1, 0);
    const double x = control.centroX(i), y = control.centroY(j);
    const std::size_t antes = control.torres.size();
    control.nuevaTorre(tipo, i, j, x, y, d.validos);
    // If nothing was added, back() would be some earlier tower, or invalid on an empty list.
    if (control.torres.size() > antes) {
        auto& t = control.torres.back();
        if (t && t->grupo) {
            if (contiene(tipo, "minamagica")) {
                e.vista.grupo->insert(control.nieve, t->grupo);
            } else if (auto fila = control.fila(j)) {
                fila->insert(t->grupo);
                // Inserted after the tower, so the rays are drawn over it in the same row.
                if (t->rayos && t->rayos->grupo) fila->insert(t->rayos->grupo);
            }
            if (contiene(tipo, "heroe")) {
                // The new hero appears over the same second in which the old one fades out.
                t->grupo->alpha = 0;
                fundir(t->grupo, 1);
            }
        }
    }
    griseiar();
    return true;
}

// Places a tower without a drag. The hero and the mine must also be the loaded, ready spell, a
// condition Construir itself does not test.
bool ColocarTorre(const std::string& tipo, int i, int j) {
    EstadoJuego& e = Estado();
    if (!e.control || e.terminado) return false;
    const std::string motivo = ComprobarSitio(tipo, i, j);
    if (!motivo.empty()) {
        engine::print(motivo);
        return false;
    }
    const int k = botonDe(tipo);
    if (k > 0 && !e.interfaz->boton(k).valida && Fabrica::CosteTorre(tipo) > e.control->oro) return false;
    // The hero and the mine come from the loaded-spell slot, when it holds their spell ready.
    const bool heroe = contiene(tipo, "heroe"), mina = contiene(tipo, "minamagica");
    if (heroe || mina) {
        const BotonMagia& ranura = e.interfaz->magiaCargada;
        if (ranura.tipo != (heroe ? "heroeolvidado" : "minamagica") || !ranura.lista) {
            engine::print("the loaded spell is not " + std::string(heroe ? "the hero" : "the mine") + " or not ready");
            return false;
        }
    }
    if (!Construir(tipo, i, j)) return false;
    // Spent only once the building stands, so a refusal keeps the spell ready.
    if (heroe || mina) gastarHechizo();
    return true;
}

// Only three speeds come out of this: 0 or less pauses, 1 plays, and 2 or more all call Adelante,
// which is not told the factor.
void CambiarVelocidad(int factor) {
    if (factor <= 0) Pause();
    else if (factor > 1) Adelante();
    else Play();
}

}  // namespace Juego
