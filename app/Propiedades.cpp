/*
 * Answers lookups of display records from two constant tables, one keyed by tower type, the other
 * by spell key and level. Each table is built on its first lookup by the helpers torre and magia,
 * which turn a row of literals into a record and mark it as existing. A lookup scans its table for
 * an exact match and returns a copy, or a default record when no row matches. A Valor cell holds
 * either a number or a ready-made text, and mostrar turns both into the string to show.
 */
#include "app/Propiedades.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

// Fourteen significant digits hide binary rounding (0.1 + 0.2 gives "0.3"), and %g drops trailing
// zeros, so 25.0 gives "25". Even with sign, point and exponent the result stays well under 32
// characters.
std::string textoNumero(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

// The test is whether a number is present, not whether it is nonzero: a cadencia of 0 shows "0",
// while "" shows nothing.
std::string Valor::mostrar() const { return numero ? textoNumero(*numero) : texto; }

namespace {

using Nombres = std::initializer_list<const char*>;

constexpr bool si = true;
constexpr bool no = false;

// Arguments are positional and an int converts silently to Valor, so two swapped cells in a row
// can still compile.
FichaTorre torre(Nombres anterior, int colmillos, Valor danyo, int radio, Valor cadencia,
                 bool tierra, bool aire, Nombres otros) {
    FichaTorre f;
    // A base type's {} leaves anterior absent instead of storing an empty list; minigun gets a
    // list of two.
    if (anterior.size() > 0) f.anterior.emplace(anterior.begin(), anterior.end());
    f.colmillos = colmillos;
    f.danyo = std::move(danyo);
    f.radio = radio;
    f.cadencia = std::move(cadencia);
    f.tierra = tierra;
    f.aire = aire;
    f.otros.assign(otros.begin(), otros.end());
    // The default is false, so this flag is what lets vacia() tell a table row from a failed
    // lookup.
    f.existe = true;
    return f;
}

// Only cantidad, radio and cadencia can be blanked with ""; tiempo and danyo are plain ints, so
// the "tiempo" rows carry a danyo of 0.
FichaMagia magia(int colmillos, Valor cantidad, int tiempo, int danyo, Valor radio,
                 Valor cadencia, bool tierra, bool aire, Nombres otros) {
    FichaMagia f;
    f.colmillos = colmillos;
    f.cantidad = std::move(cantidad);
    f.tiempo = tiempo;
    f.danyo = danyo;
    f.radio = std::move(radio);
    f.cadencia = std::move(cadencia);
    f.tierra = tierra;
    f.aire = aire;
    f.otros.assign(otros.begin(), otros.end());
    f.existe = true;
    return f;
}

// Texts with a leading or trailing space are shown as written.
const std::vector<std::pair<std::string_view, FichaTorre>>& tablaTorres() {
    // Built once, on the first call. Rows are found by name, not by position: rayo comes before
    // hielo here, unlike in Ids::kTiposTorre, so an index into that list does not fit this table.
    static const std::vector<std::pair<std::string_view, FichaTorre>> tabla = {
        //              anterior                 fangs danyo    radio cadencia tierra aire otros
        {"arco",        torre({},                       0, 1.6,     96, 1.6,   si, si, {})},
        {"arco2",       torre({"arco"},                 6, 4.5,    128, 1.5,   si, si, {})},
        {"arco3",       torre({"arco2"},               28, " 14.5", 160, 1.2,   si, si, {})},
        {"pinchos",     torre({"arco"},                 5, 8,       96, 2.4,   si, no, {"veneno"})},
        {"pinchos2",    torre({"pinchos"},             22, 24,      96, 2.4,   si, no, {"veneno"})},
        {"zarzas",      torre({"pinchos"},             33, 0,       96, 0,     si, no, {"relentizar", "veneno"})},
        {"catapulta",   torre({},                       0, 7.3,     96, 2.5,   si, no, {"area"})},
        {"catapulta2",  torre({"catapulta"},           15, 27,     128, 2.5,   si, no, {"area"})},
        {"catapulta3",  torre({"catapulta2"},          50, 106,    160, 2.5,   si, no, {"area"})},
        {"canyon",      torre({"catapulta"},           10, 16,     112, 2,     si, no, {"area"})},
        {"canyon2",     torre({"canyon"},              44, 64,     128, 2,     si, no, {"area"})},
        {"lanzallamas", torre({"canyon"},              49, " 50",   96, "ps ", si, no, {"area", "fuego"})},
        {"ballesta",    torre({},                       0, 2.6,     96, 1.8,   si, si, {})},
        {"tireless",    torre({"ballesta"},             8, 7.4,    128, 1.7,   si, si, {})},
        {"dragon",      torre({"tireless"},            30, 24,     176, 1.2,   no, si, {})},
        {"trabuco",     torre({"ballesta"},             7, 10,     104, 1.6,   si, no, {})},
        {"minigun",     torre({"tireless", "trabuco"}, 34, " 33",  112, " ps ", si, no, {})},
        {"magia",       torre({},                       3, 4,       96, 2,     si, si, {})},
        {"rayo",        torre({"magia"},                7, " 6",    96, "ps ", si, si, {})},
        {"rayo2",       torre({"rayo"},                25, " 18",  112, "ps ", si, si, {"area"})},
        {"rayo3",       torre({"rayo2"},               49, " 54",  128, "ps ", si, si, {"area"})},
        {"hielo",       torre({"magia"},                6, 10,      96, 2,     si, si, {"congelar"})},
        {"hielo2",      torre({"hielo"},               20, 34,      96, 2,     si, si, {"congelar"})},
        {"hielo3",      torre({"hielo2"},              46, 15,      96, 2,     si, si, {"area", "congelar"})},
    };
    return tabla;
}

struct FilaMagia {
    std::string_view clave;
    int nivel;
    FichaMagia ficha;
};

// "" marks a value that does not apply to the spell.
const std::vector<FilaMagia>& tablaMagias() {
    // Each level is a complete row with its own fang cost; nothing is derived from the level
    // below, so a change to one level leaves the others as they are.
    static const std::vector<FilaMagia> tabla = {
        //                   fangs cantidad tiempo danyo radio cadencia tierra aire otros
        {"heroe", 1,      magia( 0, 1,  10,   0,  32, "", si, no, {})},
        {"heroe", 2,      magia(14, 1,  10,   6, 128,  2, si, si, {})},
        {"heroe", 3,      magia(28, 1,  10,  40, 160,  2, si, si, {})},
        {"heroe", 4,      magia(40, 1,  10, 100, 192,  2, si, si, {})},
        {"meteoritos", 1, magia( 0, 3,  40,  25,  32, "", si, si, {"area"})},
        {"meteoritos", 2, magia(13, 5,  40,  50,  64, "", si, si, {"area"})},
        {"meteoritos", 3, magia(25, 7,  40, 120,  96, "", si, si, {"area"})},
        {"meteoritos", 4, magia(38, 11, 40, 250, 128, "", si, si, {"area"})},
        {"mina", 1,       magia( 0, 1,  30,  36,  32, "", si, no, {"area"})},
        {"mina", 2,       magia(12, 2,  30, 108,  32, "", si, no, {"area"})},
        {"mina", 3,       magia(23, 3,  30, 324,  32, "", si, no, {"area"})},
        {"mina", 4,       magia(35, 4,  30, 972,  32, "", si, no, {"area"})},
        {"tiempo", 1,     magia( 5, "", 60,   0,  "",  2, si, si, {"relentizar"})},
        {"tiempo", 2,     magia(15, "", 60,   0,  "",  4, si, si, {"relentizar"})},
        {"tiempo", 3,     magia(30, "", 60,   0,  "",  6, si, si, {"relentizar"})},
        {"tiempo", 4,     magia(45, "", 60,   0,  "",  8, si, si, {"relentizar"})},
    };
    return tabla;
}

}  // namespace

namespace Global {

// Returned by value: every caller gets its own copy to keep or change.
FichaTorre PropiedadesTorre(std::string_view tipo) {
    for (const auto& [nombre, ficha] : tablaTorres())
        if (nombre == tipo) return ficha;
    // No row matched: the record has zero numbers, empty texts and existe false.
    return {};
}

FichaMagia PropiedadesMagia(std::string_view clave, int nivel) {
    // Key and level must both match: ("mina", 3) gives 23 fangs, cantidad 3 and danyo 324, while
    // level 0 or 5 finds no row.
    for (const FilaMagia& fila : tablaMagias())
        if (fila.clave == clave && fila.nivel == nivel) return fila.ficha;
    return {};
}

}  // namespace Global
