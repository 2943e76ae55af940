#pragma once
// The save store's inside, shared by its parts: GuardadoSqlite.cpp (the statement wrapper and
// its errors), GuardadoEscritor.cpp (transactions, the writes a busy file refused, the writer
// thread, and the state of the store), GuardadoEsquema.cpp (the tables' shape, repairs and the
// start-up check), GuardadoApertura.cpp (opening and closing), GuardadoCargas.cpp (loads),
// Guardado.cpp (writes and default rows). Nothing outside app/Guardado*.cpp includes it.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/Guardado.h"
#include "app/Ids.h"
#include "engine/core.h"
#include "engine/device.h"

namespace Guardado::interno {

namespace fs = std::filesystem;

inline constexpr std::string_view kTablas[] = {"configuracion", "partidas", "niveles", "mejoras", "torres"};

// A hostile file may carry triggers that loop; every statement gets a bounded budget.
inline constexpr int kPasosPorTick = 1000;
inline constexpr long kTicksMaximos = 5000;   // 5 million virtual-machine steps

// Waiting for another program that holds the file: at start-up a while, during play far less
// than a frame per statement, so a busy file makes a save fail quickly and the next one retries.
inline constexpr int kEsperaAlAbrir = 2000;   // ms
inline constexpr int kEsperaEnJuego = 4;      // ms

struct Estado {
    sqlite3* db = nullptr;
    std::string ruta;     // "" in memory
    long pasos = 0;       // progress ticks of the running statement
};

// A write: statements run inside a transaction the caller has open. It is kept until its
// transaction commits, so that a busy file can have it run again.
using Operacion = std::function<bool()>;
using Grupo = std::vector<Operacion>;

enum class Resultado { Bien, Inservible, NoEscribible };

struct Revision {
    Resultado res = Resultado::Bien;
    std::string motivo;
};

// The store's state, defined in GuardadoEscritor.cpp.
extern Estado g;
extern int gUltimoCodigo;          // the last failure's code and SQLite's words for it
extern std::string gUltimoMotivo;
extern int gPeorError;             // worst error since the last reset (opening tells files apart by it)
extern int gProfundidad;           // transactions open: the start-up check's
extern bool gSincronia;            // the folder sync after each commit holds
extern bool gSincroniaAvisada;
extern int gAgrupando;             // depth of EnUnaTransaccion
extern Grupo gAbierto;             // the writes made inside the outermost one so far
extern std::deque<Grupo> gPendientes;   // refused for the moment, in the order they were made
extern std::mutex gAvisosM;        // guards the two below
extern std::vector<std::string> gAvisos;   // the writer's console lines for the game thread
extern int gConfirmadas;           // commits not yet reported to the hook
extern std::function<void()> gAlConfirmar;   // game thread only
extern std::string gIdioma;        // the device's language, read on the game thread
#ifndef __EMSCRIPTEN__
extern std::thread::id gIdEscritor;   // set while the writer runs
extern bool gUsarHilo;
#endif

class Sentencia;

const std::vector<std::string>& columnasDe(std::string_view tabla);
std::string lista(const std::vector<std::string>& cols);
std::string asignaciones(const std::vector<std::string>& cols);
std::string marcadores(std::size_t n);
const char* sw(bool b);
bool enElEscritor();
void decir(const std::string& linea);
void anotarConfirmada();
void despachar();
int alProgresar(void*);
bool esErrorDeArchivo(int codigo);
bool esErrorDeEscritura(int codigo);
std::string razon();
void anotar(int codigo);
bool ejecutar(const std::string& sql);
std::string unir(const std::vector<std::string>& v);
void cerrarTransaccionPerdida(const char* cuando);
void asegurarSincronia();
bool pasajero(int codigo);
bool vaciarPendientes();
bool enviar(Grupo grupo);
void bucleEscritor();
void arrancarEscritor();
void pararEscritor();
void tarea(std::function<void()> f, bool esperar);
bool conHilo();
bool enviarDesdeElJuego(Grupo grupo);
bool escribir(Operacion op);
std::string minusculas(std::string s);
std::string unirCon(const std::vector<std::string>& v, const char* sep);
std::string recortar(std::string_view s);
bool columnaNumerica(std::string_view tabla, std::string_view col);
bool definicionSencilla(const std::string& sql, std::string& opciones);
std::string diferenciaDeForma(std::string_view tabla, const std::string& tipo, const std::string& sql, std::string& motivo);
void enlazarLlevado(Sentencia& s, int k, sqlite3_value* v, bool numerica);
bool compila(const std::string& sql);
bool reconstruir(std::string_view tabla, const std::string& tipo, const std::string& diferencia, std::string& motivo);
bool prepararTabla(std::string_view tabla, bool avisar, std::string& motivo);
std::string pruebaEscritura();
std::string citado(const std::string& nombre);
bool quitarDisparadores(std::string& motivo);
std::string reparar(bool avisar);
bool soloLecturaPorContenido();
Resultado clasificarFallo();
Revision revisar(bool avisar);
void configurarConexion();
bool abrirConexion(const std::string& ruta, int flags, std::string& motivo);
void cerrarConexion();
bool existe(const std::string& ruta);
std::string apartar(const std::string& ruta);
void apartarCompanyeros(const std::string& ruta);
void abrirEnMemoria(const std::string& ruta);
std::string rutaArchivo();
void abrir(const std::string& ruta);
void cerrar();
Configuracion cargarConfiguracion();
Partidas cargarPartidas();
bool slotValido(int slot, const char* operacion);
std::string idiomaDispositivo();
void leerIdioma();
bool insertarConfiguracion(const Configuracion& c, int id = 1);
void enlazarPartida(Sentencia& s, int k, const Partida& p, const std::string& fecha);
bool insertarPartida(int slot, const Partida& p, const std::string& fecha);
bool escribirPartida(int slot, const Partida& p, const std::string& fecha);
bool insertarNivel(int slot, std::string_view nivel, int colmillos);
void enlazarMejoras(Sentencia& s, int k, const Mejoras& m);
bool insertarMejoras(int slot, const Mejoras& m);
bool escribirMejoras(int slot, const Mejoras& m);
bool asegurarMejoras(int slot);
bool sembrar(std::string_view tabla);
Operacion opConfiguracion(const Configuracion& c);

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


// Reading values over their defaults.

// Reads the columns of one row into fields that already hold their defaults; names the
// columns whose stored value was missing or unusable.
// The result columns of a statement by name, so that a row is read whatever their order.
class Columnas {
public:
    explicit Columnas(sqlite3_stmt* st) {
        for (int k = 0; st && k < sqlite3_column_count(st); ++k)
            if (const char* n = sqlite3_column_name(st, k)) indices_.emplace(n, k);
    }
    // -1 for a column the statement does not return.
    int operator()(std::string_view nombre) const {
        auto it = indices_.find(nombre);
        return it == indices_.end() ? -1 : it->second;
    }

private:
    // SQLite matches column names without regard to ASCII case, so a file whose table says
    // "Nombre" is written through "nombre": its loads must find it the same way.
    struct SinCaja {
        using is_transparent = void;
        static char baja(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
        bool operator()(std::string_view a, std::string_view b) const {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](char x, char y) { return baja(x) < baja(y); });
        }
    };
    std::map<std::string, int, SinCaja> indices_;
};

class Lector {
public:
    explicit Lector(sqlite3_stmt* st, const Columnas* columnas = nullptr) : st_(st), columnas_(columnas) {}
    std::vector<std::string> faltan;

    // The same reads by the column's name, which is also the name reported when it is unusable.
    void interruptor(const char* nombre, bool& campo) { interruptor(indice(nombre), nombre, campo); }
    void cadena(const char* nombre, std::string& campo) { cadena(indice(nombre), nombre, campo); }
    template <std::size_t N>
    void palabra(const char* nombre, std::string& campo, const std::array<std::string_view, N>& validas) {
        palabra(indice(nombre), nombre, campo, validas);
    }
    void entero(const char* nombre, int& campo, long long minimo = 0, long long maximo = std::numeric_limits<int>::max()) {
        entero(indice(nombre), nombre, campo, minimo, maximo);
    }
    int indice(const char* nombre) const { return columnas_ ? (*columnas_)(nombre) : -1; }

    // A missing value keeps the default; any stored value is on exactly when it is the text "true".
    void interruptor(int k, const char* nombre, bool& campo) {
        if (k < 0) return falta(nombre);
        const int tipo = sqlite3_column_type(st_, k);
        if (tipo == SQLITE_NULL) return falta(nombre);
        campo = tipo == SQLITE_TEXT && texto(k) == "true";
    }
    void cadena(int k, const char* nombre, std::string& campo) {
        if (k < 0 || sqlite3_column_type(st_, k) != SQLITE_TEXT) return falta(nombre);
        campo = texto(k);
    }
    template <std::size_t N>
    void palabra(int k, const char* nombre, std::string& campo, const std::array<std::string_view, N>& validas) {
        if (k < 0 || sqlite3_column_type(st_, k) != SQLITE_TEXT) return falta(nombre);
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
        if (k < 0) return false;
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
        if (k < 0) return std::string();
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, k));
        int n = sqlite3_column_bytes(st_, k);
        return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
    }

private:
    void falta(const char* nombre) { faltan.emplace_back(nombre); }
    sqlite3_stmt* st_;
    const Columnas* columnas_;
};


}  // namespace Guardado::interno
