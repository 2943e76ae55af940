// The three ways a battle starts, the loadout, the resume of a battle in progress, the
// restart and the teardown.
#include <array>
#include <map>
#include <set>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "battle/Fabrica.h"
#include "engine/audio.h"
#include "engine/core.h"
#include "engine/images.h"
#include "engine/physics.h"
#include "level/Estado.h"
#include "level/Hud.h"
#include "level/Juego.h"

namespace Juego {

namespace {

const std::map<std::string, std::array<const char*, 3>, std::less<>> kTorres = {
    {"ACB", {"arco", "catapulta", "ballesta"}},
    {"CBM", {"catapulta", "ballesta", "magia"}},
    {"BMA", {"ballesta", "magia", "arco"}},
    {"MAC", {"magia", "arco", "catapulta"}},
};

const std::map<std::string, std::array<const char*, 3>, std::less<>> kMagias = {
    {"HMR", {"heroeolvidado", "lluviameteoritos", "minamagica"}},
    {"MRT", {"lluviameteoritos", "minamagica", "detenereltiempo"}},
    {"RTH", {"minamagica", "detenereltiempo", "heroeolvidado"}},
    {"THM", {"detenereltiempo", "heroeolvidado", "lluviameteoritos"}},
};

const engine::Color kGris{150, 150, 150, 150};

bool contiene(const std::string& s, std::string_view parte) { return s.find(parte) != std::string::npos; }

// The stored towers are back in the controller's list: put them into the view and bring the
// HUD's buttons into line with the gold.
void reanudar() {
    EstadoJuego& e = Estado();
    Control& control = *e.control;
    control.CargarTorres();
    for (const auto& t : control.torres) {
        if (!t || !t->grupo) continue;
        if (contiene(t->id, "minamagica")) {
            e.vista.grupo->insert(control.nieve, t->grupo);
            continue;
        }
        auto fila = control.fila(t->j);
        if (!fila) continue;
        fila->insert(t->grupo);
        if (contiene(t->id, "rayo") && t->rayos && t->rayos->grupo) fila->insert(t->rayos->grupo);
    }
    for (int k = 1; k <= 3; ++k) {
        if (control.oro >= Fabrica::CosteTorre(e.torresDisponibles[static_cast<std::size_t>(k - 1)])) continue;
        BotonTorre& b = e.interfaz->boton(k);
        b.valida = false;
        if (b.icono) b.icono->tint = kGris;
    }
    topeMinas();
    engine::print("TORRES OK");
}

// What a battle shows after its first frame, decoded while its loading screen is up: its
// waves' creatures (walking, dead, their shadows, burning or falling), the towers with their
// projectiles and effects, and the HUD's pictures.
void esperarImagenes(const DatosNivel& d) {
    std::set<std::string> tipos;
    for (const auto& ola : d.oleadas) tipos.insert(ola.begin(), ola.end());
    std::vector<std::string> v{"Torres/", "Interfaz/", Fabrica::HojaQuemandose().file, Fabrica::HojaMuerteVoladora().file};
    for (const std::string& t : tipos) {
        v.push_back(Fabrica::HojaCriatura(t).file);
        // A flyer has a shadow and falls; only a walker leaves a corpse.
        if (auto sombra = Fabrica::ImagenSombra(t)) v.push_back(*sombra);
        else v.push_back(Fabrica::ImagenCadaver(t));
    }
    engine::images::expect(std::move(v));
}

bool iniciar(const std::string& modo, const std::string& nivel, int slot, std::optional<int> numOleadas) {
    EstadoJuego& e = Estado();
    Desmontar();   // one battle at a time
    Global::setPhase(Global::kJugando);
    e.modo = modo;
    e.modoCampanya = modo == "campanya";
    e.partidas = &Global::getSaved();
    e.slot = slot;
    e.nivel = nivel;
    e.numOleadas = numOleadas;
    const Partida& p = e.partidas->slot(slot);
    e.dificultad = modo == "supervivencia" ? "normal" : p.dificultad;
    e.terminado = false;
    e.resultado.clear();
    e.muertes = e.llegadas = 0;
    e.contadas.clear();

    e.raiz = engine::display::newGroup();
    CargarTorres();
    CargarMagias();
    if (!CargarDatos(nivel, numOleadas)) {
        Desmontar();
        return false;
    }
    if (modo == "supervivencia") e.datos->vidas = 1;
    CargarMapa();
    CrearInterfaz();
    e.raiz->insert(e.vista.grupo);
    e.raiz->insert(e.interfaz->grupo);
    engine::physics::start(e.vista.grupo);
    engine::physics::setGravity(0, 0);
    e.control = Fabrica::controlFabrica(*e.datos, *e.interfaz, e.vista.profundidad, slot, *e.partidas);
    e.cicloJuego = cicloJuego;
    if (p.encurso) reanudar();
    esperarImagenes(*e.datos);
    return true;
}

}  // namespace

void CargarTorres() {
    EstadoJuego& e = Estado();
    const Partida& p = e.partidas->slot(e.slot);
    auto it = kTorres.find(p.torres);
    if (it == kTorres.end()) {
        engine::print("CargarTorres: unknown tower set \"" + p.torres + "\", playing ACB");
        it = kTorres.find("ACB");
    }
    e.torresDisponibles.assign(it->second.begin(), it->second.end());
    e.torresDisponibles.push_back("heroe" + std::to_string(p.mejoras.magia("heroe")));
    e.torresDisponibles.push_back("minamagica" + std::to_string(p.mejoras.magia("mina")));
}

void CargarMagias() {
    EstadoJuego& e = Estado();
    const Partida& p = e.partidas->slot(e.slot);
    auto it = kMagias.find(p.magias);
    if (it == kMagias.end()) {
        engine::print("CargarMagias: unknown spell set \"" + p.magias + "\", playing HMR");
        it = kMagias.find("HMR");
    }
    e.magiasDisponibles.assign(it->second.begin(), it->second.end());
}

bool Campanya(const std::string& nivel, int slot) {
    if (slot < 1 || slot > 3) {
        engine::print("Campanya: slot " + std::to_string(slot) + " is not a campaign slot");
        return false;
    }
    return iniciar("campanya", nivel, slot, std::nullopt);
}

bool Escaramuza(const std::string& nivel, int numOleadas) { return iniciar("escaramuza", nivel, 4, numOleadas); }

bool Supervivencia(const std::string& nivel) { return iniciar("supervivencia", nivel, 4, std::nullopt); }

void Desmontar() {
    EstadoJuego& e = Estado();
    // What a busy file refused during the battle is written before the next screen.
    Guardado::Reintentar();
    ++e.batalla;   // a delayed call of the battle being left finds another battle number
    if (e.cicloId) {
        engine::frame::remove(e.cicloId);
        e.cicloId = 0;
    }
    e.cicloJuego = nullptr;
    if (e.raiz || e.control) engine::audio::stopAll();
    for (auto* s : {&e.musicaNivel, &e.sonidoVictoria, &e.sonidoDerrota}) {
        if (*s) Global::borrarSonido(*s);
        *s = nullptr;
    }
    if (e.interfaz && e.interfaz->avatar) {
        e.interfaz->avatar->borrar();
        e.interfaz->avatar.reset();
    }
    if (e.control) {
        for (auto& c : e.control->criaturas)
            if (c) c->destruir();
        e.control->borrarTodo();
    }
    if (e.raiz) e.raiz->removeSelf();
    if (e.raiz || e.control) engine::physics::stop();
    e.control.reset();
    e.interfaz.reset();
    e.vista = {};
    e.escenario.reset();
    e.dedos.olvidar();
    e.funcionTouch = e.funcionTap = 0;
    e.datos.reset();
    e.raiz.reset();
    e.ultimoTiempo = 0;
    e.relojOleada = 0;
    e.siguienteCriatura = 1;
    e.cuadros.clear();
    e.torresDisponibles.clear();
    e.magiasDisponibles.clear();
    e.contadas.clear();
}

void Reiniciar() {
    EstadoJuego& e = Estado();
    if (!e.partidas || e.modo.empty()) return;
    const std::string modo = e.modo, nivel = e.nivel;
    const int slot = e.slot;
    const std::optional<int> numOleadas = e.numOleadas;
    Videos::Play("Carga2", Global::getIdioma());
    Desmontar();
    // The stored towers go, so the slot must not claim a battle in progress either.
    Partida& p = e.partidas->slot(slot);
    p.encurso = false;
    Global::setSaved(*e.partidas);
    Guardado::GuardarOleada(slot, p, {});
    const int batalla = e.batalla;
    engine::timer::performWithDelay(10, [=](const engine::TimerEvent&) {
        if (Estado().batalla != batalla) return;   // something else started meanwhile
        Videos::Stop();
        if (modo == "campanya") Campanya(nivel, slot);
        else if (modo == "supervivencia") Supervivencia(nivel);
        else Escaramuza(nivel, numOleadas.value_or(Global::getConfig().numoleadas));
    });
}

}  // namespace Juego
