#pragma once
// A player's finger on the battle's HUD: every order becomes the touches a player makes, sent
// through the runtime's input as the platform would send them, over as many frames as the
// game needs (a ghost rests 300 ms on its cell before it may be built).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input.h"

namespace sim {

// Where things are on the screen now (the camera may have moved since the order was given).
engine::Point pantallaDeCelda(int i, int j);   // the cell's centre
engine::Point centroDe(const std::string& campo);   // a HUD control by name: "torre1", "magia2", "magiaCargada", "switch"

// The points of a spell's shape ("heroeolvidado", ...) traced by a steady hand in the middle
// of the screen, 5 units apart.
std::vector<engine::Point> trazoDe(const std::string& hechizo);

class Dedo {
public:
    // Sends every touch now due after msReales more real ms.
    void avanzar(double msReales);
    bool ocupado() const { return !pasos_.empty(); }
    void vaciar() { pasos_.clear(); }

    // The orders. Each queues behind the ones before it.
    void colocar(int n, int i, int j);    // tower button n (1-3), or the slot's hero (4) or mine (5)
    void hechizo(int n, int i, int j);    // trace spell button n's shape, then cast it on cell (i, j)
    void mejorar(int i, int j, int n);    // open the tower's menu and slide upgrade n
    void vender(int i, int j);            // open the tower's menu and tap sell
    void tocar(std::function<engine::Point()> donde, double espera = 0);   // press and release

private:
    // One step `espera` real ms after the previous one: usually a touch, whose point is taken
    // when it is sent (the camera may have moved since the order).
    struct Paso {
        double espera = 0;
        std::function<void()> hacer;
    };
    void poner(double espera, std::function<void()> hacer);
    void toque(double espera, engine::TouchPhase fase, std::function<engine::Point()> donde);
    void mostrarBarra(bool magias);   // taps the switch when the other bar is shown
    void arrastrar(std::function<engine::Point()> desde, std::function<engine::Point()> hasta, double reposo);
    std::deque<Paso> pasos_;
    double reloj_ = 0;
    double retraso_ = 0;   // added by a step to the wait before the next
};

}  // namespace sim
