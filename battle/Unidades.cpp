// Units and slots: towers, meteors, projectiles and effects in the controller's
// lists; the placement's route check; the per-frame step of every tower.
#include "app/Global.h"
#include "battle/CatalogoProyectiles.h"
#include "battle/Fabrica.h"
#include "battle/Rutas.h"

void Control::nuevaTorre(const std::string& tipo, int i, int j, double x, double y, pathfinder::Grid& validos) {
    auto t = Fabrica::crearTorre(*this, tipo, i, j, x, y);
    torres.push_back(t);
    // Level play only places what the gold covers; never let a late change of the
    // price take the gold below zero.
    const int precio = t->info.valor;
    if (precio > oro) engine::print("Tower " + tipo + " costs " + std::to_string(precio) + " with " +
                                    std::to_string(oro) + " gold: built for what is left");
    oro = std::max(0, oro - precio);
    const std::string texto = engine::numberToText(oro);
    if (interfaz) {
        if (interfaz->oro_texto) interfaz->oro_texto->setText(texto);
        if (interfaz->oro_textob) interfaz->oro_textob->setText(texto);
    }
    reencaminar(validos, i, j);
    if (Global::getConfig().sonido) Global::reproducirSonido(sonidoBuild, tono(), 1, 0);
}

int Control::nuevoMeteorito(double x, double y, const engine::ObjectPtr& grupo, int nivel) {
    auto origen = std::make_shared<OrigenMeteorito>();
    origen->info.tipo = "magiameteorito";
    origen->info.proyectil = Fabrica::tipoMeteorito(nivel);
    origen->info.ambito = {"tierra", "aire"};
    origen->objetivos.reserve(criaturas.size());
    for (const auto& c : criaturas) origen->objetivos.push_back(c && c->isAlive);
    if (avatar && avatar->grupo) {
        avatar->colocar(x, y);
        if (grupo) grupo->insert(avatar->grupo);
    }
    auto p = Fabrica::crearProyectil({}, origen, *this, x + Fabrica::kMeteoritoDx, y + Fabrica::kMeteoritoDy, -1);
    const int indice = proyectiles.agregar(p);
    if (grupo) grupo->insert(p->grupo);
    return indice;
}

int Control::nuevoProyectil(Torre& torre, double x, double y, int objetivo) {
    auto p = Fabrica::crearProyectil(torre.weak_from_this(), nullptr, *this, x, y, objetivo);
    const int indice = proyectiles.agregar(p);
    engine::DisplayObject* capaTorre = torre.grupo ? torre.grupo->parent() : nullptr;
    Criatura* c = getCriatura(objetivo);
    if (p->chorro) {
        // A flame jet is drawn right above what it covers: the creature when the
        // tower stands higher on the map, else the tower.
        if (c && c->grupo && c->grupo->parent() && torre.j < static_cast<int>(c->j)) {
            auto* capa = c->grupo->parent();
            capa->insert(capa->indexOf(c->grupo.get()) + 1, p->grupo);
        } else if (capaTorre) {
            capaTorre->insert(capaTorre->indexOf(torre.grupo.get()) + 1, p->grupo);
        }
    } else if (capaTorre) {
        capaTorre->insert(p->grupo);
        if (torre.info.encima) p->grupo->toFront();
        else p->grupo->toBack();
    }
    return indice;
}

void Control::borrarProyectil(const Proyectil* p) {
    std::shared_ptr<Proyectil> vivo;
    proyectiles.paraCada([&](const std::shared_ptr<Proyectil>& x, int) { if (x.get() == p) vivo = x; });
    if (!vivo) return;
    if (vivo->enterFrame) engine::frame::remove(vivo->enterFrame);
    vivo->enterFrame = 0;
    if (vivo->grupo) vivo->grupo->removeSelf();
    vivo->padre.reset();
    vivo->origen.reset();
    vivo->imagen.reset();
    proyectiles.quitar(p);
}

int Control::nuevoEfecto(std::weak_ptr<void> causa, const std::string& nombre, double x, double y, double rotacion,
                         const engine::ObjectPtr& grupo, bool delante) {
    auto e = Fabrica::crearEfecto(std::move(causa), *this, nombre, x, y, rotacion);
    if (!e) return 0;
    const int k = efectos.agregar(e);
    if (grupo) {
        if (delante) grupo->insert(e->imagen);
        else grupo->insert(1, e->imagen);
    }
    e->lanzar();
    return k;
}

void Control::borrarEfecto(const Efecto* e) {
    auto vivo = std::shared_ptr<Efecto>();
    efectos.paraCada([&](const std::shared_ptr<Efecto>& x, int) { if (x.get() == e) vivo = x; });
    if (!vivo) return;
    if (vivo->imagen) vivo->imagen->removeSelf();
    efectos.quitar(e);
}

void Control::ordenarTorres(int k) {
    if (k < 1 || k > static_cast<int>(torres.size())) return;
    torres.erase(torres.begin() + (k - 1));
}

bool Control::comprobarRutas(const pathfinder::Grid& validos, int i, int j) {
    if (!datos) return false;
    const pathfinder::Grid copia = Fabrica::cerrarCelda(validos, i, j);
    // Every start is asked about the same target on the same grid: one flood from the exit
    // answers them all.
    const Fabrica::AlcanceSalida salida(copia, ancho(), alto(), datos->fin.i - 1, datos->fin.j - 1);
    const int ei = datos->inicio.i - 1, ej = datos->inicio.j - 1;
    if (copia.at(ei, ej) != 1 || !salida.desde(ei, ej)) return true;
    for (const auto& c : criaturas) {
        // Only a live walker whose remaining route crosses the cell must still get out.
        if (!c || !c->isAlive || c->voladora || !c->padre) continue;
        const auto [si, sj] = c->celdaInicio();
        if (!salida.desde(si, sj) && c->enRuta(i, j)) return true;
    }
    // A half still to come will be routed from its golem's cell, whatever route it takes.
    for (const auto& m : mitadesPendientes) {
        auto g = m.golem.lock();
        if (!g || m.quedan < 1) continue;
        const auto celda = g->celdaDeMitad();
        if (celda && !salida.desde(celda->first, celda->second)) return true;
    }
    return false;
}

void Control::atacarTorres(double dt) {
    const std::size_t n = torres.size();
    for (std::size_t k = 0; k < n && k < torres.size(); ++k) {
        // Hold it: a mine's blast takes it out of the list during its own step.
        auto t = torres[k];
        if (!t) continue;
        t->atacar(dt);
    }
}
