// The level record of a battle: header, the three grids and their invariants, the rolled
// waves, a resumed battle's start, and ids the catalogue does not have.
#include <gtest/gtest.h>

#include <map>

#include "battle/pathfinder.h"
#include "engine/testing.h"
#include "level/Estado.h"
#include "level/Juego.h"
#include "level/Niveles.h"

namespace {

using engine::testing::Harness;

// The fixture starts and ends each test with an empty shared state. Juego keeps one current record
// there, which the next successful load replaces, so the tests finish with one record before they
// load another.
class DatosTest : public ::testing::Test {
protected:
    void SetUp() override { Juego::Estado() = {}; }
    // Clearing here also drops a pointer to a test's local Partidas, which has gone out of scope
    // by the time TearDown runs.
    void TearDown() override { Juego::Estado() = {}; }
    // Ids must be in the catalogue, because the record is dereferenced whatever the check says.
    // The check is an EXPECT since gtest's ASSERT macros only work in functions returning void.
    DatosNivel& cargar(std::string_view id, std::optional<int> n = std::nullopt) {
        EXPECT_TRUE(Juego::CargarDatos(id, n)) << id;
        return *Juego::Estado().datos;
    }
    // gtest builds a new fixture for each test, so seeding and console lines do not carry over
    // from one test to the next.
    Harness h;
};

// Entry (ei, ej) and exit (si, sj) are cells counted from 1. The last row of counts is by cell,
// not by list entry: bloqueadas is the cells in invalidos, soloExtra the cells in extra that are
// not also in invalidos.
struct Cabecera {
    const char* id;
    int colmillos, ancho, alto, oro, vidas, olas;
    int ei, ej;
    const char* edir;
    int si, sj;
    const char* sdir;
    double aCuadro;
    int bloqueadas, soloExtra, adicionales;
};

// Rows are filled by position, so a new field in Cabecera has to be added at the same place in
// each row.
const std::vector<Cabecera> kCabeceras = {
    {"playa", 18, 18, 12, 80, 30, 25, 1, 7, "derecha", 18, 7, "derecha", 0.12, 50, 21, 0},
    {"marisma", 24, 18, 12, 95, 30, 30, 1, 5, "derecha", 17, 10, "derecha", 0.09, 28, 3, 0},
    {"pantano", 32, 18, 12, 100, 30, 30, 1, 6, "derecha", 18, 6, "derecha", 0.09, 25, 3, 0},
    {"paso", 42, 21, 14, 100, 25, 35, 1, 7, "derecha", 21, 6, "derecha", 0.15, 63, 2, 0},
    {"mina", 52, 21, 14, 110, 25, 40, 20, 14, "arriba", 1, 1, "izquierda", 0.15, 109, 3, 1},
    {"ruinas", 60, 21, 14, 300, 25, 25, 21, 7, "izquierda", 1, 7, "izquierda", 0.18, 54, 12, 0},
    {"ciudad", 70, 21, 14, 375, 25, 30, 11, 14, "arriba", 11, 4, "arriba", 0.15, 76, 5, 1},
    {"muro", 82, 21, 14, 600, 30, 40, 11, 14, "arriba", 11, 1, "arriba", 0.15, 61, 3, 1},
    {"fuerte", 92, 21, 14, 450, 30, 35, 1, 9, "derecha", 21, 9, "derecha", 0.11, 87, 3, 0},
    {"isla", 100, 21, 14, 650, 30, 30, 1, 7, "derecha", 21, 7, "derecha", 0.11, 78, 11, 1},
    {"arbol", 118, 21, 14, 750, 30, 40, 21, 13, "izquierda", 5, 1, "arriba", 0.2, 64, 8, 2},
    {"templo", 130, 21, 14, 800, 50, 50, 1, 7, "derecha", 21, 7, "derecha", 0.15, 90, 5, 1},
};

// Stops at the first match, so a cell listed twice still counts once for the callers.
bool enLista(const std::vector<Celda>& l, int i, int j) {
    for (const auto& c : l)
        if (c.i == i && c.j == j) return true;
    return false;
}

TEST_F(DatosTest, EveryLevelLoadsWithItsHeaderGridsAndARoute) {
    for (const auto& c : kCabeceras) {
        SCOPED_TRACE(c.id);
        const DatosNivel& d = cargar(c.id);
        EXPECT_EQ(d.imagen, std::string(c.id) + ".jpg");
        EXPECT_EQ(d.colmillos, c.colmillos);
        EXPECT_EQ(d.ancho, c.ancho);
        EXPECT_EQ(d.alto, c.alto);
        EXPECT_EQ(d.oro, c.oro);
        EXPECT_EQ(d.vidas, c.vidas);
        EXPECT_EQ(d.oleada, 0);
        EXPECT_FALSE(d.encurso);
        EXPECT_EQ(d.inicio.i, c.ei);
        EXPECT_EQ(d.inicio.j, c.ej);
        EXPECT_EQ(d.inicio.direccion, c.edir);
        EXPECT_EQ(d.fin.i, c.si);
        EXPECT_EQ(d.fin.j, c.sj);
        EXPECT_EQ(d.fin.direccion, c.sdir);
        EXPECT_DOUBLE_EQ(d.aCuadro, c.aCuadro);
        EXPECT_EQ(static_cast<int>(d.adicionales.size()), c.adicionales);
        EXPECT_EQ(static_cast<int>(d.probOleadas.size()), c.olas);
        EXPECT_EQ(static_cast<int>(d.oleadas.size()), c.olas);

        // These two are ASSERTs because the loops below index validos up to ancho and alto.
        ASSERT_EQ(d.validos.width(), d.ancho);
        ASSERT_EQ(d.validos.height(), d.alto);
        int bloqueadas = 0, soloExtra = 0;
        for (int i = 1; i <= d.ancho; ++i)
            for (int j = 1; j <= d.alto; ++j) {
                SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
                // The lists, torres and escenario count cells from 1, while validos is indexed
                // from 0, hence the i - 1 and j - 1.
                const bool inv = enLista(d.invalidos, i, j), ext = enLista(d.extra, i, j);
                if (inv) {
                    ++bloqueadas;
                    EXPECT_EQ(d.validos[i - 1][j - 1], 0);
                } else {
                    EXPECT_EQ(d.validos[i - 1][j - 1], 1);
                }
                // A cell in both lists counts as blocked only, which keeps the two totals
                // disjoint.
                if (ext && !inv) ++soloExtra;
                // True in torres means the cell cannot be built on, whichever list put it there.
                EXPECT_EQ(d.torres(i, j), inv || ext);
                EXPECT_EQ(d.escenario(i, j), inv || ext ? 0 : 1);
            }
        EXPECT_EQ(bloqueadas, c.bloqueadas);
        EXPECT_EQ(soloExtra, c.soloExtra);
        // Entry and exit are walkable but unbuildable path cells.
        for (const Celda& p : {d.inicio, d.fin}) {
            EXPECT_TRUE(enLista(d.extra, p.i, p.j));
            EXPECT_EQ(d.validos[p.i - 1][p.j - 1], 1);
            EXPECT_TRUE(d.torres(p.i, p.j));
        }
        // The path finder takes cells counted from 0, like validos, so both ends are shifted by
        // one.
        EXPECT_TRUE(pathfinder::pathFind(d.validos, d.ancho, d.alto, d.inicio.i - 1, d.inicio.j - 1, d.fin.i - 1,
                                         d.fin.j - 1))
            << "no route from the entry to the exit";
    }
}

TEST_F(DatosTest, CellsInBothListsOrListedTwice) {
    const DatosNivel& playa = cargar("playa");
    int libres = 0, andables = 0;
    for (int i = 1; i <= 18; ++i)
        for (int j = 1; j <= 12; ++j) {
            libres += !playa.torres(i, j);
            andables += playa.validos[i - 1][j - 1];
        }
    // Playa has 18 * 12 = 216 cells. With 50 blocked and 21 more unbuildable, 216 - 71 = 145 can
    // be built on and 216 - 50 = 166 can be walked.
    EXPECT_EQ(libres, 145);
    EXPECT_EQ(andables, 166);

    const DatosNivel& mina = cargar("mina");
    EXPECT_EQ(mina.validos[1][0], 0) << "(2, 1) is in both lists: blocked";
    EXPECT_EQ(mina.validos[0][1], 1) << "the exit is reached from (1, 2)";

    const DatosNivel& fuerte = cargar("fuerte");
    // The list keeps its 90 entries although the header table counts 87 blocked cells: a repeated
    // entry blocks the same cell again.
    EXPECT_EQ(fuerte.invalidos.size(), 90u);
    for (int j : {12, 13, 14}) EXPECT_EQ(fuerte.validos[0][j - 1], 0);
}

// The waves of a record follow their templates: each position is the base kind or the kind
// of a substitution, and each substitution took exactly the uses it spent.
void esperarSegunPlantillas(const DatosNivel& d) {
    // The record is traced back to its catalogue entry through the image name: "playa.jpg" less
    // its last four characters gives "playa".
    const auto& ficha = *Juego::BuscarNivel(d.imagen.substr(0, d.imagen.size() - 4));
    // A skirmish may have fewer waves than templates, or more. Only waves with a template are
    // compared, so generated ones past the end are not looked at.
    const std::size_t n = std::min(d.oleadas.size(), d.probOleadas.size());
    for (std::size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(testing::Message() << "wave " << k + 1);
        const auto& ola = d.oleadas[k];
        const auto& p = d.probOleadas[k];
        ASSERT_EQ(static_cast<int>(ola.size()), p.cantidad);
        // the alternative this template was chosen from
        const PlantillaOleada* origen = nullptr;
        // The uses are left out of the match because the roll lowers them in the record's copy.
        // Sizes are compared first, so the index s is valid in both lists.
        for (const auto& alt : ficha.plantillas[k].alternativas) {
            bool igual = alt.cantidad == p.cantidad && alt.base == p.base && alt.sustituciones.size() == p.sustituciones.size();
            for (std::size_t s = 0; igual && s < p.sustituciones.size(); ++s)
                igual = alt.sustituciones[s].tipo == p.sustituciones[s].tipo &&
                        alt.sustituciones[s].probabilidad == p.sustituciones[s].probabilidad;
            if (igual) origen = &alt;
        }
        ASSERT_NE(origen, nullptr);
        std::map<std::string, int> cuenta;
        for (const auto& t : ola) ++cuenta[t];
        int sustituidas = 0;
        for (std::size_t s = 0; s < p.sustituciones.size(); ++s) {
            const auto& sus = p.sustituciones[s];
            // Uses spent must equal units placed: a substitution that began with 3 uses and has 1
            // left must appear twice. A kind that was never drawn reads as 0 from the map.
            EXPECT_EQ(cuenta[sus.tipo], origen->sustituciones[s].usos - sus.usos) << sus.tipo;
            sustituidas += cuenta[sus.tipo];
        }
        // The rest must be the base kind. In a wave of 20 with 6 substituted, 14 are expected, so
        // a stray kind would leave this count short.
        EXPECT_EQ(cuenta[p.base], p.cantidad - sustituidas);
    }
}

TEST_F(DatosTest, RolledWavesFollowTheTemplatesAndTheSeed) {
    // Seeds right before the load, so the roll starts from a known point, and returns a copy of
    // the waves that outlives the next load.
    auto olas = [&](std::uint64_t semilla, std::string_view id, std::optional<int> n) {
        h.runtime().seedRandom(semilla);
        const DatosNivel& d = cargar(id, n);
        esperarSegunPlantillas(d);
        return d.oleadas;
    };
    for (const auto& f : Juego::Catalogo()) {
        SCOPED_TRACE(f.id);
        for (std::uint64_t s : {3u, 17u}) EXPECT_EQ(olas(s, f.id, std::nullopt), olas(s, f.id, std::nullopt));
    }
    // Without this, a roll that ignored the seed would pass the comparisons above.
    EXPECT_NE(olas(3, "templo", std::nullopt), olas(4, "templo", std::nullopt));
}

TEST_F(DatosTest, TheWaveCountOfASkirmish) {
    EXPECT_EQ(cargar("templo", 10).oleadas.size(), 10u);
    EXPECT_EQ(Juego::Estado().datos->probOleadas.size(), 50u) << "every chain is still resolved";

    const DatosNivel& d = cargar("playa", 50);
    ASSERT_EQ(d.oleadas.size(), 50u);
    esperarSegunPlantillas(d);
    // Playa has 25 templates, so index 25 is the first wave without one.
    EXPECT_EQ(d.oleadas[25].front(), "undeadchaman") << "wave 26 is generated from a budget of 156";

    EXPECT_EQ(cargar("templo", 100).oleadas.size(), 100u);
    // A count from a damaged settings row is held to 1-100.
    EXPECT_EQ(cargar("playa", 0).oleadas.size(), 1u);
    EXPECT_TRUE(h.consoleHas("CargarDatos: 0 waves asked, playing 1"));
    EXPECT_EQ(cargar("playa", 100000).oleadas.size(), 100u);
}

TEST_F(DatosTest, AResumedBattleStartsAtItsSlotsWaveAndGold) {
    Partidas partidas;
    // The slot must be attached and filled before the load, which is when its wave and gold are
    // read.
    Juego::Estado().partidas = &partidas;
    Juego::Estado().slot = 2;
    partidas.slot(2).encurso = true;
    partidas.slot(2).oleada = 7;
    partidas.slot(2).oro = 240;
    partidas.slot(2).vidas = 3;
    DatosNivel& d = cargar("marisma");
    EXPECT_EQ(d.oleada, 7);
    EXPECT_EQ(d.oro, 240);
    EXPECT_EQ(d.vidas, 30) << "lives stay the level's";
    EXPECT_EQ(d.oleadas.size(), 30u);

    // The slot still holds wave 7 and 240 gold. With encurso off they are ignored and the level's
    // own start is used.
    partidas.slot(2).encurso = false;
    DatosNivel& nueva = cargar("marisma");
    EXPECT_EQ(nueva.oleada, 0);
    EXPECT_EQ(nueva.oro, 95);
}

TEST_F(DatosTest, EachLoadStartsAfresh) {
    DatosNivel& primera = cargar("playa");
    // Dirties the record in each grid at the same cell, (5, 5), which is [4][4] in validos, to
    // show that the second load rebuilds them all.
    primera.torres(5, 5) = true;
    primera.validos[4][4] = 0;
    primera.escenario(5, 5) = 3;
    primera.oleada = 9;
    DatosNivel& segunda = cargar("playa");
    EXPECT_FALSE(segunda.torres(5, 5));
    EXPECT_EQ(segunda.validos[4][4], 1);
    EXPECT_EQ(segunda.escenario(5, 5), 1);
    EXPECT_EQ(segunda.oleada, 0);
    esperarSegunPlantillas(segunda);   // the catalogue's uses were not spent by the first roll
}

TEST_F(DatosTest, AnUnknownLevelIsRefused) {
    // Loads a real level first, so that there is a record for the refused load to drop.
    cargar("playa");
    // Ids match exactly: a different case or a trailing space is refused just like an absent name.
    for (const char* id : {"", "Playa", "atlantis", "playa "}) {
        EXPECT_FALSE(Juego::CargarDatos(id)) << id;
        EXPECT_EQ(Juego::Estado().datos, nullptr) << "no earlier record is left for the battle";
    }
    EXPECT_TRUE(h.consoleHas("CargarDatos: unknown level \"atlantis\", no battle is loaded"));
}

}  // namespace
