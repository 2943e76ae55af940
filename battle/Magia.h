#pragma once
// The spell trail and its shape test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"

// One straight section of a trace: its direction in degrees clockwise from up, or none.
struct Seccion {
    std::optional<int> angulo;
};

class Magia : public std::enable_shared_from_this<Magia> {
public:
    engine::ObjectPtr grupo;
    engine::ObjectPtr exterior, interior;
    std::vector<Seccion> secciones;            // cut from the whole stroke when the finger lifts
    std::vector<engine::Point> coordenadas;    // every point of the stroke, oldest first
    bool lockI = false, lockE = false;
    engine::ListenerId enterFrame = 0;
    bool destruida = false;

    void mover(double x, double y);
    bool finalizar(const std::string& hechizo);
    void destruir();
    bool comprobarForma(const std::string& hechizo) const;
    std::optional<int> comprobarCambios(double media, double actual) const;
};

namespace Fabrica {
std::shared_ptr<Magia> nuevaMagia(double x, double y);
}  // namespace Fabrica
