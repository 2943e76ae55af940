#pragma once
// The placement ghost: the tower being dragged over the field before it is built.
#include <memory>
#include <string>
#include <vector>

#include "battle/Registros.h"
#include "engine/display.h"

class Control;
class Criatura;

class Avatar : public std::enable_shared_from_this<Avatar> {
public:
    engine::ObjectPtr grupo;
    engine::ObjectPtr radio;                 // range circle
    std::vector<engine::ObjectPtr> partes;   // by part position; null for "animado" parts
    std::string tipo;
    bool ok = false;
    std::weak_ptr<Criatura> contacto;
    int i = 0, j = 0;
    bool colocado = false;                   // i, j are set (any value, 0 and below included)
    double x = 1832, y = 1232;
    engine::ListenerId timer = 0;            // level play's pending validity check

    // True when the ghost's cell changed with this call (always on the first).
    bool mover(int ancho, int alto, double xScale, double yScale, double gx, double gy, double tx, double ty,
               const Malla<bool>& torres);
    void bien();
    void mal();
    void Contacto(Criatura& criatura);
    void borrar();
    // Level play's check of the cell, 300 ms after the ghost entered it: the first failure is
    // printed ("LIMITES" off the grid, "ORO" price above the gold, "TORRES" cell taken, "RUTAS"
    // closing it cuts a route) and turns the ghost red; a free cell, or a mine that fails only
    // the route test, turns it green.
    void comprobar(Control& control);
};

namespace Fabrica {
// Null when the tower catalogue has no record for the type.
std::shared_ptr<Avatar> nuevoAvatar(const std::string& tipo, double x, double y);
}  // namespace Fabrica
