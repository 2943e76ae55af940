#include "app/Guardado.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif
#include <utility>

#include <unistd.h>

#include "engine/core.h"
#include "engine/device.h"

namespace Guardado {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Fixed column lists: the only names ever placed in a statement's text.

constexpr std::string_view kTablas[] = {"configuracion", "partidas", "niveles", "mejoras", "torres"};

const std::vector<std::string>& columnasDe(std::string_view tabla) {
    static const std::vector<std::string> config = {"id", "idioma", "sonido", "musica", "numoleadas",
                                                    "supervivencia"};
    static const std::vector<std::string> partidas = {
        "slot", "creada", "nombre", "fecha", "porcentaje", "nivel", "encurso", "dificultad",
        "oro", "oleada", "vidas", "torres", "magias", "colmillos", "lastnivel"};
    static const std::vector<std::string> niveles = {"slot", "nivel", "colmillos"};
    static const std::vector<std::string> mejoras = [] {
        std::vector<std::string> c = {"slot"};
        for (auto t : Ids::kTiposTorre) c.emplace_back(t);
        for (auto m : Ids::kMagias) c.emplace_back(m);
        return c;
    }();
    static const std::vector<std::string> torres = {"slot", "id", "tipo", "i", "j", "x", "y"};
    if (tabla == "configuracion") return config;
    if (tabla == "partidas") return partidas;
    if (tabla == "niveles") return niveles;
    if (tabla == "mejoras") return mejoras;
    return torres;
}

std::string lista(const std::vector<std::string>& cols) {
    std::string s;
    for (const auto& c : cols) s += (s.empty() ? "\"" : ", \"") + c + '"';
    return s;
}

// "c1" = ?, "c2" = ?, ... for every column but the first (the slot).
std::string asignaciones(const std::vector<std::string>& cols) {
    std::string s;
    for (std::size_t k = 1; k < cols.size(); ++k) s += (k > 1 ? ", \"" : "\"") + cols[k] + "\" = ?";
    return s;
}

std::string marcadores(std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += k ? ", ?" : "?";
    return s;
}

const char* sw(bool b) { return b ? "true" : "false"; }

// ---------------------------------------------------------------------------------------------
// Where the statements run. Off the browser build one thread of its own owns the connection:
// every operation is a task in one ordered queue, so that a write never holds up a frame and a
// load still sees every write made before it. The game thread waits only for loads, opening
// and closing. The browser build has no threads: there a task runs in the caller's frame.

// Console lines and commits of the writer, handed to the game thread at its next call.
std::mutex gAvisosM;
std::vector<std::string> gAvisos;
int gConfirmadas = 0;
std::function<void()> gAlConfirmar;   // game thread only

#ifndef __EMSCRIPTEN__
std::thread::id gIdEscritor;   // set while the writer runs
bool gUsarHilo = true;
bool enElEscritor() { return gIdEscritor != std::thread::id() && std::this_thread::get_id() == gIdEscritor; }
#else
bool enElEscritor() { return false; }
#endif

void decir(const std::string& linea) {
    if (enElEscritor()) {
        std::lock_guard<std::mutex> l(gAvisosM);
        gAvisos.push_back("Guardado: " + linea);
        return;
    }
    engine::print("Guardado: " + linea);
}

void anotarConfirmada() {
    std::lock_guard<std::mutex> l(gAvisosM);
    ++gConfirmadas;
}

// On the game thread: the writer's console lines, then the commit hook once per commit.
void despachar() {
    std::vector<std::string> avisos;
    int confirmadas = 0;
    {
        std::lock_guard<std::mutex> l(gAvisosM);
        avisos.swap(gAvisos);
        std::swap(confirmadas, gConfirmadas);
    }
    for (const auto& a : avisos) engine::print(a);
    if (gAlConfirmar)
        for (int k = 0; k < confirmadas; ++k) gAlConfirmar();
}

// ---------------------------------------------------------------------------------------------
// Connection state.

struct Estado {
    sqlite3* db = nullptr;
    std::string ruta;     // "" in memory
    long pasos = 0;       // progress ticks of the running statement
};
Estado g;

// A hostile file may carry triggers that loop; every statement gets a bounded budget.
constexpr int kPasosPorTick = 1000;
constexpr long kTicksMaximos = 5000;   // 5 million virtual-machine steps

int alProgresar(void*) { return ++g.pasos > kTicksMaximos ? 1 : 0; }

// Waiting for another program that holds the file: at start-up a while, during play far less
// than a frame per statement, so a busy file makes a save fail quickly and the next one retries.
constexpr int kEsperaAlAbrir = 2000;   // ms
constexpr int kEsperaEnJuego = 4;      // ms

bool esErrorDeArchivo(int codigo) {
    switch (codigo & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// Failures of the moment or of the place (not of the file's content): the file is kept as it is.
bool esErrorDeEscritura(int codigo) {
    switch (codigo & 0xff) {
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// The last failure's code and SQLite's words for it, kept as they were at that moment: later
// statements that succeed (a finalize, a rollback) reset what sqlite3_errmsg says.
int gUltimoCodigo = SQLITE_OK;
std::string gUltimoMotivo;

std::string razon() {
    if (g.db && sqlite3_extended_errcode(g.db) != SQLITE_OK) return sqlite3_errmsg(g.db);
    return gUltimoMotivo.empty() ? std::string(sqlite3_errstr(gUltimoCodigo)) : gUltimoMotivo;
}

// Worst error seen since the last reset; lets AbrirBD tell a bad file from an unwritable one.
int gPeorError = SQLITE_OK;
void anotar(int codigo) {
    if (esErrorDeArchivo(codigo)) gPeorError = codigo;
    else if (gPeorError == SQLITE_OK || (!esErrorDeArchivo(gPeorError) && esErrorDeEscritura(codigo)))
        gPeorError = codigo;
}

// One prepared statement. Values are only ever bound.
class Sentencia {
public:
    Sentencia(sqlite3* db, std::string sql) : db_(db), sql_(std::move(sql)) {
        if (!db_) return;
        int rc = sqlite3_prepare_v2(db_, sql_.c_str(), -1, &st_, nullptr);
        if (rc != SQLITE_OK) {
            fallo(rc);
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }
    ~Sentencia() { sqlite3_finalize(st_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    bool ok() const { return st_ != nullptr && !fallida_; }

    Sentencia& texto(int k, std::string_view v) {
        if (st_) comprobar(sqlite3_bind_text(st_, k, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Sentencia& entero(int k, long long v) {
        if (st_) comprobar(sqlite3_bind_int64(st_, k, v));
        return *this;
    }
    Sentencia& valor(int k, const sqlite3_value* v) {
        if (st_) comprobar(sqlite3_bind_value(st_, k, v));
        return *this;
    }
    Sentencia& numero(int k, double v) {
        // Whole numbers are stored as integers, others as reals.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
            return entero(k, static_cast<long long>(v));
        if (st_) comprobar(sqlite3_bind_double(st_, k, v));
        return *this;
    }

    // True while a row is there; false at the end or on failure (reported).
    bool fila() {
        if (!ok()) return false;
        g.pasos = 0;
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fallo(rc);
        return false;
    }
    // Runs a statement that returns no rows.
    bool ejecutar() {
        if (!ok()) return false;
        while (fila()) {
        }
        return !fallida_;
    }
    int cambios() const { return db_ ? sqlite3_changes(db_) : 0; }

    sqlite3_stmt* st() const { return st_; }

private:
    void comprobar(int rc) {
        if (rc != SQLITE_OK) fallo(rc);
    }
    void fallo(int rc) {
        fallida_ = true;
        anotar(rc);
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (msg == sqlite3_errstr(SQLITE_OK)) msg = sqlite3_errstr(rc);
        gUltimoMotivo = msg;
        gUltimoCodigo = rc;
        std::string sql = sql_.size() > 80 ? sql_.substr(0, 77) + "..." : sql_;
        decir("statement failed (" + msg + "): " + sql);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::string sql_;
    bool fallida_ = false;
};

bool ejecutar(const std::string& sql) { return Sentencia(g.db, sql).ejecutar(); }

// Transactions this module has open: the start-up check's, then any savepoints inside it.
int gProfundidad = 0;

// Ends a transaction that is still open at the outermost level, so that nothing written later
// rides in it and is lost at the close.
void cerrarTransaccionPerdida(const char* cuando) {
    if (gProfundidad > 0 || sqlite3_get_autocommit(g.db)) return;
    ejecutar("ROLLBACK");
    decir(std::string(cuando) + (sqlite3_get_autocommit(g.db) ? "; rolled it back, nothing of it was kept"
                                                              : "; even the rollback failed"));
}

// In the rollback-journal mode a commit is final when the journal is unlinked; EXTRA also
// syncs the folder after that, so a power cut cannot bring the journal back and undo the
// save. Kept over WAL: one file to set aside or copy, and readers never need shared memory.
// The pragma reads the schema, so a file locked by another program refuses it: until it
// holds, it is set again before every write.
bool gSincronia = false;
bool gSincroniaAvisada = false;

void asegurarSincronia() {
    if (gSincronia || !g.db || !sqlite3_get_autocommit(g.db)) return;
    if (ejecutar("PRAGMA synchronous = EXTRA")) {
        Sentencia q(g.db, "PRAGMA synchronous");
        gSincronia = q.fila() && sqlite3_column_int(q.st(), 0) == 3;
    }
    if (gSincronia) {
        if (gSincroniaAvisada) decir("the folder sync after each commit is set now");
        gSincroniaAvisada = false;
    } else if (!gSincroniaAvisada) {
        gSincroniaAvisada = true;
        decir("cannot set the folder sync after each commit (" + razon() + "); trying again before the next write");
    }
}

// A write: statements run inside a transaction the caller has open. It is kept until its
// transaction commits, so that a busy file can have it run again.
using Operacion = std::function<bool()>;
using Grupo = std::vector<Operacion>;

int gAgrupando = 0;            // depth of EnUnaTransaccion
Grupo gAbierto;                // the writes made inside the outermost one so far
std::deque<Grupo> gPendientes; // refused for the moment, in the order they were made

enum class Escrito { Hecho, Aplazado, Perdido };

// Whether a failure can pass: a busy or locked file, a full disk, a place not writable now.
bool pasajero(int codigo) { return esErrorDeEscritura(codigo); }

// One transaction for the whole group: every write of it is kept, or none.
Escrito ejecutarGrupo(const Grupo& grupo) {
    if (!g.db) return Escrito::Perdido;
    cerrarTransaccionPerdida("a transaction had been left open");
    asegurarSincronia();
    gUltimoCodigo = SQLITE_OK;
    gUltimoMotivo.clear();
    bool bien = ejecutar("BEGIN IMMEDIATE");
    if (bien) {
        ++gProfundidad;
        for (const auto& op : grupo)
            if (!(bien = op())) break;
        --gProfundidad;
        if (bien && ejecutar("COMMIT") && sqlite3_get_autocommit(g.db)) return Escrito::Hecho;
    }
    const int codigo = gUltimoCodigo;
    // A commit that failed (a busy file) leaves the transaction open: undo it whole.
    if (!sqlite3_get_autocommit(g.db)) ejecutar("ROLLBACK");
    if (!sqlite3_get_autocommit(g.db)) decir("even the rollback failed");
    return pasajero(codigo) ? Escrito::Aplazado : Escrito::Perdido;
}

// Writes what is waiting, oldest first; stops at the first that the file still refuses.
bool vaciarPendientes() {
    while (!gPendientes.empty()) {
        const Escrito r = ejecutarGrupo(gPendientes.front());
        if (r == Escrito::Aplazado) return false;
        if (r == Escrito::Perdido) {
            decir("a save kept for a busy file failed for good; it is dropped");
        } else {
            anotarConfirmada();
            decir("a save kept for a busy file is written now");
        }
        gPendientes.pop_front();
    }
    return true;
}

// Sends one group to the file after whatever is waiting; true once it is committed.
bool enviar(Grupo grupo) {
    if (!g.db || grupo.empty()) return false;
    if (!vaciarPendientes()) {
        gPendientes.push_back(std::move(grupo));
        decir("the file is still busy; this save waits with " + std::to_string(gPendientes.size() - 1) +
              " before it and is written at the next save");
        return false;
    }
    switch (ejecutarGrupo(grupo)) {
        case Escrito::Hecho: anotarConfirmada(); return true;
        case Escrito::Aplazado:
            gPendientes.push_back(std::move(grupo));
            decir("transaction refused for now (" + razon() + "); nothing of it is in the file yet, it is written again at the next save");
            return false;
        case Escrito::Perdido: break;
    }
    decir("transaction could not be committed (" + razon() + "); nothing of it was kept");
    return false;
}

#ifndef __EMSCRIPTEN__
// Defined after everything its tasks touch, so that a writer still running when the program
// ends is stopped before any of it goes.
struct Escritor {
    std::mutex m;
    std::condition_variable hay;     // a task, or the stop
    std::condition_variable hecho;   // a task done
    std::deque<std::function<void()>> cola;
    bool parar = false;
    std::thread hilo;
    ~Escritor() {
        if (!hilo.joinable()) return;
        {
            std::lock_guard<std::mutex> l(m);
            parar = true;
        }
        hay.notify_all();
        hilo.join();
    }
};
Escritor gEscritor;

// The writer's loop: tasks in order; while a busy file holds writes back, they are tried again
// a little later each time, so nothing waits for the game's next call.
void bucleEscritor() {
    using reloj = std::chrono::steady_clock;
    constexpr auto kPrimera = std::chrono::milliseconds(20);
    auto espera = std::chrono::milliseconds(kPrimera);
    auto proximo = reloj::now();
    std::unique_lock<std::mutex> l(gEscritor.m);
    for (;;) {
        if (!gPendientes.empty() && reloj::now() >= proximo) {
            l.unlock();
            vaciarPendientes();
            l.lock();
            espera = gPendientes.empty() ? kPrimera : std::min(espera * 2, std::chrono::milliseconds(1000));
            proximo = reloj::now() + espera;
            continue;
        }
        if (gEscritor.cola.empty()) {
            if (gEscritor.parar) return;
            if (gPendientes.empty()) gEscritor.hay.wait(l);
            else gEscritor.hay.wait_until(l, proximo);
            continue;
        }
        auto tarea = std::move(gEscritor.cola.front());
        gEscritor.cola.pop_front();
        const bool habia = !gPendientes.empty();
        l.unlock();
        tarea();
        l.lock();
        if (!habia && !gPendientes.empty()) {
            espera = kPrimera;
            proximo = reloj::now() + espera;
        }
        gEscritor.hecho.notify_all();
    }
}

void arrancarEscritor() {
    if (!gUsarHilo || gEscritor.hilo.joinable()) return;
    gEscritor.parar = false;
    gEscritor.hilo = std::thread(bucleEscritor);
    gIdEscritor = gEscritor.hilo.get_id();
}

void pararEscritor() {
    if (!gEscritor.hilo.joinable()) return;
    {
        std::lock_guard<std::mutex> l(gEscritor.m);
        gEscritor.parar = true;
    }
    gEscritor.hay.notify_all();
    gEscritor.hilo.join();
    gEscritor.hilo = std::thread();
    gIdEscritor = {};
}
#endif

// Runs a task where the statements run: queued for the writer (the game thread waits for it
// only when told to), or at once.
void tarea(std::function<void()> f, bool esperar) {
#ifndef __EMSCRIPTEN__
    if (gEscritor.hilo.joinable()) {
        std::unique_lock<std::mutex> l(gEscritor.m);
        if (!esperar) {
            gEscritor.cola.push_back(std::move(f));
            l.unlock();
            gEscritor.hay.notify_one();
        } else {
            bool listo = false;
            gEscritor.cola.push_back([&] {
                f();
                std::lock_guard<std::mutex> g2(gEscritor.m);
                listo = true;
            });
            gEscritor.hay.notify_one();
            gEscritor.hecho.wait(l, [&] { return listo; });
            l.unlock();
        }
        despachar();
        return;
    }
#endif
    (void)esperar;
    f();
    despachar();
}

bool conHilo() {
#ifndef __EMSCRIPTEN__
    return gEscritor.hilo.joinable();
#else
    return false;
#endif
}

// A write of the public interface: inside EnUnaTransaccion it joins the open group, else it is
// a transaction of its own. With the writer thread it is queued and counts as done.
bool enviarDesdeElJuego(Grupo grupo) {
    if (conHilo()) {
        tarea([grupo = std::move(grupo)]() mutable { enviar(std::move(grupo)); }, false);
        return true;
    }
    bool bien = false;
    tarea([&] { bien = enviar(std::move(grupo)); }, true);
    return bien;
}

bool escribir(Operacion op) {
    if (!g.db) return false;
    if (gAgrupando > 0) {
        gAbierto.push_back(std::move(op));
        return true;
    }
    return enviarDesdeElJuego(Grupo{std::move(op)});
}

bool slotValido(int slot, const char* operacion) {
    if (slot >= 1 && slot <= Partidas::kNumSlots) return true;
    decir(std::string(operacion) + ": refused slot " + std::to_string(slot) + " (1-4)");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Default rows.

// The device's language, read on the game thread when the store opens or loads the settings.
std::string gIdioma = "en";
std::string idiomaDispositivo() { return gIdioma; }
void leerIdioma() { gIdioma = std::string(Ids::idiomaDe(engine::device::language())); }

bool insertarConfiguracion(const Configuracion& c) {
    return Sentencia(g.db, "INSERT INTO configuracion (" + lista(columnasDe("configuracion")) +
                               ") VALUES (?, ?, ?, ?, ?, ?)")
        .entero(1, 1)
        .texto(2, c.idioma)
        .texto(3, sw(c.sonido))
        .texto(4, sw(c.musica))
        .entero(5, c.numoleadas)
        .texto(6, sw(c.supervivencia))
        .ejecutar();
}

// Binds the 14 value columns of a `partidas` row at positions desde..desde+13.
void enlazarPartida(Sentencia& s, int k, const Partida& p, const std::string& fecha) {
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
    up.entero(15, slot);
    if (!up.ejecutar()) return false;
    return up.cambios() > 0 || insertarPartida(slot, p, fecha);
}

bool insertarNivel(int slot, std::string_view nivel, int colmillos) {
    return Sentencia(g.db, "INSERT INTO niveles (slot, nivel, colmillos) VALUES (?, ?, ?)")
        .entero(1, slot)
        .texto(2, nivel)
        .entero(3, colmillos)
        .ejecutar();
}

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
    up.entero(static_cast<int>(cols.size()), slot);
    if (!up.ejecutar()) return false;
    return up.cambios() > 0 || insertarMejoras(slot, m);
}

// The slot's row of `mejoras` must exist before a single column of it is set.
bool asegurarMejoras(int slot) {
    Sentencia q(g.db, "SELECT 1 FROM mejoras WHERE slot = ? LIMIT 1");
    q.entero(1, slot);
    if (q.fila()) return true;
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

// ---------------------------------------------------------------------------------------------
// Opening, checking and repairing a file.

enum class Resultado { Bien, Inservible, NoEscribible };

struct Revision {
    Resultado res = Resultado::Bien;
    std::string motivo;
};

std::string minusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string unirCon(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

std::string recortar(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// Whether a column holds numbers; every other column holds texts (switches included).
bool columnaNumerica(std::string_view tabla, std::string_view col) {
    static const std::set<std::string, std::less<>> numericas = {
        "configuracion.id", "configuracion.numoleadas", "partidas.slot", "partidas.porcentaje",
        "partidas.nivel", "partidas.oro", "partidas.oleada", "partidas.vidas", "partidas.colmillos",
        "niveles.slot", "niveles.colmillos", "mejoras.slot", "mejoras.heroe", "mejoras.meteoritos",
        "mejoras.mina", "mejoras.tiempo", "torres.slot", "torres.i", "torres.j", "torres.x", "torres.y"};
    return numericas.count(std::string(tabla) + "." + std::string(col)) > 0;
}

// One declared column as the file describes it.
struct ColumnaDeclarada {
    std::string nombre;   // lower case (SQLite compares names without case)
    std::string tipo;
    bool restringida = false;   // NOT NULL, a default, part of the key, or generated
};

bool columnasDeclaradas(const std::string& tabla, std::vector<ColumnaDeclarada>& cols, std::string& motivo) {
    cols.clear();
    Sentencia q(g.db, "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk, hidden FROM pragma_table_xinfo(?)");
    q.texto(1, tabla);
    while (q.fila()) {
        ColumnaDeclarada c;
        auto n = sqlite3_column_text(q.st(), 0);
        auto t = sqlite3_column_text(q.st(), 1);
        c.nombre = minusculas(n ? reinterpret_cast<const char*>(n) : "");
        c.tipo = t ? reinterpret_cast<const char*>(t) : "";
        for (int k = 2; k <= 5; ++k) c.restringida = c.restringida || sqlite3_column_int64(q.st(), k) != 0;
        cols.push_back(std::move(c));
    }
    if (q.ok()) return true;
    motivo = razon();
    return false;
}

// True when the column list of a CREATE TABLE text holds bare names only, with nothing after it
// (no types, constraints, STRICT or WITHOUT ROWID): the shape this store writes.
bool definicionSencilla(const std::string& sql, std::string& opciones) {
    const auto abre = sql.find('(');
    const auto cierra = sql.rfind(')');
    if (abre == std::string::npos || cierra == std::string::npos || cierra < abre) return false;
    opciones = recortar(std::string_view(sql).substr(cierra + 1));
    if (!opciones.empty()) return false;
    std::string_view cuerpo = std::string_view(sql).substr(abre + 1, cierra - abre - 1);
    std::size_t desde = 0;
    while (desde <= cuerpo.size()) {
        std::size_t coma = cuerpo.find(',', desde);
        if (coma == std::string_view::npos) coma = cuerpo.size();
        std::string e = recortar(cuerpo.substr(desde, coma - desde));
        if (e.size() >= 2 && ((e.front() == '"' && e.back() == '"') || (e.front() == '`' && e.back() == '`') ||
                              (e.front() == '[' && e.back() == ']')))
            e = e.substr(1, e.size() - 2);
        if (e.empty()) return false;
        for (char c : e)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        desde = coma + 1;
    }
    return true;
}

// How a table found in the file differs from ours ("" when it does not). `tipo` is what the
// schema calls the object of that name: "table", "view" or "index".
std::string diferenciaDeForma(std::string_view tabla, const std::string& tipo, const std::string& sql,
                              std::string& motivo) {
    const std::string nombre(tabla);
    if (tipo == "view") return "it is a view";
    if (tipo == "index") return "an index has its name";
    std::vector<std::string> dif;
    std::vector<ColumnaDeclarada> cols;
    if (!columnasDeclaradas(nombre, cols, motivo)) return "";
    std::set<std::string> tiene;
    for (const auto& c : cols) {
        tiene.insert(c.nombre);
        const auto& nuestras = columnasDe(tabla);
        if (std::find(nuestras.begin(), nuestras.end(), c.nombre) == nuestras.end())
            dif.push_back("extra column " + c.nombre);
        else if (!c.tipo.empty())
            dif.push_back("column " + c.nombre + " declared " + c.tipo);
        else if (c.restringida)
            dif.push_back("column " + c.nombre + " constrained");
    }
    for (const auto& c : columnasDe(tabla))
        if (!tiene.count(c)) dif.push_back("lacked column " + c);
    std::string opciones;
    if (!definicionSencilla(sql, opciones)) {
        if (!opciones.empty()) dif.push_back("declared " + opciones);
        else if (dif.empty()) dif.push_back("declares constraints");
    }
    Sentencia ix(g.db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE");
    ix.texto(1, nombre);
    if (ix.fila() && sqlite3_column_int64(ix.st(), 0) > 0) dif.push_back("has an index");
    if (!ix.ok()) motivo = razon();
    // A table of another game can differ in every column: the first few say enough.
    constexpr std::size_t kDiferenciasDichas = 4;
    if (dif.size() > kDiferenciasDichas) {
        const std::size_t resto = dif.size() - kDiferenciasDichas;
        dif.resize(kDiferenciasDichas);
        dif.push_back("and " + std::to_string(resto) + " more");
    }
    return unirCon(dif, ", ");
}

// A stored value carried into a rebuilt table in the storage class its column takes here: a
// number written as text into a number column becomes the number again, and a number in a
// text column its text. Anything else is carried as it is; the loads deal with it.
void enlazarLlevado(Sentencia& s, int k, sqlite3_value* v, bool numerica) {
    const int clase = sqlite3_value_type(v);
    if (numerica && clase == SQLITE_TEXT) {
        const std::string t(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                            static_cast<std::size_t>(sqlite3_value_bytes(v)));
        if (!t.empty() && !std::isspace(static_cast<unsigned char>(t.front())) &&
            !std::isspace(static_cast<unsigned char>(t.back()))) {
            char* fin = nullptr;
            errno = 0;
            const long long n = std::strtoll(t.c_str(), &fin, 10);
            if (errno == 0 && fin == t.c_str() + t.size()) {
                s.entero(k, n);
                return;
            }
            errno = 0;
            const double d = std::strtod(t.c_str(), &fin);
            if (errno == 0 && fin == t.c_str() + t.size() && std::isfinite(d)) {
                s.numero(k, d);
                return;
            }
        }
    }
    if (!numerica && (clase == SQLITE_INTEGER || clase == SQLITE_FLOAT)) {
        s.texto(k, reinterpret_cast<const char*>(sqlite3_value_text(v)));
        return;
    }
    s.valor(k, v);
}

struct LiberarValor {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using ValorGuardado = std::unique_ptr<sqlite3_value, LiberarValor>;

// Whether a statement prepares, without a console line when it does not.
bool compila(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    const bool bien = sqlite3_prepare_v2(g.db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && st;
    sqlite3_finalize(st);
    return bien;
}

// Replaces the object of the table's name by a table of ours, its rows carried over in their
// order. Runs inside the opening transaction, so a failure leaves the file as it was.
bool reconstruir(std::string_view tabla, const std::string& tipo, const std::string& diferencia,
                 std::string& motivo) {
    const std::string nombre(tabla);
    // Only our own column names ever reach the statement; the file's are only compared.
    std::vector<std::string> llevadas;
    if (tipo != "index") {
        std::vector<ColumnaDeclarada> cols;
        if (!columnasDeclaradas(nombre, cols, motivo)) return false;
        for (const auto& c : columnasDe(tabla))
            for (const auto& d : cols)
                if (d.nombre == c) {
                    llevadas.push_back(c);
                    break;
                }
    }
    std::vector<std::vector<ValorGuardado>> filas;
    if (!llevadas.empty()) {
        std::string sel = "SELECT " + lista(llevadas) + " FROM \"" + nombre + "\"";
        if (tipo == "table" && compila("SELECT rowid FROM \"" + nombre + "\" LIMIT 0")) sel += " ORDER BY rowid";
        Sentencia q(g.db, sel);
        while (q.fila()) {
            std::vector<ValorGuardado> fila;
            for (std::size_t k = 0; k < llevadas.size(); ++k)
                fila.emplace_back(sqlite3_value_dup(sqlite3_column_value(q.st(), static_cast<int>(k))));
            for (const auto& v : fila)
                if (!v) {
                    motivo = "out of memory reading " + nombre;
                    return false;
                }
            filas.push_back(std::move(fila));
        }
        if (!q.ok()) {
            motivo = "cannot read the rows of " + nombre + ": " + razon();
            return false;
        }
    }
    const char* clase = tipo == "view" ? "VIEW" : tipo == "index" ? "INDEX" : "TABLE";
    if (!ejecutar(std::string("DROP ") + clase + " \"" + nombre + "\"") ||
        !ejecutar("CREATE TABLE " + nombre + " (" + lista(columnasDe(tabla)) + ")")) {
        motivo = "cannot rebuild " + nombre + ": " + razon();
        return false;
    }
    if (!filas.empty()) {
        Sentencia in(g.db, "INSERT INTO " + nombre + " (" + lista(llevadas) + ") VALUES (" +
                               marcadores(llevadas.size()) + ")");
        for (const auto& fila : filas) {
            if (!in.ok()) break;
            sqlite3_reset(in.st());
            for (std::size_t k = 0; k < fila.size(); ++k)
                enlazarLlevado(in, static_cast<int>(k) + 1, fila[k].get(), columnaNumerica(tabla, llevadas[k]));
            if (!in.ejecutar()) break;
        }
        if (!in.ok()) {
            motivo = "cannot carry the rows of " + nombre + " over: " + razon();
            return false;
        }
    }
    std::string queda = diferenciaDeForma(tabla, "table", "CREATE TABLE " + nombre + " (" + lista(columnasDe(tabla)) + ")", motivo);
    if (!queda.empty() || !motivo.empty()) {
        if (motivo.empty()) motivo = "table " + nombre + " keeps another shape after a rebuild (" + queda + ")";
        return false;
    }
    decir("table " + nombre + " differed from the game's (" + diferencia + "); rebuilt it, " +
          std::to_string(filas.size()) + (filas.size() == 1 ? " row" : " rows") + " carried over");
    return true;
}

// Makes one table usable: created when absent, rebuilt in our shape when the file declares it
// otherwise, then seeded when empty. False when the file holds something we cannot use.
bool prepararTabla(std::string_view tabla, bool avisar, std::string& motivo) {
    const std::string nombre(tabla);
    std::string tipo, sql;
    {
        Sentencia q(g.db,
                    "SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE "
                    "AND type IN ('table', 'view', 'index') ORDER BY type = 'table' DESC LIMIT 1");
        q.texto(1, nombre);
        if (q.fila()) {
            auto t = sqlite3_column_text(q.st(), 0);
            auto d = sqlite3_column_text(q.st(), 1);
            tipo = t ? reinterpret_cast<const char*>(t) : "";
            sql = d ? reinterpret_cast<const char*>(d) : "";
        } else if (!q.ok()) {
            motivo = razon();
            return false;
        }
    }
    if (tipo.empty()) {
        if (!ejecutar("CREATE TABLE " + nombre + " (" + lista(columnasDe(tabla)) + ")")) {
            motivo = razon();
            return false;
        }
        if (avisar)
            decir(tabla == "torres" ? "table torres was missing; created it"
                                    : "table " + nombre + " was missing; created it with its default rows");
    } else {
        std::string mayus;
        for (char c : sql.substr(0, 20)) mayus += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (mayus.rfind("CREATE VIRTUAL", 0) == 0) {
            motivo = "\"" + nombre + "\" is a virtual table";
            return false;
        }
        std::string diferencia = diferenciaDeForma(tabla, tipo, sql, motivo);
        if (!motivo.empty()) return false;
        if (!diferencia.empty() && !reconstruir(tabla, tipo, diferencia, motivo)) return false;
    }
    if (tabla == "torres") return true;
    Sentencia q(g.db, "SELECT 1 FROM " + nombre + " LIMIT 1");
    bool vacia = !q.fila();
    if (!q.ok()) {
        motivo = razon();
        return false;
    }
    if (vacia) {
        if (!tipo.empty()) decir("table " + nombre + " was empty; filled it with its default rows");
        if (!sembrar(tabla)) {
            motivo = razon();
            return false;
        }
    }
    return true;
}

void configurarConexion() {
    sqlite3_extended_result_codes(g.db, 1);
    // Opening may wait for another program to let go of the file; it happens once, before
    // anything is shown. AbrirBD shortens the wait once the store is ready.
    sqlite3_busy_timeout(g.db, kEsperaAlAbrir);
    sqlite3_progress_handler(g.db, kPasosPorTick, alProgresar, nullptr);
    // A file from elsewhere may carry a schema meant to harm whoever opens it.
    sqlite3_db_config(g.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(g.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A column name that is not there must be an error, never the text of its name.
    sqlite3_db_config(g.db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(g.db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    gSincronia = gSincroniaAvisada = false;
    asegurarSincronia();
}

// Every kind of write the game makes, on every table, undone at once: a table that refuses
// one would lose that part of the run's progress.
std::string pruebaEscritura() {
    const Partida p = Datos::partidaInicial(1);
    const Mejoras m = Datos::mejorasIniciales();
    const Configuracion c = Datos::configuracionInicial("en");
    bool bien =
        Sentencia(g.db, "INSERT INTO configuracion (" + lista(columnasDe("configuracion")) + ") VALUES (?, ?, ?, ?, ?, ?)")
            .entero(1, 0)
            .texto(2, c.idioma)
            .texto(3, sw(c.sonido))
            .texto(4, sw(c.musica))
            .entero(5, c.numoleadas)
            .texto(6, sw(c.supervivencia))
            .ejecutar() &&
        Sentencia(g.db,
                  "UPDATE configuracion SET idioma = ?, sonido = ?, musica = ?, numoleadas = ?, "
                  "supervivencia = ? WHERE id = ?")
            .texto(1, c.idioma)
            .texto(2, sw(c.sonido))
            .texto(3, sw(c.musica))
            .entero(4, c.numoleadas)
            .texto(5, sw(c.supervivencia))
            .entero(6, 0)
            .ejecutar() &&
        insertarPartida(0, p, "") && escribirPartida(0, p, "2000/1/1") && insertarNivel(0, "playa", 0) &&
        Sentencia(g.db, "UPDATE niveles SET colmillos = ? WHERE slot = ? AND nivel = ?")
            .entero(1, 1)
            .entero(2, 0)
            .texto(3, "playa")
            .ejecutar() &&
        insertarMejoras(0, m) && escribirMejoras(0, m) &&
        Sentencia(g.db, "INSERT INTO torres (slot, id, tipo, i, j, x, y) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .entero(1, 0)
            .texto(2, "arco|1|1")
            .texto(3, "arco")
            .entero(4, 1)
            .entero(5, 1)
            .numero(6, 32.5)
            .numero(7, 32)
            .ejecutar();
    for (auto tabla : {"configuracion", "partidas", "niveles", "mejoras", "torres"}) {
        if (!bien) break;
        bien = ejecutar(std::string("DELETE FROM ") + tabla + (std::string(tabla) == "configuracion" ? " WHERE id = 0" : " WHERE slot = 0"));
    }
    return bien ? "" : "cannot write: " + std::string(razon());
}

std::string citado(const std::string& nombre) {
    std::string s = "\"";
    for (char c : nombre) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + '"';
}

// The game declares no triggers: any in the file came from elsewhere, and one can empty the
// stored towers behind every save or make every save fail.
bool quitarDisparadores(std::string& motivo) {
    std::vector<std::pair<std::string, std::string>> ajenos;
    {
        Sentencia q(g.db, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' ORDER BY rowid");
        while (q.fila()) {
            auto n = sqlite3_column_text(q.st(), 0);
            auto t = sqlite3_column_text(q.st(), 1);
            ajenos.emplace_back(n ? reinterpret_cast<const char*>(n) : "", t ? reinterpret_cast<const char*>(t) : "");
        }
        if (!q.ok()) {
            motivo = "cannot list the triggers: " + razon();
            return false;
        }
    }
    for (const auto& [nombre, tabla] : ajenos) {
        if (!ejecutar("DROP TRIGGER " + citado(nombre))) {
            motivo = "cannot drop trigger " + nombre + ": " + razon();
            return false;
        }
        decir("dropped trigger " + nombre + " on " + tabla + ", which is not the game's");
    }
    return true;
}

// Brings every table up to date, then proves the store can be read whole and written.
// "" when it can, else the reason it cannot.
std::string reparar(bool avisar) {
    if (std::string motivo; !quitarDisparadores(motivo)) return motivo;
    for (auto tabla : kTablas) {
        std::string motivo;
        if (!prepararTabla(tabla, avisar, motivo)) return motivo.empty() ? std::string(razon()) : motivo;
    }
    // Damage the integrity check let through shows when the rows are read.
    for (auto tabla : kTablas) {
        Sentencia q(g.db, "SELECT " + lista(columnasDe(tabla)) + " FROM " + std::string(tabla));
        while (q.fila()) {
        }
        if (!q.ok()) return "cannot read table " + std::string(tabla) + ": " + razon();
    }
    // A store that cannot take a write would lose the whole run.
    if (!ejecutar("SAVEPOINT prueba")) return razon();
    std::string motivo = pruebaEscritura();
    if (!sqlite3_get_autocommit(g.db)) {
        ejecutar("ROLLBACK TO prueba");
        ejecutar("RELEASE prueba");
    }
    return motivo;
}

// A "read-only" answer about a file the system lets us write comes from the file itself (a
// format this SQLite may only read): that file is unusable here, the place is fine.
bool soloLecturaPorContenido() {
    return (gPeorError & 0xff) == SQLITE_READONLY && sqlite3_db_readonly(g.db, "main") == 1 &&
           !g.ruta.empty() && ::access(g.ruta.c_str(), W_OK) == 0;
}

// What the last failure says: a bad file, or a place (or moment) where nothing can be written.
Resultado clasificarFallo() {
    if (esErrorDeArchivo(gPeorError)) return Resultado::Inservible;
    if (esErrorDeEscritura(gPeorError))
        return soloLecturaPorContenido() ? Resultado::Inservible : Resultado::NoEscribible;
    return Resultado::Inservible;   // a table we cannot use is as bad as a broken file
}

// Checks the open connection's file and brings its tables up to date, all or nothing.
Revision revisar(bool avisar) {
    Revision r;
    gPeorError = SQLITE_OK;
    auto clasificar = [&](const std::string& motivo) {
        r.motivo = motivo;
        r.res = clasificarFallo();
        return r;
    };
    {
        Sentencia q(g.db, "PRAGMA integrity_check");
        if (q.fila()) {
            auto t = sqlite3_column_text(q.st(), 0);
            std::string veredicto = t ? reinterpret_cast<const char*>(t) : "";
            if (veredicto != "ok") {
                r.res = Resultado::Inservible;
                auto fin = veredicto.find('\n');
                if (fin != std::string::npos) veredicto = veredicto.substr(0, fin) + " ...";
                r.motivo = "integrity check: " + veredicto;
                return r;
            }
        } else {
            return clasificar(razon());
        }
    }
    // A text encoding in the header that names none of SQLite's three: reads work until the
    // schema is next loaded, then every statement fails.
    if (!g.ruta.empty()) {
        std::ifstream f(g.ruta, std::ios::binary);
        unsigned char cabecera[60] = {};
        if (f.read(reinterpret_cast<char*>(cabecera), sizeof cabecera)) {
            const unsigned long codif = (static_cast<unsigned long>(cabecera[56]) << 24) |
                                        (static_cast<unsigned long>(cabecera[57]) << 16) |
                                        (static_cast<unsigned long>(cabecera[58]) << 8) | cabecera[59];
            if (codif > 3) {
                r.res = Resultado::Inservible;
                r.motivo = "unknown text encoding " + std::to_string(codif) + " in the header";
                return r;
            }
        }
    }
    gPeorError = SQLITE_OK;
    if (!ejecutar("BEGIN IMMEDIATE")) return clasificar(razon());
    ++gProfundidad;
    std::string motivo = reparar(avisar);
    --gProfundidad;
    if (motivo.empty() && !ejecutar("COMMIT")) motivo = razon();
    if (!motivo.empty()) {
        // A whole rollback leaves the file byte for byte as it was found: none of the repairs
        // stay in a file that is set aside.
        int peor = gPeorError;
        if (!sqlite3_get_autocommit(g.db)) ejecutar("ROLLBACK");
        gPeorError = peor;
        return clasificar(motivo);
    }
    // What was committed must still read once the schema is loaded afresh.
    sqlite3_db_release_memory(g.db);
    for (auto tabla : kTablas) {
        Sentencia q(g.db, "SELECT count(*) FROM " + std::string(tabla));
        if (!q.fila()) return clasificar("cannot read table " + std::string(tabla) + " after the repairs: " + razon());
    }
    return r;
}

bool abrirConexion(const std::string& ruta, int flags, std::string& motivo) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(ruta.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        motivo = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return false;
    }
    g.db = db;
    configurarConexion();
    return true;
}

void cerrarConexion() {
    if (g.db) sqlite3_close_v2(g.db);
    g.db = nullptr;
    g.ruta.clear();
}

bool existe(const std::string& ruta) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(ruta, ec));
}

// Renames the file (and any journal beside it) to a name not yet taken. "" on failure.
std::string apartar(const std::string& ruta) {
    static const char* kCompanyeros[] = {"-journal", "-wal", "-shm"};
    for (int n = 1; n < 100000; ++n) {
        std::string destino = ruta + ".corrupt-" + std::to_string(n);
        bool libre = !existe(destino);
        for (auto c : kCompanyeros) libre = libre && !existe(destino + c);
        if (!libre) continue;
        std::error_code ec;
        fs::rename(ruta, destino, ec);
        if (ec) {
            decir("cannot rename " + ruta + " to " + destino + ": " + ec.message());
            return "";
        }
        // A journal left beside the bad file must not be replayed into the new store.
        for (auto c : kCompanyeros)
            if (existe(ruta + c)) fs::rename(ruta + c, destino + c, ec);
        return destino;
    }
    return "";
}

// A journal beside the file that is not a file (a folder, a dangling link) would make every
// statement fail: it goes aside. A real journal stays, it may hold a commit to undo.
void apartarCompanyeros(const std::string& ruta) {
    for (const char* c : {"-journal", "-wal", "-shm"}) {
        const std::string r = ruta + c;
        std::error_code ec;
        if (!existe(r) || fs::is_regular_file(fs::status(r, ec))) continue;
        for (int n = 1; n < 100000; ++n) {
            const std::string destino = r + ".corrupt-" + std::to_string(n);
            if (existe(destino)) continue;
            fs::rename(r, destino, ec);
            if (ec) decir("cannot rename " + r + " to " + destino + ": " + ec.message());
            else decir(r + " is not a journal; kept it as " + destino);
            break;
        }
    }
}

// Last resort: a store in memory, seeded with what a readable file still holds.
void abrirEnMemoria(const std::string& ruta) {
    std::string motivo;
    if (!abrirConexion(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, motivo)) {
        decir("cannot even open a store in memory (" + motivo + "); nothing will be saved");
        return;
    }
    if (!ruta.empty() && existe(ruta)) {
        sqlite3* origen = nullptr;
        if (sqlite3_open_v2(ruta.c_str(), &origen, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_progress_handler(origen, kPasosPorTick, alProgresar, nullptr);
            g.pasos = 0;
            if (sqlite3_backup* b = sqlite3_backup_init(g.db, "main", origen, "main")) {
                sqlite3_backup_step(b, -1);
                sqlite3_backup_finish(b);
            }
        }
        sqlite3_close_v2(origen);
    }
    Revision r = revisar(false);
    if (r.res != Resultado::Bien) {
        // What the file held is unusable even as a copy: start from the defaults.
        cerrarConexion();
        if (!abrirConexion(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, motivo)) return;
        revisar(false);
    }
}

std::string rutaArchivo() {
    std::string dir = engine::device::documentsDirectory();
    if (dir.empty()) return "";
    return dir + "/" + kArchivo;
}

// ---------------------------------------------------------------------------------------------
// Reading values over their defaults.

// Reads the columns of one row into fields that already hold their defaults; names the
// columns whose stored value was missing or unusable.
class Lector {
public:
    explicit Lector(sqlite3_stmt* st) : st_(st) {}
    std::vector<std::string> faltan;

    // A missing value keeps the default; any stored value is on exactly when it is the text "true".
    void interruptor(int k, const char* nombre, bool& campo) {
        const int tipo = sqlite3_column_type(st_, k);
        if (tipo == SQLITE_NULL) return falta(nombre);
        campo = tipo == SQLITE_TEXT && texto(k) == "true";
    }
    void cadena(int k, const char* nombre, std::string& campo) {
        if (sqlite3_column_type(st_, k) != SQLITE_TEXT) return falta(nombre);
        campo = texto(k);
    }
    template <std::size_t N>
    void palabra(int k, const char* nombre, std::string& campo, const std::array<std::string_view, N>& validas) {
        if (sqlite3_column_type(st_, k) != SQLITE_TEXT) return falta(nombre);
        std::string v = texto(k);
        if (Ids::indiceEn(validas, v) < 0) return falta(nombre);
        campo = v;
    }
    void entero(int k, const char* nombre, int& campo, long long minimo = 0,
                long long maximo = std::numeric_limits<int>::max()) {
        long long v = 0;
        if (!leerEntero(st_, k, v) || v < minimo || v > maximo) return falta(nombre);
        campo = static_cast<int>(v);
    }

    static bool leerEntero(sqlite3_stmt* st, int k, long long& v) {
        switch (sqlite3_column_type(st, k)) {
            case SQLITE_INTEGER:
                v = sqlite3_column_int64(st, k);
                return true;
            case SQLITE_FLOAT: {
                double d = sqlite3_column_double(st, k);
                if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
                v = static_cast<long long>(d);
                return true;
            }
            default:
                return false;
        }
    }
    std::string texto(int k) const {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, k));
        int n = sqlite3_column_bytes(st_, k);
        return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
    }

private:
    void falta(const char* nombre) { faltan.emplace_back(nombre); }
    sqlite3_stmt* st_;
};

std::string unir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

}  // namespace

// =============================================================================================

std::string FechaCorta() {
    const engine::Date d = engine::device::localDate();
    return Ids::fechaCorta(d.year, d.month, d.day);
}

bool Abierta() { return g.db != nullptr; }
bool EnMemoria() { return g.db != nullptr && g.ruta.empty(); }
std::string Ruta() { return g.db ? g.ruta : std::string(); }

namespace {
void abrir(const std::string& ruta) {
    if (ruta.empty()) {
        decir("no documents directory; this run keeps its progress in memory only");
        abrirEnMemoria("");
        return;
    }
    std::error_code ec;
    // A folder in the file's place would keep every run in memory: it goes aside like a bad file.
    if (fs::is_directory(fs::status(ruta, ec))) {
        std::string aparte = apartar(ruta);
        if (aparte.empty()) {
            decir(ruta + " is a folder and cannot be moved aside; this run keeps its progress in memory only");
            abrirEnMemoria("");
            return;
        }
        decir(ruta + " is a folder, not a save store; kept it as " + aparte + " and started a new store in " + ruta);
    } else if (fs::is_symlink(fs::symlink_status(ruta, ec)) && !fs::exists(fs::status(ruta, ec))) {
        std::string aparte = apartar(ruta);
        if (aparte.empty()) {
            decir(ruta + " is a link to nothing and cannot be moved aside; this run keeps its progress in memory only");
            abrirEnMemoria("");
            return;
        }
        decir(ruta + " is a link to nothing, not a save store; kept it as " + aparte + " and started a new store in " + ruta);
    }
    apartarCompanyeros(ruta);
    const bool nuevo = !existe(ruta) || fs::file_size(ruta, ec) == 0;
    std::string motivo;
    if (!abrirConexion(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, motivo)) {
        decir("cannot open " + ruta + " (" + motivo + "); this run keeps its progress in memory only");
        abrirEnMemoria(ruta);
        return;
    }
    g.ruta = ruta;
    Revision r = revisar(!nuevo);
    if (r.res == Resultado::Inservible) {
        cerrarConexion();
        std::string aparte = apartar(ruta);
        if (aparte.empty()) {
            decir(ruta + " is not a usable save store (" + r.motivo +
                  ") and cannot be moved aside; this run keeps its progress in memory only");
            abrirEnMemoria("");
            return;
        }
        decir(ruta + " is not a usable save store (" + r.motivo + "); kept it as " + aparte +
              " and started a new store in " + ruta);
        if (!abrirConexion(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, motivo)) {
            decir("cannot create " + ruta + " (" + motivo + "); this run keeps its progress in memory only");
            abrirEnMemoria("");
            return;
        }
        g.ruta = ruta;
        r = revisar(false);
    }
    if (r.res != Resultado::Bien) {
        cerrarConexion();
        decir("cannot write " + ruta + " (" + r.motivo + "); this run keeps its progress in memory only");
        abrirEnMemoria(ruta);
        return;
    }
    if (nuevo) decir("created a new save store in " + ruta);
}

void cerrar() {
    if (!g.db) return;
    if (!gPendientes.empty()) {
        // The last chance for what a busy file refused: a wait as long as at start-up.
        sqlite3_busy_timeout(g.db, kEsperaAlAbrir);
        if (!vaciarPendientes())
            decir("the file stayed busy; " + std::to_string(gPendientes.size()) + " saves could not be written");
        gPendientes.clear();
    }
    int rc = sqlite3_close_v2(g.db);
    if (rc != SQLITE_OK) decir(std::string("closing the store failed: ") + sqlite3_errstr(rc));
    g.db = nullptr;
    g.ruta.clear();
}
}  // namespace

void AbrirBD() {
    if (g.db) Cerrar();
    leerIdioma();
    const std::string ruta = rutaArchivo();
#ifndef __EMSCRIPTEN__
    arrancarEscritor();
#endif
    tarea([ruta] {
        cerrarConexion();
        abrir(ruta);
        if (g.db) sqlite3_busy_timeout(g.db, kEsperaEnJuego);
        asegurarSincronia();
    }, true);
}

bool EnUnaTransaccion(const std::function<void()>& cuerpo) {
    ++gAgrupando;
    cuerpo();
    if (--gAgrupando > 0) return true;
    Grupo grupo = std::move(gAbierto);
    gAbierto.clear();
    if (grupo.empty() || !g.db) return grupo.empty();
    return enviarDesdeElJuego(std::move(grupo));
}

bool Reintentar() {
    if (!g.db || gAgrupando > 0) return false;
    bool vacio = false;
    tarea([&] { vacio = vaciarPendientes(); }, true);
    return vacio;
}

std::size_t Pendientes() {
    std::size_t n = 0;
    tarea([&] { n = gPendientes.size(); }, true);
    return n;
}

void AlConfirmar(std::function<void()> hook) { gAlConfirmar = std::move(hook); }

void UsarHilo(bool si) {
#ifndef __EMSCRIPTEN__
    if (g.db) Cerrar();
    gUsarHilo = si;
#else
    (void)si;
#endif
}

void Cerrar() {
    if (g.db) tarea([] { cerrar(); }, true);
#ifndef __EMSCRIPTEN__
    pararEscritor();
#endif
    despachar();
}

// ---------------------------------------------------------------------------------------------

namespace {
Operacion opConfiguracion(const Configuracion& c) {
    return [c] {
        Sentencia up(g.db,
                     "UPDATE configuracion SET idioma = ?, sonido = ?, musica = ?, numoleadas = ?, "
                     "supervivencia = ? WHERE id = ?");
        up.texto(1, c.idioma).texto(2, sw(c.sonido)).texto(3, sw(c.musica)).entero(4, c.numoleadas).texto(5, sw(c.supervivencia));
        up.entero(6, 1);
        return up.ejecutar() && (up.cambios() > 0 || insertarConfiguracion(c));
    };
}

Configuracion cargarConfiguracion() {
    Configuracion c = Datos::configuracionInicial(idiomaDispositivo());
    if (!g.db) return c;
    Sentencia q(g.db,
                "SELECT idioma, sonido, musica, numoleadas, supervivencia FROM configuracion "
                "WHERE id = ? ORDER BY rowid LIMIT 1");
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
        enviar(Grupo{[c] { return insertarConfiguracion(c); }});
    }
    return c;
}
}  // namespace

Configuracion CargarConfiguracion() {
    leerIdioma();
    Configuracion c;
    tarea([&] { c = cargarConfiguracion(); }, true);
    return c;
}

bool GuardarConfiguracion(const Configuracion& c) {
    if (!g.db) return false;
    return escribir(opConfiguracion(c));
}

namespace {
Partidas cargarPartidas() {
    Partidas ps = Datos::partidasIniciales();
    if (!g.db) return ps;

    std::array<bool, Partidas::kNumSlots + 1> visto{};
    std::vector<int> reescribir;
    std::vector<std::string> avisos;
    {
        Sentencia q(g.db, "SELECT " + lista(columnasDe("partidas")) + " FROM partidas ORDER BY rowid");
        while (q.fila()) {
            long long slot = 0;
            if (!Lector::leerEntero(q.st(), 0, slot) || slot < 1 || slot > Partidas::kNumSlots) {
                avisos.push_back("partidas: ignored a row without a slot 1-4");
                continue;
            }
            if (visto[slot]) {
                avisos.push_back("partidas: ignored a second row for slot " + std::to_string(slot));
                continue;
            }
            visto[slot] = true;
            Partida& p = ps.slot(static_cast<int>(slot));
            Lector l(q.st());
            l.interruptor(1, "creada", p.creada);
            l.cadena(2, "nombre", p.nombre);
            l.cadena(3, "fecha", p.fecha);
            l.entero(4, "porcentaje", p.porcentaje, 0, 100);
            l.entero(5, "nivel", p.nivel, 1, 13);
            l.interruptor(6, "encurso", p.encurso);
            l.palabra(7, "dificultad", p.dificultad, Ids::kDificultades);
            l.entero(8, "oro", p.oro);
            l.entero(9, "oleada", p.oleada);
            l.entero(10, "vidas", p.vidas);
            l.palabra(11, "torres", p.torres, Ids::kCombinacionesTorre);
            l.palabra(12, "magias", p.magias, Ids::kCombinacionesMagia);
            l.entero(13, "colmillos", p.colmillos);
            l.palabra(14, "lastnivel", p.lastnivel, Ids::kNiveles);
            if (!l.faltan.empty()) {
                avisos.push_back("partidas slot " + std::to_string(slot) + ": missing or unusable " +
                                 unir(l.faltan) + "; using the defaults");
                reescribir.push_back(static_cast<int>(slot));
            }
        }
    }

    // Best fangs per (slot, level).
    std::set<std::pair<int, std::string>> nivelesVistos, nivelesMalos;
    {
        Sentencia q(g.db, "SELECT slot, nivel, colmillos FROM niveles ORDER BY rowid");
        while (q.fila()) {
            long long slot = 0;
            Lector l(q.st());
            if (!Lector::leerEntero(q.st(), 0, slot) || slot < 1 || slot > Partidas::kNumSlots ||
                sqlite3_column_type(q.st(), 1) != SQLITE_TEXT || !Ids::esNivel(l.texto(1)))
                continue;   // rows of nothing we know are left alone
            std::string nivel = l.texto(1);
            auto clave = std::make_pair(static_cast<int>(slot), nivel);
            if (!nivelesVistos.insert(clave).second) continue;
            int& campo = ps.slot(clave.first).niveles[nivel];
            l.entero(2, "colmillos", campo);
            if (!l.faltan.empty()) nivelesMalos.insert(clave);
        }
    }

    std::array<bool, Partidas::kNumSlots + 1> mejorasVistas{};
    std::vector<int> mejorasMalas;
    {
        Sentencia q(g.db, "SELECT " + lista(columnasDe("mejoras")) + " FROM mejoras ORDER BY rowid");
        while (q.fila()) {
            long long slot = 0;
            if (!Lector::leerEntero(q.st(), 0, slot) || slot < 1 || slot > Partidas::kNumSlots ||
                mejorasVistas[slot])
                continue;
            mejorasVistas[slot] = true;
            Mejoras& m = ps.slot(static_cast<int>(slot)).mejoras;
            Lector l(q.st());
            int k = 1;
            for (auto t : Ids::kTiposTorre) {
                std::string tipo(t);
                l.interruptor(k++, tipo.c_str(), m.torres[tipo]);
            }
            for (auto c : Ids::kMagias) {
                std::string clave(c);
                l.entero(k++, clave.c_str(), m.magias[clave], 0, 4);
            }
            if (!l.faltan.empty()) {
                avisos.push_back("mejoras slot " + std::to_string(slot) + ": missing or unusable " +
                                 unir(l.faltan) + "; using the defaults");
                mejorasMalas.push_back(static_cast<int>(slot));
            }
        }
    }

    // Write back whatever had to come from the defaults, so the file is complete again.
    for (const auto& a : avisos) decir(a);
    int nivelesFaltan = 0;
    for (int s = 1; s <= Partidas::kNumSlots; ++s)
        for (auto n : Ids::kNiveles)
            if (!nivelesVistos.count({s, std::string(n)})) ++nivelesFaltan;
    if (nivelesFaltan) decir("niveles: " + std::to_string(nivelesFaltan) + " rows missing; restored them with 0");
    if (!nivelesMalos.empty())
        decir("niveles: " + std::to_string(nivelesMalos.size()) + " unusable values; restored them with 0");

    bool hayQueEscribir = !reescribir.empty() || nivelesFaltan || !nivelesMalos.empty() || !mejorasMalas.empty();
    for (int s = 1; s <= Partidas::kNumSlots; ++s) hayQueEscribir = hayQueEscribir || !visto[s] || !mejorasVistas[s];
    if (!hayQueEscribir) return ps;

    enviar(Grupo{[ps, visto, mejorasVistas, nivelesVistos, nivelesMalos, reescribir, mejorasMalas] {
        bool bien = true;
        for (int s = 1; s <= Partidas::kNumSlots; ++s) {
            const Partida& p = ps.slot(s);
            if (!visto[s]) {
                decir("partidas had no row for slot " + std::to_string(s) + "; restored its defaults");
                bien = insertarPartida(s, p, p.fecha) && bien;
            }
            if (!mejorasVistas[s]) {
                decir("mejoras had no row for slot " + std::to_string(s) + "; restored its defaults");
                bien = insertarMejoras(s, p.mejoras) && bien;
            }
            for (auto n : Ids::kNiveles)
                if (!nivelesVistos.count({s, std::string(n)})) bien = insertarNivel(s, n, 0) && bien;
        }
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
}  // namespace

Partidas CargarPartidas() {
    Partidas ps = Datos::partidasIniciales();
    tarea([&] { ps = cargarPartidas(); }, true);
    return ps;
}

namespace {
// A slot in use gets today's date; a slot not in use gets its default row, whatever the record holds.
bool escribirSlot(int slot, const Partida& p, const std::string& hoy) {
    if (p.creada) return escribirPartida(slot, p, hoy);
    Partida libre = Datos::partidaInicial(slot);
    libre.creada = false;
    return escribirPartida(slot, libre, "");
}
}  // namespace

bool GuardarPartida(const Partida& p, int slot) {
    if (!g.db || !slotValido(slot, "GuardarPartida")) return false;
    return escribir([p, slot, hoy = FechaCorta()] { return escribirSlot(slot, p, hoy); });
}

bool BorrarMejoras(int slot) {
    if (!g.db || !slotValido(slot, "BorrarMejoras")) return false;
    return escribir([slot] {
        if (!asegurarMejoras(slot)) return false;
        // The base types are left out: they keep what they hold.
        const Mejoras inicial = Datos::mejorasIniciales();
        std::string sets;
        for (auto t : Ids::kTiposTorre)
            if (!Ids::esTorreBase(t)) sets += "\"" + std::string(t) + "\" = ?, ";
        for (auto c : Ids::kMagias) sets += "\"" + std::string(c) + "\" = ?, ";
        Sentencia up(g.db, "UPDATE mejoras SET " + sets.substr(0, sets.size() - 2) + " WHERE slot = ?");
        int k = 1;
        for (auto t : Ids::kTiposTorre)
            if (!Ids::esTorreBase(t)) up.texto(k++, sw(false));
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
bool insertarTorres(int slot, const std::vector<TorreGuardada>& torres) {
    if (torres.empty()) return true;
    Sentencia in(g.db, "INSERT INTO torres (slot, id, tipo, i, j, x, y) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const auto& t : torres) {
        if (!in.ok()) return false;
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

bool GuardarTorres(int slot, const std::vector<TorreGuardada>& torres) {
    if (!g.db || !slotValido(slot, "GuardarTorres")) return false;
    return escribir([slot, torres] { return insertarTorres(slot, torres); });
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
            if (Lector::leerEntero(st, k, n) && n >= 0 && n <= std::numeric_limits<int>::max())
                (k == 2 ? t.i : t.j) = static_cast<int>(n);
            else malos.emplace_back(k == 2 ? "i" : "j");
        }
        for (int k : {4, 5}) {
            int tipo = sqlite3_column_type(st, k);
            double d = 0;
            if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) d = sqlite3_column_double(st, k);
            if (!std::isfinite(d) || (tipo != SQLITE_INTEGER && tipo != SQLITE_FLOAT)) {
                d = 0;
                malos.emplace_back(k == 4 ? "x" : "y");
            }
            (k == 4 ? t.x : t.y) = d;
        }
        if (!malos.empty())
            decir("torres slot " + std::to_string(slot) + ", row " + std::to_string(v.size() + 1) +
                  ": unusable " + unir(malos) + "; read as empty or 0");
        v.push_back(std::move(t));
    }
    return v;
}
}  // namespace

std::vector<TorreGuardada> CargarTorres(int slot) {
    std::vector<TorreGuardada> v;
    if (!g.db || !slotValido(slot, "CargarTorres")) return v;
    tarea([&] { v = cargarTorres(slot); }, true);
    return v;
}

bool BorrarTorres(int slot) {
    if (!g.db || !slotValido(slot, "BorrarTorres")) return false;
    return escribir([slot] { return borrarTorres(slot); });
}

bool GuardarOleada(int slot, const Partida& p, const std::vector<TorreGuardada>& torres) {
    if (!g.db || !slotValido(slot, "GuardarOleada")) return false;
    const bool bien = escribir([slot, p, torres, hoy = FechaCorta()] {
        return borrarTorres(slot) && escribirSlot(slot, p, hoy) && insertarTorres(slot, torres);
    });
    if (!bien && gAgrupando == 0)
        decir("the wave-start save of slot " + std::to_string(slot) + " is not in the file yet; the previous save stands");
    return bien;
}

}  // namespace Guardado
