/*
 * Sets up a playable battle and advances it frame by frame. The constructor fills the level
 * record, view and HUD, then hands them to Fabrica for the controller that the other methods work
 * through. Each frame runs the engine first and ciclo second, so timers started in ciclo fire in a
 * later frame. Creatures come from the wave queue, from soltar or from invocarDesde, and are
 * numbered from 1 by their place in control->criaturas.
 */
#include "fixture.h"

#include <cmath>
#include <stdexcept>

#include "app/Global.h"
#include "engine/physics.h"

namespace prueba {

Campo campo18x12() { return Campo{}; }

// Gold and lives keep Campo's defaults, 200 and 20.
Campo campo21x14() {
    Campo c;
    c.ancho = 21;
    c.alto = 14;
    c.inicio = {11, 1, "abajo"};
    c.fin = {11, 14, "abajo"};
    return c;
}

namespace {
engine::testing::HarnessOptions opcionesHarness(const Opciones& o) {
    engine::testing::HarnessOptions h;
    h.seed = o.semilla;
    return h;
}
}  // namespace

// The harness is declared before the other members, so it is built first and destroyed last,
// outliving the display objects. It reads the parameter o because the member opciones is not yet
// initialised at that point.
Batalla::Batalla(Campo campo, Opciones o) : harness(opcionesHarness(o)), opciones(o) {
    Global::reiniciar();
    // Set after the reset, so the reset cannot overwrite it.
    Global::getConfig().sonido = o.sonido;
    saved = Datos::partidasIniciales();
    saved.slot(o.slot).dificultad = o.dificultad;

    datos.ancho = campo.ancho;
    datos.alto = campo.alto;
    datos.oro = campo.oro;
    datos.vidas = campo.vidas;
    datos.inicio = campo.inicio;
    datos.fin = campo.fin;
    datos.prepararMallas();

    // The map group, its centre on the screen's centre: map image, ground band, row layers, air.
    vista.grupo = engine::display::newGroup();
    auto imagen = engine::display::newRect(0, 0, 1800, 1200);
    imagen->name = "mapa";
    vista.grupo->insert(imagen);
    // Set while the group holds only the 1800 x 1200 image, so its centre is map point (900, 600),
    // the origin enPantalla subtracts.
    vista.grupo->setReferencePoint(engine::RefPoint::Center);
    vista.grupo->x = engine::display::contentWidth() / 2;
    vista.grupo->y = engine::display::contentHeight() / 2;
    // One extra slot lets rows be indexed from 1; slot 0 stays null.
    vista.profundidad.assign(static_cast<std::size_t>(datos.alto) + 1, nullptr);
    for (int j = 1; j <= datos.alto; ++j) {
        auto f = engine::display::newGroup();
        f->name = "fila " + std::to_string(j);
        vista.grupo->insert(f);
        vista.profundidad[static_cast<std::size_t>(j)] = f;
    }
    // Inserted after the rows, so flying creatures draw above them.
    vista.aire = engine::display::newGroup();
    vista.aire->name = "aire";
    vista.grupo->insert(vista.aire);

    hud.grupo = engine::display::newGroup();
    hud.oro_texto = engine::display::newText("", 0, 0, Global::kFuente, 24);
    hud.oro_textob = engine::display::newText("", 0, 0, Global::kFuente, 24);
    hud.vidas_texto = engine::display::newText("", 0, 0, Global::kFuente, 24);
    hud.vidas_textob = engine::display::newText("", 0, 0, Global::kFuente, 24);
    for (int n = 1; n <= 3; ++n) {
        BotonTorre& b = hud.boton(n);
        b.objeto = engine::display::newGroup();
        b.icono = engine::display::newRect(0, 0, 64, 64);
        b.precio = engine::display::newText(std::to_string(100 * n), 0, 0, Global::kFuente, 20);
        for (auto& o2 : {b.objeto, b.icono, b.precio}) hud.grupo->insert(o2);
    }
    for (auto& t : {hud.oro_texto, hud.oro_textob, hud.vidas_texto, hud.vidas_textob}) hud.grupo->insert(t);

    engine::physics::start(vista.grupo);
    control = Fabrica::controlFabrica(datos, hud, vista.profundidad, o.slot, saved);
}

Batalla::~Batalla() {
    if (control) {
        for (auto& c : control->criaturas)
            if (c) c->destruir();
        control->borrarTodo();
    }
    engine::physics::stop();
    Global::reiniciar();
}

void Batalla::frame() {
    harness.frame(opciones.paso);
    ciclo(opciones.paso * control->timeScale);
}

void Batalla::frames(int n) {
    for (int k = 0; k < n; ++k) frame();
}

// Rounds up to whole frames: 20 ms at 60 frames a second is 1.2, so 2 frames. The 1e-9 keeps a
// division that lands a hair above a whole number from adding a frame.
void Batalla::avanzar(double ms) {
    const int n = static_cast<int>(std::ceil(ms / opciones.paso - 1e-9));
    frames(n);
}

// A true result also covers a lost battle, so callers must check gameOver. When gameOver is set
// inside ciclo, this returns before the next pass, and finJuego is still 0.
bool Batalla::hastaFinOleada(double limiteMs) {
    for (double t = 0; t < limiteMs; t += opciones.paso) {
        frame();
        if (control->gameOver) return true;
        if (soltadas() && control->finOleada()) return true;
    }
    return false;
}

// Names still queued from an earlier wave are discarded.
void Batalla::oleada(std::vector<std::string> tipos) {
    control->nuevaOleada(static_cast<int>(tipos.size()));
    pendientes_ = std::move(tipos);
    acumulado_ = 1800.0001;   // the first comes at once
}

Criatura& Batalla::soltar(const std::string& tipo) {
    const int posicion = numCriaturas() + 1;
    control->nuevaCriatura(tipo, datos.oleada, posicion, datos);
    Criatura& c = *control->criaturas.back();
    insertarSoltada(c);
    return c;
}

Criatura& Batalla::criatura(int k) {
    Criatura* c = control->getCriatura(k);
    if (!c || k < 1) throw std::out_of_range("no creature " + std::to_string(k));
    return *c;
}

void Batalla::cerrar(int i, int j) {
    // torres counts cells from 1 and validos from 0, so cell (10, 8) is validos[9][7]. Both are
    // marked before re-routing, so new routes see the cell closed.
    datos.torres(i, j) = true;
    datos.validos[i - 1][j - 1] = 0;
    control->reencaminar(datos.validos, i, j);
}

void Batalla::insertarSoltada(Criatura& c) {
    if (c.voladora) {
        vista.aire->insert(c.grupo);
        return;
    }
    const int j = datos.inicio.j;
    fila(j)->insert(control->indiceSobreSuelo(j), c.grupo);
}

// An empty cambio leaves the creature in its layer. A fractional or off-grid row, such as 5.5,
// belongs to no row layer, so the creature goes just above the map image.
void Batalla::reinsertar(Criatura& c, const std::optional<std::string>& cambio) {
    if (!cambio || !c.grupo || c.grupo->removed()) return;
    const int j = static_cast<int>(c.j);
    if (c.j != j || j < 1 || j > datos.alto) {
        vista.grupo->insert(2, c.grupo);
    } else if (*cambio == "debajo") {
        fila(j)->insert(control->indiceSobreSuelo(j), c.grupo);
    } else {
        fila(j)->insert(c.grupo);
    }
}

Criatura* Batalla::invocarDesde(Criatura& invocador, const std::string& tipo, bool mitad) {
    if (control->gameOver) return nullptr;
    // Looked up before the new creature joins the list.
    const int indice = control->indiceCriatura(&invocador);
    control->nuevaCriatura(tipo, invocador.ronda, invocador.posicion, datos);
    if (mitad) control->numCriaturas -= 2;
    else control->numCriaturas += 1;
    control->numInvocados += 1;
    // Runs after numInvocados has grown, so the total includes this creature: 5 initial and a
    // first summon give 6.
    for (auto& t : control->torres)
        if (t) t->extenderObjetivos(control->numInicial + control->numInvocados);
    Criatura& c = *control->criaturas.back();
    c.invocado = true;
    c.invocador = indice;
    c.enrutarDesde(invocador, datos.validos);
    if (mitad) c.grupo->xScale = c.grupo->yScale = 0.75;
    if (c.voladora) {
        vista.aire->insert(c.grupo);
    } else {
        int j = static_cast<int>(c.j);
        if (c.j != j || j < 1 || j > datos.alto) j = datos.inicio.j;   // before the entry or past the exit
        fila(j)->insert(control->indiceSobreSuelo(j), c.grupo);
    }
    return &c;
}

void Batalla::ciclo(double dt) {
    if (control->gameOver) {
        // Later frames still reach this branch, so the counter makes GameOver run once.
        if (finJuego == 0) {
            ++finJuego;
            control->GameOver();
        }
        return;
    }
    // A zero scale halts towers, movement and releases, though the engine's frame has already run.
    if (control->timeScale <= 0) return;
    control->atacarTorres(dt);
    control->disiparObjetos(dt);
    for (int k = 1; k <= numCriaturas(); ++k) {
        // The copied pointer keeps the creature alive through this pass even if moving it drops it
        // from the list.
        auto c = control->criaturas[static_cast<std::size_t>(k - 1)];
        auto cambio = control->moverCriatura(dt, k);
        if (!c->voladora) {
            reinsertar(*c, cambio);
            if (hud.avatar) hud.avatar->Contacto(*c);
            c->recarga += dt;
        }
    }
    // Summons and splits, each from a 1 ms timer as level play starts them.
    std::weak_ptr<Control> ctl = control;
    for (int k = 1; k <= numCriaturas(); ++k) {
        auto c = control->criaturas[static_cast<std::size_t>(k - 1)];
        // Weak pointers let the timer do nothing if the controller was replaced or the creature
        // freed before it fires.
        std::weak_ptr<Criatura> debil = c;
        if (c->info.tipo == "bloodchaman" && c->isAlive && !control->gameOver) {
            engine::timer::performWithDelay(1, [this, ctl, debil](const engine::TimerEvent&) {
                auto cc = ctl.lock();
                auto s = debil.lock();
                if (!cc || !s || cc->gameOver || !s->padre) return;
                if (auto tipo = cc->invocar(*s)) invocarDesde(*s, *tipo, false);
            });
        } else if (control->tomarDivision(*c)) {
            // One timer per half. The second waits 1001 ms at normal speed or slower and 500.5 ms
            // at double speed.
            for (double espera : {1.0, 1001 / std::max(control->timeScale, 1.0)}) {
                engine::timer::performWithDelay(espera, [this, ctl, debil](const engine::TimerEvent&) {
                    auto cc = ctl.lock();
                    auto g = debil.lock();
                    if (!cc || !g || cc->gameOver || !g->padre || !cc->tomarMitad(*g)) return;
                    invocarDesde(*g, "golemmagma", true);
                });
            }
        }
    }
    // Wave releases.
    if (!pendientes_.empty()) {
        acumulado_ += dt;
        // The comparison is strict and the remainder is dropped: with steps of 100 ms, the 18th
        // reaches 1800 exactly and the 19th releases.
        if (acumulado_ > 1800) {
            acumulado_ = 0;
            // Copied because the erase destroys the queue's front element.
            const std::string tipo = pendientes_.front();
            pendientes_.erase(pendientes_.begin());
            soltar(tipo);
        }
    }
}

}  // namespace prueba
