// The end of a battle: it stops and the HUD loses its controls; a victory pays its fangs,
// unlocks the next level, saves and shows its banner, which leads back to the menus; a defeat
// saves and opens the pause drawer.
#include <cmath>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "battle/Fabrica.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/timer.h"
#include "level/Estado.h"
#include "level/Hud.h"
#include "level/Juego.h"

namespace Juego {

namespace {

constexpr double kBanner = 3500;   // real ms the banner slides in and ignores taps

const engine::Color kPergamino{227, 214, 158, 255};

double sx() { return engine::display::contentWidth() / 900; }
double sy() { return engine::display::contentHeight() / 600; }
double medio() { return (engine::display::contentWidth() + engine::display::contentHeight()) / 2; }

void quitar(engine::ObjectPtr& o) {
    if (o) o->removeSelf();
    o.reset();
}

engine::ObjectPtr centrado(engine::ObjectPtr t, double x, double y, engine::Color c, double alpha) {
    t->textColor = c;
    t->setReferencePoint(engine::RefPoint::Center);
    t->x = x;
    t->y = y;
    t->alpha = alpha;
    return t;
}

// The end text in three copies: a shadow, the text and a half-transparent copy over it.
void textoFinal(int id) {
    InterfazJuego& hud = *Estado().interfaz;
    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    const double size = medio() / 10;
    hud.textoFin3 = centrado(Global::newText(id, 0, 0, size), W / 2 + 4 * sx(), H / 2, {0, 0, 0, 200}, 1);
    hud.textoFin = centrado(Global::newText(id, 0, 0, size), W / 2, H / 2, kPergamino, 1);
    hud.textoFin2 = centrado(Global::newText(id, 0, 0, size), W / 2 + 2 * sx(), H / 2, kPergamino, 0.5);
    hud.textoFin->name = "textoFin";
}

void guardarSlot(int slot) {
    EstadoJuego& e = Estado();
    Global::setSaved(*e.partidas);
    // The slot's row and the removal of its stored towers stand or fall together.
    Guardado::GuardarOleada(slot, e.partidas->slot(slot), {});
}

void fundir(const engine::ObjectPtr& o, double alpha, double ms) {
    if (!o) return;
    engine::transition::Params p;
    p.time = ms;
    p.alpha = alpha;
    engine::transition::to(o, p);
}

// A tap on the banner, once it has come down: the battle goes and the menus come back.
bool dejarVictoria(engine::TapEvent&) {
    EstadoJuego& e = Estado();
    if (!e.interfaz || !e.interfaz->victoria || Videos::pantallaDeCarga()) return true;
    Videos::Play("Carga2", Global::getIdioma());
    const int slot = e.slot;   // taken before the battle's state is cleared
    const bool campanya = e.modoCampanya;
    OcultarMenu();
    Desmontar();
    engine::timer::performWithDelay(10, [slot, campanya](const engine::TimerEvent&) {
        volverAMenus(slot, campanya, 0, 100);
    });
    return true;
}

}  // namespace

Recompensa CalcularRecompensa(int colmillosNivel, const std::string& dificultad, int vidas, int vidasIniciales) {
    Recompensa r;
    r.maximo = dificultad == "dificil" ? colmillosNivel : colmillosNivel * 3 / 4;
    if (vidasIniciales > 0 && vidas > 0)
        r.ganados = static_cast<int>(std::floor(static_cast<double>(r.maximo) * vidas / vidasIniciales));
    // More lives than at the start (a resumed slot) earn no more than the maximum.
    r.ganados = std::min(r.ganados, r.maximo);
    return r;
}

void FinJuego() {
    EstadoJuego& e = Estado();
    if (e.terminado || !e.control) return;
    e.terminado = true;
    if (e.partidas) e.partidas->slot(e.slot).encurso = false;
    engine::audio::stopAll();
    e.control->GameOver();
    if (e.interfaz) {
        InterfazJuego& hud = *e.interfaz;
        if (hud.avatar) {
            hud.avatar->borrar();
            hud.avatar.reset();
        }
        // No release will reach a trace or an aim any more.
        quitarTrazo();
        quitarMira();
        ocultarFondoMagia();
        hud.fase.clear();
        for (auto* o : {&hud.interruptor, &hud.magiaCargada.objeto, &hud.garra, &hud.pause, &hud.play, &hud.forward,
                        &hud.torre3.objeto, &hud.torre2.objeto, &hud.torre1.objeto, &hud.magia3.objeto,
                        &hud.magia2.objeto, &hud.magia1.objeto})
            quitar(*o);
    }
    for (auto& c : e.cuadros)
        if (c) {
            c->alpha = 0;
            c->removeSelf();
        }
    e.cuadros.clear();
}

void Victoria() {
    EstadoJuego& e = Estado();
    if (!e.interfaz || !e.datos || !e.partidas) return;
    InterfazJuego& hud = *e.interfaz;
    engine::print("YOU WIN");
    Global::setPhase(Global::kFinJuego);
    textoFinal(76);
    const Recompensa r = CalcularRecompensa(e.datos->colmillos, e.dificultad, e.control->vidas, e.datos->vidas);

    const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
    hud.victoria = engine::display::newImage(MENU + (e.modoCampanya ? "campanya/victoria.png" : "escaramuza/victoria.png"));
    hud.victoria->name = "victoria";
    hud.victoria->xScale = sx();
    hud.victoria->yScale = sy();
    hud.victoria->x = W / 2;
    hud.victoria->y = -H;
    engine::transition::Params baja;
    baja.time = kBanner;
    baja.y = H / 2;
    engine::transition::to(hud.victoria, baja);

    const std::string cuenta = std::to_string(r.ganados) + " / " + std::to_string(r.maximo);
    auto fang = [&](engine::Color c, double x) {
        return centrado(engine::display::newText(cuenta, 0, 0, Global::getFuente(), medio() / 20), x, H / 2 + 80 * sy(), c, 0);
    };
    hud.colmillos2 = fang({0, 0, 0, 255}, W / 2 + 2 * sx());
    hud.colmillos = fang(kPergamino, W / 2);
    hud.colmillos->name = "colmillos";

    std::weak_ptr<InterfazJuego> debil = e.interfaz;
    engine::timer::performWithDelay(kBanner, [debil](const engine::TimerEvent&) {
        auto h = debil.lock();
        if (!h || h != Estado().interfaz || !h->victoria) return;   // the battle was left meanwhile
        for (auto& t : {h->textoFin, h->textoFin2, h->textoFin3}) fundir(t, 0, 500);
        for (auto& t : {h->colmillos, h->colmillos2}) fundir(t, 1, 1000);
        h->victoria->addTapListener(dejarVictoria);
    });

    Partida& p = e.partidas->slot(e.slot);
    const int numero = Global::getNumNivel(e.nivel).value_or(0);
    if (e.modoCampanya) {
        const int mejor = p.colmillosNivel(e.nivel);
        if (mejor < r.ganados) {
            p.colmillos += r.ganados - mejor;
            p.niveles[e.nivel] = r.ganados;
            Guardado::GuardarColmillos(e.slot, e.nivel, r.ganados);
        }
        if (numero > 0 && p.nivel < numero + 1) p.nivel = numero + 1;
    }
    guardarSlot(e.slot);
    if (e.modoCampanya && numero > 0) {
        Partida& p4 = e.partidas->slot(4);
        if (p4.nivel < numero + 1) {
            p4.nivel = numero + 1;
            Global::setSaved(*e.partidas);
            Guardado::GuardarPartida(p4, 4);
        }
    }
    if (Global::getConfig().sonido && e.sonidoVictoria) Global::reproducirSonido(e.sonidoVictoria);
}

void Derrota() {
    EstadoJuego& e = Estado();
    if (!e.interfaz || !e.partidas) return;
    engine::print("YOU LOSE");
    textoFinal(37);
    guardarSlot(e.slot);
    MostrarMenu();
    if (Global::getConfig().sonido && e.sonidoDerrota) Global::reproducirSonido(e.sonidoDerrota);
}

}  // namespace Juego
