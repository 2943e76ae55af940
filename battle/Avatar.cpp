// The placement ghost: the tower being dragged over the field, one row above the finger,
// snapped to cells, its range circle telling whether a release there builds the tower.
#include "battle/Fabrica.h"

#include <cmath>

#include "app/Carpetas.h"
#include "engine/timer.h"

namespace {

// Circle colours: kInicial until the first move, kIndeciso on entering a new cell, then kValido or
// kInvalido once bien or mal decides.
const engine::Color kInicial{239, 228, 176, 200};
const engine::Color kIndeciso{239, 228, 176, 100};
const engine::Color kValido{0, 239, 0, 100};
const engine::Color kInvalido{239, 0, 0, 100};

}  // namespace

namespace Fabrica {

// Gives null when the type has no tower info, so callers must check the result.
std::shared_ptr<Avatar> nuevoAvatar(const std::string& tipo, double, double) {
    auto info = crearInfoTorre(tipo);
    if (!info) return nullptr;
    auto a = std::make_shared<Avatar>();
    a->tipo = tipo;
    a->grupo = engine::display::newGroup();
    a->radio = engine::display::newCircle(0, 0, info->radio);
    a->radio->fillColor = kInicial;
    a->grupo->insert(a->radio);
    for (const ParteTorre& p : info->partes) {
        if (p.patron == "animado") {
            // The null entry keeps partes index for index with info->partes; code that walks
            // partes must expect it.
            a->partes.push_back(nullptr);
            continue;
        }
        const std::string archivo = TORRES + p.imagen + (p.patron == "prespegiro" ? "arri.png" : "");
        auto img = engine::display::newImage(archivo);
        img->x = p.x;
        img->y = p.y;
        if (p.escala) img->xScale = img->yScale = *p.escala;
        a->grupo->insert(img);
        a->partes.push_back(img);
    }
    a->grupo->x = a->x;
    a->grupo->y = a->y;
    return a;
}

}  // namespace Fabrica

// Turns the touch point into field coordinates, with 900, 600 as the field's centre, then into a
// cell. Returns true on the first placement or when the cell changes.
bool Avatar::mover(int ancho, int alto, double xScale, double yScale, double gx, double gy, double tx, double ty,
                   const Malla<bool>& torres) {
    if (!grupo) return false;
    const double mx = 900 + (tx - gx) / xScale;
    const double my = 600 + (ty - gy) / yScale;
    // An odd size shifts the grid half a cell, so odd and even fields share the same 64-unit
    // lattice: at mx 900, ancho 10 gives cell 5 and ancho 11 gives cell 6, both centred on x 868.
    const double ox = ancho % 2 ? 32 : 0, oy = alto % 2 ? 32 : 0;
    const double left = (1800.0 - 64.0 * ancho) / 2, top = (1200.0 - 64.0 * alto) / 2;
    const int ni = static_cast<int>(std::ceil((mx - left + ox) / 64));
    const int nj = static_cast<int>(std::ceil((my - top + oy) / 64)) - 1;   // the row above the finger's
    const bool cambio = !colocado || ni != i || nj != j;
    // The old cell's verdict and creature say nothing about the new one, so both are dropped.
    if (cambio) {
        radio->fillColor = kIndeciso;
        ok = false;
        contacto.reset();
    }
    colocado = true;
    i = ni;
    j = nj;
    x = left + 64.0 * i - 32 - ox;
    y = top + 64.0 * j - 32 - oy;
    grupo->x = x;
    grupo->y = y;
    // The bounds come first so that torres is not read outside the field. This runs even when the
    // cell is unchanged, so a tower that appears there turns the ghost invalid.
    if (i < 1 || i > ancho || j < 1 || j > alto || torres(i, j)) mal();
    return cambio;
}

void Avatar::bien() {
    if (!radio) return;
    radio->fillColor = kValido;
    ok = true;
}

void Avatar::mal() {
    if (!radio) return;
    radio->fillColor = kInvalido;
    ok = false;
}

// Remembers one living creature that blocks the cell, and frees the cell when that creature leaves
// or dies. Needing ok to record one means a cell already refused for another reason gets no
// contact here.
void Avatar::Contacto(Criatura& c) {
    if (!grupo) return;
    const bool enCelda = c.i == i && c.j == j;
    if (contacto.lock().get() == &c && (!enCelda || !c.isAlive)) {
        contacto.reset();
        bien();
    }
    if (enCelda && ok && c.isAlive) {
        contacto = c.weak_from_this();
        mal();
    }
}

// The first failing test names the reason. LIMITES must stay first because the later tests use i
// and j as cell positions; a cost equal to the gold passes.
void Avatar::comprobar(Control& c) {
    if (!grupo || !c.datos) return;
    const DatosNivel& d = *c.datos;
    const char* fallo = nullptr;
    if (i < 1 || i > d.ancho || j < 1 || j > d.alto) fallo = "LIMITES";
    else if (Fabrica::CosteTorre(tipo) > c.oro) fallo = "ORO";
    else if (d.torres(i, j)) fallo = "TORRES";
    else if (c.comprobarRutas(d.validos, i, j)) fallo = "RUTAS";
    // RUTAS is tested last, so seeing it means limits, gold and towers passed, and the exception
    // for mines skips none of those.
    if (fallo) engine::print(fallo);
    // A mine never closes its cell to walking: a cut route does not stop it.
    if (!fallo || (std::string_view(fallo) == "RUTAS" && Fabrica::esMina(tipo))) bien();
    else mal();
}

// With grupo and radio null, later calls to mover, Contacto, comprobar, bien and mal return at
// once, and a second borrar finds no timer or group to release.
void Avatar::borrar() {
    if (timer) engine::timer::cancel(timer);
    timer = 0;
    if (grupo) grupo->removeSelf();
    grupo.reset();
    radio.reset();
    partes.clear();
    tipo.clear();
    ok = false;
    colocado = false;
    i = j = 0;
}
