// The level select over the campaign map: the level's preview and number, its difficulty, the
// loadout carousel, the upgrade tree's door, and Play.
#include "app/Carpetas.h"
#include "app/Textos.h"
#include "app/Videos.h"
#include "engine/timer.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

namespace {

// State of the open level select. The screen counts as open exactly while this object exists, so
// creating and resetting it is what opens and closes it for nivelAbierto and the handlers.
struct PanelNivel {
    int slot = 1;
    std::string nivelId;
    std::string tipo = "torres";
    engine::ObjectPtr grupo;
    Equipo equipo;
    engine::ObjectPtr sMarco, fondo, nivel, marcomapa;
    engine::ObjectPtr nSombra, dSombra;
    engine::ObjectPtr tNivel, tDificultad, tJugar, tNormal, tDificil;
    Control back, upgrade, torres, magias, play, normal, dificil;
    bool arrancando = false;   // Play's 100 ms are running: the battle is built once
};

// Handlers and the Play timer ask for the panel again here instead of capturing a pointer, so one
// that runs after closing finds null.
std::unique_ptr<PanelNivel>& panel() {
    static std::unique_ptr<PanelNivel> p;
    return p;
}

Partida& slotDe(const PanelNivel& p) { return partidas().slot(p.slot); }

// The pressed button fades out and the other fades in on the same spot. `tipo` changes at once,
// but for the 500 ms of the fades neither button has alpha 1, so their actions refuse a second
// switch until the first has ended.
void mostrarCategoria(PanelNivel& p, bool magias) {
    sonar(&SonidosMenu::tap);
    Control& sale = magias ? p.magias : p.torres;
    Control& entra = magias ? p.torres : p.magias;
    fundir(sale.obj, 500, 0.0);
    fundir(entra.obj, 500, 1.0);
    p.tipo = magias ? "magias" : "torres";
    p.equipo.carrusel.mostrar(magias);
}

// The shadow's alpha is the record of which difficulty is chosen. The choice goes into the slot's
// record here and is not saved by this function; Play saves it with the rest.
bool tocarDificultad(bool dificil) {
    auto& p = panel();
    if (!p || bajoCarga()) return true;
    engine::ObjectPtr& suya = dificil ? p->dSombra : p->nSombra;
    engine::ObjectPtr& otra = dificil ? p->nSombra : p->dSombra;
    if (suya->alpha != 0) return false;   // already chosen: the tap passes on
    sonar(&SonidosMenu::tap);
    suya->alpha = 1;
    otra->alpha = 0;
    slotDe(*p).dificultad = dificil ? "dificil" : "normal";
    return true;
}

bool jugar() {
    auto& p = panel();
    if (!p || bajoCarga() || p->arrancando) return true;
    p->arrancando = true;
    sonar(&SonidosMenu::tap);
    Videos::Play("Carga", Global::getIdioma());
    // The battle is built from the timer, after the loading video has been started. The panel can
    // be gone by then, hence the new lookup.
    engine::timer::performWithDelay(100, [](const engine::TimerEvent&) {
        auto& pp = panel();
        if (!pp) return;
        // The slot number and level id are copied because VolverMapa destroys the panel, and both
        // are still needed afterwards by Juego::Campanya.
        const int s = pp->slot;
        const std::string nivel = pp->nivelId;
        Partida& slot = partidas().slot(s);
        slot.torres = pp->equipo.combTorres;
        slot.magias = pp->equipo.combMagias;
        // The same level again continues its battle in progress; another one drops it.
        if (slot.lastnivel != nivel) slot.encurso = false;
        slot.lastnivel = nivel;
        slot.fecha = Global::getFecha("corta");
        // Saving comes after the loadout, level and date are in the record, since GuardarPartida
        // writes what the record holds at that moment.
        GuardarPartida(s);
        // VolverMapa plays the back sound, so the sound set is released after it, not before.
        VolverMapa();
        OcultarMapa();
        limpiarSonidos();
        Videos::Stop();
        Juego::Campanya(nivel, s);
    });
    return true;
}

}  // namespace

bool nivelAbierto() { return panel() != nullptr; }
int slotNivel() { return panel() ? panel()->slot : 0; }
// Gives a reference into the panel, which dies with it; copy the string if it must outlive a call
// to VolverMapa. With no panel the static empty string stands in.
const std::string& tipoNivel() {
    static const std::string ninguno;
    return panel() ? panel()->tipo : ninguno;
}
engine::ObjectPtr grupoNivel() { return panel() ? panel()->grupo : nullptr; }

// Refuses the skirmish slot 4 and unknown level ids. The tests come before setPhase, so a refused
// call leaves the phase and the slot untouched.
void SeleccionarNivel(const std::string& nivelId, int slot) {
    // One panel at a time: a second marker reaching here while one is open is ignored.
    if (panel() || slot < 1 || slot > 3 || !Ids::esNivel(nivelId)) return;
    Global::setPhase(Global::kSeleccionarNivel);
    Partida& s = partidas().slot(slot);
    // Each opening starts at normal, to agree with the shadows below: the normal one visible, the
    // hard one at alpha 0.
    s.dificultad = "normal";
    panel() = std::make_unique<PanelNivel>();
    PanelNivel& p = *panel();
    p.slot = slot;
    p.nivelId = nivelId;
    p.grupo = grupoDisenyo();
    p.grupo->name = "seleccionNivel";
    // The panel takes every touch and tap, so the map beneath neither pans nor reacts.
    p.grupo->addTouchListener([](engine::TouchEvent&) { return true; });
    p.grupo->addTapListener([](engine::TapEvent&) { return true; });
    auto& g = p.grupo;

    // The last argument finds the loadout again at each touch and gives null once the panel is
    // closed. The panel must therefore already be stored in panel() before anyone touches the
    // strip.
    construirEquipo(p.equipo, g, slot, "campanya/slidefondo.png", 450, 437, Carrusel::nivel(),
                    [] { return panel() ? &panel()->equipo : nullptr; });
    p.fondo = imagenEn(g, "campanya/fondo.png", 450, 300);
    p.sMarco = imagenEn(g, "campanya/slidemarco.png", 450, 437);
    p.dificil.obj = imagenEn(g, "campanya/botondificultad.png", 520, 258);
    p.dificil.obj->name = "dificil";
    p.normal.obj = imagenEn(g, "campanya/botondificultad.png", 520, 182);
    p.normal.obj->name = "normal";
    p.nSombra = imagenEn(g, "campanya/sombradificultad.png", 520, 182);
    p.dSombra = imagenEn(g, "campanya/sombradificultad.png", 520, 258);
    p.dSombra->alpha = 0;
    p.play.obj = imagenEn(g, "campanya/botonplay.png", 752, 190);
    p.play.obj->name = "nivel_play";
    p.magias.obj = imagenEn(g, "campanya/botonlibromagia.png", 232, 437);
    p.magias.obj->name = "magias";
    p.torres.obj = imagenEn(g, "campanya/botontorresup.png", 232, 437);
    p.torres.obj->name = "torres";
    p.torres.obj->alpha = 0;
    p.upgrade.obj = imagenEn(g, "campanya/botonupgrade.png", 668, 437);
    p.upgrade.obj->name = "upgrade";
    p.back.obj = imagenEn(g, "boton_back_base.jpg", 75, 527);
    p.back.obj->name = "nivel_back";
    p.nivel = imagenEn(g, "campanya/" + nivelId + ".jpg", 200, 262);
    p.nivel->name = "nivel";
    p.marcomapa = imagenEn(g, "campanya/marcomapa.png", 200, 262);
    // A level without a number shows as 0.
    const auto numero = Global::getNumNivel(nivelId);
    p.tNivel = textoEn(g, getTexto(30, configuracion().idioma) + " " + std::to_string(numero.value_or(0)), 200, 130,
                       49, kPergaminoClaro);
    p.tNivel->name = "tNivel";
    p.tDificultad = textoIdEn(g, 23, 520, 112, 28, kPergaminoClaro);
    p.tDificultad->name = "tDificultad";
    p.tNormal = textoIdEn(g, 28, 520, 182, 36, kNegro);
    p.tNormal->name = "tNormal";
    p.tDificil = textoIdEn(g, 29, 520, 258, 36, kNegro);
    p.tDificil->name = "tDificil";
    p.tJugar = textoIdEn(g, 27, 752, 190, 48, kPergaminoClaro);
    p.tJugar->name = "tJugar";

    // The book and tower buttons share the place (232, 437). The one that is not fully visible
    // returns false, so the tap can pass on to the other.
    p.magias.accion = [] {
        auto& pp = panel();
        if (!pp || bajoCarga() || pp->magias.obj->alpha != 1) return false;
        mostrarCategoria(*pp, true);
        return true;
    };
    p.torres.accion = [] {
        auto& pp = panel();
        if (!pp || bajoCarga() || pp->torres.obj->alpha != 1) return false;
        mostrarCategoria(*pp, false);
        return true;
    };
    p.normal.accion = [] { return tocarDificultad(false); };
    p.dificil.accion = [] { return tocarDificultad(true); };
    p.play.accion = jugar;
    // Once Play has been pressed the tap is swallowed: going back would destroy the panel that the
    // pending timer needs to start the battle.
    p.back.accion = [] {
        auto& pp = panel();
        if (pp && (pp->arrancando || bajoCarga())) return true;
        return VolverMapa();
    };
    p.upgrade.accion = [] {
        auto& pp = panel();
        if (pp && !pp->arrancando && !bajoCarga()) MostrarSubida();
        return true;
    };
    // activar copies each action into its listener, so this comes after all the assignments; an
    // action changed later would not be heard.
    for (Control* c : {&p.magias, &p.torres, &p.normal, &p.dificil, &p.play, &p.back, &p.upgrade}) c->activar();
}

bool VolverMapa() {
    auto& p = panel();
    if (!p) return true;
    sonar(&SonidosMenu::back);
    // The tree builds itself inside this panel's group, so it closes before the group is removed;
    // false keeps it from adding its own sound to the back sound.
    cerrarSubida(false);
    for (Control* c : {&p->magias, &p->torres, &p->normal, &p->dificil, &p->play, &p->back, &p->upgrade})
        c->desactivar();
    // The fades started by mostrar may still be running on these icons, so they are cancelled
    // before the icons go.
    for (auto& o : p->equipo.carrusel.iconosTorre) engine::transition::cancelAllOf(o.get());
    for (auto& o : p->equipo.carrusel.iconosMagia) engine::transition::cancelAllOf(o.get());
    p->grupo->removeSelf();
    // `p` refers to the holder itself and is null from here on; nothing below may read through it.
    panel().reset();
    Global::setPhase(Global::kMapaCampanya);
    return true;
}

// Only drops the state: no listener, transition or display object is taken down, unlike in
// VolverMapa.
void reiniciarNivel() { panel().reset(); }

}  // namespace Menu
