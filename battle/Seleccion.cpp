// Selection, upgrade and sale of towers; a blown mine leaving the field; the end of a battle.
#include "battle/Fabrica.h"

#include <cstdlib>

#include "app/Global.h"
#include "app/Guardado.h"

namespace {

const engine::Color kBlanco{255, 255, 255, 255};
const engine::Color kGris{150, 150, 150, 150};

// The price a HUD button shows, read back from its text; none when it shows no number.
std::optional<double> precioBoton(const BotonTorre& b) {
    if (!b.precio) return std::nullopt;
    const std::string& t = b.precio->text();
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str()) return std::nullopt;
    return v;
}

void sonar(const Control& c, const Global::Sonido& s) {
    if (Global::getConfig().sonido) Global::reproducirSonido(s, c.tono(), 1, 0);
}

// Gold spent or refunded here shows at once on the HUD. The slot's gold stays as the last
// wave-start save wrote it, so that a resumed battle starts that wave with that gold.
void mostrarOro(Control& c) {
    if (!c.interfaz) return;
    const std::string texto = engine::numberToText(c.oro);
    if (c.interfaz->oro_texto) c.interfaz->oro_texto->setText(texto);
    if (c.interfaz->oro_textob) c.interfaz->oro_textob->setText(texto);
}

// Greys every button the gold no longer covers (asequible false) or restores every one it
// covers (asequible true); never the other way round.
void repasarBotones(Control& c, bool asequible) {
    if (!c.interfaz) return;
    for (int n = 1; n <= 3; ++n) {
        BotonTorre& b = c.interfaz->boton(n);
        auto precio = precioBoton(b);
        if (!precio) continue;
        if (asequible && *precio <= c.oro) {
            b.valida = true;
            if (b.icono) b.icono->tint = kBlanco;
        } else if (!asequible && *precio > c.oro) {
            b.valida = false;
            if (b.icono) b.icono->tint = kGris;
        }
    }
}

// Tower k (from 1) leaves the field: its cell opens again and the list closes up behind it.
void retirarTorre(Control& c, Torre& t, int k) {
    auto vieja = c.torres[static_cast<std::size_t>(k - 1)];   // alive until it is torn down
    if (c.datos) {
        c.datos->validos.set(t.i - 1, t.j - 1, 1);
        c.datos->torres(t.i, t.j) = false;
    }
    c.deseleccionarTorre();
    t.destruir();
    c.torres[static_cast<std::size_t>(k - 1)].reset();
    c.ordenarTorres(k);
}

}  // namespace

void Control::GameOver() {
    Pause();
    deseleccionarTorre();
    gameOver = true;
    for (auto& c : criaturas) {
        if (!c) continue;
        for (auto* b : {&c->barra.marco, &c->barra.vida, &c->barra.magia}) {
            if (*b) (*b)->removeSelf();
            b->reset();
        }
    }
    // The lost battle's towers go and the slot stops claiming a battle in progress, in one
    // transaction: a crash between the two would resume the battle without its towers.
    if (saved) {
        Partida& p = saved->slot(slot);
        p.encurso = false;
        Guardado::GuardarOleada(slot, p, {});
    } else {
        Guardado::BorrarTorres(slot);
    }
}

void Control::deseleccionarTorre() {
    if (!torreSeleccionada) return;
    auto t = std::move(torreSeleccionada);
    torreSeleccionada.reset();
    t->borrarMenu();
}

void Control::seleccionarTorre(Torre& t) {
    deseleccionarTorre();
    if (gameOver || indiceTorre(&t) == 0) return;
    torreSeleccionada = t.shared_from_this();
    t.mostrarMenu();
}

void Control::upgradearTorre(Torre& t, int n) {
    const int k = indiceTorre(&t);
    if (k == 0 || n < 1 || n > static_cast<int>(t.info.upgrades.size())) return;
    const std::string nuevo = t.info.upgrades[static_cast<std::size_t>(n - 1)];
    if (oro < Fabrica::CosteTorre(nuevo)) return;

    auto vieja = torres[static_cast<std::size_t>(k - 1)];   // keeps it alive through its removal
    const int i = t.i, j = t.j;
    const double x = t.x, y = t.y;
    engine::DisplayObject* capa = t.grupo ? t.grupo->parent() : nullptr;
    deseleccionarTorre();
    t.destruir();

    auto nt = Fabrica::crearTorre(*this, nuevo, i, j, x, y);
    torres[static_cast<std::size_t>(k - 1)] = nt;
    if (capa && nt->grupo) capa->insert(nt->grupo);
    colocarSuelo(nuevo, *nt);
    if (Fabrica::esRayo(nuevo) && nt->rayos && nt->rayos->grupo && capa) capa->insert(nt->rayos->grupo);

    oro -= nt->info.valor;
    mostrarOro(*this);
    repasarBotones(*this, false);
    sonar(*this, sonidoBuild);
}

void Control::venderTorre(Torre& t) {
    const int k = indiceTorre(&t);
    if (k == 0) return;
    oro += t.info.valor / 2;
    mostrarOro(*this);
    repasarBotones(*this, true);
    retirarTorre(*this, t, k);
    // Naming the exit cell re-routes every creature still on its way there, over the freed grid.
    if (datos) reencaminar(datos->validos, datos->fin.i, datos->fin.j);
    sonar(*this, sonidoVender);
}

void Control::explotarTorre(Torre& t) {
    const int k = indiceTorre(&t);
    if (k == 0) return;
    retirarTorre(*this, t, k);
}

int Control::indiceTorre(const Torre* t) const {
    for (std::size_t k = 0; k < torres.size(); ++k)
        if (t && torres[k].get() == t) return static_cast<int>(k) + 1;
    return 0;
}
