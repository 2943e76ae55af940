#include "app/Videos.h"

#include <memory>
#include <vector>

#include "app/Global.h"
#include "app/Textos.h"
#include "app/config.h"
#include "engine/display.h"
#include "engine/images.h"
#include "engine/timer.h"

namespace Videos {

namespace {

struct Secuencia {
    std::string nombre;
    std::vector<engine::ObjectPtr> objetos;   // in the order made
    Global::Sonido sonido;                    // the logo sound, when it plays
    bool quitada = false;
};
using SecuenciaPtr = std::shared_ptr<Secuencia>;

SecuenciaPtr actualSec;

void quitar(Secuencia& s) {
    if (s.quitada) return;
    s.quitada = true;
    for (auto it = s.objetos.rbegin(); it != s.objetos.rend(); ++it) {
        engine::transition::cancelAllOf(it->get());
        (*it)->removeSelf();
    }
    s.objetos.clear();
    if (s.sonido) {
        Global::borrarSonido(s.sonido);
        s.sonido.reset();
    }
}

// A timed step of the sequence: does nothing once the sequence has been removed. The timer
// keeps the sequence alive, so a fade that is no longer current still removes itself.
void mas(const SecuenciaPtr& s, double ms, std::function<void(Secuencia&)> paso) {
    engine::timer::performWithDelay(ms, [s, paso = std::move(paso)](const engine::TimerEvent&) {
        if (!s->quitada) paso(*s);
    });
}

void fundido(const engine::ObjectPtr& o, double alpha, double ms) {
    engine::transition::Params p;
    p.time = ms;
    p.alpha = alpha;
    engine::transition::to(o, p);
}

engine::ObjectPtr negro(Secuencia& s, double alpha, int opacidad = 255) {
    auto r = engine::display::newRect(0, 0, config::ancho(), config::alto());
    r->fillColor = {0, 0, 0, opacidad};
    r->alpha = alpha;
    r->name = "video_negro";
    s.objetos.push_back(r);
    return r;
}

// An image stretched over the whole screen.
engine::ObjectPtr pantalla(Secuencia& s, const std::string& archivo, double alpha) {
    const double w = config::ancho(), h = config::alto();
    auto img = engine::display::newImageRect(MENU + archivo, w, h);
    img->x = w / 2;
    img->y = h / 2;
    img->alpha = alpha;
    img->name = "video_" + archivo;
    s.objetos.push_back(img);
    return img;
}

bool idiomaValido(const std::string& i) {
    return i == "en" || i == "es" || i == "fr" || i == "pt" || i == "it";
}

void carga(Secuencia& s, const std::string& idioma, int opacidad) {
    negro(s, 1, opacidad);
    // Callers always pass a language; fall back to the settings' rather than show nothing.
    const std::string lang = idiomaValido(idioma) ? idioma
                             : idiomaValido(Global::getConfig().idioma) ? Global::getConfig().idioma
                                                                        : "en";
    const double sx = config::escalaX(), sy = config::escalaY();
    auto t = engine::display::newText(getTexto(6, lang) + "...", 32 * sx, config::alto() - 64 * sy,
                                      Global::getFuente(), 32 * (sx + sy) / 2);
    t->name = "video_texto";
    s.objetos.push_back(t);
}

// The self-removing sequences take themselves away once their time is up; a sequence made
// current since then stays current.
void autoQuitar(const SecuenciaPtr& s, double ms) {
    mas(s, ms, [](Secuencia& sec) {
        quitar(sec);
        if (actualSec.get() == &sec) actualSec.reset();
    });
}

bool quedaHastaStop(const std::string& n) {
    return n == "Empresa" || n == "Juego" || n == "Carga" || n == "Carga2";
}

bool conocida(const std::string& n) {
    return quedaHastaStop(n) || n == "Menu" || n == "fundidoOff" || n == "fundidoOn";
}

}  // namespace

int Play(const std::string& nombre, const std::string& idioma) {
    // An unknown name shows nothing and leaves the current sequence where it is.
    if (!conocida(nombre)) return 0;
    // A sequence that stays until Stop would otherwise be left on screen for good.
    if (actualSec && quedaHastaStop(actualSec->nombre)) Stop();

    auto s = std::make_shared<Secuencia>();
    s->nombre = nombre;
    actualSec = s;
    const double sx = config::escalaX(), sy = config::escalaY();

    if (nombre == "Empresa") {
        negro(*s, 1);
        auto logo = pantalla(*s, "logo_empresa.jpg", 0);
        fundido(logo, 1, 4000);
        mas(s, 4000, [logo](Secuencia&) {
            engine::transition::cancelAllOf(logo.get());
            fundido(logo, 0, 1000);
        });
        if (Global::getConfig().sonido) {
            s->sonido = Global::CargarSonido("sonido_logo.ogg", "sonido");
            Global::reproducirSonido(s->sonido, 1, 1, 0);
        }
        return 5000;
    }
    if (nombre == "Juego") {
        negro(*s, 1);
        auto logo = pantalla(*s, "logo_juego.jpg", 0);
        auto titulo = engine::display::newImageRect(MENU + "titulo.png", 361 * sx, 123 * sy);
        titulo->x = 362 * sx;
        titulo->y = 103 * sy;
        titulo->alpha = 0;
        titulo->name = "video_titulo.png";
        s->objetos.push_back(titulo);
        fundido(logo, 1, 3000);
        mas(s, 2000, [titulo](Secuencia&) { fundido(titulo, 1, 2000); });
        mas(s, 6000, [logo, titulo](Secuencia&) {
            engine::transition::cancelAllOf(logo.get());
            engine::transition::cancelAllOf(titulo.get());
            fundido(logo, 0, 1000);
            fundido(titulo, 0, 1000);
        });
        return 7000;
    }
    if (nombre == "Menu") {
        auto fondo = pantalla(*s, "fondo_blur.jpg", 1);
        fundido(fondo, 0, 4000);
        autoQuitar(s, 4000);
        return 4000;
    }
    if (nombre == "Carga" || nombre == "Carga2") {
        carga(*s, idioma, nombre == "Carga" ? 255 : 200);
        return 0;
    }
    if (nombre == "fundidoOff") {
        auto r = negro(*s, 1);
        fundido(r, 0, 1500);
        autoQuitar(s, 1500);
        return 1500;
    }
    if (nombre == "fundidoOn") {
        auto r = negro(*s, 0);
        fundido(r, 1, 1000);
        autoQuitar(s, 1000);
        return 1000;
    }
    return 0;
}

void Stop() {
    if (!actualSec) return;
    auto s = std::move(actualSec);
    actualSec.reset();
    quitar(*s);
    // The next screen is built by now, or within this callback: its pictures are decoded before
    // it is first drawn, and the pictures of the screen that went are released.
    if (s->nombre == "Carga" || s->nombre == "Carga2") engine::images::settle();
}

bool hayActual() { return actualSec != nullptr; }
bool pantallaDeCarga() { return actualSec && (actualSec->nombre == "Carga" || actualSec->nombre == "Carga2"); }
std::string actual() { return actualSec ? actualSec->nombre : std::string(); }

void reiniciar() { actualSec.reset(); }

}  // namespace Videos
