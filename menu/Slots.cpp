// The campaign slot screen over the game panel: three save slots, created with a player name,
// selected, deleted after a question, continued onto their map or resumed into their battle.
#include <array>

#include "app/Carpetas.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "app/config.h"
#include "engine/audio.h"
#include "engine/timer.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

namespace {

constexpr std::array<double, 3> kFilaY = {118, 259, 394};
// A name stays inside the slot's gold frame, clear of the delete cross beside it.
constexpr double kAnchoNombre = 330;

// One row of the screen. img is the drawn slot and toque.obj points to that same object, so the
// picture and its tap target are one thing. A created row fills nick, fecha, porcentaje and
// borrar, while an empty one fills only img and texto.
struct Fila {
    engine::ObjectPtr img, nick, fecha, porcentaje, texto;
    Control toque;    // select on a created slot, create on an empty one
    Control borrar;   // the delete control of a created slot
    // Judges the row as drawn, not the saved Partida: filaVacia leaves borrar.obj null, so its
    // presence marks a created row.
    bool creada() const { return borrar.obj != nullptr; }
};

// Everything the open screen holds. It exists from MostrarCampanya until BorrarAdicional or
// reiniciarSlots, and the functions below treat its absence as "the screen is closed".
struct PantallaCampanya {
    // Selected slot, 1 to 3, or 0 when no slot is created. While the name box is open it is the
    // slot being created.
    int slot = 0;
    engine::ObjectPtr grupo, fondo;
    Control back;
    // Shared by the delete question and the resume question, so at most one of them is open at a
    // time.
    VentanaPtr ventana;
    engine::ObjectPtr iconos, tColmillos, tMagias, tTorres;
    std::array<Fila, 3> filas;
    engine::ObjectPtr avatar, avatar_sombra;
    Control jugar;
    engine::ObjectPtr jugar_texto;
    // the name box, while phase 12
    engine::ObjectPtr oscurecido, marco, borde, nomTexto, okTexto;
    engine::TextFieldPtr defaultField;
    Control aceptar;
    // True from the end of CrearPartida until BorrarNombre. It stops a second name box from
    // opening and keeps Volver from leaving.
    bool funcion = false;
    engine::ListenerId espera = 0;   // the 100 ms before a resumed battle
};

// Returns the owning pointer itself, so callers can both test it for null and replace or reset it.
std::unique_ptr<PantallaCampanya>& pantalla() {
    static std::unique_ptr<PantallaCampanya> p;
    return p;
}

// Takes the slot number from 1 and gives a reference into the saved games, so writing through it
// changes the stored slot in place.
Partida& slotP(int k) { return partidas().slot(k); }

// Level numbers start at 1 and the table at 0. Level 5 reads index 4, 13 is clamped to 12 and
// reads index 11, and a 0 is raised to 1 and reads index 0.
std::string imagenNivel(int nivel) {
    // Every level won (13) shows the last level's picture.
    const int n = std::clamp(nivel, 1, 12);
    return std::string(Ids::kNiveles[static_cast<std::size_t>(n - 1)]);
}

void atenuar(engine::ObjectPtr& o, double alpha) {
    if (o) o->alpha = alpha;
}

// The selected slot at full alpha, the other created slots dimmed without a delete control.
void resaltar(PantallaCampanya& p) {
    // Slots count from 1 and filas from 0, hence k - 1. Empty rows are skipped, since they have no
    // nick, date or delete control to dim.
    for (int k = 1; k <= 3; ++k) {
        Fila& f = p.filas[k - 1];
        if (!f.creada()) continue;
        const double a = k == p.slot ? 1 : 0.8;
        atenuar(f.img, a);
        atenuar(f.nick, a);
        atenuar(f.fecha, a);
        atenuar(f.porcentaje, a);
        // The unselected crosses are only made transparent here, not deactivated; accionBorrar is
        // what turns down a tap for a slot that is not selected.
        f.borrar.obj->alpha = k == p.slot ? 1 : 0;
    }
}

void mostrarEstadisticas(PantallaCampanya& p, int k) {
    const Partida& s = slotP(k);
    p.tColmillos->setText(std::to_string(s.colmillos));
    p.tMagias->setText(std::to_string(PorcentajeMagias(s.mejoras)) + "%");
    p.tTorres->setText(std::to_string(PorcentajeTorres(s.mejoras)) + "%");
    for (auto* o : {&p.iconos, &p.tColmillos, &p.tMagias, &p.tTorres}) (*o)->alpha = 1;
    // the texts keep their left edge whatever their new width
    for (auto* o : {&p.tColmillos, &p.tMagias, &p.tTorres}) (*o)->x = 740 + (*o)->width() / 2;
}

// Replaces the picture on each selection. The old pair has to leave the group first, because
// overwriting the pointers alone would lose the means to remove them.
void ponerAvatar(PantallaCampanya& p, int k) {
    if (p.avatar) p.avatar->removeSelf();
    if (p.avatar_sombra) p.avatar_sombra->removeSelf();
    p.avatar = imagenEn(p.grupo, "campanya/" + imagenNivel(slotP(k).nivel) + ".jpg", 733, 429);
    p.avatar->xScale = p.avatar->yScale = 1.35;
    p.avatar->name = "avatar";
    p.avatar_sombra = imagenEn(p.grupo, "campanya/sombra.png", 733, 429);
}

// Used when the last created slot is deleted. The pointers are cleared as well, so that a later
// ponerAvatar does not remove the same objects twice.
void quitarAvatar(PantallaCampanya& p) {
    if (p.avatar) p.avatar->removeSelf();
    if (p.avatar_sombra) p.avatar_sombra->removeSelf();
    p.avatar.reset();
    p.avatar_sombra.reset();
}

// Does nothing if the button is already there. MostrarCampanya is its one caller: a slot cannot
// become created while the screen stays open, because IniciarPartida closes it first.
void crearJugar(PantallaCampanya& p) {
    if (p.jugar.obj) return;
    p.jugar.obj = imagenEn(p.grupo, "campanya/boton_jugar_reanudar.png", 306, 509);
    p.jugar.obj->yScale = 1.5;
    p.jugar.obj->name = "jugar";
    p.jugar.accion = [] { return ContinuarPartida(); };
    // dark on the light button, as on the question windows, so that it reads
    p.jugar_texto = textoIdEn(p.grupo, 17, 306, 509, 30, kNegro);
    p.jugar_texto->name = "jugar_texto";
    p.jugar.activar();
}

void quitarJugar(PantallaCampanya& p) {
    p.jugar.desactivar();
    if (p.jugar.obj) p.jugar.obj->removeSelf();
    if (p.jugar_texto) p.jugar_texto->removeSelf();
    p.jugar.obj.reset();
    p.jugar_texto.reset();
}

bool accionBorrar(int k);

void filaCreada(PantallaCampanya& p, int k) {
    Fila& f = p.filas[k - 1];
    const double y = kFilaY[k - 1];
    const Partida& s = slotP(k);
    f.img = imagenEn(p.grupo, "campanya/slot_guardado.png", 299, y);
    f.img->name = "slot" + std::to_string(k);
    f.nick = textoEn(p.grupo, s.nombre, 299, y - 20, 32, kPergamino);
    f.nick->name = "slot" + std::to_string(k) + "_nick";
    encajarAncho(f.nick, kAnchoNombre, 22);
    f.fecha = textoEn(p.grupo, s.fecha, 0, y + 28, k == 1 ? 24 : 23, kPergamino);
    // x is the middle of the text, so half its width is added to fix the left edge. A date 100
    // wide goes to x 268 and starts at 218.
    f.fecha->x = 218 + f.fecha->width() / 2;
    f.porcentaje = textoEn(p.grupo, std::to_string(s.porcentaje) + "%", 0, y + 28, 23, kPergamino);
    f.porcentaje->x = (k == 1 ? 415 : 410) + f.porcentaje->width() / 2;
    f.borrar.obj = imagenEn(p.grupo, "campanya/slot_x_delete.png", 504, y - 20);
    f.borrar.obj->name = "slot" + std::to_string(k) + "_borrar";
    // The cross and the question's OK button both run accionBorrar, which tells the two apart by
    // whether the question is open.
    f.borrar.accion = [k] { return accionBorrar(k); };
    f.toque.obj = f.img;
    f.toque.accion = [k] {
        if (bajoCarga()) return true;
        SeleccionarPartida(k);
        return true;
    };
}

// Draws the row but does not activate it. MostrarCampanya does that through activarControles, and
// accionBorrar does it by hand for the row it rebuilds.
void filaVacia(PantallaCampanya& p, int k, double tamano) {
    Fila& f = p.filas[k - 1];
    const double y = kFilaY[k - 1];
    f.img = imagenEn(p.grupo, "campanya/boton_vacio.png", 299, y);
    f.img->name = "slot" + std::to_string(k);
    f.texto = textoIdEn(p.grupo, 1, 299, y, tamano, kPergamino);
    f.texto->alpha = 180.0 / 255.0;
    f.texto->name = "slot" + std::to_string(k) + "_texto";
    f.toque.obj = f.img;
    f.toque.accion = [k] {
        if (bajoCarga()) return true;
        CrearPartida(k);
        return true;
    };
}

// Deactivates both controls before their objects go, then leaves every pointer null so that
// creada() turns false and the row can be filled again.
void quitarFila(Fila& f) {
    f.toque.desactivar();
    f.borrar.desactivar();
    for (auto* o : {&f.img, &f.nick, &f.fecha, &f.porcentaje, &f.texto, &f.borrar.obj}) {
        if (*o) (*o)->removeSelf();
        o->reset();
    }
    // Only the pointer is dropped here: it names the same object as img, which the loop has
    // already removed.
    f.toque.obj.reset();
}

// Silences the whole screen while a question or the name box is on top. activarControles is the
// way back, and each cancel path that stays on this screen has to call it.
void desactivarControles(PantallaCampanya& p) {
    p.back.desactivar();
    for (auto& f : p.filas) {
        f.toque.desactivar();
        f.borrar.desactivar();
    }
    p.jugar.desactivar();
}

void activarControles(PantallaCampanya& p) {
    p.back.activar();
    for (auto& f : p.filas) {
        f.toque.activar();
        // Only created rows have a delete control, and the play button exists only if some slot
        // was created.
        if (f.creada()) f.borrar.activar();
    }
    if (p.jugar.obj) p.jugar.activar();
}

// The common core of selection, used on opening and after a cancelled creation, where no tap sound
// is wanted. It checks nothing, so k must already be a created slot from 1 to 3.
void seleccionarSinSonido(PantallaCampanya& p, int k) {
    p.slot = k;
    mostrarEstadisticas(p, k);
    resaltar(p);
    ponerAvatar(p, k);
}

int primeraCreada() {
    for (int k = 1; k <= 3; ++k)
        if (slotP(k).creada) return k;
    return 0;
}

// Runs twice for one deletion. The first call, from the cross, finds no window and asks the
// question; the second, from the question's OK, finds it open and deletes.
bool accionBorrar(int k) {
    auto& p = pantalla();
    if (!p || bajoCarga()) return true;
    if (k != p->slot) return false;   // only the selected slot's control acts
    if (!p->ventana) {
        ConfirmarBorrar(k);
        return true;
    }
    // The question's OK: the row becomes empty, then the slot is reset.
    quitarFila(p->filas[k - 1]);
    // Closes the question and wakes the other controls. The new empty row is built after this, so
    // it needs its own activar below.
    CancelarBorrar();
    filaVacia(*p, k, 34);
    p->filas[k - 1].toque.activar();
    // Comes last because it may select another slot, which repaints the rows and needs them in
    // their final state.
    BorrarPartida(k);
    return true;
}

}  // namespace

std::optional<int> slotSeleccionado() {
    if (!pantalla()) return std::nullopt;
    return pantalla()->slot;
}

bool MostrarCampanya() {
    // Another panel already open, or a loading screen, makes the call do nothing, so a screen is
    // never built over an existing one.
    if (bajoCarga() || !adicional().empty()) return true;
    Global::setPhase(Global::kCampanya);
    sonar(&SonidosMenu::escudos, 5);
    // Paired with ActivarBotones("juego") in BorrarAdicional: the panel's own buttons stay off for
    // as long as this screen is open.
    DesactivarBotones("juego");
    setAdicional("campanya");
    pantalla() = std::make_unique<PantallaCampanya>();
    PantallaCampanya& p = *pantalla();
    p.grupo = grupoDisenyo();
    p.grupo->name = "campanya";
    p.fondo = imagenEn(p.grupo, "campanya/menu_base.jpg", 450, 300);
    p.back.obj = imagenEn(p.grupo, "boton_back_base.jpg", 75, 527);
    p.back.obj->name = "campanya_back";
    p.back.accion = [] { return Volver(); };
    p.iconos = imagenEn(p.grupo, "campanya/librotorresetc.png", 680, 182);
    p.tColmillos = textoEn(p.grupo, "0", 0, 0, 32, kPergamino);
    p.tMagias = textoEn(p.grupo, "0%", 0, 0, 32, kPergamino);
    p.tTorres = textoEn(p.grupo, "0%", 0, 0, 32, kPergamino);
    // Top edges of the three figures. Half of each text's height is added because y, like x, is
    // the middle of the object.
    const double ys[3] = {70, 165, 240};
    int n = 0;
    for (auto* o : {&p.tColmillos, &p.tMagias, &p.tTorres}) {
        (*o)->x = 740 + (*o)->width() / 2;
        (*o)->y = ys[n++] + (*o)->height() / 2;
    }
    p.tColmillos->name = "tColmillos";
    p.tMagias->name = "tMagias";
    p.tTorres->name = "tTorres";
    // Hidden until a slot is selected; mostrarEstadisticas brings them back to full alpha.
    for (auto* o : {&p.iconos, &p.tColmillos, &p.tMagias, &p.tTorres}) (*o)->alpha = 0;
    for (int k = 1; k <= 3; ++k) {
        if (slotP(k).creada) {
            filaCreada(p, k);
            // The first created slot becomes the selection. With slots 2 and 3 created, slot stays
            // 0 at k = 1, becomes 2, and is left alone at k = 3.
            if (p.slot == 0) p.slot = k;
        } else {
            filaVacia(p, k, 32);
        }
    }
    if (p.slot > 0) {
        seleccionarSinSonido(p, p.slot);
        crearJugar(p);
    }
    activarControles(p);
    return true;
}

void SeleccionarPartida(int k) {
    auto& p = pantalla();
    // Looks at the drawn row, so a call for an empty slot is ignored without a sound.
    if (!p || k < 1 || k > 3 || !p->filas[k - 1].creada()) return;
    sonar(&SonidosMenu::tap);
    seleccionarSinSonido(*p, k);
}

void CrearPartida(int k) {
    auto& p = pantalla();
    if (!p || k < 1 || k > 3 || p->funcion) return;
    sonar(&SonidosMenu::tap);
    Global::setPhase(Global::kCrearPartida);
    desactivarControles(*p);
    // The previous selection is overwritten here, which is why CancelarCreacion has to choose one
    // anew.
    p->slot = k;
    // The box is sized from the screen, with m the mean of both sides. For 960 by 640, m is 800
    // and the border 8, so the frame is 496 by 336 around a 480 by 320 box.
    const double W = config::ancho(), H = config::alto(), m = (W + H) / 2;
    using engine::display::newRect;
    p->oscurecido = newRect(0, 0, W, H);
    p->oscurecido->fillColor = {20, 20, 20, 200};
    // These two listeners do nothing but return true, so that touches on the darkened area stop
    // there and do not reach the slot screen.
    p->oscurecido->addTapListener([](engine::TapEvent&) { return true; });
    p->oscurecido->addTouchListener([](engine::TouchEvent&) { return true; });
    const double borde = m / 100;
    p->marco = newRect(W / 4 - borde, H / 4 - borde, W / 2 + 2 * borde, H / 2 + 2 * borde);
    p->marco->fillColor = {227, 214, 158, 180};
    p->borde = newRect(W / 4, H / 4, W / 2, H / 2);
    p->borde->fillColor = {25, 25, 25, 255};
    p->borde->name = "nombre_borde";
    p->nomTexto = newText(20, 0, 0, m / 19);
    p->nomTexto->textColor = {227, 214, 158, 180};
    p->nomTexto->x = W / 2;
    p->nomTexto->y = 0.4 * H - H / 12;
    p->nomTexto->name = "nomTexto";
    // Submitting from the keyboard only hides it. The game is created by the OK button, which
    // reads the field itself.
    p->defaultField = engine::native::newTextField(W / 3, 0.4 * H, W / 3, H / 6, "Player",
                                                   [](const engine::TextFieldEvent& e) {
                                                       if (e.phase != engine::TextFieldEvent::Phase::Submitted) return;
                                                       engine::native::hideKeyboard();
                                                   });
    // Selected, so that the first letter typed replaces the suggestion.
    p->defaultField->selectAll();
    p->aceptar.obj = engine::display::newImageRect(MENU + "campanya/boton_jugar_reanudar.png", W / 4, H / 8);
    p->aceptar.obj->x = W / 2;
    p->aceptar.obj->y = 0.65 * H;
    p->aceptar.obj->name = "nombre_ok";
    p->okTexto = newText(18, 0, 0, m / 26);
    p->okTexto->textColor = kNegro;
    p->okTexto->x = W / 2;
    p->okTexto->y = 0.65 * H;
    encajarAncho(p->okTexto, anchoEntreRemaches(p->aceptar.obj, kAnchoBotonVentana), m / 40);
    p->okTexto->name = "nombre_ok_texto";
    p->aceptar.accion = [k] {
        auto& pp = pantalla();
        if (!pp || bajoCarga()) return true;
        // What the field holds, submitted from the keyboard or not: nothing typed is lost.
        const std::string nombre = filtrarNombre(pp->defaultField ? pp->defaultField->text : "Player");
        // The name is read before this line because BorrarNombre destroys the field that holds it.
        BorrarNombre(k);
        IniciarPartida(k, nombre);
        return true;
    };
    p->aceptar.activar();
    p->funcion = true;
}

// Returns at once when no name box is open, so BorrarAdicional can call it unconditionally. The
// slot argument is not used.
void BorrarNombre(int) {
    auto& p = pantalla();
    if (!p || !p->funcion) return;
    p->funcion = false;
    p->aceptar.desactivar();
    if (p->defaultField) p->defaultField->removeSelf();
    p->defaultField.reset();
    // These objects were built apart from p.grupo, so removing the group would not take them away.
    Global::borrarGrupo({p->oscurecido, p->marco, p->borde, p->nomTexto, p->aceptar.obj, p->okTexto});
    p->oscurecido.reset();
    p->marco.reset();
    p->borde.reset();
    p->nomTexto.reset();
    p->aceptar.obj.reset();
    p->okTexto.reset();
}

void CancelarCreacion() {
    auto& p = pantalla();
    if (!p || !p->funcion) return;
    Global::setPhase(Global::kCampanya);
    BorrarNombre(p->slot);
    // Falls back to the lowest created slot, not the one selected before. With 1 and 3 created and
    // 3 selected, cancelling a creation in 2 selects 1. With none created it gives 0 and nothing
    // is selected.
    p->slot = primeraCreada();
    activarControles(*p);
    if (p->slot > 0) seleccionarSinSonido(*p, p->slot);
}

// Serves both a new game and one continued from the slot, so continuing also renews the date and
// saves the slot again. Without a name it uses "Player".
void IniciarPartida(int k, const std::optional<std::string>& nombre) {
    if (k < 1 || k > 3) return;
    Global::setPhase(Global::kMapaCampanya);
    // Destroys the screen, so nothing after this may use pantalla(); from here on only the slot
    // number and the stored Partida are needed.
    BorrarAdicional();
    BorrarMenu();
    Partida& s = slotP(k);
    s.creada = true;
    s.nombre = nombre.value_or("Player");
    s.fecha = Global::getFecha("corta");
    GuardarPartida(k);
    engine::audio::stopAll();
    MostrarMapa(k);
    Videos::Play("fundidoOff", configuracion().idioma);
}

void ConfirmarBorrar(int k) {
    auto& p = pantalla();
    if (!p || p->ventana) return;
    // The phase sends the back key to CancelarBorrar, which does the same as the question's own
    // cancel button.
    Global::setPhase(Global::kConfirmarBorrar);
    sonar(&SonidosMenu::alert);
    desactivarControles(*p);
    p->ventana = crearVentana(21, 180, 22, 18, 19, false, [k] { return accionBorrar(k); },
                              [] { return CancelarBorrar(); });
    encajarMensaje(*p->ventana, 180);
    p->ventana->slot = k;
}

bool CancelarBorrar() {
    auto& p = pantalla();
    if (!p || !p->ventana) return true;
    sonar(&SonidosMenu::tap);
    Global::setPhase(Global::kCampanya);
    cerrarVentana(*p->ventana);
    p->ventana.reset();
    activarControles(*p);
    return true;
}

void BorrarPartida(int k) {
    if (k < 1 || k > 3) return;
    // The slot is reset before primeraCreada looks for another one, otherwise the deleted slot
    // could be chosen again. Deleting 1 with 2 and 3 created selects 2.
    slotP(k) = Datos::partidaInicial(k);
    Global::setSaved(partidas());
    auto& p = pantalla();
    if (p && p->slot == k) {
        if (const int otra = primeraCreada()) {
            SeleccionarPartida(otra);
        } else {
            p->slot = 0;
            quitarAvatar(*p);
            for (auto* o : {&p->iconos, &p->tColmillos, &p->tMagias, &p->tTorres}) (*o)->alpha = 0;
            quitarJugar(*p);
        }
    }
    GuardarBorrado(k);
}

bool ContinuarPartida() {
    auto& p = pantalla();
    if (!p || bajoCarga() || p->slot <= 0) return true;
    const int k = p->slot;
    // A battle left in progress leads to the resume question; otherwise the slot goes straight to
    // its map under its stored name.
    if (slotP(k).encurso) {
        CargarPartida(k);
    } else {
        const std::string nombre = slotP(k).nombre;
        IniciarPartida(k, nombre);
    }
    return true;
}

void CargarPartida(int k) {
    auto& p = pantalla();
    if (!p || p->ventana) return;
    sonar(&SonidosMenu::alert);
    // Shares the delete question's phase, so the back key closes this window through
    // CancelarBorrar. That returns to the slots and leaves encurso set, unlike the "No" button.
    Global::setPhase(Global::kConfirmarBorrar);
    desactivarControles(*p);
    p->ventana = crearVentana(
        33, 180, 26, 34, 35, false,
        [k] {
            auto& pp = pantalla();
            if (!pp) return true;
            sonar(&SonidosMenu::tap);
            Videos::Play("Carga", configuracion().idioma);
            cerrarVentana(*pp->ventana);
            pp->ventana.reset();
            // The controls stay off during the wait, since nothing has reactivated them, and a
            // non-zero espera makes Volver refuse to leave.
            pp->espera = engine::timer::performWithDelay(100, [k](const engine::TimerEvent&) {
                limpiarSonidos();
                BorrarAdicional();
                BorrarMenu();
                Videos::Stop();
                // The screen is gone by now, so the level is read from the stored slot through the
                // captured k.
                Juego::Campanya(slotP(k).lastnivel, k);
            });
            return true;
        },
        [] { return CancelarCargar(); });
    encajarMensaje(*p->ventana, 180);
    p->ventana->slot = k;
}

// Answering "No" gives up the battle: encurso is cleared and saved by IniciarPartida, which then
// opens the map.
bool CancelarCargar() {
    auto& p = pantalla();
    if (!p || !p->ventana) return true;
    // Read first, because the window that carries the slot number is destroyed just below.
    const int k = p->ventana->slot;
    sonar(&SonidosMenu::tap);
    cerrarVentana(*p->ventana);
    p->ventana.reset();
    slotP(k).encurso = false;
    const std::string nombre = slotP(k).nombre;
    IniciarPartida(k, nombre);
    return true;
}

bool Volver() {
    if (bajoCarga()) return true;
    const std::string abierta = adicional();
    // One back action serves both the campaign and the skirmish panel; with neither open there is
    // nothing to leave.
    if (abierta != "campanya" && abierta != "escaramuza") return true;
    // Under the resume question's 100 ms, or with a question open, back does not leave.
    if (auto& p = pantalla(); p && (p->ventana || p->espera || p->funcion)) return true;
    sonar(&SonidosMenu::back);
    SelectPhase();
    BorrarAdicional();
    return true;
}

// Closes whichever panel is open. For the campaign, controls go off first, then the name box and
// the question, which need their own closing, then the group, and last the state.
void BorrarAdicional() {
    if (auto& p = pantalla()) {
        p->back.desactivar();
        p->jugar.desactivar();
        for (auto& f : p->filas) {
            f.toque.desactivar();
            f.borrar.desactivar();
        }
        BorrarNombre(p->slot);
        if (p->ventana) cerrarVentana(*p->ventana);
        if (p->grupo) p->grupo->removeSelf();
        pantalla().reset();
        ActivarBotones("juego");
        setAdicional("");
        return;
    }
    if (escaramuzaAbierta()) cerrarEscaramuza();
}

void VolverMenu() {
    Volver();
    Desgargolizar();
}

// Drops the state alone. Unlike BorrarAdicional it removes no objects from the display and does
// not reactivate the panel's buttons.
void reiniciarSlots() { pantalla().reset(); }

}  // namespace Menu
