// What every menu screen shares: texts, the sound set, saving, the phase one step back and the
// question window.
#include "app/Guardado.h"
#include "app/Textos.h"
#include "app/Videos.h"
#include "menu/Estado.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

// Built on the first call and shared by all the menu's sources.
Modulo& modulo() {
    static Modulo m;
    return m;
}

// An id of 0 means not listening, so a second call adds no second listener. The listener holds its
// own copy of `accion`: set the action first. An empty action still takes the tap.
void Control::activar() {
    if (escucha != 0 || !obj || obj->removed()) return;
    escucha = obj->addTapListener([accion = accion](engine::TapEvent&) { return accion ? accion() : true; });
}

// The id is cleared even when the object is already gone, so activar can be used again after a new
// object is set.
void Control::desactivar() {
    if (escucha == 0) return;
    if (obj) obj->removeListener(escucha);
    escucha = 0;
}

bool bajoCarga() { return Videos::pantallaDeCarga(); }

// --- texts ---

namespace {
// Texts that would not fit their control in some languages come out smaller there.
double cambioDeTamano(int id, const std::string& idioma) {
    // The change is added to the size asked for: text 27 at 48 comes out at 43 in Italian, and at
    // 48 in the other languages.
    switch (id) {
        case 22: return idioma == "pt" ? -2 : 0;
        case 26: return idioma == "it" ? -4 : 0;
        case 27: return idioma == "it" ? -5 : 0;
        case 28: return idioma == "it" ? -4 : 0;
        case 29: return idioma == "fr" || idioma == "it" ? -4 : 0;
        case 33: return idioma == "pt" ? -2 : 0;
        default: return 0;
    }
}
}  // namespace

// The language is read once, at creation. A text already on screen does not follow a later change
// by itself; CambiarIdioma rewrites those it knows.
engine::ObjectPtr newText(int id, double x, double y, double size, const std::string& fuente) {
    const std::string& idioma = configuracion().idioma;
    const double tam = size + cambioDeTamano(id, idioma);
    return engine::display::newText(getTexto(id, idioma), x, y, fuente.empty() ? Global::getFuente() : fuente, tam);
}

// --- sounds ---

void CargarSonidos() {
    // Loaded again over a set still held: release the old one first so nothing leaks or plays on.
    if (modulo().sonidos) limpiarSonidos();
    // The set is filled locally and handed over at the end, so haySonidos is not true for a
    // half-loaded one.
    auto s = std::make_unique<SonidosMenu>();
    s->musica = Global::CargarSonido("musica_menu.ogg", "stream");
    s->rotura = Global::CargarSonido("sonido_rotura.ogg");
    s->escudos = Global::CargarSonido("sonido_escudos.ogg");
    s->tap = Global::CargarSonido("sonido_tap.ogg");
    s->back = Global::CargarSonido("sonido_back.ogg");
    s->alert = Global::CargarSonido("sonido_alert.ogg");
    s->compra = Global::CargarSonido("sonido_compra.ogg");
    s->cancel = Global::CargarSonido("sonido_cancel.ogg");
    modulo().sonidos = std::move(s);
}

void limpiarSonidos() {
    auto& s = modulo().sonidos;
    if (!s) return;
    // A sound added to SonidosMenu must be listed here too, or it will be neither stopped nor
    // released with the others.
    for (Global::Sonido SonidosMenu::*campo : {&SonidosMenu::musica, &SonidosMenu::rotura, &SonidosMenu::escudos,
                                               &SonidosMenu::tap, &SonidosMenu::back, &SonidosMenu::alert,
                                               &SonidosMenu::compra, &SonidosMenu::cancel}) {
        Global::Sonido& sonido = (*s).*campo;
        Global::pararSonido(sonido);
        Global::borrarSonido(sonido);
        sonido.reset();
    }
    s.reset();
}

bool haySonidos() { return modulo().sonidos != nullptr; }

// Taking a member pointer instead of a sound lets callers name an effect without first checking
// that the set is loaded; with no set, or with sound off, nothing plays.
void sonar(Global::Sonido SonidosMenu::*efecto, double volumen) {
    auto& s = modulo().sonidos;
    if (!s || !configuracion().sonido) return;
    Global::reproducirSonido((*s).*efecto, 1, volumen, 0);
}

// Reads the music setting itself, so CambiarMusica has to flip the flag before calling it, or the
// music would not start.
void sonarMusica() {
    auto& s = modulo().sonidos;
    if (!s || !configuracion().musica) return;
    Global::reproducirSonido(s->musica, 1, 1, -1);
}

// --- saving ---

void GuardarConfiguracion() {
    Global::setConfig(configuracion());
    Guardado::GuardarConfiguracion(configuracion());
}

// All the records go to Global, but just this slot goes to the store. A slot outside 1 to
// kNumSlots is reported and nothing is written.
void GuardarPartida(int slot) {
    if (slot < 1 || slot > Partidas::kNumSlots) {
        engine::print("Menu: no slot " + std::to_string(slot) + " to save");
        return;
    }
    Global::setSaved(partidas());
    Guardado::GuardarPartida(partidas().slot(slot), slot);
}

// The unlock for both slots and the slot's record go in one transaction, so the tower and its
// price are stored together. GuardarPartida writes the record as it stands: the purchase must
// already have been applied to it.
void GuardarCompraTorre(int slot, const std::string& tipo) {
    Guardado::EnUnaTransaccion([&] {
        Guardado::DesbloquearTorre(slot, tipo);
        Guardado::DesbloquearTorre(Partidas::kNumSlots, tipo);
        GuardarPartida(slot);
    });
}

// `escaramuza` tells whether the skirmish slot rises as well. It should agree with what subirMagia
// does to the records, where slot 4 changes only if its level was below `nivel`.
void GuardarSubidaMagia(int slot, const std::string& clave, int nivel, bool escaramuza) {
    Guardado::EnUnaTransaccion([&] {
        Guardado::SubirMagia(slot, clave, nivel);
        GuardarPartida(slot);
        if (escaramuza) Guardado::SubirMagia(Partidas::kNumSlots, clave, nivel);
    });
    Global::setSaved(partidas());
}

// The slot's record must be emptied before this call, because GuardarPartida writes its current
// contents back after the fangs and upgrades are deleted.
void GuardarBorrado(int slot) {
    Guardado::EnUnaTransaccion([&] {
        Guardado::BorrarColmillos(slot);
        Guardado::BorrarMejoras(slot);
        GuardarPartida(slot);
    });
}

void GuardarPartidas() {
    Global::setSaved(partidas());
    for (int s = 1; s <= Partidas::kNumSlots; ++s) Guardado::GuardarPartida(partidas().slot(s), s);
}

// --- the phase one step back ---

void SelectPhase() {
    // One call goes one step: from kCreditos the first call gives kExtras and the second
    // kMenuPrincipal. Phases not listed, such as kSeleccionarNivel, stay as they are; VolverMapa
    // sets its own.
    const auto fase = Global::getPhase();
    if (!fase) return;
    switch (*fase) {
        case Global::kNuevoJuego:
        case Global::kOpciones:
        case Global::kExtras: Global::setPhase(Global::kMenuPrincipal); break;
        case Global::kCampanya:
        case Global::kEscaramuza:
        case Global::kFinJuego: Global::setPhase(Global::kNuevoJuego); break;
        case Global::kAcademia:
        case Global::kCreditos: Global::setPhase(Global::kExtras); break;
        default: break;
    }
}

// --- the question window ---

VentanaPtr crearVentana(int mensaje, double X, double d, int textoAceptar, int textoCancelar, bool sombraModal,
                        std::function<bool()> aceptar, std::function<bool()> cancelar) {
    using engine::display::newRect;
    const double W = config::ancho(), H = config::alto();
    // Text sizes are `m` divided by a number, so a larger divisor means smaller text. On a 900 x
    // 600 screen m is 750 and the button labels start at 750 / 26, about 28.8.
    const double sx = config::escalaX(), sy = config::escalaY(), m = (W + H) / 2;
    auto v = std::make_shared<Ventana>();

    v->oscurecido = newRect(0, 0, W, H);
    v->oscurecido->fillColor = {20, 20, 20, 200};
    v->oscurecido->name = "ventana_oscurecido";
    // With sombraModal the shade takes the taps and touches that reach it, so the screen beneath
    // does not react while the question is open.
    if (sombraModal) {
        v->oscurecido->addTapListener([](engine::TapEvent&) { return true; });
        v->oscurecido->addTouchListener([](engine::TouchEvent&) { return true; });
    }
    v->marco = newRect(90 * sx, 90 * sy, W - 180 * sx, H - 180 * sy);
    v->marco->fillColor = {227, 214, 158, 180};
    // Inset 10 design units more than the frame on each side: 700 x 400 inside 720 x 420 at the
    // design size, which leaves the light rim visible.
    v->borde = newRect(100 * sx, 100 * sy, W - 200 * sx, H - 200 * sy);
    v->borde->fillColor = {25, 25, 25, 255};
    // X serves as both the horizontal and the vertical position, each with its own scale.
    v->texto = newText(mensaje, X * sx, X * sy, m / d);
    v->texto->name = "ventana_texto";

    auto boton = [&](double cx, int texto, engine::ObjectPtr& img, engine::ObjectPtr& etiqueta, Control& control,
                     std::function<bool()> accion, const char* nombre) {
        img = engine::display::newImageRect(MENU + "campanya/boton_jugar_reanudar.png", W / 4, H / 8);
        img->x = cx * sx;
        img->y = 400 * sy;
        img->name = nombre;
        etiqueta = newText(texto, 0, 0, m / 26);
        etiqueta->textColor = {0, 0, 0, 255};
        etiqueta->x = img->x;
        etiqueta->y = img->y;
        etiqueta->name = std::string(nombre) + "_texto";
        // Long translations shrink to fit between the rivets, with m / 40 as the smallest size.
        encajarAncho(etiqueta, anchoEntreRemaches(img, kAnchoBotonVentana), m / 40);
        control.obj = img;
        // The first answer switches both buttons off: a second tap, or a key after it, does nothing.
        std::weak_ptr<Ventana> debil = v;
        // The window owns this control, so a shared pointer kept in the action would form a cycle
        // and the window would never be freed. While the answer runs, `vv` keeps the window alive
        // even if the answer drops the last other reference.
        control.accion = [debil, accion = std::move(accion)] {
            auto vv = debil.lock();
            if (!vv || vv->respondida) return true;
            vv->respondida = true;
            vv->botonAceptar.desactivar();
            vv->botonCancelar.desactivar();
            return accion ? accion() : true;
        };
        control.activar();
    };
    boton(280, textoAceptar, v->aceptar, v->aceptar_texto, v->botonAceptar, std::move(aceptar), "ventana_aceptar");
    boton(600, textoCancelar, v->cancelar, v->cancelar_texto, v->botonCancelar, std::move(cancelar),
          "ventana_cancelar");
    return v;
}

// A second call does nothing. Marking the window answered also stops an action that is called
// after closing.
void cerrarVentana(Ventana& v) {
    if (v.cerrada) return;
    v.cerrada = true;
    v.respondida = true;
    v.botonAceptar.desactivar();
    v.botonCancelar.desactivar();
    Global::borrarGrupo({v.oscurecido, v.marco, v.borde, v.texto, v.aceptar, v.aceptar_texto, v.cancelar,
                         v.cancelar_texto});
}

// Lets go of the sound set without the stop and release calls of limpiarSonidos, so it is no
// substitute for that in a running menu.
void reiniciar() {
    auto& m = modulo();
    m.menu.reset();
    m.mapa.reset();
    m.sonidos.reset();
    m.reintentoMostrar = 0;   // a timer id of a runtime that is gone
    reiniciarPantallas();
}

}  // namespace Menu
