#pragma once
// The twelve battlefields as constant data: header, cell tables and wave templates.
// A battle never changes these; the level record of a battle is built from a copy.

#include <string>
#include <string_view>
#include <vector>

#include "level/Oleadas.h"

namespace Juego {

struct FichaNivel {
    std::string id;
    int numero = 0;        // campaign number, 1-12
    std::string imagen;    // battlefield image under the levels folder
    int colmillos = 0;     // fangs of a full win
    int ancho = 0;         // columns
    int alto = 0;          // rows
    int oro = 0;           // starting gold
    int vidas = 0;         // starting lives
    Celda inicio;   // entry and exit, with the way creatures walk through them
    Celda fin;
    double aCuadro = 0;    // opacity of the build squares while dragging
    std::vector<Adicional> adicionales;
    std::vector<Celda> invalidos;   // neither buildable nor walkable (as listed: a cell may repeat)
    std::vector<Celda> extra;       // walkable, not buildable
    std::vector<EntradaOleada> plantillas;   // one entry per scripted wave, from wave 1
    int presupuesto = 1;   // budget base of the waves beyond the templates
    std::string musica;    // level music file
};

// The twelve levels in campaign order.
const std::vector<FichaNivel>& Catalogo();
// The level with exactly this id, or nullptr.
const FichaNivel* BuscarNivel(std::string_view id);

// Budget base of generated waves: the level's, 1 for an id outside the catalogue.
int PresupuestoBase(std::string_view id);

// A cell list written by rows, the way the level designers list them: "2: 11-13, 18; 4-6: 18"
// is (11..13, 2), (18, 2) and (18, 4), (18, 5), (18, 6). Numbers are 0 to kMaxCelda; a list
// that cannot be read throws std::invalid_argument.
inline constexpr int kMaxCelda = 99;
std::vector<Celda> LeerCeldas(std::string_view texto);

// What a cell of the bare level is.
enum class TipoCelda { Libre, Extra, Invalida };
// Blocked wins over merely unbuildable when a cell is in both lists.
TipoCelda TipoDeCelda(const FichaNivel& f, int i, int j);

// Map geometry: the grid of 64-unit cells centred on the 1800 x 1200 image, shifted left
// (up) by 32 when the column (row) count is odd.
inline constexpr double kAnchoMapa = 1800;
inline constexpr double kAltoMapa = 1200;
inline constexpr double kLadoCelda = 64;
double BordeIzquierdo(int ancho, int i);   // left edge of column i
double BordeSuperior(int alto, int j);     // top edge of row j

}  // namespace Juego
