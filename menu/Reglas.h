#pragma once
// The menus' rules that need no screen: the player-name filter, the upgrade tree's shares,
// prices and unlock rules, the loadout carousel and the skirmish wave count.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/Datos.h"

namespace Menu {

// --- player names ---
// A name with an SQL word in it ("select", "set", ... also inside a longer word) becomes
// "Troll"; otherwise every character but whitespace, ASCII letters and ASCII digits is
// dropped (letters outside ASCII go whole). The store binds the name whatever it holds.
std::string filtrarNombre(std::string_view texto);

// --- upgrade shares, whole percentages 0-100 ---
int PorcentajeMagias(const Mejoras& m);   // of the 13 buyable spell levels
int PorcentajeTorres(const Mejoras& m);   // of the 21 buyable tower types
int PorcentajeMagias(int slot);           // of that slot of the saved games
int PorcentajeTorres(int slot);
// The slot's completion: the whole part of the mean of the two shares.
int porcentajeCompleto(const Mejoras& m);

// --- purchases ---
enum class Compra { Si, SinColmillos, SinAnterior, YaTenida, NoEsSiguiente, Desconocida };
// A tower type: enough fangs, one prerequisite owned, not owned yet.
Compra puedeComprarTorre(const Partida& p, std::string_view tipo);
// A spell level: enough fangs and exactly the next level of that spell.
Compra puedeSubirMagia(const Partida& p, std::string_view clave, int nivel);
// Carry out a purchase in the records (the slot and the skirmish slot 4); no store writes.
// The caller has checked it with the functions above.
void comprarTorre(Partidas& ps, int slot, const std::string& tipo);
void subirMagia(Partidas& ps, int slot, const std::string& clave, int nivel);

// --- loadout carousel ---
// Four icons in a cycle at three places a fixed distance apart (the fourth waits beyond the
// third). The icon at the first place names the combination string.
struct Carrusel {
    double primera = 345;       // x of the first place
    double separacion = 105;
    double ventanaMin = 277.5;  // the snap takes an icon strictly inside (ventanaMin, ventanaMax)
    double ventanaMax = 412.7;
    std::array<double, 4> x{};  // icon 1..4 at x[0..3]

    static Carrusel nivel() { return {}; }                          // the level select's
    static Carrusel escaramuza() { return {202, 100, 134.5, 269.7, {}}; }   // the skirmish setup's

    // Icon `primero` (0-3) at the first place, the next three of the cycle after it.
    void colocar(int primero);
    // A drag step: every icon moves by dx, then the eight wrap rules run once each.
    void mover(double dx);
    // The release: the first icon (1..4) inside the window is snapped to the first place and
    // its index returned; none when no icon lies inside (nothing moves then).
    std::optional<int> soltar();
};

// The combination strings by the icon at the first place (0-3), and back; -1 for an
// unknown string.
std::string_view combinacionTorres(int primero);
std::string_view combinacionMagias(int primero);
int primeroDeTorres(std::string_view comb);
int primeroDeMagias(std::string_view comb);

// --- skirmish waves ---
inline constexpr int kMinOleadas = 1;
inline constexpr int kMaxOleadas = 100;
// One step of the waves field: up by 1 while the result is at most 100, down by 1 while it
// is at least 1; otherwise the number stays.
int pasoOleadas(int n, bool arriba);
// The number shown on the field, as Play reads it back: a whole number 1-100; anything else
// (a hand-edited store, an empty text) gives `porDefecto`.
int leerOleadas(std::string_view texto, int porDefecto = 50);

}  // namespace Menu
