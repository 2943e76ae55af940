// The save store: where its statements run (the writer thread or the caller's frame), its
// transactions, and the writes a busy file refused.
#include "app/GuardadoInterno.h"

namespace Guardado::interno {

// ---------------------------------------------------------------------------------------------
// The store's state. Defined here, before the writer, so that a writer still running when the
// program ends is stopped before any of it goes.

Estado g;
int gUltimoCodigo = SQLITE_OK;
std::string gUltimoMotivo;
int gPeorError = SQLITE_OK;
int gProfundidad = 0;
bool gSincronia = false;
bool gSincroniaAvisada = false;
int gAgrupando = 0;
Grupo gAbierto;
std::deque<Grupo> gPendientes;
std::mutex gAvisosM;
std::vector<std::string> gAvisos;
int gConfirmadas = 0;
std::function<void()> gAlConfirmar;
std::string gIdioma = "en";
#ifndef __EMSCRIPTEN__
std::thread::id gIdEscritor;
bool gUsarHilo = true;
#endif

// ---------------------------------------------------------------------------------------------
// Where the statements run. Off the browser build one thread of its own owns the connection:
// every operation is a task in one ordered queue, so that a write never holds up a frame and a
// load still sees every write made before it. The game thread waits only for loads, opening
// and closing. The browser build has no threads: there a task runs in the caller's frame.

// Console lines and commits of the writer, handed to the game thread at its next call.

#ifndef __EMSCRIPTEN__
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

}  // namespace Guardado::interno

namespace Guardado {

using namespace interno;

bool EnUnaTransaccion(const std::function<void()>& cuerpo) {
    ++gAgrupando;
    try {
        cuerpo();
    } catch (...) {
        // An outcome cut short is written not at all, and later writes are not held back by it.
        if (--gAgrupando == 0) gAbierto.clear();
        throw;
    }
    if (--gAgrupando > 0) return true;
    Grupo grupo = std::move(gAbierto);
    gAbierto.clear();
    if (grupo.empty() || !g.db) return grupo.empty();
    return enviarDesdeElJuego(std::move(grupo));
}

bool Reintentar() {
    if (!g.db) return true;   // closed: nothing is left waiting
    if (gAgrupando > 0) return false;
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

}  // namespace Guardado
