#pragma once
// A placed tower: a display group at its cell's centre, its parts, its targets and its menu.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/CatalogoTorres.h"
#include "engine/display.h"
#include "engine/physics.h"

class Control;

// The display of one tower part, by its pattern.
struct VistaParte {
    std::string patron;             // "estatico", "giro", "intermitente", "animado", "prespegiro"
    engine::ObjectPtr objeto;       // the image or sprite; for "prespegiro" a group of the facings
    double x = 0, y = 0;            // offset from the tower's point
    std::map<std::string, engine::ObjectPtr> facetas;   // "prespegiro": "arri" .. "ariz"
    std::string anterior;           // dominant facing once it has aimed
    engine::ObjectPtr roca;         // throwing part: the loaded missile
    engine::ObjectPtr lanzar;       // throwing part: the thrown pose while shown
    bool lanzado = false;
    bool transparente = false;      // "intermitente": fading in
};

// The lightning bolts of a "rayo" type.
struct Rayos {
    engine::ObjectPtr grupo;
    std::vector<engine::ObjectPtr> partes;   // up to five sprites
};

class Torre : public std::enable_shared_from_this<Torre> {
public:
    std::string id;                 // type "|" column "|" row
    Control* padre = nullptr;
    Fabrica::InfoTorre info;
    std::string tipo = "torre";
    double reloj = 0;
    std::vector<bool> objetivos;    // entry k - 1 for creature k
    std::vector<VistaParte> partes;
    std::optional<Rayos> rayos;
    int i = 0, j = 0;
    double x = 0, y = 0;
    std::optional<double> explotando;   // a magic mine's fuse
    bool explotada = false;             // the mine's blast has hurt: it never blasts twice
    int sonido = 0;                 // looping sound channel, 0 none
    std::map<std::string, engine::ObjectPtr> zarzas, nieve;   // ground tiles by neighbour key
    bool tieneZarzas = false, tieneNieve = false;

    engine::ObjectPtr grupo;        // the tower's display group

    // Selection menu (open while selected).
    engine::ObjectPtr radio, vender, upgrade1, upgrade2;
    engine::ObjectPtr upgrade1_fondo, upgrade2_fondo, upgrade1_precio, upgrade2_precio;
    engine::ObjectPtr upgrade1_menu, upgrade2_menu;
    std::vector<engine::ListenerId> transicionesMenu;
    bool llama = false;             // flame tower: the next puff shows the second image

    // Creature k (from 1) is a flagged target.
    bool objetivo(int k) const { return k >= 1 && k <= static_cast<int>(objetivos.size()) && objetivos[k - 1]; }
    void marcarObjetivo(int k, bool v) {
        if (k < 1) return;
        if (static_cast<int>(objetivos.size()) < k) objetivos.resize(k, false);
        objetivos[k - 1] = v;
    }
    // Extends the list with false entries up to n.
    void extenderObjetivos(int n) { if (static_cast<int>(objetivos.size()) < n) objetivos.resize(n, false); }

    void atacar(double dt);
    void explotar();
    void mostrarMenu();
    void borrarMenu();
    void pararFundidos();   // cancels the menu's running fades (panel, price tag)
    void destruir();
    void alContacto(const engine::CollisionEvent& e);
};

// The launching unit of one meteor: no position, no display.
struct OrigenMeteorito {
    std::string id = "magiameteorito";
    Fabrica::InfoTorre info;        // `proyectil` "meteorito" + level, `ambito` tierra and aire
    std::vector<bool> objetivos;
};

namespace Fabrica {
std::shared_ptr<Torre> crearTorre(Control& control, const std::string& tipo, int i, int j, double x, double y);
}  // namespace Fabrica
