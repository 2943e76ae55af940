/*
 * Turns a script into orders sorted by time and plays them against the running battle as finger
 * gestures. leerGuion does all the parsing and refuses the whole script at the first bad line.
 * After that avanzar is called once a frame: it moves the clock, passes due orders to ejecutar and
 * gives the finger its share of time. siguiente_ is the first order not yet passed, and hecha_
 * marks the later ones already carried out, so together they keep an order from being played
 * twice.
 */
#include "tools/sim/Guion.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/Fabrica.h"
#include "engine/core.h"
#include "level/Juego.h"

namespace sim {

namespace {

// Linea also covers a last line without a line end; Fin means nothing was left to read. The other
// two mean reading stopped at a bound, in the line or in the whole script.
enum class Lectura { Linea, Fin, Larga, Grande };

// The next line, read no further than the bounds allow: a stream with no end (a device, a
// pipe) or with no line ends must not be read forever.
Lectura leerLinea(std::istream& in, std::string& linea, std::size_t& leidos) {
    linea.clear();
    for (auto c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
        // leidos belongs to the caller and runs on from line to line, so this bounds the script
        // and not the line. Line ends count too: 1048576 bytes pass and the next one is refused.
        if (++leidos > kMaxBytesGuion) return Lectura::Grande;
        if (c == '\n') return Lectura::Linea;
        // Tested after the line end, so a line of exactly 1000 characters still passes.
        if (linea.size() >= kMaxLineaGuion) return Lectura::Larga;
        linea += static_cast<char>(c);
    }
    return linea.empty() ? Lectura::Fin : Lectura::Linea;
}

}  // namespace

std::optional<std::vector<Orden>> leerGuion(std::istream& in, std::string& error) {
    std::vector<Orden> v;
    std::string linea;
    int numero = 0;
    std::size_t leidos = 0;
    for (Lectura r; (r = leerLinea(in, linea, leidos)) != Lectura::Fin;) {
        ++numero;
        if (r == Lectura::Larga) {
            error = "line " + std::to_string(numero) + ": longer than " + std::to_string(kMaxLineaGuion) + " characters";
            return std::nullopt;
        }
        if (r == Lectura::Grande) {
            error = "the script is longer than " + std::to_string(kMaxBytesGuion) + " bytes";
            return std::nullopt;
        }
        std::istringstream s(linea);
        Orden o;
        o.linea = numero;
        std::string primero;
        if (!(s >> primero) || primero[0] == '#') continue;
        auto mal = [&](const std::string& por) {
            error = "line " + std::to_string(numero) + ": " + por + ": " + linea;
            return std::nullopt;
        };
        try {
            std::size_t usados = 0;
            o.ms = std::stod(primero, &usados);
            // "1000x" is refused because only four of its five characters are used. stod also
            // accepts "inf" and "nan": the first would never come due and the second would break
            // the ordering the sort depends on.
            if (usados != primero.size() || !std::isfinite(o.ms) || o.ms < 0) return mal("bad time");
        } catch (...) {
            return mal("bad time");
        }
        if (!(s >> o.accion)) return mal("no order");
        if (o.accion == "place") {
            if (!(s >> o.tipo >> o.i >> o.j)) return mal("place wants a type and a cell");
        } else if (o.accion == "upgrade") {
            if (!(s >> o.i >> o.j)) return mal("upgrade wants a cell");
            // The number may be left out: "5000 upgrade 3 4" means the first upgrade. n is set
            // again because a failed read can overwrite it.
            if (!(s >> o.n)) o.n = 1;
            if (o.n != 1 && o.n != 2) return mal("upgrade is 1 or 2");
        } else if (o.accion == "sell") {
            if (!(s >> o.i >> o.j)) return mal("sell wants a cell");
        } else if (o.accion == "spell") {
            if (!(s >> o.n >> o.i >> o.j)) return mal("spell wants a button and a cell");
            if (o.n < 1 || o.n > 3) return mal("spell is 1, 2 or 3");
        } else if (o.accion == "speed") {
            if (!(s >> o.n) || (o.n != 0 && o.n != 1 && o.n != 4)) return mal("speed is 0, 1 or 4");
        } else {
            return mal("unknown order");
        }
        std::string resto;
        if (s >> resto) return mal("trailing words");
        v.push_back(std::move(o));
    }
    // The file need not be in time order. Orders with equal times keep their order in the file,
    // and linea still names the original line in messages.
    std::stable_sort(v.begin(), v.end(), [](const Orden& a, const Orden& b) { return a.ms < b.ms; });
    return v;
}

std::optional<std::vector<Orden>> leerGuion(const std::string& archivo, std::string& error) {
    std::error_code ec;
    // On some platforms a folder opens like a file and only fails on reading, which would look
    // like an empty script.
    if (std::filesystem::is_directory(archivo, ec)) {
        error = archivo + " is a folder";
        return std::nullopt;
    }
    std::ifstream f(archivo, std::ios::binary);
    if (!f) {
        error = "cannot read " + archivo;
        return std::nullopt;
    }
    auto v = leerGuion(f, error);
    // A read error ends the character loop just as the end of the file does. Without this check
    // the part read so far would pass for the whole script.
    if (v && f.bad()) {
        error = "cannot read " + archivo;
        return std::nullopt;
    }
    return v;
}

namespace {
// Needs a running battle: control() is used without a check, so callers test it first.
std::shared_ptr<Torre> torreEn(int i, int j) {
    for (auto& t : Juego::control()->torres)
        if (t && t->i == i && t->j == j) return t;
    return nullptr;
}

// What a build or an upgrade order costs; 0 for the other orders and for the ones that will
// be refused anyway (they must not hold the script up).
int precio(const Orden& o) {
    const auto& tipos = Juego::torresDisponibles();
    if (o.accion == "place") {
        std::string tipo = o.tipo;
        if (tipo.size() == 1 && tipo[0] >= '1' && tipo[0] <= '5') {
            // Places count from 1, so "3" is tipos[2].
            const auto k = static_cast<std::size_t>(tipo[0] - '1');
            if (k >= tipos.size()) return 0;
            tipo = tipos[k];
        }
        return Fabrica::CosteTorre(tipo);
    }
    if (o.accion == "upgrade") {
        auto t = torreEn(o.i, o.j);
        if (!t || static_cast<int>(t->info.upgrades.size()) < o.n) return 0;
        return Fabrica::CosteTorre(t->info.upgrades[static_cast<std::size_t>(o.n - 1)]);
    }
    return 0;
}
}  // namespace

void Guion::avanzar(double msReales) {
    const Control* control = Juego::control();
    // With the speed at 0 the clock runs on real time, or a "speed 1" order meant to end a pause
    // would never come due. A 16 ms frame adds 64 at speed 4, and 16 while paused.
    const double escala = control && control->timeScale > 0 ? control->timeScale : 1;
    reloj_ += msReales * escala;
    auto espera = [&](const Orden& o) {
        // Only orders with a price wait. A busy finger holds them as well, since the gold its
        // order will take may not have been paid yet. Without a battle, or once it is over,
        // nothing waits, and ejecutar lets the orders go by without effect.
        return control && !Juego::isOver() && precio(o) > 0 && (dedo_.ocupado() || control->oro < precio(o));
    };
    while (siguiente_ < ordenes_.size() && ordenes_[siguiente_].ms <= reloj_) {
        const Orden& o = ordenes_[siguiente_];
        // A player saves up: an order that costs more than the gold there is (or than the gold
        // an order still under the finger leaves) waits, and the builds after it with it.
        if (espera(o)) break;
        // An order cast early is stepped over here, not repeated.
        if (!hecha_[siguiente_]) ejecutar(o);
        ++siguiente_;
    }
    // Saving up does not stop a player casting: spells and speed taps now due go ahead of
    // the builds still waiting for their gold.
    for (std::size_t k = siguiente_; k < ordenes_.size() && ordenes_[k].ms <= reloj_; ++k) {
        const std::string& accion = ordenes_[k].accion;
        if (hecha_[k] || (accion != "spell" && accion != "speed")) continue;
        ejecutar(ordenes_[k]);
        // siguiente_ stays on the waiting build, so the mark is what tells the loop above that
        // this order is done.
        hecha_[k] = true;
    }
    // The finger gets real time, not game time, so the battle's speed does not shorten its
    // gestures and they go on during a pause. It advances on each call, even when no order is due.
    dedo_.avanzar(msReales);
}

void Guion::ejecutar(const Orden& o) {
    if (!Juego::control() || Juego::isOver()) return;
    const auto& tipos = Juego::torresDisponibles();
    const std::string donde = "script line " + std::to_string(o.linea) + ": ";
    if (o.accion == "speed") {
        const InterfazJuego* hud = Juego::interfaz();
        if (!hud) return;
        const engine::ObjectPtr& boton = o.n == 0 ? hud->pause : o.n == 4 ? hud->forward : hud->play;
        if (!boton || !(boton->alpha > 0)) return;   // already at that speed
        // The finger may be busy, so the position is asked for through a function rather than
        // fixed now. The weak pointer does not keep the button alive; if it has gone by then, the
        // point lies far off the stage.
        std::weak_ptr<engine::DisplayObject> debil = boton;
        dedo_.tocar([debil] {
            auto b = debil.lock();
            return b ? engine::Point{b->x, b->y} : engine::Point{-1000, -1000};
        });
    } else if (o.accion == "place") {
        std::string tipo = o.tipo;
        if (tipo.size() == 1 && tipo[0] >= '1' && tipo[0] <= '5') tipo = tipos[static_cast<std::size_t>(tipo[0] - '1')];
        auto it = std::find(tipos.begin(), tipos.end(), tipo);
        if (it == tipos.end()) {
            engine::print(donde + tipo + " is not in the loadout");
            return;
        }
        // The finger takes the place counted from 1: a type found at index 2 is place 3.
        dedo_.colocar(static_cast<int>(it - tipos.begin()) + 1, o.i, o.j);
    } else if (o.accion == "spell") {
        dedo_.hechizo(o.n, o.i, o.j);
    } else if (o.accion == "sell") {
        // The cell is looked up when the order comes due, not when the finger gets to it. An order
        // for an empty cell is reported and dropped, not tried again.
        if (!torreEn(o.i, o.j)) {
            engine::print(donde + "no tower there");
            return;
        }
        dedo_.vender(o.i, o.j);
    } else if (o.accion == "upgrade") {
        auto t = torreEn(o.i, o.j);
        if (!t) {
            engine::print(donde + "no tower there");
            return;
        }
        const auto& ups = t->info.upgrades;
        // An upgrade with an empty name counts as missing, just like one past the end of the list.
        if (static_cast<int>(ups.size()) < o.n || ups[static_cast<std::size_t>(o.n - 1)].empty()) {
            engine::print(donde + "no such upgrade");
            return;
        }
        dedo_.mejorar(o.i, o.j, o.n);
    }
}

}  // namespace sim
