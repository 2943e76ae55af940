/*
 * Runs start-up as a chain of timers and routes the hardware keys. The chain opens the save store,
 * loads configuration and saves, builds the menu under a loading screen, plays two intro videos
 * and shows the main menu. Each step sets the global phase, and the key handlers choose their
 * action from that same phase. Calls into the menus and level play go through one replaceable
 * table of functions, part of which is copied to level play before loading starts.
 */
#include "start/main.h"

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "engine/core.h"
#include "engine/device.h"
#include "level/Juego.h"
#include "menu/Menu.h"

namespace Main {

namespace {

// Each entry is wrapped in a lambda, which also drops results the table does not want, such as the
// bool of Menu::Volver.
Destinos porDefecto() {
    Destinos d;
    d.vuelta.newText = [](int id, double x, double y, double size) { return Menu::newText(id, x, y, size); };
    d.vuelta.CargarSonidos = [] { Menu::CargarSonidos(); };
    d.vuelta.CargarMenu = [] { Menu::CargarMenu(); };
    d.vuelta.MostrarMenu = [] { Menu::MostrarMenu(); };
    d.vuelta.MostrarMapa = [](int slot) { Menu::MostrarMapa(slot); };
    d.menu.MostrarOpciones = [] { Menu::MostrarOpciones(); };
    d.menu.Desgargolizar = [] { Menu::Desgargolizar(); };
    d.menu.Volver = [] { Menu::Volver(); };
    d.menu.CancelarCreacion = [] { Menu::CancelarCreacion(); };
    d.menu.VolverCampanya = [] { Menu::VolverCampanya(); };
    d.menu.CancelarBorrar = [] { Menu::CancelarBorrar(); };
    d.menu.VolverMapa = [] { Menu::VolverMapa(); };
    d.menu.CancelarSalir = [] { Menu::CancelarSalir(); };
    d.menu.CancelarContinuar = [] { Menu::CancelarContinuar(); };
    d.menu.MostrarSubida = [] { Menu::MostrarSubida(); };
    d.menu.ZoomMapa = [](double paso) { Menu::ZoomMapa(paso); };
    d.menu.MoverMapa = [](const std::string& tecla) { Menu::MoverMapa(tecla); };
    d.menu.preguntaContinuarAbierta = [] { return Menu::preguntaContinuarAbierta(); };
    d.juego.Pause = [] { Juego::Pause(); };
    d.juego.Volver = [] { Juego::Volver(); };
    d.juego.Opciones = [] { Juego::Opciones(); };
    d.juego.CancelarMenu = [] { Juego::CancelarMenu(); };
    return d;
}

Destinos& tabla() {
    // Built on first use and then kept, so replacements made through destinos() last until
    // restaurarDestinos.
    static Destinos d = porDefecto();
    return d;
}

// The back and menu keys, on release, by the phase read when the key came.
void teclaAtras(int fase) {
    auto& m = tabla().menu;
    auto& j = tabla().juego;
    switch (fase) {
        case Global::kMenuPrincipal: engine::exitApplication(); break;
        case Global::kNuevoJuego:
        case Global::kOpciones:
        case Global::kExtras: m.Desgargolizar(); break;
        case Global::kCampanya:
        // Menu::Volver itself refuses to leave while a question, the name box or the resume wait
        // is active.
        case Global::kEscaramuza: m.Volver(); break;
        case Global::kCrearPartida: m.CancelarCreacion(); break;
        case Global::kMapaCampanya: m.VolverCampanya(); break;
        // The resume question sets this phase too, so back closes either window.
        case Global::kConfirmarBorrar: m.CancelarBorrar(); break;
        case Global::kSeleccionarNivel: m.VolverMapa(); break;
        case Global::kConfirmarSalir: m.CancelarSalir(); break;
        // Pauses first, so Volver is called from play just as it is from the pause phase below.
        case Global::kJugando: j.Pause(); j.Volver(); break;
        case Global::kPause: j.Volver(); break;
        case Global::kMenuIngame: j.CancelarMenu(); break;
        case Global::kFinJuego:
            // Phase 20 is also the victory banner's: the resume question's "No" works on the
            // menus' window and would run without one.
            if (m.preguntaContinuarAbierta()) m.CancelarContinuar();
            break;
        default: break;
    }
}

// The menu key goes further than back: from a submenu screen it unwinds to the main menu in one
// press, and in a level it opens the options.
void teclaMenu(int fase) {
    auto& m = tabla().menu;
    auto& j = tabla().juego;
    switch (fase) {
        case Global::kMenuPrincipal: m.MostrarOpciones(); break;
        case Global::kNuevoJuego:
        case Global::kOpciones:
        case Global::kExtras: m.Desgargolizar(); break;
        case Global::kCampanya:
        case Global::kEscaramuza: m.Volver(); m.Desgargolizar(); break;
        // The cancel must come first, since Volver does nothing while the name box is open. The
        // delete question below follows the same order.
        case Global::kCrearPartida: m.CancelarCreacion(); m.Volver(); m.Desgargolizar(); break;
        case Global::kConfirmarBorrar: m.CancelarBorrar(); m.Volver(); m.Desgargolizar(); break;
        case Global::kSeleccionarNivel: m.MostrarSubida(); break;
        case Global::kJugando: j.Pause(); j.Opciones(); break;
        case Global::kPause: j.Opciones(); break;
        default: break;
    }
}

bool esDireccion(const std::string& n) {
    return n == "up" || n == "down" || n == "left" || n == "right" || n == "center";
}

}  // namespace

Destinos& destinos() { return tabla(); }
// Restores this table only. Level play keeps the copy it was given until conectarJuego runs again.
void restaurarDestinos() { tabla() = porDefecto(); }

// Assigns a copy, so a hook replaced in destinos() afterwards does not reach level play by itself.
void conectarJuego() { Juego::menus() = tabla().vuelta; }

void iniciar() {
    // The asset folders are fixed constants; only the debug flag is set here.
    debugself = false;
    conectarJuego();
    // Where the saves live in memory (the browser), each committed one is written out at once.
    Guardado::AlConfirmar([] { engine::device::documentsWritten(); });
    // Returns before the menu is loaded, because Cargar leaves that to a timer; both listeners
    // below are therefore in place first.
    Cargar();
    engine::input::addSystemListener(manejarSistema);
    engine::input::addKeyListener(manejarTecla);
}

void Cargar() {
    engine::device::hideStatusBar();
    Global::setPhase(Global::kAbriendoBD);
    Guardado::AbrirBD();
    Configuracion config = Guardado::CargarConfiguracion();
    Partidas partidas = Guardado::CargarPartidas();
    // Published before CargaMenu runs, which reads the language from the global configuration to
    // play the loading video.
    Global::setConfig(config);
    Global::setSaved(partidas);
    engine::device::setMultitouch(true);
    // Puts the heavy loading in a later dispatch instead of inside the start-up call.
    engine::timer::performWithDelay(1, [](const engine::TimerEvent&) { CargaMenu(); });
}

void CargaMenu() {
    Global::setPhase(Global::kCargandoMenu);
    // Started before the loading work, so it fires at the first dispatch after that work.
    engine::timer::performWithDelay(1, Cargando);
    tabla().vuelta.CargarSonidos();
    tabla().vuelta.CargarMenu();
    Videos::Play("Carga", Global::getConfig().idioma);
}

void Cargando(const engine::TimerEvent& e) {
    // The loading screen stays up as long again as start-up had lasted so far.
    engine::timer::performWithDelay(Global::getDelay(e),
                                    [](const engine::TimerEvent& ev) { MostrarIntro(ev); });
}

// Calls itself once per video. Without paso, siguiente is 1 and "Empresa" plays; the timer passes
// 1, giving 2 and "Juego"; then 2 gives 3, which plays nothing and shows the menu.
void MostrarIntro(const engine::TimerEvent& e, std::optional<int> paso) {
    Global::setPhase(Global::kReproduciendoVideo);
    // Ends whatever is on screen, the loading video the first time and the previous intro video
    // after that.
    Videos::Stop();
    const int siguiente = paso.value_or(0) + 1;
    if (siguiente == 1 || siguiente == 2) {
        const int duracion = Videos::Play(siguiente == 1 ? "Empresa" : "Juego");
        // The event is captured by value, since the reference would not outlive this call while
        // the timer waits.
        engine::timer::performWithDelay(duracion, [e, siguiente](const engine::TimerEvent&) {
            MostrarIntro(e, siguiente);
        });
        return;
    }
    tabla().vuelta.MostrarMenu();
}

// Suspending retries the writes that could not be made earlier, and exiting closes the save store;
// start and resume need nothing.
void manejarSistema(const engine::SystemEvent& e) {
    switch (e.type) {
        case engine::SystemEventType::Start:
        case engine::SystemEventType::Resume: break;
        // A suspended game may never come back: what a busy file refused goes now.
        case engine::SystemEventType::Suspend: Guardado::Reintentar(); break;
        case engine::SystemEventType::Exit: Guardado::Cerrar(); break;
        default: engine::print("Evento del sistema desconocido"); break;
    }
}

bool manejarTecla(const engine::KeyEvent& e) {
    const std::string& tecla = e.keyName;
    const bool suelta = e.phase == engine::KeyPhase::Up;
    const std::optional<int> fase = Global::getPhase();
    // With no phase set yet, the key is handled as phase 0.
    const int f = fase.value_or(0);

    if (tecla == "volumeUp" || tecla == "volumeDown") return false;
    // Keys outside this list are not held back by a loading screen; they fall through to the
    // message at the end.
    const bool registrada = tecla == "back" || tecla == "menu" || tecla == "search" || esDireccion(tecla);
    // Under a loading screen one screen is being torn down and the next built: no key acts.
    if (registrada && Videos::pantallaDeCarga()) return true;
    if (tecla == "back") {
        if (suelta) teclaAtras(f);
    } else if (tecla == "menu") {
        if (suelta) teclaMenu(f);
    } else if (tecla == "search") {
        // Zooms on the press, whereas back and menu wait for the release, so one keystroke does
        // not act twice.
        if (!suelta && f == Global::kMapaCampanya) tabla().menu.ZoomMapa(0.1);
    } else if (esDireccion(tecla)) {
        // The key's phase is not checked here, so MoverMapa is called for the release as well as
        // the press.
        if (f == Global::kMapaCampanya) tabla().menu.MoverMapa(tecla);
    } else {
        engine::print("Tecla no registrada");
    }
    return true;
}

}  // namespace Main
