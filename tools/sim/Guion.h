#pragma once
// A scripted player for the headless battle: one order a line, at a time in game ms.
//   <ms> place <type> <i> <j>     a tower of the loadout (its type, or its place 1-5 in it),
//                                 dragged from its HUD button (the hero and the mine from the
//                                 loaded-spell slot, their spell traced first when needed)
//   <ms> upgrade <i> <j> [1|2]    the tower on that cell is tapped and its upgrade slid
//   <ms> sell <i> <j>             the tower is tapped, then its sell button
//   <ms> speed 0|1|4              the HUD's pause, play or forward button is tapped
//   <ms> spell <n> <i> <j>        spell button n's shape is traced into the slot, then cast:
//                                 the hero or mine dragged to cell (i, j), the meteor rain
//                                 aimed at it, the time stop tapped
// Every order is carried out by touches, as a player's finger would; an order given while the
// finger is still busy waits for it. A place or upgrade order waits until the gold covers its
// price, and holds the builds, upgrades and sales after it back until then; spells and speed
// taps due meanwhile go ahead.
// Blank lines and lines starting with # are skipped.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/Toques.h"

namespace sim {

struct Orden {
    double ms = 0;
    std::string accion;   // "place", "upgrade", "sell", "speed", "spell"
    std::string tipo;     // place: type or loadout place
    int i = 0, j = 0;
    int n = 1;            // upgrade: which one; speed: the factor; spell: the button
    int linea = 0;
};

// A script is read no further than these: a longer one is refused.
constexpr std::size_t kMaxLineaGuion = 1000;      // characters in a line
constexpr std::size_t kMaxBytesGuion = 1 << 20;   // bytes in the whole script

// The orders in time order (stable for equal times), or nothing with the first bad line in error.
std::optional<std::vector<Orden>> leerGuion(std::istream& in, std::string& error);
std::optional<std::vector<Orden>> leerGuion(const std::string& archivo, std::string& error);

// Plays the orders against the running battle on its own game clock: real ms times the game
// speed, or real ms while paused, so that a pause in the script lasts as long as it says.
class Guion {
public:
    explicit Guion(std::vector<Orden> ordenes) : ordenes_(std::move(ordenes)), hecha_(ordenes_.size(), false) {}
    // Adds a frame of real ms to the clock, then carries out every order now due.
    void avanzar(double msReales);
    double reloj() const { return reloj_; }
    bool terminado() const { return siguiente_ >= ordenes_.size() && !dedo_.ocupado(); }
private:
    void ejecutar(const Orden& o);
    std::vector<Orden> ordenes_;
    std::vector<bool> hecha_;   // carried out ahead of a build that waits for its gold
    std::size_t siguiente_ = 0;
    double reloj_ = 0;
    Dedo dedo_;
};

}  // namespace sim
