// Stored towers of a battle in progress, and the teardown of a battle.
#include "battle/TorresGuardadas.h"

#include <algorithm>
#include <cmath>

#include "app/Global.h"
#include "app/Guardado.h"
#include "app/Ids.h"
#include "battle/Fabrica.h"
#include "engine/core.h"
#include "engine/timer.h"

namespace Fabrica {

namespace {

// Beyond what Ids::esTipoTorre accepts, a hero or mine passes only with a single level digit from
// 1 to 4 after its name: the loop matches "heroe4", but neither "heroe5" nor a bare "heroe".
bool esTipoGuardable(const std::string& tipo) {
    if (Ids::esTipoTorre(tipo)) return true;
    for (const char* f : {"heroe", "minamagica"})
        for (char n = '1'; n <= '4'; ++n)
            if (tipo == f + std::string(1, n)) return true;
    return false;
}

void avisar(const TorreGuardada& t, const std::string& porque) {
    engine::print("CargarTorres: stored tower \"" + t.tipo + "\" at column " + std::to_string(t.i) + ", row " +
                  std::to_string(t.j) + " " + porque);
}

}  // namespace

// Columns count from 1 on a map 1800 units wide with 64-unit cells. With ancho 20, left is 260 and
// column 1 gives 292. An odd width shifts the result half a cell further left: with 21, left is
// 228 and column 1 gives 228.
double centroCeldaX(int ancho, int i) {
    const double left = (1800.0 - 64.0 * ancho) / 2;
    return left + 64.0 * i - 32 - (ancho % 2 ? 32 : 0);
}

// The same sum on the 1200-unit height: alto 12 puts row 1 at 216 + 32 = 248, while alto 13 puts
// it at 184.
double centroCeldaY(int alto, int j) {
    const double top = (1200.0 - 64.0 * alto) / 2;
    return top + 64.0 * j - 32 - (alto % 2 ? 32 : 0);
}

// Works in two passes, so that the last hero is picked only among rows with a known type and a
// cell on the grid; a later hero row that is off the grid does not displace an earlier good one.
std::vector<TorreGuardada> filasValidas(const std::vector<TorreGuardada>& filas, int ancho, int alto) {
    std::vector<TorreGuardada> legibles;
    for (TorreGuardada t : filas) {
        // Must come before the type check, whose mine names carry a level digit.
        if (t.tipo == "minamagica") {
            avisar(t, "has no mine level: rebuilt at level 1");
            t.tipo = "minamagica1";
        }
        if (!esTipoGuardable(t.tipo)) {
            avisar(t, "is not a tower type: skipped");
            continue;
        }
        if (t.i < 1 || t.j < 1 || t.i > ancho || t.j > alto) {
            avisar(t, "lies off the " + std::to_string(ancho) + " x " + std::to_string(alto) + " grid: skipped");
            continue;
        }
        legibles.push_back(std::move(t));
    }
    // Only the last stored hero stands: an older one was being replaced when the row was written.
    std::size_t ultimoHeroe = legibles.size();
    // With no hero in the list, ultimoHeroe keeps the value size(), which matches no row.
    for (std::size_t k = 0; k < legibles.size(); ++k)
        if (esHeroe(legibles[k].tipo)) ultimoHeroe = k;
    std::vector<TorreGuardada> v;
    for (std::size_t k = 0; k < legibles.size(); ++k) {
        TorreGuardada t = legibles[k];
        // Tested before the cell check, so a replaced hero never claims its cell and its successor
        // can stand on the same one.
        if (esHeroe(t.tipo) && k != ultimoHeroe) {
            avisar(t, "is a hero replaced by a later one: skipped");
            continue;
        }
        bool ocupada = std::any_of(v.begin(), v.end(), [&](const TorreGuardada& o) { return o.i == t.i && o.j == t.j; });
        if (ocupada) {
            avisar(t, "shares its cell with an earlier stored tower: skipped");
            continue;
        }
        const double cx = centroCeldaX(ancho, t.i), cy = centroCeldaY(alto, t.j);
        // Half a cell of drift is tolerated on each axis. The condition is written as a negated
        // "within range" because comparisons with NaN are false: a NaN position therefore also
        // ends up at the centre.
        if (!(std::abs(t.x - cx) <= 32 && std::abs(t.y - cy) <= 32)) {
            avisar(t, "was stored away from its cell: put back at its centre");
            t.x = cx;
            t.y = cy;
        }
        // The id is rebuilt instead of trusting the stored one, since the type may have changed
        // above: a bare mine at column 3, row 5 becomes "minamagica1|3|5".
        t.id = t.tipo + "|" + std::to_string(t.i) + "|" + std::to_string(t.j);
        v.push_back(std::move(t));
    }
    return v;
}

std::vector<TorreGuardada> filasTorres(const Control& c) {
    std::vector<TorreGuardada> filas;
    if (c.gameOver) return filas;
    // A hero being replaced still stands until its sale; only its successor, the last one
    // placed, belongs to the battle.
    const Torre* heroe = nullptr;
    // No early exit: the last match in list order is the newest hero.
    for (const auto& t : c.torres)
        if (t && esHeroe(t->info.tipo)) heroe = t.get();
    for (const auto& t : c.torres) {
        if (!t || (esHeroe(t->info.tipo) && t.get() != heroe)) continue;
        filas.push_back({t->id, t->info.tipo, t->i, t->j, t->x, t->y});
    }
    return filas;
}

}  // namespace Fabrica

void Control::GuardarTorres() {
    // filasTorres returns no rows once the battle is over, so going on would hand the store an
    // empty list.
    if (gameOver) return;
    Guardado::GuardarTorres(slot, Fabrica::filasTorres(*this));
}

void Control::CargarTorres() {
    if (!datos) return;
    for (const TorreGuardada& f : Fabrica::filasValidas(Guardado::CargarTorres(slot), ancho(), alto())) {
        const bool mina = Fabrica::esMina(f.tipo);
        if (datos->torres(f.i, f.j)) {
            engine::print("CargarTorres: stored tower \"" + f.tipo + "\" at column " + std::to_string(f.i) + ", row " +
                          std::to_string(f.j) + " stands where nothing may be built: skipped");
            continue;
        }
        // Each accepted tower closes its cell in validos before the next row is tested, so the
        // check sees the towers rebuilt so far. Of two rows that together would block the exit,
        // the earlier one stays. Mines leave their cell walkable and need no check.
        if (!mina && comprobarRutas(datos->validos, f.i, f.j)) {
            engine::print("CargarTorres: stored tower \"" + f.tipo + "\" at column " + std::to_string(f.i) + ", row " +
                          std::to_string(f.j) + " would cut the way to the exit: skipped");
            continue;
        }
        auto t = Fabrica::crearTorre(*this, f.tipo, f.i, f.j, f.x, f.y);
        torres.push_back(t);
        // validos counts cells from 0, datos->torres from 1.
        if (!mina) datos->validos.set(f.i - 1, f.j - 1, 0);
        datos->torres(f.i, f.j) = true;
        colocarSuelo(f.tipo, *t);
    }
}

void Control::borrarTodo() {
    for (int k = numCrateres(); k >= 1; --k) {
        if (auto c = crateres.en(k)) {
            if (c->imagen) c->imagen->removeSelf();
            c->imagen.reset();
        }
    }
    crateres.vaciar();
    for (int k = prIndice(); k >= 1; --k) {
        auto p = proyectiles.en(k);
        if (!p) continue;
        // The frame listener goes first, so no step of this projectile can run once its display
        // and links are gone.
        engine::frame::remove(p->enterFrame);
        p->enterFrame = 0;
        // Iterates over pointers to the members, so reset() empties the projectile's own handles
        // and not copies.
        for (auto* o : {&p->imagen, &p->grupo}) {
            if (*o) (*o)->removeSelf();
            o->reset();
        }
        p->padre.reset();
        p->origen.reset();
        p->abuelo = nullptr;
        p->objetivo = 0;
    }
    proyectiles.vaciar();
    for (int k = efIndice(); k >= 1; --k) {
        auto e = efectos.en(k);
        if (!e) continue;
        if (e->imagen) e->imagen->removeSelf();
        e->imagen.reset();
        e->padre.reset();
        e->abuelo = nullptr;
        e->plantilla.reset();
        e->rodaje.clear();
    }
    efectos.vaciar();
    for (auto it = criaturas.rbegin(); it != criaturas.rend(); ++it)
        if (*it) (*it)->destruir();
    criaturas.clear();
    mitadesPendientes.clear();
    // The meteor target is a unit of this battle too: its group goes with the rest.
    if (avatar) avatar->destruir();
    // Deselects while the towers still exist, before they are destroyed and the list is emptied.
    deseleccionarTorre();
    for (auto it = torres.rbegin(); it != torres.rend(); ++it)
        if (*it) (*it)->destruir();
    torres.clear();
    // These sounds are stored per type and shared by the units of that type, so they are released
    // only after all the units have been destroyed.
    for (auto* tabla : {&sonidosTorres, &sonidosCriaturas}) {
        for (auto& [tipo, s] : *tabla)
            if (s) Global::borrarSonido(s);
        tabla->clear();
    }
    // Each handle is emptied after its release, so a second call finds null and releases nothing
    // twice.
    for (auto* s : {&sonidoVida, &sonidoVender, &sonidoBuild, &sonidoMina, &sonidoTiempo, &sonidoMeteoro,
                    &sonidoExplosion}) {
        if (*s) Global::borrarSonido(*s);
        s->reset();
    }
}
