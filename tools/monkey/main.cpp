// brimhold_monkey: random hands on the real game, headless on the virtual clock, from its first
// frame on, until the first crash, sanitizer report, stuck screen or console line that says
// something went wrong.
//
//   brimhold_monkey --seed S --minutes M [--size WxH] [--fast-hands] [--skirmish-waves N]
//                   [--tail N] [--log FILE] [--verbose]
//   brimhold_monkey --replay FILE [--minutes M] [--size WxH] [--tail N] [--verbose]
//
// The same seed gives the same run. On a failure the whole input list is written to a file
// (the --log file, else brimhold_monkey-S.inputs here) that --replay plays again exactly; it
// is plain text, one input a line, and may be cut down by hand to find the input that matters.
// Exit status: 0 clean, 1 a fault found, 2 bad arguments; a sanitizer or a signal ends the
// process with its own status, after the last inputs are printed.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <tuple>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Videos.h"
#include "engine/engine.h"
#include "engine/testing.h"
#include "battle/Control.h"
#include "level/Juego.h"
#include "menu/Menu.h"
#include "start/main.h"
#include "tools/cli/Argumentos.h"
#include "tools/monkey/Entradas.h"

#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define MONKEY_SANITIZED 1
#endif
#endif
#ifdef MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using monkey::Entrada;

// ---- what the console may say ----

// The lines the game prints in play that report nothing wrong. Every other line stops the run:
// the game prints a line for each fault it meets (a missing picture or sound, a refused or failed
// store operation, an unknown id, a key it does not know), and none of those should happen in
// play. Keep this list short and reviewed: a line belongs here only when it is the game's
// intended trace of a correct action. In a pattern # stands for a whole number, @ for a word of
// small letters and digits, and * for the rest of the line.
struct Permitida {
    const char* patron;
    const char* por;
};
constexpr Permitida kPermitidas[] = {
    {"TORRES OK", "battle start: the tower buttons are set"},
    {"YOU WIN", "a battle won"},
    {"YOU LOSE", "a battle lost"},
    {"BORRADO", "a slot deleted"},
    {"SUBIR\t@", "a tower upgrade confirmed"},
    {"MAGIA", "the spell family bought"},
    {"LIMITES", "the placement ghost off the grid"},
    {"ORO", "the placement ghost over a tower the gold does not cover"},
    {"TORRES", "the placement ghost on a taken cell"},
    {"RUTAS", "the placement ghost on a cell that would cut a route"},
    {"BEGAN #", "the battle view's finger trace"},
    {"ENDED", "the battle view's finger trace"},
    {"MOVED", "the battle view's finger trace"},
    {"#\t#", "a spent mine spell: the mine level and the mines on the field"},
    {"UPDATE niveles SET colmillos = # WHERE slot = # AND nivel = '@'", "a level's best fangs stored"},
    {"Guardado: created a new save store in *", "first run"},
};

bool casa(const char* p, const char* s) {
    for (;; ++p) {
        if (*p == '*') return true;
        if (*p == '#' || *p == '@') {
            auto bueno = [&](char c) { return *p == '#' ? (c >= '0' && c <= '9') : ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')); };
            if (!bueno(*s)) return false;
            while (bueno(*s)) ++s;
            continue;
        }
        if (*p != *s) return false;
        if (!*p) return true;
        ++s;
    }
}

bool permitida(const std::string& linea) {
    for (const auto& pm : kPermitidas)
        if (casa(pm.patron, linea.c_str())) return true;
    return false;
}

// ---- the monkey's own dice: a fixed mapping, so a seed gives the same run everywhere ----

class Dados {
public:
    // Seeds one apart must not give one stream shifted by a draw: the seed is mixed first.
    explicit Dados(std::uint64_t semilla) : s_(semilla) { s_ = siguiente() ^ 0x632BE59BD9B4E019ull; }
    std::uint64_t siguiente() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int entero(int desde, int hasta) {   // both included
        return desde + static_cast<int>(siguiente() % static_cast<std::uint64_t>(hasta - desde + 1));
    }
    double real(double desde, double hasta) {
        return desde + (hasta - desde) * static_cast<double>(siguiente() >> 11) / 9007199254740992.0;
    }
    bool prob(double p) { return real(0, 1) < p; }
    template <class T>
    const T& uno(const std::vector<T>& v) { return v[static_cast<std::size_t>(entero(0, static_cast<int>(v.size()) - 1))]; }
private:
    std::uint64_t s_;
};

double redondo(double v) { return std::round(v * 10) / 10; }

// ---- the last inputs, kept ready to print from a signal or sanitizer handler ----

constexpr std::size_t kAnillo = 200;
std::array<std::array<char, 240>, kAnillo> anillo{};
std::size_t anilloN = 0;
std::size_t cola = 30;
char cabecera[512] = "";

void anotarAnillo(const std::string& linea) {
    auto& hueco = anillo[anilloN % kAnillo];
    std::snprintf(hueco.data(), hueco.size(), "  %s\n", linea.c_str());
    ++anilloN;
}

void escribirCrudo(const char* s) {
    const std::size_t n = std::strlen(s);
    if (n) [[maybe_unused]] auto r = ::write(STDOUT_FILENO, s, n);
}

void volcarAnillo() {
    escribirCrudo(cabecera);
    const std::size_t n = std::min({anilloN, cola, kAnillo});
    escribirCrudo("last inputs:\n");
    for (std::size_t k = anilloN - n; k < anilloN; ++k) escribirCrudo(anillo[k % kAnillo].data());
}

#ifdef MONKEY_SANITIZED
extern "C" void alMorir() {
    escribirCrudo("\nbrimhold_monkey: the process is dying (sanitizer report above)\n");
    volcarAnillo();
}
#endif

extern "C" void alSenyal(int sig) {
    char linea[96];
    std::snprintf(linea, sizeof linea, "\nbrimhold_monkey: CRASH, signal %d\n", sig);
    escribirCrudo(linea);
    volcarAnillo();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// ---- arguments ----

struct Args {
    std::uint64_t semilla = 1;
    bool semillaDada = false;
    double minutos = 3;
    bool minutosDados = false;
    std::string replay, log;
    std::size_t cola = 30;
    bool verbose = false;
    double ancho = 960, alto = 640;   // the screen, in content units
    bool tamanyoDado = false;
    bool prisa = false;   // inputs 0 to 6 frames apart, for races between an input and a screen change
    int oleadas = 0;      // the skirmish setup's wave count in the store at the first start (0: the default)
};

// The command that makes this run again.
std::string orden(const Args& a) {
    std::string o = "brimhold_monkey --seed " + std::to_string(a.semilla) + " --minutes " + engine::numberToText(a.minutos);
    if (a.ancho != 960 || a.alto != 640) o += " --size " + engine::numberToText(a.ancho) + "x" + engine::numberToText(a.alto);
    if (a.prisa) o += " --fast-hands";
    if (a.oleadas > 0) o += " --skirmish-waves " + std::to_string(a.oleadas);
    return o;
}

[[noreturn]] void uso(const std::string& por) {
    std::fprintf(stderr, "brimhold_monkey: %s\n", por.c_str());
    std::fprintf(stderr,
                 "usage: brimhold_monkey --seed S --minutes M [--size WxH] [--fast-hands] [--skirmish-waves N]\n"
                 "                       [--tail N] [--log FILE] [--verbose]\n"
                 "       brimhold_monkey --replay FILE [--minutes M] [--size WxH] [--tail N] [--verbose]\n");
    std::exit(2);
}

Args leerArgs(int argc, char** argv) {
    Args a;
    cli::Argumentos args(argc, argv, uso);
    while (args.siguiente()) {
        const std::string& o = args.opcion();
        auto valor = [&] { return args.valor(); };
        auto numero = [&](double min, double max) { return args.numero(min, max); };
        if (o == "--seed") a.semilla = static_cast<std::uint64_t>(numero(0, 1e15)), a.semillaDada = true;
        else if (o == "--minutes") a.minutos = numero(0.01, 24 * 60), a.minutosDados = true;
        else if (o == "--replay") a.replay = valor();
        else if (o == "--log") a.log = valor();
        else if (o == "--tail") a.cola = static_cast<std::size_t>(numero(1, kAnillo));
        else if (o == "--verbose") a.verbose = true;
        else if (o == "--fast-hands") a.prisa = true;
        else if (o == "--skirmish-waves") a.oleadas = static_cast<int>(numero(1, 100));
        else if (o == "--size") {
            std::tie(a.ancho, a.alto) = args.tamano(100, 8000);
            a.tamanyoDado = true;
        }
        else uso("unknown argument " + o);
    }
    return a;
}

// ---- the run ----

struct Fallo {
    std::string motivo;
};
struct Salida {};   // the game asked to quit

class Mono {
public:
    Mono(const Args& a, std::string documentos, std::string activos)
        : a_(a), dados_(a.semilla), documentos_(std::move(documentos)), activos_(std::move(activos)) {}

    ~Mono() { apagar(false); }

    int correr(std::vector<Entrada> guion) {
        const bool repitiendo = !a_.replay.empty();
        long long limite = static_cast<long long>(a_.minutos * 60 * 60);   // frames of 1/60 s
        if (repitiendo && !a_.minutosDados)
            limite = (guion.empty() ? 0 : guion.back().frame) + 60 * 60;   // a minute after the last input
        std::size_t siguienteGuion = 0;
        long long proxima = 0;
        if (a_.oleadas > 0) prepararOleadas(a_.oleadas);
        arrancar();
        try {
            while (frames_ < limite) {
                std::optional<Entrada> e;
                if (repitiendo) {
                    if (siguienteGuion < guion.size() && guion[siguienteGuion].frame <= frames_) e = guion[siguienteGuion++];
                } else if (frames_ >= proxima) {
                    e = inventar();
                    proxima = frames_ + espera();
                }
                if (e) {
                    e->frame = frames_;
                    aplicar(*e);
                } else {
                    unFrame();
                }
            }
        } catch (const Fallo& f) {
            return informar(&f);
        } catch (const std::exception& ex) {
            Fallo f{std::string("uncaught exception: ") + ex.what()};
            return informar(&f);
        }
        return informar(nullptr);
    }

private:
    const Args& a_;
    Dados dados_;
    std::string documentos_, activos_;
    std::unique_ptr<engine::testing::Harness> h_;
    long long frames_ = 0;
    int arranques_ = 0, salidas_ = 0;
    std::vector<Entrada> hechas_;
    std::map<std::string, int> porTipo_;
    std::deque<std::string> consola_;   // the last lines the game printed
    int batallas_ = 0, victorias_ = 0, derrotas_ = 0;
    std::optional<engine::testing::Counts> reposo_;   // the first main menu at rest
    int reposos_ = 0;
    static std::string cuentas(const engine::testing::Counts& c) {
        return std::to_string(c.objects) + " objects, " + std::to_string(c.timers) + " timers, " +
               std::to_string(c.frameListeners) + " frame listeners, " + std::to_string(c.bodies) + " sensor bodies";
    }
    std::string resultado_;   // of the battle on screen, as level play records it

    // phases
    std::optional<int> fase_;
    long long desdeFase_ = 0;
    std::map<int, int> visitas_;
    std::map<int, long long> framesEn_;
    bool menuVisto_ = false;
    long long framesCarga_ = 0, framesSinControles_ = 0, framesArranque_ = 0;

    // sounds: the recording backend never ends a sound by itself
    std::map<int, long long> sonando_;   // channel -> frame it started, for sounds played once
    std::map<int, std::string> bucles_;  // channel -> path, for endless loops still playing
    static bool vivo(const engine::testing::RecordingAudio& au, int canal) {
        for (int c : au.playingChannels())
            if (c == canal) return true;
        return false;
    }

    static constexpr double kFrame = engine::testing::Harness::kFrame;

    // ---- start and stop ----

    void arrancar() {
        engine::testing::HarnessOptions o;
        o.assetRoot = activos_;
        o.width = a_.ancho;
        o.height = a_.alto;
        o.documents = documentos_;
        o.seed = a_.semilla * 1000 + static_cast<std::uint64_t>(arranques_) + 1;
        h_ = std::make_unique<engine::testing::Harness>(o);
        ++arranques_;
        fase_.reset();
        framesArranque_ = 0;
        menuVisto_ = false;
        sonando_.clear();
        bucles_.clear();
        Main::iniciar();
        revisar();
    }

    // A save store whose last skirmish setup asked for that many waves, as a player would have
    // left it: short skirmishes end, so the victory and its way back are played too.
    void prepararOleadas(int n) {
        engine::testing::HarnessOptions o;
        o.assetRoot = activos_;
        o.documents = documentos_;
        engine::testing::Harness h(o);
        Guardado::AbrirBD();
        Configuracion c = Guardado::CargarConfiguracion();
        c.numoleadas = n;
        Guardado::GuardarConfiguracion(c);
        Guardado::Cerrar();
    }

    // The process ends: with the exit event when the game quit itself, without it when killed.
    void apagar(bool salida) {
        if (!h_) return;
        if (salida) h_->app(engine::SystemEventType::Exit);
        Juego::Desmontar();
        Menu::reiniciar();
        Guardado::Cerrar();
        Global::reiniciar();
        Videos::reiniciar();
        Main::restaurarDestinos();
        h_.reset();
    }

    // ---- inputs ----

    struct Blanco {
        engine::Bounds b;   // on screen
        bool tap = false, touch = false;
        engine::ObjectPtr o;
    };
    // What took taps at the previous input: a control that has just come up is most often
    // the way on (a button after a fade, the back control at the end of a page).
    std::vector<engine::WeakObject> antes_;

    static bool seVe(const engine::DisplayObject& o) {
        for (const engine::DisplayObject* p = &o; p; p = p->parent())
            if (p->removed() || !p->isVisible || !(p->alpha > 0)) return false;
        return true;
    }

    std::vector<Blanco> blancos() const {
        const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
        std::vector<Blanco> v;
        for (const auto& o : engine::findAll([](const engine::DisplayObject& d) {
                 return d.hasTapListeners() || d.hasTouchListeners();
             })) {
            if (!seVe(*o)) continue;
            engine::Bounds b = o->contentBounds();
            b.xMin = std::max(b.xMin, 0.0);
            b.yMin = std::max(b.yMin, 0.0);
            b.xMax = std::min(b.xMax, W);
            b.yMax = std::min(b.yMax, H);
            if (b.xMax <= b.xMin || b.yMax <= b.yMin) continue;
            v.push_back({b, o->hasTapListeners(), o->hasTouchListeners(), o});
        }
        return v;
    }

    engine::Point dentro(const engine::Bounds& b) {
        if (dados_.prob(0.5)) return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        return {dados_.real(b.xMin, b.xMax), dados_.real(b.yMin, b.yMax)};
    }
    engine::Point cualquiera() {
        return {dados_.real(0, engine::display::contentWidth()), dados_.real(0, engine::display::contentHeight())};
    }

    Entrada nueva(const std::string& tipo, std::vector<double> n = {}, std::string texto = {}) {
        for (double& v : n) v = redondo(v);
        return Entrada{0, tipo, std::move(n), std::move(texto)};
    }

    std::string nombreAlAzar() {
        static const std::vector<std::string> nombres = {
            "Ana", "O'Brien", "say \"hi\"", "DROP TABLE partidas", "x' OR '1'='1", "ñandú çà",
            "", "   ", "Robert'); DELETE FROM mejoras;--", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", "Zoë", "7"};
        return dados_.uno(nombres);
    }

    Entrada inventar() {
        if (engine::native::focusedField()) {
            const double d = dados_.real(0, 1);
            if (d < 0.45) return nueva("type", {}, nombreAlAzar());
            if (d < 0.75) return nueva("submit");
        }
        const std::vector<Blanco> bs = blancos();
        std::vector<const Blanco*> tapables, tocables, nuevos;
        for (const auto& b : bs) {
            if (b.tap) tapables.push_back(&b);
            if (b.touch) tocables.push_back(&b);
            if (b.tap && std::none_of(antes_.begin(), antes_.end(), [&](const auto& w) { return w.lock() == b.o; }))
                nuevos.push_back(&b);
        }
        antes_.clear();
        for (const auto* b : tapables) antes_.push_back(b->o);
        // Buttons are small; what covers the screen is a background, a shade or the battlefield.
        const double W0 = engine::display::contentWidth(), H0 = engine::display::contentHeight();
        auto pequenyos = [&](const std::vector<const Blanco*>& v) {
            std::vector<const Blanco*> o;
            for (const auto* b : v)
                if (b->b.width() * b->b.height() < 0.1 * W0 * H0) o.push_back(b);
            return o;
        };
        const auto tapablesP = pequenyos(tapables), tocablesP = pequenyos(tocables);
        auto elegir = [&](const std::vector<const Blanco*>& todos, const std::vector<const Blanco*>& chicos) -> const Blanco& {
            return *dados_.uno(!chicos.empty() && dados_.prob(0.6) ? chicos : todos);
        };
        const double W = engine::display::contentWidth(), H = engine::display::contentHeight();
        const int fase = Global::getPhase().value_or(0);
        const bool batalla = fase >= Global::kJugando;
        // In a battle most hands go to the HUD: tower buttons dragged onto the field, spells traced.
        // A screen in front for over 15 s is most likely a long page whose way out is at
        // its end: swipes take over from taps.
        const bool largo = !batalla && framesFase() > 60 * 15;
        const int pTap = batalla ? 380 : largo ? 200 : 450, pArrastre = batalla ? 680 : largo ? 750 : 600;
        for (;;) {
            const int d = dados_.entero(1, 1000);
            if (d <= pTap) {   // a tap on something that listens for taps
                if (tapables.empty()) continue;
                if (dados_.prob(0.08)) {   // two fingers on two controls at once
                    const auto p = dentro(elegir(tapables, tapablesP).b), q = dentro(elegir(tapables, tapablesP).b);
                    return nueva("tap2", {p.x, p.y, q.x, q.y});
                }
                const auto p = dentro(!nuevos.empty() && dados_.prob(0.4) ? dados_.uno(nuevos)->b : elegir(tapables, tapablesP).b);
                return nueva("tap", {p.x, p.y});
            }
            if (d <= pArrastre) {   // a drag from something that listens for touches
                if (tocables.empty()) continue;
                const auto p = dentro(elegir(tocables, tocablesP).b);
                if (!largo && dados_.prob(0.1)) {   // a press held for seconds on one spot: steppers repeat
                    return nueva("drag", {p.x, p.y, p.x + dados_.real(-5, 5), p.y + dados_.real(-5, 5), 2,
                                          static_cast<double>(dados_.entero(60, 400))});
                }
                auto q = dados_.prob(0.7) ? cualquiera() : engine::Point{p.x + dados_.real(-80, 80), p.y + dados_.real(-80, 80)};
                // Swipes, mostly upwards: long pages (academy, credits) end in their way out.
                if (dados_.prob(largo ? 0.9 : 0.25))
                    q = {p.x, std::clamp(p.y + (dados_.prob(largo ? 0.9 : 0.75) ? -1 : 1) * dados_.real(200, 600), 0.0, H)};
                // Most rest before lifting: a placement ghost needs 300 ms on its cell.
                return nueva("drag", {p.x, p.y, std::clamp(q.x, 0.0, W), std::clamp(q.y, 0.0, H),
                                      static_cast<double>(dados_.entero(2, 30)),
                                      static_cast<double>(dados_.prob(0.6) ? dados_.entero(20, 45) : dados_.entero(0, 10))});
            }
            if (d <= pArrastre + 80) {
                const auto p = cualquiera();
                return nueva("tap", {p.x, p.y});
            }
            if (d <= pArrastre + 130) {
                const auto p = cualquiera(), q = cualquiera();
                return nueva("drag", {p.x, p.y, q.x, q.y, static_cast<double>(dados_.entero(2, 40)),
                                      static_cast<double>(dados_.entero(0, 30))});
            }
            if (d <= pArrastre + 190) {   // strokes along the eight directions, as the spells are drawn
                const auto p = cualquiera();
                std::vector<double> n = {p.x, p.y};
                double x = p.x, y = p.y;
                const int trazos = dados_.entero(1, 4);
                for (int k = 0; k < trazos; ++k) {
                    const double ang = dados_.entero(0, 7) * 45 * 3.14159265358979 / 180;
                    const double trecho = dados_.real(70, 220);
                    double dx = std::sin(ang) * trecho, dy = -std::cos(ang) * trecho;
                    dx = std::clamp(x + dx, 0.0, W) - x;
                    dy = std::clamp(y + dy, 0.0, H) - y;
                    n.push_back(dx);
                    n.push_back(dy);
                    x += dx;
                    y += dy;
                }
                return nueva("trace", n);
            }
            if (d <= pArrastre + 230) {
                const auto c = cualquiera();
                const double d0 = dados_.real(40, 400), d1 = dados_.real(40, 400);
                return nueva("pinch", {c.x, c.y, d0, d1, static_cast<double>(dados_.entero(3, 30))});
            }
            if (d <= 970) {
                static const std::vector<std::string> teclas = {"back", "back", "back", "menu", "menu", "search",
                                                                 "up", "down", "left", "right", "center"};
                const std::string& t = dados_.uno(teclas);
                // Back on the main menu quits the game: a start-up costs 12 s of intro, so seldom.
                if (t == "back" && fase == Global::kMenuPrincipal && !dados_.prob(0.15)) continue;
                const double hold = dados_.prob(0.8) ? 0 : dados_.entero(1, 40);
                return nueva("key", {hold}, t);
            }
            if (d <= 990) return nueva("suspend");
            // The process killed: now and then anywhere after start-up, more often the longer a
            // battle has lasted, so that battles in progress are resumed at the next start.
            if (framesArranque_ > 60 * 20 && dados_.prob(batalla ? std::min(1.0, framesFase() / (60.0 * 240)) : 0.3))
                return nueva("restart");
        }
    }

    // Frames since the battle began (phases 17 to 20 count as one), or since the phase in front.
    long long framesFase() const { return frames_ - desdeFase_; }

    long long espera() {
        // Now and then the next input comes in the same frame: a key on the heels of a tap.
        if (dados_.prob(0.06)) return 0;
        if (a_.prisa) return dados_.entero(0, 6);
        const double d = dados_.real(0, 1);
        if (Global::getPhase().value_or(0) >= Global::kJugando && d < 0.3) return dados_.entero(60, 600);   // let the waves come
        if (framesFase() > 60 * 15 && Global::getPhase().value_or(0) < Global::kJugando) return dados_.entero(2, 30);
        if (d < 0.70) return dados_.entero(2, 30);
        if (d < 0.95) return dados_.entero(30, 180);
        return dados_.entero(180, 900);
    }

    void aplicar(const Entrada& e) {
        hechas_.push_back(e);
        ++porTipo_[e.tipo];
        anotarAnillo(describir(e));
        if (e.tipo == "restart") {
            apagar(false);
            arrancar();
            return;
        }
        try {
            monkey::enviar(e, *h_, [this] { trasFrame(); });
            revisar();
        } catch (const Salida&) {
            salir();
        }
    }

    std::string describir(const Entrada& e) const {
        const auto nombre = Global::getPhase() ? Global::phaseName(Global::getPhase()) : std::nullopt;
        return monkey::escribir(e) + "   # phase " + (Global::getPhase() ? std::to_string(*Global::getPhase()) : "-") +
               (nombre ? " " + *nombre : "");
    }

    void salir() {
        ++salidas_;
        apagar(true);
        arrancar();
    }

    // ---- each frame ----

    void unFrame() {
        try {
            h_->frame();
            trasFrame();
        } catch (const Salida&) {
            salir();
        }
    }

    void trasFrame() {
        ++frames_;
        ++framesArranque_;
        revisar();
        sonidos();
        const std::optional<int> f = Global::getPhase();
        if (f) {
            ++framesEn_[*f];
            if (*f == Global::kMenuPrincipal) menuVisto_ = true;
        }
        // A loading screen is up while one screen goes and the next is built: never for long.
        framesCarga_ = Videos::pantallaDeCarga() ? framesCarga_ + 1 : 0;
        if (framesCarga_ > 60 * 10) throw Fallo{"stuck: a loading screen has been up for 10 s"};
        if (!menuVisto_ && framesArranque_ > 60 * 60) throw Fallo{"stuck: no main menu 60 s after start-up"};
        if (menuVisto_ && frames_ % 30 == 0) {
            if (blancos().empty() && !engine::native::focusedField()) framesSinControles_ += 30;
            else framesSinControles_ = 0;
            if (framesSinControles_ > 60 * 30) throw Fallo{"stuck: nothing on screen has taken input for 30 s"};
        }
        const std::string r = Juego::situacion().resultado;
        if (r != resultado_) {
            if (r == "victoria") ++victorias_;
            if (r == "derrota") ++derrotas_;
            resultado_ = r;
        }
        invariantes();
        // The main menu at rest, once per visit: what every screen left behind shows here.
        if (f == Global::kMenuPrincipal && framesFase() == 60 * 5) {
            const auto c = h_->counts();
            if (!reposo_) reposo_ = c;
            const auto& antes = *reposo_;
            if (c.objects > antes.objects || c.timers > antes.timers || c.frameListeners > antes.frameListeners ||
                c.bodies > antes.bodies)
                throw Fallo{"pile-up: the main menu at rest holds " + cuentas(c) + ", it held " + cuentas(antes) + " the first time"};
            ++reposos_;
        }
        if (engine::exitRequested()) throw Salida{};
    }

    // What must hold at every frame, whatever the hands did.
    void invariantes() {
        if (Global::haySaved()) {
            const Partidas& ps = Global::getSaved();
            for (int k = 1; k <= Partidas::kNumSlots; ++k) {
                const Partida& p = ps.slot(k);
                if (p.colmillos < 0 || p.oro < 0 || p.nivel < 1 || p.nivel > 13 || p.porcentaje < 0 || p.porcentaje > 100)
                    throw Fallo{"slot " + std::to_string(k) + " holds fangs " + std::to_string(p.colmillos) + ", gold " +
                                std::to_string(p.oro) + ", level " + std::to_string(p.nivel) + ", percentage " +
                                std::to_string(p.porcentaje)};
            }
        }
        if (const Control* c = Juego::control(); c && c->oro < 0)
            throw Fallo{"the battle's gold is " + std::to_string(c->oro)};
    }

    // Console lines and the phase, after every frame and every input.
    void revisar() {
        const std::optional<int> f = Global::getPhase();
        if (f != fase_) {
            const bool enBatalla = f && *f >= Global::kJugando;
            const bool estaba = fase_ && *fase_ >= Global::kJugando;
            if (!(enBatalla && estaba)) desdeFase_ = frames_;
            // A battle begins at phase 17 from anywhere but its own pause and windows.
            if (enBatalla && *f == Global::kJugando && !(fase_ && (*fase_ == Global::kPause || *fase_ == Global::kMenuIngame)))
                ++batallas_;
            fase_ = f;
            if (f) ++visitas_[*f];
        }
        auto& lineas = h_->runtime().consoleLines();
        for (const auto& l : lineas) {
            consola_.push_back(l);
            if (consola_.size() > 20) consola_.pop_front();
            if (a_.verbose) std::fprintf(stderr, "[%lld] %s\n", frames_, l.c_str());
            if (!permitida(l)) {
                const std::string linea = l;
                lineas.clear();
                throw Fallo{"console: " + linea};
            }
        }
        lineas.clear();
    }

    // Sounds played once end a second after they start; loops run until stopped. The calls
    // are dropped once read, so a long run keeps nothing.
    void sonidos() {
        auto& au = h_->audio();
        for (const auto& c : au.calls) {
            if (c.op != "play") continue;
            if (c.value == 0) sonando_[c.channel] = frames_;
            if (c.value < 0) bucles_[c.channel] = c.path;
        }
        for (auto it = bucles_.begin(); it != bucles_.end();) {
            if (!vivo(au, it->first)) {
                it = bucles_.erase(it);
                continue;
            }
            ++it;
        }
        // Music and the other endless loops never play twice at once.
        std::map<std::string, int> porRuta;
        for (const auto& [canal, ruta] : bucles_)
            if (++porRuta[ruta] > 1) throw Fallo{"two endless instances of " + ruta};
        au.calls.clear();
        for (auto it = sonando_.begin(); it != sonando_.end();) {
            if (frames_ - it->second >= 60) {
                au.finish(it->first);
                it = sonando_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- the report ----

    int informar(const Fallo* f) {
        const double minutos = static_cast<double>(frames_) * kFrame / 60000;
        std::printf("brimhold_monkey: seed %llu, %.2f virtual minutes (%lld frames), %zu inputs, %d starts, %d quits: %s\n",
                    static_cast<unsigned long long>(a_.semilla), minutos, frames_, hechas_.size(), arranques_, salidas_,
                    f ? "FAULT" : "clean");
        std::printf("battles: %d begun, %d won, %d lost\n", batallas_, victorias_, derrotas_);
        if (const Control* c = Juego::control(); c && Juego::datos()) {
            const DatosNivel& d = *Juego::datos();
            const Juego::Situacion sit = Juego::situacion();
            std::printf("battle on screen: %s %s, wave %d of %zu, %d lives, %d gold, %zu towers, time scale %g\n",
                        sit.modo.c_str(), sit.nivel.c_str(), d.oleada, d.oleadas.size(), c->vidas, c->oro,
                        c->torres.size(), c->timeScale);
        }
        if (reposo_) std::printf("main menu at rest %d times: %s\n", reposos_, cuentas(*reposo_).c_str());
        std::printf("inputs:");
        for (const auto& [t, n] : porTipo_) std::printf(" %s %d", t.c_str(), n);
        std::printf("\nphases visited (entries, virtual seconds in front):\n");
        for (int k = 1; k <= 20; ++k) {
            if (!visitas_.count(k)) continue;
            std::printf("  %2d %-20s %6d %9.1f\n", k, Global::phaseName(k).value_or("?").c_str(), visitas_[k],
                        static_cast<double>(framesEn_[k]) * kFrame / 1000);
        }
        std::string falta;
        for (int k = 1; k <= 20; ++k)
            if (!visitas_.count(k)) falta += " " + std::to_string(k);
        if (!falta.empty()) std::printf("  never reached:%s\n", falta.c_str());
        if (!f) {
            std::fflush(stdout);
            return 0;
        }
        std::printf("\nFAULT at frame %lld (%.1f virtual s), phase %s: %s\n", frames_, static_cast<double>(frames_) * kFrame / 1000,
                    fase_ ? std::to_string(*fase_).c_str() : "-", f->motivo.c_str());
        std::fflush(stdout);
        cabecera[0] = 0;
        volcarAnillo();
        std::printf("last console lines:\n");
        for (const auto& l : consola_) std::printf("  %s\n", l.c_str());
        const std::string archivo = !a_.log.empty() ? a_.log : "brimhold_monkey-" + std::to_string(a_.semilla) + ".inputs";
        if (a_.log.empty() && a_.replay.empty()) escribirLog(archivo);
        std::printf("replay: %s   or   brimhold_monkey --replay %s\n", orden(a_).c_str(), archivo.c_str());
        std::fflush(stdout);
        return 1;
    }

public:
    void escribirLog(const std::string& archivo) const {
        std::ofstream out(archivo);
        out << "# " << orden(a_) << "\n";
        for (const auto& e : hechas_) out << monkey::escribir(e) << "\n";
    }
};

// The inputs of a written run. Its first line names the seed (the game's own dice follow it)
// and the screen size, which the run takes unless the command line gives them.
std::vector<Entrada> leerGuion(const std::string& archivo, Args& a) {
    std::ifstream in(archivo);
    if (!in) uso("cannot read " + archivo);
    std::vector<Entrada> v;
    std::string linea, error;
    for (int n = 1; std::getline(in, linea); ++n) {
        if (n == 1 && linea.rfind("# brimhold_monkey ", 0) == 0) {
            std::istringstream opciones(linea.substr(2));
            std::string w, valor;
            while (opciones >> w) {
                if (w == "--seed" && opciones >> valor && !a.semillaDada) a.semilla = std::strtoull(valor.c_str(), nullptr, 10);
                if (w == "--size" && opciones >> valor && !a.tamanyoDado) std::sscanf(valor.c_str(), "%lfx%lf", &a.ancho, &a.alto);
                if (w == "--fast-hands") a.prisa = true;
                if (w == "--skirmish-waves" && opciones >> valor && a.oleadas == 0) a.oleadas = std::atoi(valor.c_str());
            }
        }
        auto e = monkey::leer(linea, error);
        if (!error.empty()) uso(archivo + ":" + std::to_string(n) + ": " + error);
        if (e) {
            if (!v.empty() && e->frame < v.back().frame) uso(archivo + ":" + std::to_string(n) + ": frames go backwards");
            v.push_back(*e);
        }
    }
    return v;
}

std::string carpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "brimhold-monkey-XXXXXX").string();
    std::vector<char> buf(plantilla.begin(), plantilla.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("brimhold_monkey: mkdtemp");
        std::exit(2);
    }
    return buf.data();
}

// The game's console lines go to the sink the monkey reads; on stdout they would bury the report.
class Nada : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace

int main(int argc, char** argv) {
    Args a = leerArgs(argc, argv);
    cola = a.cola;
    std::vector<Entrada> guion;
    if (!a.replay.empty()) guion = leerGuion(a.replay, a);

    Nada nada;
    std::streambuf* salida = std::cout.rdbuf(&nada);   // --verbose shows them on stderr, as the monkey reads them

    std::snprintf(cabecera, sizeof cabecera, "replay: %s\n", orden(a).c_str());
#ifdef MONKEY_SANITIZED
    // The sanitizers report a bad access with its stacks themselves, then call this.
    __sanitizer_set_death_callback(alMorir);
    std::signal(SIGABRT, alSenyal);
#else
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, alSenyal);
#endif

    std::string activos;
    if (const char* r = std::getenv("BRIMHOLD_ASSETS"); r && *r) activos = r;
#ifdef BRIMHOLD_MONKEY_ASSETS
    else activos = BRIMHOLD_MONKEY_ASSETS;
#endif
    const std::string docs = carpetaTemporal();
    int estado = 0;
    {
        Mono m(a, docs, activos);
        estado = m.correr(std::move(guion));
        if (!a.log.empty()) m.escribirLog(a.log);
    }
    std::cout.rdbuf(salida);
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
    return estado;
}
