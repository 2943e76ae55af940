// Creatures walking their routes: spawn, cells, nodes, exit, re-routing and summons' routes.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"

namespace {

using prueba::Batalla;
using prueba::Campo;

// The cells a walker must cross, in order, from its entry cell to its exit cell, as the route
// finder gives them over the level's grid.
std::vector<std::pair<int, int>> celdasEsperadas(const Batalla& b, int si, int sj) {
    std::vector<std::pair<int, int>> out{{si, sj}};
    auto r = pathfinder::pathFind(b.datos.validos, b.datos.ancho, b.datos.alto, si - 1, sj - 1, b.datos.fin.i - 1,
                                  b.datos.fin.j - 1);
    EXPECT_TRUE(r.has_value());
    int i = si, j = sj;
    for (const auto& run : *r)
        for (int n = 0; n < run.count; ++n) out.push_back({i += run.dx, j += run.dy});
    return out;
}

// Walls that make the route turn several times on the 18 x 12 field.
void laberinto(Batalla& b) {
    for (int j = 1; j <= 9; ++j) b.datos.validos[4][j - 1] = 0;     // column 5, rows 1-9
    for (int j = 3; j <= 12; ++j) b.datos.validos[9][j - 1] = 0;    // column 10, rows 3-12
    for (int j = 1; j <= 8; ++j) b.datos.validos[13][j - 1] = 0;    // column 14, rows 1-8
}

TEST(CriaturaRuta, SpawnsHalfACellOutsideTheEntryEdgeAndEntersItsCellAtTheBorder) {
    Batalla b;
    Criatura& c = b.soltar("javali");
    EXPECT_DOUBLE_EQ(c.x(), -32);
    EXPECT_DOUBLE_EQ(c.y(), 504);
    EXPECT_DOUBLE_EQ(c.next.x, 356);
    EXPECT_EQ(c.i, 0);
    // 39 units a second: 356 units to the border at 324, 388 to the entry cell's centre.
    b.control->moverCriatura(355.9 / 39 * 1000, 1);
    EXPECT_EQ(c.i, 0);
    auto r = b.control->moverCriatura(0.2 / 39 * 1000, 1);
    EXPECT_EQ(c.i, 1);
    EXPECT_EQ(c.j, 5);
    EXPECT_FALSE(r.has_value());   // from row 0 a step reports no row change
    EXPECT_FALSE(c.alcanzado);
    b.control->moverCriatura(40.0 / 39 * 1000, 1);
    EXPECT_TRUE(c.indice == 1);   // reached the entry cell's centre and took the first node
    EXPECT_DOUBLE_EQ(c.x(), 356);
}

// A new creature takes the route finder's route over the grid as it stands when it is made,
// however the grid was changed in between (cells written straight into it included).
TEST(CriaturaRuta, EachNewWalkerTakesTheRouteOverTheGridAsItIsThen) {
    Batalla b;
    auto celdas = [](const Criatura& c) {
        std::vector<std::pair<double, double>> v;
        for (const auto& n : c.ruta) v.push_back({n.i, n.j});
        return v;
    };
    auto esperada = [&](const pathfinder::Grid& g) {
        Criatura& c = b.soltar("javali");
        c.ruta.clear();
        c.actualizarCon(pathfinder::pathFind(g, 18, 12, 0, 4, 17, 4));
        return celdas(c);
    };
    const auto recta = celdas(b.soltar("javali"));
    EXPECT_EQ(recta.size(), 18u);
    EXPECT_EQ(celdas(b.soltar("javali")), recta);
    laberinto(b);
    const pathfinder::Grid conMuros = b.datos.validos;
    const auto rodeo = celdas(b.soltar("javali"));
    EXPECT_GT(rodeo.size(), recta.size());
    EXPECT_EQ(rodeo, esperada(conMuros));
    EXPECT_EQ(celdas(b.soltar("cuervo")), recta) << "a flyer goes straight over the walls";
    const auto [ci, cj] = rodeo[rodeo.size() / 2];
    b.datos.validos[static_cast<int>(ci) - 1][static_cast<int>(cj) - 1] = 0;   // one more wall, on that way
    const auto otra = celdas(b.soltar("javali"));
    EXPECT_NE(otra, rodeo);
    EXPECT_EQ(otra, esperada(b.datos.validos));
    b.datos.validos = pathfinder::Grid(18, 12, 1);
    EXPECT_EQ(celdas(b.soltar("javali")), recta);
}

TEST(CriaturaRuta, ExitNodeLiesBeyondTheMapEdgeOnTheExitSide) {
    struct Caso {
        int ancho, alto;
        Celda fin;
        double i, j, x, y;
    };
    const Caso casos[] = {
        {18, 12, {18, 5, "derecha"}, 24.0625, 5, 1832, 504},
        {21, 14, {21, 7, "derecha"}, 26.0625, 7, 1832, 568},
        {21, 14, {1, 7, "izquierda"}, -4.0625, 7, -96, 568},
        {18, 12, {9, 12, "abajo"}, 9, 16.375, 868, 1232},
        {21, 14, {11, 1, "arriba"}, 11, -2.375, 868, -32},
    };
    for (const auto& k : casos) {
        Campo campo;
        campo.ancho = k.ancho;
        campo.alto = k.alto;
        campo.inicio = {k.fin.i == 1 ? k.ancho : 1, k.fin.j, k.fin.i == 1 ? "izquierda" : "derecha"};
        if (k.fin.direccion == "abajo" || k.fin.direccion == "arriba") campo.inicio = {k.fin.i, k.fin.direccion == "abajo" ? 1 : k.alto, k.fin.direccion};
        campo.fin = k.fin;
        Batalla b(campo);
        const NodoRuta& n = b.soltar("javali").ruta.back();
        SCOPED_TRACE(k.fin.direccion + " " + std::to_string(k.ancho));
        EXPECT_DOUBLE_EQ(n.i, k.i);
        EXPECT_DOUBLE_EQ(n.j, k.j);
        EXPECT_DOUBLE_EQ(n.x, k.x);
        EXPECT_DOUBLE_EQ(n.y, k.y);
    }
}

// Every frame length a device may give, down to the shortest: the walker crosses exactly the
// route finder's cells, passes each node's centre, and leaves by the exit taking one life.
TEST(CriaturaRuta, WalksExactlyTheRouteFindersCellsAtAnyFrameLength) {
    for (double paso : {1.0, 7.0, 1000.0 / 60, 33.0, 64.0, 100.0}) {
        SCOPED_TRACE(paso);
        prueba::Opciones o;
        o.paso = paso;
        Batalla b(prueba::campo18x12(), o);
        laberinto(b);
        Criatura& c = b.soltar("javali");
        const auto esperadas = celdasEsperadas(b, 1, 5);
        std::vector<std::pair<int, int>> vistas;
        std::vector<NodoRuta> nodos = c.ruta;
        std::size_t centros = 0;
        while (c.isAlive && b.harness.now() < 200000) {
            b.frame();
            if (centros < nodos.size() && c.x() == nodos[centros].x && c.y() == nodos[centros].y) ++centros;
            if (!c.isAlive) break;
            std::pair<int, int> celda{static_cast<int>(c.i), static_cast<int>(c.j)};
            if (c.i > 0 && (vistas.empty() || vistas.back() != celda)) vistas.push_back(celda);
        }
        // The last cell counted inside the grid is the exit cell; then the exit node.
        while (!vistas.empty() && vistas.back().first > b.datos.ancho) vistas.pop_back();
        EXPECT_EQ(vistas, esperadas);
        EXPECT_EQ(centros, nodos.size());
        EXPECT_FALSE(c.isAlive);
        EXPECT_EQ(b.control->vidas, 19);
    }
}

TEST(CriaturaRuta, ReportsEachRowChangeOnceWhileWalkingUpAColumn) {
    Campo campo;
    campo.inicio = {9, 12, "arriba"};
    campo.fin = {9, 1, "arriba"};
    Batalla b(campo);
    Criatura& c = b.soltar("cuervo");
    c.voladora = false;   // a fast walker: one node per row
    int encima = 0, debajo = 0;
    while (c.isAlive) {
        auto r = b.control->moverCriatura(20, 1);
        if (r && *r == "encima") ++encima;
        if (r && *r == "debajo") ++debajo;
    }
    EXPECT_EQ(encima, 12);   // rows 12 -> 1 inside, then 1 -> the exit node's row beyond the top
    EXPECT_EQ(debajo, 0);
}

TEST(CriaturaRuta, ClosingACellReroutesOnlyCreaturesStillHeadingThroughIt) {
    Batalla b;
    Criatura& delante = b.soltar("javali");
    b.frames(60 * 20);                              // 7 cells in
    Criatura& detras = b.soltar("javali");
    b.frames(60 * 12);
    ASSERT_EQ(detras.i, 2);
    ASSERT_GT(delante.i, 6);
    const auto rutaDelante = delante.ruta;
    const int indiceDelante = delante.indice;
    b.cerrar(5, 5);                                 // behind the first, ahead of the second
    EXPECT_EQ(delante.indice, indiceDelante);       // untouched
    EXPECT_EQ(delante.ruta.size(), rutaDelante.size());
    EXPECT_EQ(detras.indice, 0);
    for (const auto& n : detras.ruta) EXPECT_FALSE(n.i == 5 && n.j == 5);
    // Routed from its own cell: its first node neighbours the cell it stands in.
    ASSERT_FALSE(detras.ruta.empty());
    EXPECT_EQ(std::abs(detras.ruta.front().i - detras.i) + std::abs(detras.ruta.front().j - detras.j), 1);
    bool pisada = false;
    while (detras.isAlive) {
        b.frame();
        pisada = pisada || (detras.i == 5 && detras.j == 5);
    }
    EXPECT_FALSE(pisada);
    EXPECT_TRUE(b.hastaFinOleada());
    EXPECT_EQ(b.control->vidas, 18);
}

TEST(CriaturaRuta, PastItsCentreItTurnsBackOnlyWhenTheNewRouteDoesNotLieAhead) {
    // Walking right along row 5, just past the centre of (4, 5).
    for (bool cerrarDelante : {true, false}) {
        SCOPED_TRACE(cerrarDelante);
        Batalla b;
        Criatura& c = b.soltar("javali");
        while (!(c.i == 4 && c.alcanzado)) b.control->moverCriatura(10, 1);
        b.control->moverCriatura(100, 1);
        ASSERT_TRUE(c.alcanzado);
        const double x = c.x();
        if (cerrarDelante) {
            b.cerrar(5, 5);   // the way on is closed: the new route starts upwards or downwards
            EXPECT_EQ(c.direccion, Rumbo::Izquierda);
            EXPECT_DOUBLE_EQ(c.next.x, b.control->centroX(4));
            b.control->moverCriatura(200, 1);
            EXPECT_LT(c.x(), x);
            EXPECT_DOUBLE_EQ(c.x(), b.control->centroX(4));   // back at the centre, then off the row
            EXPECT_FALSE(horizontal(c.direccion));
        } else {
            b.cerrar(8, 5);   // still ahead: the new route starts to the right
            EXPECT_EQ(c.direccion, Rumbo::Derecha);
            b.control->moverCriatura(200, 1);
            EXPECT_GT(c.x(), x);
        }
    }
}

TEST(CriaturaRuta, AFlyerIsReroutedOverTheOpenGridAndKeepsFlyingOverTowers) {
    Batalla b;
    laberinto(b);
    Criatura& c = b.soltar("cuervo");
    // Made over the maze, it flies straight along row 5: 17 cells and the exit node.
    EXPECT_EQ(c.ruta.size(), 18u);
    const auto antes = c.ruta.size();
    b.cerrar(9, 5);
    EXPECT_EQ(c.ruta.size(), antes);
    bool encima = false;
    for (int k = 0; k < 60 * 60 && c.isAlive; ++k) {
        b.frame();
        encima = encima || (c.i == 9 && c.j == 5);
    }
    EXPECT_TRUE(encima);
}

// Creatures re-routed together share searches; each still gets exactly the route the finder
// gives from its own cell.
TEST(CriaturaRuta, ReroutingTogetherGivesEachTheRouteFromItsOwnCell) {
    Batalla b(prueba::campo21x14());
    for (int j = 1; j <= 10; ++j) b.datos.validos[6][j - 1] = 0;   // a wall with a gap at the bottom
    for (int k = 0; k < 24; ++k) {
        Criatura& c = b.soltar(k % 4 == 3 ? "cuervo" : k % 2 ? "goblin" : "orco");
        for (int s = 0; s < k * 7; ++s) b.control->moverCriatura(100, b.numCriaturas());
        (void)c;
    }
    pathfinder::Grid g = b.datos.validos;
    g[10][9] = 0;   // (11, 10): on the walkers' way down the middle
    const pathfinder::Grid abierta(21, 14, 1);
    std::vector<std::vector<NodoRuta>> esperadas;
    int cambian = 0;
    for (auto& c : b.control->criaturas) {
        if (!c->enRuta(11, 10)) {
            esperadas.push_back(c->ruta);
            continue;
        }
        ++cambian;
        auto [si, sj] = c->celdaInicio();
        esperadas.push_back(c->nodosRuta(pathfinder::pathFind(c->voladora ? abierta : g, 21, 14, si, sj, 10, 13)));
    }
    ASSERT_GT(cambian, 5);
    b.datos.validos = g;
    b.control->reencaminar(b.datos.validos, 11, 10);
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        const auto& r = b.control->criaturas[k]->ruta;
        ASSERT_EQ(r.size(), esperadas[k].size()) << k;
        for (std::size_t n = 0; n < r.size(); ++n) {
            EXPECT_EQ(r[n].i, esperadas[k][n].i);
            EXPECT_EQ(r[n].j, esperadas[k][n].j);
            EXPECT_EQ(r[n].x, esperadas[k][n].x);
        }
    }
}

TEST(CriaturaRuta, ComprobarLooksOnlyAtTheRemainingRoute) {
    Batalla b;
    Criatura& c = b.soltar("javali");
    b.frames(60 * 4);
    pathfinder::Grid cerrada = b.datos.validos;
    for (int j = 1; j <= 12; ++j) cerrada[9][j - 1] = 0;   // column 10 walled off
    EXPECT_FALSE(c.comprobar(cerrada, 10, 5));
    EXPECT_TRUE(c.comprobar(cerrada, 1, 5));                // behind it
    EXPECT_TRUE(c.comprobar(cerrada, 10, 6));               // not on its route
    // Past the exit cell's centre only the exit node is left: every cell passes.
    while (!(c.i == 18 && c.alcanzado)) b.control->moverCriatura(20, 1);
    b.control->moverCriatura(20, 1);
    EXPECT_TRUE(c.comprobar(cerrada, 18, 5));
}

}  // namespace
