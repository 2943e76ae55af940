// The tower and spell property tables: every row as the upgrade tree and the tower menu show it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Propiedades.h"

namespace {

using Lista = std::optional<std::vector<std::string>>;
using Iconos = std::vector<std::string>;
// Marks a tower that upgrades from nothing, such as arco. An optional without a value is not equal
// to one holding an empty vector, so the two cases stay apart.
const Lista kSin = std::nullopt;
// Several names may be given, as minigun does with tireless and trabuco, and their order counts
// when the vectors are compared.
Lista de(std::vector<std::string> v) { return Lista{std::move(v)}; }

// One expected row, filled by position, so a field inserted in the middle shifts the values of
// every row. A Valor takes a number or a text and the literal decides which: arco's danyo 1.6 is a
// number, arco3's " 14.5" a text.
struct FilaTorre {
    const char* tipo;
    Lista anterior;
    int colmillos;
    Valor danyo;
    int radio;
    Valor cadencia;
    bool tierra, aire;
    Iconos otros;
};

// The tower types, row by row as designed. Texts with a leading space are shown with it.
const FilaTorre kTorres[] = {
    {"arco", kSin, 0, 1.6, 96, 1.6, true, true, {}},
    {"arco2", de({"arco"}), 6, 4.5, 128, 1.5, true, true, {}},
    {"arco3", de({"arco2"}), 28, " 14.5", 160, 1.2, true, true, {}},
    {"pinchos", de({"arco"}), 5, 8, 96, 2.4, true, false, {"veneno"}},
    {"pinchos2", de({"pinchos"}), 22, 24, 96, 2.4, true, false, {"veneno"}},
    {"zarzas", de({"pinchos"}), 33, 0, 96, 0, true, false, {"relentizar", "veneno"}},
    {"catapulta", kSin, 0, 7.3, 96, 2.5, true, false, {"area"}},
    {"catapulta2", de({"catapulta"}), 15, 27, 128, 2.5, true, false, {"area"}},
    {"catapulta3", de({"catapulta2"}), 50, 106, 160, 2.5, true, false, {"area"}},
    {"canyon", de({"catapulta"}), 10, 16, 112, 2, true, false, {"area"}},
    {"canyon2", de({"canyon"}), 44, 64, 128, 2, true, false, {"area"}},
    {"lanzallamas", de({"canyon"}), 49, " 50", 96, "ps ", true, false, {"area", "fuego"}},
    {"ballesta", kSin, 0, 2.6, 96, 1.8, true, true, {}},
    {"tireless", de({"ballesta"}), 8, 7.4, 128, 1.7, true, true, {}},
    {"dragon", de({"tireless"}), 30, 24, 176, 1.2, false, true, {}},
    {"trabuco", de({"ballesta"}), 7, 10, 104, 1.6, true, false, {}},
    {"minigun", de({"tireless", "trabuco"}), 34, " 33", 112, " ps ", true, false, {}},
    {"magia", kSin, 3, 4, 96, 2, true, true, {}},
    {"rayo", de({"magia"}), 7, " 6", 96, "ps ", true, true, {}},
    {"rayo2", de({"rayo"}), 25, " 18", 112, "ps ", true, true, {"area"}},
    {"rayo3", de({"rayo2"}), 49, " 54", 128, "ps ", true, true, {"area"}},
    {"hielo", de({"magia"}), 6, 10, 96, 2, true, true, {"congelar"}},
    {"hielo2", de({"hielo"}), 20, 34, 96, 2, true, true, {"congelar"}},
    {"hielo3", de({"hielo2"}), 46, 15, 96, 2, true, true, {"area", "congelar"}},
};

// A type that comes back empty ends the whole test through ASSERT_FALSE, while a wrong field only
// records a failure and lets the remaining rows run.
TEST(PropiedadesTorre, EveryTypeAsDesigned) {
    int suma = 0;
    for (const FilaTorre& t : kTorres) {
        SCOPED_TRACE(t.tipo);
        const FichaTorre f = Global::PropiedadesTorre(t.tipo);
        ASSERT_FALSE(f.vacia());
        EXPECT_EQ(f.anterior, t.anterior);
        EXPECT_EQ(f.colmillos, t.colmillos);
        EXPECT_EQ(f.danyo, t.danyo);
        EXPECT_EQ(f.radio, t.radio);
        EXPECT_EQ(f.cadencia, t.cadencia);
        EXPECT_EQ(f.tierra, t.tierra);
        EXPECT_EQ(f.aire, t.aire);
        EXPECT_EQ(f.otros, t.otros);
        suma += f.colmillos;
    }
    // The loop has already matched the records to kTorres, so this total guards the table itself
    // against a row dropped or altered along with the code. Raising arco2 from 6 to 7 would make
    // it 498; a row worth 0, like arco, does not count towards it.
    EXPECT_EQ(suma, 497);
}

// Values reach the screen as written: shortest numbers, texts with their spaces.
TEST(PropiedadesTorre, ShownTexts) {
    // "ps " and " ps " carry their spaces in different places, so any trimming or padding in
    // mostrar() shows up here.
    const struct {
        const char* tipo;
        const char* danyo;
        const char* cadencia;
    } casos[] = {{"arco", "1.6", "1.6"}, {"arco3", " 14.5", "1.2"}, {"catapulta3", "106", "2.5"},
                 {"minigun", " 33", " ps "}, {"rayo", " 6", "ps "}, {"zarzas", "0", "0"}};
    for (const auto& c : casos) {
        const FichaTorre f = Global::PropiedadesTorre(c.tipo);
        EXPECT_EQ(f.danyo.mostrar(), c.danyo) << c.tipo;
        EXPECT_EQ(f.cadencia.mostrar(), c.cadencia) << c.tipo;
    }
}

// The name must match exactly: "ARCO" differs in case, "arco " has a trailing space, "arco4" goes
// one past arco3, and "heroe" is a spell key. An unknown name gives a record that vacia()
// recognises.
TEST(PropiedadesTorre, AnythingElseGivesTheEmptyRecord) {
    for (const char* tipo : {"heroe1", "minamagica1", "", "ARCO", "arco ", "arco4", "heroe"}) {
        FichaTorre f = Global::PropiedadesTorre(tipo);
        EXPECT_TRUE(f.vacia()) << tipo;
        EXPECT_FALSE(f.anterior.has_value()) << tipo;
        EXPECT_EQ(f.colmillos, 0) << tipo;
        EXPECT_TRUE(f.otros.empty()) << tipo;
    }
}

// The first record is altered before the second call, so a lookup handing out shared vectors would
// show the damage in g. minigun has predecessors to clear and an empty otros, where an added
// "fuego" stands out.
TEST(PropiedadesTorre, ChangingARecordLeavesLaterCallsAlone) {
    FichaTorre f = Global::PropiedadesTorre("minigun");
    f.anterior->clear();
    f.otros.push_back("fuego");
    f.colmillos = 0;
    FichaTorre g = Global::PropiedadesTorre("minigun");
    // The extra parentheses are for the preprocessor, which does not group by braces: the comma
    // between the names would otherwise split the macro's arguments.
    EXPECT_EQ(g.anterior, (Lista{{"tireless", "trabuco"}}));
    EXPECT_TRUE(g.otros.empty());
    EXPECT_EQ(g.colmillos, 34);
}

// A row is identified by clave and nivel together. danyo is a plain int, so a spell that does no
// damage, like tiempo, holds 0 there.
struct FilaMagia {
    const char* clave;
    int nivel;
    int colmillos;
    Valor cantidad;
    int tiempo;
    int danyo;
    Valor radio;
    Valor cadencia;
    bool tierra, aire;
    Iconos otros;
};

// The spell levels, row by row as designed; "" where a value does not apply.
const FilaMagia kMagias[] = {
    {"heroe", 1, 0, 1, 10, 0, 32, "", true, false, {}},
    {"heroe", 2, 14, 1, 10, 6, 128, 2, true, true, {}},
    {"heroe", 3, 28, 1, 10, 40, 160, 2, true, true, {}},
    {"heroe", 4, 40, 1, 10, 100, 192, 2, true, true, {}},
    {"meteoritos", 1, 0, 3, 40, 25, 32, "", true, true, {"area"}},
    {"meteoritos", 2, 13, 5, 40, 50, 64, "", true, true, {"area"}},
    {"meteoritos", 3, 25, 7, 40, 120, 96, "", true, true, {"area"}},
    {"meteoritos", 4, 38, 11, 40, 250, 128, "", true, true, {"area"}},
    {"mina", 1, 0, 1, 30, 36, 32, "", true, false, {"area"}},
    {"mina", 2, 12, 2, 30, 108, 32, "", true, false, {"area"}},
    {"mina", 3, 23, 3, 30, 324, 32, "", true, false, {"area"}},
    {"mina", 4, 35, 4, 30, 972, 32, "", true, false, {"area"}},
    {"tiempo", 1, 5, "", 60, 0, "", 2, true, true, {"relentizar"}},
    {"tiempo", 2, 15, "", 60, 0, "", 4, true, true, {"relentizar"}},
    {"tiempo", 3, 30, "", 60, 0, "", 6, true, true, {"relentizar"}},
    {"tiempo", 4, 45, "", 60, 0, "", 8, true, true, {"relentizar"}},
};

TEST(PropiedadesMagia, EveryLevelAsDesigned) {
    for (const FilaMagia& m : kMagias) {
        // A key alone would fit four rows, so the level joins it in failure messages, as in "mina
        // 3".
        SCOPED_TRACE(std::string(m.clave) + " " + std::to_string(m.nivel));
        const FichaMagia f = Global::PropiedadesMagia(m.clave, m.nivel);
        ASSERT_FALSE(f.vacia());
        EXPECT_EQ(f.colmillos, m.colmillos);
        EXPECT_EQ(f.cantidad, m.cantidad);
        EXPECT_EQ(f.tiempo, m.tiempo);
        EXPECT_EQ(f.danyo, m.danyo);
        EXPECT_EQ(f.radio, m.radio);
        EXPECT_EQ(f.cadencia, m.cadencia);
        EXPECT_EQ(f.tierra, m.tierra);
        EXPECT_EQ(f.aire, m.aire);
        EXPECT_EQ(f.otros, m.otros);
    }
}

// Levels run from 1 to 4, which makes 0 and 5 the nearest misses. "heroeolvidado" begins with a
// valid key, "Heroe" differs in case and "rayo" is a tower, so neither prefixes nor tower names
// may match.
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

// As a double, 0.1 + 0.2 is 0.30000000000000004, so mostrar() has to round away that tail to give
// "0.3". A whole number such as 106.0 loses its decimal point.
TEST(Valor, ShortestNumberOrTextAsWritten) {
    EXPECT_EQ(Valor(1.6).mostrar(), "1.6");
    EXPECT_EQ(Valor(25).mostrar(), "25");
    EXPECT_EQ(Valor(106.0).mostrar(), "106");
    EXPECT_EQ(Valor(0.1 + 0.2).mostrar(), "0.3");
    EXPECT_EQ(Valor(" 14.5").mostrar(), " 14.5");
    EXPECT_EQ(Valor("").mostrar(), "");
    EXPECT_EQ(Valor().mostrar(), "");
    // The number 6 and the text " 6" differ, so rayo's danyo cannot be turned into a number
    // without failing the table test.
    EXPECT_NE(Valor(6), Valor(" 6"));
}

}  // namespace
