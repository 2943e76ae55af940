#pragma once
// Display properties of tower types and spell levels, as the upgrade tree and a
// tower's selection menu show them. Display data only: the battle keeps its own numbers.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A shown value: a number, or a text kept exactly as written (" 14.5", "ps ", "").
struct Valor {
    std::optional<double> numero;
    std::string texto;

    Valor() = default;
    Valor(int n) : numero(n) {}
    Valor(double n) : numero(n) {}
    Valor(const char* t) : texto(t) {}
    Valor(std::string t) : texto(std::move(t)) {}

    bool esNumero() const { return numero.has_value(); }
    // What goes on screen: a number in its shortest form ("1.6", "25"), else the text.
    std::string mostrar() const;

    bool operator==(const Valor&) const = default;
};

// A number as the panels show it ("%.14g": 1.6, 25, 106).
std::string textoNumero(double n);

struct FichaTorre {
    // Types of which one must be owned before this one can be bought; absent on the base types.
    std::optional<std::vector<std::string>> anterior;
    int colmillos = 0;               // fang cost in the upgrade tree
    Valor danyo;
    int radio = 0;                   // range shown, in map units
    Valor cadencia;                  // seconds between shots, or "ps " / " ps "
    bool tierra = false;
    bool aire = false;
    std::vector<std::string> otros;  // effect icon names
    bool existe = false;             // false: the empty record of an unknown type

    bool vacia() const { return !existe; }
};

struct FichaMagia {
    int colmillos = 0;               // fang cost of this level
    Valor cantidad;                  // "" where it does not apply
    int tiempo = 0;
    int danyo = 0;
    Valor radio;                     // "" where it does not apply
    Valor cadencia;                  // "" where it does not apply
    bool tierra = false;
    bool aire = false;
    std::vector<std::string> otros;
    bool existe = false;             // false: the empty record of an unknown key or level

    bool vacia() const { return !existe; }
};

namespace Global {

// A fresh record for one of the 24 tower types; the empty record for anything else.
FichaTorre PropiedadesTorre(std::string_view tipo);

// A fresh record for a spell key ("heroe", "meteoritos", "mina", "tiempo") at level 1-4;
// the empty record for anything else.
FichaMagia PropiedadesMagia(std::string_view clave, int nivel);

}  // namespace Global
