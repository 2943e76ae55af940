// The level record of a battle, built afresh from the catalogue at every start.
#include <algorithm>

#include "engine/core.h"
#include "level/Estado.h"
#include "level/Juego.h"
#include "level/Niveles.h"

namespace Juego {

EstadoJuego& Estado() {
    static EstadoJuego estado;
    return estado;
}

void reiniciarEstado() { Estado() = {}; }

const Control* control() { return Estado().control.get(); }
const DatosNivel* datos() { return Estado().datos.get(); }
const InterfazJuego* interfaz() { return Estado().interfaz.get(); }
const VistaNivel& vista() { return Estado().vista; }
const std::vector<std::string>& torresDisponibles() { return Estado().torresDisponibles; }
const std::vector<std::string>& magiasDisponibles() { return Estado().magiasDisponibles; }

Situacion situacion() {
    const EstadoJuego& e = Estado();
    return {static_cast<bool>(e.raiz), e.modo, e.nivel, e.slot, e.numOleadas, e.resultado, e.muertes, e.llegadas};
}

void FijarVidas(int vidas) {
    EstadoJuego& e = Estado();
    if (e.datos) e.datos->vidas = vidas;
    if (e.control) e.control->vidas = vidas;
    if (e.interfaz) {
        const std::string texto = std::to_string(vidas);
        for (auto* t : {&e.interfaz->vidas_texto, &e.interfaz->vidas_textob})
            if (*t) (*t)->setText(texto);
    }
}

void RecortarOleadas(int oleadas) {
    EstadoJuego& e = Estado();
    if (!e.datos || oleadas < 1) return;
    if (static_cast<std::size_t>(oleadas) < e.datos->oleadas.size()) e.datos->oleadas.resize(static_cast<std::size_t>(oleadas));
}

namespace {

constexpr int kMaxOleadas = 100;

std::shared_ptr<DatosNivel> construir(const FichaNivel& f, std::optional<int> numOleadas) {
    auto d = std::make_shared<DatosNivel>();
    d->imagen = f.imagen;
    d->colmillos = f.colmillos;
    d->adicionales = f.adicionales;
    d->ancho = f.ancho;
    d->alto = f.alto;
    d->oro = f.oro;
    d->vidas = f.vidas;
    d->encurso = false;
    d->oleada = 0;
    // Chains are resolved at every load, wave by wave, whatever the battle's length.
    d->probOleadas.reserve(f.plantillas.size());
    for (const auto& e : f.plantillas) d->probOleadas.push_back(ElegirAlternativa(e));
    d->inicio = f.inicio;
    d->fin = f.fin;
    d->aCuadro = f.aCuadro;
    d->invalidos = f.invalidos;
    d->extra = f.extra;

    // Grids: every cell ground, buildable and walkable, then the two lists. A cell in both
    // lists ends up blocked; a cell listed twice counts once.
    d->prepararMallas();
    for (const auto& c : d->extra) {
        d->torres(c.i, c.j) = true;
        d->escenario(c.i, c.j) = 0;
    }
    for (const auto& c : d->invalidos) {
        d->torres(c.i, c.j) = true;
        d->escenario(c.i, c.j) = 0;
        d->validos.set(c.i - 1, c.j - 1, 0);
    }

    const int plantillas = static_cast<int>(d->probOleadas.size());
    const int n = numOleadas ? *numOleadas : plantillas;
    d->oleadas.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        if (k <= plantillas)
            d->oleadas.push_back(TirarPlantilla(d->probOleadas[static_cast<std::size_t>(k - 1)]));
        else
            d->oleadas.push_back(GenerarOleada(f.id, k));
    }
    return d;
}

}  // namespace

bool CargarDatos(std::string_view nivel, std::optional<int> numOleadas) {
    EstadoJuego& e = Estado();
    const FichaNivel* f = BuscarNivel(nivel);
    if (!f) {
        engine::print("CargarDatos: unknown level \"" + std::string(nivel) + "\", no battle is loaded");
        e.datos.reset();
        return false;
    }
    if (numOleadas && (*numOleadas < 1 || *numOleadas > kMaxOleadas)) {
        const int dentro = std::clamp(*numOleadas, 1, kMaxOleadas);
        engine::print("CargarDatos: " + std::to_string(*numOleadas) + " waves asked, playing " + std::to_string(dentro));
        numOleadas = dentro;
    }
    auto d = construir(*f, numOleadas);
    // A battle in progress in the slot starts again at the wave it was interrupted in, with
    // the gold it had then; lives stay the level's.
    if (e.partidas && e.slot >= 1 && e.slot <= Partidas::kNumSlots) {
        const Partida& p = e.partidas->slot(e.slot);
        if (p.encurso) {
            d->oleada = p.oleada;
            d->oro = p.oro;
        }
    }
    e.datos = std::move(d);
    return true;
}

}  // namespace Juego
