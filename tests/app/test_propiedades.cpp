#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Ids.h"
#include "app/Propiedades.h"

namespace {

using Lista = std::optional<std::vector<std::string>>;

struct CosteTorre {
    const char* tipo;
    int colmillos;
    Lista anterior;
};

// What the upgrade tree buys with: fang cost and prerequisites (any one of them).
const CosteTorre kCostes[] = {
    {"arco", 0, std::nullopt},
    {"arco2", 6, Lista{{"arco"}}},
    {"arco3", 28, Lista{{"arco2"}}},
    {"pinchos", 5, Lista{{"arco"}}},
    {"pinchos2", 22, Lista{{"pinchos"}}},
    {"zarzas", 33, Lista{{"pinchos"}}},
    {"catapulta", 0, std::nullopt},
    {"catapulta2", 15, Lista{{"catapulta"}}},
    {"catapulta3", 50, Lista{{"catapulta2"}}},
    {"canyon", 10, Lista{{"catapulta"}}},
    {"canyon2", 44, Lista{{"canyon"}}},
    {"lanzallamas", 49, Lista{{"canyon"}}},
    {"ballesta", 0, std::nullopt},
    {"tireless", 8, Lista{{"ballesta"}}},
    {"dragon", 30, Lista{{"tireless"}}},
    {"trabuco", 7, Lista{{"ballesta"}}},
    {"minigun", 34, Lista{{"tireless", "trabuco"}}},
    {"magia", 3, std::nullopt},
    {"hielo", 6, Lista{{"magia"}}},
    {"hielo2", 20, Lista{{"hielo"}}},
    {"hielo3", 46, Lista{{"hielo2"}}},
    {"rayo", 7, Lista{{"magia"}}},
    {"rayo2", 25, Lista{{"rayo"}}},
    {"rayo3", 49, Lista{{"rayo2"}}},
};

const std::set<std::string> kIconos = {"area", "fuego", "congelar", "veneno", "relentizar"};

TEST(PropiedadesTorre, FangCostsAndPrerequisites) {
    for (const CosteTorre& c : kCostes) {
        FichaTorre f = Global::PropiedadesTorre(c.tipo);
        ASSERT_FALSE(f.vacia()) << c.tipo;
        EXPECT_EQ(f.colmillos, c.colmillos) << c.tipo;
        EXPECT_EQ(f.anterior, c.anterior) << c.tipo;
    }
}

TEST(PropiedadesTorre, EveryCatalogueTypeHasASoundRecord) {
    for (std::string_view tipo : Ids::kTiposTorre) {
        FichaTorre f = Global::PropiedadesTorre(tipo);
        ASSERT_FALSE(f.vacia()) << tipo;
        EXPECT_GT(f.radio, 0) << tipo;
        EXPECT_TRUE(f.tierra || f.aire) << tipo;
        EXPECT_FALSE(f.danyo.mostrar().empty()) << tipo;
        EXPECT_FALSE(f.cadencia.mostrar().empty()) << tipo;
        for (const std::string& icono : f.otros) EXPECT_TRUE(kIconos.count(icono)) << tipo << " " << icono;
        if (f.anterior) {
            EXPECT_FALSE(f.anterior->empty()) << tipo;
            for (const std::string& previo : *f.anterior) {
                EXPECT_TRUE(Ids::esTipoTorre(previo)) << tipo << " needs " << previo;
                EXPECT_NE(previo, tipo);
            }
        }
    }
}

// Following prerequisites always ends at a base type: nothing is unbuyable.
TEST(PropiedadesTorre, PrerequisitesLeadBackToABaseType) {
    for (std::string_view tipo : Ids::kTiposTorre) {
        std::string actual(tipo);
        int pasos = 0;
        for (FichaTorre f = Global::PropiedadesTorre(actual); f.anterior && pasos < 24;
             f = Global::PropiedadesTorre(actual), ++pasos)
            actual = f.anterior->front();
        EXPECT_FALSE(Global::PropiedadesTorre(actual).anterior.has_value()) << tipo;
        EXPECT_LT(pasos, 24) << tipo;
    }
}

struct Mostrado {
    const char* tipo;
    const char* danyo;
    const char* cadencia;
};

// Values reach the screen as written: shortest numbers, texts with their spaces.
TEST(PropiedadesTorre, ShownValues) {
    const Mostrado casos[] = {
        {"arco", "1.6", "1.6"},           {"arco3", " 14.5", "1.2"},
        {"catapulta3", "106", "2.5"},     {"canyon", "16", "2"},
        {"lanzallamas", " 50", "ps "},    {"minigun", " 33", " ps "},
        {"rayo", " 6", "ps "},            {"rayo3", " 54", "ps "},
        {"zarzas", "0", "0"},             {"hielo3", "15", "2"},
    };
    for (const Mostrado& c : casos) {
        FichaTorre f = Global::PropiedadesTorre(c.tipo);
        EXPECT_EQ(f.danyo.mostrar(), c.danyo) << c.tipo;
        EXPECT_EQ(f.cadencia.mostrar(), c.cadencia) << c.tipo;
    }
    EXPECT_TRUE(Global::PropiedadesTorre("arco").danyo.esNumero());
    EXPECT_FALSE(Global::PropiedadesTorre("arco3").danyo.esNumero());
    EXPECT_EQ(Global::PropiedadesTorre("arco3").radio, 160);
    EXPECT_EQ(Global::PropiedadesTorre("zarzas").radio, 96);
}

TEST(PropiedadesTorre, TargetsAndEffects) {
    FichaTorre dragon = Global::PropiedadesTorre("dragon");
    EXPECT_FALSE(dragon.tierra);
    EXPECT_TRUE(dragon.aire);
    FichaTorre zarzas = Global::PropiedadesTorre("zarzas");
    EXPECT_EQ(zarzas.otros, (std::vector<std::string>{"relentizar", "veneno"}));
    EXPECT_TRUE(zarzas.tierra);
    EXPECT_FALSE(zarzas.aire);
    EXPECT_EQ(Global::PropiedadesTorre("hielo3").otros, (std::vector<std::string>{"area", "congelar"}));
    EXPECT_TRUE(Global::PropiedadesTorre("arco").otros.empty());
}

TEST(PropiedadesTorre, AnythingElseGivesTheEmptyRecord) {
    for (const char* tipo : {"heroe1", "minamagica1", "", "ARCO", "arco ", "arco4", "heroe"}) {
        FichaTorre f = Global::PropiedadesTorre(tipo);
        EXPECT_TRUE(f.vacia()) << tipo;
        EXPECT_FALSE(f.anterior.has_value()) << tipo;
        EXPECT_EQ(f.colmillos, 0) << tipo;
        EXPECT_TRUE(f.otros.empty()) << tipo;
    }
}

TEST(PropiedadesTorre, ChangingARecordLeavesLaterCallsAlone) {
    FichaTorre f = Global::PropiedadesTorre("minigun");
    f.anterior->clear();
    f.otros.push_back("fuego");
    f.colmillos = 0;
    FichaTorre g = Global::PropiedadesTorre("minigun");
    EXPECT_EQ(g.anterior, (Lista{{"tireless", "trabuco"}}));
    EXPECT_TRUE(g.otros.empty());
    EXPECT_EQ(g.colmillos, 34);
}

TEST(PropiedadesMagia, FangCostsByLevel) {
    const struct {
        const char* clave;
        int colmillos[4];
    } casos[] = {
        {"heroe", {0, 14, 28, 40}},
        {"meteoritos", {0, 13, 25, 38}},
        {"mina", {0, 12, 23, 35}},
        {"tiempo", {5, 15, 30, 45}},
    };
    for (const auto& c : casos) {
        for (int nivel = 1; nivel <= 4; ++nivel) {
            FichaMagia f = Global::PropiedadesMagia(c.clave, nivel);
            ASSERT_FALSE(f.vacia()) << c.clave << " " << nivel;
            EXPECT_EQ(f.colmillos, c.colmillos[nivel - 1]) << c.clave << " " << nivel;
            for (const std::string& icono : f.otros) EXPECT_TRUE(kIconos.count(icono)) << c.clave << " " << icono;
        }
    }
}

// "" where a value does not apply: shown as an empty text, never as "0".
TEST(PropiedadesMagia, ValuesThatDoNotApplyAreEmptyTexts) {
    for (int nivel = 1; nivel <= 4; ++nivel) {
        FichaMagia tiempo = Global::PropiedadesMagia("tiempo", nivel);
        EXPECT_FALSE(tiempo.cantidad.esNumero());
        EXPECT_EQ(tiempo.cantidad.mostrar(), "");
        EXPECT_EQ(tiempo.radio.mostrar(), "");
        EXPECT_EQ(tiempo.cadencia.mostrar(), std::to_string(2 * nivel));
        for (const char* clave : {"meteoritos", "mina"}) {
            FichaMagia f = Global::PropiedadesMagia(clave, nivel);
            EXPECT_EQ(f.cadencia.mostrar(), "") << clave << " " << nivel;
            EXPECT_TRUE(f.cantidad.esNumero()) << clave << " " << nivel;
            EXPECT_TRUE(f.radio.esNumero()) << clave << " " << nivel;
        }
        EXPECT_EQ(Global::PropiedadesMagia("heroe", nivel).cadencia.mostrar(), nivel == 1 ? "" : "2");
    }
    FichaMagia meteoritos = Global::PropiedadesMagia("meteoritos", 4);
    EXPECT_EQ(meteoritos.cantidad.mostrar(), "11");
    EXPECT_EQ(meteoritos.radio.mostrar(), "128");
    EXPECT_EQ(meteoritos.danyo, 250);
    EXPECT_EQ(Global::PropiedadesMagia("mina", 4).danyo, 972);
    EXPECT_FALSE(Global::PropiedadesMagia("mina", 1).aire);
    EXPECT_FALSE(Global::PropiedadesMagia("heroe", 1).aire);
    EXPECT_TRUE(Global::PropiedadesMagia("heroe", 2).aire);
}

TEST(PropiedadesMagia, AnythingElseGivesTheEmptyRecord) {
    const struct {
        const char* clave;
        int nivel;
    } casos[] = {{"heroe", 0}, {"heroe", 5}, {"tiempo", -1}, {"mina", 100},
                 {"rayo", 1},  {"", 1},      {"heroeolvidado", 1}, {"Heroe", 2}};
    for (const auto& c : casos) {
        FichaMagia f = Global::PropiedadesMagia(c.clave, c.nivel);
        EXPECT_TRUE(f.vacia()) << c.clave << " " << c.nivel;
        EXPECT_EQ(f.colmillos, 0);
        EXPECT_TRUE(f.otros.empty());
    }
}

TEST(PropiedadesMagia, ChangingARecordLeavesLaterCallsAlone) {
    FichaMagia f = Global::PropiedadesMagia("tiempo", 3);
    f.otros.clear();
    f.cadencia = 99;
    FichaMagia g = Global::PropiedadesMagia("tiempo", 3);
    EXPECT_EQ(g.otros, std::vector<std::string>{"relentizar"});
    EXPECT_EQ(g.cadencia.mostrar(), "6");
}

TEST(Valor, ShortestNumberOrTextAsWritten) {
    EXPECT_EQ(Valor(1.6).mostrar(), "1.6");
    EXPECT_EQ(Valor(25).mostrar(), "25");
    EXPECT_EQ(Valor(106.0).mostrar(), "106");
    EXPECT_EQ(Valor(0.1 + 0.2).mostrar(), "0.3");
    EXPECT_EQ(Valor(" 14.5").mostrar(), " 14.5");
    EXPECT_EQ(Valor("").mostrar(), "");
    EXPECT_EQ(Valor().mostrar(), "");
    EXPECT_NE(Valor(6), Valor(" 6"));
}

}  // namespace
