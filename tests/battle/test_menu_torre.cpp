// The tower selection menu: its pieces, the slide that buys an upgrade, the information board.
#include <gtest/gtest.h>

#include "battle/Fabrica.h"
#include "fixture.h"
#include "mano.h"

namespace {

using prueba::Batalla;
using prueba::colocar;
using engine::TouchPhase;

// A grey icon is see-through as well as darker: its alpha is 150 too. Tints are compared whole, so
// all four numbers count.
const engine::Color kGris{150, 150, 150, 150};
const engine::Color kBlanco{255, 255, 255, 255};

// A battle with a tower on (9, 6), at map (868, 568), its upgrades unlocked and gold to spare.
struct Menu : ::testing::Test {
    Batalla b;
    // This reference is bound from b, so b has to be declared before it.
    Control& c = *b.control;
    Menu() {
        // Every upgrade is opened before a tower is selected; a test that needs a locked one
        // closes it again itself.
        for (auto& [tipo, abierta] : b.saved.slot(1).mejoras.torres) abierta = true;
        c.oro = 5000;
    }
    // Placing the tower takes its price from c.oro, so a test that counts gold must allow for it:
    // 25 for "arco". The cell has to be free, which is why the loops below sell each tower before
    // the next case.
    Torre& torre(const std::string& tipo) {
        Torre& t = colocar(b, tipo, 9, 6);
        c.seleccionarTorre(t);
        return t;
    }
    // Objects on the map carry map coordinates while touches are given in screen units, so each
    // position is converted before the finger goes down.
    engine::Point pantalla(const engine::ObjectPtr& o) { return prueba::enPantalla(b, o->x, o->y); }
    // Holds the object, slides the finger by (dx, dy) screen units in a few steps, and then
    // releases (or cancels) it.
    void deslizar(const engine::ObjectPtr& o, double dx, double dy, bool cancelar = false) {
        auto p = pantalla(o);
        b.harness.touch(1, TouchPhase::Began, p.x, p.y);
        for (int k = 1; k <= 4; ++k) b.harness.touch(1, TouchPhase::Moved, p.x + dx * k / 4, p.y + dy * k / 4);
        b.harness.touch(1, cancelar ? TouchPhase::Cancelled : TouchPhase::Ended, p.x + dx, p.y + dy);
    }
    engine::DisplayObject& mapa() { return *b.vista.grupo; }
};

TEST_F(Menu, PiecesAndWhereTheySit) {
    struct Caso {
        std::string tipo;
        std::vector<std::pair<double, double>> iconos;   // offsets from the tower
    };
    const Caso casos[] = {
        {"arco", {{-65, -38}, {65, -38}}},   // two upgrades: left and right
        {"arco2", {{0, -75}}},               // one: above
        {"arco3", {}},                       // the end of its line
        {"heroe2", {}},
        {"minamagica1", {}},
    };
    for (const auto& caso : casos) {
        Torre& t = torre(caso.tipo);
        ASSERT_TRUE(t.radio) << caso.tipo;
        EXPECT_EQ(t.radio->x, 868);
        EXPECT_EQ(t.radio->y, 568);
        EXPECT_EQ(t.radio->radius, t.info.radio);
        EXPECT_EQ(t.radio->fillColor, (engine::Color{0, 239, 0, 50}));
        EXPECT_EQ(t.vender->imagePath(), "Interfaz/ventatorre.png");
        EXPECT_EQ(t.vender->x, 868);
        EXPECT_EQ(t.vender->y, 643);
        EXPECT_EQ(t.radio->parent(), &mapa());
        // Being exactly one index higher means that the sell button lies directly over the circle
        // with nothing in between.
        EXPECT_EQ(mapa().indexOf(t.vender.get()), mapa().indexOf(t.radio.get()) + 1);
        const engine::ObjectPtr iconos[] = {t.upgrade1, t.upgrade2};
        // The upgrades list counts from 0 while the icons count from 1: upgrades[0] names the
        // picture of upgrade1. An icon beyond the expected ones must be null, not merely hidden.
        for (std::size_t n = 0; n < 2; ++n) {
            if (n >= caso.iconos.size()) {
                EXPECT_EQ(iconos[n], nullptr) << caso.tipo << " " << n + 1;
                continue;
            }
            ASSERT_TRUE(iconos[n]) << caso.tipo << " " << n + 1;
            EXPECT_EQ(iconos[n]->imagePath(), "Interfaz/" + t.info.upgrades[n] + ".png");
            EXPECT_EQ(iconos[n]->x, 868 + caso.iconos[n].first);
            EXPECT_EQ(iconos[n]->y, 568 + caso.iconos[n].second);
            EXPECT_EQ(iconos[n]->tint, kBlanco);
        }
        if (caso.iconos.size() == 2) {
            // Bottom to top: circle, sell button, the second icon's tag and icon, then the first's.
            std::vector<engine::ObjectPtr> orden = {t.radio, t.vender, t.upgrade2_fondo, t.upgrade2_precio, t.upgrade2,
                                                    t.upgrade1_fondo, t.upgrade1_precio, t.upgrade1};
            for (std::size_t k = 1; k < orden.size(); ++k)
                EXPECT_EQ(mapa().indexOf(orden[k].get()), mapa().indexOf(orden[k - 1].get()) + 1) << k;
            EXPECT_EQ(t.upgrade1_precio->text(), "100");
            // With two icons the tag hangs 45 below its icon, 530 + 45 = 575. A single icon sits
            // above the tower and its tag goes 45 above it, 493 - 45 = 448.
            EXPECT_EQ(t.upgrade1_fondo->y, t.upgrade1->y + 45);
            EXPECT_EQ(t.upgrade1_fondo->width(), 60);
            EXPECT_EQ(t.upgrade1_fondo->strokeColor, (engine::Color{227, 214, 158, 255}));
        }
        if (caso.iconos.size() == 1) {
            EXPECT_EQ(t.upgrade1_fondo->y, t.upgrade1->y - 45);
        }
        // Selling frees the cell for the next case. indexOf gives 0 for an object that is no
        // longer in the group, since real positions start at 1.
        c.venderTorre(t);
        EXPECT_EQ(mapa().indexOf(t.radio.get()), 0) << "gone with the sale";
    }
}

TEST_F(Menu, LockedUpgradesAreGreyWithoutTagAndUnaffordableOnesGreyWithAFadedTag) {
    b.saved.slot(1).mejoras.torres["pinchos"] = false;
    // Paying 25 for the archers leaves 99, one short of arco2, so the first icon is grey for lack
    // of gold and the second because it is locked. Only the first keeps a tag.
    c.oro = 25 + 99;   // arco2 costs 100
    Torre& t = torre("arco");
    EXPECT_EQ(t.upgrade1->tint, kGris);
    EXPECT_EQ(t.upgrade1_fondo->alpha, 0.7);
    EXPECT_EQ(t.upgrade1_precio->alpha, 0.7);
    EXPECT_EQ(t.upgrade2->tint, kGris);
    EXPECT_EQ(t.upgrade2_fondo, nullptr);
    EXPECT_EQ(t.upgrade2_precio, nullptr);

    // The locked icon takes no touch: no board, no slide.
    deslizar(t.upgrade2, 80, 0);
    // The 80 unit slide would have been long enough to buy, yet the icon has not left its home at
    // 933.
    EXPECT_EQ(t.upgrade2->x, 868 + 65);
    EXPECT_EQ(t.upgrade2_menu, nullptr);

    // A kill that brings the gold to the price turns the icon white and its tag opaque.
    Criatura& javali = b.soltar("javali");
    // The gold is set short by exactly what this creature pays, so the kill itself brings it to
    // 100 whatever that reward is.
    c.oro = 100 - javali.info.oro;
    c.matar(javali, "muerte");
    ASSERT_GE(c.oro, 100);
    EXPECT_EQ(t.upgrade1->tint, kBlanco);
    EXPECT_EQ(t.upgrade1_fondo->alpha, 1);
    EXPECT_EQ(t.upgrade2->tint, kGris) << "still locked";
}

TEST_F(Menu, TheSlideBuysPastItsConfirmDistanceOnly) {
    struct Caso {
        std::string tipo;
        int icono;
        double dx, dy;
        double llega;            // offset from home along the slide where the icon ends up held
        std::string compra;      // "" nothing
    };
    // The confirm distance itself does not buy, one unit more does: 55 against 56 for the side
    // icons, 40 against 41 for the top one. The icon stops at 60 and 45, so the limit lies beyond
    // the confirm distance and a long drag still buys.
    const Caso casos[] = {
        {"arco", 1, -55, 0, -55, ""},
        {"arco", 1, -56, 0, -56, "arco2"},
        {"arco", 1, -200, 30, -60, "arco2"},   // held at the limit, never off the slide
        {"arco", 1, 40, 0, 0, ""},             // never right of home
        {"arco", 2, 55, 0, 55, ""},
        {"arco", 2, 56, -20, 56, "pinchos"},
        {"arco", 2, -30, 0, 0, ""},
        {"hielo2", 1, 0, -40, -40, ""},
        {"hielo2", 1, 0, -41, -41, "hielo3"},
        {"hielo2", 1, 0, -90, -45, "hielo3"},
        {"hielo2", 1, 0, 30, 0, ""},
    };
    for (const auto& caso : casos) {
        Torre& t = torre(caso.tipo);
        // A copy of the pointer, so that the icon can still be asked about its place or removal
        // after the menu has let go of it.
        engine::ObjectPtr icono = caso.icono == 1 ? t.upgrade1 : t.upgrade2;
        const double hx = icono->x, hy = icono->y;
        // hielo2 has a single upgrade, whose icon slides straight up; the arco icons slide
        // sideways. The other axis must stay at home, even with a finger that drifts by 30.
        const bool vertical = caso.tipo == "hielo2";
        // Held, before the release.
        auto p = pantalla(icono);
        b.harness.touch(1, TouchPhase::Began, p.x, p.y);
        b.harness.touch(1, TouchPhase::Moved, p.x + caso.dx, p.y + caso.dy);
        EXPECT_EQ(vertical ? icono->y - hy : icono->x - hx, caso.llega) << caso.tipo << " " << caso.dx << "," << caso.dy;
        EXPECT_EQ(vertical ? icono->x : icono->y, vertical ? hx : hy);
        // Two cases buy arco2, so a line left by the earlier one would satisfy the console check
        // for the later one.
        b.harness.runtime().consoleLines().clear();
        const int oro = c.oro;
        b.harness.touch(1, TouchPhase::Ended, p.x + caso.dx, p.y + caso.dy);
        // Only one tower stands here, so back() is the tower on the cell whether or not an upgrade
        // has put a new one in place of t.
        Torre& ahora = *c.torres.back();
        if (caso.compra.empty()) {
            EXPECT_EQ(ahora.info.tipo, caso.tipo);
            EXPECT_EQ(icono->x, hx) << "back home";
            EXPECT_EQ(icono->y, hy);
            EXPECT_EQ(c.oro, oro);
            EXPECT_EQ(c.torreSeleccionada.get(), &t) << "the menu stays open";
        } else {
            EXPECT_EQ(ahora.info.tipo, caso.compra);
            EXPECT_EQ(c.oro, oro - Fabrica::CosteTorre(caso.compra));
            EXPECT_TRUE(b.harness.consoleHas("SUBIR\t" + caso.compra));
            EXPECT_EQ(c.torreSeleccionada, nullptr) << "no menu after an upgrade";
            EXPECT_TRUE(icono->removed());
        }
        c.venderTorre(ahora);
    }
}

TEST_F(Menu, ShortOfGoldTheSlideReturnsHomeAndTheTagComesBackFaded) {
    c.oro = 25 + 100 + 449;   // arco, arco2 (100), then arco3 (450): short by one
    Torre& t = torre("arco");
    c.upgradearTorre(t, 1);
    Torre& arco2 = *c.torres.back();
    // An upgrade leaves no tower selected, so the new one has to be selected to get a menu.
    c.seleccionarTorre(arco2);
    auto icono = arco2.upgrade1;
    const double hy = icono->y;
    // 60 up is well past the confirm distance of 40, so only the missing coin, 449 against 450,
    // can stop this purchase.
    deslizar(icono, 0, -60);
    EXPECT_EQ(arco2.info.tipo, "arco2");
    EXPECT_EQ(icono->y, hy);
    // The tag returns to the faded 0.7 of an upgrade out of reach, not to full opacity.
    EXPECT_EQ(arco2.upgrade1_fondo->alpha, 0.7);
    EXPECT_EQ(arco2.upgrade1_precio->alpha, 0.7);
    EXPECT_EQ(c.oro, 449);
}

TEST_F(Menu, HoldingShowsTheBoardAndLettingGoTakesItAway) {
    Torre& t = torre("arco");
    auto p = pantalla(t.upgrade2);
    b.harness.touch(1, TouchPhase::Began, p.x, p.y);
    auto panel = t.upgrade2_menu;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), &mapa());
    EXPECT_EQ(mapa().indexOf(t.upgrade2.get()), mapa().numChildren()) << "the icon lies over its board";
    EXPECT_EQ(panel->alpha, 0);
    // Board and tag fade in opposite directions at the same pace: near 0.5 each at 250 ms, and
    // both finished by 550 ms.
    b.harness.advance(250);
    EXPECT_NEAR(panel->alpha, 0.5, 0.05);
    EXPECT_NEAR(t.upgrade2_fondo->alpha, 0.5, 0.05);
    b.harness.advance(300);
    EXPECT_EQ(panel->alpha, 1);
    EXPECT_EQ(t.upgrade2_precio->alpha, 0);

    // The board of "pinchos": right-hand board, ground only, its figures as the tree shows them.
    auto hijo = [&](const std::string& n) { return engine::findByName("upgrade2_" + n, panel.get()); };
    EXPECT_EQ(hijo("cartel")->imagePath(), "Interfaz/subida_dere.png");
    auto marca = hijo("airetierra");
    ASSERT_EQ(marca->numChildren(), 1);
    EXPECT_EQ(marca->child(1)->imagePath(), "Interfaz/tierra.png");
    auto valor = [&](const std::string& n) { return hijo(n)->child(2)->text(); };
    EXPECT_EQ(valor("danyo"), "8");
    EXPECT_EQ(valor("cadencia"), "2.4");
    EXPECT_EQ(valor("radio"), "96");
    auto otros = hijo("otros");
    ASSERT_EQ(otros->numChildren(), 1);
    EXPECT_EQ(otros->child(1)->imagePath(), "Interfaz/veneno.png");
    // Centred on the icon + (62, -85).
    const auto caja = panel->contentBounds();
    const auto centro = prueba::enPantalla(b, t.upgrade2->x + 62, t.upgrade2->y - 85);
    EXPECT_NEAR((caja.xMin + caja.xMax) / 2, centro.x, 1);
    EXPECT_NEAR((caja.yMin + caja.yMax) / 2, centro.y, 1);

    // A quick release: the board goes, nothing is bought, the icon is home, the tag is back.
    b.harness.touch(1, TouchPhase::Ended, p.x, p.y);
    EXPECT_TRUE(panel->removed());
    EXPECT_EQ(t.upgrade2_menu, nullptr);
    EXPECT_EQ(t.upgrade2_fondo->alpha, 1);
    EXPECT_EQ(t.upgrade2_precio->alpha, 1);
    EXPECT_EQ(c.torres.back()->info.tipo, "arco");
    // A fade still running would take the tag back towards 0 in this time.
    b.harness.advance(600);
    EXPECT_EQ(t.upgrade2_fondo->alpha, 1) << "the tag's fade was cancelled";
}

TEST_F(Menu, TheTopBoardHoldsEveryEffectIcon) {
    Torre& t = torre("hielo2");
    auto p = pantalla(t.upgrade1);
    b.harness.touch(1, TouchPhase::Began, p.x, p.y);
    auto panel = t.upgrade1_menu;
    ASSERT_TRUE(panel);
    EXPECT_EQ(engine::findByName("upgrade1_cartel", panel.get())->imagePath(), "Interfaz/subida_arri.png");
    auto marca = engine::findByName("upgrade1_airetierra", panel.get());
    // Two marks, for air and ground, where the ground-only board of pinchos has one.
    ASSERT_EQ(marca->numChildren(), 2);
    EXPECT_EQ(marca->child(2)->x - marca->child(1)->x, 64);
    auto otros = engine::findByName("upgrade1_otros", panel.get());
    ASSERT_EQ(otros->numChildren(), 2);   // "area", "congelar"
    EXPECT_EQ(otros->child(1)->imagePath(), "Interfaz/area.png");
    // The effect icons stand in a row 30 apart, the first at 32.
    EXPECT_EQ(otros->child(1)->x, 32);
    EXPECT_EQ(otros->child(2)->x, 62);
    b.harness.touch(1, TouchPhase::Ended, p.x, p.y);
}

TEST_F(Menu, CancelLeavesTheIconWhereItIsAndBuysNothing) {
    Torre& t = torre("arco");
    const double hx = t.upgrade1->x;
    // 58 is past the confirm distance of 55, so an ordinary release here would have bought arco2.
    deslizar(t.upgrade1, -58, 0, true);
    // Unlike a short release, a cancel does not send the icon home; it still removes the board and
    // brings the tag back.
    EXPECT_EQ(t.upgrade1->x, hx - 58);
    EXPECT_EQ(t.upgrade1_menu, nullptr);
    EXPECT_EQ(t.upgrade1_fondo->alpha, 1);
    EXPECT_EQ(c.torres.back()->info.tipo, "arco");
}

TEST_F(Menu, AMenuClosedUnderTheFingerIgnoresTheRestOfTheTouch) {
    Torre& mina = colocar(b, "minamagica1", 2, 2);
    Torre& t = torre("arco");
    // Icon and board are held here because the explosion empties the menu while the finger is
    // still down, and both must be checked afterwards.
    auto icono = t.upgrade1;
    auto p = pantalla(icono);
    b.harness.touch(1, TouchPhase::Began, p.x, p.y);
    auto panel = t.upgrade1_menu;
    c.explotarTorre(mina);   // a mine blowing elsewhere closes the menu
    EXPECT_TRUE(panel->removed());
    EXPECT_TRUE(icono->removed());
    // 70 to the left would buy arco2 on an open menu, so an unchanged tower shows that the late
    // move and release were ignored.
    b.harness.touch(1, TouchPhase::Moved, p.x - 70, p.y);
    b.harness.touch(1, TouchPhase::Ended, p.x - 70, p.y);
    EXPECT_EQ(c.torres.back()->info.tipo, "arco");
    EXPECT_EQ(c.torreSeleccionada, nullptr);
}

TEST_F(Menu, TheSellButtonSells) {
    Torre& t = torre("ballesta");
    // Read after the tower is paid for, so only the refund counts: 17, half of the price of 35
    // rounded down.
    const int oro = c.oro;
    ASSERT_TRUE(b.harness.tapOn(t.vender));
    EXPECT_TRUE(c.torres.empty());
    EXPECT_EQ(c.oro, oro + 17);
    EXPECT_EQ(c.torreSeleccionada, nullptr);
}

}  // namespace
