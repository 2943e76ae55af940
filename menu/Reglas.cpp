/*
 * Decides and applies the menus' rules on plain records and numbers, without drawing or writing to
 * the store. A purchase takes two steps: a check gives a Compra value and changes nothing, then
 * comprarTorre or subirMagia alters the records without checking again and works out the slot's
 * completion. Prices and prerequisites come from the Global property sheets. The carousel knows
 * only x positions, which wrap during a drag and become exact again when it is released.
 */
#include "menu/Reglas.h"

#include <charconv>
#include <cmath>

#include "app/Global.h"
#include "app/Ids.h"
#include "app/Propiedades.h"

namespace Menu {

// The word search runs on a lowercase copy, so "SELECT" and "Sunset" (it holds "set") both give
// "Troll", while a name that passes keeps its own capitals.
std::string filtrarNombre(std::string_view texto) {
    std::string minusculas(texto);
    for (char& c : minusculas)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view palabra : {"select", "where", "update", "delete", "insert", "set", "values"})
        if (minusculas.find(palabra) != std::string::npos) return "Troll";
    std::string nombre;
    // The unsigned type makes bytes above 127 fail all three tests, so both UTF-8 bytes of an
    // accented letter go: "José" gives "Jos".
    for (unsigned char c : texto) {
        const bool blanco = c == ' ' || (c >= '\t' && c <= '\r');
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool cifra = c >= '0' && c <= '9';
        if (blanco || letra || cifra) nombre.push_back(static_cast<char>(c));
    }
    return nombre;
}

namespace {
// n of d rounded half up, as floor(n * 100 / d + 0.5); no n of these lies halfway.
int porcentaje(int n, int d) { return static_cast<int>(std::floor(n * (100.0 / d) + 0.5)); }
}  // namespace

int PorcentajeMagias(const Mejoras& m) {
    // Level 1 of the first three spells counts as nothing bought, while tiempo counts from 0.
    // Levels 3, 1, 1 and 1 give n = 3, shown as 23.
    const int n = (m.magia("heroe") - 1) + (m.magia("meteoritos") - 1) + (m.magia("mina") - 1) + m.magia("tiempo");
    return porcentaje(n, 13);
}

int PorcentajeTorres(const Mejoras& m) {
    int n = 0;
    for (auto tipo : Ids::kTiposTorre)
        if (!Ids::esTorreBase(tipo) && m.torre(std::string(tipo))) ++n;
    return porcentaje(n, 21);
}

int PorcentajeMagias(int slot) { return PorcentajeMagias(Global::getSaved().slot(slot).mejoras); }
int PorcentajeTorres(int slot) { return PorcentajeTorres(Global::getSaved().slot(slot).mejoras); }

// Integer division drops the half: shares of 23 and 48 give 71 / 2 = 35.
int porcentajeCompleto(const Mejoras& m) { return (PorcentajeMagias(m) + PorcentajeTorres(m)) / 2; }

// The order of the tests picks the reason reported: an owned tower that costs more than the slot
// has is YaTenida, not SinColmillos. A sheet without `anterior` needs no prerequisite.
Compra puedeComprarTorre(const Partida& p, std::string_view tipo) {
    const FichaTorre f = Global::PropiedadesTorre(tipo);
    if (f.vacia()) return Compra::Desconocida;
    if (p.mejoras.torre(std::string(tipo))) return Compra::YaTenida;
    if (p.colmillos < f.colmillos) return Compra::SinColmillos;
    if (f.anterior) {
        bool alguna = false;
        for (const auto& a : *f.anterior) alguna = alguna || p.mejoras.torre(a);
        if (!alguna) return Compra::SinAnterior;
    }
    return Compra::Si;
}

Compra puedeSubirMagia(const Partida& p, std::string_view clave, int nivel) {
    const FichaMagia f = Global::PropiedadesMagia(clave, nivel);
    if (f.vacia()) return Compra::Desconocida;
    if (p.colmillos < f.colmillos) return Compra::SinColmillos;
    if (p.mejoras.magia(std::string(clave)) + 1 != nivel) return Compra::NoEsSiguiente;
    return Compra::Si;
}

// The price is taken without a test, so an unchecked call can leave the fangs negative. The
// skirmish slot gets the tower without paying.
void comprarTorre(Partidas& ps, int slot, const std::string& tipo) {
    Partida& p = ps.slot(slot);
    p.colmillos -= Global::PropiedadesTorre(tipo).colmillos;
    p.mejoras.torres[tipo] = true;
    ps.slot(Partidas::kNumSlots).mejoras.torres[tipo] = true;
    p.porcentaje = porcentajeCompleto(p.mejoras);
}

void subirMagia(Partidas& ps, int slot, const std::string& clave, int nivel) {
    Partida& p = ps.slot(slot);
    p.colmillos -= Global::PropiedadesMagia(clave, nivel).colmillos;
    p.mejoras.magias[clave] = nivel;
    p.porcentaje = porcentajeCompleto(p.mejoras);
    // The skirmish slot keeps the highest level reached: raising a spell to 2 here leaves a 3
    // there alone.
    Partida& esc = ps.slot(Partidas::kNumSlots);
    if (esc.mejoras.magia(clave) < nivel) esc.mejoras.magias[clave] = nivel;
}

void Carrusel::colocar(int primero) {
    for (int k = 0; k < 4; ++k) x[(primero + k) % 4] = primera + k * separacion;
}

// With the level select's numbers, 345, 450, 555, 660 dragged by 10 become 355, 460, 565, 670. The
// third icon is now past 555, so the fourth jumps to 355 - 105 = 250, ready to enter from the
// left.
void Carrusel::mover(double dx) {
    for (double& v : x) v += dx;
    const double derecha = primera + 2 * separacion;
    // Icons 4, 3, 2, 1 in turn: an icon whose predecessor passed the third place goes before
    // its successor; one whose successor passed the first place goes after its predecessor.
    for (int k = 3; k >= 0; --k) {
        const int antes = (k + 3) % 4, despues = (k + 1) % 4;
        if (x[antes] > derecha) x[k] = x[despues] - separacion;
        if (x[despues] < primera) x[k] = x[antes] + separacion;
    }
}

// The window is wider than one step, so two icons can lie inside, as at 290 and 395; the lower
// index wins.
std::optional<int> Carrusel::soltar() {
    for (int k = 0; k < 4; ++k) {
        if (x[k] > ventanaMin && x[k] < ventanaMax) {
            colocar(k);
            return k;
        }
    }
    return std::nullopt;
}

// `at` checks the index, so the -1 that primeroDeTorres gives for an unknown string must be caught
// before it gets here.
std::string_view combinacionTorres(int primero) { return Ids::kCombinacionesTorre.at(primero); }
std::string_view combinacionMagias(int primero) { return Ids::kCombinacionesMagia.at(primero); }
int primeroDeTorres(std::string_view comb) { return Ids::indiceEn(Ids::kCombinacionesTorre, comb); }
int primeroDeMagias(std::string_view comb) { return Ids::indiceEn(Ids::kCombinacionesMagia, comb); }

int pasoOleadas(int n, bool arriba) {
    const int siguiente = arriba ? n + 1 : n - 1;
    return siguiente >= kMinOleadas && siguiente <= kMaxOleadas ? siguiente : n;
}

int leerOleadas(std::string_view texto, int porDefecto) {
    int n = 0;
    auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // The end test refuses trailing characters such as "12a"; the error test covers empty text and
    // numbers too large for an int.
    if (error != std::errc() || fin != texto.data() + texto.size() || n < kMinOleadas || n > kMaxOleadas)
        return porDefecto;
    return n;
}

}  // namespace Menu
