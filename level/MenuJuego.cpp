// The battle's menu layer: the three speed modes, the pull-down pause drawer, the quit, restart
// and options windows, and leaving a battle for the menus.
#include <algorithm>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/timer.h"
#include "level/Estado.h"
#include "level/Hud.h"
#include "level/Juego.h"

namespace Juego {

namespace {

// Layout is given on a 900 x 600 design screen; these factors stretch it to the real one, so a
// design x of 450 is the middle at any width.
double sx() { return engine::display::contentWidth() / 900; }
double sy() { return engine::display::contentHeight() / 600; }
double medio() { return (engine::display::contentWidth() + engine::display::contentHeight()) / 2; }

// The HUD may still hold a pointer to an object already taken off the display, so a null test
// alone is not enough.
bool existe(const engine::ObjectPtr& o) { return o && !o->removed(); }

// Takes the holder itself, by reference, so that the caller's pointer ends up null as well. An
// empty holder is accepted.
void quitar(engine::ObjectPtr& o) {
    if (o) o->removeSelf();
    o.reset();
}

void mostrar(const engine::ObjectPtr& o, double alpha) {
    if (o) o->alpha = alpha;
}

// A battle that can take input: built, not being handed over behind a loading screen.
bool activa() { return Estado().interfaz && Estado().control && !Videos::pantallaDeCarga(); }

// The menus' own text maker is used when start-up has set it, otherwise the plain one; the
// arguments are the same either way.
engine::ObjectPtr textoMenu(int id, double x, double y, double size) {
    if (auto& f = menus().newText) return f(id, x, y, size);
    return Global::newText(id, x, y, size);
}

// A text of the table, its centre at (x, y).
engine::ObjectPtr etiqueta(int id, double x, double y, double size, engine::Color color) {
    auto t = textoMenu(id, 0, 0, size);
    t->textColor = color;
    t->setReferencePoint(engine::RefPoint::Center);
    t->x = x;
    t->y = y;
    return t;
}

// --- the drawer ---

constexpr double kCerrado = -162, kAbierto = 200, kUmbral = 50;   // its centre, design units

// The drawer follows the finger from its closed place and snaps on release. With a screen 600
// high, a pull of 212 takes it from -162 to 50 and it opens to 200; a pull of 211 stops at 49 and
// it closes again.
bool arrastrarCajon(engine::TouchEvent& ev) {
    InterfazJuego* hud = Estado().interfaz.get();
    if (!hud || !existe(hud->menupause)) return true;
    engine::DisplayObject& g = *hud->menupause;
    using engine::TouchPhase;
    switch (ev.phase) {
        case TouchPhase::Began:
            // The camera drops its fingers first, or the same drag would also move the map; the
            // focus then keeps this finger's later events on the drawer.
            OlvidarDedos();
            engine::input::setFocus(hud->menupause, ev.id);
            break;
        case TouchPhase::Moved:
            // The opening slide may still be running and would keep writing y against the finger.
            engine::transition::cancelAllOf(&g);
            g.y = std::clamp(kCerrado * sy() + (ev.y - ev.yStart), kCerrado * sy(), kAbierto * sy());
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            engine::input::setFocus(nullptr, ev.id);
            engine::transition::cancelAllOf(&g);
            // The tiny margin lets a pull that lands exactly on the threshold open the drawer even
            // when scaling by sy() rounds it a hair below.
            g.y = g.y >= kUmbral * sy() - 1e-9 ? kAbierto * sy() : kCerrado * sy();
            break;
    }
    return true;
}

// A drawer button and its label, which both answer taps.
void botonCajon(engine::ObjectPtr& boton, engine::ObjectPtr& texto, double y, double yTexto, int id,
                bool (*accion)()) {
    // Positions here are in the drawer picture's own units, with no sx() or sy(): MostrarMenu
    // scales the whole group afterwards, and scaling here too would apply the factor twice.
    InterfazJuego& hud = *Estado().interfaz;
    boton = engine::display::newImage(INTERFAZ + "boton.png");
    boton->x = 249;
    boton->y = y;
    texto = etiqueta(id, 249, yTexto, 30, {0, 0, 0, 255});
    for (auto* o : {&boton, &texto})
        (*o)->addTapListener([accion](engine::TapEvent&) {
            accion();
            return true;
        });
    hud.menupause->insert(boton);
    hud.menupause->insert(texto);
}

// The spell bar and the slot, dimmed under the drawer or back to their own look.
void atenuarHechizos(bool atenuar) {
    InterfazJuego& hud = *Estado().interfaz;
    if (!existe(hud.magia1.tapa1)) return;   // gone with the end of the battle
    for (int k = 1; k <= 3; ++k) {
        // Only parts already visible are touched. A part at alpha 0 has been hidden by the spell
        // bar, and giving it 0.5 or 1 would bring it back.
        BotonMagia& b = hud.botonMagia(k);
        for (auto& t : {b.tapa1, b.tapa2})
            if (t && t->alpha > 0) t->alpha = atenuar ? 0.1 : 0.6;
        for (auto& p : {b.parte1, b.parte2})
            if (p && p->alpha > 0) p->alpha = atenuar ? 0.5 : 1;
    }
    mostrar(hud.magiaCargada.objeto, atenuar ? 0.5 : 1);
}

void contadorOleadas(double alpha) {
    InterfazJuego& hud = *Estado().interfaz;
    for (auto& o : {hud.oleadas, hud.oleadas_texto, hud.oleadas_textob}) mostrar(o, alpha);
}

// --- windows ---

void cerrarVentana() {
    // Does nothing without a window, so callers need not test first. The window is marked as
    // answered before it goes, so a listener that still holds the record refuses further taps.
    InterfazJuego* hud = Estado().interfaz.get();
    if (!hud || !hud->ventana) return;
    VentanaJuego& v = *hud->ventana;
    v.respondida = true;
    Global::borrarGrupo({v.oscurecido, v.marco, v.borde, v.texto, v.aceptar, v.aceptar_texto, v.cancelar,
                         v.cancelar_texto, v.sonido, v.sonido_marca, v.sonido_texto, v.musica, v.musica_marca,
                         v.musica_texto});
    hud->ventana.reset();
}

// A button of a window: the standard image stretched to W/4 x H/8 with its label on it. Its
// action runs once, on the window's first answer.
void botonVentana(engine::ObjectPtr& img, engine::ObjectPtr& texto, double x, double y, int id,
                  std::function<void()> accion) {
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    img = engine::display::newImageRect(MENU + "campanya/boton_jugar_reanudar.png", W / 4, H / 8);
    img->x = x * sx();
    img->y = y * sy();
    texto = etiqueta(id, img->x, img->y, medio() / 26, {0, 0, 0, 255});
    // The listeners hold the window weakly. A strong pointer would make a ring, window to button
    // to listener to window, and the record would never be freed. It is read from the HUD, so
    // abrirVentana must have run before any button is made.
    std::weak_ptr<VentanaJuego> debil = Estado().interfaz->ventana;
    auto responder = [debil, accion](engine::TapEvent&) {
        auto vv = debil.lock();
        // A tap under the loading screen is swallowed without using up the window's one answer,
        // since the mark is set only below.
        if (!vv || vv->respondida || Videos::pantallaDeCarga()) return true;
        // Marked before the action runs, because the action may close the window, and the button
        // and its label share this one answer. The lock keeps the record alive until the handler
        // returns.
        vv->respondida = true;
        accion();
        return true;
    };
    img->addTapListener(responder);
    texto->addTapListener(responder);
}

// The shade, the frame and the dark panel of a window spanning x0..x1 in design units.
VentanaJuego& abrirVentana(const std::string& tipo, double x0, double x1) {
    // Only one window exists at a time: an earlier one is closed before the new record replaces
    // it.
    InterfazJuego& hud = *Estado().interfaz;
    cerrarVentana();
    hud.ventana = std::make_shared<VentanaJuego>();
    VentanaJuego& v = *hud.ventana;
    v.tipo = tipo;
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    v.oscurecido = engine::display::newRect(0, 0, W, H);
    v.oscurecido->fillColor = {20, 20, 20, 200};
    v.oscurecido->name = "ventana_oscurecido";
    // The shade covers the whole screen and answers both taps and touches, so the drawer and the
    // map beneath do not react while the window is up.
    v.oscurecido->addTapListener([](engine::TapEvent&) { return true; });
    v.oscurecido->addTouchListener([](engine::TouchEvent&) { return true; });
    // The panel sits 10 design units inside the frame on each side. For a question spanning 90 to
    // 810, the frame is 720 x 420 and the panel 700 x 400, running from (100, 100) to (800, 500).
    v.marco = engine::display::newRect(x0 * sx(), 90 * sy(), (x1 - x0) * sx(), 420 * sy());
    v.marco->fillColor = {227, 214, 158, 180};
    v.borde = engine::display::newRect((x0 + 10) * sx(), 100 * sy(), (x1 - x0 - 20) * sx(), 400 * sy());
    v.borde->fillColor = {25, 25, 25, 255};
    return v;
}

// Both questions share this layout and differ in their text and in what accepting does; the other
// button just goes through CancelarMenu, which returns to the drawer.
void pregunta(const std::string& tipo, int mensaje, std::function<void()> aceptar) {
    VentanaJuego& v = abrirVentana(tipo, 90, 810);
    v.texto = textoMenu(mensaje, 150 * sx(), 150 * sy(), medio() / 24);
    v.texto->name = "ventana_texto";
    botonVentana(v.aceptar, v.aceptar_texto, 280, 400, 18, std::move(aceptar));
    botonVentana(v.cancelar, v.cancelar_texto, 600, 400, 19, [] { CancelarMenu(); });
    v.aceptar->name = "ventana_aceptar";
    v.cancelar->name = "ventana_cancelar";
}

// Leaving through the quit question: the battle goes 100 ms after the "Ok", under the
// loading screen, and the menus come 1 ms later. Nothing is written.
void salir() {
    Videos::Play("Carga", Global::getIdioma());
    // The battle's number is kept, not the battle: if another has taken its place within the 100
    // ms, the numbers differ and the timer leaves the new one alone.
    const int batalla = Estado().batalla;
    engine::timer::performWithDelay(100, [batalla](const engine::TimerEvent&) {
        EstadoJuego& e = Estado();
        if (e.batalla != batalla) return;   // already gone
        // The slot is taken now: the battle's state is cleared below.
        const int slot = e.slot;
        const bool campanya = e.modoCampanya;
        // The drawer and the window are reached through the HUD record, so they are cleared before
        // Desmontar takes the battle down.
        OcultarMenu();
        cerrarVentana();
        quitarMira();
        Desmontar();
        e.partidas = nullptr;
        e.nivel.clear();
        e.slot = 0;
        e.modo.clear();
        volverAMenus(slot, campanya, 1, 1);
    });
}

void reiniciar() {
    OcultarMenu();
    cerrarVentana();
    quitarMira();
    Reiniciar();
}

// The check boxes have already changed the live settings; this applies them, saves them and brings
// the level music into line at once. The phase goes back to pause because the drawer is still open
// behind the window.
void opcionesOk() {
    EstadoJuego& e = Estado();
    Configuracion& c = Global::getConfig();
    Global::setConfig(c);
    Guardado::GuardarConfiguracion(c);
    if (e.musicaNivel) {
        if (c.musica) Global::reproducirSonido(e.musicaNivel, 1, 1, -1);
        else Global::pararSonido(e.musicaNivel);
    }
    cerrarVentana();
    Global::setPhase(Global::kPause);
}

// A check box of the options window, with its mark and its label; a tap flips the setting.
void casilla(engine::ObjectPtr& caja, engine::ObjectPtr& marca, engine::ObjectPtr& texto, double y,
             int id, bool Configuracion::*campo) {
    caja = engine::display::newImage(MENU + "cuadro.png");
    caja->x = 550 * sx();
    caja->y = y * sy();
    caja->xScale = caja->yScale = 1.5;
    marca = engine::display::newImage(MENU + "x.png");
    marca->x = 550 * sx();
    marca->y = (y - 8) * sy();
    marca->xScale = marca->yScale = 1.5;
    // The mark is made in both states and only its alpha tells them apart, so a flip needs no new
    // object. A setting that is on starts at 1, one that is off at 0.
    marca->alpha = Global::getConfig().*campo ? 1 : 0;
    texto = textoMenu(id, 330 * sx(), (y - 20) * sy(), medio() / 22);
    texto->textColor = {227, 214, 158, 255};
    std::weak_ptr<VentanaJuego> debil = Estado().interfaz->ventana;
    // A bare pointer is enough: the handler uses it only after locking the window, and the
    // window's record owns the mark.
    engine::DisplayObject* m = marca.get();
    auto flip = [debil, m, campo](engine::TapEvent&) {
        auto vv = debil.lock();
        if (!vv || vv->respondida) return true;
        // The reference leads into the live settings, so the flip counts at once in memory;
        // writing it to storage is left to opcionesOk.
        bool& valor = Global::getConfig().*campo;
        valor = !valor;
        m->alpha = valor ? 1 : 0;
        return true;
    };
    caja->addTapListener(flip);
    marca->addTapListener(flip);
}

}  // namespace

// Built on first use, so start-up code may fill it in whatever order the statics of the program
// are made. Callers get the one shared object, not a copy.
Menus& menus() {
    static Menus m;
    return m;
}

// A campaign battle goes back to its slot's map, the other modes to the main menu. For the map,
// loading and showing both wait for esperaMapa; for the main menu the loading is done at once and
// only the showing waits.
void volverAMenus(int slot, bool campanya, double esperaMapa, double esperaMenu) {
    if (campanya) {
        auto mapa = [slot] {
            Videos::Stop();
            Menus& m = menus();
            if (m.CargarSonidos) m.CargarSonidos();
            if (m.MostrarMapa) m.MostrarMapa(slot);
            else engine::print("Juego: no campaign map to go back to");
        };
        // A wait of zero or less shows the map before this call returns. The lambda holds the slot
        // by value because a timer may run it after the caller's variables are gone.
        if (esperaMapa > 0) engine::timer::performWithDelay(esperaMapa, [mapa](const engine::TimerEvent&) { mapa(); });
        else mapa();
        return;
    }
    Menus& m = menus();
    if (m.CargarSonidos) m.CargarSonidos();
    if (m.CargarMenu) m.CargarMenu();
    engine::timer::performWithDelay(esperaMenu, [](const engine::TimerEvent&) {
        // The loading screen is stopped right before the menu is shown, so it covers the whole of
        // the loading above.
        Videos::Stop();
        if (auto& f = menus().MostrarMenu) f();
        else engine::print("Juego: no main menu to go back to");
    });
}

bool isPaused() { return Estado().interfaz && Estado().interfaz->modo == "pause"; }
bool isOver() { return Estado().terminado; }

// Answers false, changing nothing, when there is no active battle, when it is over or when it is
// already paused, so a repeated key press does no harm.
bool Pause() {
    EstadoJuego& e = Estado();
    if (!activa() || e.terminado) return false;
    InterfazJuego& hud = *e.interfaz;
    if (hud.modo == "pause") return false;
    mostrar(hud.pause, 0);
    mostrar(hud.forward, 1);
    if (hud.play) {
        // The play button takes the place of the pause button, which has just been hidden, so the
        // same spot on the screen toggles between the two.
        hud.play->alpha = 1;
        if (hud.pause) hud.play->x = hud.pause->x;
    }
    e.control->Pause();
    hud.modo = "pause";
    // An aim cut short leaves no circle and rains nothing.
    quitarMira();
    MostrarMenu();
    ocultarFondoMagia();
    return true;
}

namespace {
// Shared by the two running speeds: `lugar` is the button whose place the play button takes, or
// null to hide it, and `oculto` is the button that disappears. It works from pause too, so a
// paused battle can go straight to fast.
bool velocidad(double factor, const char* modo, const engine::ObjectPtr& lugar, const engine::ObjectPtr& oculto) {
    EstadoJuego& e = Estado();
    if (!activa() || e.terminado) return false;
    InterfazJuego& hud = *e.interfaz;
    // Done before the test for the same mode: pressing the current speed again returns false, yet
    // still sets the phase to playing and clears the spell background.
    Global::setPhase(Global::kJugando);
    ocultarFondoMagia();
    if (hud.modo == modo) return false;
    mostrar(hud.pause, 1);
    mostrar(hud.forward, 1);
    // Has to follow the two lines that show the buttons. For fast speed, forward is first shown
    // and then hidden here, and play moves to its x.
    mostrar(oculto, 0);
    if (hud.play) {
        hud.play->alpha = lugar ? 1 : 0;
        if (lugar) hud.play->x = lugar->x;
    }
    // The controller is resumed only when it was paused; going between normal and fast changes the
    // time scale alone.
    if (hud.modo == "pause") e.control->Play();
    e.control->setTimeScale(factor);
    hud.modo = modo;
    OcultarMenu();
    return true;
}
}  // namespace

bool Play() {
    InterfazJuego* hud = Estado().interfaz.get();
    return velocidad(1, "play", nullptr, hud ? hud->play : nullptr);
}

bool Adelante() {
    // Without a HUD the buttons are passed as null and velocidad then refuses on its own test.
    InterfazJuego* hud = Estado().interfaz.get();
    return velocidad(4, "forward", hud ? hud->forward : nullptr, hud ? hud->forward : nullptr);
}

void MostrarMenu() {
    EstadoJuego& e = Estado();
    if (!e.interfaz) return;
    InterfazJuego& hud = *e.interfaz;
    // Set before the early return, so a call with the drawer already up still puts the phase back
    // to pause.
    Global::setPhase(Global::kPause);
    if (existe(hud.menupause)) return;   // already shown
    hud.menupause = engine::display::newGroup();
    hud.menupause->name = "menupause";
    hud.menupause_fondo = engine::display::newImage(INTERFAZ + "menupause.png", 0, 0);
    hud.menupause->insert(hud.menupause_fondo);
    botonCajon(hud.menupause_bmenu, hud.menupause_tmenu, 66, 67, e.modoCampanya ? 74 : 31, [] { return Volver(); });
    botonCajon(hud.menupause_bopciones, hud.menupause_topciones, 179, 180, 2, [] { return Opciones(); });
    botonCajon(hud.menupause_breiniciar, hud.menupause_treiniciar, 299, 299, 32, [] { return PreguntarReinicio(); });
    hud.menupause->xScale = sx();
    hud.menupause->yScale = sy();
    hud.menupause->setReferencePoint(engine::RefPoint::Center);
    hud.menupause->x = engine::display::contentWidth() / 2;
    // Starts a little higher than its closed place and slides in from -200 to -162 design units
    // over half a second. The reference point is set before x and y, so these place the drawer's
    // centre.
    hud.menupause->y = -200 * sy();
    engine::transition::Params baja;
    baja.time = 500;
    baja.y = kCerrado * sy();
    engine::transition::to(hud.menupause, baja);
    hud.menupause->addTouchListener(arrastrarCajon);
    contadorOleadas(0);
    atenuarHechizos(true);
}

void OcultarMenu() {
    InterfazJuego* hud = Estado().interfaz.get();
    if (!hud) return;
    // Runs even when no drawer is up, since the end-of-battle displays are cleared through here
    // too and the counter must come back.
    contadorOleadas(1);
    if (hud->menupause) {
        // The slide is stopped before the group goes, so that no transition keeps moving a removed
        // object; the pointers to its pieces are then simply dropped.
        engine::transition::cancelAllOf(hud->menupause.get());
        quitar(hud->menupause);
        for (auto* o : {&hud->menupause_fondo, &hud->menupause_bmenu, &hud->menupause_bopciones,
                        &hud->menupause_breiniciar, &hud->menupause_tmenu, &hud->menupause_topciones,
                        &hud->menupause_treiniciar})
            o->reset();
    }
    atenuarHechizos(false);
    if (hud->textoFin) {
        quitar(hud->textoFin);
        quitar(hud->textoFin2);
        quitar(hud->textoFin3);
    }
    if (hud->victoria) {
        quitar(hud->victoria);
        quitar(hud->colmillos);
        quitar(hud->colmillos2);
    }
}

bool Volver() {
    // The question needs a live battle, the drawer open and no other window, so a second tap or
    // key press cannot stack one window on another.
    if (!activa() || !existe(Estado().interfaz->menupause) || Estado().interfaz->ventana) return false;
    Global::setPhase(Global::kMenuIngame);
    pregunta("salir", Estado().modoCampanya ? 75 : 22, salir);
    return true;
}

bool PreguntarReinicio() {
    if (!activa() || !existe(Estado().interfaz->menupause) || Estado().interfaz->ventana) return false;
    Global::setPhase(Global::kMenuIngame);
    pregunta("reiniciar", 36, reiniciar);
    return true;
}

bool Opciones() {
    if (!activa() || !existe(Estado().interfaz->menupause) || Estado().interfaz->ventana) return false;
    Global::setPhase(Global::kMenuIngame);
    VentanaJuego& v = abrirVentana("opciones", 240, 660);
    casilla(v.sonido, v.sonido_marca, v.sonido_texto, 200, 4, &Configuracion::sonido);
    casilla(v.musica, v.musica_marca, v.musica_texto, 350, 5, &Configuracion::musica);
    // The button's centre lies on the panel's lower edge at 500; being 75 high, it reaches from
    // about 462 to 537, past the frame's end at 510.
    botonVentana(v.aceptar, v.aceptar_texto, 450, 500, 18, opcionesOk);
    v.aceptar->name = "ventana_aceptar";
    return true;
}

bool CancelarMenu() {
    InterfazJuego* hud = Estado().interfaz.get();
    // False tells the caller that no window was closed, either because none is up or because the
    // loading screen is showing.
    if (!hud || !hud->ventana || Videos::pantallaDeCarga()) return false;
    cerrarVentana();
    Global::setPhase(Global::kPause);
    return true;
}

}  // namespace Juego
