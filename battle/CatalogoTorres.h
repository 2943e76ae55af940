#pragma once
// Constant data of every tower type: price, range, reload, projectile,
// statuses, creature classes, visual parts and upgrades.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Hojas.h"

namespace Fabrica {

// A damage packet: carried by projectiles and by a part's direct hit.
struct Danyo {
    std::string tipo;       // "perforante", "contundente", "magico", "hielo", "fuego", "rayo", ...
    double cantidad = 0;    // life points
    friend bool operator==(const Danyo&, const Danyo&) = default;
};

// Sheet numbers of an "animado" part, in sheet pixels.
struct Animacion {
    int ancho = 0;
    int alto = 0;
    int inicio = 1;     // first frame, from 1
    int cuenta = 1;     // frame count
    int tiempo = 0;     // ms for the whole sequence
    int bucle = 0;      // 0 endless, 1 once
    friend bool operator==(const Animacion&, const Animacion&) = default;
};

struct Desplazamiento {
    int x = 0;
    int y = 0;
    friend bool operator==(const Desplazamiento&, const Desplazamiento&) = default;
};

// The eight pictured facings, clockwise from straight up.
inline constexpr std::array<const char*, 8> ORIENTACIONES = {
    "arri", "arde", "dere", "abde", "abaj", "abiz", "izqu", "ariz"};

struct ParteTorre {
    std::string imagen;     // file under "Torres/"; for "prespegiro" the common prefix
    int x = 0;
    int y = 0;
    std::string patron;     // "estatico", "giro", "prespegiro", "animado", "intermitente"
    bool origen = false;    // the firing part
    std::optional<Danyo> directo;
    std::optional<std::string> efecto;
    bool fogonazo = false;
    std::optional<int> ajuste;
    bool lanzadora = false;
    bool descentrado = false;
    bool atacante = false;
    std::optional<Animacion> animacion;
    std::optional<double> escala;
    std::optional<std::string> multidisparo;
    // "prespegiro" only: offsets per facing, in ORIENTACIONES order.
    std::optional<std::array<Desplazamiento, 8>> orientaciones;

    // Offset of one facing by its key ("arri" ... "ariz").
    std::optional<Desplazamiento> orientacion(std::string_view clave) const;
};

struct InfoTorre {
    std::string tipo;
    int valor = 0;                      // build price, CosteTorre of the type
    int radio = 0;                      // range, map units
    std::string proyectil;
    std::optional<double> volumen;      // mines have none
    std::vector<std::string> estados;
    int cadencia = 0;                   // reload, ms of game time
    bool encima = false;
    std::vector<ParteTorre> partes;     // drawing order
    std::vector<std::string> ambito;    // "tierra", "aire"
    std::vector<std::string> upgrades;  // menu order; empty where a line ends

    // The firing part, or nullptr for types that never fire.
    const ParteTorre* parteOrigen() const;
    bool alcanza(std::string_view clase) const;
};

// Build price in gold; 0 for hero and mine types and for anything unknown.
int CosteTorre(std::string_view tipo);

// A fresh record, or nothing for an unknown id. The 24 buildable types and
// "heroe1".."heroe4" match exactly; any text containing "minamagica" gets the
// mine record (its `tipo` keeps the text given, so the mine level stays readable).
std::optional<InfoTorre> crearInfoTorre(std::string_view tipo);

// Type-id families.
bool esMina(std::string_view tipo);
bool esRayo(std::string_view tipo);
bool esLanzallamas(std::string_view tipo);
bool esHeroe(std::string_view tipo);

// The 24 buildable types, by family.
const std::vector<std::string>& TiposTorreConstruibles();
// Buildable types, then "heroe1".."heroe4", then "minamagica1".."minamagica4".
const std::vector<std::string>& TiposTorre();

// Sheet of an "animado" part: its `animacion` as one sequence "ciclo".
// Empty `file` for a part without animation.
SheetLayout HojaParte(const ParteTorre& parte);

// One image file a tower type shows.
struct ImagenTorre {
    std::string tipo;                 // the type it was listed for
    std::string file;                 // path under the asset root, "Torres/..."
    int parte = 0;                    // 1-based part it belongs to
    std::string uso;                  // "parte", "hoja", "orientacion", "lanzar", "roca"
    std::string orientacion;          // facing key for "orientacion" and "lanzar"
    std::optional<SheetLayout> sheet;   // for sprite sheets
    std::optional<double> escala;
};
// Every image a tower of the type draws: still parts, animated sheets, the
// eight facings of a turning part, and for a throwing arm its eight thrown
// poses and the rock it shows. Empty for an unknown type.
std::vector<ImagenTorre> ImagenesTorre(std::string_view tipo);
// The images of every type of TiposTorre(), each file once (its first use).
// A file shared by several types has the same sheet geometry in all of them.
std::vector<ImagenTorre> ImagenesTorres();

}  // namespace Fabrica
