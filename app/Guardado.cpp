// The save store: default rows and the writes of the game.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

bool slotValido(int slot, const char* operacion) {
    if (slot >= 1 && slot <= Partidas::kNumSlots) return true;
    decir(std::string(operacion) + ": refused slot " + std::to_string(slot) + " (1-4)");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Default rows.

// The device's language, read on the game thread when the store opens or loads the settings.
std::string idiomaDispositivo() { return gIdioma; }
// Kept in gIdioma because seeding runs inside a store task, which may be on the writer thread,
// away from the device calls.
void leerIdioma() { gIdioma = std::string(Ids::idiomaDe(engine::device::language())); }

bool insertarConfiguracion(const Configuracion& c, int id) {
    // The six marks are written out by hand, so columnasDe must list id, idioma, sonido, musica,
    // numoleadas and supervivencia in this order.
    return Sentencia(g.db, "INSERT INTO configuracion (" + lista(columnasDe("configuracion")) +
                               ") VALUES (?, ?, ?, ?, ?, ?)")
        .entero(1, id)
        .texto(2, c.idioma)
        .texto(3, sw(c.sonido))
        .texto(4, sw(c.musica))
        .entero(5, c.numoleadas)
        .texto(6, sw(c.supervivencia))
        .ejecutar();
}

// Binds the 14 value columns of a `partidas` row at positions desde..desde+13.
void enlazarPartida(Sentencia& s, int k, const Partida& p, const std::string& fecha) {
    // The order must be that of columnasDe("partidas") after slot, since the INSERT and the UPDATE
    // both take their columns from that list. p.fecha is not read: the date written is the fecha
    // argument.
    s.texto(k, sw(p.creada))
        .texto(k + 1, p.nombre)
        .texto(k + 2, fecha)
        .entero(k + 3, p.porcentaje)
        .entero(k + 4, p.nivel)
        .texto(k + 5, sw(p.encurso))
        .texto(k + 6, p.dificultad)
        .entero(k + 7, p.oro)
        .entero(k + 8, p.oleada)
        .entero(k + 9, p.vidas)
        .texto(k + 10, p.torres)
        .texto(k + 11, p.magias)
        .entero(k + 12, p.colmillos)
        .texto(k + 13, p.lastnivel);
}

bool insertarPartida(int slot, const Partida& p, const std::string& fecha) {
    const auto& cols = columnasDe("partidas");
    Sentencia in(g.db, "INSERT INTO partidas (" + lista(cols) + ") VALUES (" + marcadores(cols.size()) + ")");
    in.entero(1, slot);
    enlazarPartida(in, 2, p, fecha);
    return in.ejecutar();
}

// Writes a whole `partidas` row; inserts it when the slot has none.
bool escribirPartida(int slot, const Partida& p, const std::string& fecha) {
    Sentencia up(g.db, "UPDATE partidas SET " + asignaciones(columnasDe("partidas")) + " WHERE slot = ?");
    enlazarPartida(up, 1, p, fecha);
    // The 14 values fill positions 1 to 14, which leaves 15 for the slot in the WHERE.
    up.entero(15, slot);
    if (!up.ejecutar()) return false;
    // SQLite counts a matched row as changed even when its values stay the same, so 0 changes
    // means that the slot has no row.
    return up.cambios() > 0 || insertarPartida(slot, p, fecha);
}

bool insertarNivel(int slot, std::string_view nivel, int colmillos) {
    return Sentencia(g.db, "INSERT INTO niveles (slot, nivel, colmillos) VALUES (?, ?, ?)")
        .entero(1, slot)
        .texto(2, nivel)
        .entero(3, colmillos)
        .ejecutar();
}

// Binds the towers first and then the spells, one position each from k on; the table's columns
// must follow the same order. A key absent from m is written as locked or level 0.
void enlazarMejoras(Sentencia& s, int k, const Mejoras& m) {
    for (auto t : Ids::kTiposTorre) s.texto(k++, sw(m.torre(std::string(t))));
    for (auto c : Ids::kMagias) s.entero(k++, m.magia(std::string(c)));
}

bool insertarMejoras(int slot, const Mejoras& m) {
    const auto& cols = columnasDe("mejoras");
    Sentencia in(g.db, "INSERT INTO mejoras (" + lista(cols) + ") VALUES (" + marcadores(cols.size()) + ")");
    in.entero(1, slot);
    enlazarMejoras(in, 2, m);
    return in.ejecutar();
}

bool escribirMejoras(int slot, const Mejoras& m) {
    const auto& cols = columnasDe("mejoras");
    Sentencia up(g.db, "UPDATE mejoras SET " + asignaciones(cols) + " WHERE slot = ?");
    enlazarMejoras(up, 1, m);
    // cols counts slot too: with n columns the values take 1 to n - 1 and the WHERE takes n.
    up.entero(static_cast<int>(cols.size()), slot);
    if (!up.ejecutar()) return false;
    return up.cambios() > 0 || insertarMejoras(slot, m);
}

// The slot's row of `mejoras` must exist before a single column of it is set.
bool asegurarMejoras(int slot) {
    Sentencia q(g.db, "SELECT 1 FROM mejoras WHERE slot = ? LIMIT 1");
    q.entero(1, slot);
    if (q.fila()) return true;
    // fila() is false both for no row and for a failed query; only the first may lead to an
    // insert.
    if (!q.ok()) return false;
    decir("mejoras had no row for slot " + std::to_string(slot) + "; restored its defaults");
    return insertarMejoras(slot, Datos::mejorasIniciales());
}

bool sembrar(std::string_view tabla) {
    if (tabla == "configuracion") return insertarConfiguracion(Datos::configuracionInicial(idiomaDispositivo()));
    if (tabla == "partidas") {
        for (int s = 1; s <= Partidas::kNumSlots; ++s)
            if (!insertarPartida(s, Datos::partidaInicial(s), "")) return false;
        return true;
    }
    if (tabla == "niveles") {
        for (auto nivel : Ids::kNiveles)
            for (int s = 1; s <= Partidas::kNumSlots; ++s)
                if (!insertarNivel(s, nivel, 0)) return false;
        return true;
    }
    if (tabla == "mejoras") {
        for (int s = 1; s <= Partidas::kNumSlots; ++s)
            if (!insertarMejoras(s, Datos::mejorasIniciales())) return false;
        return true;
    }
    return true;   // torres has no default rows
}

Operacion opConfiguracion(const Configuracion& c) {
    // Captures a copy, because the operation may run later on the writer thread or again after a
    // busy file, when the caller's record may have changed.
    return [c] {
        Sentencia up(g.db,
                     "UPDATE configuracion SET idioma = ?, sonido = ?, musica = ?, numoleadas = ?, "
                     "supervivencia = ? WHERE id = ?");
        up.texto(1, c.idioma).texto(2, sw(c.sonido)).texto(3, sw(c.musica)).entero(4, c.numoleadas).texto(5, sw(c.supervivencia));
        up.entero(6, 1);
        return up.ejecutar() && (up.cambios() > 0 || insertarConfiguracion(c));
    };
}

}  // namespace Guardado::interno

namespace Guardado {

using namespace interno;

std::string FechaCorta() {
    const engine::Date d = engine::device::localDate();
    return Ids::fechaCorta(d.year, d.month, d.day);
}

bool GuardarConfiguracion(const Configuracion& c) {
    if (!g.db) return false;
    return escribir(opConfiguracion(c));
}

namespace {
// A slot in use gets today's date; a slot not in use gets its default row, whatever the record holds.
bool escribirSlot(int slot, const Partida& p, const std::string& hoy) {
    if (p.creada) return escribirPartida(slot, p, hoy);
    Partida libre = Datos::partidaInicial(slot);
    // partidaInicial(4) comes with creada on, so without this line slot 4 would be stored as in
    // use although the record says otherwise.
    libre.creada = false;
    return escribirPartida(slot, libre, "");
}
}  // namespace

bool GuardarPartida(const Partida& p, int slot) {
    if (!g.db || !slotValido(slot, "GuardarPartida")) return false;
    // The date is taken now, on the caller's side, so a write that waits past midnight keeps the
    // day on which it was asked for.
    return escribir([p, slot, hoy = FechaCorta()] { return escribirSlot(slot, p, hoy); });
}

bool BorrarMejoras(int slot) {
    if (!g.db || !slotValido(slot, "BorrarMejoras")) return false;
    return escribir([slot] {
        // An UPDATE that finds no row still succeeds, so the row must be there first.
        if (!asegurarMejoras(slot)) return false;
        // The base types are left out: they keep what they hold.
        const Mejoras inicial = Datos::mejorasIniciales();
        std::string sets;
        for (auto t : Ids::kTiposTorre)
            if (!Ids::esTorreBase(t)) sets += "\"" + std::string(t) + "\" = ?, ";
        for (auto c : Ids::kMagias) sets += "\"" + std::string(c) + "\" = ?, ";
        Sentencia up(g.db, "UPDATE mejoras SET " + sets.substr(0, sets.size() - 2) + " WHERE slot = ?");
        // These loops must visit the columns in the order and with the filter used for the SET
        // text, as only k ties a value to its column. After them k is the position of the slot.
        int k = 1;
        for (auto t : Ids::kTiposTorre)
            if (!Ids::esTorreBase(t)) up.texto(k++, sw(false));
        // Spells go back to their first-run levels, not all to 0: heroe, meteoritos and mina to 1,
        // tiempo to 0.
        for (auto c : Ids::kMagias) up.entero(k++, inicial.magia(std::string(c)));
        return up.entero(k, slot).ejecutar();
    });
}

bool BorrarColmillos(int slot) {
    if (!g.db || !slotValido(slot, "BorrarColmillos")) return false;
    return escribir([slot] {
        return Sentencia(g.db, "UPDATE niveles SET colmillos = ? WHERE slot = ?").entero(1, 0).entero(2, slot).ejecutar();
    });
}

// Overwrites what is stored, even with a lower number, so the caller decides what counts as the
// best.
bool GuardarColmillos(int slot, const std::string& nivel, int colmillos) {
    if (!g.db || !slotValido(slot, "GuardarColmillos")) return false;
    if (!Ids::esNivel(nivel)) {
        decir("GuardarColmillos: refused unknown level id \"" + nivel + "\"");
        return false;
    }
    engine::print("UPDATE niveles SET colmillos = " + std::to_string(colmillos) + " WHERE slot = " +
                  std::to_string(slot) + " AND nivel = '" + nivel + "'");
    return escribir([slot, nivel, colmillos] {
        Sentencia up(g.db, "UPDATE niveles SET colmillos = ? WHERE slot = ? AND nivel = ?");
        up.entero(1, colmillos).entero(2, slot).texto(3, nivel);
        return up.ejecutar() && (up.cambios() > 0 || insertarNivel(slot, nivel, colmillos));
    });
}

// nivel is the level to store, not an increment: 3 gives level 3 whatever the slot had before.
bool SubirMagia(int slot, const std::string& clave, int nivel) {
    if (!g.db || !slotValido(slot, "SubirMagia")) return false;
    int k = Ids::indiceEn(Ids::kMagias, clave);
    if (k < 0) {
        decir("SubirMagia: refused unknown spell key \"" + clave + "\"");
        return false;
    }
    if (nivel < 0 || nivel > 4) {
        decir("SubirMagia: refused level " + std::to_string(nivel) + " for " + clave + " (0-4)");
        return false;
    }
    // A column name cannot be bound to a mark, so it goes into the SQL text; taking it from the
    // Ids table after the lookup keeps other text out of the statement.
    const std::string columna(Ids::kMagias[static_cast<std::size_t>(k)]);
    return escribir([slot, columna, nivel] {
        return asegurarMejoras(slot) &&
               Sentencia(g.db, "UPDATE mejoras SET \"" + columna + "\" = ? WHERE slot = ?")
                   .entero(1, nivel)
                   .entero(2, slot)
                   .ejecutar();
    });
}

bool DesbloquearTorre(int slot, const std::string& tipo) {
    if (!g.db || !slotValido(slot, "DesbloquearTorre")) return false;
    int k = Ids::indiceEn(Ids::kTiposTorre, tipo);
    if (k < 0) {
        decir("DesbloquearTorre: refused unknown tower type \"" + tipo + "\"");
        return false;
    }
    const std::string columna(Ids::kTiposTorre[static_cast<std::size_t>(k)]);
    return escribir([slot, columna] {
        return asegurarMejoras(slot) &&
               Sentencia(g.db, "UPDATE mejoras SET \"" + columna + "\" = ? WHERE slot = ?")
                   .texto(1, sw(true))
                   .entero(2, slot)
                   .ejecutar();
    });
}

namespace {
// Reuses one prepared statement for the whole list. It opens no transaction itself, so it must run
// inside an operation given to escribir, else a failure halfway would leave the first towers
// stored.
bool insertarTorres(int slot, const std::vector<TorreGuardada>& torres) {
    if (torres.empty()) return true;
    Sentencia in(g.db, "INSERT INTO torres (slot, id, tipo, i, j, x, y) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const auto& t : torres) {
        if (!in.ok()) return false;
        // SQLite refuses to bind to a statement that has been stepped until it is reset; on the
        // first round the reset does nothing. All seven positions are bound again, so nothing
        // carries over from the tower before.
        sqlite3_reset(in.st());
        in.entero(1, slot).texto(2, t.id).texto(3, t.tipo).entero(4, t.i).entero(5, t.j).numero(6, t.x).numero(7, t.y);
        if (!in.ejecutar()) return false;
    }
    return true;
}
bool borrarTorres(int slot) {
    return Sentencia(g.db, "DELETE FROM torres WHERE slot = ?").entero(1, slot).ejecutar();
}
}  // namespace
// Adds to the towers already stored and removes none; to replace them, call BorrarTorres first or
// use GuardarOleada.
bool GuardarTorres(int slot, const std::vector<TorreGuardada>& torres) {
    if (!g.db || !slotValido(slot, "GuardarTorres")) return false;
    return escribir([slot, torres] { return insertarTorres(slot, torres); });
}

bool BorrarTorres(int slot) {
    if (!g.db || !slotValido(slot, "BorrarTorres")) return false;
    return escribir([slot] { return borrarTorres(slot); });
}

bool GuardarOleada(int slot, const Partida& p, const std::vector<TorreGuardada>& torres) {
    if (!g.db || !slotValido(slot, "GuardarOleada")) return false;
    const bool bien = escribir([slot, p, torres, hoy = FechaCorta()] {
        // The inner helpers are used, not the public writers, so that the three steps form one
        // operation. Old towers go before the new ones are inserted, and && stops at the first
        // failure.
        return borrarTorres(slot) && escribirSlot(slot, p, hoy) && insertarTorres(slot, torres);
    });
    if (!bien && gAgrupando == 0)
        decir("the wave-start save of slot " + std::to_string(slot) + " is not in the file yet; the previous save stands");
    return bien;
}

}  // namespace Guardado
