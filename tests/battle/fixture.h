#pragma once
// A battle on the headless engine, with this fixture playing level play's part: it builds the
// level record, the level view (map group, row layers, air layer) and the HUD, makes the
// controller, and drives the game loop in level play's order on the virtual clock at a fixed
// frame step.
//
//   Batalla b;                        // 18 x 12, entry (1, 5) "derecha", exit (18, 5) "derecha"
//   b.oleada({"javali", "cuervo"});   // the wave starts now; releases every 1800 game ms
//   b.hastaFinOleada();               // frames until every creature has been removed
//   EXPECT_EQ(b.control->vidas, 18);
#include <memory>
#include <string>
#include <vector>

#include "battle/Fabrica.h"
#include "engine/testing.h"

namespace prueba {

// The shape of a battlefield: size, entry and exit.
struct Campo {
    int ancho = 18, alto = 12;
    Celda inicio{1, 5, "derecha"}, fin{18, 5, "derecha"};
    int oro = 200, vidas = 20;
};
Campo campo18x12();   // entry (1, 5) "derecha", exit (18, 5) "derecha"
Campo campo21x14();   // entry (11, 1) "abajo", exit (11, 14) "abajo"

struct Opciones {
    double paso = 1000.0 / 60.0;      // real ms per frame
    std::string dificultad = "normal";
    bool sonido = true;
    std::uint64_t semilla = 1;
    int slot = 1;
};

class Batalla {
public:
    explicit Batalla(Campo campo = campo18x12(), Opciones opciones = {});
    ~Batalla();
    Batalla(const Batalla&) = delete;
    Batalla& operator=(const Batalla&) = delete;

    engine::testing::Harness harness;
    Opciones opciones;
    Partidas saved;
    DatosNivel datos;
    InterfazJuego hud;
    VistaNivel vista;
    std::shared_ptr<Control> control;

    // --- the game loop ---
    // One frame of opciones.paso real ms: the engine's frame (timers, sprites, sensors), then
    // level play's loop for the frame's game time (real ms x timeScale).
    void frame();
    void frames(int n);
    void avanzar(double ms);                       // whole frames covering ms of real time
    // Frames until the wave is cleared and released whole (or the battle stops); false when
    // limiteMs of real time pass first.
    bool hastaFinOleada(double limiteMs = 600000);
    int finJuego = 0;                              // times the loop saw gameOver and ended the battle

    // --- waves ---
    // nuevaOleada with the wave's size; the loop then releases one creature every 1800 game ms,
    // the first in the next frame.
    void oleada(std::vector<std::string> tipos);
    // Releases one creature now (nuevaCriatura and its insertion), outside any wave schedule.
    Criatura& soltar(const std::string& tipo);
    bool soltadas() const { return pendientes_.empty(); }

    // --- the field ---
    // Closes a cell as a placement does (torres true, validos 0) and re-routes the creatures
    // whose remaining route crosses it.
    void cerrar(int i, int j);
    Criatura& criatura(int k);                     // creature k, from 1
    int numCriaturas() const { return static_cast<int>(control->criaturas.size()); }
    engine::ObjectPtr fila(int j) const { return vista.profundidad.at(static_cast<std::size_t>(j)); }
    // Summons and golem halves as level play makes them (mitad: a golem half).
    Criatura* invocarDesde(Criatura& invocador, const std::string& tipo, bool mitad);

private:
    void ciclo(double dt);
    void insertarSoltada(Criatura& c);
    void reinsertar(Criatura& c, const std::optional<std::string>& cambio);
    std::vector<std::string> pendientes_;
    double acumulado_ = 0;
};

}  // namespace prueba
