#pragma once
// The screens opened from the game panel and the campaign map: campaign slots, level select,
// upgrade tree, skirmish setup, academy and credits. Internal to menu/; the entry points the
// frame, the map and the keys call are in Menu.h.
#include <functional>
#include <optional>
#include <string>

#include "engine/device.h"
#include "engine/display.h"
#include "engine/timer.h"
#include "menu/Estado.h"
#include "menu/Reglas.h"

namespace Menu {

// --- campaign slot screen ---
void SeleccionarPartida(int slot);
void CrearPartida(int slot);
void BorrarNombre(int slot);
void IniciarPartida(int slot, const std::optional<std::string>& nombre);
void ConfirmarBorrar(int slot);
void BorrarPartida(int slot);
bool ContinuarPartida();
void CargarPartida(int slot);
bool CancelarCargar();
void BorrarAdicional();
void VolverMenu();
// The slot screen's selected slot, 0 for none; none when the screen is not open.
std::optional<int> slotSeleccionado();

// --- skirmish setup ---
void CambiarOleadas(const std::string& direccion);
bool MostrarRanking();
bool escaramuzaAbierta();
void cerrarEscaramuza();   // the skirmish part of BorrarAdicional

// --- academy and credits ---
double limiteAbajoPagina();   // the open page's lower scroll bound, screen units

// --- level select and upgrade tree ---
bool nivelAbierto();
int slotNivel();                 // the level select's slot
const std::string& tipoNivel();  // "torres" or "magias"
engine::ObjectPtr grupoNivel();  // the panel's group, where the tree builds itself
void cerrarSubida(bool conSonido = true);   // removes the tree's objects, when it is open
bool subidaAbierta();

// Forgets every screen of this header. For tests between runtimes.
void reiniciarPantallas();
void reiniciarSlots();
void reiniciarNivel();
void reiniciarSubida();
void reiniciarEscaramuza();
void reiniciarPaginas();

// --- helpers shared by these screens ---
// A group laid out in the 900 x 600 design space, scaled to the screen.
engine::ObjectPtr grupoDisenyo();
// An image of the menu folder inside `grupo`, centred at (cx, cy).
engine::ObjectPtr imagenEn(const engine::ObjectPtr& grupo, const std::string& ruta, double cx, double cy);
// An image centred on its own origin (0, 0), for groups; the path is complete.
inline engine::ObjectPtr imagenCentrada(const std::string& ruta) {
    auto o = engine::display::newImage(ruta);
    o->x = 0;
    o->y = 0;
    return o;
}
// A plain text (not from the text table) centred at (cx, cy).
engine::ObjectPtr textoEn(const engine::ObjectPtr& grupo, const std::string& texto, double cx, double cy, double size,
                          engine::Color color);
// A text of the table (with the menus' size changes) centred at (cx, cy).
engine::ObjectPtr textoIdEn(const engine::ObjectPtr& grupo, int id, double cx, double cy, double size,
                            engine::Color color);
// A fade of the object's alpha to `alpha` over `ms`.
inline engine::ListenerId fundir(const engine::ObjectPtr& o, double ms, double alpha) {
    engine::transition::Params p;
    p.time = ms;
    p.alpha = alpha;
    return engine::transition::to(o, p);
}
// A question's message, placed at X by the window, kept inside the window's dark panel: a font
// wider than the texts were written for makes it a little smaller instead of letting it spill.
void encajarMensaje(Ventana& v, double X);
// Touch points in design units.
double disenyoX(double x);
double disenyoY(double y);
inline constexpr engine::Color kPergamino{227, 214, 158, 255};
inline constexpr engine::Color kPergaminoClaro{227, 215, 158, 255};
inline constexpr engine::Color kNegro{0, 0, 0, 255};

// The loadout carousel of the level select and of the skirmish setup: four tower icons and
// four spell icons on one strip.
struct CarruselVista {
    Carrusel torres, magias;
    std::array<engine::ObjectPtr, 4> iconosTorre, iconosMagia;
    double lineaY = 437;
    std::optional<double> antX;   // the finger's x at the previous event of a drag
    bool enMagias = false;        // the spells are shown

    // Builds the eight icons into `grupo` and puts each category in its string's arrangement.
    void crear(const engine::ObjectPtr& grupo, const std::string& combTorres, const std::string& combMagias);
    void colocar();   // the icons where the logic says
    // Hides one category's icons at once and fades the other's in.
    void mostrar(bool verMagias);
    // One touch event on the strip; `puedeGirar` is asked anew at every event; `alSoltar`
    // gets the category's new combination string after a snap.
    bool tocar(engine::TouchEvent& e, const engine::ObjectPtr& franja, const std::function<bool()>& puedeGirar,
               const std::function<void(const std::string&)>& alSoltar);
};

// The loadout panel of the level select and of the skirmish setup: the slot's tower and spell
// combinations, the strip's backdrop and the carousel on it.
struct Equipo {
    int slot = 0;
    std::string combTorres, combMagias;
    engine::ObjectPtr sFondo;
    CarruselVista carrusel;
};
// Builds the panel into `grupo` for a slot: its combinations (one the store never holds takes
// "ACB" or "HMR"), the strip image `fondo` centred at (x, y), and the carousel laid out as
// `forma` on that line. A touch on the strip turns the carousel while the slot owns the magic
// tower (towers) or the time stop (spells); a snap keeps the new combination in the panel.
// `buscar` finds the panel again at each touch: null once its screen is gone.
void construirEquipo(Equipo& e, const engine::ObjectPtr& grupo, int slot, const std::string& fondo, double x, double y,
                     const Carrusel& forma, std::function<Equipo*()> buscar);

}  // namespace Menu
