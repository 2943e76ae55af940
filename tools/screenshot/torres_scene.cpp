// Towers at work: an 18 x 12 field, a road along row 5, towers of every family on
// both sides of it (bramble and snow tiles laid), a mixed wave walking past.
#include "tools/screenshot/torres_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "battle/Fabrica.h"
#include "engine/physics.h"
#include "engine/timer.h"
#include "tools/screenshot/campo.h"

namespace screenshot {

namespace {

// Everything the running scene needs, held in one place because torresScene returns before the
// frames are played and the frame listener goes on using it.
struct Escena {
    DatosNivel datos;
    InterfazJuego hud;
    VistaNivel vista;
    Partidas saved;
    std::shared_ptr<Control> control;
    std::vector<std::string> ola;
    // Starts above the 900 ms gap, so the first creature enters on the first step that has the
    // wave.
    double espera = 1000;
    std::int64_t ultimo = 0;   // engine clock ticks
};

Escena& escena() {
    static Escena e;
    return e;
}

void poner(Escena& e, const std::string& tipo, int i, int j) {
    e.datos.torres(i, j) = true;
    // Cells count from 1 but validos from 0: a tower at (6, 8) clears validos[5][7]. A mine leaves
    // its entry as it was. This comes before nuevaTorre, which is handed the same table.
    if (!Fabrica::esMina(tipo)) e.datos.validos[i - 1][j - 1] = 0;
    e.control->nuevaTorre(tipo, i, j, e.control->centroX(i), e.control->centroY(j), e.datos.validos);
    // Relies on nuevaTorre adding the tower at the end of the list.
    auto t = e.control->torres.back();
    if (Fabrica::esMina(tipo)) {
        e.vista.grupo->insert(e.control->nieve, t->grupo);
        return;
    }
    e.vista.profundidad[static_cast<std::size_t>(j)]->insert(t->grupo);
    e.control->colocarSuelo(tipo, *t);
    if (t->rayos) e.vista.profundidad[static_cast<std::size_t>(j)]->insert(t->rayos->grupo);
}

void paso(Escena& e, double dt) {
    Control& c = *e.control;
    c.atacarTorres(dt);
    c.disiparObjetos(dt);
    // Creatures are numbered from 1 here. The size is read again on each turn, so k stays within
    // the list if a move changes its length.
    for (int k = 1; k <= static_cast<int>(c.criaturas.size()); ++k) c.moverCriatura(dt, k);
    e.espera += dt;
    // One creature enters each time more than 900 ms of scaled time have passed. The 14 names need
    // 13 gaps, so at speed 1 the last enters about 11.7 s after the first, and a picture taken
    // earlier shows only part of the wave.
    if (!e.ola.empty() && e.espera > 900) {
        e.espera = 0;
        const std::string tipo = e.ola.front();
        e.ola.erase(e.ola.begin());
        c.nuevaCriatura(tipo, 1, static_cast<int>(c.criaturas.size()) + 1, e.datos);
        auto& cr = *c.criaturas.back();
        // Flyers go to the air layer. Walkers go into the group of the starting row, at the index
        // that indiceSobreSuelo gives for it.
        if (cr.voladora) e.vista.aire->insert(cr.grupo);
        else e.vista.profundidad[static_cast<std::size_t>(e.datos.inicio.j)]->insert(c.indiceSobreSuelo(e.datos.inicio.j), cr.grupo);
    }
}

}  // namespace

void torresScene() {
    Escena& e = escena();
    Global::getConfig().sonido = true;
    e.saved = Datos::partidasIniciales();
    montarCampo(e.datos, e.vista, 0.8);

    e.control = Fabrica::controlFabrica(e.datos, e.hud, e.vista.profundidad, 1, e.saved);
    e.control->oro = 100000;
    const char* arriba[] = {"arco3", "catapulta2", "canyon2", "lanzallamas", "ballesta", "dragon", "trabuco",
                            "minigun", "magia", "hielo2", "rayo3", "heroe4"};
    // Columns 4 to 15, alternating rows: k = 0 puts arco3 at (4, 5), k = 1 puts catapulta2 at (5,
    // 4), k = 11 puts heroe4 at (15, 4).
    for (int k = 0; k < 12; ++k) poner(e, arriba[k], 4 + k, k % 2 ? 4 : 5);
    poner(e, "zarzas", 6, 8);
    poner(e, "hielo3", 10, 8);
    poner(e, "pinchos2", 13, 7);
    poner(e, "rayo2", 15, 7);
    poner(e, "minamagica2", 8, 6);
    // The same number as the names in ola below; change both together.
    e.control->nuevaOleada(14);
    e.ola = {"ogro", "cuervo", "golem", "orcoarmor", "gargola", "javaliarmor", "ogroarmor",
             "insecto", "golem", "orco", "dragon", "goblin", "ogro", "golemmagma"};
    // Taken just before the listener is added, so the first step covers only the time since then
    // and not the whole clock so far.
    e.ultimo = engine::clockTicks();
    engine::frame::add([](const engine::FrameEvent&) {
        Escena& s = escena();
        const std::int64_t ahora = engine::clockTicks();
        paso(s, engine::ticksToMs(ahora - s.ultimo) * s.control->timeScale);
        s.ultimo = ahora;
    });
}

}  // namespace screenshot
