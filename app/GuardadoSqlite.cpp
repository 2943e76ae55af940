// The save store: one prepared statement, its errors and SQLite's words for them; the fixed
// column lists, the only names ever placed in a statement's text.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

// ---------------------------------------------------------------------------------------------
// Fixed column lists: the only names ever placed in a statement's text.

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
// Errors.

int alProgresar(void*) { return ++g.pasos > kTicksMaximos ? 1 : 0; }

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

// The last failure's words, as they were at that moment: later statements that succeed (a
// finalize, a rollback) reset what sqlite3_errmsg says.
std::string razon() {
    if (g.db && sqlite3_extended_errcode(g.db) != SQLITE_OK) return sqlite3_errmsg(g.db);
    return gUltimoMotivo.empty() ? std::string(sqlite3_errstr(gUltimoCodigo)) : gUltimoMotivo;
}

// Worst error seen since the last reset; lets AbrirBD tell a bad file from an unwritable one.
void anotar(int codigo) {
    if (esErrorDeArchivo(codigo)) gPeorError = codigo;
    else if (gPeorError == SQLITE_OK || (!esErrorDeArchivo(gPeorError) && esErrorDeEscritura(codigo)))
        gPeorError = codigo;
}

bool ejecutar(const std::string& sql) { return Sentencia(g.db, sql).ejecutar(); }

std::string unir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

}  // namespace Guardado::interno
