// The skirmish screen over the game panel: the resume question of a skirmish in progress, then
// the setup (loadout, difficulty, waves or survival, the level from a drawer map) and Play.
#include "app/Carpetas.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "engine/input.h"
#include "engine/timer.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

namespace {

// Runs the skirmish screen from opening to the start of the battle. MostrarEscaramuza() makes the
// single record behind pantalla(); if the slot has a skirmish in progress it asks whether to
// resume, otherwise mostrarConfiguracion() builds the setup. Choices gather in the record, on the
// screen objects and in slot4(), and jugar() saves them and starts the level after a short delay.
// Listeners and timers look the record up again through pantalla() and return early when it is
// gone.
constexpr int kSlot = Partidas::kNumSlots;
// Design x of the knob when survival is off and on. The dividing point is their middle, 753.5, cut
// to 753.
constexpr double kKnobOff = 728, kKnobOn = 779, kKnobMitad = 753, kKnobY = 110;
// Used twice: as the centre of the wave button and as the line between its up and down halves.
constexpr double kOleadasMitad = 365;
// The drawer's x when slid aside; at 0 it lies fully over the setup.
constexpr double kCajonCerrado = 845;

struct Oleadas {
    Control campo;                 // bOleadas; a touch listener, kept in campo.escucha's place
    engine::ListenerId toque = 0;
    // The half touched last, kept so that a move within the same half does not restart the repeat.
    std::string anterior;          // "", "arri" or "abaj"
    engine::ListenerId control = 0;   // the pending auto-repeat
};

struct Cajon {
    engine::ObjectPtr grupo, mapa, brillo;
    // The level picked in the drawer. It reaches the slot's lastnivel only when jugar() runs.
    std::string nivel;
    std::array<engine::ObjectPtr, 12> niveles;
    // Tells a drag from a plain press, which leaves the drawer where it is.
    bool movido = false;
};

struct PantallaEscaramuza {
    int slot = kSlot;
    std::string tipo;   // "escaramuza" once the setup is shown
    // Set only for the resume question; the setup itself has no window.
    VentanaPtr ventana;
    engine::ObjectPtr grupo, fondo;
    Control back;
    Equipo equipo;
    engine::ObjectPtr sMarco;
    Control torres, magias;
    Control normal, dificil;
    engine::ObjectPtr nSombra, dSombra, tNormal, tDificil, tDificultad;
    Oleadas bOleadas;
    engine::ObjectPtr tNumOleada, tOleadas, oSombraAr, oSombraAb;
    bool modoSupervivencia = false;
    engine::ObjectPtr slidevivencia, tSupervivencia;
    Control ranking;
    Control play;
    engine::ObjectPtr playCuadro, playNivel, playTexto;
    Cajon mapa;
    bool arrancando = false;   // the 100 ms before the battle
};

std::unique_ptr<PantallaEscaramuza>& pantalla() {
    static std::unique_ptr<PantallaEscaramuza> p;
    return p;
}

// The skirmish keeps its own save record, at index kNumSlots. The setup changes its difficulty in
// memory at once, and jugar() writes it out.
Partida& slot4() { return partidas().slot(kSlot); }

// While the setup is open, the number on screen is the only copy of the chosen wave count:
// ponerOleadas() writes it and this reads it back.
int oleadasMostradas(const PantallaEscaramuza& p) {
    return leerOleadas(p.tNumOleada->text(), configuracion().numoleadas);
}

void ponerOleadas(PantallaEscaramuza& p, int n) { p.tNumOleada->setText(std::to_string(n)); }

void seguirDificultad(PantallaEscaramuza& p) {
    // Any stored value other than "normal" shows as difficult.
    const bool dificil = slot4().dificultad != "normal";
    p.nSombra->alpha = dificil ? 0 : 1;
    p.dSombra->alpha = dificil ? 1 : 0;
}

// With survival on, difficulty and waves are dimmed and both shadows stand at 0.5, so neither
// difficulty looks chosen. Switching it off restores the shadows from the slot, which kept the
// choice.
void ponerSupervivencia(PantallaEscaramuza& p, bool on) {
    p.modoSupervivencia = on;
    p.slidevivencia->x = on ? kKnobOn : kKnobOff;
    const double a = on ? 0.5 : 1;
    for (auto* o : {&p.normal.obj, &p.dificil.obj, &p.tNormal, &p.tDificil, &p.tDificultad, &p.tOleadas,
                    &p.bOleadas.campo.obj, &p.tNumOleada})
        (*o)->alpha = a;
    if (on) {
        p.nSombra->alpha = 0.5;
        p.dSombra->alpha = 0.5;
    } else {
        seguirDificultad(p);
    }
}

bool tocarDificultad(bool dificil) {
    auto& p = pantalla();
    // The survival test matters: both shadows are then at 0.5, and a tap would change a setting
    // that is greyed out.
    if (!p || bajoCarga() || p->modoSupervivencia) return false;
    engine::ObjectPtr& suya = dificil ? p->dSombra : p->nSombra;
    engine::ObjectPtr& otra = dificil ? p->nSombra : p->dSombra;
    // A shadow already showing means this difficulty is the current one.
    if (suya->alpha != 0) return false;
    sonar(&SonidosMenu::tap);
    suya->alpha = 1;
    otra->alpha = 0;
    slot4().dificultad = dificil ? "dificil" : "normal";
    return true;
}

void mostrarCategoria(PantallaEscaramuza& p, bool magias) {
    sonar(&SonidosMenu::tap);
    Control& boton = magias ? p.magias : p.torres;
    // The tapped button blinks: it drops to 0 and fades back over 500. Until it is at 1 again, the
    // other button refuses taps.
    boton.obj->alpha = 0;
    fundir(boton.obj, 500, 1.0);
    p.equipo.carrusel.mostrar(magias);
}

void sombrasOleadas(PantallaEscaramuza& p, const std::string& mitad) {
    p.oSombraAr->alpha = mitad == "arri" ? 1 : 0;
    p.oSombraAb->alpha = mitad == "abaj" ? 1 : 0;
}

void pararRepeticion(PantallaEscaramuza& p) {
    if (p.bOleadas.control) engine::timer::cancel(p.bOleadas.control);
    p.bOleadas.control = 0;
}

// A press changes the count once and starts the repeat. Crossing to the other half restarts the
// repeat in the new direction, without an extra change at that moment. Held for 600 ms in one
// half, the count changes at 0, 250 and 500.
bool tocarOleadas(engine::TouchEvent& e) {
    auto& p = pantalla();
    if (!p || bajoCarga() || p->modoSupervivencia) return false;
    // A design y of 350 counts as up; exactly 365 already counts as down.
    const std::string mitad = disenyoY(e.y) < kOleadasMitad ? "arri" : "abaj";
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // With the focus held, the release is delivered here even if the finger has left the
            // button, and the release is what stops the repeat.
            engine::input::setFocus(p->bOleadas.campo.obj, e.id);
            ponerOleadas(*p, pasoOleadas(oleadasMostradas(*p), mitad == "arri"));
            CambiarOleadas(mitad);
            p->bOleadas.anterior = mitad;
            sombrasOleadas(*p, mitad);
            break;
        case engine::TouchPhase::Moved:
            if (mitad != p->bOleadas.anterior) CambiarOleadas(mitad);
            p->bOleadas.anterior = mitad;
            sombrasOleadas(*p, mitad);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // Must happen on both ways out, because the repeat arms itself again each time it
            // fires.
            pararRepeticion(*p);
            engine::input::setFocus(nullptr, e.id);
            p->bOleadas.anterior = "";
            sombrasOleadas(*p, "");
            break;
    }
    return true;
}

// A press without a move decides too: lifting at 760 switches survival on, lifting at 740 switches
// it off.
bool tocarSlider(engine::TouchEvent& e) {
    auto& p = pantalla();
    if (!p || bajoCarga()) return true;
    const double x = disenyoX(e.x);
    switch (e.phase) {
        case engine::TouchPhase::Began: engine::input::setFocus(p->slidevivencia, e.id); break;
        // The knob follows the finger within its track, but the mode itself does not change until
        // release.
        case engine::TouchPhase::Moved: p->slidevivencia->x = std::clamp(x, kKnobOff, kKnobOn); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            sonar(&SonidosMenu::escudos, 3);
            engine::input::setFocus(nullptr, e.id);
            // where the finger lifts decides, not where the knob stands
            ponerSupervivencia(*p, x >= kKnobMitad);
            break;
    }
    return true;
}

void ponerPreview(PantallaEscaramuza& p, const std::string& nivel) {
    // The old picture is removed first, so index 2 again falls between the frame and the label.
    // The label must already be in the group when this is called.
    if (p.playNivel) p.playNivel->removeSelf();
    p.playNivel = imagenEn(nullptr, "campanya/" + nivel + ".jpg", 0, 0);
    p.playNivel->alpha = 0.7;
    p.playNivel->name = "play_nivel";
    p.play.obj->insert(2, p.playNivel);   // over the frame, under the label
}

// i counts from 0, in the order of Ids::kNiveles, and its marker must already exist.
void ponerSelector(PantallaEscaramuza& p, int i, bool fundido) {
    if (p.mapa.brillo) {
        // The old glow may still be fading in, so its transition is stopped before the object is
        // removed.
        engine::transition::cancelAllOf(p.mapa.brillo.get());
        p.mapa.brillo->removeSelf();
    }
    const auto& marcador = p.mapa.niveles[static_cast<std::size_t>(i)];
    p.mapa.brillo = imagenEn(nullptr, "mapa/selector.png", marcador->x, marcador->y);
    p.mapa.brillo->name = "selector";
    // Inserted at the marker's own index, which pushes the marker up one and leaves the glow
    // directly beneath it.
    p.mapa.grupo->insert(p.mapa.grupo->indexOf(marcador.get()), p.mapa.brillo);
    if (fundido) {
        p.mapa.brillo->alpha = 0;
        fundir(p.mapa.brillo, 1000, 1.0);
    }
}

bool tocarCajon(engine::TouchEvent& e) {
    auto& p = pantalla();
    if (!p || bajoCarga()) return true;
    auto& g = p->mapa.grupo;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            engine::input::setFocus(g, e.id);
            p->mapa.movido = false;
            break;
        case engine::TouchPhase::Moved:
            // Stops the opening slide, which would otherwise keep pulling the drawer away from the
            // finger.
            engine::transition::cancelAllOf(g.get());
            // The drawer's origin goes to the finger itself, not by the distance moved, and stays
            // between 0 and 845.
            g->x = std::clamp(disenyoX(e.x), 0.0, kCajonCerrado);
            p->mapa.movido = true;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // After a drag it snaps to one end: let go at 390 it goes to 0, at 400 to 845.
            if (p->mapa.movido) g->x = g->x < 400 ? 0 : kCajonCerrado;
            engine::input::setFocus(nullptr, e.id);
            p->mapa.movido = false;
            break;
    }
    return true;
}

void construirCajon(PantallaEscaramuza& p) {
    Cajon& c = p.mapa;
    c.grupo = engine::display::newGroup();
    c.grupo->name = "cajon";
    // A missing or unknown last level falls back to "playa", as the preview in
    // mostrarConfiguracion() does.
    c.nivel = Ids::esNivel(slot4().lastnivel) ? slot4().lastnivel : "playa";
    c.mapa = imagenEn(c.grupo, "mapa/mapaesc.png", 450, 300);
    // Marker centres on the map, in the order of Ids::kNiveles; the loop pairs the two by index.
    static constexpr std::array<std::pair<double, double>, 12> kMarcas = {{{538, 459}, {603, 473}, {741, 416},
                                                                         {832, 304}, {754, 298}, {697, 244},
                                                                         {604, 264}, {422, 188}, {539, 171},
                                                                         {569, 94}, {685, 109}, {834, 57}}};
    for (int i = 0; i < 12; ++i) {
        const std::string id(Ids::kNiveles[static_cast<std::size_t>(i)]);
        // The first level is always open, and the one at index i opens once nivel exceeds i. With
        // nivel 3, indices 0, 1 and 2 are open.
        const bool abierto = i == 0 || slot4().nivel > i;
        auto m = imagenEn(c.grupo, "mapa/" + id + (abierto ? ".png" : "bn.png"), kMarcas[i].first, kMarcas[i].second);
        m->name = "cajon_" + id;
        if (abierto) {
            // Only open levels get a listener. It acts on the press alone and claims the touch, so
            // choosing a level does not start a drag of the drawer.
            m->addTouchListener([i, id](engine::TouchEvent& e) {
                auto& pp = pantalla();
                if (!pp || bajoCarga()) return true;
                if (e.phase == engine::TouchPhase::Began) {
                    sonar(&SonidosMenu::tap);
                    pp->mapa.nivel = id;
                    ponerSelector(*pp, i, true);
                    ponerPreview(*pp, id);
                }
                return true;
            });
        }
        c.niveles[static_cast<std::size_t>(i)] = m;
    }
    // numNivel() counts from 1 and the markers from 0. This has to follow the loop, since it reads
    // the marker's position.
    ponerSelector(p, Ids::numNivel(c.nivel) - 1, false);
    c.grupo->addTouchListener(tocarCajon);
    // Claims taps on the drawer so that they do not reach the setup controls lying under it.
    c.grupo->addTapListener([](engine::TapEvent&) { return true; });
    p.grupo->insert(c.grupo);
    // The drawer starts fully over the setup and slides aside by itself, which shows the player
    // that it is there.
    c.grupo->x = 0;
    engine::transition::Params abrir;
    abrir.time = 1200;
    abrir.x = kCajonCerrado;
    engine::transition::to(c.grupo, abrir);
}

bool jugar() {
    auto& p = pantalla();
    if (!p || bajoCarga() || p->arrancando) return true;
    // Set before the delay, so that a second tap on Play or on the back control is ignored until
    // the battle starts.
    p->arrancando = true;
    sonar(&SonidosMenu::tap);
    Videos::Play("Carga", configuracion().idioma);
    engine::timer::performWithDelay(100, [](const engine::TimerEvent&) {
        auto& pp = pantalla();
        if (!pp) return;
        limpiarSonidos();
        // The choices are copied out while the record still exists, because the screen and the
        // menu are torn down before the level starts.
        const std::string nivel = pp->mapa.nivel;
        const int oleadas = oleadasMostradas(*pp);
        const bool supervivencia = pp->modoSupervivencia;
        Configuracion& c = configuracion();
        // Level, mode and wave count are stored because the resume answer in MostrarEscaramuza()
        // starts the battle from these saved values alone.
        c.numoleadas = oleadas;
        c.supervivencia = supervivencia;
        Global::setConfig(c);
        Guardado::GuardarConfiguracion(c);
        Partida& s = slot4();
        // The carousels change only the Equipo until this point, so leaving the setup without
        // playing keeps the slot's old loadout.
        s.torres = pp->equipo.combTorres;
        s.magias = pp->equipo.combMagias;
        s.lastnivel = nivel;
        s.creada = true;
        s.nombre = "Player";
        s.fecha = Global::getFecha("corta");
        GuardarPartida(kSlot);
        BorrarAdicional();
        BorrarMenu();
        Videos::Stop();
        if (supervivencia) Juego::Supervivencia(nivel);
        else Juego::Escaramuza(nivel, oleadas);
    });
    return true;
}

// Insert order is drawing order here: the strip and its icons go in first, beneath the background
// and the golden frame, and the drawer goes in last, over everything.
void mostrarConfiguracion(PantallaEscaramuza& p) {
    sonar(&SonidosMenu::escudos, 5);
    Global::setPhase(Global::kEscaramuza);
    p.tipo = "escaramuza";
    p.grupo = grupoDisenyo();
    p.grupo->name = "escaramuza";
    auto& g = p.grupo;

    construirEquipo(p.equipo, g, kSlot, "escaramuza/fondoslidemagiastorres.png", 302, 200, Carrusel::escaramuza(),
                    [] { return pantalla() ? &pantalla()->equipo : nullptr; });
    p.fondo = imagenEn(g, "escaramuza/escaramuzafondo.png", 450, 300);
    p.sMarco = imagenEn(g, "escaramuza/marcodorado.png", 302, 200);
    p.torres.obj = imagenEn(g, "escaramuza/botontorres.png", 96, 166);
    p.torres.obj->name = "torres";
    p.magias.obj = imagenEn(g, "escaramuza/botonlibros.png", 96, 236);
    p.magias.obj->name = "magias";

    // the Play tile
    p.play.obj = engine::display::newGroup();
    p.play.obj->name = "escaramuza_play";
    p.playCuadro = imagenEn(p.play.obj, "campanya/marcomapa.png", 0, 0);
    p.playTexto = newText(27, 0, 0, 42);
    p.playTexto->textColor = {239, 228, 176, 255};
    p.playTexto->x = 0;
    p.playTexto->y = 0;
    p.playTexto->yScale = 2;
    p.playTexto->name = "play_texto";
    p.play.obj->insert(p.playTexto);
    p.play.obj->x = 302;
    p.play.obj->y = 425;
    g->insert(p.play.obj);

    // the right column
    p.tSupervivencia = textoIdEn(g, 26, 745, 66, 22, kPergaminoClaro);
    p.tSupervivencia->name = "tSupervivencia";
    p.slidevivencia = imagenEn(g, "escaramuza/botonslide.png", kKnobOff, kKnobY);
    p.slidevivencia->name = "slidevivencia";
    p.tDificultad = textoIdEn(g, 23, 745, 160, 22, kPergaminoClaro);
    p.tDificultad->name = "tDificultad";
    p.normal.obj = imagenEn(g, "escaramuza/botonnormal.png", 745, 204);
    p.normal.obj->name = "normal";
    p.dificil.obj = imagenEn(g, "escaramuza/botonnormal.png", 745, 258);
    p.dificil.obj->name = "dificil";
    p.nSombra = imagenEn(g, "escaramuza/sombraboton.png", 745, 204);
    p.dSombra = imagenEn(g, "escaramuza/sombraboton.png", 745, 258);
    p.tNormal = textoIdEn(g, 28, 745, 204, 28, kNegro);
    p.tNormal->name = "tNormal";
    p.tDificil = textoIdEn(g, 29, 745, 258, 28, kNegro);
    p.tDificil->name = "tDificil";
    p.tOleadas = textoIdEn(g, 25, 745, 316, 22, kPergaminoClaro);
    p.tOleadas->name = "tOleadas";
    p.bOleadas.campo.obj = imagenEn(g, "escaramuza/botonoleada.png", 756, kOleadasMitad);
    p.bOleadas.campo.obj->name = "bOleadas";
    p.tNumOleada = textoEn(g, std::to_string(configuracion().numoleadas), 735, kOleadasMitad, 30, kNegro);
    p.tNumOleada->name = "tNumOleada";
    // Shades for the two halves of the wave button: this one covers y 345 to 364, the next 367 to
    // 386, either side of the dividing line at 365.
    p.oSombraAr = engine::display::newRect(778, 345, 40, 19);
    p.oSombraAb = engine::display::newRect(778, 367, 40, 19);
    for (auto* o : {&p.oSombraAr, &p.oSombraAb}) {
        (*o)->fillColor = {0, 0, 0, 150};
        (*o)->alpha = 0;
        g->insert(*o);
    }
    p.ranking.obj = imagenEn(g, "escaramuza/botonranking.png", 760, 540);
    p.ranking.obj->name = "ranking";
    p.back.obj = imagenEn(g, "boton_back_base.jpg", 75, 527);
    p.back.obj->name = "escaramuza_back";

    seguirDificultad(p);
    // The setup opens with survival off, whatever mode the configuration last saved.
    p.modoSupervivencia = false;
    ponerPreview(p, Ids::esNivel(slot4().lastnivel) ? slot4().lastnivel : "playa");
    construirCajon(p);

    // listeners
    p.torres.accion = [] {
        auto& pp = pantalla();
        // Waits until the other button has finished its blink, so that two changes of category do
        // not overlap.
        if (!pp || bajoCarga() || pp->magias.obj->alpha != 1) return false;
        mostrarCategoria(*pp, false);
        return true;
    };
    p.magias.accion = [] {
        auto& pp = pantalla();
        if (!pp || bajoCarga() || pp->torres.obj->alpha != 1) return false;
        mostrarCategoria(*pp, true);
        return true;
    };
    p.normal.accion = [] { return tocarDificultad(false); };
    p.dificil.accion = [] { return tocarDificultad(true); };
    // The wave button needs press, move and release, so it has a touch listener of its own and is
    // not among the tap controls activated below.
    p.bOleadas.toque = p.bOleadas.campo.obj->addTouchListener(tocarOleadas);
    p.slidevivencia->addTouchListener(tocarSlider);
    p.ranking.accion = [] { return MostrarRanking(); };
    p.play.accion = jugar;
    p.back.accion = [] {
        auto& pp = pantalla();
        // Once Play has been tapped, going back is swallowed; otherwise the screen could close
        // during the delay before the battle.
        if (pp && pp->arrancando) return true;
        return Volver();
    };
    for (Control* c : {&p.torres, &p.magias, &p.normal, &p.dificil, &p.ranking, &p.play, &p.back}) c->activar();
}

}  // namespace

bool escaramuzaAbierta() { return pantalla() != nullptr; }

bool preguntaContinuarAbierta() {
    auto& p = pantalla();
    return p && p->ventana && !p->ventana->cerrada;
}

bool MostrarEscaramuza() {
    if (bajoCarga()) return true;
    const std::string abierta = adicional();
    // The screen's own name is let through because CancelarContinuar() calls this again while it
    // is still set.
    if (!abierta.empty() && abierta != "escaramuza") return true;
    DesactivarBotones("juego");
    if (pantalla()) {
        // opened again after the resume question's "No": a fresh record
        if (pantalla()->grupo) pantalla()->grupo->removeSelf();
    }
    pantalla() = std::make_unique<PantallaEscaramuza>();
    setAdicional("escaramuza");
    PantallaEscaramuza& p = *pantalla();
    if (!slot4().encurso) {
        mostrarConfiguracion(p);
        return true;
    }
    sonar(&SonidosMenu::alert);
    Global::setPhase(Global::kFinJuego);
    p.ventana = crearVentana(
        33, 180, 26, 34, 35, false,
        [] {
            auto& pp = pantalla();
            if (!pp) return true;
            sonar(&SonidosMenu::tap);
            Videos::Play("Carga", configuracion().idioma);
            cerrarVentana(*pp->ventana);
            // From here on CancelarContinuar() does nothing, so the battle cannot be both resumed
            // and discarded.
            pp->arrancando = true;
            engine::timer::performWithDelay(100, [](const engine::TimerEvent&) {
                limpiarSonidos();
                if (auto& q = pantalla()) q->ventana.reset();
                // The record is dropped before the menu is deleted; what the battle needs is read
                // afterwards from the configuration and the slot.
                pantalla().reset();
                setAdicional("");
                BorrarMenu();
                Videos::Stop();
                const Configuracion& c = configuracion();
                if (c.supervivencia) Juego::Supervivencia(slot4().lastnivel);
                else Juego::Escaramuza(slot4().lastnivel, c.numoleadas);
            });
            return true;
        },
        [] { return CancelarContinuar(); });
    encajarMensaje(*p.ventana, 180);
    p.ventana->slot = kSlot;
    return true;
}

bool CancelarContinuar() {
    auto& p = pantalla();
    // Phase 20 is also the victory banner's: without the question there is nothing to answer.
    if (!p || !p->ventana || p->arrancando) return true;
    sonar(&SonidosMenu::tap);
    // The answer takes effect a tick later, so the window is marked and both buttons are switched
    // off now to keep a second answer out.
    p->ventana->respondida = true;
    p->ventana->botonAceptar.desactivar();
    p->ventana->botonCancelar.desactivar();
    engine::timer::performWithDelay(1, [](const engine::TimerEvent&) {
        auto& pp = pantalla();
        if (!pp || !pp->ventana) return;
        cerrarVentana(*pp->ventana);
        pp->ventana.reset();
        // Has to be cleared before MostrarEscaramuza() runs, or it would ask the same question
        // again. Saving it keeps the question from returning after a restart.
        slot4().encurso = false;
        GuardarPartida(kSlot);
        MostrarEscaramuza();
    });
    return true;
}

// Does not change the count at once: it plays the tap and arms a 250 ms timer that changes it and
// calls this again. The chain runs until pararRepeticion() is called.
void CambiarOleadas(const std::string& direccion) {
    auto& p = pantalla();
    if (!p || !p->tNumOleada) return;
    sonar(&SonidosMenu::tap);
    // Cancels the earlier timer, so that a change of half does not leave two repeats running.
    pararRepeticion(*p);
    p->bOleadas.control = engine::timer::performWithDelay(250, [direccion](const engine::TimerEvent&) {
        auto& pp = pantalla();
        if (!pp) return;
        // This timer has already fired, so its id is cleared before pararRepeticion() could try to
        // cancel it.
        pp->bOleadas.control = 0;
        ponerOleadas(*pp, pasoOleadas(oleadasMostradas(*pp), direccion == "arri"));
        CambiarOleadas(direccion);
    });
}

bool MostrarRanking() { return false; }

// Stops what could still act on the screen, the repeat and the drawer's slide, before removing the
// objects and the record. The panel's buttons come back last. It copes with the resume question
// too, when there is no setup group or drawer yet.
void cerrarEscaramuza() {
    auto& p = pantalla();
    if (!p) return;
    pararRepeticion(*p);
    if (p->ventana) cerrarVentana(*p->ventana);
    for (Control* c : {&p->torres, &p->magias, &p->normal, &p->dificil, &p->ranking, &p->play, &p->back})
        c->desactivar();
    if (p->mapa.grupo) engine::transition::cancelAllOf(p->mapa.grupo.get());
    if (p->grupo) p->grupo->removeSelf();
    pantalla().reset();
    ActivarBotones("juego");
    setAdicional("");
}

// Forgets the record without removing display objects or cancelling timers; cerrarEscaramuza() is
// the full way out.
void reiniciarEscaramuza() { pantalla().reset(); }

}  // namespace Menu
