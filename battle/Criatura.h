#pragma once
// One enemy creature: a display group carrying its data, its route and its statuses.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CatalogoCriaturas.h"
#include "battle/Registros.h"
#include "battle/pathfinder.h"
#include "engine/display.h"
#include "engine/physics.h"
#include "engine/timer.h"

class Control;

// One node of a route: a cell (fractional for the exit node beyond the map edge) and its centre.
struct NodoRuta {
    double i = 0, j = 0;
    double x = 0, y = 0;
};

// One status slot.
struct Estado {
    bool activado = false;
    double duracion = 0;   // ms after its last application
    double reloj = 0;      // ms of game time since its last application
    double danyo = 0;      // damage statuses: damage per second of game time
    double cantidad = 1;   // slowing statuses: divisor of the step and of the sprite's speed
    engine::ObjectPtr imagen;   // burning only: the burning sprite
};

// The five status slots of a creature.
struct Efectos {
    Estado fuego{false, 3000, 0, 300, 1, nullptr};
    Estado relentizar{false, 250, 0, 0, 1.2, nullptr};
    Estado congelar{false, 2000, 0, 0, 1.4, nullptr};
    Estado veneno{false, 4000, 0, 200, 1, nullptr};
    Estado detenertiempo{false, 3000, 0, 0, 1000, nullptr};

    // "fuego", "relentizar", "congelar", "veneno", "detenertiempo"; null for anything else.
    Estado* buscar(std::string_view id);
};

// Life bar, its frame and, on shamans, the mana bar. Entries are null once removed.
struct Barra {
    engine::ObjectPtr marco, vida, magia;
};

// Result of one step: the creature went up a row, down a row, or neither.
enum class CambioFila { Ninguno, Encima, Debajo };
const char* nombreCambio(CambioFila c);   // "encima", "debajo", "false"

class Criatura : public std::enable_shared_from_this<Criatura> {
public:
    Fabrica::InfoCriatura info;
    Control* padre = nullptr;
    int ronda = 0, posicion = 0;
    std::string tipo;          // "aire" or "tierra"
    bool voladora = false;
    double vida = 0;
    bool isAlive = true;
    double mana = 0;           // shamans: 0-100
    double recarga = 0;        // game ms since its last summon (level play raises it)
    bool invocado = false;
    int invocador = 0;         // index of its summoner in the controller's list, 0 for none
    int invocaciones = 0;      // its live summons
    bool duplicar = false;
    bool dividido = false;     // a magma golem has already split once in its life
    Efectos efectos;
    double i = 0, j = 0;       // cell it counts as standing in; 0 until near the entry cell
    bool dentroRejilla = false;   // has come within half a cell of the entry cell's centre
    Rumbo direccion = Rumbo::Arriba;   // set when it is made; unset, it would walk up
    std::vector<NodoRuta> ruta;
    int indice = 0;            // position in ruta (1-based) of the node it walks to; 0 outside it
    NodoRuta next;
    bool alcanzado = false;

    // Display: the group is the creature; the parts are its children.
    engine::ObjectPtr grupo;
    engine::ObjectPtr imagen;  // walking sprite
    Barra barra;
    engine::ObjectPtr sombra;  // flyers
    engine::ObjectPtr cadaver; // flyers: the falling-death sprite while it plays
    std::vector<engine::ListenerId> timers;   // tint flashes, cancelled when it is destroyed

    double x() const { return grupo ? grupo->x : 0; }
    double y() const { return grupo ? grupo->y : 0; }
    void colocar(double px, double py) { if (grupo) { grupo->x = px; grupo->y = py; } }
    bool esChaman() const { return info.tipo == "bloodchaman" || info.tipo == "undeadchaman"; }

    // One step of dt game ms; the row change ("encima", "debajo", none).
    CambioFila mover(double dt);
    // False when (ci, cj) lies on the remaining route and no route leads from here to the exit.
    bool comprobar(const pathfinder::Grid& grid, int ci, int cj) const;
    // Rebuilds the route when (ci, cj) lies on the remaining route.
    void actualizar(const pathfinder::Grid& grid, int ci, int cj);
    // As actualizar, with a route already found from this creature's start cell (shared by
    // creatures re-routed together); nullopt: no route.
    void actualizarCon(const std::optional<pathfinder::Route>& ruta);
    // The nodes of a route found from this creature's start cell, exit node included.
    std::vector<NodoRuta> nodosRuta(const std::optional<pathfinder::Route>& ruta) const;
    // Takes a new route (nodes from nodosRuta): indice 0, turning back when it has passed
    // its cell's centre and the route does not lie ahead.
    void tomarRuta(std::vector<NodoRuta> nueva);
    // Does (ci, cj) lie on the remaining route?
    bool enRuta(int ci, int cj) const;
    // The cell the searches start from: its own, or the entry cell while outside the grid (0-based).
    std::pair<int, int> celdaInicio() const;
    // The cell (0-based) from which a summon or golem half made where this creature stands is
    // routed; none when it would keep the entry route (still outside the grid) or head
    // straight for the exit node (past the exit, or on the exit cell).
    std::optional<std::pair<int, int>> celdaDeMitad() const;
    // Puts a new summon or golem half where its summoner stands and routes it from there
    // (from its own cell once the summoner has entered the grid).
    void enrutarDesde(const Criatura& invocador, const pathfinder::Grid& grid);

    void danyar(const std::string& tipoDanyo, double cantidad);
    void aplicarEfecto(const std::string& id, int nivel = 1);
    void quitarEfecto(const std::string& id);
    void morir();
    void destruir();

    void ponerTinte(engine::Color c);
    void redimensionarBarras();
    // Runs fn after ms of real time unless the creature is destroyed first.
    void temporizar(double ms, std::function<void()> fn);

    // Implementation helpers.
    double avanzarEstados(double paso, double dt);   // returns the divided step, or < 0 when killed
    void alContacto(const engine::CollisionEvent& e);
    void empezarSecuencia();
    void fijarVelocidadSprite(double v);
};

namespace Fabrica {
// Creature made by the controller's nuevaCriatura: alive, outside the entry edge, routed.
std::shared_ptr<Criatura> crearCriatura(Control& control, const std::string& tipo, int ronda, int posicion,
                                        DatosNivel& datos);
// The meteor target: a bare creature record without sprite or body, always alive.
std::shared_ptr<Criatura> crearBlancoMeteorito();
}  // namespace Fabrica
