#pragma once
// The small battlefield the tower scenes share: 18 x 12 cells, a road along row 6, a layer per
// row and one for the air, centred on the screen at `escala`, with physics started on it.
#include "battle/Fabrica.h"
#include "engine/physics.h"

namespace screenshot {

inline void montarCampo(DatosNivel& datos, VistaNivel& vista, double escala) {
    datos.ancho = 18;
    datos.alto = 12;
    datos.inicio = {1, 6, "derecha"};
    datos.fin = {18, 6, "derecha"};
    datos.prepararMallas();
    vista.grupo = engine::display::newGroup();
    auto suelo = engine::display::newRect(0, 0, 1800, 1200);
    suelo->fillColor = {92, 128, 62, 255};
    vista.grupo->insert(suelo);
    auto camino = engine::display::newRect(324, 5 * 64 + 216, 1152, 64);
    camino->fillColor = {150, 122, 84, 255};
    vista.grupo->insert(camino);
    vista.profundidad.assign(13, nullptr);
    for (std::size_t j = 1; j <= 12; ++j) {
        vista.profundidad[j] = engine::display::newGroup();
        vista.grupo->insert(vista.profundidad[j]);
    }
    vista.aire = engine::display::newGroup();
    vista.grupo->insert(vista.aire);
    vista.grupo->setReferencePoint(engine::RefPoint::Center);
    vista.grupo->xScale = vista.grupo->yScale = escala;
    vista.grupo->x = engine::display::contentWidth() / 2;
    vista.grupo->y = engine::display::contentHeight() / 2;
    engine::physics::start(vista.grupo);
}

}  // namespace screenshot
