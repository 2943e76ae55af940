// The main menu: an animated night scene with three stacked buttons, built in three stages one
// timer tick apart and shown once the last stage is done.
#include "app/Videos.h"
#include "engine/timer.h"
#include "menu/Estado.h"
#include "menu/Menu.h"

namespace Menu {

namespace {

using engine::ObjectPtr;

// The scene's canvas is 2700 x 1800; the screen shows its middle 900 x 600 window.
constexpr double kVentanaX = 900, kVentanaY = 600;

struct Capa {
    ObjectPtr EstadoMenu::*campo;
    const char* archivo;
    bool centro;   // placed by its centre, else by its top-left corner
    double x, y;   // relative to the visible window's top-left corner
    double alpha;
    bool quieta;   // never moves nor fades
};

// Bottom to top.
const Capa kCapas[] = {
    {&EstadoMenu::base, "base.jpg", false, -62, -84, 1, true},
    {&EstadoMenu::cielobase, "cielobase.png", false, 0, 0, 1, true},
    {&EstadoMenu::donut1, "donut1.png", true, 56, -107, 0.2, false},
    {&EstadoMenu::nubeh1, "nubeh1.png", false, 0, 0, 0.5, false},
    {&EstadoMenu::nubeh2, "nubeh2.png", false, 900, 0, 0.5, false},
    {&EstadoMenu::picoalto, "picoalto.png", false, 310, 50, 1, false},
    {&EstadoMenu::donut3, "donut3.png", true, 683, -140, 0.15, false},
    {&EstadoMenu::donut2, "donut2.png", true, 400, 256, 1, false},
    {&EstadoMenu::valle, "valle.png", false, 0, 0, 1, false},
    {&EstadoMenu::orda1, "orda1.png", false, 465, 312, 1, false},
    {&EstadoMenu::orda2, "orda2.png", false, 465, 312, 0, false},
    {&EstadoMenu::orda3, "orda3.png", false, 465, 312, 0, false},
    {&EstadoMenu::luztorre, "luztorre.png", false, 125, 250, 1, false},
    {&EstadoMenu::luzluna, "luzluna.png", false, 0, 0, 1, false},
};

void fundir(const ObjectPtr& o, double alpha, double ms) {
    if (!o) return;
    engine::transition::Params p;
    p.time = ms;
    p.alpha = alpha;
    engine::transition::to(o, p);
}

void cancelar(engine::ListenerId& id) {
    if (id != 0) engine::timer::cancel(id);
    id = 0;
}

double izquierda(const ObjectPtr& o) { return o->x - o->width() / 2; }
void ponerIzquierda(const ObjectPtr& o, double x) { o->x = x + o->width() / 2; }

// A main button's tap: only while the menu is shown and its frame open and still.
bool pulsarBoton(int boton, int fase, const char* panel) {
    auto& m = modulo().menu;
    if (!m || !m->mostrado || !m->interfaz || !m->borde || m->gargolizando || m->gargolizado || bajoCarga())
        return true;
    Global::setPhase(fase);
    RomperBoton(boton);
    Gargolizar(panel);
    return true;
}

}  // namespace

std::unique_ptr<EstadoMenu> CrearFondo() {
    auto e = std::make_unique<EstadoMenu>();
    e->grupo = engine::display::newGroup();
    e->grupo->name = "menu_fondo";
    e->contenido = engine::display::newGroup();
    e->grupo->insert(e->contenido);
    // The still layers at the bottom, over the black canvas, are drawn as one picture.
    ObjectPtr quietas = engine::display::newGroup();
    quietas->name = "menu_quietas";
    quietas->cached = true;
    e->contenido->insert(quietas);
    e->lienzo = engine::display::newRect(0, 0, 3 * kVentanaX, 3 * kVentanaY);
    e->lienzo->fillColor = {0, 0, 0, 255};
    quietas->insert(e->lienzo);
    for (const Capa& c : kCapas) {
        ObjectPtr img = engine::display::newImage(MENU + c.archivo);
        const double x = kVentanaX + c.x, y = kVentanaY + c.y;
        if (c.centro) {
            img->x = x;
            img->y = y;
        } else {
            img->x = x + img->width() / 2;
            img->y = y + img->height() / 2;
        }
        img->alpha = c.alpha;
        img->name = std::string("menu_") + c.archivo;
        (c.quieta ? quietas : e->contenido)->insert(img);
        (*e).*(c.campo) = img;
    }
    // Scaled about the canvas centre, which lies at the screen centre: the window fills the screen.
    e->contenido->x = -1.5 * kVentanaX;
    e->contenido->y = -1.5 * kVentanaY;
    e->grupo->x = config::ancho() / 2;
    e->grupo->y = config::alto() / 2;
    e->grupo->xScale = config::escalaX();
    e->grupo->yScale = config::escalaY();
    // Beneath everything, so that a loading screen shown before the build stays on top of it.
    e->grupo->toBack();
    return e;
}

std::unique_ptr<InterfazMenu> CrearInterfaz() {
    auto in = std::make_unique<InterfazMenu>();
    in->grupo = engine::display::newGroup();
    in->grupo->name = "menu_botones";
    in->grupo->x = 1.5 * kVentanaX;
    in->grupo->y = 1.5 * kVentanaY;
    in->grupo->alpha = 0;
    const std::array<std::function<bool()>, 3> acciones{MostrarJuegos, MostrarOpciones, MostrarExtras};
    for (int k = 0; k < 3; ++k) {
        ObjectPtr boton = engine::display::newImage(MENU + "boton.png");
        boton->x = 0;
        boton->y = (k - 1) * 150.0;
        boton->alpha = 0.7;
        boton->name = "menu_boton" + std::to_string(k + 1);
        in->grupo->insert(boton);
        in->botones[k].obj = boton;
        in->botones[k].accion = acciones[k];
        ObjectPtr texto = newText(in->ids[k], 0, 0, in->tamanos[k]);
        texto->textColor = {0, 0, 0, 255};
        texto->x = boton->x;
        texto->y = boton->y;
        texto->name = "menu_texto" + std::to_string(k + 1);
        encajarAncho(texto, anchoEntreRemaches(boton, kAnchoBotonMenu), 20);
        in->grupo->insert(texto);
        in->textos[k] = texto;
    }
    return in;
}

void CargarMenu() {
    auto& m = modulo();
    if (m.menu) BorrarMenu();   // never two scenes at once
    m.menu = CrearFondo();
    EstadoMenu* e = m.menu.get();
    // The stage timers are cancelled by BorrarMenu, so they only ever see their own menu.
    e->etapaBorde = engine::timer::performWithDelay(1, [e](const engine::TimerEvent&) {
        e->etapaBorde = 0;
        e->borde = CrearBorde();
        // Just above the scene, beneath any loading screen or sequence shown meanwhile.
        auto& stage = engine::display::stage();
        stage.insert(stage.indexOf(e->grupo.get()) + 1, e->borde->grupo);
        e->etapaInterfaz = engine::timer::performWithDelay(1, [e](const engine::TimerEvent&) {
            e->etapaInterfaz = 0;
            e->interfaz = CrearInterfaz();
            e->contenido->insert(e->interfaz->grupo);
        });
    });
}

bool hayMenu() { return modulo().menu != nullptr; }

void MostrarMenu() {
    auto& mod = modulo();
    auto& m = mod.menu;
    if (!m || !m->borde || !m->interfaz) {
        // Waits for the build; a second call meanwhile joins the same wait.
        if (!engine::timer::pending(mod.reintentoMostrar))
            mod.reintentoMostrar = engine::timer::performWithDelay(1, [](const engine::TimerEvent&) {
                modulo().reintentoMostrar = 0;
                MostrarMenu();
            });
        return;
    }
    if (m->mostrado) return;   // shown once per build: a second show would run the scene twice
    m->mostrado = true;
    Global::setPhase(Global::kMenuPrincipal);
    sonarMusica();
    Videos::Play("Menu");
    fundir(m->interfaz->grupo, 1, 2000);
    EstadoMenu* e = m.get();
    e->activacion = engine::timer::performWithDelay(1000, [e](const engine::TimerEvent&) {
        e->activacion = 0;
        if (!e->gargolizando && !e->gargolizado) ActivarBotones();
    });
    e->tiempo = engine::now();
    e->animacion = engine::frame::add([](const engine::FrameEvent&) { animarFondo(); });
    e->toqueGlobal = engine::input::addRuntimeTapListener([](engine::TapEvent&) { return Desgargolizar(); });
}

void animarFondo() {
    auto& m = modulo().menu;
    if (!m) return;
    EstadoMenu& e = *m;
    const double ahora = engine::now();
    const double dt = e.tiempo ? ahora - *e.tiempo : 1;
    e.tiempo = ahora;

    // Clouds drift left; the one that has left the canvas goes back in behind the other.
    e.nubeh1->x -= 0.02 * dt;
    e.nubeh2->x -= 0.02 * dt;
    if (izquierda(e.nubeh1) < 0) ponerIzquierda(e.nubeh1, izquierda(e.nubeh2) + kVentanaX);
    if (izquierda(e.nubeh2) < 0) ponerIzquierda(e.nubeh2, izquierda(e.nubeh1) + kVentanaX);

    for (auto& halo : {e.donut1, e.donut2, e.donut3}) halo->rotation += 0.01 * dt;

    ControlFondo& c = e.control;
    if (c.tOrda > 250) {
        if (c.fOrda == 1) {
            fundir(e.orda1, 0, 250);
            fundir(e.orda2, 1, 250);
            c.fOrda = 2;
        } else if (c.fOrda == 2) {
            fundir(e.orda2, 0, 250);
            fundir(e.orda3, 1, 250);
            c.fOrda = 3;
        } else {
            fundir(e.orda3, 0, 250);
            fundir(e.orda1, 0.5, 250);
            c.fOrda = 1;
        }
        c.tOrda = 0;
    }
    if (c.tTorre > 1000) {
        fundir(e.luztorre, c.fTorre == 1 ? 1 : 0.5, 1000);
        c.fTorre = c.fTorre == 1 ? 2 : 1;
        c.tTorre = 0;
    }
    if (c.tLuna > 2500) {
        fundir(e.luzluna, c.fLuna == 1 ? 1 : 0, 1000);
        c.fLuna = c.fLuna == 1 ? 2 : 1;
        c.tLuna = 0;
    }
    c.tOrda += dt;
    c.tTorre += dt;
    c.tLuna += dt;

    if (e.gargolizando) Gargolizacion(dt);
}

bool MostrarJuegos() { return pulsarBoton(1, Global::kNuevoJuego, "juego"); }
bool MostrarOpciones() { return pulsarBoton(2, Global::kOpciones, "opciones"); }
bool MostrarExtras() { return pulsarBoton(3, Global::kExtras, "extras"); }

void RomperBoton(int boton) {
    auto& m = modulo().menu;
    if (!m || !m->interfaz || boton < 1 || boton > 3) return;
    InterfazMenu& in = *m->interfaz;
    if (in.grietas) in.grietas->removeSelf();   // one crack at a time
    in.grietas = engine::display::newImage(MENU + "grietas.png");
    in.grietas->x = in.botones[boton - 1].obj->x;
    in.grietas->y = in.botones[boton - 1].obj->y;
    in.grietas->name = "menu_grietas";
    in.grupo->insert(in.grietas);
    sonar(&SonidosMenu::rotura);
}

std::vector<Control*> controlesDe(const std::string& grupo) {
    std::vector<Control*> out;
    auto& m = modulo().menu;
    if (!m) return out;
    if (grupo == "juego" || grupo == "opciones" || grupo == "extras") {
        if (!m->borde) return out;
        BordeMenu& b = *m->borde;
        if (grupo == "juego") out = {&b.juego.campanya, &b.juego.escaramuza};
        if (grupo == "extras") out = {&b.extras.academia, &b.extras.creditos};
        if (grupo == "opciones") {
            out = {&b.opciones.sonido, &b.opciones.musica};
            for (auto& idioma : b.opciones.idiomas) out.push_back(&idioma);
        }
        return out;
    }
    if (m->interfaz)
        for (auto& boton : m->interfaz->botones) out.push_back(&boton);
    return out;
}

void ActivarBotones(const std::string& grupo) {
    for (Control* c : controlesDe(grupo)) c->activar();
}

void DesactivarBotones(const std::string& grupo) {
    for (Control* c : controlesDe(grupo)) c->desactivar();
}

void BorrarInterfaz() {
    auto& m = modulo().menu;
    if (!m || !m->interfaz) return;
    DesactivarBotones();
    engine::transition::cancelAllOf(m->interfaz->grupo.get());
    m->interfaz->grupo->removeSelf();
    m->interfaz.reset();
}

void BorrarMenu() {
    auto& mod = modulo();
    auto& m = mod.menu;
    if (!m) return;
    if (m->animacion) engine::frame::remove(m->animacion);
    if (m->toqueGlobal) engine::input::removeListener(m->toqueGlobal);
    cancelar(m->activacion);
    cancelar(m->etapaBorde);
    cancelar(m->etapaInterfaz);
    BorrarInterfaz();
    BorrarBorde();
    for (const auto& o : m->contenido->children()) engine::transition::cancelAllOf(o.get());
    m->grupo->removeSelf();
    m.reset();
}

bool MostrarHechizos() { return true; }
bool MostrarTorres() { return true; }

}  // namespace Menu
