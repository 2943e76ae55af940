// The level view: the map group with its layers, and its camera (pan, pinch-zoom, clamped so
// that the map always covers the screen).
#include <algorithm>
#include <cmath>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "battle/Torre.h"
#include "engine/core.h"
#include "level/Estado.h"
#include "level/Juego.h"
#include "level/Niveles.h"

namespace Juego {

namespace {

constexpr double kZoomMax = 1;   // one map unit per screen unit

// The map group's position held so that the map covers the screen at the current scale.
void limitar(engine::DisplayObject& g) {
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double s = g.xScale;
    const double mx = std::max(0.0, (kAnchoMapa * s - W) / 2), my = std::max(0.0, (kAltoMapa * s - H) / 2);
    g.x = std::max(W / 2 - mx, std::min(g.x, W / 2 + mx));
    g.y = std::max(H / 2 - my, std::min(g.y, H / 2 + my));
}

// Flame and lightning loops follow the view: louder near its centre, silent far away.
void volumenes(const engine::DisplayObject& g) {
    EstadoJuego& e = Estado();
    if (!e.control) return;
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double vx = 1 - g.x / W, vy = 1 - g.y / H;
    for (const auto& t : e.control->torres) {
        if (!t || t->sonido == 0) continue;
        const std::string& tipo = t->info.tipo;
        if (tipo.find("lanzallamas") == std::string::npos && tipo.find("rayo") == std::string::npos) continue;
        const double d = std::hypot(t->x / kAnchoMapa - vx, t->y / kAltoMapa - vy);
        Global::cambiarVolumen(t->sonido, std::max(0.0, (1 - 1.5 * d) * t->info.volumen.value_or(1)));
    }
}

bool funcionTouch(engine::TouchEvent& ev) {
    EstadoJuego& e = Estado();
    engine::DisplayObject* g = e.vista.grupo.get();
    if (!g) return true;
    using engine::TouchPhase;
    const Camara::Gesto gesto = Camara::seguir(e.dedos, ev);
    switch (ev.phase) {
        case TouchPhase::Began: engine::print("BEGAN " + std::to_string(ev.id)); return true;
        case TouchPhase::Ended: engine::print("ENDED"); return true;
        case TouchPhase::Cancelled: return true;
        case TouchPhase::Moved: break;
    }
    if (gesto.tipo == Camara::Gesto::Tipo::Pellizco) {
        // fingers moving apart zoom in
        const double c = EscalaCubrir();
        // The pinch never goes below the cover scale, and its top is at least the opening zoom.
        const double tope = std::max(kZoomMax, EscalaAjustar());
        const double s = std::clamp(g->xScale + gesto.separacion / 1000 * c, c, std::max(c, tope));
        g->xScale = g->yScale = s;
        engine::print("MOVED");
    } else if (gesto.tipo == Camara::Gesto::Tipo::Arrastre) {
        g->x += gesto.dx;
        g->y += gesto.dy;
    }
    limitar(*g);
    volumenes(*g);
    return true;
}

bool funcionTap(engine::TapEvent&) {
    if (auto& c = Estado().control) c->deseleccionarTorre();
    return true;
}

const char* musicaDe(const std::string& nivel) {
    const FichaNivel* f = BuscarNivel(nivel);
    return f ? f->musica.c_str() : "musica_construccion.ogg";
}

void inicioRetrasado(int batalla) {
    EstadoJuego& e = Estado();
    if (e.batalla != batalla || !e.vista.grupo || e.vista.grupo->removed()) return;   // that battle was left
    engine::transition::Params zoom;
    zoom.time = 2000;
    zoom.xScale = zoom.yScale = EscalaAjustar();
    engine::transition::to(e.vista.grupo, zoom);
    e.relojOleada = 0;
    e.siguienteCriatura = 1;
    e.ultimoTiempo = engine::clockTicks();
    e.musicaNivel = Global::CargarSonido(musicaDe(e.nivel), "stream");
    e.sonidoVictoria = Global::CargarSonido("sonido_victoria.ogg");
    e.sonidoDerrota = Global::CargarSonido("sonido_victoria.ogg");
    if (Global::getConfig().musica) Global::reproducirSonido(e.musicaNivel, 1, 1, -1);
    if (e.cicloJuego) e.cicloId = engine::frame::add(e.cicloJuego, e.vista.grupo);
}

}  // namespace

double EscalaCubrir() {
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    return std::max(W / kAnchoMapa, H / kAltoMapa);
}

double EscalaAjustar() {
    const auto& d = Estado().datos;
    if (!d) return EscalaCubrir();
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double f = W / kAnchoMapa < H / kAltoMapa ? W / (kLadoCelda * d->ancho) : H / (kLadoCelda * d->alto);
    // On a tall screen the grid's width is narrower than the map's cover: never zoom out of it.
    return std::max(f, EscalaCubrir());
}

void OlvidarDedos() {
    Estado().dedos.olvidar();
}

void CargarMapa() {
    EstadoJuego& e = Estado();
    if (!e.datos) {
        engine::print("CargarMapa: no level is loaded");
        return;
    }
    const DatosNivel& d = *e.datos;
    OlvidarDedos();
    e.cuadros.clear();
    e.vista = {};
    e.vista.grupo = engine::display::newGroup();
    engine::DisplayObject& g = *e.vista.grupo;
    // Stretched to the map's size: the camera's limits hold even if the file is missing.
    e.escenario = engine::display::newImageRect(NIVELES + d.imagen, kAnchoMapa, kAltoMapa);
    e.escenario->x = kAnchoMapa / 2;
    e.escenario->y = kAltoMapa / 2;
    g.insert(e.escenario);

    for (int i = 1; i <= d.ancho; ++i)
        for (int j = 1; j <= d.alto; ++j) {
            const double x = BordeIzquierdo(d.ancho, i), y = BordeSuperior(d.alto, j);
            if (debugself) {
                auto r = engine::display::newRect(x, y, kLadoCelda, kLadoCelda);
                r->fillColor = {255, 0, 0, 255};
                r->alpha = 60.0 / 255;
                g.insert(r);
            } else if (!d.torres(i, j)) {
                auto r = engine::display::newRect(x + 2, y + 2, 60, 60);
                r->fillColor = {255, 255, 255, 255};
                r->alpha = 0;
                g.insert(r);
                e.cuadros.push_back(r);
            }
        }

    e.vista.profundidad.assign(static_cast<std::size_t>(d.alto) + 1, nullptr);
    for (int j = 1; j <= d.alto; ++j) {
        e.vista.profundidad[static_cast<std::size_t>(j)] = engine::display::newGroup();
        g.insert(e.vista.profundidad[static_cast<std::size_t>(j)]);
    }
    e.vista.aire = engine::display::newGroup();
    for (const auto& a : d.adicionales) {
        auto img = engine::display::newImage(NIVELES + a.imagen);
        img->x = a.x;
        img->y = a.y;
        e.vista.aire->insert(img);
    }
    g.insert(e.vista.aire);

    // The camera turns about the map's centre, whatever lies beyond the image.
    g.setReferencePoint(engine::RefPoint::TopLeft);
    g.x = g.y = 0;
    g.setReferencePoint(engine::RefPoint::Center);
    const double c = EscalaCubrir();
    g.xScale = g.yScale = c;
    g.x = engine::display::contentWidth() / 2;
    g.y = engine::display::contentHeight() / 2;

    e.funcionTouch = g.addTouchListener(funcionTouch);
    e.funcionTap = g.addTapListener(funcionTap);
    const int batalla = ++e.batalla;
    engine::timer::performWithDelay(500, [batalla](const engine::TimerEvent&) { inicioRetrasado(batalla); }, e.vista.grupo);
}

}  // namespace Juego
