// The tower selection menu: range, sell button and upgrade icons; holding an icon shows what
// the upgrade does, sliding it away from the tower and letting go buys it.
#include "battle/Fabrica.h"

#include <algorithm>
#include <array>

#include "app/Carpetas.h"
#include "app/Global.h"
#include "engine/input.h"
#include "engine/timer.h"

namespace {

const engine::Color kRango{0, 239, 0, 50};
const engine::Color kGris{150, 150, 150, 150};
const engine::Color kPergamino{227, 214, 158, 255};

// Where an upgrade icon sits and how it slides, by its place in the menu.
struct Disposicion {
    double dx, dy;          // home, from the tower
    double ejeX, ejeY;      // the slide direction (one of them is -1 or 1)
    double tope, confirma;  // travel limit and the distance past which a release buys
    double precioDy;        // price tag centre, from the icon
    const char* cartel;     // board image
    double panelDx, panelDy;
    bool arriba;            // the board of the top icon lays its contents higher
};

const Disposicion kIzquierda{-65, -38, -1, 0, 60, 55, 45, "subida_izqu.png", -62, -85, false};
const Disposicion kDerecha{65, -38, 1, 0, 60, 55, 45, "subida_dere.png", 62, -85, false};
const Disposicion kArriba{0, -75, 0, -1, 45, 40, -45, "subida_arri.png", -1, -115, true};

const Disposicion& disposicion(int n, std::size_t cuantas) {
    if (cuantas == 1) return kArriba;
    return n == 1 ? kIzquierda : kDerecha;
}

engine::ObjectPtr imagen(const std::string& nombre, double x, double y) {
    auto o = engine::display::newImage(INTERFAZ + nombre);
    o->x = x;
    o->y = y;
    return o;
}

engine::ObjectPtr texto(const std::string& t, double size, engine::Color c) {
    auto o = engine::display::newText(t, 0, 0, Global::getFuente(), size);
    o->textColor = c;
    return o;
}

// Puts a group's middle (from its children's bounds) at (x, y).
void centrar(const engine::ObjectPtr& g, double x, double y) {
    g->setReferencePoint(engine::RefPoint::Center);
    g->x = x;
    g->y = y;
}

// An icon with its value under it: the text's top-left corner `dx` from the icon's left edge
// and 23 below its top; the pair is centred as a whole on (x, y).
engine::ObjectPtr estadistica(const std::string& nombre, const std::string& valor, double dx, double x, double y) {
    auto g = engine::display::newGroup();
    g->name = nombre;
    auto icono = imagen(nombre + ".png", 0, 0);
    g->insert(icono);
    auto t = texto(valor, 16, {255, 255, 255, 255});
    t->setReferencePoint(engine::RefPoint::TopLeft);
    t->x = -icono->width() / 2 + dx;
    t->y = -icono->height() / 2 + 23;
    g->insert(t);
    centrar(g, x, y);
    return g;
}

// The information board of an upgrade, built from what the upgrade tree shows of its type.
engine::ObjectPtr panel(const std::string& prefijo, const std::string& tipo, const Disposicion& d) {
    const FichaTorre f = Global::PropiedadesTorre(tipo);
    auto g = engine::display::newGroup();
    g->name = prefijo + "menu";
    auto cartel = engine::display::newImage(INTERFAZ + d.cartel);
    cartel->name = prefijo + "cartel";
    cartel->setReferencePoint(engine::RefPoint::TopLeft);
    cartel->x = 0;
    cartel->y = 0;
    g->insert(cartel);

    auto marca = engine::display::newGroup();
    marca->name = prefijo + "airetierra";
    if (f.tierra && f.aire) {
        marca->insert(imagen("tierra.png", -32, 0));
        marca->insert(imagen("aire.png", 32, 0));
    } else {
        marca->insert(imagen(f.tierra ? "tierra.png" : "aire.png", 0, 0));
    }
    centrar(marca, 75, d.arriba ? 30 : 35);
    g->insert(marca);

    const double fila = d.arriba ? 85 : 100;
    auto danyo = estadistica("danyo", f.danyo.mostrar(), -2, 30, fila);
    auto cadencia = estadistica("cadencia", f.cadencia.mostrar(), 0, d.arriba ? 76 : 77, fila);
    auto radio = estadistica("radio", textoNumero(f.radio), 1, 118, fila);
    for (auto& [o, n] : {std::pair{danyo, "danyo"}, {cadencia, "cadencia"}, {radio, "radio"}}) {
        o->name = prefijo + n;
        g->insert(o);
    }

    auto otros = engine::display::newGroup();
    otros->name = prefijo + "otros";
    double x = 32;
    for (const std::string& o : f.otros) {
        auto icono = engine::display::newImage(INTERFAZ + o + ".png");
        icono->x = x;
        icono->y = (d.arriba ? 125 : 150) + icono->height() / 2;
        otros->insert(icono);
        x += 30;
    }
    g->insert(otros);
    return g;
}

// One upgrade icon of the menu: the tower's fields it fills (the icon, its price tag and price,
// and the board shown while it is held).
struct CamposMejora {
    engine::ObjectPtr Torre::*icono;
    engine::ObjectPtr Torre::*fondo;
    engine::ObjectPtr Torre::*precio;
    engine::ObjectPtr Torre::*menu;
};
const std::array<CamposMejora, 2> kCampos = {{
    {&Torre::upgrade1, &Torre::upgrade1_fondo, &Torre::upgrade1_precio, &Torre::upgrade1_menu},
    {&Torre::upgrade2, &Torre::upgrade2_fondo, &Torre::upgrade2_precio, &Torre::upgrade2_menu},
}};

// What the touch handler of an open upgrade icon knows of it.
struct Mejora {
    int n;                // 1 or 2
    std::string tipo;     // the tower type it buys
    int precio;
    Disposicion d;
    double hx, hy;        // the icon's home on the map
};

// Holding an open upgrade icon shows its board and fades its price; sliding it along its axis
// past the confirming distance and letting go buys it when the gold covers it.
bool tocarMejora(const std::weak_ptr<Torre>& yo, const Mejora& m, engine::TouchEvent& e) {
    auto t = yo.lock();
    if (!t) return true;
    const CamposMejora& c = kCampos[static_cast<std::size_t>(m.n - 1)];
    engine::ObjectPtr icono = (*t).*c.icono;
    if (!icono || icono->removed()) return true;   // the menu closed under the finger
    engine::ObjectPtr& menu = (*t).*c.menu;
    const engine::ObjectPtr fondo = (*t).*c.fondo, cifra = (*t).*c.precio;
    auto* mapa = t->padre ? t->padre->mapa() : nullptr;
    const double alfa = t->padre && t->padre->oro >= m.precio ? 1 : 0.7;
    const Disposicion& d = m.d;
    auto soltar = [&] {
        engine::input::setFocus(nullptr, e.id);
        t->pararFundidos();
        if (menu) menu->removeSelf();
        menu.reset();
        for (auto& o : {fondo, cifra})
            if (o) o->alpha = alfa;
    };
    switch (e.phase) {
        case engine::TouchPhase::Began: {
            engine::input::setFocus(icono, e.id);
            t->pararFundidos();
            if (menu) menu->removeSelf();
            menu = panel("upgrade" + std::to_string(m.n) + "_", m.tipo, d);
            centrar(menu, m.hx + d.panelDx, m.hy + d.panelDy);
            menu->alpha = 0;
            if (mapa) mapa->insert(menu);
            icono->toFront();
            engine::transition::Params aparece;
            aparece.time = 500;
            aparece.alpha = 1;
            t->transicionesMenu.push_back(engine::transition::to(menu, aparece));
            for (auto& o : {fondo, cifra}) {
                if (!o) continue;
                o->alpha = alfa;
                engine::transition::Params desaparece;
                desaparece.time = 500;
                desaparece.alpha = 0;
                t->transicionesMenu.push_back(engine::transition::to(o, desaparece));
            }
            break;
        }
        case engine::TouchPhase::Moved: {
            // Along the slide only, the finger's screen displacement taken as map units.
            const double dx = (e.x - e.xStart) * d.ejeX, dy = (e.y - e.yStart) * d.ejeY;
            icono->x = m.hx + d.ejeX * std::clamp(dx, 0.0, d.tope);
            icono->y = m.hy + d.ejeY * std::clamp(dy, 0.0, d.tope);
            break;
        }
        case engine::TouchPhase::Ended: {
            soltar();
            const double recorrido = (icono->x - m.hx) * d.ejeX + (icono->y - m.hy) * d.ejeY;
            if (recorrido > d.confirma && t->padre && t->padre->oro >= m.precio) {
                engine::print("SUBIR\t" + m.tipo);
                t->padre->upgradearTorre(*t, m.n);   // closes this menu: touch nothing after
                return true;
            }
            icono->x = m.hx;
            icono->y = m.hy;
            break;
        }
        case engine::TouchPhase::Cancelled:
            soltar();
            break;
    }
    return true;
}

}  // namespace

void Torre::mostrarMenu() {
    engine::DisplayObject* mapa = padre ? padre->mapa() : nullptr;
    if (!mapa) return;
    borrarMenu();
    const Partida* partida = padre->saved ? &padre->saved->slot(padre->slot) : nullptr;

    radio = engine::display::newCircle(x, y, info.radio);
    radio->fillColor = kRango;
    radio->name = "radio";
    mapa->insert(radio);

    vender = imagen("ventatorre.png", x, y + 75);
    vender->name = "vender";
    std::weak_ptr<Torre> yo = weak_from_this();
    vender->addTapListener([yo](engine::TapEvent&) {
        if (auto t = yo.lock())
            if (t->padre) t->padre->venderTorre(*t);
        return true;
    });
    mapa->insert(vender);

    const std::size_t cuantas = std::min<std::size_t>(info.upgrades.size(), 2);
    // The second icon goes in first, so that the first lies over it.
    for (int n = static_cast<int>(cuantas); n >= 1; --n) {
        const CamposMejora& c = kCampos[static_cast<std::size_t>(n - 1)];
        const Disposicion& d = disposicion(n, cuantas);
        Mejora m{n, info.upgrades[static_cast<std::size_t>(n - 1)], 0, d, x + d.dx, y + d.dy};
        m.precio = Fabrica::CosteTorre(m.tipo);
        const std::string prefijo = "upgrade" + std::to_string(n) + "_";
        const bool abierta = partida && partida->mejoras.torre(m.tipo);
        const bool asequible = padre->oro >= m.precio;

        if (abierta) {
            engine::ObjectPtr& fondo = this->*c.fondo;
            fondo = engine::display::newRect(m.hx - 30, m.hy + d.precioDy - 15, 60, 30);
            fondo->fillColor = {0, 0, 0, 150};
            fondo->strokeColor = kPergamino;
            fondo->strokeWidth = 2;
            fondo->alpha = asequible ? 1 : 0.7;
            fondo->name = prefijo + "fondo";
            mapa->insert(fondo);
            engine::ObjectPtr& cifra = this->*c.precio;
            cifra = texto(std::to_string(m.precio), 20, kPergamino);
            cifra->x = m.hx;
            cifra->y = m.hy + d.precioDy;
            cifra->alpha = fondo->alpha;
            cifra->name = prefijo + "precio";
            mapa->insert(cifra);
        }
        engine::ObjectPtr& icono = this->*c.icono;
        icono = imagen(m.tipo + ".png", m.hx, m.hy);
        icono->name = "upgrade" + std::to_string(n);
        if (!abierta || !asequible) icono->tint = kGris;
        mapa->insert(icono);
        // A locked upgrade is a grey picture that takes nothing.
        if (abierta) icono->addTouchListener([yo, m](engine::TouchEvent& e) { return tocarMejora(yo, m, e); });
    }
}

void Torre::pararFundidos() {
    for (auto t : transicionesMenu) engine::transition::cancel(t);
    transicionesMenu.clear();
}

void Torre::borrarMenu() {
    pararFundidos();
    for (auto* o : {&radio, &vender, &upgrade1, &upgrade2, &upgrade1_fondo, &upgrade2_fondo, &upgrade1_precio,
                    &upgrade2_precio, &upgrade1_menu, &upgrade2_menu}) {
        if (*o) (*o)->removeSelf();
        o->reset();
    }
}
