// Layout helpers of the screens over the frame and the map, and the loadout carousel.
#include "app/Carpetas.h"
#include "app/config.h"
#include "engine/input.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

// Places and fits pictures and texts for the screens, and runs the carousel that picks a loadout.
// construirEquipo() fills an Equipo from a saved slot, builds the icons with
// CarruselVista::crear() and sends touches on the strip to tocar(). That turns the Carrusel for
// the visible category and, on release, hands the new combination back to the Equipo. Positions
// live in the Carrusel objects, so colocar() must follow each change to bring the pictures into
// line.
engine::ObjectPtr grupoDisenyo() {
    auto g = engine::display::newGroup();
    g->xScale = config::escalaX();
    g->yScale = config::escalaY();
    return g;
}

// The path is relative to MENU. With a null group the picture is left uninserted, for callers that
// put it at a chosen index themselves.
engine::ObjectPtr imagenEn(const engine::ObjectPtr& grupo, const std::string& ruta, double cx, double cy) {
    auto o = engine::display::newImage(MENU + ruta);
    o->x = cx;
    o->y = cy;
    if (grupo) grupo->insert(o);
    return o;
}

engine::ObjectPtr textoEn(const engine::ObjectPtr& grupo, const std::string& texto, double cx, double cy, double size,
                          engine::Color color) {
    auto o = engine::display::newText(texto, 0, 0, Global::getFuente(), size);
    o->x = cx;
    o->y = cy;
    o->textColor = color;
    if (grupo) grupo->insert(o);
    return o;
}

engine::ObjectPtr textoIdEn(const engine::ObjectPtr& grupo, int id, double cx, double cy, double size,
                            engine::Color color) {
    auto o = newText(id, 0, 0, size);
    o->x = cx;
    o->y = cy;
    o->textColor = color;
    if (grupo) grupo->insert(o);
    return o;
}

// X is in design units and serves as both left and top margin. A message that already fits is left
// exactly as it stands.
void encajarMensaje(Ventana& v, double X) {
    if (!v.texto) return;
    const double sx = config::escalaX(), sy = config::escalaY();
    // the panel's inner edge is 100 design units in from the right; keep 30 more clear, so that
    // no line runs up against it
    const double ancho = config::ancho() - 130 * sx - X * sx;
    const double w = v.texto->width();
    if (!(w > ancho) || !(ancho > 0)) return;
    // Glyphs come at whole sizes: step down until the measured text fits.
    v.texto->setFontSize(v.texto->fontSize() * ancho / w);
    // Gives up after 20 half-size steps or once the size is down to 8, so the loop ends even for a
    // text that cannot fit.
    for (int k = 0; k < 20 && v.texto->width() > ancho && v.texto->fontSize() > 8; ++k)
        v.texto->setFontSize(v.texto->fontSize() - 0.5);
    // The text is placed by its centre, so after shrinking it has to be set again to keep its left
    // and top edges at X.
    v.texto->x = X * sx + v.texto->width() / 2;
    v.texto->y = X * sy + v.texto->height() / 2;
}

// Works in two stages: the font shrinks as far as tamanoMinimo, and a text still too wide is then
// cut and ended with an ellipsis. A null text or a width of zero or less changes nothing.
void encajarAncho(const engine::ObjectPtr& texto, double ancho, double tamanoMinimo) {
    if (!texto || !(ancho > 0)) return;
    const double w = texto->width();
    if (!(w > ancho)) return;
    // The reference point is the centre: the text shrinks and is cut about where it stands.
    texto->setFontSize(std::max(texto->fontSize() * ancho / w * 0.999, tamanoMinimo));
    // Glyphs come at whole sizes: step down until the measured text fits.
    while (texto->width() > ancho && texto->fontSize() - 0.5 >= tamanoMinimo) texto->setFontSize(texto->fontSize() - 0.5);
    if (!(texto->width() > ancho)) return;
    std::string t = texto->text();
    // t holds the text without the ellipsis, while the width is measured with it. Each pass drops
    // one letter, so "abcd" becomes "abc…", then "ab…"; if nothing fits, the ellipsis alone
    // remains.
    while (!t.empty() && texto->width() > ancho) {
        std::size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;   // whole UTF-8 letters
        t.erase(i);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        texto->setText(t + "\u2026");
    }
}

// Turns a screen coordinate into design units: on a screen twice the design width, 600 becomes
// 300.
double disenyoX(double x) { return x * config::kAnchoDiseno / config::ancho(); }
double disenyoY(double y) { return y * config::kAltoDiseno / config::alto(); }

void reiniciarPantallas() {
    reiniciarSlots();
    reiniciarNivel();
    reiniciarSubida();
    reiniciarEscaramuza();
    reiniciarPaginas();
}

// --- the carousel ---

namespace {
// Index k here is index k in the positions of the matching Carrusel, so reordering a list would
// attach its pictures to the wrong places.
const char* const kFamilias[4] = {"arco", "catapulta", "ballesta", "magia"};
const char* const kHechizos[4] = {"heroeolvidado", "lluviameteoritos", "minamagica", "detenereltiempo"};
}  // namespace

void CarruselVista::crear(const engine::ObjectPtr& grupo, const std::string& combTorres,
                          const std::string& combMagias) {
    for (int k = 0; k < 4; ++k) {
        auto t = engine::display::newImage(INTERFAZ + kFamilias[k] + ".jpg");
        t->name = std::string("torre") + std::to_string(k + 1);
        grupo->insert(t);
        iconosTorre[k] = t;
    }
    for (int k = 0; k < 4; ++k) {
        // Each spell icon is its battle button: two halves side by side.
        auto g = engine::display::newGroup();
        g->name = std::string("magia") + std::to_string(k + 1);
        auto izq = imagenCentrada(INTERFAZ + kHechizos[k] + "1.png");
        izq->x = -22;
        auto der = imagenCentrada(INTERFAZ + kHechizos[k] + "2.png");
        der->x = 22;
        g->insert(izq);
        g->insert(der);
        // Both categories share one line; the spells start hidden, so the towers show first.
        g->alpha = 0;
        grupo->insert(g);
        iconosMagia[k] = g;
    }
    // A string the store never holds puts its category in the first arrangement.
    const int t = primeroDeTorres(combTorres), m = primeroDeMagias(combMagias);
    torres.colocar(t < 0 ? 0 : t);
    magias.colocar(m < 0 ? 0 : m);
    colocar();
}

void CarruselVista::colocar() {
    for (int k = 0; k < 4; ++k) {
        iconosTorre[k]->x = torres.x[k];
        iconosTorre[k]->y = lineaY;
        iconosMagia[k]->x = magias.x[k];
        iconosMagia[k]->y = lineaY;
    }
}

// The outgoing icons vanish at once and the incoming ones fade in. enMagias then tells tocar()
// which carousel a finger turns.
void CarruselVista::mostrar(bool verMagias) {
    for (auto& o : verMagias ? iconosTorre : iconosMagia) o->alpha = 0;
    for (auto& o : verMagias ? iconosMagia : iconosTorre) {
        o->alpha = 0;
        fundir(o, 500, 1.0);
    }
    enMagias = verMagias;
}

void construirEquipo(Equipo& e, const engine::ObjectPtr& grupo, int slot, const std::string& fondo, double x, double y,
                     const Carrusel& forma, std::function<Equipo*()> buscar) {
    const Partida& s = partidas().slot(slot);
    e.slot = slot;
    // A stored string that primeroDeTorres() does not recognise is replaced by a fixed valid one;
    // the spells are handled alike.
    e.combTorres = primeroDeTorres(s.torres) < 0 ? "ACB" : s.torres;
    e.combMagias = primeroDeMagias(s.magias) < 0 ? "HMR" : s.magias;
    e.sFondo = imagenEn(grupo, fondo, x, y);
    e.sFondo->name = "sFondo";
    e.carrusel.torres = forma;
    e.carrusel.magias = forma;
    // The shapes and the line must be set before crear(), which ends by placing the icons from
    // them.
    e.carrusel.lineaY = y;
    e.carrusel.crear(grupo, e.combTorres, e.combMagias);
    // The listener asks buscar() for the Equipo at each touch instead of keeping a reference to e,
    // because the screen that owns it can be closed or rebuilt.
    e.sFondo->addTouchListener([buscar](engine::TouchEvent& ev) {
        Equipo* q = buscar();
        if (!q || bajoCarga()) return true;
        auto puedeGirar = [buscar] {
            Equipo* r = buscar();
            if (!r) return false;
            const Mejoras& m = partidas().slot(r->slot).mejoras;
            // The towers turn only if the slot has the "magia" tower, the spells only if "tiempo"
            // is above 0. This is read afresh at each move and release.
            return r->carrusel.enMagias ? m.magia("tiempo") > 0 : m.torre("magia");
        };
        return q->carrusel.tocar(ev, q->sFondo, puedeGirar, [buscar](const std::string& comb) {
            if (Equipo* r = buscar()) (r->carrusel.enMagias ? r->combMagias : r->combTorres) = comb;
        });
    });
}

bool CarruselVista::tocar(engine::TouchEvent& e, const engine::ObjectPtr& franja,
                          const std::function<bool()>& puedeGirar,
                          const std::function<void(const std::string&)>& alSoltar) {
    const double x = disenyoX(e.x);
    Carrusel& c = enMagias ? magias : torres;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // Takes the focus so that the finger keeps turning the carousel after it slides off
            // the strip.
            engine::input::setFocus(franja, e.id);
            antX = x;
            break;
        case engine::TouchPhase::Moved:
            // A finger that came onto the strip from elsewhere has no previous point: it waits
            // for the next press.
            if (antX && puedeGirar()) {
                // Moves by the distance since the last event, not since the press: from 300 to 312
                // turns it by 12, and 312 becomes the new reference.
                c.mover(x - *antX);
                colocar();
                antX = x;
            }
            break;
        case engine::TouchPhase::Ended:
            if (puedeGirar()) {
                // An empty result from soltar() leaves the stored combination as it was.
                if (auto primero = c.soltar()) {
                    colocar();
                    alSoltar(std::string(enMagias ? combinacionMagias(*primero) : combinacionTorres(*primero)));
                }
            }
            antX.reset();
            engine::input::setFocus(nullptr, e.id);
            break;
        case engine::TouchPhase::Cancelled: break;
    }
    return true;
}

}  // namespace Menu
