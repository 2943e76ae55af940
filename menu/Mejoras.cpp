// The upgrade tree inside the level select: fangs buy tower types (towers page) and spell
// levels (spells page) for the slot, and the skirmish slot gets them too.
#include <array>
#include <map>

#include "app/Carpetas.h"
#include "app/Guardado.h"
#include "engine/timer.h"
#include "menu/Menu.h"
#include "menu/Pantallas.h"

namespace Menu {

namespace {

// A position in the level select group's own coordinates, the centre of a node.
struct Lugar {
    double x, y;
};
// Places are counted from 1: kLugarDe holds 1 to 9, so entry 0 is a filler. Node 4, for example,
// has place 8 and stands at (342, 268).
constexpr std::array<Lugar, 10> kLugares = {{{0, 0}, {113, 231}, {226, 154}, {226, 313}, {342, 154},
                                             {342, 313}, {452, 154}, {452, 313}, {342, 268}, {342, 363}}};
// The place of each tower node, in node order (the order of the tower types).
constexpr std::array<int, 24> kLugarDe = {1, 2, 4, 3, 8, 9, 1, 2, 4, 3, 8, 9, 1, 2, 4, 3, 5, 1, 2, 4, 6, 3, 5, 7};
// The first and one-past-last node of each family: arco, catapulta, ballesta, magia.
constexpr std::array<std::pair<int, int>, 4> kFamilia = {{{0, 6}, {6, 12}, {12, 17}, {17, 24}}};
// The tower type that stands for each family, in the order of kFamilia and Subida::familias. It
// also names the family's button image and its detail picture, so the three must stay in step.
const std::array<std::string, 4> kRaiz = {"arco", "catapulta", "ballesta", "magia"};

// One column per spell, in the order of Ids::kMagias; kNodoMagia and kCandado follow the same
// order.
constexpr std::array<double, 4> kColumnaMagia = {139, 245, 350, 457};
// Indexed by spell level, so entry 0 is unused. Level 1 is the lowest row, at 426, and level 4 the
// highest, at 103.
constexpr std::array<double, 5> kFilaMagia = {0, 426, 317, 208, 103};
const std::array<std::string, 4> kNodoMagia = {"torrefantasma", "meteoro", "mina", "tiempo"};
// Prefixes of the keys in Subida::candados; the level is appended, as in "meteorocandado2".
const std::array<std::string, 4> kCandado = {"torrecandado", "meteorocandado", "minacandado", "tiempocandado"};

constexpr double kDetalleX = 745, kDetalleY = 150;
const engine::Color kRojoOscuro{140, 20, 20, 255};

// One level of one spell. It is no Control: its touch listener is put straight on `obj` and is
// never switched off separately.
struct NodoMagia {
    std::string tipo;   // the spell key
    int nivel = 1;
    engine::ObjectPtr obj;
};

// Everything the open tree owns. Just one page is built at a time: the towers page leaves
// nodosMagia and candados without objects, the spells page does the same to subida_torres and
// familias. Code that runs for both pages must therefore accept null objects, as quitar does.
struct Subida {
    // Set before the page is built, because ponerBoton reads it to size the buy button.
    bool torres = true;   // the page
    engine::ObjectPtr subida_fondo, subida_colmillos, colmillosTexto, subida_icono, subida_seleccion;
    engine::ObjectPtr subida_airetierra, subida_danyo, subida_cadencia, subida_radio, subida_otros;
    engine::ObjectPtr subida_cantidad, subida_tiempo;
    Control subida_back, comprar;
    std::array<Control, 24> subida_torres;
    std::array<Control, 4> familias;   // subida_arco, subida_catapulta, subida_ballesta, subida_magia
    std::array<NodoMagia, 16> nodosMagia;
    std::map<std::string, engine::ObjectPtr> candados;   // by name, e.g. "torrecandado2"
    // The highlight's latest fade, kept so that the next move can cancel it.
    engine::ListenerId brilloFade = 0;
    engine::ListenerId detalle = 0;   // the purchase's picture, a tick after it
};

// Null while the tree is closed. Listeners and timers fetch it anew and test it instead of
// capturing a Subida&, since they may run after cerrarSubida has destroyed the record.
std::unique_ptr<Subida>& subida() {
    static std::unique_ptr<Subida> s;
    return s;
}

Partida& slot() { return partidas().slot(slotNivel()); }

// Accepts null and leaves null behind, so a second call does nothing. Transitions are cancelled
// first, so that none goes on driving an object that has left the screen.
void quitar(engine::ObjectPtr& o) {
    if (!o) return;
    engine::transition::cancelAllOf(o.get());
    o->removeSelf();
    o.reset();
}

// Must run after each change of the slot's fangs. The text is placed by its centre, so x depends
// on the new width: a width of 40 gives x = 802 and a right edge at 822.
void mostrarColmillos(Subida& s) {
    s.colmillosTexto->setText(std::to_string(slot().colmillos));
    // right-aligned at the fang's left
    s.colmillosTexto->x = 822 - s.colmillosTexto->width() / 2;
}

// --- the stats panel ---

engine::ObjectPtr icono(const std::string& nombre) { return imagenCentrada(INTERFAZ + nombre + ".png"); }

// The value sits 25 units below the icon before scaling, which is about 44 on the page. The group
// is returned without a parent; the caller inserts it at the depth it needs.
engine::ObjectPtr valorTorre(const std::string& nombre, const std::string& valor, double x, double y) {
    auto g = engine::display::newGroup();
    g->insert(icono(nombre));
    auto t = textoEn(nullptr, valor, 0, 25, 16, kPergamino);
    g->insert(t);
    g->x = x;
    g->y = y;
    g->xScale = g->yScale = 1.75;
    return g;
}

engine::ObjectPtr valorMagia(const std::string& nombre, const std::string& valor, double x, double y) {
    auto g = engine::display::newGroup();
    g->insert(icono(nombre));
    auto t = textoEn(nullptr, valor, 0, 0, 16, kPergamino);
    // Shifting by half the width keeps the left edge at 16 however long the value is, so the
    // numbers in a column line up.
    t->x = 16 + t->width() / 2;
    g->insert(t);
    g->x = x;
    g->y = y;
    g->xScale = g->yScale = 1.6;
    return g;
}

// With both flags the icons stand side by side, 32 units either side of the centre. Otherwise a
// single icon is centred, and "aire" is the one shown whenever `tierra` is false.
engine::ObjectPtr aireTierra(bool tierra, bool aire, double y) {
    auto g = engine::display::newGroup();
    if (tierra && aire) {
        auto t = icono("tierra");
        t->x = -32;
        auto a = icono("aire");
        a->x = 32;
        g->insert(t);
        g->insert(a);
    } else {
        g->insert(icono(tierra ? "tierra" : "aire"));
    }
    g->x = kDetalleX;
    g->y = y;
    g->xScale = g->yScale = 1.75;
    return g;
}

engine::ObjectPtr efectos(const std::vector<std::string>& otros, double y) {
    auto g = engine::display::newGroup();
    for (std::size_t k = 0; k < otros.size(); ++k) {
        auto o = icono(otros[k]);
        // Centres the row on the group's origin, 30 units apart: three icons land at -30, 0 and
        // 30, two at -15 and 15. An empty list skips the loop and gives an empty group.
        o->x = (static_cast<double>(k) - (otros.size() - 1) / 2.0) * 30;
        g->insert(o);
    }
    g->x = kDetalleX;
    g->y = y;
    g->xScale = g->yScale = 1.75;
    return g;
}

void quitarEstadisticas(Subida& s) {
    for (auto* o : {&s.subida_airetierra, &s.subida_danyo, &s.subida_cadencia, &s.subida_radio, &s.subida_otros,
                    &s.subida_cantidad, &s.subida_tiempo})
        quitar(*o);
}

// Rebuilds the whole panel for one tower type. Every entry of subida_torres and familias must
// already have its object, because both loops at the end dereference them; paginaTorres therefore
// calls this only after building the nodes and buttons.
void estadisticasTorre(Subida& s, const FichaTorre& f) {
    quitarEstadisticas(s);
    auto g = grupoNivel();
    s.subida_airetierra = aireTierra(f.tierra, f.aire, 262);
    s.subida_danyo = valorTorre("danyo", f.danyo.mostrar(), 678, 330);
    s.subida_cadencia = valorTorre("cadencia", f.cadencia.mostrar(), 745, 330);
    s.subida_radio = valorTorre("radio", textoNumero(f.radio), 812, 330);
    s.subida_otros = efectos(f.otros, 440);
    for (auto* o : {&s.subida_airetierra, &s.subida_danyo, &s.subida_cadencia, &s.subida_radio, &s.subida_otros}) {
        g->insert(*o);
        // the stats lie under the detail spot and the nodes
        if (s.subida_icono) s.subida_icono->toFront();
    }
    // The new stats were inserted on top of the group, so the nodes and then the family buttons
    // are raised above them again.
    for (auto& n : s.subida_torres) n.obj->toFront();
    for (auto& fm : s.familias) fm.obj->toFront();
}

// Needs subida_fondo in the group already, as its index is the insertion point. Inserting there
// leaves the order of everything above untouched, so no node has to be raised afterwards as on the
// towers page.
void estadisticasMagia(Subida& s, const FichaMagia& f) {
    quitarEstadisticas(s);
    auto g = grupoNivel();
    s.subida_airetierra = aireTierra(f.tierra, f.aire, 250);
    s.subida_danyo = valorMagia("danyo", textoNumero(f.danyo), 650, 310);
    s.subida_radio = valorMagia("radio", f.radio.mostrar(), 650, 362);
    s.subida_cadencia = valorMagia("cadencia", f.cadencia.mostrar(), 650, 414);
    s.subida_cantidad = valorMagia("cantidad", f.cantidad.mostrar(), 770, 310);
    s.subida_tiempo = valorMagia("tiempo", textoNumero(f.tiempo), 770, 362);
    s.subida_otros = efectos(f.otros, 462);
    // right above the page's background, under the counter, the detail spot and the nodes
    for (auto* o : {&s.subida_airetierra, &s.subida_danyo, &s.subida_radio, &s.subida_cadencia, &s.subida_cantidad,
                    &s.subida_tiempo, &s.subida_otros})
        g->insert(g->indexOf(s.subida_fondo.get()) + 1, *o);
}

// --- the detail spot ---


// A detail spot put by a selection replaces one still due from a purchase.
void cancelarDetalle(Subida& s) {
    if (s.detalle) engine::timer::cancel(s.detalle);
    s.detalle = 0;
}

// Replaces whatever fills the detail spot with a plain picture. The buy button may be that
// occupant, so its listener goes before the object is removed, and comprar.obj is cleared because
// it refers to the same group as subida_icono.
void ponerImagen(Subida& s, const std::string& ruta) {
    cancelarDetalle(s);
    s.comprar.desactivar();
    quitar(s.subida_icono);
    s.comprar.obj.reset();
    s.subida_icono = imagenEn(grupoNivel(), ruta, kDetalleX, kDetalleY);
    s.subida_icono->name = "subida_icono";
}

// The detail spot a tick after a purchase.
void detalleDespues(Subida& s, const std::string& ruta) {
    cancelarDetalle(s);
    // The path is captured by value, since callers pass a temporary string. The delay matters
    // because a purchase runs inside the buy button's own tap, and ponerImagen removes that
    // button.
    s.detalle = engine::timer::performWithDelay(1, [ruta](const engine::TimerEvent&) {
        auto& ss = subida();
        if (!ss) return;
        // This timer has already fired, so its id is cleared before ponerImagen would try to
        // cancel it.
        ss->detalle = 0;
        ponerImagen(*ss, ruta);
    });
}

// Refusal feedback: the detail spot vanishes and fades back in over `ms`. Cancelling the running
// fade first keeps repeated refusals from overlapping. The buy button stays active, so the player
// can try again.
void rechazar(Subida& s, double ms, double volumen) {
    sonar(&SonidosMenu::cancel, volumen);
    if (!s.subida_icono) return;
    engine::transition::cancelAllOf(s.subida_icono.get());
    s.subida_icono->alpha = 0;
    fundir(s.subida_icono, ms, 1.0);
}

// `familia`: bought through the magia family button's own buy button.
bool comprarTorreAhora(const std::string& tipo, bool familia = false);
bool subirMagiaAhora(const std::string& clave, int nivel);

// Fills the detail spot with a priced button whose tap runs `accion`. The old listener and object
// go first, because s.comprar is reused for the new one.
void ponerBoton(Subida& s, int coste, std::function<bool()> accion) {
    cancelarDetalle(s);
    s.comprar.desactivar();
    quitar(s.subida_icono);
    auto g = engine::display::newGroup();
    g->name = "subida_comprar";
    auto b = imagenCentrada(MENU + "arbol/botonupgrade.png");
    // The button is a third wider on the spells page only.
    if (!s.torres) b->xScale = 1.32;
    g->insert(b);
    auto c = imagenCentrada(MENU + "arbol/colmillo.png");
    c->xScale = c->yScale = 2;
    c->alpha = 0.5;
    g->insert(c);
    // A black copy, one size larger and two units to the left, drawn first so that it shows as a
    // shadow behind the red price.
    auto sombra = textoEn(g, std::to_string(coste), -2, 0, 49, kNegro);
    auto precio = textoEn(g, std::to_string(coste), 0, 0, 48, kRojoOscuro);
    precio->name = "subida_precio";
    (void)sombra;
    g->x = kDetalleX;
    g->y = kDetalleY;
    grupoNivel()->insert(g);
    s.subida_icono = g;
    // The group is both the detail picture and the control's object, so rechazar can make the
    // button blink through subida_icono.
    s.comprar.obj = g;
    s.comprar.accion = std::move(accion);
    s.comprar.activar();
}

void detalleTorre(Subida& s, const std::string& tipo) {
    if (slot().mejoras.torre(tipo)) {
        ponerImagen(s, "arbol/i" + tipo + ".png");
    } else {
        const int coste = Global::PropiedadesTorre(tipo).colmillos;
        ponerBoton(s, coste, [tipo] { return comprarTorreAhora(tipo); });
    }
}

// Puts the highlight on a node, fading in over 500 ms or at once. The earlier fade is cancelled
// first; without the fade, alpha is set to 1 explicitly because a cancelled one may have left it
// partway.
void moverBrillo(Subida& s, double x, double y, bool fundido) {
    if (s.brilloFade) engine::transition::cancel(s.brilloFade);
    s.brilloFade = 0;
    s.subida_seleccion->x = x;
    s.subida_seleccion->y = y;
    if (fundido) {
        s.subida_seleccion->alpha = 0;
        s.brilloFade = fundir(s.subida_seleccion, 500, 1.0);
    } else {
        s.subida_seleccion->alpha = 1;
    }
}

// The buy button's action. Affordability and any other condition are judged at the tap, not when
// the button was shown, and a refusal changes nothing in the slot. `familia` alters just the
// printed line and the refusal's volume.
bool comprarTorreAhora(const std::string& tipo, bool familia) {
    auto& s = subida();
    if (!s || bajoCarga()) return true;
    if (familia) engine::print("MAGIA");
    const Compra c = puedeComprarTorre(slot(), tipo);
    if (c != Compra::Si) {
        rechazar(*s, 250, familia ? 1.5 : 1);
        return true;
    }
    const int k = slotNivel();
    sonar(&SonidosMenu::compra);
    // The purchase comes before the counter and the save, as mostrarColmillos reads the fangs left
    // in the slot.
    comprarTorre(partidas(), k, tipo);
    mostrarColmillos(*s);
    GuardarCompraTorre(k, tipo);
    // Bought once: the button goes at once, the picture comes a tick later.
    s->comprar.desactivar();
    detalleDespues(*s, "arbol/i" + tipo + ".png");
    return true;
}

bool subirMagiaAhora(const std::string& clave, int nivel) {
    auto& s = subida();
    if (!s || bajoCarga()) return true;
    // A node offers its button for any level above the slot's own, however large the gap, so this
    // check alone decides whether that level can be bought now.
    if (puedeSubirMagia(slot(), clave, nivel) != Compra::Si) {
        rechazar(*s, 300, 1);
        return true;
    }
    const int k = slotNivel();
    // Read before subirMagia, which may raise it. The save is then told whether the skirmish slot
    // was below the bought level: buying level 3 passes true if it had 2, false if it already had
    // 3.
    const int escaramuzaAntes = partidas().slot(Partidas::kNumSlots).mejoras.magia(clave);
    sonar(&SonidosMenu::compra);
    subirMagia(partidas(), k, clave, nivel);
    mostrarColmillos(*s);
    GuardarSubidaMagia(k, clave, nivel, escaramuzaAntes < nivel);
    s->comprar.desactivar();
    detalleDespues(*s, "arbol/runa" + clave + ".png");
    const int indice = Ids::indiceEn(Ids::kMagias, clave);
    const std::string nombre = kCandado[static_cast<std::size_t>(indice)] + std::to_string(nivel);
    // The bought level's lock disappears at once. Its entry is erased too, so the map holds just
    // the locks still on screen.
    if (auto it = s->candados.find(nombre); it != s->candados.end()) {
        quitar(it->second);
        s->candados.erase(it);
    }
    return true;
}

// --- the two pages ---

void comunes(Subida& s, const std::string& fondo) {
    // Creates what both pages share, but only the background gets its parent here. The fang
    // counter and the back button are left for the page to insert, so that each page chooses their
    // depth.
    auto g = grupoNivel();
    s.subida_fondo = imagenEn(g, fondo, 450, 300);
    s.subida_fondo->name = "subida_fondo";
    // The background answers every touch and tap as handled, so that those missing a control do
    // not reach the level select underneath.
    s.subida_fondo->addTouchListener([](engine::TouchEvent&) { return true; });
    s.subida_fondo->addTapListener([](engine::TapEvent&) { return true; });
    s.subida_colmillos = engine::display::newGroup();
    s.subida_colmillos->insert(imagenEn(nullptr, "arbol/colmillo.png", 846, 52));
    s.colmillosTexto = textoEn(s.subida_colmillos, "0", 0, 52, 35, kPergamino);
    s.colmillosTexto->name = "subida_colmillos";
    mostrarColmillos(s);
    s.subida_back.obj = imagenEn(nullptr, "boton_back_base.jpg", 75, 527);
    s.subida_back.obj->name = "subida_back";
    s.subida_back.accion = [] {
        cerrarSubida();
        return true;
    };
}

// Insertion order is drawing order: background, highlight, back button, counter, nodes, then
// family buttons. All the controls are activated at the end, once every object their actions use
// exists.
void paginaTorres(Subida& s) {
    auto g = grupoNivel();
    comunes(s, "arbol/arboltorres.jpg");
    s.subida_seleccion = imagenEn(nullptr, "arbol/brillotorres.png", kLugares[1].x, kLugares[1].y);
    g->insert(s.subida_seleccion);
    g->insert(s.subida_back.obj);
    g->insert(s.subida_colmillos);
    for (int k = 0; k < 4; ++k) {
        auto fam = engine::display::newGroup();
        fam->name = "subida_" + kRaiz[k];
        auto ic = imagenCentrada(INTERFAZ + kRaiz[k] + ".jpg");
        ic->xScale = ic->yScale = 0.9;
        fam->insert(ic);
        fam->insert(imagenCentrada(MENU + "arbol/marcotorres.png"));
        fam->x = 200 + 90.0 * k;
        fam->y = 522;
        s.familias[k].obj = fam;
        s.familias[k].accion = [k] {
            auto& ss = subida();
            if (!ss || bajoCarga()) return true;
            sonar(&SonidosMenu::tap);
            // Families share places (nodes 0, 6, 12 and 17 all stand at place 1), so only one
            // family may be visible. Switching changes alpha alone; objects and listeners remain.
            for (int n = 0; n < 24; ++n)
                ss->subida_torres[n].obj->alpha = n >= kFamilia[k].first && n < kFamilia[k].second ? 1 : 0;
            const std::string& raiz = kRaiz[k];
            // Only the magia root can be bought from its family button. The other three families
            // show their picture without looking at whether the type is owned.
            if (raiz == "magia" && !slot().mejoras.torre("magia"))
                ponerBoton(*ss, Global::PropiedadesTorre("magia").colmillos, [] { return comprarTorreAhora("magia", true); });
            else
                ponerImagen(*ss, "arbol/i" + raiz + ".png");
            moverBrillo(*ss, kLugares[1].x, kLugares[1].y, false);
            estadisticasTorre(*ss, Global::PropiedadesTorre(raiz));
            return true;
        };
    }
    ponerImagen(s, "arbol/iarco.png");
    for (int n = 0; n < 24; ++n) {
        const std::string tipo(Ids::kTiposTorre[static_cast<std::size_t>(n)]);
        // Node 3, for example, has place 3, which is (226, 313).
        const Lugar pl = kLugares[static_cast<std::size_t>(kLugarDe[static_cast<std::size_t>(n)])];
        auto o = imagenEn(g, "arbol/" + tipo + ".png", pl.x, pl.y);
        o->name = "subida_torre_" + tipo;
        // The page opens on the first family, nodes 0 to 5, matching the "arco" picture and stats
        // set here.
        o->alpha = n < 6 ? 1 : 0;
        s.subida_torres[n].obj = o;
        // Type and place are copied into the action, since it outlives the loop's variables.
        s.subida_torres[n].accion = [tipo, pl] {
            auto& ss = subida();
            if (!ss || bajoCarga()) return true;
            sonar(&SonidosMenu::tap);
            detalleTorre(*ss, tipo);
            moverBrillo(*ss, pl.x, pl.y, true);
            estadisticasTorre(*ss, Global::PropiedadesTorre(tipo));
            return true;
        };
    }
    for (auto& f : s.familias) g->insert(f.obj);
    // Has to follow both the node loop and the creation of the family buttons, whose objects it
    // raises.
    estadisticasTorre(s, Global::PropiedadesTorre("arco"));
    for (auto& n : s.subida_torres) n.activar();
    for (auto& f : s.familias) f.activar();
    s.subida_back.activar();
}

// Opens on level 1 of "heroe", with its rune, stats and highlight, and offers no purchase until a
// node is touched.
void paginaMagias(Subida& s) {
    auto g = grupoNivel();
    comunes(s, "arbol/arbolmagias.jpg");
    estadisticasMagia(s, Global::PropiedadesMagia("heroe", 1));
    g->insert(s.subida_colmillos);
    ponerImagen(s, "arbol/runaheroe.png");
    s.subida_seleccion = imagenEn(g, "arbol/brilloseleccion.png", kColumnaMagia[0], kFilaMagia[1]);
    for (int m = 0; m < 4; ++m) {
        const std::string clave(Ids::kMagias[static_cast<std::size_t>(m)]);
        for (int nivel = 4; nivel >= 1; --nivel) {
            // Four consecutive entries per spell, level 1 first: spell 2 at level 3 is entry 2 * 4
            // + 3 - 1 = 10, and the last is 15.
            NodoMagia& nodo = s.nodosMagia[static_cast<std::size_t>(m * 4 + nivel - 1)];
            nodo.tipo = clave;
            nodo.nivel = nivel;
            nodo.obj = imagenEn(g, "arbol/" + kNodoMagia[m] + ".png", kColumnaMagia[m], kFilaMagia[nivel]);
            nodo.obj->name = "subida_" + clave + std::to_string(nivel);
        }
    }
    // A second pass, so that the locks are drawn above all the nodes. Levels above the slot's own
    // get one: with level 2 owned, 3 and 4 are locked; with level 4 the inner loop does not run.
    for (int m = 0; m < 4; ++m) {
        const std::string clave(Ids::kMagias[static_cast<std::size_t>(m)]);
        for (int nivel = slot().mejoras.magia(clave) + 1; nivel <= 4; ++nivel) {
            const std::string nombre = kCandado[m] + std::to_string(nivel);
            auto c = imagenEn(g, "arbol/candado.png", kColumnaMagia[m], kFilaMagia[nivel]);
            c->name = nombre;
            s.candados[nombre] = c;
        }
    }
    for (auto& nodo : s.nodosMagia) {
        const std::string clave = nodo.tipo;
        const int nivel = nodo.nivel;
        const Lugar pl{nodo.obj->x, nodo.obj->y};
        nodo.obj->addTouchListener([clave, nivel, pl](engine::TouchEvent& e) {
            auto& ss = subida();
            if (!ss || bajoCarga()) return true;
            // Acts on the press alone. The other phases are still answered as handled, otherwise
            // one touch would repeat the sound and rebuild the detail spot several times.
            if (e.phase != engine::TouchPhase::Began) return true;
            sonar(&SonidosMenu::tap);
            moverBrillo(*ss, pl.x, pl.y, true);
            // Levels are cumulative: owning level 3 also counts as owning 1 and 2, so those show
            // the rune instead of a price.
            if (slot().mejoras.magia(clave) >= nivel) {
                ponerImagen(*ss, "arbol/runa" + clave + ".png");
            } else {
                const int coste = Global::PropiedadesMagia(clave, nivel).colmillos;
                ponerBoton(*ss, coste, [clave, nivel] { return subirMagiaAhora(clave, nivel); });
            }
            estadisticasMagia(*ss, Global::PropiedadesMagia(clave, nivel));
            return true;
        });
    }
    g->insert(s.subida_back.obj);
    s.subida_back.activar();
}

}  // namespace

bool subidaAbierta() { return subida() != nullptr; }

void MostrarSubida() {
    // The tree needs an open level select, and exists once.
    if (!nivelAbierto() || subida() || bajoCarga()) return;
    sonar(&SonidosMenu::tap);
    // The record is stored before the page is built, since the builders fill it in place and the
    // actions they set up look it up through subida().
    subida() = std::make_unique<Subida>();
    Subida& s = *subida();
    s.torres = tipoNivel() == "torres";
    if (s.torres) paginaTorres(s);
    else paginaMagias(s);
}

// Tears down in order: pending timer and fade, listeners, objects, then the record. It serves both
// pages because quitar skips objects the current page never made. Without an open tree it does
// nothing, not even the sound.
void cerrarSubida(bool conSonido) {
    auto& s = subida();
    if (!s) return;
    if (conSonido) sonar(&SonidosMenu::back);
    cancelarDetalle(*s);
    if (s->brilloFade) engine::transition::cancel(s->brilloFade);
    s->comprar.desactivar();
    for (auto& n : s->subida_torres) n.desactivar();
    for (auto& f : s->familias) f.desactivar();
    s->subida_back.desactivar();
    for (auto* o : {&s->subida_fondo, &s->subida_colmillos, &s->subida_icono, &s->subida_seleccion})
        quitar(*o);
    quitarEstadisticas(*s);
    for (auto& n : s->subida_torres) quitar(n.obj);
    for (auto& f : s->familias) quitar(f.obj);
    for (auto& n : s->nodosMagia) quitar(n.obj);
    for (auto& [nombre, c] : s->candados) quitar(c);
    // The back button goes a tick later, so this tap does not reach the level select's own.
    engine::ObjectPtr back = s->subida_back.obj;
    // The lambda holds its own reference, which keeps the button alive after the record is
    // destroyed below.
    engine::timer::performWithDelay(1, [back](const engine::TimerEvent&) {
        if (back) back->removeSelf();
    });
    // Goes last, as everything above works through `s`; from here on subidaAbierta() is false and
    // the tree can be opened again.
    s.reset();
}

// Drops the record without the explicit teardown of cerrarSubida: no sound, no removeSelf, no
// cancelled timer. A purchase's pending detail step finds no record and returns.
void reiniciarSubida() { subida().reset(); }

}  // namespace Menu
