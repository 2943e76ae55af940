#pragma once
// A projectile in flight: a display group with one image, stepping on its own per-frame handler.
#include <memory>
#include <optional>
#include <string>

#include "battle/CatalogoTorres.h"
#include "engine/display.h"

class Control;
class Torre;
struct OrigenMeteorito;

class Proyectil : public std::enable_shared_from_this<Proyectil> {
public:
    int objetivo = 0;                        // creature index; -1 a meteor (the controller's avatar)
    std::weak_ptr<Torre> padre;              // the firing tower
    std::shared_ptr<OrigenMeteorito> origen; // or the meteor's launching unit
    Control* abuelo = nullptr;
    engine::Point inicio, meta;
    bool impactado = false;
    std::int64_t tiempo = 0;                 // engine clock at its last step, in ticks
    double velocidad = 0;                    // flight time, game ms
    Fabrica::Danyo danyo;
    engine::ObjectPtr grupo;
    engine::ObjectPtr imagen;
    bool parabola = false, area = false;
    double extra = 0;
    bool crater = false;
    double escalaCrater = 0;
    std::optional<std::string> efecto;
    bool chorro = false, meteorito = false;
    double vX = 0;
    engine::ListenerId enterFrame = 0;

    bool disparar();
    void mover(double dt);
    void parabolico(int objetivoIndice);
    void directo(int objetivoIndice);
    void rafaga(int objetivoIndice);
    void impacto();
    void destruir();
};

namespace Fabrica {
std::shared_ptr<Proyectil> crearProyectil(std::weak_ptr<Torre> torre, std::shared_ptr<OrigenMeteorito> origen,
                                          Control& control, double x, double y, int objetivo);
}  // namespace Fabrica
