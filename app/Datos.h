#pragma once
// The plain records shared for the whole run: settings, save slots and stored towers.
#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include "app/Ids.h"

struct Configuracion {
    std::string idioma = "en";   // "en", "es", "fr", "pt" or "it"
    bool sonido = true;
    bool musica = true;
    int numoleadas = 50;         // skirmish wave count, 1-100
    bool supervivencia = false;  // the last skirmish start was survival
};

// A slot's unlocks: tower type -> owned, spell key -> level 0-4.
struct Mejoras {
    std::map<std::string, bool> torres;
    std::map<std::string, int> magias;

    // Unknown keys read as locked / level 0 and add no entry.
    bool torre(const std::string& tipo) const {
        auto it = torres.find(tipo);
        return it != torres.end() && it->second;
    }
    int magia(const std::string& clave) const {
        auto it = magias.find(clave);
        return it == magias.end() ? 0 : it->second;
    }
};

struct Partida {
    bool creada = false;
    std::string nombre;
    std::string fecha;             // "year/month/day", "" for a slot not in use
    int porcentaje = 0;            // 0-100
    int nivel = 1;                 // highest unlocked level number, 1-13
    bool encurso = false;
    std::string dificultad = "normal";
    int oro = 0;
    int oleada = 0;
    int vidas = 0;
    std::string torres = "ACB";    // tower combination string
    std::string magias = "HMR";    // spell combination string
    int colmillos = 0;
    std::string lastnivel = "playa";
    std::map<std::string, int> niveles;   // level id -> best fangs won
    Mejoras mejoras;

    // Best fangs of a level; 0 for a level without entry.
    int colmillosNivel(const std::string& nivelId) const {
        auto it = niveles.find(nivelId);
        return it == niveles.end() ? 0 : it->second;
    }
};

struct Partidas {
    static constexpr int kNumSlots = 4;
    std::array<Partida, kNumSlots + 1> slots;   // 1..4; 0 unused

    Partida& slot(int n) { return slots.at(checked(n)); }
    const Partida& slot(int n) const { return slots.at(checked(n)); }

private:
    static std::size_t checked(int n) {
        if (n < 1 || n > kNumSlots) throw std::out_of_range("slot " + std::to_string(n));
        return static_cast<std::size_t>(n);
    }
};

// One stored tower of a battle in progress, as the store gives it back.
struct TorreGuardada {
    std::string id;     // type "|" column "|" row
    std::string tipo;   // a tower type, "heroe1".."heroe4" or "minamagica1".."minamagica4"
    int i = 0;          // column, from 1
    int j = 0;          // row, from 1
    double x = 0;
    double y = 0;
};

namespace Datos {

inline Mejoras mejorasIniciales() {
    Mejoras m;
    for (auto tipo : Ids::kTiposTorre) m.torres[std::string(tipo)] = Ids::esTorreBase(tipo);
    m.magias = {{"heroe", 1}, {"meteoritos", 1}, {"mina", 1}, {"tiempo", 0}};
    return m;
}

inline std::map<std::string, int> nivelesIniciales() {
    std::map<std::string, int> n;
    for (auto id : Ids::kNiveles) n[std::string(id)] = 0;
    return n;
}

// A slot as on first run and after deletion; slot 4 (skirmish) is always in use.
inline Partida partidaInicial(int slot) {
    Partida p;
    p.creada = (slot == Partidas::kNumSlots);
    p.niveles = nivelesIniciales();
    p.mejoras = mejorasIniciales();
    return p;
}

inline Partidas partidasIniciales() {
    Partidas ps;
    for (int s = 1; s <= Partidas::kNumSlots; ++s) ps.slot(s) = partidaInicial(s);
    return ps;
}

inline Configuracion configuracionInicial(const std::string& idioma) {
    Configuracion c;
    c.idioma = idioma;
    return c;
}

}  // namespace Datos
