// The placement test's grid work, checked against a flood fill on random fields.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/Rutas.h"

namespace {

// Independent oracle: four-way flood fill from the entry over cells of value 1.
bool conectadas(const pathfinder::Grid& g, int ex, int ey, int sx, int sy) {
    if (g.at(ex, ey) != 1 || g.at(sx, sy) != 1) return false;
    std::vector<char> visto(static_cast<std::size_t>(g.width() * g.height()), 0);
    std::vector<std::pair<int, int>> pila{{ex, ey}};
    visto[static_cast<std::size_t>(ex * g.height() + ey)] = 1;
    while (!pila.empty()) {
        auto [x, y] = pila.back();
        pila.pop_back();
        if (x == sx && y == sy) return true;
        const int d[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (auto& v : d) {
            int nx = x + v[0], ny = y + v[1];
            if (!g.inside(nx, ny) || g.at(nx, ny) != 1) continue;
            char& m = visto[static_cast<std::size_t>(nx * g.height() + ny)];
            if (!m) {
                m = 1;
                pila.push_back({nx, ny});
            }
        }
    }
    return false;
}

TEST(Rutas, RefusedExactlyWhenTheLastRouteIsCutOnRandomFields) {
    std::mt19937 rng(20261229);
    int cortes = 0, abiertas = 0;
    for (int campo = 0; campo < 3000; ++campo) {
        const bool grande = campo % 2;
        const int w = grande ? 21 : 18, h = grande ? 14 : 12;
        pathfinder::Grid g(w, h, 1);
        const double densidad = std::uniform_real_distribution<double>(0.1, 0.45)(rng);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (std::uniform_real_distribution<double>(0, 1)(rng) < densidad) g.set(x, y, 0);
        // Entry on the left edge, exit on the right, both open.
        const int ej = std::uniform_int_distribution<int>(1, h)(rng), sj = std::uniform_int_distribution<int>(1, h)(rng);
        g.set(0, ej - 1, 1);
        g.set(w - 1, sj - 1, 1);
        const pathfinder::Grid antes = g;
        for (int k = 0; k < 4; ++k) {
            const int i = std::uniform_int_distribution<int>(1, w)(rng), j = std::uniform_int_distribution<int>(1, h)(rng);
            pathfinder::Grid cerrada = g;
            cerrada.set(i - 1, j - 1, 0);
            const bool esperado = !conectadas(cerrada, 0, ej - 1, w - 1, sj - 1);
            ASSERT_EQ(Fabrica::cortaRuta(g, 1, ej, w, sj, i, j), esperado)
                << "field " << campo << " cell " << i << "," << j;
            (esperado ? cortes : abiertas)++;
        }
        ASSERT_EQ(g, antes) << "the given grid is left as it was";
    }
    // The fields are mixed enough to exercise both answers.
    EXPECT_GT(cortes, 1000);
    EXPECT_GT(abiertas, 1000);
}

// One flood from the target answers, for every start cell (open or closed, the target itself
// included, off the grid too), what a search from that start would.
TEST(Rutas, OneFloodFromTheTargetAnswersAsASearchFromEveryStart) {
    std::mt19937 rng(7);
    int hay = 0, no = 0;
    for (int campo = 0; campo < 300; ++campo) {
        const int w = campo % 2 ? 21 : 18, h = campo % 2 ? 14 : 12;
        pathfinder::Grid g(w, h, 1);
        const double densidad = std::uniform_real_distribution<double>(0.1, 0.6)(rng);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (std::uniform_real_distribution<double>(0, 1)(rng) < densidad) g.set(x, y, campo % 3 ? 0 : 2);
        const int tx = std::uniform_int_distribution<int>(0, w - 1)(rng), ty = std::uniform_int_distribution<int>(0, h - 1)(rng);
        const Fabrica::AlcanceSalida salida(g, w, h, tx, ty);
        for (int x = -1; x <= w; ++x)
            for (int y = -1; y <= h; ++y) {
                const bool busqueda = pathfinder::pathFind(g, w, h, x, y, tx, ty).has_value();
                ASSERT_EQ(salida.desde(x, y), busqueda) << "field " << campo << " from " << x << "," << y;
                (busqueda ? hay : no)++;
            }
    }
    EXPECT_GT(hay, 5000);
    EXPECT_GT(no, 5000);
}

TEST(Rutas, ClosingTheEntryOrTheExitCutsTheRoute) {
    pathfinder::Grid g(5, 3, 1);
    EXPECT_FALSE(Fabrica::cortaRuta(g, 1, 2, 5, 2, 3, 1));
    EXPECT_TRUE(Fabrica::cortaRuta(g, 1, 2, 5, 2, 1, 2));
    EXPECT_TRUE(Fabrica::cortaRuta(g, 1, 2, 5, 2, 5, 2));
    // An already closed cell closed again changes nothing.
    g.set(2, 0, 0);
    EXPECT_FALSE(Fabrica::cortaRuta(g, 1, 2, 5, 2, 3, 1));
    // A one-row corridor is cut by any of its cells.
    pathfinder::Grid pasillo(6, 1, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Fabrica::cortaRuta(pasillo, 1, 1, 6, 1, i, 1)) << i;
}

}  // namespace
