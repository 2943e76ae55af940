// Selection, upgrade and sale, mines leaving after their blast, and the end of a battle.
#include <gtest/gtest.h>

#include <map>

#include "app/Guardado.h"
#include "battle/Fabrica.h"
#include "fixture.h"
#include "mano.h"

namespace {

using prueba::Batalla;
using prueba::colocar;

// The count runs over the whole battle and is not reset between calls, so a test either expects
// the running total or takes a reading first and compares against it.
int sonidos(Batalla& b, const std::string& op, const std::string& archivo) { return b.harness.audio().count(op, archivo); }

std::string texto(const engine::ObjectPtr& o) { return o ? o->text() : "<none>"; }

TEST(Seleccion, UpgradeChargesTheFullNewPriceAndSaleRefundsHalfAlongEveryChain) {
    // Maps a final type to the base type to place and the upgrade numbers to apply in order. The
    // numbers count from 1, hence the n - 1 when they index the upgrades list.
    const auto todos = prueba::caminos();
    ASSERT_EQ(todos.size(), 24u) << "every buildable type is reached from a base type";
    for (const auto& [destino, camino] : todos) {
        Batalla b;
        Control& c = *b.control;
        c.oro = 100000;
        colocar(b, "arco", 2, 2);   // neighbours that must keep their places
        colocar(b, camino.first, 4, 2);
        colocar(b, "ballesta", 6, 2);
        // Read after the three placements and compared again after the sale, to show that neither
        // upgrades nor the sale write to the slot.
        const int oroSlot = b.saved.slot(1).oro;
        int oro = c.oro;
        std::string tipo = camino.first;
        for (int n : camino.second) {
            const std::string nuevo = c.torres[1]->info.upgrades.at(static_cast<std::size_t>(n - 1));
            // Holding this pointer keeps the replaced tower alive, so its address cannot be reused
            // by the new one and the inequality check below stays meaningful.
            auto vieja = c.torres[1];
            c.upgradearTorre(*vieja, n);
            oro -= Fabrica::CosteTorre(nuevo);
            ASSERT_EQ(c.oro, oro) << destino << ": upgrade to " << nuevo;
            ASSERT_EQ(c.torres.size(), 3u);
            const Torre& nt = *c.torres[1];
            EXPECT_NE(&nt, vieja.get()) << "an upgrade is a new tower";
            EXPECT_EQ(nt.info.tipo, nuevo);
            EXPECT_EQ(nt.id, nuevo + "|4|2");
            EXPECT_EQ(nt.i, 4);
            EXPECT_EQ(nt.j, 2);
            // The replacement has to hang from the group of its own row, here j = 2, just as a
            // freshly placed tower would.
            EXPECT_EQ(nt.grupo->parent(), b.fila(2).get());
            EXPECT_EQ(c.torres[0]->info.tipo, "arco");
            EXPECT_EQ(c.torres[2]->info.tipo, "ballesta");
            EXPECT_TRUE(b.datos.torres(4, 2));
            // Two numberings meet here: torres takes the cell counted from 1, while the validos
            // grid counts from 0, so cell (4, 2) is at(3, 1). A value of 0 means closed and 1
            // open.
            EXPECT_EQ(b.datos.validos.at(3, 1), 0);
            tipo = nuevo;
        }
        ASSERT_EQ(tipo, destino);
        EXPECT_EQ(texto(b.hud.oro_texto), std::to_string(oro));
        EXPECT_EQ(texto(b.hud.oro_textob), std::to_string(oro));

        c.venderTorre(*c.torres[1]);
        // Only the price of the final type counts, halved in integers; what was paid for the
        // earlier steps of the chain is not returned.
        EXPECT_EQ(c.oro, oro + Fabrica::CosteTorre(destino) / 2) << destino;
        ASSERT_EQ(c.torres.size(), 2u);
        EXPECT_EQ(c.torres[1]->info.tipo, "ballesta") << "later towers move one place forward";
        EXPECT_FALSE(b.datos.torres(4, 2));
        EXPECT_EQ(b.datos.validos.at(3, 1), 1);
        EXPECT_EQ(b.saved.slot(1).oro, oroSlot) << "the slot's gold waits for the next wave-start save";
    }
}

TEST(Seleccion, GoldEdgesAndTheButtonsTheyGreyOrRestore) {
    Batalla b;   // HUD buttons priced 100, 200 and 300
    Control& c = *b.control;
    // Both signs are required, the flag and the tint, so a button that merely looks grey but is
    // still marked usable does not pass.
    auto gris = [&](int n) { return !b.hud.boton(n).valida && b.hud.boton(n).icono->tint == engine::Color{150, 150, 150, 150}; };
    auto blanco = [&](int n) { return b.hud.boton(n).valida && b.hud.boton(n).icono->tint == engine::Color{255, 255, 255, 255}; };

    c.oro = 145;
    Torre& arco = colocar(b, "arco", 3, 3);   // 25
    ASSERT_EQ(c.oro, 120);
    c.upgradearTorre(arco, 1);                // arco2 costs 100
    EXPECT_EQ(c.oro, 20);
    EXPECT_TRUE(gris(1) && gris(2) && gris(3));
    // One sound from the placement and one from the upgrade.
    EXPECT_EQ(sonidos(b, "play", "sonido_build.ogg"), 2);

    c.venderTorre(*c.torres.back());          // half of arco2's 100, not of the 125 spent
    // 20 left plus 50 refunded makes 70, still short of the cheapest button at 100.
    EXPECT_EQ(c.oro, 70);
    EXPECT_TRUE(gris(1)) << "a sale restores only what the gold covers";

    c.oro = 200;
    c.venderTorre(colocar(b, "ballesta", 3, 3));   // 35: refunds 17
    // 200 - 35 = 165, and 35 / 2 = 17 in integers, giving 182: enough for the button at 100 but
    // not for the one at 200.
    EXPECT_EQ(c.oro, 182);
    EXPECT_TRUE(blanco(1) && gris(2) && gris(3));

    // An upgrade with exactly its price leaves 0 and greys every button.
    c.oro = 25 + 100;
    Torre& otro = colocar(b, "arco", 5, 3);
    // Button 3 was already grey, so it is marked usable by hand; the check below then proves that
    // the upgrade itself turns it off.
    b.hud.boton(3).valida = true;
    c.upgradearTorre(otro, 1);
    EXPECT_EQ(c.oro, 0);
    EXPECT_TRUE(gris(1) && gris(2) && gris(3));

    // One the gold does not cover changes nothing, and the open menu stays open.
    Torre& arco2 = *c.torres.back();
    // One coin short of the price, the closest refusal there is.
    c.oro = 449;   // arco3 costs 450
    c.seleccionarTorre(arco2);
    c.upgradearTorre(arco2, 1);
    EXPECT_EQ(c.oro, 449);
    EXPECT_EQ(c.torres.back()->info.tipo, "arco2");
    EXPECT_EQ(c.torreSeleccionada.get(), &arco2);
    EXPECT_TRUE(arco2.radio && !arco2.radio->removed());
    c.upgradearTorre(arco2, 2);   // no second upgrade: nothing
    EXPECT_EQ(c.torres.back()->info.tipo, "arco2");
}

TEST(Seleccion, HeroesAndMinesSellForNothingButFreeTheirCell) {
    Batalla b;
    Control& c = *b.control;
    for (const char* tipo : {"heroe1", "heroe4", "minamagica2"}) {
        c.oro = 50;
        Torre& t = colocar(b, tipo, 7, 7);
        // Taken inside the loop because the count carries over from the types sold before.
        const int ventas = sonidos(b, "play", "sonido_vender.ogg");
        c.venderTorre(t);
        EXPECT_EQ(c.oro, 50) << tipo;
        EXPECT_FALSE(b.datos.torres(7, 7)) << tipo;
        EXPECT_EQ(b.datos.validos.at(6, 6), 1) << tipo;
        EXPECT_EQ(sonidos(b, "play", "sonido_vender.ogg"), ventas + 1) << tipo;
        EXPECT_TRUE(c.torres.empty());
    }
    // The last type in the loop was a mine, so its sale must also have lowered the mine counter.
    EXPECT_EQ(c.minas, 0);
}

TEST(Seleccion, ASaleReroutesTheCreaturesOverTheFreedCell) {
    Batalla b;
    Control& c = *b.control;
    c.oro = 10000;
    // Column 9 closed but for row 12; the tower at (9, 5) is the one that will go.
    for (int j = 1; j <= 11; ++j) colocar(b, "arco", 9, j);
    Criatura& javali = b.soltar("javali");
    b.frames(5);
    // Captures the creature by reference and reads its route at the time of the call, so the same
    // lambda serves before and after the sale.
    auto pasaPor = [&](int i, int j) {
        for (const auto& n : javali.ruta)
            if (n.i == i && n.j == j) return true;
        return false;
    };
    ASSERT_TRUE(pasaPor(9, 12));
    // The towers were placed from row 1 downwards, so index 4 is the one in row 5. No frame runs
    // before the checks that follow: the new route must be ready when the sale returns.
    c.venderTorre(*c.torres[4]);
    EXPECT_TRUE(pasaPor(9, 5)) << "the shorter way through the freed cell";
    EXPECT_FALSE(pasaPor(9, 12));
}

TEST(Seleccion, OneTowerSelectedAtATimeAndNoneAfterTheEnd) {
    Batalla b;
    Control& c = *b.control;
    c.oro = 1000;
    Torre& a = colocar(b, "arco", 3, 3);
    Torre& d = colocar(b, "ballesta", 8, 8);
    c.seleccionarTorre(a);
    // A copy of the pointer, since the tower drops its own on deselection and the circle must
    // still be there to be asked whether it was removed.
    auto radioA = a.radio;
    ASSERT_TRUE(radioA);
    c.seleccionarTorre(d);
    EXPECT_TRUE(radioA->removed());
    EXPECT_EQ(a.radio, nullptr);
    EXPECT_TRUE(d.radio);
    auto radioD = d.radio;
    c.seleccionarTorre(d);   // the same tower: closed and opened afresh
    EXPECT_TRUE(radioD->removed());
    EXPECT_TRUE(d.radio && !d.radio->removed());
    c.deseleccionarTorre();
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    EXPECT_EQ(d.radio, nullptr);

    // A tap on the tower selects it.
    ASSERT_TRUE(b.harness.tapOn(a.grupo));
    EXPECT_EQ(c.torreSeleccionada.get(), &a);

    c.GameOver();
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    // Once the battle is over a selection request is ignored, so no menu or circle can appear on
    // the stopped field.
    c.seleccionarTorre(d);
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    EXPECT_EQ(d.radio, nullptr);
}

TEST(Seleccion, ABlownMineLeavesItsCellAndClosesAnyOpenMenu) {
    Batalla b;
    Control& c = *b.control;
    c.oro = 1000;
    Torre& arco = colocar(b, "arco", 3, 3);
    Torre& mina = colocar(b, "minamagica3", 5, 5);
    colocar(b, "ballesta", 8, 8);
    ASSERT_EQ(c.minas, 1);
    EXPECT_EQ(b.datos.validos.at(4, 4), 1) << "a mine never closes its cell";
    // The selected tower is not the mine, which shows that a blast closes the menu whichever tower
    // it belongs to.
    c.seleccionarTorre(arco);
    // Read after the purchases, so the later comparison shows that a blast neither pays nor
    // charges.
    const int oro = c.oro;
    c.explotarTorre(mina);
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    EXPECT_EQ(arco.radio, nullptr);
    EXPECT_EQ(c.minas, 0);
    EXPECT_FALSE(b.datos.torres(5, 5));
    EXPECT_EQ(c.oro, oro);
    ASSERT_EQ(c.torres.size(), 2u);
    EXPECT_EQ(c.torres[1]->info.tipo, "ballesta");
    c.explotarTorre(mina);   // already gone: nothing
    EXPECT_EQ(c.torres.size(), 2u);
    EXPECT_EQ(c.minas, 0);
}

TEST(Seleccion, GameOverPausesDropsTheBarsAndForgetsTheStoredTowers) {
    Batalla b;
    Guardado::AbrirBD();
    Control& c = *b.control;
    // Something has to be stored first, or the empty list expected at the end would prove nothing.
    ASSERT_TRUE(Guardado::GuardarTorres(1, {{"arco|2|2", "arco", 2, 2, c.centroX(2), c.centroY(2)}}));
    Criatura& uno = b.soltar("bloodchaman");
    Criatura& otro = b.soltar("javali");
    b.frames(3);
    // One creature is killed beforehand so that the end of the battle is checked with both a
    // living and a dead one; neither may keep its bars.
    c.matar(otro, "muerte");
    ASSERT_TRUE(uno.barra.marco && uno.barra.vida && uno.barra.magia);
    auto marco = uno.barra.marco;

    c.GameOver();
    EXPECT_TRUE(c.gameOver);
    EXPECT_EQ(c.timeScale, 0);
    EXPECT_TRUE(marco->removed());
    for (Criatura* x : {&uno, &otro}) {
        EXPECT_EQ(x->barra.marco, nullptr);
        EXPECT_EQ(x->barra.vida, nullptr);
        EXPECT_EQ(x->barra.magia, nullptr);
    }
    EXPECT_TRUE(Guardado::CargarTorres(1).empty());
    c.GameOver();   // once more: nothing further
    EXPECT_TRUE(c.gameOver);
    EXPECT_EQ(c.getCriatura(-1), c.avatar.get());
    Guardado::Cerrar();
}

TEST(Seleccion, LookupsGoByIdentity) {
    Batalla b;
    Control& c = *b.control;
    c.oro = 1000;
    EXPECT_EQ(c.getCriatura(-1), c.avatar.get()) << "the meteor target, even with no creature";
    EXPECT_EQ(c.getCriatura(1), nullptr);
    Criatura& x = b.soltar("javali");
    Criatura& y = b.soltar("goblin");
    // Positions count from 1 in order of release, which leaves 0 free to mean "not in the list".
    // The avatar gets 0 too, although getCriatura(-1) returns it.
    EXPECT_EQ(c.indiceCriatura(&y), 2);
    EXPECT_EQ(c.getCriatura(1), &x);
    EXPECT_EQ(c.indiceCriatura(c.avatar.get()), 0);
    Torre& t1 = colocar(b, "arco", 2, 2);
    Torre& t2 = colocar(b, "arco", 4, 2);
    EXPECT_EQ(c.indiceTorre(&t2), 2);
    // Keeps the first tower alive after its sale, so it can still be looked up and offered for
    // sale a second time.
    auto guarda = c.torres[0];
    c.venderTorre(t1);
    // Selling the first tower moves this one from 2 to 1, so an index kept across a sale would
    // point at the wrong tower.
    EXPECT_EQ(c.indiceTorre(&t2), 1);
    EXPECT_EQ(c.indiceTorre(guarda.get()), 0);
    c.venderTorre(*guarda);   // sold already: nothing
    EXPECT_EQ(c.torres.size(), 1u);
}

}  // namespace

namespace {

// A real blast, from inside the towers' own frame pass.
TEST(Seleccion, AMineThatBlowsOnTheRouteLeavesTheFieldInTheMiddleOfTheTowersPass) {
    Batalla b;
    Control& c = *b.control;
    c.oro = 1000;
    Torre& arco = prueba::colocar(b, "arco", 3, 3);
    prueba::colocar(b, "minamagica1", 6, 5);   // on the creatures' road along row 5
    prueba::colocar(b, "ballesta", 9, 9);
    c.seleccionarTorre(arco);
    b.oleada({"ogro"});
    // The cap of 2400 frames turns a mine that never blows into a failed assertion instead of an
    // endless loop.
    int frames = 0;
    while (c.minas > 0 && frames++ < 2400) b.frame();
    ASSERT_EQ(c.minas, 0) << "the mine blew";
    EXPECT_EQ(c.torreSeleccionada, nullptr);
    EXPECT_EQ(arco.radio, nullptr);
    EXPECT_FALSE(b.datos.torres(6, 5));
    ASSERT_EQ(c.torres.size(), 2u);
    EXPECT_EQ(c.torres[1]->info.tipo, "ballesta");
    b.frames(10);   // the pass goes on over the closed-up list
    EXPECT_EQ(c.torres.size(), 2u);
}

}  // namespace
