// The spell trail: sparkles that follow the finger and glow, cut into sections by direction;
// the shape test itself lives in Gestos.
#include "battle/Fabrica.h"

#include "app/Carpetas.h"
#include "battle/Gestos.h"
#include "engine/sprite.h"
#include "engine/timer.h"

namespace {

const std::shared_ptr<const engine::SpriteSheet>& hojaChispa() {
    static const auto hoja = std::make_shared<const engine::SpriteSheet>(engine::SpriteSheet{TORRES + "impactorayos.png", 32, 32, 2});
    return hoja;
}

engine::ObjectPtr nuevaChispa(double x, double y) {
    auto s = engine::display::newSprite(hojaChispa(), {{"brillo", 1, 2, 750, engine::LoopMode::Forever}});
    s->sprite()->setSequence("brillo");
    s->sprite()->play();
    s->x = x;
    s->y = y;
    return s;
}

// One glow step of a layer: fade down when bright, up when dim, one fade at a time.
void brillar(const std::weak_ptr<Magia>& yo, engine::ObjectPtr capa, bool& lock, double bajada) {
    if (lock || !capa) return;
    lock = true;
    auto fin = [yo, &lock](engine::DisplayObject&) {
        // The flag lives in the trail: touch it only while the trail does.
        if (auto m = yo.lock()) lock = false;
    };
    engine::transition::Params p;
    p.onComplete = fin;
    if (capa->alpha < 0.2) {
        p.time = 2000;
        p.alpha = 0.9;
    } else if (capa->alpha > 0.8) {
        p.time = bajada;
        p.alpha = 0.1;
    } else {
        return;   // a fade always lands on 0.1 or 0.9: nothing runs between them
    }
    engine::transition::to(capa, std::move(p));
}

std::vector<Gestos::Direccion> direcciones(const std::vector<Seccion>& s) {
    std::vector<Gestos::Direccion> d;
    d.reserve(s.size());
    for (const auto& x : s) d.push_back(x.angulo);
    return d;
}

}  // namespace

namespace Fabrica {

std::shared_ptr<Magia> nuevaMagia(double x, double y) {
    auto m = std::make_shared<Magia>();
    m->grupo = engine::display::newGroup();
    m->exterior = engine::display::newGroup();
    m->exterior->alpha = 0.9;
    m->grupo->insert(m->exterior);
    m->interior = engine::display::newGroup();
    m->grupo->insert(m->interior);
    m->coordenadas.push_back({x, y});
    std::weak_ptr<Magia> yo = m;
    m->enterFrame = engine::frame::add(
        [yo](const engine::FrameEvent&) {
            auto t = yo.lock();
            if (!t || t->destruida) return;
            brillar(yo, t->interior, t->lockI, 3000);
            brillar(yo, t->exterior, t->lockE, 1000);
        },
        m->grupo);
    return m;
}

}  // namespace Fabrica

void Magia::mover(double x, double y) {
    if (destruida) return;
    coordenadas.push_back({x, y});
    exterior->insert(nuevaChispa(x, y));
    interior->insert(nuevaChispa(x, y));
}

bool Magia::finalizar(const std::string& hechizo) {
    if (destruida) return false;
    for (auto d : Gestos::secciones(coordenadas)) secciones.push_back({d});
    const bool casa = comprobarForma(hechizo);
    destruir();
    return casa;
}

void Magia::destruir() {
    if (destruida) return;
    destruida = true;
    engine::frame::remove(enterFrame);
    enterFrame = 0;
    secciones.clear();
    coordenadas.clear();
    for (auto* capa : {&exterior, &interior}) {
        if (*capa) engine::transition::cancelAllOf(capa->get());
        capa->reset();
    }
    if (grupo) grupo->removeSelf();
}

bool Magia::comprobarForma(const std::string& hechizo) const {
    return Gestos::comprobarForma(direcciones(secciones), hechizo);
}

std::optional<int> Magia::comprobarCambios(double media, double actual) const {
    return Gestos::comprobarCambios(media, actual);
}
