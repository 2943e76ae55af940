#pragma once
// The id vocabularies every subsystem shares: level ids, tower types, spell keys.
#include <array>
#include <string>
#include <string_view>

namespace Ids {

// Campaign order: the position + 1 is the level's number.
inline constexpr std::array<std::string_view, 12> kNiveles = {
    "playa", "marisma", "pantano", "paso", "mina", "ruinas",
    "ciudad", "muro", "fuerte", "isla", "arbol", "templo"};

// The 24 buildable tower types, in upgrade-tree order (also the column order of `mejoras`).
inline constexpr std::array<std::string_view, 24> kTiposTorre = {
    "arco", "arco2", "arco3", "pinchos", "pinchos2", "zarzas",
    "catapulta", "catapulta2", "catapulta3", "canyon", "canyon2", "lanzallamas",
    "ballesta", "tireless", "dragon", "trabuco", "minigun",
    "magia", "hielo", "hielo2", "hielo3", "rayo", "rayo2", "rayo3"};

// Tower types every slot owns from the start.
inline constexpr std::array<std::string_view, 3> kTorresBase = {"arco", "catapulta", "ballesta"};

// Spells by upgrade key.
inline constexpr std::array<std::string_view, 4> kMagias = {"heroe", "meteoritos", "mina", "tiempo"};

// Spells by battle name, in the same order as kMagias.
inline constexpr std::array<std::string_view, 4> kMagiasBatalla = {
    "heroeolvidado", "lluviameteoritos", "minamagica", "detenereltiempo"};

// The loadout combination strings that occur: tower families and spells, in button order.
inline constexpr std::array<std::string_view, 4> kCombinacionesTorre = {"ACB", "CBM", "BMA", "MAC"};
inline constexpr std::array<std::string_view, 4> kCombinacionesMagia = {"HMR", "MRT", "RTH", "THM"};

inline constexpr std::array<std::string_view, 5> kIdiomas = {"en", "es", "fr", "pt", "it"};

inline constexpr std::array<std::string_view, 2> kDificultades = {"normal", "dificil"};

template <std::size_t N>
constexpr int indiceEn(const std::array<std::string_view, N>& lista, std::string_view id) {
    for (std::size_t k = 0; k < N; ++k)
        if (lista[k] == id) return static_cast<int>(k);
    return -1;
}

constexpr bool esNivel(std::string_view id) { return indiceEn(kNiveles, id) >= 0; }
constexpr bool esTipoTorre(std::string_view id) { return indiceEn(kTiposTorre, id) >= 0; }
constexpr bool esMagia(std::string_view id) { return indiceEn(kMagias, id) >= 0; }
constexpr bool esTorreBase(std::string_view id) { return indiceEn(kTorresBase, id) >= 0; }

// 1-12 for a level id, 0 for anything else.
constexpr int numNivel(std::string_view id) { return indiceEn(kNiveles, id) + 1; }

// The game's language for a device language ("es-ES", "pt_BR.UTF-8"): its first two letters
// when the game has them, else English.
constexpr std::string_view idiomaDe(std::string_view dispositivo) {
    const std::string_view dos = dispositivo.substr(0, 2);
    for (auto id : kIdiomas)
        if (id == dos) return id;
    return "en";
}

// The "corta" date: year/month/day without leading zeros.
inline std::string fechaCorta(int anyo, int mes, int dia) {
    return std::to_string(anyo) + "/" + std::to_string(mes) + "/" + std::to_string(dia);
}

}  // namespace Ids
