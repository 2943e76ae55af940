/*
 * Turns each order into timed steps on one queue, which avanzar runs as real time passes. Nearly
 * every step is a single touch carrying a function for its point, so the HUD, towers and camera
 * are looked up when the touch is sent, after earlier steps have had their effect. A target that
 * is missing by then gives (-1000, -1000), and the touch still goes out there, so a press keeps
 * its release. Some steps hold a pointer to their Dedo, which must therefore stay in place while
 * steps are queued.
 */
#include "tools/sim/Toques.h"

#include <cmath>

#include "battle/Fabrica.h"
#include "engine/display.h"
#include "engine/runtime.h"
#include "level/Juego.h"

namespace sim {

namespace {

constexpr double kReposo = 350;     // a ghost rests longer than the 300 ms check
constexpr double kDeslizar = 550;   // the bar slides in over 500 ms
constexpr double kFrame = 1000.0 / 60.0;
// One finger id serves every touch, so gestures must follow one another and never overlap.
constexpr int kDedo = 1;

bool visible(const engine::ObjectPtr& o) { return o && !o->removed() && o->alpha > 0; }

engine::Point centro(const engine::ObjectPtr& o) {
    if (!o || o->removed()) return {-1000, -1000};
    const engine::Bounds b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Null when no tower stands on the cell, so callers must check at each lookup.
std::shared_ptr<Torre> torreEn(int i, int j) {
    const Control* c = Juego::control();
    if (!c) return nullptr;
    for (auto& t : c->torres)
        if (t && t->i == i && t->j == j) return t;
    return nullptr;
}

engine::Point mapaAPantalla(double x, double y) {
    const auto& g = Juego::vista().grupo;
    if (!g) return {-1000, -1000};
    return g->localToContent({x, y});
}

}  // namespace

engine::Point pantallaDeCelda(int i, int j) {
    const Control* c = Juego::control();
    if (!c) return {-1000, -1000};
    return mapaAPantalla(c->centroX(i), c->centroY(j));
}

engine::Point centroDe(const std::string& campo) {
    const InterfazJuego* hud = Juego::interfaz();
    if (!hud) return {-1000, -1000};
    if (campo == "switch") return centro(hud->interruptor);
    if (campo == "magiaCargada") return centro(hud->magiaCargada.objeto);
    // The sixth character is the button number: "torre2" asks for boton(2).
    if (campo.size() == 6 && campo.rfind("torre", 0) == 0) return centro(hud->boton(campo[5] - '0').objeto);
    if (campo.size() == 6 && campo.rfind("magia", 0) == 0) {
        // The spell button stands where the tower button stands; its group's bounds include
        // the hidden covers' turn, so its place is the button's point.
        const auto& o = hud->botonMagia(campo[5] - '0').objeto;
        return o ? engine::Point{o->x, o->y} : engine::Point{-1000, -1000};
    }
    return {-1000, -1000};
}

std::vector<engine::Point> trazoDe(const std::string& hechizo) {
    // Corners are in shape units and escala turns them into content units: the meteor shape, 3
    // wide at 120, spans 360.
    std::vector<engine::Point> forma;
    double escala = 150;
    if (hechizo == "heroeolvidado") forma = {{0, 0}, {0, 1}, {0.5, 0.5}, {1, 1}, {1, 0}};
    else if (hechizo == "lluviameteoritos") forma = {{0, 0}, {1, 0}, {1.5, 0.5}, {2, 0}, {3, 0}}, escala = 120;
    else if (hechizo == "minamagica") forma = {{0, 0}, {0.5, 0.7}, {1, 0}, {0, 0}}, escala = 220;
    else if (hechizo == "detenereltiempo") forma = {{0, 0}, {1, 0}, {1.5, 0.5}, {1, 1}, {0, 1}, {-0.5, 0.5}, {0, 0}};
    else return {};
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (auto p : forma) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    // Puts the middle of the shape's bounding box at half the width and 42% of the height.
    const double ox = W / 2 - (minx + maxx) / 2 * escala, oy = H * 0.42 - (miny + maxy) / 2 * escala;
    std::vector<engine::Point> v{{ox + forma[0].x * escala, oy + forma[0].y * escala}};
    for (std::size_t k = 1; k < forma.size(); ++k) {
        const engine::Point a = v.back(), b{ox + forma[k].x * escala, oy + forma[k].y * escala};
        const double largo = std::hypot(b.x - a.x, b.y - a.y);
        // The strict test leaves the corner to the push below, so it is not doubled: a side of 150
        // gets points at 5, 10 and so on to 145, then its end. That end is the next side's start
        // through v.back().
        for (double s = 5; s < largo; s += 5) v.push_back({a.x + (b.x - a.x) * s / largo, a.y + (b.y - a.y) * s / largo});
        v.push_back(b);
    }
    return v;
}

void Dedo::avanzar(double msReales) {
    reloj_ += msReales;
    // Several steps may fall due in one call. The tiny margin stops rounding in the summed frames
    // from holding a step back one frame more.
    while (!pasos_.empty() && reloj_ + 1e-9 >= pasos_.front().espera + retraso_) {
        // Subtracting keeps the time left over for the next step: with waits of 10 ms, a call of
        // 25 runs two steps and leaves 5.
        reloj_ -= pasos_.front().espera + retraso_;
        // Cleared before the step runs, because the step may set a new delay for its successor.
        retraso_ = 0;
        // Taken off the queue before it runs, since a step may itself rearrange pasos_.
        Paso p = std::move(pasos_.front());
        pasos_.pop_front();
        if (p.hacer) p.hacer();
    }
    if (pasos_.empty()) reloj_ = 0;
}

void Dedo::poner(double espera, std::function<void()> hacer) {
    // Idle time must not count towards the wait of a new order.
    if (pasos_.empty()) reloj_ = 0;
    pasos_.push_back({espera, std::move(hacer)});
}

void Dedo::toque(double espera, engine::TouchPhase fase, std::function<engine::Point()> donde) {
    poner(espera, [fase, donde] {
        if (!engine::Runtime::exists()) return;
        const engine::Point p = donde();
        engine::Runtime::current().touch(kDedo, fase, p.x, p.y);
    });
}

void Dedo::tocar(std::function<engine::Point()> donde, double espera) {
    toque(espera, engine::TouchPhase::Began, donde);
    toque(kFrame, engine::TouchPhase::Ended, donde);
}

void Dedo::mostrarBarra(bool magias) {
    // Decided when the step runs, as earlier orders may have switched the bar by then.
    poner(0, [this, magias] {
        const InterfazJuego* hud = Juego::interfaz();
        if (!hud) return;
        const bool torres = visible(hud->torre3.objeto);
        if (torres != magias) return;   // the wanted bar is already shown
        const engine::Point p = centroDe("switch");
        engine::Runtime::current().touch(kDedo, engine::TouchPhase::Began, p.x, p.y);
        engine::Runtime::current().touch(kDedo, engine::TouchPhase::Ended, p.x, p.y);
        // The next step waits this on top of its own time: one frame becomes about 567 ms. Without
        // a switch there is no delay.
        retraso_ = kDeslizar;
    });
}

// From x 100 to 200 the moves land on 125, 150, 175 and 200, one frame apart. The last is already
// on the target, so reposo is the time the finger rests there before release.
void Dedo::arrastrar(std::function<engine::Point()> desde, std::function<engine::Point()> hasta, double reposo) {
    toque(kFrame, engine::TouchPhase::Began, desde);
    // A few moves on the way, as a finger goes, then the last one on the target.
    for (int k = 1; k <= 4; ++k)
        toque(kFrame, engine::TouchPhase::Moved, [desde, hasta, k] {
            const engine::Point a = desde(), b = hasta();
            return engine::Point{a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4};
        });
    toque(reposo, engine::TouchPhase::Ended, hasta);
}

void Dedo::colocar(int n, int i, int j) {
    // The ghost stands one row above the finger.
    auto celda = [i, j] { return pantallaDeCelda(i, j + 1); };
    if (n >= 1 && n <= 3) {
        mostrarBarra(false);
        arrastrar([n] { return centroDe("torre" + std::to_string(n)); }, celda, kReposo);
        return;
    }
    // The hero and the mine come from the slot, once their spell is loaded there.
    const std::string hechizoBuscado = n == 4 ? "heroeolvidado" : "minamagica";
    // The spell is looked up when the order is given; if it is not available, nothing is queued.
    const auto& m = Juego::magiasDisponibles();
    for (int k = 1; k <= static_cast<int>(m.size()); ++k)
        if (m[static_cast<std::size_t>(k - 1)] == hechizoBuscado) {
            hechizo(k, i, j);
            return;
        }
}

void Dedo::hechizo(int n, int i, int j) {
    if (n < 1 || n > 3) return;
    const auto& m = Juego::magiasDisponibles();
    if (static_cast<int>(m.size()) < n) return;
    const std::string tipo = m[static_cast<std::size_t>(n - 1)];
    // Load it unless the slot already holds it.
    poner(0, [this, n, tipo] {
        const InterfazJuego* hud = Juego::interfaz();
        // Already loaded: the cast queued behind this step follows at once.
        if (!hud || hud->magiaCargada.tipo == tipo) return;
        // Queued at the front, in order: show the spell bar, release on the button, trace.
        std::deque<Paso> antes;
        // poner can only append, so the cast and any later orders are set aside here and put back
        // after the loading steps. The emptied queue also restarts the clock.
        std::swap(antes, pasos_);
        mostrarBarra(true);
        tocar([n] { return centroDe("magia" + std::to_string(n)); }, kFrame);
        const std::vector<engine::Point> puntos = trazoDe(tipo);
        if (!puntos.empty()) {
            toque(kFrame, engine::TouchPhase::Began, [p = puntos.front()] { return p; });
            // With no wait between them, all the moves go out in the same call to avanzar.
            for (std::size_t k = 1; k < puntos.size(); ++k)
                toque(0, engine::TouchPhase::Moved, [p = puntos[k]] { return p; });
            toque(kFrame, engine::TouchPhase::Ended, [p = puntos.back()] { return p; });
        }
        for (auto& p : antes) pasos_.push_back(std::move(p));
    });
    auto ranura = [] { return centroDe("magiaCargada"); };
    // Hero and mine rest as ghosts, with the finger one row below the cell; the meteors are
    // dropped on the cell itself. Any other spell is a tap on the slot and ignores i and j.
    if (tipo == "heroeolvidado" || tipo == "minamagica") {
        arrastrar(ranura, [i, j] { return pantallaDeCelda(i, j + 1); }, kReposo);
    } else if (tipo == "lluviameteoritos") {
        arrastrar(ranura, [i, j] { return pantallaDeCelda(i, j); }, kFrame);
    } else {
        tocar(ranura, kFrame);
    }
}

void Dedo::mejorar(int i, int j, int n) {
    tocar([i, j] { return pantallaDeCelda(i, j); }, kFrame);
    // The icon slides away from the tower along its own axis.
    auto icono = [i, j, n]() -> engine::ObjectPtr {
        auto t = torreEn(i, j);
        if (!t) return nullptr;
        return n == 1 ? t->upgrade1 : t->upgrade2;
    };
    auto desde = [icono] { return centro(icono()); };
    auto hasta = [icono, i, j] {
        auto o = icono();
        auto t = torreEn(i, j);
        if (!o || !t) return engine::Point{-1000, -1000};
        const engine::Point p = centro(o);
        // The side is judged from the object positions, the slide is made on the screen: an icon
        // right of its tower and centred at x 300 is dragged to 370. One within 1 unit of the
        // tower's x goes up instead.
        const double dx = o->x - t->x;
        if (std::abs(dx) > 1) return engine::Point{p.x + (dx > 0 ? 70 : -70), p.y};
        return engine::Point{p.x, p.y - 70};
    };
    arrastrar(desde, hasta, kFrame);
}

void Dedo::vender(int i, int j) {
    tocar([i, j] { return pantallaDeCelda(i, j); }, kFrame);
    // The sell button is looked up only when this tap is sent, after the first tap has opened the
    // menu.
    tocar([i, j] {
        auto t = torreEn(i, j);
        return t ? centro(t->vender) : engine::Point{-1000, -1000};
    }, kFrame * 2);
}

}  // namespace sim
