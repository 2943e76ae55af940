// The academy and the credits: one page scrolled by the finger within its bounds, a back control
// that shows only at the page's end, the maker's logo, and no keys.
#include "pantallas.h"

namespace menutest {
namespace {

class AcademiaTest : public PantallasTest {
protected:
    void abrirPagina(bool academia) {
        menuListo();
        cerrarSobre(3);
        ASSERT_TRUE(h->tapOn(academia ? borde().extras.academia.obj : borde().extras.creditos.obj));
    }
    ObjectPtr pagina() { return obj("pagina"); }
    // Drags the page up (negative) or down by `dy` screen units, in one finger stroke.
    void desplazar(double dy) {
        h->drag(480, dy < 0 ? 600 : 40, 480, dy < 0 ? 600 + dy : 40 + dy, 6);
    }
};

TEST_F(AcademiaTest, ThePageScrollsWithinItsBoundsAndTheBackControlShowsAtItsEnd) {
    const double sy = 640.0 / 600;
    for (bool academia : {true, false}) {
        SCOPED_TRACE(academia ? "academy" : "credits");
        nuevo();
        abrirPagina(academia);
        EXPECT_EQ(fase(), academia ? Global::kAcademia : Global::kCreditos);
        EXPECT_EQ(Menu::adicional(), academia ? "academia" : "creditos");
        EXPECT_FALSE(borde().extras.academia.activo());
        const double inicio = academia ? 0 : 20 * sy;
        EXPECT_DOUBLE_EQ(pagina()->y, inicio);
        // Hidden at first: a tap at its place does nothing; the keys do nothing either.
        EXPECT_EQ(obj("pagina_back")->alpha, 0);
        h->tap(40 * 960.0 / 900, 560 * sy);
        h->keyPress("back");
        h->keyPress("menu");
        EXPECT_EQ(fase(), academia ? Global::kAcademia : Global::kCreditos);
        // The finger's displacement times sy; pulled down it stops at 20 sy.
        desplazar(-100);
        EXPECT_NEAR(pagina()->y, inicio - 100 * sy, 1e-9);
        desplazar(400);
        EXPECT_DOUBLE_EQ(pagina()->y, 20 * sy);
        h->advance(600);
        EXPECT_EQ(obj("pagina_back")->alpha, 0);   // released away from the end: still hidden
        // Up to the lower bound: shown at 0.5 500 ms after the release.
        const double abajo = Menu::limiteAbajoPagina();
        EXPECT_GE(abajo, (academia ? -9800 : -1400) * sy);
        for (int k = 0; k < 20 && pagina()->y > abajo; ++k) desplazar(-560);
        EXPECT_DOUBLE_EQ(pagina()->y, abajo);
        h->advance(250);
        EXPECT_GT(obj("pagina_back")->alpha, 0);
        EXPECT_LT(obj("pagina_back")->alpha, 0.5);
        h->advance(300);
        EXPECT_DOUBLE_EQ(obj("pagina_back")->alpha, 0.5);
        // The page's last items are on screen there.
        EXPECT_LT(obj("logo")->contentBounds().yMax, 640);
        EXPECT_GT(obj("logo")->contentBounds().yMin, 0);
        // The logo opens the maker's page; the screen stays.
        ASSERT_TRUE(h->tapOn(obj("logo")));
        ASSERT_EQ(h->device().openedUrls.size(), 1u);
        EXPECT_EQ(h->device().openedUrls[0], "https://brimhold.example.org");
        EXPECT_TRUE(pagina());
        // Touching the page again hides the control at once.
        h->touch(1, TouchPhase::Began, 480, 300);
        EXPECT_EQ(obj("pagina_back")->alpha, 0);
        h->touch(1, TouchPhase::Ended, 480, 300);
        h->advance(600);
        // Back: the extras panel in front again, its buttons on a tick later.
        ASSERT_TRUE(h->tapOn(obj("pagina_back")));
        EXPECT_EQ(fase(), Global::kExtras);
        EXPECT_FALSE(pagina());
        h->advance(5);
        EXPECT_FALSE(obj("pagina_back"));
        EXPECT_EQ(Menu::adicional(), "");
        EXPECT_TRUE(borde().extras.academia.activo());
        h->keyPress("back");
        h->advance(1800);
        EXPECT_EQ(fase(), Global::kMenuPrincipal);
    }
}

TEST_F(AcademiaTest, TheBackControlActsOnlyAboveAQuarter) {
    abrirPagina(false);
    for (int k = 0; k < 4; ++k) desplazar(-560);
    h->advance(220);   // with the tap's own frame, still below 0.25
    ASSERT_LE(obj("pagina_back")->alpha, 0.25);
    ASSERT_GT(obj("pagina_back")->alpha, 0);
    h->tapOn(obj("pagina_back"));
    EXPECT_EQ(fase(), Global::kCreditos);
    h->advance(100);
    ASSERT_TRUE(h->tapOn(obj("pagina_back")));
    EXPECT_EQ(fase(), Global::kExtras);
}

}  // namespace
}  // namespace menutest
