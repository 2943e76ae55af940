/*
 * Reads a list of purchases from text, checks it, adds up its price and writes it into a slot. The
 * overload that takes a file name opens it and passes the stream to the other, which judges each
 * line by itself and then the set as a whole, so entries may come in any order. A failure returns
 * nothing and leaves the reason in error. Only aplicar changes a slot.
 */
#include "tools/sim/Comprado.h"

#include <fstream>
#include <sstream>

#include "app/Ids.h"
#include "app/Propiedades.h"

namespace sim {

int Comprado::colmillos() const {
    int total = 0;
    for (const auto& t : torres) total += Global::PropiedadesTorre(t).colmillos;
    const Mejoras inicial = Datos::mejorasIniciales();
    // Levels are paid for one by one above the starting one: a spell that starts at 1 and is
    // listed at 3 adds the prices of 2 and 3. One left at its starting level adds nothing.
    for (const auto& [clave, nivel] : magias)
        for (int n = inicial.magia(clave) + 1; n <= nivel; ++n) total += Global::PropiedadesMagia(clave, n).colmillos;
    return total;
}

std::optional<Comprado> leerComprado(std::istream& in, std::string& error) {
    Comprado c;
    std::string linea;
    int numero = 0;
    while (std::getline(in, linea)) {
        ++numero;
        std::istringstream s(linea);
        std::string primero;
        // Skipped lines have already been counted, so the number in an error is the line's place
        // in the file.
        if (!(s >> primero) || primero[0] == '#') continue;
        auto mal = [&](const std::string& por) {
            error = "line " + std::to_string(numero) + ": " + por + ": " + linea;
            return std::nullopt;
        };
        std::string segundo, resto;
        s >> segundo;
        if (s >> resto) return mal("trailing words");
        if (primero == "torres" || primero == "magias") {
            const bool torres = primero == "torres";
            const auto validas = torres ? std::set<std::string>{"ACB", "CBM", "BMA", "MAC"}
                                        : std::set<std::string>{"HMR", "MRT", "RTH", "THM"};
            if (!validas.count(segundo)) return mal("not a loadout");
            (torres ? c.combinacionTorres : c.combinacionMagias) = segundo;
        } else if (Ids::esMagia(primero)) {
            int nivel = -1;
            try {
                // stoi stops at the first character that is not a digit: "2x" gives 2 with one
                // character used out of two, and is turned into -1. An empty or non-numeric word
                // throws and leaves -1, which the range check refuses.
                std::size_t usados = 0;
                nivel = std::stoi(segundo, &usados);
                if (usados != segundo.size()) nivel = -1;
            } catch (...) {
            }
            if (nivel < Datos::mejorasIniciales().magia(primero) || nivel > 4)
                return mal("a spell level is from a new slot's to 4");
            c.magias[primero] = nivel;
        } else if (Ids::esTipoTorre(primero)) {
            if (!segundo.empty()) return mal("trailing words");
            // A base type is accepted but not stored, so it costs nothing in colmillos.
            if (!Ids::esTorreBase(primero)) c.torres.insert(primero);
        } else {
            return mal("neither a tower type, a spell nor a loadout");
        }
    }
    // The tree sells a type only to a slot that owns one of its prerequisites.
    for (const auto& t : c.torres) {
        const auto antes = Global::PropiedadesTorre(t).anterior;
        if (!antes) continue;
        bool alguna = false;
        // One prerequisite is enough, and a base type counts as owned. Each type in the set gets
        // this check, so a longer chain is verified link by link.
        for (const auto& a : *antes) alguna = alguna || Ids::esTorreBase(a) || c.torres.count(a);
        if (!alguna) {
            error = t + " needs one of its prerequisites";
            return std::nullopt;
        }
    }
    // Of the accepted tower loadouts only ACB has no M; CBM, for one, needs "magia" in the set.
    // With no loadout given nothing is found and the check passes.
    const bool magiaEnCombinacion = c.combinacionTorres.find('M') != std::string::npos;
    if (magiaEnCombinacion && !c.torres.count("magia")) {
        error = "the loadout " + c.combinacionTorres + " holds the magic tower, which is not bought";
        return std::nullopt;
    }
    const bool tiempo = c.combinacionMagias.find('T') != std::string::npos;
    // The lookup adds a 0 when the spell was not listed, but that 0 fails the test, so no returned
    // set carries the extra entry.
    if (tiempo && c.magias["tiempo"] < 1) {
        error = "the loadout " + c.combinacionMagias + " holds the time stop, which is not bought";
        return std::nullopt;
    }
    return c;
}

std::optional<Comprado> leerComprado(const std::string& archivo, std::string& error) {
    std::ifstream f(archivo);
    if (!f) {
        error = "cannot read " + archivo;
        return std::nullopt;
    }
    return leerComprado(f, error);
}

void aplicar(const Comprado& c, Partida& p) {
    // Starts from a new slot's upgrades, so whatever the slot had bought before is gone and a
    // second call does not pile up.
    p.mejoras = Datos::mejorasIniciales();
    for (const auto& t : c.torres) p.mejoras.torres[t] = true;
    for (const auto& [clave, nivel] : c.magias) p.mejoras.magias[clave] = nivel;
    if (!c.combinacionTorres.empty()) p.torres = c.combinacionTorres;
    if (!c.combinacionMagias.empty()) p.magias = c.combinacionMagias;
}

}  // namespace sim
