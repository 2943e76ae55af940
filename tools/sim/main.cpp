// brimhold_sim: a battle played headless on the virtual clock, for tests, benchmarks and reviews.
//
//   brimhold_sim --level ID --mode campaign|skirmish|survival [--waves N] [--difficulty normal|dificil]
//                [--seed S] [--step MS] [--speed 1|4] [--script FILE] [--slot N] [--resume]
//                [--towers ACB|CBM|BMA|MAC] [--owned FILE] [--lives N] [--max-minutes M] [--clock MS]
//   brimhold_sim --inspect [--slot N]     the slot and its stored towers as the store holds them
//
// The save file lives in BRIMHOLD_DOCUMENTS. Without --resume the slot is set up as the menus'
// Play does (no battle in progress); with it the slot is played as stored. --owned makes the
// slot own what the file lists (tools/sim/Comprado.h) and stores it before the battle. Prints one JSON
// line at every wave start and one at the end; apart from the fields ending in _us and _kb
// the same arguments give the same bytes, whatever the engine clock reads when the battle is
// built (--clock: one idle frame of that many ms first). The game's console lines go to stderr.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "engine/testing.h"
#include "level/Juego.h"
#include "tools/cli/Argumentos.h"
#include "tools/sim/Comprado.h"
#include "tools/sim/Guion.h"
#include "tools/sim/Informe.h"

namespace {

struct Args {
    std::string nivel, modo;
    int oleadas = 50;
    std::string dificultad = "normal";
    std::uint64_t semilla = 1;
    double paso = 1000.0 / 60.0;
    int velocidad = 1;
    std::string guion;
    int slot = 1;
    bool reanudar = false;
    bool inspeccionar = false;
    std::string torres;
    std::string comprado;          // --owned FILE
    int vidas = 0;                 // soaks and benchmarks: starting lives of a new battle, 0 the level's
    double maxMinutos = 24 * 60;   // of game time, or of frames while paused: a battle that never ends stops there
    double reloj = 0;              // ms on the engine clock before the battle
};

[[noreturn]] void uso(const std::string& por) {
    std::fprintf(stderr, "brimhold_sim: %s\n", por.c_str());
    std::fprintf(stderr,
                 "usage: brimhold_sim --level ID --mode campaign|skirmish|survival [--waves N] [--difficulty D]\n"
                 "                    [--seed S] [--step MS] [--speed 1|4] [--script FILE] [--slot N] [--resume]\n"
                 "                    [--towers ACB|CBM|BMA|MAC] [--owned FILE] [--lives N] [--max-minutes M]\n"
                 "                    [--clock MS]\n");
    std::exit(2);
}

Args leer(int argc, char** argv) {
    Args a;
    cli::Argumentos args(argc, argv, uso);
    while (args.siguiente()) {
        const std::string& o = args.opcion();
        auto valor = [&] { return args.valor(); };
        auto numero = [&](double min, double max) { return args.numero(min, max); };
        if (o == "--level") a.nivel = valor();
        else if (o == "--mode") a.modo = valor();
        else if (o == "--waves") a.oleadas = static_cast<int>(numero(1, 100));
        else if (o == "--difficulty") a.dificultad = valor();
        else if (o == "--seed") a.semilla = static_cast<std::uint64_t>(numero(0, 1e18));
        else if (o == "--step") a.paso = numero(0.1, 10000);
        else if (o == "--speed") a.velocidad = static_cast<int>(numero(1, 4));
        else if (o == "--script") a.guion = valor();
        else if (o == "--slot") a.slot = static_cast<int>(numero(1, 4));
        else if (o == "--resume") a.reanudar = true;
        else if (o == "--inspect") a.inspeccionar = true;
        else if (o == "--towers") a.torres = valor();
        else if (o == "--owned") a.comprado = valor();
        else if (o == "--lives") a.vidas = static_cast<int>(numero(1, 1e6));
        else if (o == "--max-minutes") a.maxMinutos = numero(0.01, 1e6);
        else if (o == "--clock") a.reloj = numero(0, 1e10);
        else uso("unknown argument " + o);
    }
    if (a.inspeccionar) return a;
    if (a.nivel.empty()) uso("--level is required");
    if (a.modo != "campaign" && a.modo != "skirmish" && a.modo != "survival") uso("--mode is campaign, skirmish or survival");
    if (a.dificultad != "normal" && a.dificultad != "dificil") uso("--difficulty is normal or dificil");
    if (a.velocidad != 1 && a.velocidad != 4) uso("--speed is 1 or 4");
    if (a.modo == "campaign" && a.slot > 3) uso("a campaign plays in slot 1, 2 or 3");
    if (a.modo != "campaign") a.slot = 4;
    return a;
}

long estadoKb(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linea;
    const std::size_t n = std::strlen(campo);
    while (std::getline(f, linea))
        if (linea.compare(0, n, campo) == 0) return std::atol(linea.c_str() + n);
    return 0;
}

// Frame times in whole microseconds, kept as a histogram so that a long run allocates nothing.
// Its pages are all touched at the start: a bucket first reached late in the run must not show
// up as memory the battle took.
class Tiempos {
public:
    Tiempos() { cubos_.assign(100000, 0); }
    void anotar(double us) {
        const auto k = static_cast<std::size_t>(us < 0 ? 0 : us);
        ++cubos_[std::min(k, cubos_.size() - 1)];
        ++n_;
        max_ = std::max(max_, us);
    }
    long percentil(double p) const {
        if (n_ == 0) return 0;
        const auto objetivo = static_cast<unsigned long long>(p * static_cast<double>(n_ - 1)) + 1;
        unsigned long long acumulado = 0;
        for (std::size_t k = 0; k < cubos_.size(); ++k) {
            acumulado += cubos_[k];
            if (acumulado >= objetivo) return static_cast<long>(k);
        }
        return static_cast<long>(cubos_.size() - 1);
    }
    long maximo() const { return static_cast<long>(max_); }
private:
    std::vector<unsigned> cubos_;
    unsigned long long n_ = 0;
    double max_ = 0;
};

void emitir(const std::string& linea) {
    std::fputs(linea.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string campo(const char* nombre, long long v, bool primero = false) {
    return std::string(primero ? "" : ",") + "\"" + nombre + "\":" + std::to_string(v);
}

}  // namespace

int main(int argc, char** argv) {
    const Args a = leer(argc, argv);
    // The game's console lines would mix with the JSON lines: they go to stderr.
    std::cout.rdbuf(std::cerr.rdbuf());

    std::optional<std::vector<sim::Orden>> ordenes = std::vector<sim::Orden>{};
    if (!a.guion.empty()) {
        std::string error;
        ordenes = sim::leerGuion(a.guion, error);
        if (!ordenes) uso(error);
    }

    std::optional<sim::Comprado> comprado;
    if (!a.comprado.empty()) {
        std::string error;
        comprado = sim::leerComprado(a.comprado, error);
        if (!comprado) uso(a.comprado + ": " + error);
    }

    engine::testing::HarnessOptions ho;
    ho.seed = a.semilla;
    ho.maxFrameMs = 0;   // the step is the frame, however long
    if (const char* d = std::getenv("BRIMHOLD_DOCUMENTS"); d && *d) {
        std::error_code ec;
        std::filesystem::create_directories(d, ec);
        ho.documents = d;
    }
    if (const char* r = std::getenv("BRIMHOLD_ASSETS"); r && *r) ho.assetRoot = r;
#ifdef BRIMHOLD_SIM_ASSETS
    else ho.assetRoot = BRIMHOLD_SIM_ASSETS;
#endif
    engine::testing::Harness h(ho);
    if (a.reloj > 0) h.frame(a.reloj);

    Guardado::AbrirBD();
    if (a.inspeccionar) {
        const Partida p = Guardado::CargarPartidas().slot(a.slot);
        const auto torres = Guardado::CargarTorres(a.slot);
        emitir(std::string("{") + campo("slot", a.slot, true) + ",\"encurso\":" + (p.encurso ? "true" : "false") +
               campo("oleada", p.oleada) + campo("oro", p.oro) + campo("vidas", p.vidas) +
               campo("towers", static_cast<long long>(torres.size())) + "}");
        Guardado::Cerrar();
        return 0;
    }
    Configuracion config = Guardado::CargarConfiguracion();
    Global::setConfig(config);
    Global::setSaved(Guardado::CargarPartidas());
    // A headless run plays no sound: the recording backend would keep every call.
    Global::getConfig().sonido = false;
    Global::getConfig().musica = false;

    Partidas& partidas = Global::getSaved();
    Partida& p = partidas.slot(a.slot);
    if (comprado) {
        // As the upgrade tree would have stored it, one purchase at a time.
        sim::aplicar(*comprado, p);
        p.creada = true;
        if (p.nombre.empty()) p.nombre = "Sim";
        Guardado::BorrarMejoras(a.slot);
        for (const auto& t : comprado->torres) Guardado::DesbloquearTorre(a.slot, t);
        for (const auto& [clave, nivel] : p.mejoras.magias) Guardado::SubirMagia(a.slot, clave, nivel);
        Guardado::GuardarPartida(p, a.slot);
    }
    if (a.reanudar && a.modo == "campaign" && p.encurso && p.lastnivel != a.nivel) {
        std::fprintf(stderr, "brimhold_sim: slot %d holds a battle on %s, not %s: starting afresh\n", a.slot,
                     p.lastnivel.c_str(), a.nivel.c_str());
    }
    if (!a.reanudar || (a.modo == "campaign" && p.lastnivel != a.nivel)) {
        // What the level select's or the skirmish screen's Play stores before the battle.
        p.creada = true;
        if (p.nombre.empty()) p.nombre = "Sim";
        p.dificultad = a.dificultad;
        p.encurso = false;
        if (!a.torres.empty()) p.torres = a.torres;
        if (a.modo == "campaign") {
            p.lastnivel = a.nivel;
        } else {
            Configuracion& c = Global::getConfig();
            c.numoleadas = a.oleadas;
            c.supervivencia = a.modo == "survival";
            Configuracion guardada = c;
            guardada.sonido = config.sonido;
            guardada.musica = config.musica;
            Guardado::GuardarConfiguracion(guardada);
        }
        Guardado::GuardarOleada(a.slot, p, {});
    }

    bool ok = false;
    if (a.modo == "campaign") ok = Juego::Campanya(a.nivel, a.slot);
    else if (a.modo == "survival") ok = Juego::Supervivencia(a.nivel);
    else ok = Juego::Escaramuza(a.nivel, a.oleadas);
    if (!ok) {
        std::fprintf(stderr, "brimhold_sim: no battle on \"%s\"\n", a.nivel.c_str());
        return 1;
    }
    if (a.velocidad == 4) Juego::CambiarVelocidad(4);
    if (a.vidas > 0 && !p.encurso) Juego::FijarVidas(a.vidas);

    sim::Guion guion(std::move(*ordenes));
    Tiempos tiempos;
    long long frames = 0;
    int oleadaVista = Juego::datos()->oleada;
    const double limite = a.maxMinutos * 60000;
    double juego = 0;
    double real = 0;   // a battle left paused (by the script or a stray tap) gains no game time
    using reloj = std::chrono::steady_clock;
    while (!Juego::isOver() && juego < limite && real < limite) {
        guion.avanzar(a.paso);
        real += a.paso;
        const auto t0 = reloj::now();
        h.frame(a.paso);
        const auto t1 = reloj::now();
        tiempos.anotar(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++frames;
        const Control* c = Juego::control();
        const DatosNivel* d = Juego::datos();
        if (c) juego += a.paso * c->timeScale;
        if (c && d && d->oleada != oleadaVista) {
            oleadaVista = d->oleada;
            h.runtime().consoleLines().clear();   // nothing reads them; a long run must not keep them
            sim::Medidas m;
            m.rssKb = estadoKb("VmRSS:");
            emitir(sim::lineaOleada(h.counts(), m));
        }
    }

    sim::Medidas m;
    m.frameP50Us = tiempos.percentil(0.50);
    m.frameP99Us = tiempos.percentil(0.99);
    m.frameMaxUs = tiempos.maximo();
    m.peakRssKb = estadoKb("VmHWM:");
    emitir(sim::lineaFinal(frames, m));
    const std::string resultado = sim::resultado();
    Juego::Desmontar();
    Guardado::Cerrar();
    return resultado == "unfinished" ? 3 : 0;
}
