#pragma once
// Global: what every subsystem shares for the whole run (phase, settings, saved games) and
// the small helpers every screen uses. The sound helpers and the property tables live here too.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Carpetas.h"
#include "app/Datos.h"
#include "app/Propiedades.h"
#include "app/Sonidos.h"
#include "engine/display.h"
#include "engine/timer.h"

namespace Global {

// --- phase: which screen or dialog is in front ---
enum Fase : int {
    kAbriendoBD = 1,
    kCargandoMenu = 2,
    kReproduciendoVideo = 3,
    kMenuPrincipal = 4,
    kNuevoJuego = 5,
    kCampanya = 6,
    kEscaramuza = 7,
    kOpciones = 8,
    kExtras = 9,
    kAcademia = 10,
    kCreditos = 11,
    kCrearPartida = 12,
    kMapaCampanya = 13,
    kConfirmarBorrar = 14,
    kSeleccionarNivel = 15,
    kConfirmarSalir = 16,
    kJugando = 17,
    kPause = 18,
    kMenuIngame = 19,
    kFinJuego = 20,
};

void setPhase(int fase);
std::optional<int> getPhase();   // none until start-up sets phase 1
// "En blanco" for none; nothing for 21 or anything outside 1-20.
std::optional<std::string> phaseName(std::optional<int> fase);

// --- the two records of the run ---
// Global holds one record of each for the whole run and hands out that very record: a change
// made through the reference is seen by everyone. Publishing the held record again does
// nothing; publishing another one (start-up) makes the held record take its value.
Configuracion& getConfig();
void setConfig(const Configuracion& c);
bool hayConfig();
Partidas& getSaved();
void setSaved(const Partidas& p);
bool haySaved();

// Back to the state at load (no phase, no records published). For tests.
void reiniciar();

// --- helpers ---
// The event's time, or 0 when it carries none.
double getDelay(const engine::TimerEvent& e);
// "es", "fr", "pt" or "it" when the device language starts with them (case counts), else "en".
std::string getIdioma();
// Today's local date as year/month/day without leading zeros ("2026/3/5"). Every caller
// asks for "corta", the only form there is.
std::string getFecha(const std::string& formato = "corta");
// 1-12 for a level id, none for anything else.
std::optional<int> getNumNivel(std::string_view nivel);
inline constexpr const char* kFuente = "UnZialish";
std::string getFuente();

// Text `id` in the settings' current language, its top-left corner at (x, y).
engine::ObjectPtr newText(int id, double x = 0, double y = 0, double size = 32,
                          const std::string& fuente = kFuente);

// --- teardown helpers ---
// Removes every object of the list from the display and empties the list.
void borrarObjetos(std::vector<engine::ObjectPtr>& lista);
// Removes each object a record holds (a modal window's parts); the record keeps its entries
// and the caller drops it. Empty entries are skipped.
void borrarGrupo(std::initializer_list<engine::ObjectPtr> campos);
void borrarGrupo(const std::vector<engine::ObjectPtr>& campos);
void borrarGrupo(const std::map<std::string, engine::ObjectPtr>& campos);

}  // namespace Global
