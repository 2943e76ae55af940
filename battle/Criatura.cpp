// Creatures: construction, the walk along the route, re-routing, statuses, damage and death.
#include "battle/Criatura.h"

#include <cmath>

#include "app/Global.h"
#include "battle/Control.h"
#include "battle/Sensores.h"
#include "battle/Sprites.h"

namespace {

// Neutral tint: quitarEfecto returns the sprite to it once neither ice nor poison is left.
const engine::Color kBlanco{255, 255, 255, 255};
const engine::Color kCongelado{100, 150, 250, 255};
const engine::Color kEnvenenado{0, 200, 0, 255};
// Shown while ice and poison run together. aplicarEfecto and quitarEfecto both pick the tint from
// the flags of the two, so either status may start or end first.
const engine::Color kAmbos{0, 200, 250, 255};
const engine::Color kDetenido{185, 122, 87, 255};

// The one kind that reads the creatures it meets: it raises the dead among them.
constexpr std::string_view kResucitador = "undeadchaman";

// Anchored at its left edge, so that redimensionarBarras shortens a bar from the right while its
// left end stays put. It starts invisible; danyar shows it at the first hit.
engine::ObjectPtr barra(double izquierda, double arriba, double ancho, double alto, engine::Color color) {
    auto r = engine::display::newRect(izquierda, arriba, ancho, alto);
    r->setReferencePoint(engine::RefPoint::CenterLeft);
    r->fillColor = color;
    r->alpha = 0;
    return r;
}

}  // namespace

const char* nombreCambio(CambioFila c) {
    return c == CambioFila::Encima ? "encima" : c == CambioFila::Debajo ? "debajo" : "false";
}

// The pointer refers into this object and lives as long as it does. An unknown id gives null, on
// which aplicarEfecto and quitarEfecto do nothing.
Estado* Efectos::buscar(std::string_view id) {
    if (id == "fuego") return &fuego;
    if (id == "relentizar") return &relentizar;
    if (id == "congelar") return &congelar;
    if (id == "veneno") return &veneno;
    if (id == "detenertiempo") return &detenertiempo;
    return nullptr;
}

// --- construction and routes ---

namespace {

// The exit node beyond the map edge, in row j (side exits) or column i (top and bottom exits).
NodoRuta nodoSalida(const Control& c, const DatosNivel& d, double i, double j) {
    // An odd map size shifts the node by a further half cell (32 / 64).
    const double ox = d.ancho % 2 ? 32 : 0, oy = d.alto % 2 ? 32 : 0;
    NodoRuta n;
    const Rumbo dir = rumboDe(d.fin.direccion);
    // Along the exit axis the node index is fractional: a map 20 wide gives 4.0625 + 20 + 1 =
    // 25.0625. It therefore never equals a whole cell in enRuta, and the floor tests in
    // celdaDeMitad and enrutarDesde can tell a creature on its way out from one standing in a
    // cell.
    if (dir == Rumbo::Derecha) { n.i = (28.125 - d.ancho) / 2 + d.ancho + 1 + ox / 64; n.j = j; }
    else if (dir == Rumbo::Izquierda) { n.i = (d.ancho - 28.125) / 2 - ox / 64; n.j = j; }
    else if (dir == Rumbo::Abajo) { n.i = i; n.j = (18.75 - d.alto) / 2 + d.alto + 1 + oy / 64; }
    else { n.i = i; n.j = (d.alto - 18.75) / 2 - oy / 64; }
    n.x = c.centroX(n.i);
    n.y = c.centroY(n.j);
    return n;
}

NodoRuta nodoCelda(const Control& c, double i, double j) { return {i, j, c.centroX(i), c.centroY(j)}; }

// Nodes from the cell after (si, sj) (1-based) to the end of the runs, then the exit node.
std::vector<NodoRuta> construirRuta(const Control& c, const DatosNivel& d, int si, int sj,
                                    const std::optional<pathfinder::Route>& runs) {
    // The start cell itself is left out, so callers aim `next` at its centre first. From (3, 5), a
    // run of 2 to the right and a run of 1 down give (4, 5), (5, 5), (5, 6) and then the exit
    // node.
    std::vector<NodoRuta> ruta;
    int i = si, j = sj;
    if (runs) {
        // Counting starts at 1 to leave room for the exit node.
        std::size_t n = 1;
        for (const auto& r : *runs) n += static_cast<std::size_t>(r.count);
        ruta.reserve(n);
        for (const auto& r : *runs) {
            for (int k = 0; k < r.count; ++k) {
                i += r.dx;
                j += r.dy;
                ruta.push_back(nodoCelda(c, i, j));
            }
        }
    }
    // Added even when there are no runs, so a built route is never empty; tomarRuta relies on this
    // to tell a real route from a missing one.
    ruta.push_back(nodoSalida(c, d, d.fin.i, d.fin.j));
    return ruta;
}

}  // namespace

namespace Fabrica {

std::shared_ptr<Criatura> crearCriatura(Control& control, const std::string& kind, int ronda, int posicion,
                                        DatosNivel& d) {
    auto c = std::make_shared<Criatura>();
    c->info = crearInfoCriatura(kind);
    c->padre = &control;
    c->ronda = ronda;
    c->posicion = posicion;
    c->voladora = c->info.voladora;
    c->tipo = c->voladora ? "aire" : "tierra";
    c->vida = c->info.vida;
    c->direccion = rumboDe(d.inicio.direccion);

    c->grupo = engine::display::newGroup();
    SheetLayout hoja = HojaCriatura(kind);
    if (hoja.file.empty()) {
        engine::print("Unknown creature kind \"" + kind + "\": drawn as a placeholder");
        // One block of eight frames for each heading, because empezarSecuencia picks the sequence
        // by direction.
        hoja = SheetLayout{std::string(CARPETA_CRIATURAS) + kind + ".png", 64, 64, 32,
                         {{"abajo", 1, 8, 1000, Bucle::Forever}, {"derecha", 9, 8, 1000, Bucle::Forever},
                          {"izquierda", 17, 8, 1000, Bucle::Forever}, {"arriba", 25, 8, 1000, Bucle::Forever}}};
    }
    c->imagen = nuevoSprite(hoja);
    c->grupo->insert(c->imagen);
    const auto& in = c->info;
    // A shaman's health bar moves up by one bar height to leave yBarra to the mana bar: with
    // yBarra -40 and hBarra 4, health sits at -44 and mana at -40.
    const double alzada = c->esChaman() ? in.hBarra : 0;
    c->barra.marco = barra(-in.wBarra / 2.0, in.yBarra - alzada, in.wBarra, in.hBarra, {255, 0, 0, 150});
    c->barra.vida = barra(-in.wBarra / 2.0, in.yBarra - alzada, in.wBarra, in.hBarra, {0, 255, 0, 150});
    // The frame goes in before the health bar, which covers it; the red shows through as the green
    // one shrinks.
    c->grupo->insert(c->barra.marco);
    c->grupo->insert(c->barra.vida);
    if (c->esChaman()) {
        c->barra.magia = barra(-in.wBarra / 2.0, in.yBarra, in.wBarra, in.hBarra, {0, 162, 232, 200});
        c->grupo->insert(c->barra.magia);
        // Bars are created at full width; this brings the mana bar to the mana the shaman starts
        // with.
        c->redimensionarBarras();
    }
    if (c->voladora && in.sombra) {
        c->sombra = engine::display::newImage(std::string(CARPETA_CRIATURAS) + *in.sombra + ".png");
        c->sombra->x = 0;
        c->sombra->y = 64;
        c->sombra->rotation = horizontal(c->direccion) ? 90 : 0;
        c->grupo->insert(c->sombra);
    }
    c->imagen->sprite()->setTimeScale(control.timeScale);
    c->empezarSecuencia();

    // Spawn point: outside the map on the entry side, in the entry cell's row or column.
    const double ox = d.ancho % 2 ? 32 : 0, oy = d.alto % 2 ? 32 : 0;
    // The spawn point shares the entry cell's row or column, so the first leg runs along one axis,
    // as mover requires.
    const NodoRuta entrada = nodoCelda(control, d.inicio.i, d.inicio.j);
    const Rumbo dir = c->direccion;
    if (dir == Rumbo::Derecha) c->colocar(-32 - ox, entrada.y);
    else if (dir == Rumbo::Izquierda) c->colocar(1832 - ox, entrada.y);
    else if (dir == Rumbo::Abajo) c->colocar(entrada.x, -32 - oy);
    else c->colocar(entrada.x, 1232 - oy);
    // The first goal is the centre of the entry cell. The route built below begins with the cell
    // after it, which is why the two are set separately.
    c->next = entrada;

    c->ruta = construirRuta(control, d, d.inicio.i, d.inicio.j, control.rutaEntrada(d, c->voladora));

    // The creature owns its group, and the group's body keeps the callback. A strong pointer in it
    // would form a cycle and the creature would never be freed; the body's owner handle is weak
    // for the same reason.
    std::weak_ptr<Criatura> debil = c;
    auto& cuerpo = engine::physics::addBody(
        c->grupo, in.radio, c->tipo,
        [debil](const engine::CollisionEvent& e) {
            if (auto self = debil.lock()) self->alContacto(e);
        },
        std::weak_ptr<void>(std::static_pointer_cast<void>(c)));
    Sensores::filtrarCriatura(cuerpo, c->voladora, c->info.tipo == kResucitador);
    return c;
}

// The target has no controller, image or route. The null checks on padre and imagen in the methods
// below let it pass: mover returns at once, and a fatal hit goes straight to morir instead of
// through the controller.
std::shared_ptr<Criatura> crearBlancoMeteorito() {
    auto c = std::make_shared<Criatura>();
    c->info.velocidad = 1;
    c->direccion = Rumbo::Derecha;
    c->isAlive = true;
    c->grupo = engine::display::newGroup();
    c->grupo->name = "blanco meteorito";
    return c;
}

}  // namespace Fabrica

void Criatura::empezarSecuencia() {
    if (!imagen || !imagen->sprite()) return;
    imagen->sprite()->setSequence(palabraDe(direccion));
    imagen->sprite()->play();
}

void Criatura::fijarVelocidadSprite(double v) {
    if (imagen && imagen->sprite()) imagen->sprite()->setTimeScale(v);
}

void Criatura::ponerTinte(engine::Color c) {
    if (imagen) imagen->tint = c;
}

// Health is a share of info.vida and mana a share of 100: a 40 wide bar at 75 of 100 health
// becomes 30. The last hit can take vida below zero, so the width is held at 0 or more.
void Criatura::redimensionarBarras() {
    const double w = info.wBarra, h = info.hBarra;
    if (barra.vida && !barra.vida->removed() && info.vida > 0)
        barra.vida->setSize(std::max(0.0, w * vida / info.vida), h);
    if (barra.magia && !barra.magia->removed()) barra.magia->setSize(std::max(0.0, w * mana / 100), h);
}

// Runs fn after the delay unless the creature has been freed or destruir has cancelled the timer.
// Its id leaves `timers` before fn runs, so the list holds only timers still pending.
void Criatura::temporizar(double ms, std::function<void()> fn) {
    std::weak_ptr<Criatura> debil = weak_from_this();
    auto id = engine::timer::performWithDelay(
        ms,
        [debil, fn = std::move(fn)](const engine::TimerEvent& ev) {
            auto self = debil.lock();
            if (!self) return;
            std::erase(self->timers, ev.source);
            fn();
        },
        grupo);
    timers.push_back(id);
}

// Start cell for a path search, 0-based, while i and j are 1-based: column 3 gives 2. A creature
// that has not yet entered the grid is searched from the entry cell, the one it will reach first.
std::pair<int, int> Criatura::celdaInicio() const {
    if (!dentroRejilla || !padre || !padre->datos) {
        const auto& in = padre && padre->datos ? padre->datos->inicio : Celda{};
        return {in.i - 1, in.j - 1};
    }
    return {static_cast<int>(i) - 1, static_cast<int>(j) - 1};
}

bool Criatura::enRuta(int ci, int cj) const {
    // `indice` is the 1-based position of `next` in the route, so the scan begins with the node
    // being walked to and ignores those already passed. With 3 it starts at ruta[2]. Zero means
    // that `next` is not taken from the route yet, and the whole list counts. ci and cj are
    // 1-based.
    for (std::size_t k = static_cast<std::size_t>(std::max(indice, 1)); k <= ruta.size(); ++k)
        if (ruta[k - 1].i == ci && ruta[k - 1].j == cj) return true;
    return false;
}

bool Criatura::comprobar(const pathfinder::Grid& grid, int ci, int cj) const {
    // True means that this creature does not stand in the way of the change. Dead ones and flyers
    // never object.
    if (!isAlive || voladora || !padre || !padre->datos) return true;
    // A changed cell off the remaining route cannot cut it, which spares the search for most calls
    // of this kind.
    if (!enRuta(ci, cj)) return true;
    const auto [si, sj] = celdaInicio();
    const auto& d = *padre->datos;
    return pathfinder::pathFind(grid, d.ancho, d.alto, si, sj, d.fin.i - 1, d.fin.j - 1).has_value();
}

void Criatura::actualizar(const pathfinder::Grid& grid, int ci, int cj) {
    if (!isAlive || !padre || !padre->datos || !enRuta(ci, cj)) return;
    const auto [si, sj] = celdaInicio();
    const auto& d = *padre->datos;
    if (voladora) {
        // Flyers search a grid filled with 1, so what stands on the ground does not bend their
        // route.
        const pathfinder::Grid abierta(d.ancho, d.alto, 1);
        actualizarCon(pathfinder::pathFind(abierta, d.ancho, d.alto, si, sj, d.fin.i - 1, d.fin.j - 1));
    } else {
        actualizarCon(pathfinder::pathFind(grid, d.ancho, d.alto, si, sj, d.fin.i - 1, d.fin.j - 1));
    }
}

void Criatura::actualizarCon(const std::optional<pathfinder::Route>& runs) { tomarRuta(nodosRuta(runs)); }

std::vector<NodoRuta> Criatura::nodosRuta(const std::optional<pathfinder::Route>& runs) const {
    // Empty only when there is no controller or level, which tomarRuta takes as a refusal and
    // keeps the old route. The start cell is 0-based and construirRuta counts from 1, hence the +
    // 1 below.
    if (!padre || !padre->datos) return {};
    const auto [si, sj] = celdaInicio();
    return construirRuta(*padre, *padre->datos, si + 1, sj + 1, runs);
}

void Criatura::tomarRuta(std::vector<NodoRuta> nueva) {
    if (!padre || nueva.empty()) return;
    ruta = std::move(nueva);
    // No node of the new route is being walked to yet; the next arrival in mover takes the first
    // one.
    indice = 0;
    // Before its cell's centre is reached, `next` is still that centre, which is just where the
    // new route starts, so nothing else changes.
    if (!alcanzado) return;
    const NodoRuta& primero = ruta.front();
    // Past the centre, the creature is already heading for a neighbour. It may go on only if the
    // first new node lies ahead. Between (4, 5) and (5, 5) heading right, a first node of (4, 6)
    // is not ahead, since 4 > 4 fails: it turns left, returns to the centre of (4, 5) and goes
    // down from there. Without the return it would leave the row off centre.
    bool vuelve = false;
    if (direccion == Rumbo::Derecha) vuelve = !(primero.i > i);
    else if (direccion == Rumbo::Izquierda) vuelve = !(primero.i < i);
    else if (direccion == Rumbo::Abajo) vuelve = !(primero.j > j);
    else vuelve = !(primero.j < j);
    if (!vuelve) return;
    direccion = opuesto(direccion);
    next = nodoCelda(*padre, i, j);
    empezarSecuencia();
    if (sombra) sombra->rotation = horizontal(direccion) ? 90 : 0;
}

std::optional<std::pair<int, int>> Criatura::celdaDeMitad() const {
    // Gives the 0-based cell a search should start from, or nothing when no search is needed:
    // outside the grid, beyond the exit side, or in the exit cell, from which only the exit node
    // remains.
    if (!dentroRejilla || !padre || !padre->datos) return std::nullopt;
    const DatosNivel& d = *padre->datos;
    const bool enRejilla = i >= 1 && j >= 1 && i <= d.ancho && j <= d.alto && i == std::floor(i) && j == std::floor(j);
    if (!enRejilla || (static_cast<int>(i) == d.fin.i && static_cast<int>(j) == d.fin.j)) return std::nullopt;
    return std::pair{static_cast<int>(i) - 1, static_cast<int>(j) - 1};
}

void Criatura::enrutarDesde(const Criatura& origen, const pathfinder::Grid& grid) {
    i = origen.i;
    j = origen.j;
    colocar(origen.x(), origen.y());
    dentroRejilla = origen.dentroRejilla;
    // It walks on the way its summoner walked, so that reaching its own cell's centre is a
    // short step along one axis.
    direccion = origen.direccion;
    // Treated as not having reached its cell's centre, so tomarRuta will not turn it around if a
    // new route arrives before it gets there.
    alcanzado = false;
    empezarSecuencia();
    if (sombra) sombra->rotation = horizontal(direccion) ? 90 : 0;
    if (!dentroRejilla || !padre || !padre->datos) return;   // still outside: the entry route stands
    const DatosNivel& d = *padre->datos;
    const bool enRejilla = i >= 1 && j >= 1 && i <= d.ancho && j <= d.alto && i == std::floor(i) && j == std::floor(j);
    if (!enRejilla) {
        // Beyond the exit side: straight on to the exit node of its own row or column.
        next = nodoSalida(*padre, d, i, j);
        // With an empty route, reaching `next` finds nothing left to take, and mover reports the
        // arrival.
        ruta.clear();
        indice = 0;
    } else if (static_cast<int>(i) == d.fin.i && static_cast<int>(j) == d.fin.j) {
        ruta = {nodoSalida(*padre, d, d.fin.i, d.fin.j)};
        next = ruta.front();
        // `next` is already the route's first node, so the index must say so; at 0 mover would
        // hand out the same node again on arrival.
        indice = 1;
    } else {
        const auto [si, sj] = celdaInicio();
        std::optional<pathfinder::Route> runs;
        if (voladora) {
            const pathfinder::Grid abierta(d.ancho, d.alto, 1);
            runs = pathfinder::pathFind(abierta, d.ancho, d.alto, si, sj, d.fin.i - 1, d.fin.j - 1);
        } else {
            runs = pathfinder::pathFind(grid, d.ancho, d.alto, si, sj, d.fin.i - 1, d.fin.j - 1);
        }
        ruta = construirRuta(*padre, d, si + 1, sj + 1, runs);
        indice = 0;
        next = nodoCelda(*padre, i, j);
    }
}

// --- the walk ---

CambioFila Criatura::mover(double dt) {
    if (!isAlive) {
        // A dead flyer's animation is taken down here once it reaches frame 4, so mover has to go
        // on being called after death. A walker's corpse belongs to the controller instead.
        if (voladora && cadaver && cadaver->sprite() && cadaver->sprite()->frame() >= 4) {
            cadaver->sprite()->pause();
            cadaver->removeSelf();
            cadaver.reset();
        }
        return CambioFila::Ninguno;
    }
    if (!grupo || !padre) return CambioFila::Ninguno;
    // Speed is in map units per second and dt in milliseconds: 64 at 50 ms gives a step of 3.2.
    double paso = info.velocidad * dt / 1000;
    if (esChaman() && mana < 100) {
        // 0.005 per millisecond is 5 mana a second, so an empty shaman fills up in 20 seconds.
        mana = std::min(100.0, mana + 0.005 * dt);
        redimensionarBarras();
    }
    // Statuses run before the step because they shorten it, and because burning or poison can
    // kill; a creature that dies here must not walk on.
    paso = avanzarEstados(paso, dt);
    if (!isAlive) return CambioFila::Ninguno;

    const double filaAntes = j;
    double& x = grupo->x;
    double& y = grupo->y;
    bool llegado = false;
    // Crossing into the node's cell; also when a long step carries it straight to the centre,
    // so that no cell of the route is ever skipped.
    auto entrar = [&] {
        i = next.i;
        j = next.j;
        alcanzado = false;
        // The flag is only ever set here, not cleared: walking out to the exit node leaves it
        // true, and celdaInicio then no longer falls back to the entry cell.
        if (padre->datos && i >= 1 && j >= 1 && i <= padre->datos->ancho && j <= padre->datos->alto)
            dentroRejilla = true;
    };
    // Only the heading's axis moves. A step past the goal is cut back to it: from 90 with a step
    // of 10 and a goal at 96, x ends at 96. Within 32 of the goal the creature already counts as
    // being in the new cell, so with that goal the crossing comes at 64.
    if (direccion == Rumbo::Derecha) {
        x += paso;
        if (x >= next.x) { x = next.x; llegado = true; }
        else if (x >= next.x - 32) entrar();
    } else if (direccion == Rumbo::Izquierda) {
        x -= paso;
        if (x <= next.x) { x = next.x; llegado = true; }
        else if (x <= next.x + 32) entrar();
    } else if (direccion == Rumbo::Abajo) {
        y += paso;
        if (y >= next.y) { y = next.y; llegado = true; }
        else if (y >= next.y - 32) entrar();
    } else {
        y -= paso;
        if (y <= next.y) { y = next.y; llegado = true; }
        else if (y <= next.y + 32) entrar();
    }
    if (llegado) {
        // Must come before `alcanzado` is set, since entrar clears it.
        if (i != next.i || j != next.j) entrar();
        alcanzado = true;
        // At most one node is taken per call, so a call reports a single change of row at most.
        if (indice < static_cast<int>(ruta.size())) {
            ++indice;
            next = ruta[static_cast<std::size_t>(indice - 1)];
            Rumbo nueva = direccion;
            // The x axis is compared first. If the new node is the very point where the creature
            // stands, the heading is kept.
            if (next.x > x) nueva = Rumbo::Derecha;
            else if (next.x < x) nueva = Rumbo::Izquierda;
            else if (next.y > y) nueva = Rumbo::Abajo;
            else if (next.y < y) nueva = Rumbo::Arriba;
            if (sombra) sombra->rotation = horizontal(nueva) ? 90 : 0;
            if (nueva != direccion) {
                direccion = nueva;
                empezarSecuencia();
            }
        } else {
            // The route is used up, so the creature is at the exit. `j` is still read after this
            // call, so the caller must keep the creature alive until mover returns.
            padre->matar(*this, "llegada");
        }
    }
    // Before the first cell is entered there is no earlier row to compare with, so coming onto the
    // map reports no change.
    if (filaAntes > 0) {
        if (j < filaAntes) return CambioFila::Encima;
        if (j > filaAntes) return CambioFila::Debajo;
    }
    return CambioFila::Ninguno;
}

// --- statuses ---

double Criatura::avanzarEstados(double paso, double dt) {
    // Returns the step shortened by the active statuses, or -1 when burning or poison has killed
    // the creature; mover tests isAlive and never uses that value.
    const double ts = padre ? padre->timeScale : 1;
    Estado& f = efectos.fuego;
    if (f.activado) {
        f.reloj += dt;
        if (f.reloj > f.duracion) quitarEfecto("fuego");
        else danyar("quemadura", f.danyo * dt / 1000);
        if (!isAlive) return -1;
    }
    Estado& t = efectos.detenertiempo;
    Estado& r = efectos.relentizar;
    Estado& c = efectos.congelar;
    // Stopped time takes precedence. While it lasts, the clocks of slowing and freezing stand
    // still, so both go on afterwards with the time they had left.
    if (t.activado) {
        t.reloj += dt;
        if (t.reloj > t.duracion) {
            quitarEfecto("detenertiempo");
            fijarVelocidadSprite(ts);
        } else {
            paso /= t.cantidad;
            fijarVelocidadSprite(ts / t.cantidad);
        }
    } else if (r.activado && c.activado) {
        r.reloj += dt;
        c.reloj += dt;
        const bool finR = r.reloj > r.duracion, finC = c.reloj > c.duracion;
        if (finR && finC) {
            quitarEfecto("relentizar");
            quitarEfecto("congelar");
            fijarVelocidadSprite(ts);
        } else if (finR) {
            quitarEfecto("relentizar");
            fijarVelocidadSprite(ts / c.cantidad);
        } else if (finC) {
            quitarEfecto("congelar");
            fijarVelocidadSprite(ts / r.cantidad);
        } else {
            // Together the divisors add up rather than multiply: 2 and 3 make the step a fifth,
            // not a sixth. The sprite gets the same divisor so that its legs keep pace with the
            // ground.
            const double div = r.cantidad + c.cantidad;
            paso /= div;
            fijarVelocidadSprite(ts / div);
        }
    } else if (r.activado || c.activado) {
        Estado& e = r.activado ? r : c;
        e.reloj += dt;
        if (e.reloj > e.duracion) {
            quitarEfecto(r.activado ? "relentizar" : "congelar");
            fijarVelocidadSprite(ts);
        } else {
            paso /= e.cantidad;
            fijarVelocidadSprite(ts / e.cantidad);
        }
    }
    // Poison runs whichever of the slowing branches was taken, and does not change the step.
    Estado& v = efectos.veneno;
    if (v.activado) {
        v.reloj += dt;
        if (v.reloj > v.duracion) quitarEfecto("veneno");
        else danyar("veneno", v.danyo * dt / 1000);
        if (!isAlive) return -1;
    }
    return paso;
}

void Criatura::aplicarEfecto(const std::string& id, int nivel) {
    Estado* e = efectos.buscar(id);
    if (!e) return;
    e->activado = true;
    // Applying a running status again restarts its clock; the effect does not stack.
    e->reloj = 0;
    if (id == "fuego") {
        // A renewed fire keeps the flames it already has. They are scaled to the body: a radius of
        // 24 gives 48 / 64 = 0.75.
        if (!e->imagen && grupo) {
            e->imagen = Fabrica::nuevoSprite(Fabrica::HojaQuemandose());
            e->imagen->y = -info.radio;
            e->imagen->xScale = e->imagen->yScale = info.radio * 2 / 64.0;
            e->imagen->alpha = 0.8;
            grupo->insert(e->imagen);
            e->imagen->sprite()->setSequence("quemar");
            e->imagen->sprite()->play();
        }
        // Fire and ice exclude each other: each one puts out the other when it is applied.
        if (efectos.congelar.activado) quitarEfecto("congelar");
    } else if (id == "congelar") {
        ponerTinte(efectos.veneno.activado ? kAmbos : kCongelado);
        if (efectos.fuego.activado) quitarEfecto("fuego");
    } else if (id == "veneno") {
        ponerTinte(efectos.congelar.activado ? kAmbos : kEnvenenado);
    } else if (id == "detenertiempo") {
        e->duracion += 1000.0 * (nivel - 1);
        ponerTinte(kDetenido);
    }
}

void Criatura::quitarEfecto(const std::string& id) {
    Estado* e = efectos.buscar(id);
    if (!e) return;
    // Cleared before the flags are read, so that the tint below reflects what remains: when ice
    // ends on a poisoned creature it turns to the poison colour, not to white.
    e->activado = false;
    const bool hielo = efectos.congelar.activado, veneno = efectos.veneno.activado;
    if (id == "fuego") {
        if (e->imagen) {
            if (e->imagen->sprite()) e->imagen->sprite()->pause();
            e->imagen->removeSelf();
            e->imagen.reset();
        }
    } else if (id == "congelar") {
        ponerTinte(veneno ? kEnvenenado : kBlanco);
    } else if (id == "veneno") {
        ponerTinte(hielo ? kCongelado : kBlanco);
    } else if (id == "detenertiempo") {
        ponerTinte(hielo && veneno ? kAmbos : hielo ? kCongelado : veneno ? kEnvenenado : kBlanco);
    }
}

// --- damage and death ---

void Criatura::danyar(const std::string& tipoDanyo, double cantidad) {
    // A creature dies once: later hits on a dead one, such as a projectile still in flight, change
    // nothing.
    if (!isAlive) return;
    // The mana bar is null for all but shamans.
    for (auto* b : {&barra.marco, &barra.vida, &barra.magia})
        if (*b && !(*b)->removed()) (*b)->alpha = 1;
    // A summoned magma golem takes double: a hit of 10 costs it 20.
    vida -= (info.tipo == "golemmagma" && invocado) ? 2 * cantidad : cantidad;
    redimensionarBarras();
    if (vida <= 0) {
        if (padre) padre->matar(*this, "muerte");
        else morir();
        // Leaves before the statuses, so a fatal fire or ice hit does not set flames or a tint on
        // the dead.
        return;
    }
    if (tipoDanyo == "fuego") aplicarEfecto("fuego");
    else if (tipoDanyo == "hielo") aplicarEfecto("congelar");
}

// The group is hidden rather than removed, because alContacto finds the dead through their bodies
// and a raise needs them. The alive flag drops first, so a second call does nothing and the
// summoner's count falls only once.
void Criatura::morir() {
    if (!isAlive) return;
    isAlive = false;
    if (grupo) grupo->alpha = 0;
    if (!padre) return;
    // `invocador` is the summoner's 1-based index, 0 for a creature that was not summoned. Its
    // death gives the summoner back one of its places.
    if (invocador > 0)
        if (Criatura* s = padre->getCriatura(invocador)) s->invocaciones -= 1;
    if (!voladora) {
        padre->crearCadaver(*this);
        return;
    }
    cadaver = Fabrica::nuevoSprite(Fabrica::HojaMuerteVoladora());
    const double esc = info.mEscala.value_or(1);
    cadaver->xScale = cadaver->yScale = esc;
    cadaver->x = x();
    cadaver->y = y();
    // Placed beside the group, not inside it, since the group has just been made invisible.
    if (grupo && grupo->parent()) grupo->parent()->insert(cadaver);
    cadaver->sprite()->setTimeScale(padre->timeScale);
    cadaver->sprite()->setSequence("muerte");
    cadaver->sprite()->play();
}

// Timers and the collision callback go first, so neither can run on a creature half taken down.
// The flyer's corpse needs its own removal as it lies outside the group; the flames are a child of
// the group and leave with it. Clearing `padre` at the end makes later calls such as mover or
// actualizar return early.
void Criatura::destruir() {
    for (auto id : timers) engine::timer::cancel(id);
    timers.clear();
    if (imagen && imagen->sprite()) imagen->sprite()->pause();
    if (grupo && grupo->body()) grupo->body()->onCollision = nullptr;
    if (cadaver) {
        if (cadaver->sprite()) cadaver->sprite()->pause();
        cadaver->removeSelf();
        cadaver.reset();
    }
    if (efectos.fuego.imagen) efectos.fuego.imagen.reset();
    if (grupo) grupo->removeSelf();
    ruta.clear();
    next = {};
    padre = nullptr;
}

// Raising: an undead shaman touching a dead walker it can pay for.
void Criatura::alContacto(const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionPhase::Began) return;
    if (info.tipo != kResucitador || !isAlive || !padre) return;
    // Only walkers' bodies carry this type, so flyers cannot be raised. The cast below is
    // unchecked: whatever else is given a body of type "tierra" must have a Criatura as its owner.
    if (!e.otherBody || e.otherBody->tipo != "tierra") return;
    auto dueno = e.otherBody->owner.lock();
    if (!dueno) return;
    auto otra = std::static_pointer_cast<Criatura>(dueno);
    // The price is the dead creature's own mana value, and having exactly that much is enough: 40
    // pays for 40 and leaves 0.
    if (otra.get() == this || otra->isAlive || otra->info.mana > mana) return;
    // The controller may refuse the raise; mana is taken only after it has agreed.
    if (!padre->revivir(*otra)) return;
    ponerTinte({147, 236, 56, 255});
    // The delay shrinks as the game speeds up: 250 ms at double speed. The floor of 1 avoids a
    // division by zero and keeps a slower scale from stretching it beyond 500.
    const double espera = 500 / std::max(padre->timeScale, 1.0);
    std::weak_ptr<Criatura> debil = weak_from_this();
    temporizar(espera, [debil] {
        if (auto c = debil.lock()) c->ponerTinte(kBlanco);
    });
    mana -= otra->info.mana;
    redimensionarBarras();
}
