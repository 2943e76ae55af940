#pragma once
// The battle controller: the one record through which level play drives a battle and the
// units reach one another. Fields are plain state that level play reads and writes.
//
// Creature indices are 1-based everywhere (criatura(k) is criaturas[k - 1]); tower indices too.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Datos.h"
#include "app/Sonidos.h"
#include "battle/Registros.h"
#include "engine/display.h"

class Criatura;
class Torre;
class Proyectil;
class Efecto;

// Numbered slots from 1, each empty or holding one item, with a slot count. An item's slot
// is its handle for as long as it lives; the other items never move.
template <class T>
class ListaSlots {
public:
    // Takes the lowest empty slot; the count grows only when no earlier hole was free.
    int agregar(std::shared_ptr<T> item) {
        ++cuenta_;
        if (static_cast<int>(slots_.size()) < cuenta_) slots_.resize(cuenta_);
        int k = 1;
        while (k < cuenta_ && slots_[k - 1]) ++k;
        slots_[k - 1] = std::move(item);
        if (k < cuenta_) --cuenta_;
        return k;
    }
    // Empties the item's slot (by identity); the count drops by one when it was the last slot.
    bool quitar(const T* item) {
        for (int k = 1; k <= cuenta_; ++k) {
            if (slots_[k - 1].get() == item && item) {
                slots_[k - 1].reset();
                if (k == cuenta_) --cuenta_;
                return true;
            }
        }
        return false;
    }
    int cuenta() const { return cuenta_; }
    // Item in slot k, null for an empty slot or one outside 1..count.
    std::shared_ptr<T> en(int k) const { return k >= 1 && k <= cuenta_ ? slots_[k - 1] : nullptr; }
    // Visits slots 1 to the count as it stands now, skipping empty ones (and ones emptied meanwhile).
    template <class F>
    void paraCada(F&& f) const {
        const int n = cuenta_;
        for (int k = 1; k <= n && k <= static_cast<int>(slots_.size()); ++k)
            if (auto p = slots_[k - 1]) f(p, k);
    }
    void vaciar() { slots_.clear(); cuenta_ = 0; }

private:
    std::vector<std::shared_ptr<T>> slots_;
    int cuenta_ = 0;
};

// A corpse: an image in the ground band of its row (or off the grid in the map's ground band).
struct Cadaver {
    engine::ObjectPtr imagen;
    double x = 0, y = 0;
    int i = 0, j = 0;
    double tiempo = 5000;      // game ms fully visible
    std::string tipo;
    int padre = 0;             // the creature's index at its death, 0 when not in the list
    // The creature itself: an index is reused by the next wave, so a raise finds its own corpse by this.
    std::weak_ptr<const Criatura> criatura;
};

struct Crater {
    engine::ObjectPtr imagen;
    double x = 0, y = 0;
    int i = 0, j = 0;
    double tiempo = 2500;
};

struct Capa {
    int crateres = 0;
    int cadaveres = 0;
};

class Control : public std::enable_shared_from_this<Control> {
public:
    // --- what the controller was given ---
    int slot = 1;
    Partidas* saved = nullptr;
    std::string dificultad = "normal";
    DatosNivel* datos = nullptr;
    InterfazJuego* interfaz = nullptr;
    std::vector<engine::ObjectPtr> profundidad;   // row layers [1..alto]; [0] unused

    // --- battle state ---
    int oro = 0, vidas = 0;
    bool haAcabado = true;
    int numInicial = 0, numCriaturas = 0, numInvocados = 0;
    std::vector<std::shared_ptr<Criatura>> criaturas;
    std::vector<std::shared_ptr<Torre>> torres;
    ListaSlots<Proyectil> proyectiles;
    ListaSlots<Efecto> efectos;
    ListaSlots<Crater> crateres;
    ListaSlots<Cadaver> cadaveres;
    bool gameOver = false;
    double timeScale = 1;
    int minas = 0;
    Malla<Capa> capas;
    std::shared_ptr<Criatura> avatar;   // the meteor target
    int nieve = 2;
    std::shared_ptr<Torre> torreSeleccionada;

    // Slot counts of the four slot lists.
    int prIndice() const { return proyectiles.cuenta(); }
    int efIndice() const { return efectos.cuenta(); }
    int numCrateres() const { return crateres.cuenta(); }
    int numCadaveres() const { return cadaveres.cuenta(); }

    // --- sounds ---
    Global::Sonido sonidoVida, sonidoVender, sonidoBuild, sonidoMina, sonidoTiempo, sonidoMeteoro, sonidoExplosion;
    std::map<std::string, Global::Sonido> sonidosTorres;      // null: the type has no firing sound
    std::map<std::string, Global::Sonido> sonidosCriaturas;

    // --- geometry ---
    int ancho() const { return datos ? datos->ancho : 0; }
    int alto() const { return datos ? datos->alto : 0; }
    engine::DisplayObject* mapa() const;             // the map group, parent of the row layers
    engine::ObjectPtr fila(int j) const;             // row layer j, null outside 1..alto
    double centroX(double i) const;                  // map x of column i's centre
    double centroY(double j) const;
    std::pair<int, int> celdaDe(double x, double y) const;   // cell of a map point
    int indiceSobreSuelo(int j) const;               // just above row j's ground band
    // Positional volume at a map point with a loudness factor (before any threshold).
    double volumenPosicional(double x, double y, double factor) const;
    double tono() const { return timeScale > 1 ? 1.25 : 1; }

    // --- corpses and craters ---
    void disiparObjetos(double dt);
    void borrarCadaver(const Cadaver* c);
    void borrarCrater(const Crater* c);
    void crearCadaver(Criatura& c);
    void crearCrater(double x, double y, double escala, bool meteoro);

    // --- waves, creatures and kills ---
    std::optional<std::string> invocar(Criatura& chaman);
    bool revivir(Criatura& c);
    bool finOleada() const { return haAcabado; }
    void nuevaOleada(int n);
    void nuevaCriatura(const std::string& tipo, int ronda, int posicion, DatosNivel& datos);
    // "encima", "debajo" or none.
    std::optional<std::string> moverCriatura(double dt, int k);
    void matar(Criatura& c, const std::string& razon);
    // Level play asks before splitting a killed golem: true once in an unsummoned golem's
    // life (it clears `duplicar`), never after the battle has stopped.
    bool tomarDivision(Criatura& golem);
    // Level play takes one half of a split golem when that half's timer fires: false when
    // none of its halves is still to come (the wave has ended meanwhile).
    bool tomarMitad(Criatura& golem);
    // Halves of split golems still to come. Until it is made, a half counts for the route
    // check as a walker standing where its golem lies.
    struct MitadesPendientes {
        std::weak_ptr<Criatura> golem;
        int quedan = 0;
    };
    std::vector<MitadesPendientes> mitadesPendientes;
    // Re-routes every living creature whose remaining route crosses (i, j), sharing one search
    // among creatures that start from the same cell.
    void reencaminar(const pathfinder::Grid& grid, int i, int j);

    // --- speed ---
    void setTimeScale(double f);
    void Play();
    void DetenerTiempo(int nivel);
    void Pause();

    // --- units and slots ---
    void nuevaTorre(const std::string& tipo, int i, int j, double x, double y, pathfinder::Grid& validos);
    int nuevoMeteorito(double x, double y, const engine::ObjectPtr& grupo, int nivel);
    int nuevoProyectil(Torre& torre, double x, double y, int objetivo);
    int nuevoEfecto(std::weak_ptr<void> causa, const std::string& nombre, double x, double y, double rotacion,
                    const engine::ObjectPtr& grupo, bool delante);
    void borrarProyectil(const Proyectil* p);
    void borrarEfecto(const Efecto* e);
    void ordenarTorres(int k);
    bool comprobarRutas(const pathfinder::Grid& validos, int i, int j);
    void atacarTorres(double dt);

    // --- selection, upgrade and sale ---
    void GameOver();
    void deseleccionarTorre();
    void seleccionarTorre(Torre& t);
    void upgradearTorre(Torre& t, int n);
    void explotarTorre(Torre& t);
    void venderTorre(Torre& t);
    int indiceCriatura(const Criatura* c) const;
    int indiceTorre(const Torre* t) const;
    // Creature k (from 1), null outside the list; -1 gives the meteor target.
    Criatura* getCriatura(int k) const;

    // --- ground tiles ---
    void quitarSuelo(const std::string& tipo, Torre& t);
    void colocarSuelo(const std::string& tipo, Torre& t);

    // --- positional sounds ---
    void reproducirExplosion(double x, double y, double escala);
    void reproducirMeteoro(double x, double y);
    void reproducirMina(const Torre& t);

    // --- stored towers and teardown ---
    void GuardarTorres();
    void CargarTorres();
    void borrarTodo();

    // The route from the entry to the exit that a new creature takes: over the level's grid
    // for a walker, over an open grid for a flyer. Searched again only when the grid (or the
    // level's size and ends) differs from the last search's.
    const std::optional<pathfinder::Route>& rutaEntrada(const DatosNivel& d, bool voladora);

private:
    struct RutaEntrada {
        bool hay = false;
        int ancho = 0, alto = 0;
        int ei = 0, ej = 0, si = 0, sj = 0;
        pathfinder::Grid rejilla;   // walkers: the grid searched
        std::optional<pathfinder::Route> ruta;
    };
    RutaEntrada rutaSuelo_, rutaVuelo_;
};
