// The campaign map: one slot's progress as twelve level markers joined by footprints. One
// finger pans it, two zoom it (from the screen's scale to twice that), the direction keys move
// it, and its back control asks whether to leave for the main menu.
#include <algorithm>
#include <cmath>

#include "app/Videos.h"
#include "engine/timer.h"
#include "menu/Estado.h"
#include "menu/Menu.h"

namespace Menu {

namespace {

using engine::ObjectPtr;

struct NivelMapa {
    const char* id;
    engine::Point marcador;
    engine::Point huella;   // of the footprint before it; none before the first level
};

const NivelMapa kNivelesMapa[12] = {
    {"playa", {538, 459}, {0, 0}},     {"marisma", {603, 473}, {556, 479}}, {"pantano", {741, 416}, {669, 444}},
    {"paso", {832, 304}, {791, 362}},  {"mina", {754, 298}, {801, 298}},    {"ruinas", {697, 244}, {722, 269}},
    {"ciudad", {604, 264}, {654, 241}}, {"muro", {422, 188}, {506, 225}},   {"fuerte", {539, 171}, {478, 178}},
    {"isla", {569, 94}, {537, 140}},   {"arbol", {685, 109}, {619, 114}},   {"templo", {834, 57}, {756, 111}},
};

ObjectPtr imagenMapa(const std::string& archivo, engine::Point centro, const ObjectPtr& grupo) {
    ObjectPtr img = engine::display::newImage(MENU + "mapa/" + archivo);
    img->x = centro.x;
    img->y = centro.y;
    img->name = "mapa_" + archivo;
    grupo->insert(img);
    return img;
}

// The map always covers the screen: its centre stays within half the overflow of the middle.
void limitarPosicion(engine::DisplayObject& g) {
    const double W = config::ancho(), H = config::alto();
    const double mx = std::max(0.0, (900 * g.xScale - W) / 2), my = std::max(0.0, (600 * g.yScale - H) / 2);
    g.x = std::clamp(g.x, W / 2 - mx, W / 2 + mx);
    g.y = std::clamp(g.y, H / 2 - my, H / 2 + my);
}

// From the screen's scale to twice it, judged on the horizontal scale and set on both.
void limitarEscala(engine::DisplayObject& g) {
    const double sx = config::escalaX(), sy = config::escalaY();
    if (g.xScale > 2 * sx) {
        g.xScale = 2 * sx;
        g.yScale = 2 * sy;
    } else if (g.xScale < sx) {
        g.xScale = sx;
        g.yScale = sy;
    }
}

bool preguntaAbierta(const EstadoMapa& m) { return m.ventana && !m.ventana->cerrada; }

bool tocarNivel(const std::string& nivel) {
    auto& m = modulo().mapa;
    // During the fade to the level select a second marker, or the same one again, does nothing.
    if (!m || m->fundiendo || preguntaAbierta(*m) || bajoCarga()) return true;
    sonar(&SonidosMenu::tap);
    m->fundiendo = true;
    const int duracion = Videos::Play("fundidoOn", configuracion().idioma);
    const int slot = m->slot;
    // Bound to the map's group: a map removed meanwhile takes the step with it.
    engine::timer::performWithDelay(
        duracion,
        [nivel, slot](const engine::TimerEvent&) {
            if (auto& mm = modulo().mapa) mm->fundiendo = false;
            SeleccionarNivel(nivel, slot);
        },
        m->grupo);
    return true;
}

bool tocarMapa(engine::TouchEvent& ev) {
    auto& mp = modulo().mapa;
    if (!mp) return false;
    EstadoMapa& m = *mp;
    const Camara::Gesto gesto = Camara::seguir(m.dedos, ev);
    if (ev.phase != engine::TouchPhase::Moved) return true;
    engine::DisplayObject& g = *m.grupo;
    if (gesto.tipo == Camara::Gesto::Tipo::Pellizco) {
        g.xScale += gesto.separacion / 1000 * config::escalaX();
        g.yScale += gesto.separacion / 1000 * config::escalaY();
        limitarEscala(g);
    } else if (gesto.tipo == Camara::Gesto::Tipo::Arrastre) {
        g.x += gesto.dx;
        g.y += gesto.dy;
    }
    limitarPosicion(g);
    return true;
}

// Closes the question without a sound; the map is in front again.
void cerrarPregunta(EstadoMapa& m) {
    cerrarVentana(*m.ventana);
    Global::setPhase(Global::kMapaCampanya);
}

}  // namespace

void MostrarMapa(int slot) {
    if (slot < 1 || slot > 3) {
        engine::print("Menu: no campaign map for slot " + std::to_string(slot));
        return;
    }
    if (modulo().mapa) OcultarMapa();   // one map at a time
    Global::setPhase(Global::kMapaCampanya);
    auto m = std::make_unique<EstadoMapa>();
    m->slot = slot;
    m->grupo = engine::display::newGroup();
    m->grupo->name = "mapa";
    m->contenido = engine::display::newGroup();
    m->grupo->insert(m->contenido);
    m->mapa = engine::display::newImage(MENU + "mapa/mapacamp.jpg", 0, 0);
    m->mapa->name = "mapa_mapacamp.jpg";
    m->contenido->insert(m->mapa);
    m->back = {imagenMapa("back.png", {113, 551}, m->contenido), VolverCampanya};
    m->back.activar();

    const int nivel = partidas().slot(slot).nivel;
    for (int i = 1; i <= 12; ++i) {
        const NivelMapa& n = kNivelesMapa[i - 1];
        const bool abierto = i == 1 || nivel >= i;
        if (abierto && i >= 2) m->huellas[i - 2] = imagenMapa(std::to_string(i - 1) + ".png", n.huella, m->contenido);
        Control& marcador = m->niveles[i - 1];
        marcador.obj = imagenMapa(std::string(n.id) + (abierto ? ".png" : "bn.png"), n.marcador, m->contenido);
        if (abierto) {
            marcador.accion = [id = std::string(n.id)] { return tocarNivel(id); };
            marcador.activar();
        }
    }
    m->contenido->x = -450;
    m->contenido->y = -300;
    m->grupo->x = config::ancho() / 2;
    m->grupo->y = config::alto() / 2;
    m->grupo->xScale = config::escalaX();
    m->grupo->yScale = config::escalaY();
    m->funcion = m->grupo->addTouchListener(tocarMapa);
    modulo().mapa = std::move(m);
}

void OcultarMapa() {
    auto& m = modulo().mapa;
    if (!m) return;
    m->back.desactivar();
    for (Control& marcador : m->niveles) {
        marcador.desactivar();
        marcador.accion = nullptr;
    }
    m->grupo->removeSelf();   // its touch listener goes with it
    m.reset();
}

bool hayMapa() { return modulo().mapa != nullptr; }

bool VolverCampanya() {
    auto& m = modulo().mapa;
    // Never a second question over the first, nor one during the fade to the level select.
    if (!m || m->fundiendo || preguntaAbierta(*m) || bajoCarga()) return true;
    sonar(&SonidosMenu::alert);
    Global::setPhase(Global::kConfirmarSalir);
    m->ventana = crearVentana(22, 150, 24, 18, 19, true, CerrarCampanya, [] {
        CancelarSalir();
        return true;
    });
    return true;
}

void CancelarSalir() {
    auto& m = modulo().mapa;
    if (!m || !preguntaAbierta(*m)) return;
    sonar(&SonidosMenu::tap);
    cerrarPregunta(*m);
}

bool CerrarCampanya() {
    auto& m = modulo().mapa;
    if (!m || !preguntaAbierta(*m)) return true;
    sonar(&SonidosMenu::tap);
    Videos::Play("Carga", configuracion().idioma);
    cerrarPregunta(*m);
    OcultarMapa();
    CargarMenu();
    engine::timer::performWithDelay(100, [](const engine::TimerEvent&) {
        Videos::Stop();
        MostrarMenu();
    });
    return true;
}

void MoverMapa(const std::string& tecla) {
    auto& m = modulo().mapa;
    if (!m) return;
    engine::DisplayObject& g = *m->grupo;
    if (tecla == "left") g.x -= 8;
    else if (tecla == "right") g.x += 8;
    else if (tecla == "up") g.y -= 8;
    else if (tecla == "down") g.y += 8;
    else if (tecla == "center") {
        g.x = config::ancho() / 2;
        g.y = config::alto() / 2;
        g.xScale = config::escalaX();
        g.yScale = config::escalaY();
    }
    limitarPosicion(g);
}

void ZoomMapa(double paso) {
    auto& m = modulo().mapa;
    if (!m) return;
    engine::DisplayObject& g = *m->grupo;
    g.xScale += paso * config::escalaX();
    g.yScale += paso * config::escalaY();
    limitarEscala(g);
    limitarPosicion(g);
}

}  // namespace Menu
