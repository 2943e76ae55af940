// One-shot effect sprites and the rock a catapult shows in its arm.
#include "battle/Efecto.h"

#include <array>

#include "battle/Control.h"
#include "battle/Sprites.h"

namespace Fabrica {

namespace {
// Builds effect sprites from a fixed table searched by name. crearEfecto turns a row into a sheet
// with the single sequence "ataque", places the sprite and registers the end handler; lanzar,
// called afterwards, starts it. When the sequence ends, the handler has the controller delete the
// effect. An unknown name yields an empty result rather than an error.
struct FilaEfecto {
    const char* nombre;
    int ancho, alto, frames;
    double tiempo;
    Bucle bucle;
    double desplazamiento;
};

// nombre is also the stem of the image file, so renaming a row means renaming its image. The array
// size must equal the number of rows: a missing one would leave a null nombre for buscar to
// compare.
constexpr std::array<FilaEfecto, 10> kEfectos{{
    {"pinchos", 32, 64, 4, 500, Bucle::Bounce, -10},
    {"pinchos2", 64, 64, 4, 500, Bucle::Bounce, -10},
    {"canyonfogonazo", 32, 32, 2, 150, Bucle::Once, 0},
    {"canyon2fogonazo", 32, 32, 2, 150, Bucle::Once, 0},
    {"canyon2explosion", 64, 64, 3, 150, Bucle::Once, 0},
    {"catapulta3explosion", 64, 64, 3, 150, Bucle::Once, 0},
    {"trabuco", 16, 16, 2, 200, Bucle::Once, 0},
    {"minigun", 32, 32, 2, 100, Bucle::Once, 0},
    {"meteoritoexplosion", 64, 64, 6, 300, Bucle::Once, 0},
    {"minamagica", 128, 128, 6, 500, Bucle::Once, -32},
}};

const FilaEfecto* buscar(const std::string& nombre) {
    for (const auto& f : kEfectos)
        if (nombre == f.nombre) return &f;
    return nullptr;
}
}  // namespace

std::optional<SheetLayout> HojaEfecto(const std::string& nombre) {
    const FilaEfecto* f = buscar(nombre);
    if (!f) return std::nullopt;
    // For "trabuco" this gives trabucosprite.png in the tower folder, two frames of 16 by 16 and a
    // time of 200.
    return SheetLayout{std::string(CARPETA_TORRES) + f->nombre + "sprite.png", f->ancho, f->alto, f->frames,
                     {{"ataque", 1, f->frames, f->tiempo, f->bucle}}};
}

double DesplazamientoEfecto(const std::string& nombre) {
    const FilaEfecto* f = buscar(nombre);
    return f ? f->desplazamiento : 0;
}

const std::vector<std::string>& NombresEfecto() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        for (const auto& f : kEfectos) out.emplace_back(f.nombre);
        return out;
    }();
    return v;
}

std::shared_ptr<Efecto> crearEfecto(std::weak_ptr<void> causa, Control& control, const std::string& nombre,
                                    double x, double y, double rotacion) {
    auto hoja = HojaEfecto(nombre);
    if (!hoja) return nullptr;
    auto e = std::make_shared<Efecto>();
    e->plantilla = hojaMotor(*hoja);
    e->rodaje = secuenciasMotor(*hoja);
    e->imagen = engine::display::newSprite(e->plantilla, e->rodaje);
    e->padre = std::move(causa);
    e->abuelo = &control;
    e->imagen->x = x;
    // A mine effect asked for at y 100 is drawn at 68.
    e->imagen->y = y + DesplazamientoEfecto(nombre);
    e->imagen->rotation = rotacion;
    // The sprite holds the handler and the effect holds the sprite, so a strong pointer here would
    // form a cycle and the effect would never be freed.
    std::weak_ptr<Efecto> debil = e;
    e->fin = e->imagen->sprite()->addListener([debil](const engine::SpriteEvent& ev) {
        auto self = debil.lock();
        if (!self || ev.phase != engine::SpriteEvent::Phase::Ended || ev.sequence != "ataque") return;
        // Unregister first: the controller's delete drops the sprite this handler runs on.
        if (self->imagen) self->imagen->sprite()->removeListener(self->fin);
        self->fin = 0;
        // self is a strong reference, so the effect outlives its removal by the controller until
        // the handler returns.
        if (self->abuelo) self->abuelo->borrarEfecto(self.get());
    });
    // The game speed is read once, at creation.
    e->imagen->sprite()->setTimeScale(control.timeScale);
    return e;
}

std::optional<std::string> imagenRoca(const std::string& proyectil) {
    if (proyectil == "roca") return std::string(CARPETA_TORRES) + "catapultaproyectil.png";
    if (proyectil == "roca2") return std::string(CARPETA_TORRES) + "catapulta2proyectil.png";
    return std::nullopt;
}

}  // namespace Fabrica

void Efecto::lanzar() {
    if (!imagen) return;
    imagen->sprite()->setSequence("ataque");
    imagen->sprite()->play();
}
