// The player's hand on the field: a tower's selection menu with a board held up, and a spell
// trail being traced over the spell mode's dark backdrop.
#include "tools/screenshot/mano_scene.h"

#include <cmath>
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

// Everything a scene builds, kept together so that it outlives the function that set it up; the
// frame listener of the spell scene still needs it later.
struct Escena {
    DatosNivel datos;
    InterfazJuego hud;
    VistaNivel vista;
    Partidas saved;
    std::shared_ptr<Control> control;
    std::shared_ptr<Magia> magia;
};

// Built on the first call; each later call returns the same object, which is how the listener
// reaches the scene without capturing it.
Escena& escena() {
    static Escena e;
    return e;
}

// The order matters: the saves and the field's row layers must be ready before controlFabrica
// receives them. In slot 1 each tower kind is unlocked except pinchos.
void montar(Escena& e) {
    Global::getConfig().sonido = false;
    e.saved = Datos::partidasIniciales();
    for (auto& [tipo, abierta] : e.saved.slot(1).mejoras.torres) abierta = tipo != "pinchos";
    montarCampo(e.datos, e.vista, 1.25);
    e.hud.grupo = engine::display::newGroup();
    e.control = Fabrica::controlFabrica(e.datos, e.hud, e.vista.profundidad, 1, e.saved);
    e.control->oro = 160;
}

// Needs montar first, and j from 1 to 12, since layer 0 is null. The torres grid counts from 1 and
// validos from 0: a tower at (7, 5) marks torres(7, 5) and clears validos at (6, 4). Mines leave
// validos untouched. The new tower is taken from the back of the list and put into its row's
// layer.
void poner(Escena& e, const std::string& tipo, int i, int j) {
    e.datos.torres(i, j) = true;
    if (!Fabrica::esMina(tipo)) e.datos.validos.set(i - 1, j - 1, 0);
    e.control->nuevaTorre(tipo, i, j, e.control->centroX(i), e.control->centroY(j), e.datos.validos);
    auto t = e.control->torres.back();
    e.vista.profundidad[static_cast<std::size_t>(j)]->insert(t->grupo);
}

}  // namespace

void escenaMenuTorre() {
    Escena& e = escena();
    montar(e);
    poner(e, "ballesta", 7, 5);
    poner(e, "arco", 9, 7);
    poner(e, "catapulta", 12, 5);
    e.control->oro = 160;   // arco2 (100) affordable, pinchos locked
    // Index 1 is the second tower placed, the arco at (9, 7).
    Torre& t = *e.control->torres[1];
    e.control->seleccionarTorre(t);
    // The field is scaled and centred, so the icons' own coordinates must be converted to get the
    // screen positions a touch would need.
    const auto a = t.upgrade1->localToContent({0, 0}), b = t.upgrade2->localToContent({0, 0});
    engine::print("upgrade icons on screen at " + engine::numberToText(a.x) + "," + engine::numberToText(a.y) + " and " +
                  engine::numberToText(b.x) + "," + engine::numberToText(b.y));
}

// A W traced by the scene itself, point by point, as a finger would draw it.
void escenaHechizo() {
    Escena& e = escena();
    montar(e);
    poner(e, "arco", 9, 7);
    auto fondo = engine::display::newRect(0, 0, engine::display::contentWidth(), engine::display::contentHeight());
    fondo->fillColor = {10, 10, 30, 255};
    fondo->alpha = 0.75;
    e.hud.grupo->insert(fondo);
    const std::vector<engine::Point> w = {{280, 170}, {300, 450}, {480, 260}, {660, 450}, {680, 170}};
    auto puntos = std::make_shared<std::vector<engine::Point>>();
    for (std::size_t k = 1; k < w.size(); ++k) {
        const double dx = w[k].x - w[k - 1].x, dy = w[k].y - w[k - 1].y;
        // About one point per 6 units. The first stroke is 280.7 long and gives 46 points; the
        // sine adds a sideways wobble of at most 2. Stopping before n keeps a corner from
        // appearing twice, as the next stroke starts with it.
        const int n = static_cast<int>(std::hypot(dx, dy) / 6);
        for (int s = 0; s < n; ++s)
            puntos->push_back({w[k - 1].x + dx * s / n + 2 * std::sin(s * 0.7), w[k - 1].y + dy * s / n});
    }
    e.magia = Fabrica::nuevaMagia(puntos->front().x, puntos->front().y);
    e.hud.grupo->insert(2, e.magia->grupo);
    // Starts at 1 because point 0 was already used to create the trail.
    auto k = std::make_shared<std::size_t>(1);
    engine::frame::add([puntos, k](const engine::FrameEvent&) {
        Escena& s = escena();
        // Three points a frame: the 178 points of this W are used up after 59 frames.
        for (int n = 0; n < 3 && *k < puntos->size(); ++n, ++*k) s.magia->mover((*puntos)[*k].x, (*puntos)[*k].y);
        if (*k == puntos->size()) {
            // Moves past the size so that the summary is printed once and later frames do nothing.
            ++*k;
            engine::print("trail: " + std::to_string(s.magia->coordenadas.size()) + " points");
        }
    });
}

}  // namespace screenshot
