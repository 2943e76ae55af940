#pragma once
// A scripted player for the headless battle: one order a line, at a time in game ms.
//   <ms> place <type> <i> <j>     a tower of the loadout (its type, or its place 1-5 in it); the
//                                 hero (4) and the mine (5) need their spell loaded and ready
//   <ms> upgrade <i> <j> [1|2]    the tower on that cell takes its first (or second) upgrade
//   <ms> sell <i> <j>
//   <ms> speed 0|1|4              pause, normal, fast
// Blank lines and lines starting with # are skipped.
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Orden {
    double ms = 0;
    std::string accion;   // "place", "upgrade", "sell", "speed"
    std::string tipo;     // place: type or loadout place
    int i = 0, j = 0;
    int n = 1;            // upgrade: which one; speed: the factor
    int linea = 0;
};

// The orders in time order (stable for equal times), or nothing with the first bad line in error.
std::optional<std::vector<Orden>> leerGuion(std::istream& in, std::string& error);
std::optional<std::vector<Orden>> leerGuion(const std::string& archivo, std::string& error);

// Plays the orders against the running battle on its own game clock: real ms times the game
// speed, or real ms while paused, so that a pause in the script lasts as long as it says.
class Guion {
public:
    explicit Guion(std::vector<Orden> ordenes) : ordenes_(std::move(ordenes)) {}
    // Adds a frame of real ms to the clock, then carries out every order now due.
    void avanzar(double msReales);
    double reloj() const { return reloj_; }
private:
    void ejecutar(const Orden& o);
    std::vector<Orden> ordenes_;
    std::size_t siguiente_ = 0;
    double reloj_ = 0;
};

}  // namespace sim
