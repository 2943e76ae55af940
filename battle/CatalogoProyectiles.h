#pragma once
// Constant data the towers fire and lay: projectile kinds, one-shot effects,
// the lightning bolt sheets and the ground tiles. Plain data and pure choices;
// the units that use them live in Proyectil.cpp, Efecto.cpp, Torre.cpp and
// Baldosas.cpp.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/CatalogoTorres.h"
#include "battle/Hojas.h"

namespace Fabrica {

// ---------------------------------------------------------------- projectiles

enum class Trayectoria { Recta, Parabola, Chorro };   // straight, lobbed, flame puff

struct InfoProyectil {
    std::string tipo;                    // the kind, a tower's `proyectil`
    // Still images under "Torres/": one, or two shown in turn ("fuego") or by
    // an even draw ("hielo3"). Empty when the kind is an animation.
    std::vector<std::string> imagenes;
    std::optional<SheetLayout> hoja;       // two-frame animation "ataque"
    double velocidad = 0;                // flight time, ms of game time (meteors: plus random(1000))
    Trayectoria trayectoria = Trayectoria::Recta;
    Danyo danyo;
    std::optional<double> extra;         // area reach added to each creature's radius
    std::optional<double> escalaCrater;  // leaves a crater of this scale
    std::optional<std::string> efecto;   // impact effect
    bool meteorito = false;

    bool chorro() const { return trayectoria == Trayectoria::Chorro; }
    bool parabola() const { return trayectoria == Trayectoria::Parabola; }
    // Area kinds hurt every creature within reach of the aim point.
    bool area() const { return extra.has_value() || chorro(); }
};

// The kind's record, or nothing for a label that names no projectile
// ("pinchos", "rayo", "directo1", "ninguno", ...).
std::optional<InfoProyectil> infoProyectil(std::string_view tipo);
// Every kind, in table order (arrows first, meteors last).
const std::vector<std::string>& TiposProyectil();

// The meteor kind of a meteor-spell level, 1-4: "meteorito1".."meteorito4".
std::string tipoMeteorito(int nivel);
inline constexpr double kMeteoritoTiempoBase = 1250;   // plus random(1000) ms
inline constexpr double kMeteoritoDx = 200;            // start point from the aim point
inline constexpr double kMeteoritoDy = -1800;

// The animated rock of the heaviest catapult, in its arm and in flight (the
// other rocks are still images, imagenRoca of Efecto.h).
SheetLayout HojaRocaAnimada();

// ------------------------------------------------------------ lightning bolts

// The sprites of a lightning tower's bolt group, in group order: three 32 x 32
// segments stacked upward, then up to two 64 x 64 chain bolts by the level.
struct SegmentoRayo {
    SheetLayout hoja;
    double x = 0, y = 0;   // position in the group
};
// Level of a lightning type: its last character as a digit minus 1, 0 when it
// is no digit ("rayo" 0, "rayo2" 1, "rayo3" 2).
int nivelRayo(std::string_view tipo);
std::vector<SegmentoRayo> SegmentosRayo(std::string_view tipo);
// The four bolt sheets, each once.
std::vector<SheetLayout> HojasRayo();

// --------------------------------------------------------------- ground tiles

// The eight neighbour directions, clockwise from above, as ORIENTACIONES.
struct Vecino {
    const char* clave;
    int di, dj;   // column and row offset from the tower's cell
};
inline constexpr std::array<Vecino, 8> VECINOS = {{
    {"arri", 0, -1}, {"arde", 1, -1}, {"dere", 1, 0}, {"abde", 1, 1},
    {"abaj", 0, 1}, {"abiz", -1, 1}, {"izqu", -1, 0}, {"ariz", -1, -1}}};
std::optional<Vecino> vecino(std::string_view clave);

// Bramble tile of a neighbour key, "Torres/zarzas....png".
std::string imagenZarza(std::string_view clave);
// The order in which bramble tiles are laid (top row, bottom row, then the sides).
inline constexpr std::array<const char*, 8> ORDEN_ZARZAS = {
    "arri", "arde", "ariz", "abaj", "abde", "abiz", "dere", "izqu"};

// Snow autotiling: the tile of one neighbour, chosen by whether two more cells
// are open. The two cells of each key, as offsets from the tower's cell.
struct CeldasNieve {
    Vecino primera, segunda;
};
CeldasNieve celdasNieve(std::string_view clave);

struct BaldosaNieve {
    std::vector<std::string> imagenes;   // "Torres/..", bottom first; one or two
    double rotacion = 0;                 // degrees
    double x = 0, y = 0;                 // offset from the tower's point
};
// `azar` is a random(2) draw, read only when both cells are open: 2 puts the
// first-named image below the second, 1 the other way round.
BaldosaNieve elegirNieve(std::string_view clave, bool primeraAbierta, bool segundaAbierta, int azar);
// Every snow tile image, each once.
const std::vector<std::string>& ImagenesNieve();

}  // namespace Fabrica
