#pragma once
// The three records level play builds for a battle and hands to the controller: the level
// record, the HUD and the level view. Plain data, read and written by both sides.
//
// Indexing, decided once for the whole battle world:
// - cells are (i, j), column and row, both from 1, row 1 at the top;
// - `escenario`, `torres` and `capas` (of Control) are Malla grids indexed (i, j) from 1;
// - `validos` is the route finder's Grid, 0-based and column first: validos[i - 1][j - 1];
// - `profundidad` holds the row layers at [1..alto]; entry 0 is unused and null.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/pathfinder.h"
#include "engine/display.h"

class Avatar;
class Magia;

// A grid indexed (i, j) from 1. Reads outside give a default value; writes outside do nothing.
template <class T>
class Malla {
public:
    Malla() = default;
    Malla(int ancho, int alto, T valor = T{})
        : ancho_(ancho), alto_(alto), celdas_(static_cast<std::size_t>(ancho > 0 && alto > 0 ? ancho * alto : 0), valor) {}

    int ancho() const { return ancho_; }
    int alto() const { return alto_; }
    bool dentro(int i, int j) const { return i >= 1 && j >= 1 && i <= ancho_ && j <= alto_; }

    T& operator()(int i, int j) {
        if (!dentro(i, j)) { fuera_ = T{}; return fuera_; }
        return celdas_[indice(i, j)];
    }
    const T& operator()(int i, int j) const {
        static const T vacio{};
        return dentro(i, j) ? celdas_[indice(i, j)] : vacio;
    }
    void llenar(const T& v) { std::fill(celdas_.begin(), celdas_.end(), v); }

private:
    std::size_t indice(int i, int j) const { return static_cast<std::size_t>(i - 1) * alto_ + (j - 1); }
    int ancho_ = 0, alto_ = 0;
    std::deque<T> celdas_;   // not vector: Malla<bool> hands out bool&
    T fuera_{};
};

// The way a creature walks. The level's records carry it as a word ("derecha", "izquierda",
// "abajo", "arriba"), read once at the battle's edge; a word outside these walks up.
enum class Rumbo { Derecha, Izquierda, Abajo, Arriba };
inline Rumbo rumboDe(std::string_view palabra) {
    if (palabra == "derecha") return Rumbo::Derecha;
    if (palabra == "izquierda") return Rumbo::Izquierda;
    if (palabra == "abajo") return Rumbo::Abajo;
    return Rumbo::Arriba;
}
// The word, which also names the creature's sprite sequence for that way.
inline const char* palabraDe(Rumbo r) {
    switch (r) {
        case Rumbo::Derecha: return "derecha";
        case Rumbo::Izquierda: return "izquierda";
        case Rumbo::Abajo: return "abajo";
        case Rumbo::Arriba: break;
    }
    return "arriba";
}
inline Rumbo opuesto(Rumbo r) {
    switch (r) {
        case Rumbo::Derecha: return Rumbo::Izquierda;
        case Rumbo::Izquierda: return Rumbo::Derecha;
        case Rumbo::Abajo: return Rumbo::Arriba;
        case Rumbo::Arriba: break;
    }
    return Rumbo::Abajo;
}
inline bool horizontal(Rumbo r) { return r == Rumbo::Derecha || r == Rumbo::Izquierda; }

// A cell of the grid and the way creatures cross it at the level's edge.
struct Celda {
    int i = 0, j = 0;
    std::string direccion;   // "derecha", "izquierda", "abajo" or "arriba"
};

// Wave templates (level play rolls them; the battle world only sees the rolled waves' kinds).
// A position may take `tipo` instead of the base kind: `probabilidad` percent per draw, at
// most `usos` times in the wave.
struct Sustitucion {
    std::string tipo;
    int probabilidad = 0;
    int usos = 0;
    friend bool operator==(const Sustitucion&, const Sustitucion&) = default;
};

struct PlantillaOleada {
    int cantidad = 0;                          // creatures in the wave
    std::string base;                          // kind of a position no substitution takes
    std::vector<Sustitucion> sustituciones;    // tested in order, at most four
    friend bool operator==(const PlantillaOleada&, const PlantillaOleada&) = default;
};

// An image drawn above the ground rows and below the flyers, centred on (x, y) in map units.
struct Adicional {
    std::string imagen;   // file under the levels folder
    int x = 0, y = 0;
};

struct DatosNivel {
    int ancho = 18, alto = 12;        // 18 x 12 or 21 x 14 cells
    int oro = 0, vidas = 0;           // start values when the slot has no battle in progress
    Celda inicio, fin;                // entry and exit cells
    int oleada = 0;                   // current wave number
    bool encurso = false;             // level play's: waves are being released
    Malla<int> escenario;             // 0 not ground, 1 ground, 1 + n ground with n bramble tiles
    Malla<bool> torres;               // true where nothing may be built
    pathfinder::Grid validos;         // [i - 1][j - 1]: 1 walkable, 0 closed

    // Level play's part, which the battle world does not read.
    std::string imagen;                        // battlefield image under the levels folder
    int colmillos = 0;                         // fangs of a full win
    std::vector<Adicional> adicionales;        // overlays; empty on most levels
    double aCuadro = 0;                        // build squares' opacity while dragging
    std::vector<Celda> invalidos;              // neither buildable nor walkable
    std::vector<Celda> extra;                  // walkable, not buildable
    std::vector<PlantillaOleada> probOleadas;  // the templates, alternatives chosen
    std::vector<std::vector<std::string>> oleadas;   // rolled waves: wave k at [k - 1]

    // Sizes the three grids: all ground, all buildable, all walkable.
    void prepararMallas() {
        escenario = Malla<int>(ancho, alto, 1);
        torres = Malla<bool>(ancho, alto, false);
        validos = pathfinder::Grid(ancho, alto, 1);
    }
};

// One HUD tower button: its flag, its icon and its price text.
struct BotonTorre {
    engine::ObjectPtr objeto;
    bool valida = true;
    engine::ObjectPtr icono;
    engine::ObjectPtr precio;   // text: the price in digits
    engine::ObjectPtr borde;    // frame over the icon
};

// Level play's: one spell display, a button of the spell bar or the loaded-spell slot.
struct BotonMagia {
    engine::ObjectPtr objeto;                         // the group
    engine::ObjectPtr borde;                          // frame, on buttons only
    engine::ObjectPtr tapa1, tapa2, parte1, parte2;   // the two covers and the icon's halves
    bool lista = true;                                // recharged
    std::string tipo;                                 // the spell's battle name
    engine::ObjectPtr radio;                          // slot only: the meteor aim circle
};

// Level play's: the modal window of a battle (quit, restart or options).
struct VentanaJuego {
    std::string tipo;   // "salir", "reiniciar" or "opciones"
    engine::ObjectPtr oscurecido, marco, borde, texto, aceptar, aceptar_texto, cancelar, cancelar_texto;
    engine::ObjectPtr sonido, sonido_marca, sonido_texto, musica, musica_marca, musica_texto;
    bool respondida = false;   // its buttons act once
};

struct InterfazJuego {
    engine::ObjectPtr grupo;                          // the HUD group, whole screen
    engine::ObjectPtr oro_texto, oro_textob;          // gold and its shadow
    engine::ObjectPtr vidas_texto, vidas_textob;      // lives and its shadow
    BotonTorre torre1, torre2, torre3;
    std::shared_ptr<Avatar> avatar;                   // ghost being dragged
    std::shared_ptr<Magia> magia;                     // trail being traced
    std::string fase;                                 // "", "torre1".."torre5", "magia1".."magia3"
    engine::ObjectPtr magia_base, magia_icono;
    // Level play's part, which the battle world does not read.
    std::string modo = "play";                        // "play", "pause" or "forward"
    engine::ObjectPtr fondo;                          // invisible, catches every touch for the HUD
    engine::ObjectPtr oleadas_texto, oleadas_textob;  // "wave / waves" and its shadow
    engine::ObjectPtr oro, oleadas, vidas;            // the counters' icons
    engine::ObjectPtr interruptor;                    // the bar switch (towers <-> spells)
    engine::ObjectPtr garra, pause, play, forward;
    BotonMagia magia1, magia2, magia3, magiaCargada;
    bool apareciendo = false;                         // the tracing hint's alpha is rising
    // The pause drawer, present while it is shown.
    engine::ObjectPtr menupause, menupause_fondo, menupause_bmenu, menupause_bopciones, menupause_breiniciar,
        menupause_tmenu, menupause_topciones, menupause_treiniciar;
    std::shared_ptr<VentanaJuego> ventana;            // the open window, if any
    // End of battle.
    engine::ObjectPtr textoFin, textoFin2, textoFin3, victoria, colmillos, colmillos2;

    // Button 1-3; anything else gives button 1.
    BotonTorre& boton(int n) { return n == 2 ? torre2 : n == 3 ? torre3 : torre1; }
    const BotonTorre& boton(int n) const { return n == 2 ? torre2 : n == 3 ? torre3 : torre1; }
    // Spell button 1-3; anything else gives button 1.
    BotonMagia& botonMagia(int n) { return n == 2 ? magia2 : n == 3 ? magia3 : magia1; }
    const BotonMagia& botonMagia(int n) const { return n == 2 ? magia2 : n == 3 ? magia3 : magia1; }
};

struct VistaNivel {
    engine::ObjectPtr grupo;                          // map group, 1800 x 1200, reference point at its centre
    std::vector<engine::ObjectPtr> profundidad;       // row layers [1..alto]
    engine::ObjectPtr aire;                           // air layer above the rows
};
