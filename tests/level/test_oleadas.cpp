// Wave templates: reading them, choosing alternatives, rolling positions, and the generator
// beyond the templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "engine/testing.h"
#include "level/Niveles.h"
#include "level/Oleadas.h"

namespace {

using engine::testing::Harness;
using Juego::Oleada;
using Juego::PlantillaOleada;
using ::testing::ElementsAre;

// Tests that count draws end their script with 77 and then call siguiente(100): 77 comes back only
// if the code under test used exactly the draws before it. GoogleTest builds a new fixture, and so
// a new Harness, for each test.
class OleadasTest : public ::testing::Test {
protected:
    Harness h;
    void guion(std::vector<int> tiradas) { h.runtime().scriptRandom(std::move(tiradas)); }
    // The next unscripted-by-the-test draw: tells how many scripted draws were used.
    int siguiente(int n) { return engine::random(n); }
};

// What each kind costs the generator's budget (its kind-value table, read back by kind).
int valor(const Oleada& o) {
    // Written out here, not read from the code under test, so a changed cost makes a test fail.
    // test_plantillas.cpp holds the same values.
    static const std::map<std::string, int> valores = {
        {"golemmagma", 1000}, {"golem", 250},      {"ogroarmor", 160}, {"undeadchaman", 100}, {"dragon", 90},
        {"ogro", 80},         {"orcoarmor", 50},   {"insecto", 21},    {"orco", 20},          {"bloodchaman", 15},
        {"gargola", 6},       {"javaliarmor", 5},  {"cuervo", 4},      {"goblin", 3},         {"javali", 1}};
    int v = 0;
    // at() throws for a kind the table lacks, so the test fails instead of counting it as 0.
    for (const auto& t : o) v += valores.at(t);
    return v;
}

// Bars part the alternatives; each is a count and a base kind, then after a colon its
// substitutions as kind, percent and uses.
TEST_F(OleadasTest, ReadsTemplatesAndChains) {
    auto e = Juego::LeerEntrada("9 javali | 5 javali: javaliarmor 99 x1 | 3 goblin | 3 javali: goblin 99 x1, javaliarmor 99 x1");
    ASSERT_EQ(e.alternativas.size(), 4u);
    EXPECT_EQ(e.alternativas[0], (PlantillaOleada{9, "javali", {}}));
    EXPECT_EQ(e.alternativas[1], (PlantillaOleada{5, "javali", {{"javaliarmor", 99, 1}}}));
    EXPECT_EQ(e.alternativas[3], (PlantillaOleada{3, "javali", {{"goblin", 99, 1}, {"javaliarmor", 99, 1}}}));

    for (const char* mala : {"", "javali", "x javali", "3 javali: goblin", "3 javali: goblin 99", "3 javali: goblin 99 2",
                             "3 javali | ", "3 java li"})
        EXPECT_THROW(Juego::LeerEntrada(mala), std::invalid_argument) << mala;
}

// Rows stand before the colon and columns after it, and either may be a range: "4-5: 18" gives
// (18, 4) and (18, 5), column first.
TEST_F(OleadasTest, ReadsCellListsByRows) {
    std::vector<std::pair<int, int>> leidas;
    for (const auto& c : Juego::LeerCeldas("2: 11-13, 18; 4-5: 18")) leidas.emplace_back(c.i, c.j);
    EXPECT_THAT(leidas, ElementsAre(std::pair{11, 2}, std::pair{12, 2}, std::pair{13, 2}, std::pair{18, 2},
                                    std::pair{18, 4}, std::pair{18, 5}));
    EXPECT_TRUE(Juego::LeerCeldas("").empty());
    // A number past the map (a range of it would run for billions of cells) is refused too.
    for (const char* mala : {"1", "1: x", "1: 2-", "a-3: 1", "1: 100", "1: 1-2147483647", "0-99999: 1", "1: -3"})
        EXPECT_THROW(Juego::LeerCeldas(mala), std::invalid_argument) << mala;
}

TEST_F(OleadasTest, CoinFlipsChooseTheAlternative) {
    auto cadena = Juego::LeerEntrada("1 javali | 2 javali | 3 javali | 4 javali");
    // A 2 on flip n takes alternative n; all 1s take the last. No flip beyond n - 1.
    const std::vector<std::pair<std::vector<int>, int>> casos = {
        {{2}, 1}, {{1, 2}, 2}, {{1, 1, 2}, 3}, {{1, 1, 1}, 4}};
    for (const auto& [tiradas, cantidad] : casos) {
        // The binding is const, so a copy takes the 77. One flip too many would swallow it; one
        // too few would leave a 1 or a 2 in front of it.
        auto t = tiradas;
        t.push_back(77);
        guion(t);
        EXPECT_EQ(Juego::ElegirAlternativa(cadena).cantidad, cantidad);
        EXPECT_EQ(siguiente(100), 77) << "draws left over for alternative " << cantidad;
    }
    guion({77});
    EXPECT_EQ(Juego::ElegirAlternativa(Juego::LeerEntrada("6 goblin")).cantidad, 6);
    EXPECT_EQ(siguiente(100), 77) << "a single template flips no coin";
}

TEST_F(OleadasTest, RollTestsSubstitutionsInOrderAndSpendsUses) {
    PlantillaOleada p{4, "javali", {{"goblin", 50, 1}, {"cuervo", 30, 5}}};
    // position 1: goblin wins (40 <= 50); 2: goblin spent, no draw; cuervo loses (31 > 30);
    // 3: cuervo wins (30); 4: cuervo loses (90).
    guion({40, 31, 30, 90, 77});
    EXPECT_THAT(Juego::TirarPlantilla(p), ElementsAre("goblin", "javali", "cuervo", "javali"));
    EXPECT_EQ(siguiente(100), 77);
    // TirarPlantilla counts the uses down in the template it is given, so rolling the same object
    // again would start from what is left.
    EXPECT_EQ(p.sustituciones[0].usos, 0);
    EXPECT_EQ(p.sustituciones[1].usos, 4);

    // A losing draw leaves the position to the next rule and keeps the rule's uses.
    PlantillaOleada q{2, "orco", {{"ogro", 10, 1}, {"goblin", 99, 1}}};
    // Position 1: ogro loses (50 > 10), goblin wins (5 <= 99) and is spent. Position 2: ogro just
    // loses (11 > 10), and with goblin spent the base orco stays.
    guion({50, 5, 11, 100, 77});
    EXPECT_THAT(Juego::TirarPlantilla(q), ElementsAre("goblin", "orco"));
    EXPECT_EQ(q.sustituciones[0].usos, 1);
}

TEST_F(OleadasTest, PlayaWavesFollowTheirTemplates) {
    const auto& playa = *Juego::BuscarNivel("playa");
    int conOrcoPrimero = 0;
    for (std::uint64_t semilla = 1; semilla <= 200; ++semilla) {
        h.runtime().seedRandom(semilla);
        // Wave 21 is index 20. The roll spends uses, so it works on a copy: the catalogue stays as
        // it was and each seed starts with full uses.
        auto w21 = Juego::ElegirAlternativa(playa.plantillas[20]);
        Oleada o21 = Juego::TirarPlantilla(w21);
        ASSERT_EQ(o21.size(), 18u);
        const auto armados = std::count(o21.begin(), o21.end(), "javaliarmor");
        EXPECT_LE(armados, 5);
        EXPECT_EQ(std::count(o21.begin(), o21.end(), "cuervo"), 18 - armados);

        auto w24 = Juego::ElegirAlternativa(playa.plantillas[23]);
        Oleada o24 = Juego::TirarPlantilla(w24);
        ASSERT_EQ(o24.size(), 13u);
        EXPECT_LE(std::count(o24.begin(), o24.end(), "orco"), 1);
        conOrcoPrimero += o24[0] == "orco";
    }
    // A first rule of 99 percent would win position 1 in about 198 of 200 rolls, so 190 leaves
    // room for chance. The seeds are fixed, so the count doesn't vary from run to run.
    EXPECT_GT(conOrcoPrimero, 190);
}

// The budgets sit on the edges of each band: a kind's own value and one below the next kind's. The
// bands don't simply follow the values: 7 to 14 give a goblin worth 3, though gargola, javaliarmor
// and cuervo cost more and would fit.
TEST_F(OleadasTest, KindValueTable) {
    const std::vector<std::tuple<int, const char*, int>> casos = {
        {100000, "golemmagma", 1000}, {1000, "golemmagma", 1000}, {999, "golem", 250}, {250, "golem", 250},
        {249, "ogroarmor", 160},      {160, "ogroarmor", 160},    {159, "undeadchaman", 100},
        {100, "undeadchaman", 100},   {99, "dragon", 90},         {90, "dragon", 90},  {89, "ogro", 80},
        {80, "ogro", 80},             {79, "orcoarmor", 50},      {50, "orcoarmor", 50}, {49, "insecto", 21},
        {21, "insecto", 21},          {20, "orco", 20},           {19, "bloodchaman", 15}, {15, "bloodchaman", 15},
        {14, "goblin", 3},            {7, "goblin", 3},           {6, "gargola", 6},   {5, "javaliarmor", 5},
        {4, "cuervo", 4},             {3, "goblin", 3},           {2, "javali", 1},    {1, "javali", 1}};
    for (auto [v, tipo, quita] : casos) {
        EXPECT_EQ(Juego::TipoPorValor(v), std::make_pair(std::string(tipo), quita)) << v;
        guion({1});   // no lowering
        EXPECT_EQ(Juego::CriaturaPorValor(v), std::make_pair(std::string(tipo), quita)) << v;
    }
    // A lowered pick draws 1..v-1; a budget of 1 is raised to 2 first and still gives 1.
    guion({4, 1});
    // Raised to 2, the budget leaves 1..1 for the second draw, and the pick is made on 2 - 1 = 1.
    // Unraised, the range 1..v-1 would be empty.
    EXPECT_EQ(Juego::CriaturaPorValor(1), std::make_pair(std::string("javali"), 1));
    guion({4, 1, 77});
    EXPECT_EQ(Juego::CriaturaPorValor(300).first, "golem") << "300 - 1 = 299";
    EXPECT_EQ(siguiente(100), 77);
    guion({4, 294});
    EXPECT_EQ(Juego::CriaturaPorValor(300).first, "gargola") << "300 - 294 = 6";
}

TEST_F(OleadasTest, BudgetTable) {
    const std::vector<std::pair<const char*, int>> bases = {
        {"playa", 6},  {"marisma", 12}, {"pantano", 22}, {"paso", 16}, {"mina", 26},   {"ruinas", 18},
        {"ciudad", 24}, {"muro", 35},   {"fuerte", 25},  {"isla", 50}, {"arbol", 55}, {"templo", 110},
        {"", 1},        {"Playa", 1},   {"atlantis", 1}};
    // Ids match by exact case, and one that isn't known falls back to 1 instead of failing. That
    // is why "atlantis" serves below as a level whose budget is the wave number itself.
    for (auto [id, base] : bases) EXPECT_EQ(Juego::PresupuestoBase(id), base) << id;
}

TEST_F(OleadasTest, GeneratedWavesWithoutLowering) {
    auto sinRebaja = [&](std::string_view nivel, int k) {
        guion(std::vector<int>(200, 1));
        return Juego::GenerarOleada(nivel, k);
    };
    // 6 x 26 = 156: undeadchaman takes 100, orcoarmor 50 of the 56 left, gargola the last 6.
    EXPECT_THAT(sinRebaja("playa", 26), ElementsAre("undeadchaman", "orcoarmor", "gargola"));   // 156
    EXPECT_THAT(sinRebaja("atlantis", 10), ElementsAre("goblin", "goblin", "cuervo"));
    EXPECT_THAT(sinRebaja("atlantis", 7), ElementsAre("goblin", "cuervo"));
    EXPECT_THAT(sinRebaja("playa", 1), ElementsAre("gargola"));
    EXPECT_THAT(sinRebaja("atlantis", 2), ElementsAre("javali", "javali"));
    EXPECT_EQ(sinRebaja("templo", 100), Oleada(11, "golemmagma"));
    // 110 x 51 = 5610: five golemmagma leave 610, two golem 110, undeadchaman 10; then goblin
    // leaves 7, goblin 4, and cuervo ends it at 0.
    EXPECT_THAT(sinRebaja("templo", 51),
                ElementsAre("golemmagma", "golemmagma", "golemmagma", "golemmagma", "golemmagma", "golem", "golem",
                            "undeadchaman", "goblin", "goblin", "cuervo"));
}

TEST_F(OleadasTest, GeneratedWavesSpendTheWholeBudget) {
    for (std::uint64_t semilla = 1; semilla <= 30; ++semilla) {
        h.runtime().seedRandom(semilla);
        for (auto [nivel, k] : std::vector<std::pair<const char*, int>>{
                 {"playa", 26}, {"playa", 50}, {"mina", 77}, {"templo", 100}, {"nada", 3}, {"isla", 31}}) {
            Oleada o = Juego::GenerarOleada(nivel, k);
            // Lowering changes which kinds come out but not their sum: a pick never costs more
            // than what is left, and picking goes on until nothing is. So the total is base times
            // wave for every seed.
            EXPECT_EQ(valor(o), Juego::PresupuestoBase(nivel) * k) << nivel << " " << k << " seed " << semilla;
        }
    }
}

TEST_F(OleadasTest, SameSeedSameWaves) {
    // Every draw follows the one seeding in a fixed order. The chosen templates are copies, so a
    // second run finds the catalogue's uses untouched.
    auto tirarTodo = [&](std::uint64_t semilla) {
        h.runtime().seedRandom(semilla);
        std::vector<Oleada> todo;
        for (const auto& f : Juego::Catalogo()) {
            std::vector<PlantillaOleada> elegidas;
            for (const auto& e : f.plantillas) elegidas.push_back(Juego::ElegirAlternativa(e));
            for (auto& p : elegidas) todo.push_back(Juego::TirarPlantilla(p));
            todo.push_back(Juego::GenerarOleada(f.id, 60));
        }
        return todo;
    };
    EXPECT_EQ(tirarTodo(42), tirarTodo(42));
    // Guards against waves that ignore the seed, which would pass the line above.
    EXPECT_NE(tirarTodo(42), tirarTodo(43));
}

}  // namespace
