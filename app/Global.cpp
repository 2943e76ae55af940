/*
 * Holds the phase, settings and saved games of the run in variables private to this unit, and
 * offers the screens small helpers for dates, texts and removing display objects. The getters work
 * from the start with default records; the setters also raise a flag that tells published values
 * from those defaults. Texts follow the language in the held settings, not the device's.
 */
#include "app/Global.h"

#include <array>

#include "app/Ids.h"
#include "app/Textos.h"
#include "engine/device.h"

namespace Global {

namespace {
std::optional<int> fase;
Configuracion configuracion;
bool configPublicada = false;
Partidas partidas = Datos::partidasIniciales();
bool savedPublicado = false;

// Indexed by phase number, with 0 standing for no phase, so the 21 entries must stay in the order
// of Fase.
constexpr std::array<const char*, 21> kNombresFase = {
    "En blanco",         "Abriendo BD",     "Cargando menu",    "Reproduciendo video",
    "Menu principal",    "Nuevo juego",     "Campanya",         "Escaramuza",
    "Opciones",          "Extras",          "Academia",         "Creditos",
    "Crear partida",     "Mapa Campanya",   "Confirmar Borrar", "Seleccionar Nivel",
    "Confirmar Salir",   "Jugando",         "Pause",            "Menu Ingame",
    "Fin Juego"};
}  // namespace

void setPhase(int f) { fase = f; }
std::optional<int> getPhase() { return fase; }

std::optional<std::string> phaseName(std::optional<int> f) {
    if (!f) return std::string(kNombresFase[0]);
    // Only an absent phase reads as entry 0; the number 0 itself gives nothing.
    if (*f < 1 || *f > 20) return std::nullopt;
    return std::string(kNombresFase[static_cast<std::size_t>(*f)]);
}

Configuracion& getConfig() { return configuracion; }
void setConfig(const Configuracion& c) {
    // Callers may edit the record from getConfig and pass it back: the copy is skipped, but the
    // flag is still set.
    if (&c != &configuracion) configuracion = c;
    configPublicada = true;
}
bool hayConfig() { return configPublicada; }

Partidas& getSaved() { return partidas; }
void setSaved(const Partidas& p) {
    if (&p != &partidas) partidas = p;
    savedPublicado = true;
}
bool haySaved() { return savedPublicado; }

// Assigns into the held records, so references handed out earlier stay valid and see the defaults.
void reiniciar() {
    fase.reset();
    configuracion = Configuracion{};
    configPublicada = false;
    partidas = Datos::partidasIniciales();
    savedPublicado = false;
}

double getDelay(const engine::TimerEvent& e) { return e.time.value_or(0.0); }

std::string getIdioma() { return std::string(Ids::idiomaDe(engine::device::language())); }

std::string getFecha(const std::string&) {
    const engine::Date d = engine::device::localDate();
    return Ids::fechaCorta(d.year, d.month, d.day);
}

std::optional<int> getNumNivel(std::string_view nivel) {
    const int n = Ids::numNivel(nivel);
    // numNivel answers 0 for an unknown id.
    if (n == 0) return std::nullopt;
    return n;
}

std::string getFuente() { return kFuente; }

engine::ObjectPtr newText(int id, double x, double y, double size, const std::string& fuente) {
    return engine::display::newText(getTexto(id, configuracion.idioma), x, y, fuente, size);
}

void borrarObjetos(std::vector<engine::ObjectPtr>& lista) {
    for (auto& o : lista) {
        if (o) o->removeSelf();
        o.reset();
    }
    lista.clear();
}

void borrarGrupo(std::initializer_list<engine::ObjectPtr> campos) {
    for (const auto& o : campos)
        if (o) o->removeSelf();
}

void borrarGrupo(const std::vector<engine::ObjectPtr>& campos) {
    for (const auto& o : campos)
        if (o) o->removeSelf();
}

void borrarGrupo(const std::map<std::string, engine::ObjectPtr>& campos) {
    for (const auto& [clave, o] : campos)
        if (o) o->removeSelf();
}

}  // namespace Global
