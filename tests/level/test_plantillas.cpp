// Every level's wave templates keep to the rules of the catalogue: how many there are, the
// wave where each kind first appears, the last template, the chains, and the limits of each
// template. Difficulty grows with the wave and from level to level.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <set>

#include "battle/CatalogoCriaturas.h"
#include "level/Niveles.h"

namespace {

using Juego::EntradaOleada;
using Juego::PlantillaOleada;

// What the catalogue must hold for one level, written down apart from it. A deliberate change to a
// level's templates has to be made here too, or the test below fails.
struct Reglas {
    const char* id;
    // Also the bound of the wave loop below, which indexes the level's templates by it.
    int plantillas;
    // kind -> first wave naming it; `true` where only some alternatives of that wave name it
    std::map<std::string, std::pair<int, bool>> primeras;
    // The last wave in LeerEntrada's notation, compared after parsing, so spacing and spelling of
    // the text itself don't matter.
    const char* ultima;
    // Waves with more than one alternative, keyed from 1. A wave that isn't listed must have
    // exactly one.
    std::map<int, const char*> cadenas;
};

// Built on the first call and shared from then on. In playa, goblin is {3, true} because wave 3 is
// "1 goblin | 4 javali" and only one of the two names it; orco is {24, false} because the whole of
// wave 24 does.
const std::vector<Reglas>& reglas() {
    static const std::vector<Reglas> r = {
        {"playa", 25,
         {{"javali", {1, false}}, {"goblin", {3, true}}, {"javaliarmor", {5, true}}, {"cuervo", {10, false}},
          {"orco", {24, false}}},
         "8 javaliarmor: orco 99 x3",
         {{3, "1 goblin | 4 javali"},
          {4, "5 javali | 2 javali: goblin 99 x1"},
          {5, "5 javali | 1 javaliarmor"},
          {6, "6 javali | 2 javali: javaliarmor 99 x1 | 2 goblin"},
          {7, "7 javali | 3 javali: javaliarmor 99 x1 | 3 javali: goblin 99 x2"},
          {8, "8 javali | 4 javali: javaliarmor 99 x1 | 4 javali: goblin 99 x2 | 2 goblin: javaliarmor 99 x1"},
          {9, "9 javali | 5 javali: javaliarmor 99 x1 | 3 goblin | 3 javali: goblin 99 x1, javaliarmor 99 x1"}}},
        {"marisma", 30,
         {{"javali", {1, false}}, {"javaliarmor", {3, true}}, {"goblin", {4, false}}, {"cuervo", {12, false}},
          {"orco", {13, false}}, {"bloodchaman", {27, false}}},
         "15 orco: bloodchaman 55 x3, cuervo 45 x5",
         {{3, "5 javali | 1 javaliarmor"}}},
        {"pantano", 30,
         {{"javali", {1, true}}, {"goblin", {1, true}}, {"javaliarmor", {2, true}}, {"cuervo", {12, false}},
          {"orco", {13, false}}, {"bloodchaman", {18, false}}, {"gargola", {20, false}}, {"orcoarmor", {23, false}}},
         "15 orcoarmor: gargola 50 x5",
         {{1, "3 javali | 1 goblin"}, {2, "4 javali | 1 javaliarmor"}}},
        {"paso", 35,
         {{"cuervo", {1, false}}, {"javali", {2, false}}, {"goblin", {2, false}}, {"javaliarmor", {5, false}},
          {"bloodchaman", {11, false}}, {"orco", {13, false}}, {"orcoarmor", {14, false}}, {"gargola", {15, false}},
          {"ogro", {18, false}}},
         "6 ogro", {}},
        {"mina", 40,
         {{"cuervo", {1, false}}, {"javali", {2, false}}, {"goblin", {2, false}}, {"javaliarmor", {4, false}},
          {"bloodchaman", {7, false}}, {"orco", {8, false}}, {"orcoarmor", {14, false}}, {"gargola", {15, false}},
          {"ogro", {17, false}}, {"ogroarmor", {24, false}}},
         "20 gargola",
         {{3, "12 javali | 4 goblin"}, {4, "6 javali: javaliarmor 50 x1 | 3 javaliarmor"}}},
        {"ruinas", 25,
         {{"goblin", {1, false}}, {"javaliarmor", {2, false}}, {"javali", {4, false}}, {"bloodchaman", {7, false}},
          {"orco", {8, false}}, {"cuervo", {9, false}}, {"gargola", {10, false}}, {"ogro", {10, false}},
          {"orcoarmor", {14, false}}, {"insecto", {15, false}}, {"ogroarmor", {18, false}}},
         "15 orco: orcoarmor 50 x5, insecto 70 x3, ogroarmor 90 x2", {}},
        {"ciudad", 30,
         {{"javali", {1, false}}, {"javaliarmor", {1, false}}, {"goblin", {1, false}}, {"bloodchaman", {3, false}},
          {"orco", {4, false}}, {"cuervo", {6, false}}, {"gargola", {6, false}}, {"ogro", {9, false}},
          {"orcoarmor", {13, false}}, {"insecto", {14, false}}, {"ogroarmor", {23, false}},
          {"undeadchaman", {25, false}}},
         "10 orco: ogroarmor 50 x2, orcoarmor 50 x2, undeadchaman 50 x2", {}},
        {"muro", 40,
         {{"javali", {1, false}}, {"orco", {1, false}}, {"bloodchaman", {2, false}}, {"goblin", {3, false}},
          {"javaliarmor", {4, false}}, {"orcoarmor", {6, false}}, {"cuervo", {7, false}}, {"ogro", {7, false}},
          {"gargola", {9, false}}, {"undeadchaman", {14, false}}, {"ogroarmor", {18, false}},
          {"insecto", {19, false}}, {"golem", {30, false}}},
         "7 golem: goblin 99 x2", {}},
        {"fuerte", 35,
         {{"javaliarmor", {1, false}}, {"goblin", {1, false}}, {"orco", {1, false}}, {"bloodchaman", {3, false}},
          {"ogro", {4, false}}, {"cuervo", {5, false}}, {"gargola", {6, false}}, {"insecto", {6, false}},
          {"orcoarmor", {7, false}}, {"ogroarmor", {7, false}}, {"undeadchaman", {9, false}}, {"golem", {16, false}},
          {"dragon", {20, false}}},
         "20 cuervo: gargola 50 x7, dragon 50 x5, insecto 50 x4", {}},
        {"isla", 30,
         {{"orco", {1, false}}, {"goblin", {2, false}}, {"bloodchaman", {2, false}}, {"javaliarmor", {3, false}},
          {"orcoarmor", {5, false}}, {"cuervo", {6, false}}, {"ogroarmor", {9, false}}, {"ogro", {10, false}},
          {"insecto", {13, false}}, {"undeadchaman", {14, false}}, {"dragon", {17, false}}, {"golem", {20, false}},
          {"golemmagma", {25, false}}},
         "4 dragon: golemmagma 50 x1", {}},
        {"arbol", 40,
         {{"cuervo", {1, false}}, {"gargola", {1, false}}, {"javaliarmor", {2, false}}, {"goblin", {2, false}},
          {"orco", {2, false}}, {"orcoarmor", {3, false}}, {"insecto", {6, false}}, {"bloodchaman", {8, false}},
          {"ogro", {13, false}}, {"ogroarmor", {17, false}}, {"undeadchaman", {20, false}}, {"dragon", {22, false}},
          {"golem", {25, false}}, {"golemmagma", {34, false}}},
         "2 golemmagma", {}},
        {"templo", 50,
         {{"orco", {1, false}}, {"orcoarmor", {1, false}}, {"bloodchaman", {2, false}}, {"ogro", {3, false}},
          {"gargola", {4, false}}, {"insecto", {4, false}}, {"ogroarmor", {5, false}}, {"undeadchaman", {6, false}},
          {"javaliarmor", {7, false}}, {"golem", {9, false}}, {"cuervo", {11, false}}, {"goblin", {19, false}},
          {"dragon", {20, false}}, {"golemmagma", {23, false}}},
         "5 golemmagma", {}},
    };
    return r;
}

// A set, so a template adds at most one to a kind's count below, however often it names the kind.
// Rules count whatever their chance of winning.
std::set<std::string> nombra(const PlantillaOleada& p) {
    std::set<std::string> s{p.base};
    for (const auto& r : p.sustituciones) s.insert(r.tipo);
    return s;
}

// Exact mean of a rolled template's generator value, over every outcome of its draws.
double valorEsperado(const PlantillaOleada& p) {
    // The costs the wave generator charges, repeated from test_oleadas.cpp; both tables have to
    // change together.
    static const std::map<std::string, int> v = {
        {"golemmagma", 1000}, {"golem", 250},     {"ogroarmor", 160}, {"undeadchaman", 100}, {"dragon", 90},
        {"ogro", 80},         {"orcoarmor", 50},  {"insecto", 21},    {"orco", 20},          {"bloodchaman", 15},
        {"gargola", 6},       {"javaliarmor", 5}, {"cuervo", 4},      {"goblin", 3},         {"javali", 1}};
    using Usos = std::array<int, 4>;
    // Maps the uses left of each rule to the probability of standing there before the current
    // position. Rolls that end with the same uses left share one entry, so the work grows with the
    // distinct states and not with the number of possible rolls.
    std::map<Usos, double> estados;
    Usos inicio{};
    // Relies on a template having at most four rules, the size of Usos and the limit checked in
    // the test below. Slots without a rule stay 0.
    for (std::size_t n = 0; n < p.sustituciones.size(); ++n) inicio[n] = p.sustituciones[n].usos;
    estados[inicio] = 1;
    double total = 0;
    for (int pos = 0; pos < p.cantidad; ++pos) {
        std::map<Usos, double> siguientes;
        for (const auto& [usos, prob] : estados) {
            // The probability that no rule tried so far has won this position. With goblin 50 and
            // cuervo 30 on a javali base, goblin gets 0.5, cuervo 0.5 x 0.3 = 0.15 and javali the
            // remaining 0.35, a mean of 1.5 + 0.6 + 0.35 = 2.45.
            double queda = prob;
            for (std::size_t n = 0; n < p.sustituciones.size(); ++n) {
                // A spent rule takes no draw in TirarPlantilla either, so the next rule gets its
                // full chance.
                if (usos[n] <= 0) continue;
                const double gana = queda * p.sustituciones[n].probabilidad / 100.0;
                Usos u = usos;
                --u[n];
                // Added, not assigned, because several states can lead to the same uses left.
                siguientes[u] += gana;
                total += gana * v.at(p.sustituciones[n].tipo);
                queda -= gana;
            }
            // When the base stays, no use is spent, so the state carries over unchanged.
            siguientes[usos] += queda;
            total += queda * v.at(p.base);
        }
        estados = std::move(siguientes);
    }
    // For "2 javali: goblin 99 x1", position 1 adds 2.98 and position 2 adds 0.99 + 0.0298, as the
    // goblin is nearly always spent by then: 3.9998 in all.
    return total;
}

// A chain's mean over its coin flips: 1/2, 1/4, ... and the last alternative the rest.
double valorEsperado(const EntradaOleada& e) {
    double total = 0, resto = 1;
    for (std::size_t n = 0; n < e.alternativas.size(); ++n) {
        // The last alternative takes all that remains, so the weights sum to 1: three alternatives
        // weigh 1/2, 1/4, 1/4, and a single one weighs 1. Playa's wave 3, "1 goblin | 4 javali",
        // comes to 3 / 2 + 4 / 2 = 3.5.
        const double peso = n + 1 < e.alternativas.size() ? resto / 2 : resto;
        total += peso * valorEsperado(e.alternativas[n]);
        resto -= peso;
    }
    return total;
}

TEST(Plantillas, EveryLevelKeepsToTheCatalogueRules) {
    // The percentages a rule may use. With 99 the highest, each rule leaves at least one chance in
    // a hundred to the next rule or the base.
    const std::set<int> probabilidades = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 75, 80, 90, 99};
    const auto& criaturas = Fabrica::TiposCriatura();
    std::set<std::string> todas;
    // Makes a level added to the catalogue fail here until it has its rules above.
    ASSERT_EQ(Juego::Catalogo().size(), reglas().size());
    for (const auto& r : reglas()) {
        SCOPED_TRACE(r.id);
        const Juego::FichaNivel* f = Juego::BuscarNivel(r.id);
        ASSERT_NE(f, nullptr);
        // ASSERT and not EXPECT, since the loop below would read past the end of a shorter list.
        // It ends the whole test, so later levels go unchecked until this one is right.
        ASSERT_EQ(static_cast<int>(f->plantillas.size()), r.plantillas);

        std::map<std::string, int> vista;         // first wave naming the kind
        std::map<std::string, bool> soloAlguna;   // that wave names it in some alternatives only
        for (int k = 1; k <= r.plantillas; ++k) {
            SCOPED_TRACE("wave " + std::to_string(k));
            const auto& e = f->plantillas[static_cast<std::size_t>(k - 1)];
            auto cadena = r.cadenas.find(k);
            if (cadena != r.cadenas.end()) {
                const auto esperada = Juego::LeerEntrada(cadena->second);
                ASSERT_EQ(e.alternativas.size(), esperada.alternativas.size());
                for (std::size_t n = 0; n < e.alternativas.size(); ++n)
                    EXPECT_EQ(e.alternativas[n], esperada.alternativas[n]);
            } else {
                ASSERT_EQ(e.alternativas.size(), 1u) << "chains stand only where the catalogue has them";
            }
            // How many of this wave's alternatives name each kind; equal to the number of
            // alternatives when all of them do.
            std::map<std::string, int> cuantas;
            for (const auto& p : e.alternativas) {
                EXPECT_GE(p.cantidad, 1);
                EXPECT_LE(p.cantidad, 20);
                EXPECT_LE(p.sustituciones.size(), 4u);
                EXPECT_NE(std::find(criaturas.begin(), criaturas.end(), p.base), criaturas.end()) << p.base;
                std::set<std::string> usadas;
                for (const auto& s : p.sustituciones) {
                    EXPECT_NE(std::find(criaturas.begin(), criaturas.end(), s.tipo), criaturas.end()) << s.tipo;
                    // Replacing the base with itself would spend uses and change nothing in the
                    // wave.
                    EXPECT_NE(s.tipo, p.base);
                    // insert() reports false in second when the kind already has a rule in this
                    // template.
                    EXPECT_TRUE(usadas.insert(s.tipo).second) << s.tipo << " twice";
                    EXPECT_TRUE(probabilidades.count(s.probabilidad)) << s.probabilidad;
                    EXPECT_GE(s.usos, 1);
                    EXPECT_LE(s.usos, 15);
                }
                for (const auto& t : nombra(p)) ++cuantas[t];
            }
            for (const auto& [t, n] : cuantas) {
                todas.insert(t);
                // emplace only succeeds the first time a kind turns up, and waves run upwards, so
                // k is its first wave and the flag is set for that wave alone. For playa's
                // javaliarmor in wave 5, 1 of 2 alternatives gives true.
                if (vista.emplace(t, k).second) soloAlguna[t] = n < static_cast<int>(e.alternativas.size());
            }
        }
        std::map<std::string, std::pair<int, bool>> primeras;
        for (const auto& [t, k] : vista) primeras[t] = {k, soloAlguna[t]};
        // Comparing whole maps catches a kind that is missing or extra as well as one that comes
        // too early or too late.
        EXPECT_EQ(primeras, r.primeras);
        const auto ultima = Juego::LeerEntrada(r.ultima);
        EXPECT_EQ(f->plantillas.back().alternativas, ultima.alternativas);
    }
    // Every kind named was checked against criaturas above, so comparing the sizes is enough to
    // show that none is left out.
    EXPECT_EQ(todas.size(), criaturas.size()) << "every creature kind appears somewhere";
}

// Works on exact means, not on sampled waves, so it needs no seed and no allowance for chance. It
// also depends on the catalogue's order, since each level is measured against the one before it.
TEST(Plantillas, DifficultyGrowsWithTheWavesAndTheLevels) {
    double anterior = 0;
    for (const auto& f : Juego::Catalogo()) {
        SCOPED_TRACE(f.id);
        std::vector<double> valores;
        for (const auto& e : f.plantillas) valores.push_back(valorEsperado(e));
        // The 0.0 matters: accumulate sums in the type of its start value, and a plain 0 would cut
        // every partial sum to an integer.
        const double primeras = std::accumulate(valores.begin(), valores.begin() + 5, 0.0) / 5;
        const double ultimas = std::accumulate(valores.end() - 5, valores.end(), 0.0) / 5;
        EXPECT_GT(ultimas, 4 * primeras) << "a level's last waves outweigh its first ones";
        // Every level has at least 25 templates: compare their first 25 from level to level.
        const double media = std::accumulate(valores.begin(), valores.begin() + 25, 0.0) / 25;
        // At least 5 percent above the level before. The first level is compared with 0, so any
        // positive mean passes.
        EXPECT_GT(media, anterior * 1.05) << "harder than the level before";
        anterior = media;
    }
}

}  // namespace
