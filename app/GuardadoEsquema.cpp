// The save store: the tables' shape, the rebuild of foreign shapes, foreign triggers, and the
// start-up check that the file can be read whole and written.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

// ---------------------------------------------------------------------------------------------
// Checking and repairing a file.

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

// Every kind of write the game makes, on every table, undone at once: a table that refuses
// one would lose that part of the run's progress.
std::string pruebaEscritura() {
    const Partida p = Datos::partidaInicial(1);
    const Mejoras m = Datos::mejorasIniciales();
    const Configuracion c = Datos::configuracionInicial("en");
    bool bien =
        insertarConfiguracion(c, 0) &&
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

}  // namespace Guardado::interno
