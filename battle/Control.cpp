// The battle controller: construction, geometry, waves and kills, corpses and craters.
#include "battle/Control.h"

#include <cmath>
#include <map>

#include "app/Global.h"
#include "app/Guardado.h"
#include "battle/Fabrica.h"

namespace {

// Firing sounds by tower type; "" means the type fires silently.
const std::vector<std::pair<const char*, const char*>> kSonidosTorres = {
    {"arco", "sonido_arco.ogg"},          {"arco2", "sonido_arco.ogg"},         {"arco3", "sonido_arco.ogg"},
    {"pinchos", "sonido_pinchos.ogg"},    {"pinchos2", "sonido_pinchos.ogg"},   {"zarzas", ""},
    {"ballesta", "sonido_ballesta.ogg"},  {"tireless", "sonido_ballesta.ogg"},  {"dragon", "sonido_tdragon.ogg"},
    {"trabuco", "sonido_trabuco.ogg"},    {"minigun", "sonido_minigun.ogg"},    {"catapulta", "sonido_catapulta.ogg"},
    {"catapulta2", "sonido_catapulta.ogg"}, {"catapulta3", "sonido_catapulta.ogg"}, {"canyon", "sonido_canyon.ogg"},
    {"canyon2", "sonido_canyon.ogg"},     {"lanzallamas", "sonido_llamas.ogg"}, {"magia", "sonido_magica.ogg"},
    {"hielo", "sonido_hielo.ogg"},        {"hielo2", "sonido_hielo.ogg"},       {"hielo3", "sonido_hielo.ogg"},
    {"rayo", "sonido_rayos.ogg"},         {"rayo2", "sonido_rayos.ogg"},        {"rayo3", "sonido_rayos.ogg"},
    {"heroe1", ""},                       {"heroe2", "sonido_heroe.ogg"},       {"heroe3", "sonido_heroe.ogg"},
    {"heroe4", "sonido_heroe.ogg"},
};

// The first member is the creature's type id. controlFabrica loads these into sonidosCriaturas,
// and matar looks the dying creature's type up there; a type with no entry dies without a sound.
const std::vector<std::pair<const char*, const char*>> kSonidosCriaturas = {
    {"javali", "sonido_javali.ogg"},     {"javaliarmor", "sonido_javali.ogg"}, {"goblin", "sonido_goblin.ogg"},
    {"cuervo", "sonido_cuervo.ogg"},     {"orco", "sonido_orco.ogg"},          {"orcoarmor", "sonido_orco.ogg"},
    {"bloodchaman", "sonido_bloodchaman.ogg"}, {"gargola", "sonido_gargola.ogg"}, {"ogro", "sonido_ogro.ogg"},
    {"ogroarmor", "sonido_ogro.ogg"},    {"insecto", "sonido_insecto.ogg"},    {"undeadchaman", "sonido_undead.ogg"},
    {"dragon", "sonido_dragon.ogg"},     {"golem", "sonido_golem.ogg"},        {"golemmagma", "sonido_golem.ogg"},
};

// Summon roll: the first kind, in this order, whose cost is at most the roll.
constexpr std::pair<const char*, int> kInvocables[] = {
    {"javaliarmor", 15}, {"cuervo", 30}, {"goblin", 20}, {"javali", 10}, {"orco", 30}};

// White as a tint gives an image its own colours back. It ends a shaman's summoning tint and
// lights up icons that have become affordable.
const engine::Color kBlanco{255, 255, 255, 255};

}  // namespace

namespace Fabrica {

// Control keeps plain pointers to the level data, the interface and the saved games, so all three
// must outlive the object returned here.
std::shared_ptr<Control> controlFabrica(DatosNivel& datos, InterfazJuego& interfaz,
                                        const std::vector<engine::ObjectPtr>& profundidad, int slot,
                                        Partidas& saved) {
    auto c = std::make_shared<Control>();
    c->slot = slot;
    c->saved = &saved;
    const Partida& p = saved.slot(slot);
    c->dificultad = p.dificultad;
    // A game in progress resumes with the gold and lives of its save slot; otherwise both start
    // from the level's own values.
    c->oro = p.encurso ? p.oro : datos.oro;
    c->vidas = p.encurso ? p.vidas : datos.vidas;
    c->datos = &datos;
    c->interfaz = &interfaz;
    c->profundidad = profundidad;

    c->sonidoVida = Global::CargarSonido("sonido_vida.ogg");
    c->sonidoVender = Global::CargarSonido("sonido_vender.ogg");
    c->sonidoBuild = Global::CargarSonido("sonido_build.ogg");
    c->sonidoMina = Global::CargarSonido("sonido_mina.ogg");
    c->sonidoTiempo = Global::CargarSonido("sonido_tiempo.ogg");
    c->sonidoMeteoro = Global::CargarSonido("sonido_meteoro.ogg");
    c->sonidoExplosion = Global::CargarSonido("sonido_explosion.ogg");
    // Silent types get a null entry rather than no entry, so a lookup by tower type still finds
    // its key.
    for (const auto& [tipo, archivo] : kSonidosTorres)
        c->sonidosTorres[tipo] = *archivo ? Global::CargarSonido(archivo) : nullptr;
    for (const auto& [tipo, archivo] : kSonidosCriaturas) c->sonidosCriaturas[tipo] = Global::CargarSonido(archivo);

    // One record per cell, holding how many craters and corpses lie there. The insertion indices
    // within a row are computed from these counts, so they must match what is really drawn.
    c->capas = Malla<Capa>(datos.ancho, datos.alto);
    c->avatar = crearBlancoMeteorito();
    return c;
}

}  // namespace Fabrica

// --- geometry ---

engine::DisplayObject* Control::mapa() const {
    // The map is reached as the parent of row 1, since rows count from 1. Without that row the
    // result is null, and callers must test for it.
    return profundidad.size() > 1 && profundidad[1] ? profundidad[1]->parent() : nullptr;
}

// Gives null for a row outside the grid, which lets callers pass a computed row directly.
engine::ObjectPtr Control::fila(int j) const {
    return j >= 1 && j < static_cast<int>(profundidad.size()) ? profundidad[j] : nullptr;
}

// Centre of column i, counted from 1, with the grid centred in a width of 1800. With 20 columns
// the margin is 260, so column 1 is centred at 260 + 64 - 32 = 292. An odd column count moves
// everything a further 32 to the left, and celdaDe must apply the same shift.
double Control::centroX(double i) const {
    const double ox = ancho() % 2 ? 32 : 0;
    return (1800.0 - 64.0 * ancho()) / 2 + 64.0 * i - 32 - ox;
}

// Same rule as centroX, for rows within a height of 1200.
double Control::centroY(double j) const {
    const double oy = alto() % 2 ? 32 : 0;
    return (1200.0 - 64.0 * alto()) / 2 + 64.0 * j - 32 - oy;
}

// Inverse of centroX and centroY. With 20 columns, x = 292 gives (292 - 260) / 64 = 0.5, rounded
// up to column 1. A point exactly on a cell's left or top edge counts for the previous cell.
// Points off the grid give indices outside it, so check them before using them on capas.
std::pair<int, int> Control::celdaDe(double x, double y) const {
    const double ox = ancho() % 2 ? 32 : 0;
    const double oy = alto() % 2 ? 32 : 0;
    const int i = static_cast<int>(std::ceil((x - (1800.0 - 64.0 * ancho()) / 2 + ox) / 64));
    const int j = static_cast<int>(std::ceil((y - (1200.0 - 64.0 * alto()) / 2 + oy) / 64));
    return {i, j};
}

// Index in row j just past its scenery, craters and corpses. It starts at 1, and a scenery value e
// above 0 adds e - 1. A row with one cell of value 3, one crater and two corpses gives 1 + 2 + 1 +
// 2 = 6.
int Control::indiceSobreSuelo(int j) const {
    int n = 1;
    for (int i = 1; i <= ancho(); ++i) {
        const int e = datos ? datos->escenario(i, j) : 0;
        if (e > 0) n += e - 1;
        n += capas(i, j).crateres + capas(i, j).cadaveres;
    }
    return n;
}

// --- lookups ---

int Control::indiceCriatura(const Criatura* c) const {
    // Indices count from 1 and 0 means not in the list. matar does not erase the dead, so it
    // leaves the indices of the others unchanged.
    for (std::size_t k = 0; k < criaturas.size(); ++k)
        if (criaturas[k].get() == c) return static_cast<int>(k) + 1;
    return 0;
}

// Takes the 1-based index that indiceCriatura returns. Any other value except -1 gives null,
// including 0.
Criatura* Control::getCriatura(int k) const {
    if (k == -1) return avatar.get();
    return k >= 1 && k <= static_cast<int>(criaturas.size()) ? criaturas[k - 1].get() : nullptr;
}

// --- corpses and craters ---

void Control::crearCadaver(Criatura& c) {
    auto cad = std::make_shared<Cadaver>();
    cadaveres.agregar(cad);
    cad->imagen = engine::display::newImage(Fabrica::ImagenCadaver(c.info.tipo));
    cad->imagen->x = cad->x = c.x();
    cad->imagen->y = cad->y = c.y();
    // An exit node's fractional cell truncates to a cell outside the grid.
    cad->i = static_cast<int>(c.i);
    cad->j = static_cast<int>(c.j);
    if (c.info.tipo == "golemmagma" && c.invocado) cad->imagen->xScale = cad->imagen->yScale = 0.75;
    const Rumbo d = c.direccion;
    cad->imagen->rotation = d == Rumbo::Abajo ? 90 : d == Rumbo::Izquierda ? 180 : d == Rumbo::Arriba ? 270 : 0;
    cad->tipo = c.info.tipo;
    cad->padre = indiceCriatura(&c);
    // The weak reference does not keep the creature alive after nuevaOleada empties the list, and
    // it lets revivir recognise the corpse by identity.
    cad->criatura = c.weak_from_this();
    // The index is computed before the counter rises, so the new corpse lands just after those
    // already counted. A corpse outside the grid goes straight into the map at position nieve and
    // is not counted.
    if (capas.dentro(cad->i, cad->j) && fila(cad->j)) {
        fila(cad->j)->insert(indiceSobreSuelo(cad->j), cad->imagen);
        capas(cad->i, cad->j).cadaveres += 1;
    } else if (auto* m = mapa()) {
        m->insert(nieve, cad->imagen);
    }
}

void Control::crearCrater(double x, double y, double escala, bool meteoro) {
    auto cr = std::make_shared<Crater>();
    crateres.agregar(cr);
    auto [i, j] = celdaDe(x, y);
    const int n = engine::random(2);
    std::string img;
    if (meteoro) {
        reproducirMeteoro(x, y);
        img = std::string(Fabrica::CARPETA_TORRES) + "meteoritocrater" + std::to_string(n) + ".png";
    } else {
        reproducirExplosion(x, y, escala);
        img = std::string(Fabrica::CARPETA_TORRES) + "impacto" + std::to_string(n) + ".png";
    }
    cr->imagen = engine::display::newImage(img);
    cr->imagen->xScale = cr->imagen->yScale = escala;
    cr->imagen->x = cr->x = x;
    cr->imagen->y = cr->y = y;
    cr->i = i;
    cr->j = j;
    // Unlike indiceSobreSuelo, this sum leaves corpses out. The crater therefore goes in after the
    // row's scenery and craters but before its corpses.
    if (capas.dentro(i, j) && fila(j)) {
        int indice = 1;
        for (int c = 1; c <= ancho(); ++c) {
            const int e = datos ? datos->escenario(c, j) : 0;
            if (e > 0) indice += e - 1;
            indice += capas(c, j).crateres;
        }
        fila(j)->insert(indice, cr->imagen);
        capas(i, j).crateres += 1;
    } else if (auto* m = mapa()) {
        m->insert(nieve, cr->imagen);
    }
}

// Each object first waits until its tiempo falls below zero, then fades a little per call. From
// full alpha a corpse takes 5000 units of dt to vanish and a crater 7500. Deletion happens while
// paraCada is still running, so that container has to allow removal during a pass.
void Control::disiparObjetos(double dt) {
    cadaveres.paraCada([&](const std::shared_ptr<Cadaver>& c, int) {
        c->tiempo -= dt;
        if (c->tiempo < 0) {
            const double a = c->imagen->alpha - 0.0002 * dt;
            if (a < 0) borrarCadaver(c.get());
            else c->imagen->alpha = a;
        }
    });
    crateres.paraCada([&](const std::shared_ptr<Crater>& c, int) {
        c->tiempo -= dt;
        if (c->tiempo < 0) {
            const double a = c->imagen->alpha - dt / 7500.0;
            if (a < 0) borrarCrater(c.get());
            else c->imagen->alpha = a;
        }
    });
}

// Looks for the owning pointer first, which keeps the corpse alive until the end of the call. One
// that is no longer in the list is ignored, so a repeated call cannot lower the cell's count
// twice.
void Control::borrarCadaver(const Cadaver* c) {
    std::shared_ptr<Cadaver> vivo;
    cadaveres.paraCada([&](const std::shared_ptr<Cadaver>& x, int) { if (x.get() == c) vivo = x; });
    if (!vivo) return;
    if (capas.dentro(vivo->i, vivo->j)) capas(vivo->i, vivo->j).cadaveres -= 1;
    if (vivo->imagen) vivo->imagen->removeSelf();
    cadaveres.quitar(c);
}

// Works like borrarCadaver, on the crater list and the crater count.
void Control::borrarCrater(const Crater* c) {
    std::shared_ptr<Crater> vivo;
    crateres.paraCada([&](const std::shared_ptr<Crater>& x, int) { if (x.get() == c) vivo = x; });
    if (!vivo) return;
    if (capas.dentro(vivo->i, vivo->j)) capas(vivo->i, vivo->j).crateres -= 1;
    if (vivo->imagen) vivo->imagen->removeSelf();
    crateres.quitar(c);
}

// --- waves ---

void Control::nuevaOleada(int n) {
    // numCriaturas is the number still to be dealt with and will change during the wave, while
    // numInicial keeps the starting value in a separate field.
    numCriaturas = n;
    numInicial = n;
    numInvocados = 0;
    haAcabado = false;
    for (auto& c : criaturas)
        if (c) c->destruir();
    criaturas.clear();
    mitadesPendientes.clear();
    for (auto& t : torres) {
        if (!t) continue;
        // One flag per creature of the wave, at index k - 1. The lower bound of 0 matters because
        // a negative n would turn into a huge size in the cast.
        t->objetivos.assign(static_cast<std::size_t>(std::max(n, 0)), false);
    }
}

// Keeps the last entry-to-exit route for walkers and another for flyers, and searches again only
// when the key differs. The returned reference points into that cache, so a later call for the
// same kind may overwrite its contents.
const std::optional<pathfinder::Route>& Control::rutaEntrada(const DatosNivel& d, bool voladora) {
    RutaEntrada& r = voladora ? rutaVuelo_ : rutaSuelo_;
    // Flyers leave the cell grid out of the comparison because their route is searched on a fully
    // open one. For walkers any change in validos forces a new search.
    const bool igual = r.hay && r.ancho == d.ancho && r.alto == d.alto && r.ei == d.inicio.i && r.ej == d.inicio.j &&
                       r.si == d.fin.i && r.sj == d.fin.j && (voladora || r.rejilla == d.validos);
    if (igual) return r.ruta;
    r.hay = true;
    r.ancho = d.ancho;
    r.alto = d.alto;
    r.ei = d.inicio.i;
    r.ej = d.inicio.j;
    r.si = d.fin.i;
    r.sj = d.fin.j;
    if (voladora) {
        const pathfinder::Grid abierta(d.ancho, d.alto, 1);
        // Level cells count from 1 and the search counts from 0, hence the subtractions.
        r.ruta = pathfinder::pathFind(abierta, d.ancho, d.alto, d.inicio.i - 1, d.inicio.j - 1, d.fin.i - 1, d.fin.j - 1);
    } else {
        r.rejilla = d.validos;
        r.ruta = pathfinder::pathFind(d.validos, d.ancho, d.alto, d.inicio.i - 1, d.inicio.j - 1, d.fin.i - 1,
                                      d.fin.j - 1);
    }
    return r.ruta;
}

void Control::nuevaCriatura(const std::string& tipo, int ronda, int posicion, DatosNivel& d) {
    criaturas.push_back(Fabrica::crearCriatura(*this, tipo, ronda, posicion, d));
    // The two halves are counted in advance, so the wave cannot end between the golem's death and
    // their arrival. A wave of one golem stands at 3: its death leaves 2, and the two halves bring
    // it to 0.
    if (tipo == "golemmagma") numCriaturas += 2;
}

std::optional<std::string> Control::moverCriatura(double dt, int k) {
    Criatura* c = getCriatura(k);
    // The test on k also turns away -1, for which getCriatura returns the avatar although
    // criaturas has no such element.
    if (!c || k < 1) return std::nullopt;
    // Hold the creature: its step may end in matar, which must not drop it mid-call.
    auto guard = criaturas[k - 1];
    switch (c->mover(dt)) {
        case CambioFila::Encima: return std::string("encima");
        case CambioFila::Debajo: return std::string("debajo");
        default: return std::nullopt;
    }
}

// Takes a creature out of play. The reason "muerte" pays its gold, and any other reason costs
// lives. A creature that is not in the list is ignored.
void Control::matar(Criatura& c, const std::string& razon) {
    const int k = indiceCriatura(&c);
    if (k == 0) return;
    // Holds a share of the creature so that the reference c stays valid even if something called
    // below empties the list.
    auto guard = criaturas[k - 1];
    for (auto& t : torres)
        if (t && k <= static_cast<int>(t->objetivos.size())) t->objetivos[k - 1] = false;
    c.morir();
    numCriaturas -= 1;
    const bool sonido = Global::getConfig().sonido;
    if (razon == "muerte") {
        if (sonido) {
            auto it = sonidosCriaturas.find(c.info.tipo);
            const double v = volumenPosicional(c.x(), c.y(), c.info.volumen);
            if (it != sonidosCriaturas.end() && v > 0.1) Global::reproducirSonido(it->second, tono(), v, 0);
        }
        oro += c.info.oro;
        const std::string texto = engine::numberToText(oro);
        if (interfaz) {
            if (interfaz->oro_texto) interfaz->oro_texto->setText(texto);
            if (interfaz->oro_textob) interfaz->oro_textob->setText(texto);
        }
        // The new gold may put an upgrade of the selected tower within reach. Its icon lights up
        // only if the price is covered and the save slot has that type unlocked; this block does
        // not dim anything.
        if (auto t = torreSeleccionada) {
            const auto& ups = t->info.upgrades;
            for (int n = 1; n <= 2; ++n) {
                const engine::ObjectPtr& icono = n == 1 ? t->upgrade1 : t->upgrade2;
                if (!icono || static_cast<int>(ups.size()) < n) continue;
                const std::string& tipo = ups[static_cast<std::size_t>(n - 1)];
                const bool abierta = saved && saved->slot(slot).mejoras.torre(tipo);
                if (oro >= Fabrica::CosteTorre(tipo) && abierta) {
                    icono->tint = kBlanco;
                    if (auto f = n == 1 ? t->upgrade1_fondo : t->upgrade2_fondo) f->alpha = 1;
                    if (auto p = n == 1 ? t->upgrade1_precio : t->upgrade2_precio) p->alpha = 1;
                }
            }
        }
        if (interfaz) {
            for (int n = 1; n <= 3; ++n) {
                BotonTorre& b = interfaz->boton(n);
                if (!b.precio) continue;
                // The price is read back from the button's label. When no number can be parsed,
                // fin stays at the start of the text and the button is skipped. A price equal to
                // the gold is affordable.
                char* fin = nullptr;
                const std::string& txt = b.precio->text();
                const double precio = std::strtod(txt.c_str(), &fin);
                if (fin == txt.c_str() || precio > oro) continue;
                b.valida = true;
                if (b.icono) b.icono->tint = kBlanco;
            }
        }
        // Split once in its life (a raised golem killed again stays whole).
        if (c.info.tipo == "golemmagma" && !c.dividido) c.duplicar = true;
    } else {
        if (sonido) Global::reproducirSonido(sonidoVida, tono(), 1, 0);
        // Its halves will never come; a golem raised after leaving cannot write them off twice.
        if (c.info.tipo == "golemmagma" && !c.invocado && !c.dividido) {
            // Takes back the two places nuevaCriatura reserved. A lone golem that gets through
            // goes from 3 to 1 here, after the general decrement to 2 is included.
            numCriaturas -= 2;
            c.dividido = true;
            c.duplicar = false;
        }
        // On "dificil" a creature costs its own number of lives, and on other settings exactly
        // one.
        const int perdidas = dificultad == "dificil" ? c.info.vidas : 1;
        vidas -= perdidas;
        const std::string texto = engine::numberToText(vidas);
        if (interfaz) {
            if (interfaz->vidas_texto) interfaz->vidas_texto->setText(texto);
            if (interfaz->vidas_textob) interfaz->vidas_textob->setText(texto);
        }
        if (vidas < 1) GameOver();
    }
    if (numCriaturas < 1) haAcabado = true;
}

// Succeeds at most once per golem, after matar has set duplicar. On success two halves are queued,
// to be collected by two calls to tomarMitad.
bool Control::tomarDivision(Criatura& golem) {
    if (gameOver || golem.info.tipo != "golemmagma" || golem.invocado || !golem.duplicar || golem.dividido)
        return false;
    golem.duplicar = false;
    golem.dividido = true;
    mitadesPendientes.push_back({golem.weak_from_this(), 2});
    return true;
}

// Uses up one queued half and returns true. The first call leaves one, the second removes the
// entry, and a third returns false.
bool Control::tomarMitad(Criatura& golem) {
    for (auto it = mitadesPendientes.begin(); it != mitadesPendientes.end(); ++it) {
        // An expired reference locks to null, which cannot equal the golem's address, so entries
        // of vanished golems are passed over.
        if (it->golem.lock().get() != &golem) continue;
        if (--it->quedan <= 0) mitadesPendientes.erase(it);
        return true;
    }
    return false;
}

// Returns the type to summon and leaves creating it to the caller. An empty result means either
// that no attempt was made or that the roll was too low.
std::optional<std::string> Control::invocar(Criatura& s) {
    if (gameOver) return std::nullopt;
    if (!(s.isAlive && s.recarga > 2000 && s.invocaciones < 3)) return std::nullopt;
    if (engine::random(100) != 1) return std::nullopt;
    const int tope = static_cast<int>(std::floor(s.mana));
    // A shaman raised with less than 1 mana has nothing to draw from: its roll yields nothing.
    const int r = tope >= 1 ? engine::random(tope) : 0;
    std::optional<std::string> tipo;
    int coste = 0;
    // A roll of 12 passes over the first three kinds and picks javali for 10. Below 10 nothing
    // matches and the cost stays 0.
    for (const auto& [k, cost] : kInvocables)
        if (cost <= r) { tipo = k; coste = cost; break; }
    s.ponerTinte({163, 98, 166, 255});
    std::weak_ptr<Criatura> debil = s.weak_from_this();
    // The tint lasts 500 at normal speed and 250 at double speed; a scale below 1 does not
    // lengthen it. The weak reference keeps the timer from holding on to the creature.
    s.temporizar(500 / std::max(timeScale, 1.0), [debil] {
        if (auto c = debil.lock()) c->ponerTinte(kBlanco);
    });
    // This part also runs when the roll found no kind: no mana is spent, but the attempt counts
    // towards the three allowed and the recharge starts over.
    s.mana -= coste;
    s.redimensionarBarras();
    s.invocaciones += 1;
    s.recarga = 0;
    return tipo;
}

bool Control::revivir(Criatura& c) {
    if (!datos) return false;
    // The flag is raised before comprobar runs and lowered again if it refuses, so a failed
    // attempt leaves the creature dead with its corpse in place.
    c.isAlive = true;
    if (!c.comprobar(datos->validos, datos->fin.i, datos->fin.j)) {
        c.isAlive = false;
        return false;
    }
    // Its own corpse: an earlier wave's creature of the same index may lie on the field too.
    std::shared_ptr<Cadaver> suyo;
    cadaveres.paraCada([&](const std::shared_ptr<Cadaver>& cad, int) {
        if (!suyo && cad->criatura.lock().get() == &c) suyo = cad;
    });
    if (suyo) borrarCadaver(suyo.get());
    for (auto* b : {&c.barra.vida, &c.barra.marco, &c.barra.magia})
        if (*b) (*b)->alpha = 0;
    c.vida = c.info.vida;
    c.redimensionarBarras();
    if (c.grupo) c.grupo->alpha = 1;
    c.isAlive = true;
    // Balances the decrement matar made at its death, since it will have to be dealt with again.
    numCriaturas += 1;
    c.actualizar(datos->validos, datos->fin.i, datos->fin.j);
    return true;
}

void Control::reencaminar(const pathfinder::Grid& grid, int i, int j) {
    if (!datos) return;
    // A route depends only on the grid, its start and the target: creatures that start from
    // the same cell share one search and one list of nodes. Flyers search the open grid.
    std::map<std::pair<int, int>, std::vector<NodoRuta>> suelo, vuelo;
    pathfinder::Grid abierta;
    for (auto& c : criaturas) {
        // Only living creatures for which enRuta holds for this cell get a new route; the others
        // keep the one they have.
        if (!c || !c->isAlive || !c->enRuta(i, j)) continue;
        const auto inicio = c->celdaInicio();
        // Walkers and flyers need separate caches, because the same start cell leads to different
        // routes on the two grids.
        auto& cache = c->voladora ? vuelo : suelo;
        auto it = cache.find(inicio);
        if (it == cache.end()) {
            const pathfinder::Grid* g = &grid;
            if (c->voladora) {
                // Width 0 marks the open grid as not yet built, so it is created at most once per
                // call and only if a flyer needs it.
                if (abierta.width() == 0) abierta = pathfinder::Grid(ancho(), alto(), 1);
                g = &abierta;
            }
            auto runs = pathfinder::pathFind(*g, ancho(), alto(), inicio.first, inicio.second, datos->fin.i - 1,
                                             datos->fin.j - 1);
            // The first creature from a cell turns the search result into nodes, and later ones
            // from that cell reuse the list.
            it = cache.emplace(inicio, c->nodosRuta(runs)).first;
        }
        c->tomarRuta(it->second);
    }
}
