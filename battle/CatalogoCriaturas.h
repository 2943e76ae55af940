#pragma once
// Fixed statistics of the creature kinds. Difficulty and wave number never
// change these numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Hojas.h"

namespace Fabrica {

struct InfoCriatura {
    std::string tipo;          // kind id
    int mana = 0;              // what an undead shaman pays to raise one
    int vidas = 0;             // lives taken at the exit on "dificil"
    double vida = 0;           // full life, damage points
    double velocidad = 0;      // map units per second of game time
    int ancho = 0;             // sprite frame, map units
    int alto = 0;
    int radio = 0;             // sensor body radius
    int oro = 0;               // bounty
    int yBarra = 0;            // life bar top edge from the centre (negative: above)
    int wBarra = 0;
    int hBarra = 0;
    bool voladora = false;
    std::optional<std::string> sombra;   // flyers: "circulo" or "elipse"
    std::optional<double> mEscala;       // flyers: scale of the falling death
    double volumen = 0;        // loudness of the death sound
};

// A fresh record for the kind; an unknown id gives only `tipo` and mana 0.
InfoCriatura crearInfoCriatura(std::string_view tipo);
// The kind's mana value; 0 for any other id.
int ManaCriatura(std::string_view tipo);
bool EsCriatura(std::string_view tipo);

// The 15 kinds in catalogue order.
const std::vector<std::string>& TiposCriatura();

// Time of one 8-frame walk cycle, ms of game time: 28672 / velocidad.
double TiempoCicloPaso(double velocidad);

// Walking sheet: 32 frames of ancho x alto, sequences "abajo", "derecha",
// "izquierda", "arriba" of 8 frames each, endless. Empty `file` for an unknown kind.
SheetLayout HojaCriatura(std::string_view tipo);
// Burning sprite laid over a creature on fire.
SheetLayout HojaQuemandose();
// Falling death of a flyer.
SheetLayout HojaMuerteVoladora();
// "Criaturas/<kind>_muerto.png".
std::string ImagenCadaver(std::string_view tipo);
// "Criaturas/circulo.png" or "Criaturas/elipse.png" for flyers, nothing for walkers.
std::optional<std::string> ImagenSombra(std::string_view tipo);

// Every image the creatures use, each file once: walking sheets, corpses,
// shadows and the two shared effect sheets. `sheet` is set for sprite sheets.
struct ImagenCriatura {
    std::string file;
    std::optional<SheetLayout> sheet;
};
std::vector<ImagenCriatura> ImagenesCriaturas();

}  // namespace Fabrica
