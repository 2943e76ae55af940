#pragma once
// The save store: one SQLite file "brimhold_data.db" in the documents directory.
//
// Every operation works on the single open connection and reports failures on the console;
// none throws. Off the browser build a thread of its own runs the statements, in the order they
// were asked for: a write is queued and the frame goes on (the writer then returns true), a load
// waits for the writes before it, and console lines from the writer appear at the next call.
// Without that thread (the browser build, or UsarHilo(false)) a writer returns true only once
// its data is committed. A busy file (or a full disk) fails a write within a few milliseconds
// and leaves no transaction open; the write is kept and written, in its order, before the next
// write, a little later on the writer thread, at Reintentar or at Cerrar. Loads
// always return complete records (missing or unusable values read as their defaults and are
// written back). Before AbrirBD and after Cerrar the writers do nothing and the loads return
// the first-run records.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/Datos.h"

namespace Guardado {

inline constexpr const char* kArchivo = "brimhold_data.db";

// Opens (or creates) the store, creates missing tables, rebuilds in the game's shape any table
// the file declares otherwise (its rows carried over), seeds empty tables. A file (or a folder)
// that is not a usable store is renamed aside and a new one is made; when no file can be
// written the run goes on with a store in memory.
void AbrirBD();
void Cerrar();

Configuracion CargarConfiguracion();
bool GuardarConfiguracion(const Configuracion& c);

Partidas CargarPartidas();
// Writes the slot's row of `partidas` (today's date when in use; the slot's default row when
// `creada` is off). Touches neither `niveles`, `mejoras` nor `torres`.
bool GuardarPartida(const Partida& p, int slot);

bool BorrarMejoras(int slot);
bool BorrarColmillos(int slot);
bool GuardarColmillos(int slot, const std::string& nivel, int colmillos);
bool SubirMagia(int slot, const std::string& clave, int nivel);
bool DesbloquearTorre(int slot, const std::string& tipo);

bool GuardarTorres(int slot, const std::vector<TorreGuardada>& torres);
std::vector<TorreGuardada> CargarTorres(int slot);   // in insertion order
bool BorrarTorres(int slot);

// The wave-start save: deletes the slot's towers, writes the slot and inserts its towers,
// all in one transaction; on any failure nothing of it is kept.
bool GuardarOleada(int slot, const Partida& p, const std::vector<TorreGuardada>& torres);

// Every write made while `cuerpo` runs (nested calls included) is one transaction, committed
// when the outermost call ends: all of it is in the file, or none. Inside, the writers return
// true once their write is part of the transaction, and loads read what is committed.
// True once the whole is committed.
bool EnUnaTransaccion(const std::function<void()>& cuerpo);
// Waits for the queued writes and writes what a busy file refused so far; true when nothing is
// left waiting.
bool Reintentar();
std::size_t Pendientes();
// Called on the game thread after each committed outermost transaction (with the writer
// thread: at the next call into the store). The browser build copies the file out there.
void AlConfirmar(std::function<void()> hook);
// Whether the writes run on a thread of their own (the default where threads exist). Closes
// the store first.
void UsarHilo(bool si);

// Diagnostics.
bool Abierta();
bool EnMemoria();
std::string Ruta();   // the file in use, "" when closed or in memory

// Today's date in the "corta" form: year/month/day without leading zeros.
std::string FechaCorta();

}  // namespace Guardado
