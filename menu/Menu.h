#pragma once
// The menus: every screen outside a battle. Start-up, the hardware keys and level play call
// these; each does nothing when its screen is not shown.
//
// Files: Servicios.cpp (texts, sounds, saving, the phase one step back, the question window),
// MenuPrincipal.cpp (the main menu and its night scene), Borde.cpp (the gargoyle frame and its
// panels), Opciones.cpp (the options panel), Mapa.cpp (the campaign map), Slots.cpp (the
// campaign slots), SeleccionNivel.cpp (the level select), Mejoras.cpp (the upgrade tree),
// Escaramuza.cpp (the skirmish setup), Academia.cpp (the academy and the credits).
#include <string>

#include "engine/display.h"

namespace Menu {

// --- shared services ---
// Text in the settings' language, top-left at (x, y), with the menus' size changes by language.
engine::ObjectPtr newText(int id, double x = 0, double y = 0, double size = 32, const std::string& fuente = "");
// A text kept within `ancho` of its own units about its centre: a smaller font down to
// `tamanoMinimo`, then cut short with an ellipsis.
void encajarAncho(const engine::ObjectPtr& texto, double ancho, double tamanoMinimo);
// The riveted buttons' art keeps its rivets and rim this many of its pixels in from each end;
// a label stays between them.
inline constexpr double kMargenRemaches = 36;
// The width between the rivets of a button drawn from art `anchoArte` pixels wide, in the
// units of the button's parent.
inline double anchoEntreRemaches(const engine::ObjectPtr& boton, double anchoArte) {
    return boton->width() * boton->xScale * (1 - 2 * kMargenRemaches / anchoArte);
}
inline constexpr double kAnchoBotonMenu = 300, kAnchoBotonVentana = 240;   // "boton.png", "boton_jugar_reanudar.png"
// The options' "Sound" and "Music" stop this far right of their left edge, short of their box.
inline constexpr double kAnchoEtiquetaOpcion = 78;
// The eight menu sounds: loaded at start-up and whenever level play hands back to the menus,
// released just before a battle is built.
void CargarSonidos();
void limpiarSonidos();
bool haySonidos();
// Publish the shared records and write them to the store.
void GuardarConfiguracion();
void GuardarPartida(int slot);
void GuardarPartidas();
// What a purchase in the upgrade tree and a slot's deletion write, each one transaction: the
// slot's row with its fangs, and what they bought for the slot and for the skirmish slot 4
// (`escaramuza`: slot 4's spell level rises too); a deleted slot's best fangs, upgrades and row.
void GuardarCompraTorre(int slot, const std::string& tipo);
void GuardarSubidaMagia(int slot, const std::string& clave, int nivel, bool escaramuza);
void GuardarBorrado(int slot);
// The phase of the screen one step back (5, 8, 9 -> 4; 6, 7, 20 -> 5; 10, 11 -> 9).
void SelectPhase();

// --- main menu ---
// Builds it in three stages one timer tick apart: background, frame, buttons.
void CargarMenu();
// Shows it once built (retrying every 1 ms until then): phase 4, music, the scene moving.
void MostrarMenu();
// Tears it down whole (before a battle and before a slot's map).
void BorrarMenu();
bool hayMenu();
// The main buttons' tap listeners: phase, crack, and the frame closes onto the panel.
bool MostrarJuegos();
bool MostrarOpciones();
bool MostrarExtras();
void RomperBoton(int boton);
void BorrarInterfaz();
// Tap listeners of one group of controls: "juego", "opciones", "extras", or the main buttons.
void ActivarBotones(const std::string& grupo = "");
void DesactivarBotones(const std::string& grupo = "");
bool MostrarHechizos();
bool MostrarTorres();

// --- gargoyle frame ---
void Gargolizar(const std::string& panel);
void Gargolizacion(double dt);
void FinGargolizar();
// The screen-wide tap listener (and the back and menu keys on a panel): opens the frame again.
bool Desgargolizar();
void FinDesgargolizar();
void BorrarBorde();
// The screen open over a panel of the frame ("campanya", "escaramuza", "academia", "creditos";
// "" for none). While one is recorded the frame stays closed.
void setAdicional(const std::string& pantalla);
std::string adicional();

// --- options panel ---
bool CambiarIngles();
bool CambiarEspanyol();
bool CambiarFrances();
bool CambiarPortugues();
bool CambiarItaliano();
void CambiarIdioma(const std::string& codigo);
bool CambiarSonido();
bool CambiarMusica();

// --- campaign map ---
void MostrarMapa(int slot);
void OcultarMapa();
bool hayMapa();
bool VolverCampanya();
void CancelarSalir();
bool CerrarCampanya();
void MoverMapa(const std::string& tecla);
void ZoomMapa(double paso);

// --- the screens over the frame's panels and over the map ---
bool MostrarCampanya();      // campaign-slot screen, over the "juego" panel
bool MostrarEscaramuza();    // skirmish setup, over the "juego" panel
bool MostrarAcademia();      // academy, over the "extras" panel
bool MostrarCreditos();      // credits, over the "extras" panel
void SeleccionarNivel(const std::string& nivel, int slot);   // level select over the map
bool Volver();
void CancelarCreacion();
bool CancelarBorrar();
bool VolverMapa();
bool CancelarContinuar();
void MostrarSubida();
// Whether the skirmish resume question is open (phase 20 is also the victory banner's).
bool preguntaContinuarAbierta();

// Forgets every screen and sound without touching the display. For tests between runtimes.
void reiniciar();

}  // namespace Menu
