// The game loop: one frame of a running battle, the summons and splits, the wave flow and the
// wave-start save.
#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "battle/TorresGuardadas.h"
#include "engine/core.h"
#include "level/Estado.h"
#include "level/Juego.h"

namespace Juego {

namespace {

constexpr double kIntervalo = 1800;     // game ms between two releases
constexpr double kPausa = 6000;         // game ms between a cleared wave and the next
constexpr double kSegundaMitad = 1001;  // game ms between the two halves of a magma golem
constexpr double kEscalaMitad = 0.75;


// Ground creatures go just above the row's ground band, or into the map's ground band when
// their row lies off the grid.
void insertarEnFila(Criatura& c, int j) {
    EstadoJuego& e = Estado();
    if (!c.grupo || c.grupo->removed()) return;
    if (j >= 1 && j <= e.datos->alto) e.vista.profundidad[static_cast<std::size_t>(j)]->insert(e.control->indiceSobreSuelo(j), c.grupo);
    else e.vista.grupo->insert(2, c.grupo);
}

void colocarSoltada(Criatura& c) {
    EstadoJuego& e = Estado();
    if (c.voladora) e.vista.aire->insert(c.grupo);
    else insertarEnFila(c, e.datos->inicio.j);
}

// The row a creature counts as standing in, or 0 when it is between cells or off the grid.
int filaDe(const Criatura& c) {
    const int j = static_cast<int>(c.j);
    return c.j == j ? j : 0;
}

void relayer(Criatura& c, const std::string& cambio) {
    EstadoJuego& e = Estado();
    if (!c.grupo || c.grupo->removed()) return;
    const int j = filaDe(c);
    if (j < 1 || j > e.datos->alto) {
        e.vista.grupo->insert(2, c.grupo);
    } else if (cambio == "debajo") {
        insertarEnFila(c, j);
    } else {
        e.vista.profundidad[static_cast<std::size_t>(j)]->insert(c.grupo);
    }
}

// A summon (mitad false: the shaman's roll decides the kind) or a magma golem half, made when
// its timer fires, on the state of the battle then.
void invocacion(std::weak_ptr<Control> debilControl, std::weak_ptr<Criatura> debil, bool mitad) {
    EstadoJuego& e = Estado();
    auto control = debilControl.lock();
    auto s = debil.lock();
    if (!control || !s || control != e.control || control->gameOver || e.terminado) return;
    // A summoner of a wave that has since ended is no longer in the list.
    const int indice = control->indiceCriatura(s.get());
    if (indice == 0) return;
    std::optional<std::string> tipo;
    if (mitad) {
        if (!control->tomarMitad(*s)) return;
        tipo = "golemmagma";
    } else {
        tipo = control->invocar(*s);
    }
    if (!tipo) return;
    control->nuevaCriatura(*tipo, s->ronda, s->posicion, *e.datos);
    if (mitad) control->numCriaturas -= 2;   // the halves were counted with the whole golem
    else control->numCriaturas += 1;
    control->numInvocados += 1;
    for (auto& t : control->torres)
        if (t) t->extenderObjetivos(control->numInicial + control->numInvocados);
    Criatura& n = *control->criaturas.back();
    n.invocado = true;
    n.invocador = indice;
    n.enrutarDesde(*s, e.datos->validos);
    if (mitad && n.grupo) n.grupo->xScale = n.grupo->yScale = kEscalaMitad;
    if (n.voladora) {
        e.vista.aire->insert(n.grupo);
    } else {
        const int j = filaDe(n);
        // Still before the entry cell, or past the exit: it goes into the entry row as a
        // released creature does.
        insertarEnFila(n, j >= 1 && j <= e.datos->alto ? j : e.datos->inicio.j);
    }
}

void programarInvocacion(const std::shared_ptr<Criatura>& c, double ms, bool mitad) {
    EstadoJuego& e = Estado();
    std::weak_ptr<Control> wc = e.control;
    std::weak_ptr<Criatura> ws = c;
    engine::timer::performWithDelay(ms, [wc, ws, mitad](const engine::TimerEvent&) { invocacion(wc, ws, mitad); });
}

void pasoCriatura(int k, double dt) {
    EstadoJuego& e = Estado();
    Control& control = *e.control;
    auto c = control.criaturas[static_cast<std::size_t>(k - 1)];
    if (!c) return;
    const bool viva = c->isAlive;
    const int vidas = control.vidas;
    const auto cambio = control.moverCriatura(dt, k);
    if (viva && !c->isAlive && control.vidas < vidas) {
        ++e.llegadas;
        e.contadas[static_cast<std::size_t>(k - 1)] = 1;
    }
    if (c->voladora) return;
    if (cambio) relayer(*c, *cambio);
    if (e.interfaz->avatar) e.interfaz->avatar->Contacto(*c);
    c->recarga += dt;
    if (control.gameOver) return;   // no summon or split starts once the battle is lost
    if (c->info.tipo == "bloodchaman" && c->isAlive) {
        programarInvocacion(c, 1, false);
    } else if (c->info.tipo == "golemmagma" && !c->invocado && c->duplicar && control.tomarDivision(*c)) {
        programarInvocacion(c, 1, true);
        programarInvocacion(c, kSegundaMitad / std::max(control.timeScale, 1.0), true);
    }
}

// Creatures that died since the last count; an arrival was counted when it happened.
void contarBajas() {
    EstadoJuego& e = Estado();
    const auto& lista = e.control->criaturas;
    if (e.contadas.size() < lista.size()) e.contadas.resize(lista.size(), 0);
    for (std::size_t k = 0; k < lista.size(); ++k) {
        const auto& c = lista[k];
        if (!c) continue;
        if (!c->isAlive && !e.contadas[k]) {
            e.contadas[k] = 1;
            ++e.muertes;
        } else if (c->isAlive) {
            e.contadas[k] = 0;   // raised: it may be killed again
        }
    }
}

void terminar(bool victoria) {
    EstadoJuego& e = Estado();
    if (e.terminado) return;
    // The battle's end, its fangs, the slot and the unlocks reach the store as one outcome.
    Guardado::EnUnaTransaccion([&] {
        FinJuego();
        e.resultado = victoria ? "victoria" : "derrota";
        if (victoria) Victoria();
        else Derrota();
    });
}

void pasoOleada() {
    EstadoJuego& e = Estado();
    DatosNivel& d = *e.datos;
    Control& control = *e.control;
    const int n = static_cast<int>(d.oleadas.size());
    if (d.encurso) {
        const auto& oleada = d.oleadas[static_cast<std::size_t>(d.oleada - 1)];
        if (e.siguienteCriatura <= static_cast<int>(oleada.size())) {
            if (e.relojOleada > kIntervalo) {
                control.nuevaCriatura(oleada[static_cast<std::size_t>(e.siguienteCriatura - 1)], d.oleada,
                                      e.siguienteCriatura, d);
                colocarSoltada(*control.criaturas.back());
                e.relojOleada = 0;
                ++e.siguienteCriatura;
            }
        } else {
            d.encurso = false;
        }
    } else if (control.finOleada()) {
        // At or past the last wave (a resumed slot may claim more cleared waves than the battle has).
        if (d.oleada >= n) {
            terminar(control.vidas > 0);
        } else if (e.relojOleada > kPausa) {
            Partida& p = e.partidas->slot(e.slot);
            p.encurso = true;
            p.oro = control.oro;
            p.vidas = control.vidas;
            p.oleada = d.oleada;
            GuardarPartida();
            e.relojOleada = 0;
            e.siguienteCriatura = 1;
            d.oleada += 1;
            const std::string texto = std::to_string(d.oleada) + " / " + std::to_string(n);
            if (e.interfaz->oleadas_texto) e.interfaz->oleadas_texto->setText(texto);
            if (e.interfaz->oleadas_textob) e.interfaz->oleadas_textob->setText(texto);
            d.encurso = true;
            control.nuevaOleada(static_cast<int>(d.oleadas[static_cast<std::size_t>(d.oleada - 1)].size()));
            e.contadas.clear();
        }
    } else {
        e.relojOleada = 0;   // fighting: the pause is counted from the frame the wave is cleared
    }
}

}  // namespace

void cicloJuego(const engine::FrameEvent&) {
    EstadoJuego& e = Estado();
    if (!e.control || !e.datos || !e.vista.grupo || !e.interfaz) return;
    Control& control = *e.control;
    // From whole ticks: the step must not hang on how long the game has run.
    const std::int64_t ahora = engine::clockTicks();
    const double dt = engine::ticksToMs(ahora - e.ultimoTiempo) * control.timeScale;
    e.ultimoTiempo = ahora;

    if (control.gameOver) {
        if (!e.terminado) {
            contarBajas();
            terminar(false);
        }
        return;
    }
    if (e.terminado || e.interfaz->modo == "pause") return;

    e.relojOleada += dt;
    control.atacarTorres(dt);
    control.disiparObjetos(dt);
    // Over the creatures present when the step begins; summons made meanwhile wait for the next frame.
    const int cuantas = static_cast<int>(control.criaturas.size());
    if (e.contadas.size() < control.criaturas.size()) e.contadas.resize(control.criaturas.size(), 0);
    for (int k = 1; k <= cuantas && k <= static_cast<int>(control.criaturas.size()); ++k) pasoCriatura(k, dt);
    contarBajas();
    actualizarHechizos(dt);
    pasoOleada();
}

void GuardarPartida() {
    EstadoJuego& e = Estado();
    if (!e.partidas) return;
    Global::setSaved(*e.partidas);
    std::vector<TorreGuardada> filas;
    if (e.control) filas = Fabrica::filasTorres(*e.control);
    // Deleting the old rows, writing the slot and storing the towers stand or fall together:
    // a crash in between must not leave a slot that resumes with half its towers.
    Guardado::GuardarOleada(e.slot, e.partidas->slot(e.slot), filas);
}

}  // namespace Juego
