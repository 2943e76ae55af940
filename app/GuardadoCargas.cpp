// The save store: loads, read over the default values; what had to come from the defaults is
// written back.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

// Turns the stored rows into the settings, slot records and towers the game starts from. The
// public loads hand a waiting task to the place where statements run; cargar flushes held-back
// saves there, lengthens the busy wait and runs the matching reader. Settings and slot records
// begin as defaults and are overwritten field by field, with Lector collecting in faltan the names
// it could not use. Those two readers then send one group of repairs through enviar, but only
// after a read that succeeded. Towers are read without any repair.
Configuracion cargarConfiguracion() {
    Configuracion c = Datos::configuracionInicial(idiomaDispositivo());
    if (!g.db) return c;
    Sentencia q(g.db,
                "SELECT idioma, sonido, musica, numoleadas, supervivencia FROM configuracion "
                "WHERE id = ? ORDER BY rowid LIMIT 1");
    // Binds id 1, the settings row; the start-up write check uses id 0, so the two do not meet.
    q.entero(1, 1);
    if (q.fila()) {
        Lector l(q.st());
        l.palabra(0, "idioma", c.idioma, Ids::kIdiomas);
        l.interruptor(1, "sonido", c.sonido);
        l.interruptor(2, "musica", c.musica);
        l.entero(3, "numoleadas", c.numoleadas, 1, 100);
        l.interruptor(4, "supervivencia", c.supervivencia);
        if (!l.faltan.empty()) {
            decir("configuracion: missing or unusable " + unir(l.faltan) + "; using the defaults");
            enviar(Grupo{opConfiguracion(c)});
        }
    } else if (q.ok()) {
        decir("configuracion had no row; restored the defaults");
        // Captures c by value because a busy file can leave the group in gPendientes, to run after
        // this function has returned.
        enviar(Grupo{[c] { return insertarConfiguracion(c); }});
    }
    return c;
}
namespace {
// A read the file refused: the first-run records for now, and nothing written over the file.
Partidas noLeidas() {
    decir("partidas could not be read (" + razon() + "); the first-run records stand in, the file is left as it is");
    return Datos::partidasIniciales();
}
}  // namespace

Partidas cargarPartidas() {
    Partidas ps = Datos::partidasIniciales();
    if (!g.db) return ps;

    // One element more than there are slots, so a slot number from 1 up is its own index; element
    // 0 stays unused.
    std::array<bool, Partidas::kNumSlots + 1> visto{};
    std::vector<int> reescribir;
    // Messages are held until all three tables have been read. An early return through noLeidas
    // drops them, so no line claims a default was used for a record that is then discarded.
    std::vector<std::string> avisos;
    {
        Sentencia q(g.db, "SELECT " + lista(columnasDe("partidas")) + " FROM partidas ORDER BY rowid");
        const Columnas c(q.st());
        while (q.fila()) {
            long long slot = 0;
            // The range test must precede visto[slot] and ps.slot(): a stored 0 or 9 would
            // otherwise index outside the four slots.
            if (!Lector::leerEntero(q.st(), c("slot"), slot) || slot < 1 || slot > Partidas::kNumSlots) {
                avisos.push_back("partidas: ignored a row without a slot 1-4");
                continue;
            }
            // Rows come in rowid order, so the earliest row of a slot wins and a later one cannot
            // overwrite fields already read.
            if (visto[slot]) {
                avisos.push_back("partidas: ignored a second row for slot " + std::to_string(slot));
                continue;
            }
            visto[slot] = true;
            Partida& p = ps.slot(static_cast<int>(slot));
            Lector l(q.st(), &c);
            l.interruptor("creada", p.creada);
            l.cadena("nombre", p.nombre);
            l.cadena("fecha", p.fecha);
            l.entero("porcentaje", p.porcentaje, 0, 100);
            l.entero("nivel", p.nivel, 1, 13);
            l.interruptor("encurso", p.encurso);
            l.palabra("dificultad", p.dificultad, Ids::kDificultades);
            l.entero("oro", p.oro);
            l.entero("oleada", p.oleada);
            l.entero("vidas", p.vidas);
            l.palabra("torres", p.torres, Ids::kCombinacionesTorre);
            l.palabra("magias", p.magias, Ids::kCombinacionesMagia);
            l.entero("colmillos", p.colmillos);
            l.palabra("lastnivel", p.lastnivel, Ids::kNiveles);
            if (!l.faltan.empty()) {
                avisos.push_back("partidas slot " + std::to_string(slot) + ": missing or unusable " +
                                 unir(l.faltan) + "; using the defaults");
                // The row exists but has gaps, so it is listed for escribirPartida; slots with no
                // row at all are found through visto and inserted.
                reescribir.push_back(static_cast<int>(slot));
            }
        }
        // The loop also ends when a step fails. Slots filled so far are thrown away with ps, since
        // a half-read set would look like missing rows and trigger repairs over good data.
        if (!q.ok()) return noLeidas();
    }

    // Best fangs per (slot, level).
    std::set<std::pair<int, std::string>> nivelesVistos, nivelesMalos;
    {
        Sentencia q(g.db, "SELECT slot, nivel, colmillos FROM niveles ORDER BY rowid");
        const Columnas c(q.st());
        const int colNivel = c("nivel");
        while (q.fila()) {
            long long slot = 0;
            Lector l(q.st(), &c);
            // The order of the tests matters: colNivel must be a real column before its type is
            // asked for, and the value must be text before it is compared with the known levels.
            if (!Lector::leerEntero(q.st(), c("slot"), slot) || slot < 1 || slot > Partidas::kNumSlots ||
                colNivel < 0 || sqlite3_column_type(q.st(), colNivel) != SQLITE_TEXT || !Ids::esNivel(l.texto(colNivel)))
                continue;   // rows of nothing we know are left alone
            std::string nivel = l.texto(colNivel);
            auto clave = std::make_pair(static_cast<int>(slot), nivel);
            // insert reports false for a pair already seen, so of two rows for slot 2 and the same
            // level only the first is read.
            if (!nivelesVistos.insert(clave).second) continue;
            int& campo = ps.slot(clave.first).niveles[nivel];
            l.entero("colmillos", campo);
            // The pair is also in nivelesVistos, so a bad value leads to an UPDATE below and is
            // not counted as a missing row.
            if (!l.faltan.empty()) nivelesMalos.insert(clave);
        }
        if (!q.ok()) return noLeidas();
    }

    std::array<bool, Partidas::kNumSlots + 1> mejorasVistas{};
    std::vector<int> mejorasMalas;
    {
        Sentencia q(g.db, "SELECT " + lista(columnasDe("mejoras")) + " FROM mejoras ORDER BY rowid");
        const Columnas c(q.st());
        while (q.fila()) {
            long long slot = 0;
            // A repeated slot is skipped here without a message; the first row stands, as in
            // partidas.
            if (!Lector::leerEntero(q.st(), c("slot"), slot) || slot < 1 || slot > Partidas::kNumSlots ||
                mejorasVistas[slot])
                continue;
            mejorasVistas[slot] = true;
            Mejoras& m = ps.slot(static_cast<int>(slot)).mejoras;
            Lector l(q.st(), &c);
            for (auto t : Ids::kTiposTorre) {
                std::string tipo(t);
                l.interruptor(tipo.c_str(), m.torres[tipo]);
            }
            for (auto magia : Ids::kMagias) {
                std::string clave(magia);
                // Levels of magic run from 0 to 4; a stored 5 is out of range and puts the
                // column's name in faltan.
                l.entero(clave.c_str(), m.magias[clave], 0, 4);
            }
            if (!l.faltan.empty()) {
                avisos.push_back("mejoras slot " + std::to_string(slot) + ": missing or unusable " +
                                 unir(l.faltan) + "; using the defaults");
                mejorasMalas.push_back(static_cast<int>(slot));
            }
        }
        if (!q.ok()) return noLeidas();
    }

    // Write back whatever had to come from the defaults, so the file is complete again.
    for (const auto& a : avisos) decir(a);
    int nivelesFaltan = 0;
    // Checks each slot against each known level, so a slot with no rows in niveles adds the full
    // length of kNiveles to the count.
    for (int s = 1; s <= Partidas::kNumSlots; ++s)
        for (auto n : Ids::kNiveles)
            if (!nivelesVistos.count({s, std::string(n)})) ++nivelesFaltan;
    if (nivelesFaltan) decir("niveles: " + std::to_string(nivelesFaltan) + " rows missing; restored them with 0");
    if (!nivelesMalos.empty())
        decir("niveles: " + std::to_string(nivelesMalos.size()) + " unusable values; restored them with 0");

    bool hayQueEscribir = !reescribir.empty() || nivelesFaltan || !nivelesMalos.empty() || !mejorasMalas.empty();
    // Slots without a row appear in none of the lists above, so they are looked for separately.
    // Ignored rows alone do not cause a write.
    for (int s = 1; s <= Partidas::kNumSlots; ++s) hayQueEscribir = hayQueEscribir || !visto[s] || !mejorasVistas[s];
    if (!hayQueEscribir) return ps;

    // Everything is captured by value: the group may wait in gPendientes and be run again after a
    // rollback, long after these locals are gone. The result of enviar is not needed, as ps is
    // already complete in memory.
    enviar(Grupo{[ps, visto, mejorasVistas, nivelesVistos, nivelesMalos, reescribir, mejorasMalas] {
        bool bien = true;
        for (int s = 1; s <= Partidas::kNumSlots; ++s) {
            const Partida& p = ps.slot(s);
            if (!visto[s]) {
                decir("partidas had no row for slot " + std::to_string(s) + "; restored its defaults");
                // The call stands left of && so that it runs even when an earlier one failed. A
                // single false still makes bien false, and ejecutarGrupo then rolls back all the
                // repairs together.
                bien = insertarPartida(s, p, p.fecha) && bien;
            }
            if (!mejorasVistas[s]) {
                decir("mejoras had no row for slot " + std::to_string(s) + "; restored its defaults");
                bien = insertarMejoras(s, p.mejoras) && bien;
            }
            for (auto n : Ids::kNiveles)
                if (!nivelesVistos.count({s, std::string(n)})) bien = insertarNivel(s, n, 0) && bien;
        }
        // Passes the slot's own fecha, so a repair does not make the save look newly played.
        for (int s : reescribir) bien = escribirPartida(s, ps.slot(s), ps.slot(s).fecha) && bien;
        for (int s : mejorasMalas) bien = escribirMejoras(s, ps.slot(s).mejoras) && bien;
        for (const auto& [s, n] : nivelesMalos)
            bien = Sentencia(g.db, "UPDATE niveles SET colmillos = ? WHERE slot = ? AND nivel = ?")
                       .entero(1, 0)
                       .entero(2, s)
                       .texto(3, n)
                       .ejecutar() &&
                   bien;
        return bien;
    }});
    return ps;
}

}  // namespace Guardado::interno

namespace Guardado {

using namespace interno;

namespace {
// A load is waited for (at start-up, behind a loading screen): it first writes what a busy
// file refused, so that it reads every save made before it, and waits for another program as
// long as the opening does, since a refused read leaves the game without its progress.
template <class Leer>
void cargar(Leer&& leer) {
    if (g.db) {
        // Runs before the longer timeout is set, so retrying held-back saves uses the wait already
        // in force.
        vaciarPendientes();
        sqlite3_busy_timeout(g.db, kEsperaAlAbrir);
    }
    // Repairs sent by the reader also run under the long wait, because enviar executes them inside
    // this call.
    leer();
    // The timeout belongs to the connection and would otherwise stay long for the saves made
    // during play.
    if (g.db) sqlite3_busy_timeout(g.db, kEsperaEnJuego);
}
}  // namespace

Configuracion CargarConfiguracion() {
    leerIdioma();
    Configuracion c;
    // The lambdas write to c by reference, so the task must be waited for; with false, c could be
    // gone before the writer reached it.
    tarea([&] { cargar([&] { c = cargarConfiguracion(); }); }, true);
    return c;
}

Partidas CargarPartidas() {
    Partidas ps = Datos::partidasIniciales();
    // Waiting also places this load behind the writes already queued, so it sees them.
    tarea([&] { cargar([&] { ps = cargarPartidas(); }); }, true);
    return ps;
}

namespace {
std::vector<TorreGuardada> cargarTorres(int slot) {
    std::vector<TorreGuardada> v;
    Sentencia q(g.db, "SELECT id, tipo, i, j, x, y FROM torres WHERE slot = ? ORDER BY rowid");
    q.entero(1, slot);
    while (q.fila()) {
        // Odd values become neutral ones the battle recognises and skips (cell 0 is off the grid).
        sqlite3_stmt* st = q.st();
        Lector l(st);
        TorreGuardada t;
        std::vector<std::string> malos;
        if (sqlite3_column_type(st, 0) == SQLITE_TEXT) t.id = l.texto(0);
        else malos.emplace_back("id");
        if (sqlite3_column_type(st, 1) == SQLITE_TEXT) t.tipo = l.texto(1);
        else malos.emplace_back("tipo");
        long long n = 0;
        for (int k : {2, 3}) {
            // The limits are checked before the cast to int: -1 or 3000000000 leaves the field as
            // TorreGuardada sets it and adds its name to malos.
            if (Lector::leerEntero(st, k, n) && n >= 0 && n <= std::numeric_limits<int>::max())
                (k == 2 ? t.i : t.j) = static_cast<int>(n);
            else malos.emplace_back(k == 2 ? "i" : "j");
        }
        for (int k : {4, 5}) {
            int tipo = sqlite3_column_type(st, k);
            double d = 0;
            if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) d = sqlite3_column_double(st, k);
            // Text is refused even if it looks like a number, and so is an infinite REAL; either
            // way the coordinate becomes 0.
            if (!std::isfinite(d) || (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT)) {
                d = 0;
                malos.emplace_back(k == 4 ? "x" : "y");
            }
            (k == 4 ? t.x : t.y) = d;
        }
        // The tower is not in v yet, so size() + 1 is its row number counted from 1.
        if (!malos.empty())
            decir("torres slot " + std::to_string(slot) + ", row " + std::to_string(v.size() + 1) +
                  ": unusable " + unir(malos) + "; read as empty or 0");
        // A row with unusable values is still added, which keeps the stored order and count.
        v.push_back(std::move(t));
    }
    return v;
}
}  // namespace

std::vector<TorreGuardada> CargarTorres(int slot) {
    std::vector<TorreGuardada> v;
    // Checked in the caller's frame, so a closed store or a bad slot gives an empty list without
    // queuing a task.
    if (!g.db || !slotValido(slot, "CargarTorres")) return v;
    tarea([&] { cargar([&] { v = cargarTorres(slot); }); }, true);
    return v;
}

}  // namespace Guardado
