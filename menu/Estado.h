#pragma once
// The menus' module state and the records their screens share. Internal to menu/.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Camara.h"
#include "app/Global.h"
#include "app/config.h"
#include "engine/display.h"

namespace Menu {

// A control that answers taps only while switched on; its action's result is the tap's.
struct Control {
    engine::ObjectPtr obj;
    std::function<bool()> accion;
    engine::ListenerId escucha = 0;

    void activar();
    void desactivar();
    bool activo() const { return escucha != 0; }
};

struct SonidosMenu {
    Global::Sonido musica, rotura, escudos, tap, back, alert, compra, cancel;
};

// The question window: shade, light frame, dark panel, message and two buttons.
struct Ventana {
    engine::ObjectPtr oscurecido, marco, borde, texto, aceptar, aceptar_texto, cancelar, cancelar_texto;
    Control botonAceptar, botonCancelar;
    int slot = 0;
    bool respondida = false;   // its buttons act once
    bool cerrada = false;
};
using VentanaPtr = std::shared_ptr<Ventana>;

// `aceptar` and `cancelar` run once, on the first answer. A modal shade swallows every touch
// and tap; otherwise the caller switches its own controls off while the window is open.
VentanaPtr crearVentana(int mensaje, double X, double d, int textoAceptar, int textoCancelar, bool sombraModal,
                        std::function<bool()> aceptar, std::function<bool()> cancelar);
// Removes its buttons' listeners and every object; a second call does nothing.
void cerrarVentana(Ventana& v);

struct InterfazMenu {
    engine::ObjectPtr grupo;
    std::array<Control, 3> botones;
    std::array<engine::ObjectPtr, 3> textos;
    std::array<int, 3> ids{1, 2, 3};
    std::array<double, 3> tamanos{34, 32, 32};   // the labels' sizes before they are fitted
    engine::ObjectPtr grietas;
};

struct PanelJuego {
    engine::ObjectPtr grupo, camp_titulo, esca_titulo;
    Control campanya, escaramuza;
};

struct PanelOpciones {
    engine::ObjectPtr grupo, fondo, sonido_marca, sonido_texto, musica_marca, musica_texto, idmSelec;
    Control sonido, musica;
    std::array<Control, 5> idiomas;
    std::array<std::string, 5> codigos{"en", "es", "fr", "pt", "it"};
};

struct PanelExtras {
    engine::ObjectPtr grupo, acad_titulo, cred_titulo;
    Control academia, creditos;
};

struct BordeMenu {
    engine::ObjectPtr grupo;       // at the screen centre, scaled about it
    engine::ObjectPtr contenido;   // the 900 x 600 frame space inside it
    engine::ObjectPtr gargolas;
    PanelJuego juego;
    PanelOpciones opciones;
    PanelExtras extras;
    std::vector<std::pair<engine::ObjectPtr, int>> textos;   // re-texted on a language change
    std::string sequencia;
    engine::ObjectPtr grupoActual;
};

struct ControlFondo {
    double tOrda = 0, tTorre = 0, tLuna = 0;
    int fOrda = 1, fTorre = 1, fLuna = 1;
};

struct EstadoMenu {
    engine::ObjectPtr grupo;       // at the screen centre, scaled about it
    engine::ObjectPtr contenido;   // the 2700 x 1800 canvas inside it
    engine::ObjectPtr lienzo, base, cielobase, donut1, nubeh1, nubeh2, picoalto, donut3, donut2, valle, orda1, orda2,
        orda3, luztorre, luzluna;
    ControlFondo control;
    std::optional<double> tiempo;
    bool gargolizando = false, gargolizado = false;
    std::unique_ptr<BordeMenu> borde;
    std::unique_ptr<InterfazMenu> interfaz;
    std::string adicional;
    bool mostrado = false;
    engine::ListenerId animacion = 0, toqueGlobal = 0, activacion = 0, etapaBorde = 0, etapaInterfaz = 0;
};

struct EstadoMapa {
    engine::ObjectPtr grupo;       // at the screen centre, scaled about it; pans and zooms
    engine::ObjectPtr contenido;   // the 900 x 600 design space inside it
    engine::ObjectPtr mapa;
    Control back;
    std::array<engine::ObjectPtr, 12> huellas;   // [k - 1]: footprint k before level k + 1
    std::array<Control, 12> niveles;
    Camara::Dedos dedos;   // the fingers panning and pinching it
    engine::ListenerId funcion = 0;
    VentanaPtr ventana;
    int slot = 1;
    bool fundiendo = false;   // a marker's fade to the level select is running
};

struct Modulo {
    std::unique_ptr<EstadoMenu> menu;
    std::unique_ptr<EstadoMapa> mapa;
    std::unique_ptr<SonidosMenu> sonidos;
    engine::ListenerId reintentoMostrar = 0;   // MostrarMenu waiting for the build
};
Modulo& modulo();

// The builders of the main menu's stages and of the frame's signs.
std::unique_ptr<EstadoMenu> CrearFondo();
std::unique_ptr<BordeMenu> CrearBorde();
std::unique_ptr<InterfazMenu> CrearInterfaz();
engine::ObjectPtr CrearCartel(const std::string& cartel);
// The per-frame listener of the main menu.
void animarFondo();
// The underline under the current language's image, at the top of the options panel.
void subrayarIdioma(BordeMenu& b);
// The controls of one group: "juego", "opciones", "extras", anything else the main buttons.
std::vector<Control*> controlesDe(const std::string& grupo);

inline Configuracion& configuracion() { return Global::getConfig(); }
inline Partidas& partidas() { return Global::getSaved(); }

// Plays one of the menu effects when sound is on.
void sonar(Global::Sonido SonidosMenu::*efecto, double volumen = 1);
// The menu music, looped, when music is on.
void sonarMusica();

// Every tap handler of the menus goes through here: under a loading screen nothing acts.
bool bajoCarga();

}  // namespace Menu
