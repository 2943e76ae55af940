// The battle's HUD as far as the loop and the controller need it: the gold, wave and lives
// counters, the three tower buttons, the placement check and the build, and the speed modes.
#include <cmath>

#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/core.h"
#include "engine/timer.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace Juego {

namespace {

const engine::Color kTextoHud{227, 214, 158, 255};
const engine::Color kSombra{0, 0, 0, 200};
const engine::Color kBlanco{255, 255, 255, 255};
const engine::Color kGris{150, 150, 150, 150};

bool contiene(const std::string& s, std::string_view parte) { return s.find(parte) != std::string::npos; }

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

// A counter and its shadow, 2 s to its right and beneath it.
void contador(InterfazJuego& hud, engine::ObjectPtr& frente, engine::ObjectPtr& sombra, const std::string& t,
              double x, double y, double s) {
    sombra = texto(t, x + 2 * s, y, 26 * s, kSombra);
    frente = texto(t, x, y, 26 * s, kTextoHud);
    hud.grupo->insert(sombra);
    hud.grupo->insert(frente);
}

// The tower's look on its button: the first image of the type's parts, over a dark tile.
engine::ObjectPtr icono(const std::string& tipo) {
    auto g = engine::display::newGroup();
    auto fondo = engine::display::newRect(-44, -44, 88, 88);
    fondo->fillColor = {40, 32, 24, 220};
    fondo->strokeColor = kTextoHud;
    fondo->strokeWidth = 3;
    g->insert(fondo);
    if (auto info = Fabrica::crearInfoTorre(tipo); info && !info->partes.empty()) {
        auto img = engine::display::newImage(std::string(Fabrica::CARPETA_TORRES) + info->partes.front().imagen);
        img->setReferencePoint(engine::RefPoint::Center);
        img->x = 0;
        img->y = -6;
        const auto b = img->contentBounds();
        const double lado = std::max(b.width(), b.height());
        if (lado > 72) img->xScale = img->yScale = 72 / lado;
        g->insert(img);
    }
    return g;
}

int botonDe(const std::string& tipo) {
    const auto& t = Estado().torresDisponibles;
    for (int k = 1; k <= 3 && k <= static_cast<int>(t.size()); ++k)
        if (t[static_cast<std::size_t>(k - 1)] == tipo) return k;
    return 0;
}

void griseiar() {
    EstadoJuego& e = Estado();
    for (int k = 1; k <= 3; ++k) {
        if (e.control->oro >= Fabrica::CosteTorre(e.torresDisponibles[static_cast<std::size_t>(k - 1)])) continue;
        BotonTorre& b = e.interfaz->boton(k);
        b.valida = false;
        if (b.icono) b.icono->tint = kGris;
    }
}

}  // namespace

void CrearInterfaz() {
    EstadoJuego& e = Estado();
    const DatosNivel& d = *e.datos;
    const Partida& p = e.partidas->slot(e.slot);
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double s = (W + H) / 1500;
    auto hud = std::make_shared<InterfazJuego>();
    hud->grupo = engine::display::newGroup();
    hud->modo = "play";
    hud->fondo = engine::display::newRect(0, 0, W, H);
    hud->fondo->fillColor = {0, 0, 0, 255};
    hud->fondo->alpha = 1.0 / 255;
    hud->grupo->insert(hud->fondo);

    // Tower buttons from the right: button 3 at the corner, each next one 114 s to the left.
    for (int k = 3; k >= 1; --k) {
        const std::string& tipo = e.torresDisponibles[static_cast<std::size_t>(k - 1)];
        BotonTorre& b = hud->boton(k);
        b.objeto = engine::display::newGroup();
        b.icono = icono(tipo);
        b.precio = texto(engine::numberToText(Fabrica::CosteTorre(tipo)), 0, 0, 20, kTextoHud);
        b.precio->setReferencePoint(engine::RefPoint::Center);
        b.precio->x = 0;
        b.precio->y = 29;
        b.objeto->insert(b.icono);
        b.objeto->insert(b.precio);
        b.objeto->xScale = b.objeto->yScale = s;
        b.objeto->x = 0.99 * W - 49.5 * s - (3 - k) * 114 * s;
        b.objeto->y = 0.975 * H - 49 * s;
        b.valida = true;
    }
    for (int k = 1; k <= 3; ++k) hud->grupo->insert(hud->boton(k).objeto);

    const int n = static_cast<int>(d.oleadas.size());
    contador(*hud, hud->oro_texto, hud->oro_textob, engine::numberToText(d.oro), 0.01 * W + 17 * s, 0.02 * H, s);
    contador(*hud, hud->oleadas_texto, hud->oleadas_textob, std::to_string(d.oleada) + " / " + std::to_string(n),
             0.44 * W + 16.5 * s, 0.02 * H, s);
    const int vidas = p.encurso ? p.vidas : d.vidas;
    contador(*hud, hud->vidas_texto, hud->vidas_textob, engine::numberToText(vidas), 0.88 * W + 13.5 * s, 0.02 * H, s);
    hud->fase.clear();
    e.interfaz = hud;
}

std::string ComprobarSitio(const std::string& tipo, int i, int j) {
    EstadoJuego& e = Estado();
    const DatosNivel& d = *e.datos;
    if (j < 1 || j > d.alto || i < 1 || i > d.ancho) return "LIMITES";
    if (Fabrica::CosteTorre(tipo) > e.control->oro) return "ORO";
    if (d.torres(i, j)) return "TORRES";
    if (e.control->comprobarRutas(d.validos, i, j)) return contiene(tipo, "minamagica") ? "" : "RUTAS";
    return "";
}

bool Construir(const std::string& tipo, int i, int j) {
    EstadoJuego& e = Estado();
    if (!e.control || e.terminado) return false;
    Control& control = *e.control;
    DatosNivel& d = *e.datos;
    // The check ran a moment ago; the gold may have gone since.
    if (Fabrica::CosteTorre(tipo) > control.oro) return false;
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
                if (!c || !h || c != Estado().control || Estado().terminado) return;
                if (c->indiceTorre(h.get()) > 0) c->venderTorre(*h);
            });
            break;
        }
    }
    d.torres(i, j) = true;
    if (!contiene(tipo, "minamagica")) d.validos.set(i - 1, j - 1, 0);
    const double x = control.centroX(i), y = control.centroY(j);
    const std::size_t antes = control.torres.size();
    control.nuevaTorre(tipo, i, j, x, y, d.validos);
    if (control.torres.size() > antes) {
        auto& t = control.torres.back();
        if (t && t->grupo) {
            if (contiene(tipo, "minamagica")) {
                e.vista.grupo->insert(control.nieve, t->grupo);
            } else if (auto fila = control.fila(j)) {
                fila->insert(t->grupo);
                if (t->rayos && t->rayos->grupo) fila->insert(t->rayos->grupo);
            }
            if (contiene(tipo, "heroe")) {
                t->grupo->alpha = 0;
                fundir(t->grupo, 1);
            }
        }
    }
    griseiar();
    return true;
}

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
    return Construir(tipo, i, j);
}

void CambiarVelocidad(int factor) {
    EstadoJuego& e = Estado();
    if (!e.control || !e.interfaz || e.terminado) return;
    InterfazJuego& hud = *e.interfaz;
    if (factor <= 0) {
        if (hud.modo == "pause") return;
        e.control->Pause();
        hud.modo = "pause";
        return;
    }
    if (hud.modo == "pause") e.control->Play();
    e.control->setTimeScale(factor > 1 ? 4 : 1);
    hud.modo = factor > 1 ? "forward" : "play";
}

}  // namespace Juego
