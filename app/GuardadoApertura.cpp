// The save store: opening (bad files and their companions moved aside, the last resort of a
// store in memory) and closing.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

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

}  // namespace Guardado::interno

namespace Guardado {

using namespace interno;

bool Abierta() { return g.db != nullptr; }
bool EnMemoria() { return g.db != nullptr && g.ruta.empty(); }
std::string Ruta() { return g.db ? g.ruta : std::string(); }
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

void Cerrar() {
    if (g.db) tarea([] { cerrar(); }, true);
#ifndef __EMSCRIPTEN__
    pararEscritor();
#endif
    despachar();
}

}  // namespace Guardado
