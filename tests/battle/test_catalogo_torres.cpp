/*
 * Checks the tower catalogue in two ways. Hand-written tables repeat the types, their parts and
 * the facing offsets, and are compared field by field with what crearInfoTorre returns. The other
 * tests look for rules that hold between entries: upgrade links against the prerequisites in the
 * property tables, one firing part per active tower, and image lists that follow from the parts. A
 * new tower therefore needs a row in each table that applies to it, and must also fit these rules.
 */
#include "battle/CatalogoTorres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Propiedades.h"

using namespace Fabrica;

namespace {

using Nombres = std::vector<std::string>;

// Fetches a record that is expected to exist. A missing type is reported but does not end the
// test: the caller gets an empty record instead of reading an empty optional. The result is a
// copy, so a pointer or reference into it is good only as long as the caller keeps that copy.
InfoTorre info(const std::string& tipo) {
    auto i = crearInfoTorre(tipo);
    EXPECT_TRUE(i.has_value()) << tipo;
    return i.value_or(InfoTorre{});
}

// The order inside the list counts, because ambito is compared as a vector: a record giving aire
// before tierra would fail.
const Nombres TA{"tierra", "aire"}, T{"tierra"}, A{"aire"};
// The mine row has no volume at all, which the comparison keeps apart from a volume of 0.
const std::nullopt_t sinVolumen = std::nullopt;

// One expected type, filled by position. valor, radio and cadencia are neighbouring ints, so a
// swap compiles. The three lists are compared in order, and for upgrades that is also the order
// offered to the player.
struct FilaTipo {
    const char* tipo;
    int valor, radio, cadencia;
    const char* proyectil;
    std::optional<double> volumen;
    bool encima;
    Nombres ambito, estados, upgrades;
};

// The type table, row by row as designed; the last row stands for every mine type.
const FilaTipo kTipos[] = {
    {"arco", 25, 96, 1600, "flecha", 1, false, TA, {}, {"arco2", "pinchos"}},
    {"arco2", 100, 128, 1500, "flecha2", 1.2, false, TA, {}, {"arco3"}},
    {"arco3", 450, 160, 1200, "flecha3", 1.4, false, TA, {}, {}},
    {"pinchos", 120, 96, 2400, "pinchos", 1.25, false, T, {"veneno"}, {"pinchos2", "zarzas"}},
    {"pinchos2", 500, 96, 2400, "pinchos2", 2, false, T, {"veneno"}, {}},
    {"zarzas", 500, 95, 90000, "directo3", 1, false, T, {"relentizar", "veneno"}, {}},
    {"catapulta", 50, 96, 2500, "roca", 1.5, true, T, {}, {"catapulta2", "canyon"}},
    {"catapulta2", 240, 128, 2500, "roca2", 2, true, T, {}, {"catapulta3"}},
    {"catapulta3", 1200, 160, 2500, "roca3", 2.5, true, T, {}, {}},
    {"canyon", 200, 112, 2000, "bola", 1.5, false, T, {}, {"canyon2", "lanzallamas"}},
    {"canyon2", 880, 128, 2000, "bola2", 2, false, T, {}, {}},
    {"lanzallamas", 950, 96, 40, "fuego", 1, true, T, {}, {}},
    {"ballesta", 35, 96, 1800, "virote", 1, true, TA, {}, {"tireless", "trabuco"}},
    {"tireless", 140, 128, 1700, "virote2", 1.2, true, TA, {}, {"dragon", "minigun"}},
    {"dragon", 500, 176, 1200, "virote3", 1.5, true, A, {}, {}},
    {"trabuco", 130, 104, 1600, "directo1", 1.1, false, T, {}, {"minigun"}},
    {"minigun", 650, 112, 100, "directo2", 1.1, false, T, {}, {}},
    {"magia", 50, 96, 2000, "magia", 1.2, true, TA, {}, {"hielo", "rayo"}},
    {"hielo", 150, 96, 2000, "hielo", 1.2, true, TA, {}, {"hielo2"}},
    {"hielo2", 400, 96, 2000, "hielo2", 1.3, true, TA, {}, {"hielo3"}},
    {"hielo3", 900, 95, 2000, "hielo3", 1.6, true, TA, {"congelar"}, {}},
    {"rayo", 145, 96, 50, "rayo", 0.75, true, TA, {}, {"rayo2"}},
    {"rayo2", 500, 112, 50, "rayo", 1, true, TA, {}, {"rayo3"}},
    {"rayo3", 1500, 128, 50, "rayo", 1.25, true, TA, {}, {}},
    {"heroe1", 0, 32, 90000, "ninguno", 1.25, false, TA, {}, {}},
    {"heroe2", 0, 128, 2000, "hechizo", 1.5, true, TA, {}, {}},
    {"heroe3", 0, 160, 2000, "hechizo2", 1.75, true, TA, {}, {}},
    {"heroe4", 0, 192, 2000, "hechizo3", 2.5, true, TA, {}, {}},
    {"minamagica", 0, 32, 50000, "directo", sinVolumen, false, T, {}, {}},
};

// Each row is checked under every id it stands for. The mine row is tried with text before and
// after its piece of the id, and the record must carry the id that was asked for, not the general
// one.
TEST(CatalogoTorres, TypeTableAsDesigned) {
    for (const FilaTipo& f : kTipos) {
        // Held as a std::string so that == below compares the text and not two pointers.
        const std::string base = f.tipo;
        // Every text holding "minamagica" gets the mine row.
        const std::vector<std::string> tipos =
            base == "minamagica" ? std::vector<std::string>{base, "minamagica1", "minamagica4", "xminamagica7z"}
                                 : std::vector<std::string>{base};
        for (const std::string& tipo : tipos) {
            SCOPED_TRACE(tipo);
            EXPECT_EQ(CosteTorre(tipo), f.valor);
            const InfoTorre i = info(tipo);
            EXPECT_EQ(i.tipo, tipo);
            EXPECT_EQ(i.valor, f.valor);
            EXPECT_EQ(i.radio, f.radio);
            EXPECT_EQ(i.cadencia, f.cadencia);
            EXPECT_EQ(i.proyectil, f.proyectil);
            EXPECT_EQ(i.volumen, f.volumen);
            EXPECT_EQ(i.encima, f.encima);
            EXPECT_EQ(i.ambito, f.ambito);
            EXPECT_EQ(i.estados, f.estados);
            EXPECT_EQ(i.upgrades, f.upgrades);
        }
    }
}

// A part as designed; the facing offsets have their own table.
struct P {
    ParteTorre p;
    // Sets the five values that each part has. All else keeps the default of ParteTorre, so the
    // comparison also proves that a part has no effect, flash or animation where the table names
    // none.
    P(const char* imagen, int x, int y, const char* patron, bool origen) {
        p.imagen = imagen;
        p.x = x;
        p.y = y;
        p.patron = patron;
        p.origen = origen;
    }
    // The comma assigns first and then yields *this, which lets the setters be chained on a
    // temporary. The finished part is copied into the table before that temporary ends.
    P& directo(const char* tipo, double cantidad) { return p.directo = Danyo{tipo, cantidad}, *this; }
    P& efecto(const char* e) { return p.efecto = e, *this; }
    P& fogonazo() { return p.fogonazo = true, *this; }
    P& ajuste(int a) { return p.ajuste = a, *this; }
    P& lanzadora() { return p.lanzadora = true, *this; }
    P& descentrado() { return p.descentrado = true, *this; }
    P& atacante() { return p.atacante = true, *this; }
    // The arguments follow the field order of Animacion: frame size, first frame, number of
    // frames, time and loop mode. In the last one 0 repeats for ever and 1 plays once.
    P& animacion(int w, int h, int inicio, int cuenta, int ms, int bucle) {
        return p.animacion = Animacion{w, h, inicio, cuenta, ms, bucle}, *this;
    }
    P& escala(double e) { return p.escala = e, *this; }
    P& multidisparo(const char* m) { return p.multidisparo = m, *this; }
};
// Short words for the last constructor argument, which marks the part that shots come from.
constexpr bool si = true, no = false;

// Expected parts of one type. Parts are matched by position, so two parts in the wrong drawing
// order fail even if both are right in themselves.
struct FilaPartes {
    const char* tipo;
    std::vector<P> partes;
};

// The part table, in drawing order; every image is under "Torres/".
const std::vector<FilaPartes> kPartes = {
    {"arco", {P("arquerostorre.png", 0, -2, "estatico", si)}},
    {"arco2", {P("arqueros2torre.png", 0, -8, "estatico", si)}},
    {"arco3", {P("arqueros3torre.png", 0, -15, "estatico", si)}},
    {"pinchos", {P("pinchostorre.png", 0, 0, "estatico", si).directo("perforante", 800).efecto("pinchos")}},
    {"pinchos2",
     {P("pinchos2torre.png", 0, 0, "estatico", si).directo("perforante", 2400).efecto("pinchos2"),
      P("tentaculossprite.png", 0, -26, "animado", no).animacion(64, 64, 1, 4, 800, 0)}},
    {"zarzas", {P("zarzastorre.png", 0, 0, "estatico", no)}},
    {"catapulta",
     {P("catapultatorre.png", 0, -3, "estatico", no), P("catapulta_", 0, -17, "prespegiro", si).lanzadora()}},
    {"catapulta2",
     {P("catapulta2torre.png", 0, -11, "estatico", no), P("catapulta2_", 0, -33, "prespegiro", si).lanzadora()}},
    {"catapulta3",
     {P("catapulta3torre.png", 0, -17, "estatico", no), P("catapulta3_", 0, -43, "prespegiro", si).lanzadora()}},
    {"canyon",
     {P("canyontorre.png", 0, -8, "estatico", no),
      P("canyon_", 0, -33, "prespegiro", si).fogonazo().efecto("canyonfogonazo").ajuste(14)}},
    {"canyon2",
     {P("canyon2torre.png", 0, -10, "estatico", no),
      P("canyon2_", 0, -35, "prespegiro", si).fogonazo().efecto("canyon2fogonazo").ajuste(14)}},
    {"lanzallamas",
     {P("lanzallamastorre.png", 0, -8, "estatico", no),
      P("lanzallamasluminosidad.png", 0, -18, "intermitente", no).atacante(),
      P("lanzallamasllamainternasprite.png", 0, -18, "animado", si).animacion(64, 64, 1, 2, 200, 0)}},
    {"ballesta",
     {P("precisioncrossbowbase.png", 0, 0, "estatico", no), P("precisioncrossbowballesta.png", 0, -20, "giro", si)}},
    {"tireless",
     {P("tirelesscrossbowtorre.png", 0, -2, "estatico", no), P("tirelesscrosbowballesta.png", 0, -22, "giro", si)}},
    {"dragon",
     {P("dragonslayertorre.png", 0, -17, "estatico", no), P("dragonslayerballesta.png", 0, -42, "giro", si)}},
    {"trabuco",
     {P("trabucotorre.png", 0, -3, "estatico", no),
      P("trabuco_", 0, -29, "prespegiro", si).descentrado().fogonazo().directo("perforante", 1000).efecto("trabuco").ajuste(8),
      P("trabucotapa.png", 0, -29, "estatico", no)}},
    {"minigun",
     {P("miniguntorre.png", 0, -7, "estatico", no),
      P("minigun_", 0, -30, "prespegiro", si).descentrado().fogonazo().directo("perforante", 333).efecto("minigun").ajuste(17),
      P("miniguntapa.png", 0, -30, "estatico", no)}},
    {"magia",
     {P("magiatorre.png", 0, -2, "estatico", no),
      P("magiabrillosprite.png", 0, -26, "animado", si).atacante().animacion(32, 64, 1, 2, 200, 1)}},
    {"hielo",
     {P("hielotorre.png", 0, -4, "estatico", no),
      P("hielosprite.png", 0, -28, "animado", si).atacante().animacion(32, 32, 1, 2, 400, 1)}},
    {"hielo2",
     {P("hielo2torre.png", 0, -10, "estatico", no),
      P("hielo2sprite.png", 0, -37, "animado", si).atacante().animacion(32, 32, 1, 2, 400, 1)}},
    {"hielo3", {P("hielo3torre.png", 0, -16, "estatico", si).multidisparo("todos")}},
    {"rayo",
     {P("rayotorre.png", 0, -3, "estatico", no),
      P("rayosprite.png", 0, -31, "animado", si).atacante().directo("rayo", 30).animacion(32, 32, 1, 2, 100, 0)}},
    {"rayo2",
     {P("rayo2torre.png", 0, -13, "estatico", no),
      P("rayo23sprite.png", 0, -49, "animado", si).atacante().directo("rayo", 90).animacion(64, 64, 1, 2, 100, 0).escala(0.75)}},
    {"rayo3",
     {P("rayo3torre.png", 0, -15, "estatico", no),
      P("rayo23sprite.png", 0, -51, "animado", si).atacante().directo("rayo", 270).animacion(64, 64, 1, 2, 100, 0)}},
    {"heroe1", {P("hechizotorre.png", 0, 0, "estatico", no)}},
    {"heroe2",
     {P("hechizotorre2.png", 0, 0, "estatico", no), P("hechizotorrebrillo2.png", 0, -6, "intermitente", no),
      P("hechizotorrellama2.png", -1, -17, "animado", si).animacion(32, 32, 1, 5, 400, 0)}},
    {"heroe3",
     {P("hechizotorre34.png", 0, -5, "animado", no).animacion(64, 64, 1, 5, 400, 0),
      P("hechizoheroe3.png", -1, -32, "estatico", si)}},
    {"heroe4",
     {P("hechizotorre34.png", 0, -5, "animado", no).animacion(64, 64, 1, 5, 400, 0),
      P("hechizoheroe4.png", -1, -32, "estatico", si)}},
    {"minamagica2", {P("marcaminamagica.png", 0, 0, "intermitente", no)}},
};

// Compares each part with its row, including the optional values, where absent and zero differ.
// The mine types share one look, so a single mine id stands for them.
TEST(CatalogoTorres, PartTableAsDesigned) {
    for (const FilaPartes& f : kPartes) {
        const InfoTorre i = info(f.tipo);
        // A fatal check, because the loop below uses the same index for both lists.
        ASSERT_EQ(i.partes.size(), f.partes.size()) << f.tipo;
        for (std::size_t k = 0; k < f.partes.size(); ++k) {
            SCOPED_TRACE(std::string(f.tipo) + " part " + std::to_string(k + 1));
            const ParteTorre &a = i.partes[k], &b = f.partes[k].p;
            EXPECT_EQ(a.imagen, b.imagen);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.patron, b.patron);
            EXPECT_EQ(a.origen, b.origen);
            EXPECT_EQ(a.directo, b.directo);
            EXPECT_EQ(a.efecto, b.efecto);
            EXPECT_EQ(a.fogonazo, b.fogonazo);
            EXPECT_EQ(a.ajuste, b.ajuste);
            EXPECT_EQ(a.lanzadora, b.lanzadora);
            EXPECT_EQ(a.descentrado, b.descentrado);
            EXPECT_EQ(a.atacante, b.atacante);
            EXPECT_EQ(a.animacion, b.animacion);
            EXPECT_EQ(a.escala, b.escala);
            EXPECT_EQ(a.multidisparo, b.multidisparo);
            // Only the presence of the offsets is tested here; their values are compared in the
            // facing test.
            EXPECT_EQ(a.orientaciones.has_value(), b.patron == "prespegiro");
        }
    }
}

// Expected offsets of one turning part, with its ajuste. The eight pairs must follow the order of
// ORIENTACIONES, since the test walks both with one index.
struct FilaOrientaciones {
    const char* tipo;
    std::array<Desplazamiento, 8> d;   // arri, arde, dere, abde, abaj, abiz, izqu, ariz
    // The catapults have none, and that must be an empty value, not 0.
    std::optional<int> ajuste;
};

// Facing offsets of the pre-drawn turning parts.
const FilaOrientaciones kOrientaciones[] = {
    {"catapulta", {{{0, 13}, {-1, 13}, {-2, 16}, {-3, 16}, {0, 15}, {-1, 16}, {0, 16}, {1, 13}}}, std::nullopt},
    {"catapulta2", {{{0, 19}, {-2, 20}, {-1, 21}, {0, 21}, {0, 21}, {0, 21}, {1, 21}, {2, 20}}}, std::nullopt},
    {"catapulta3", {{{0, 17}, {-4, 19}, {-4, 16}, {0, 17}, {0, 15}, {-1, 17}, {3, 16}, {5, 19}}}, std::nullopt},
    {"canyon", {{{0, 19}, {-2, 20}, {-1, 21}, {0, 21}, {0, 21}, {0, 21}, {1, 21}, {2, 20}}}, 14},
    {"canyon2", {{{0, 19}, {-2, 20}, {-1, 21}, {0, 21}, {0, 21}, {0, 21}, {1, 21}, {2, 20}}}, 14},
    {"trabuco", {{{0, 19}, {-1, 19}, {-2, 20}, {-2, 21}, {0, 22}, {2, 21}, {1, 20}, {1, 19}}}, 8},
    {"minigun", {{{-1, 27}, {0, 29}, {0, 31}, {1, 32}, {0, 31}, {-1, 32}, {1, 31}, {0, 29}}}, 17},
};

// Besides the numbers, this compares the set of types that have a turning part with the set of
// types in the table. A new turning tower without a row here fails, as does a row whose tower no
// longer turns.
TEST(CatalogoTorres, FacingOffsetsAsDesigned) {
    std::set<std::string> conGiro;
    for (const auto& t : TiposTorre())
        for (const auto& p : info(t).partes)
            if (p.patron == "prespegiro") conGiro.insert(t);
    std::set<std::string> enTabla;
    for (const FilaOrientaciones& f : kOrientaciones) {
        SCOPED_TRACE(f.tipo);
        enTabla.insert(f.tipo);
        const InfoTorre i = info(f.tipo);
        // Points into the record i, which must therefore outlive it. Had a type two turning parts,
        // the last would be the one tested.
        const ParteTorre* giro = nullptr;
        for (const auto& p : i.partes)
            if (p.patron == "prespegiro") giro = &p;
        ASSERT_NE(giro, nullptr);
        ASSERT_TRUE(giro->orientaciones.has_value());
        for (std::size_t k = 0; k < 8; ++k) {
            // Read by position and then by name: both ways must give the same pair, so for k = 0
            // at(0) and "arri" agree.
            EXPECT_EQ(giro->orientaciones->at(k), f.d[k]) << ORIENTACIONES[k];
            EXPECT_EQ(giro->orientacion(ORIENTACIONES[k]), f.d[k]) << ORIENTACIONES[k];
        }
        EXPECT_EQ(giro->ajuste, f.ajuste);
    }
    EXPECT_EQ(conGiro, enTabla);
    // An unknown facing gives an empty result instead of some default offset.
    EXPECT_FALSE(info("catapulta").partes[1].orientacion("norte"));
}

// A price of 0 does not prove that the id is unknown, as the heroes and mines cost 0 too.
TEST(CatalogoTorres, PricesOfAnythingElseAreZero) {
    for (const char* t : {"", "torre", "Arco", "arco ", "heroe5"}) EXPECT_EQ(CosteTorre(t), 0) << t;
}

// The whole list is the 24 buildable types, then four heroes at 24 to 27 and four mines at 28 to
// 31. Code and tests that use these positions depend on that order.
TEST(CatalogoTorres, TypeLists) {
    const auto& b = TiposTorreConstruibles();
    ASSERT_EQ(b.size(), 24u);
    std::set<std::string> enTabla;
    // Takes the first 24 rows of the type table as the buildable ones, so a new buildable tower
    // must go in before the heroes, and the numbers in this test must grow with it.
    for (std::size_t k = 0; k < 24; ++k) enTabla.insert(kTipos[k].tipo);
    EXPECT_EQ(std::set<std::string>(b.begin(), b.end()), enTabla);
    const auto& all = TiposTorre();
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[24], "heroe1");
    EXPECT_EQ(all[27], "heroe4");
    EXPECT_EQ(all[28], "minamagica1");
    EXPECT_EQ(all[31], "minamagica4");
}

// Mines are found by a piece of the id, other types by the whole id. Case counts in both, so the
// capital in "Minamagica1" makes it unknown.
TEST(CatalogoTorres, LookupIsExactExceptForMines) {
    for (const char* t : {"heroe5", "heroe", "Arco", "", "javali", "Minamagica1"}) EXPECT_FALSE(crearInfoTorre(t)) << t;
    EXPECT_EQ(info("minamagica").parteOrigen(), nullptr);
}

// Changes a plain field, a list, and an offset nested inside a part. The second record must show
// none of it, which means that the nested data is copied too and not shared with the catalogue.
TEST(CatalogoTorres, RecordsAreFreshCopies) {
    InfoTorre a = info("canyon");
    a.radio = 1;
    a.partes[1].orientaciones->at(0).x = 99;
    a.upgrades.clear();
    const InfoTorre b = info("canyon");
    EXPECT_EQ(b.radio, 112);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(b.partes[1].orientacion("arri"), (Desplazamiento{0, 19}));
    EXPECT_EQ(b.upgrades.size(), 2u);
}

// Each family test is compared with the start of the id over the whole list, so a new id that
// begins like a family must belong to it. The flamethrower is a family of one and needs the full
// name.
TEST(CatalogoTorres, FamiliesByIdPiece) {
    for (const auto& t : TiposTorre()) {
        EXPECT_EQ(esMina(t), t.rfind("minamagica", 0) == 0) << t;
        EXPECT_EQ(esHeroe(t), t.rfind("heroe", 0) == 0) << t;
        EXPECT_EQ(esRayo(t), t.rfind("rayo", 0) == 0) << t;
        EXPECT_EQ(esLanzallamas(t), t == "lanzallamas") << t;
    }
}

// The shown tables are display data, but where they describe the same thing they agree with
// the battle's numbers. Read from the property tables themselves, never from a copy.
TEST(CatalogoTorres, AgreesWithTheShownProperties) {
    for (const auto& tipo : TiposTorreConstruibles()) {
        SCOPED_TRACE(tipo);
        const FichaTorre m = Global::PropiedadesTorre(tipo);
        ASSERT_FALSE(m.vacia());
        const InfoTorre i = info(tipo);
        // Range: the same, except two types drawn one unit short in battle.
        const bool corto = tipo == "zarzas" || tipo == "hielo3";
        // For zarzas the battle has 95 where 96 is shown, and the same goes for hielo3.
        EXPECT_EQ(i.radio, corto ? m.radio - 1 : m.radio);
        EXPECT_EQ(i.alcanza("tierra"), m.tierra);
        EXPECT_EQ(i.alcanza("aire"), m.aire);
        // Adding the two flags gives the number of classes, so a third or repeated entry in ambito
        // fails even though both alcanza checks pass.
        EXPECT_EQ(i.ambito.size(), static_cast<std::size_t>(m.tierra + m.aire));
        // Reload: seconds shown, ms in battle; continuous fire ("ps ") reloads in at most 0.1 s.
        const bool continuo = !m.cadencia.esNumero();
        if (continuo) {
            // A shown cadence of 0 falls into neither branch, so such a tower's battle value is
            // not compared here.
            EXPECT_LE(i.cadencia, 100);
        } else if (*m.cadencia.numero > 0) {
            // Rounded, not cut, because seconds times 1000 can come out a hair below the whole
            // number and would then lose 1 ms.
            EXPECT_EQ(i.cadencia, static_cast<int>(std::lround(*m.cadencia.numero * 1000)));
        }
        // Statuses the tower inflicts are among the icons shown.
        for (const auto& e : i.estados)
            EXPECT_NE(std::find(m.otros.begin(), m.otros.end(), e), m.otros.end()) << e;
        // Direct hits: shown damage is the battle amount / 100, per second for continuous fire.
        const ParteTorre* o = i.parteOrigen();
        if (o && o->directo) {
            // The damage may be shown as text. stod reads the number at its start and ignores what
            // follows, but throws if there is no number there.
            const double mostrado = m.danyo.esNumero() ? *m.danyo.numero : std::stod(m.danyo.texto);
            // For continuous fire, 30 per hit every 50 ms is 0.3 times 20 hits, or 6 per second. A
            // single shot of 800 is simply 8.
            const double calculado = o->directo->cantidad / 100.0 * (continuo ? 1000.0 / i.cadencia : 1.0);
            // Half a unit leaves room for rounded figures: 333 every 100 ms is 33.3 per second and
            // passes against a shown 33.
            EXPECT_NEAR(calculado, mostrado, 0.5);
        }
    }
}

// Both tables are turned into sets of pairs (from, to), and comparing the sets checks both
// directions at once. For example arco lists arco2, so arco2 must name arco as an earlier type.
TEST(CatalogoTorres, UpgradesMatchThePrerequisites) {
    // Every upgrade edge a -> b is an "anterior" entry of b, and the other way round.
    std::set<std::pair<std::string, std::string>> upg, ant;
    for (const auto& t : TiposTorre())
        for (const auto& u : info(t).upgrades) upg.insert({t, u});
    for (const auto& t : TiposTorreConstruibles()) {
        const FichaTorre f = Global::PropiedadesTorre(t);
        if (f.anterior)
            for (const auto& a : *f.anterior) ant.insert({a, t});
    }
    EXPECT_EQ(upg, ant);
}

// Treats the upgrades as a graph over the buildable types. It checks that links stay inside that
// set, how many lead into each type, and that a walk from the four roots reaches all of them.
TEST(CatalogoTorres, UpgradeChains) {
    const auto& b = TiposTorreConstruibles();
    const std::set<std::string> construibles(b.begin(), b.end());
    std::map<std::string, int> entrantes;
    for (const auto& t : b) {
        const InfoTorre i = info(t);
        EXPECT_LE(i.upgrades.size(), 2u) << t;
        for (const auto& u : i.upgrades) {
            EXPECT_EQ(construibles.count(u), 1u) << t << " -> " << u;
            // The price must rise on each link, as from 25 to 100 for arco to arco2. This alone
            // rules out a cycle, since a price cannot rise all the way round.
            EXPECT_GT(CosteTorre(u), CosteTorre(t)) << t << " -> " << u;
            ++entrantes[u];
        }
    }
    // Four family roots, reached by nothing; "minigun" is the one type with two ways in.
    const std::set<std::string> raices = {"arco", "catapulta", "ballesta", "magia"};
    // Reading entrantes with [] creates a 0 for a type that no link reached, which is just what
    // the roots need.
    for (const auto& t : b) {
        if (raices.count(t)) {
            EXPECT_EQ(entrantes[t], 0) << t;
        } else {
            // The two ways into minigun start at tireless and trabuco. Both belong to the ballesta
            // family, so it still counts as one family below.
            EXPECT_EQ(entrantes[t], t == "minigun" ? 2 : 1) << t;
        }
    }
    // Each type belongs to exactly one family.
    std::map<std::string, std::set<std::string>> familia;
    // Recursive, so it needs a named std::function that the lambda can reach by reference. A type
    // met twice is walked twice, and the set ignores the repeated root.
    std::function<void(const std::string&, const std::string&, int)> walk =
        [&](const std::string& raiz, const std::string& t, int depth) {
            // Ends only the current call, not the test, but that is enough to stop endless
            // recursion. The longest real chain, magia to hielo3, reaches depth 3.
            ASSERT_LT(depth, 10) << "upgrade cycle at " << t;
            familia[t].insert(raiz);
            // The loop binds directly to a member of the temporary record and so keeps the whole
            // record alive while it recurses.
            for (const auto& u : info(t).upgrades) walk(raiz, u, depth + 1);
        };
    for (const auto& r : raices) walk(r, r, 0);
    // A total of 24 means that no buildable type is cut off from the roots.
    EXPECT_EQ(familia.size(), 24u);
    for (const auto& [t, f] : familia) EXPECT_EQ(f.size(), 1u) << t;
    // Menu order where a type offers two.
    EXPECT_EQ(info("arco").upgrades, (std::vector<std::string>{"arco2", "pinchos"}));
    EXPECT_EQ(info("tireless").upgrades, (std::vector<std::string>{"dragon", "minigun"}));
}

// An active tower has exactly one origin part, and only that part may carry direct damage. The
// inert ones, brambles, first hero and mines, have none, so parteOrigen gives null for them.
TEST(CatalogoTorres, FiringParts) {
    const std::set<std::string> directos = {"pinchos", "pinchos2", "trabuco", "minigun", "rayo", "rayo2", "rayo3"};
    const std::set<std::string> inertes = {"zarzas", "heroe1", "minamagica1"};
    for (const auto& t : TiposTorre()) {
        SCOPED_TRACE(t);
        const InfoTorre i = info(t);
        int origenes = 0;
        // Each true adds 1, so a second origin part is noticed even though parteOrigen returns
        // just one.
        for (const auto& p : i.partes) origenes += p.origen;
        const ParteTorre* o = i.parteOrigen();
        if (inertes.count(t) || esMina(t)) {
            EXPECT_EQ(origenes, 0);
            // Leaves before the checks below, which read through the origin pointer.
            continue;
        }
        EXPECT_EQ(origenes, 1);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->directo.has_value(), directos.count(t) == 1);
        for (const auto& p : i.partes) {
            // Compares addresses, which works because parteOrigen points into the same record's
            // part list and not at a copy.
            if (&p != o) {
                EXPECT_FALSE(p.directo.has_value());
            }
        }
        if (o->directo) {
            EXPECT_EQ(o->directo->tipo, esRayo(t) ? "rayo" : "perforante");
            EXPECT_GT(o->directo->cantidad, 0);
        }
    }
    // Reading through the pointer is fine here because the temporary record lives until the end of
    // the expression.
    EXPECT_EQ(info("hielo3").parteOrigen()->multidisparo, "todos");
}

// Ties each pattern to the data it needs: offsets exist exactly for prespegiro, an animation
// exactly for animado. Code that switches on the pattern can then read the matching optional.
TEST(CatalogoTorres, PartPatterns) {
    const std::set<std::string> patrones = {"estatico", "giro", "prespegiro", "animado", "intermitente"};
    for (const auto& t : TiposTorre()) {
        SCOPED_TRACE(t);
        const InfoTorre i = info(t);
        ASSERT_FALSE(i.partes.empty());
        for (const auto& p : i.partes) {
            EXPECT_EQ(patrones.count(p.patron), 1u) << p.patron;
            EXPECT_FALSE(p.imagen.empty());
            EXPECT_EQ(p.orientaciones.has_value(), p.patron == "prespegiro") << p.imagen;
            EXPECT_EQ(p.animacion.has_value(), p.patron == "animado") << p.imagen;
            if (p.patron == "prespegiro") {
                // The facing and the extension are added later, so "catapulta_" becomes
                // "catapulta_arri.png".
                EXPECT_EQ(p.imagen.back(), '_') << "a prefix, not a file";
                EXPECT_TRUE(p.lanzadora || p.fogonazo);
            } else {
                EXPECT_EQ(p.imagen.substr(p.imagen.size() - 4), ".png");
                // ajuste is optional and is tested for presence here, so even an ajuste of 0 is
                // refused on a part that does not turn.
                EXPECT_FALSE(p.lanzadora || p.fogonazo || p.descentrado || p.ajuste);
            }
            if (p.fogonazo) {
                EXPECT_TRUE(p.efecto.has_value());
                EXPECT_TRUE(p.ajuste.has_value());
            }
            if (p.lanzadora) {
                // Throwing arms go only with the stone projectiles: roca, roca2 and roca3.
                EXPECT_EQ(i.proyectil.rfind("roca", 0), 0u);
            }
            if (p.animacion) {
                // Frames are numbered from 1, and bucle has just the two values that HojaParte
                // turns into Forever and Once.
                EXPECT_TRUE(p.animacion->bucle == 0 || p.animacion->bucle == 1);
                EXPECT_GE(p.animacion->inicio, 1);
                EXPECT_GE(p.animacion->cuenta, 1);
                EXPECT_GT(p.animacion->tiempo, 0);
            }
        }
    }
    // Copied out by value, because a reference into the temporary record would be dead on the next
    // line.
    const ParteTorre brazo = info("catapulta").partes.at(1);
    EXPECT_TRUE(brazo.lanzadora);
    EXPECT_EQ(brazo.orientacion("arri"), (Desplazamiento{0, 13}));
    EXPECT_EQ(brazo.orientacion("ariz"), (Desplazamiento{1, 13}));
    EXPECT_FALSE(brazo.orientacion("norte"));
    EXPECT_EQ(info("minigun").partes.at(1).ajuste, 17);
}

// Spells out the exceptions so that a bulk edit of the table cannot smooth them over: two ranges
// of 95 among the 96s, and dragon, which reaches air only.
TEST(CatalogoTorres, RangesAndClasses) {
    EXPECT_EQ(info("zarzas").radio, 95);
    EXPECT_EQ(info("hielo3").radio, 95);
    EXPECT_EQ(info("dragon").ambito, std::vector<std::string>{"aire"});
    for (const char* t : {"catapulta", "catapulta2", "catapulta3", "canyon", "canyon2", "lanzallamas", "trabuco",
                          "minigun", "pinchos", "pinchos2", "zarzas"})
        EXPECT_EQ(info(t).ambito, std::vector<std::string>{"tierra"}) << t;
}

// Derives the expected number of files from the parts, so the image list cannot drift from what is
// drawn.
TEST(CatalogoTorres, ImagesFollowTheParts) {
    for (const auto& t : TiposTorre()) {
        SCOPED_TRACE(t);
        const InfoTorre i = info(t);
        const auto imgs = ImagenesTorre(t);
        ASSERT_FALSE(imgs.empty());
        std::size_t expected = 0;
        for (const auto& p : i.partes) {
            // A turning part has one picture per facing. A throwing arm adds eight "_lanzar"
            // pictures and its projectile, so catapulta expects 1 + 17 = 18 files and canyon 1 + 8
            // = 9.
            if (p.patron != "prespegiro") expected += 1;
            else expected += p.lanzadora ? 17 : 8;
        }
        EXPECT_EQ(imgs.size(), expected);
        for (const auto& im : imgs) {
            EXPECT_EQ(im.file.rfind("Torres/", 0), 0u) << im.file;
            // Part numbers count from 1, unlike the indexes into partes.
            EXPECT_GE(im.parte, 1);
            EXPECT_LE(im.parte, static_cast<int>(i.partes.size()));
            // Sheet and file name must agree: a sheet is present when the use is "hoja" or the
            // name contains "sprite", and absent otherwise.
            EXPECT_EQ(im.sheet.has_value(), im.uso == "hoja" || im.file.find("sprite") != std::string::npos)
                << im.file;
            if (im.sheet) {
                EXPECT_EQ(im.sheet->file, im.file);
                ASSERT_EQ(im.sheet->sequences.size(), 1u);
                const auto& s = im.sheet->sequences[0];
                // The last frame used must exist: starting at 1 with 2 frames needs a sheet of at
                // least 2.
                EXPECT_LE(s.start + s.count - 1, im.sheet->frames);
            }
        }
    }
    // An unknown type gives an empty list, not a failure.
    EXPECT_TRUE(ImagenesTorre("nada").empty());

    auto has = [](const std::vector<ImagenTorre>& v, const std::string& f) {
        for (const auto& i : v)
            if (i.file == f) return true;
        return false;
    };
    const auto cat = ImagenesTorre("catapulta");
    EXPECT_TRUE(has(cat, "Torres/catapultatorre.png"));
    EXPECT_TRUE(has(cat, "Torres/catapulta_arri.png"));
    EXPECT_TRUE(has(cat, "Torres/catapulta_ariz_lanzar.png"));
    EXPECT_TRUE(has(cat, "Torres/catapultaproyectil.png"));
    const auto cat3 = ImagenesTorre("catapulta3");
    EXPECT_TRUE(has(cat3, "Torres/catapulta3proyectilsprite.png"));
    // The cannon turns but does not throw, so it must have no throwing pictures.
    EXPECT_FALSE(has(ImagenesTorre("canyon"), "Torres/canyon_arri_lanzar.png"));

    const auto rayo2 = ImagenesTorre("rayo2");
    ASSERT_EQ(rayo2.size(), 2u);
    // The scale travels with the image entry, while the sheet below keeps the full frame size of
    // 64.
    EXPECT_EQ(rayo2[1].escala, 0.75);
    const SheetLayout h = *rayo2[1].sheet;
    EXPECT_EQ(h.file, "Torres/rayo23sprite.png");
    EXPECT_EQ(h.frameW, 64);
    EXPECT_EQ(h.frameH, 64);
    EXPECT_EQ(h.frames, 2);
    // Built from the part's animation values 1, 2, 100 and 0, the last becoming Forever.
    EXPECT_EQ(h.sequences[0], (SequenceFrames{"ciclo", 1, 2, 100, Bucle::Forever}));
    EXPECT_EQ(HojaParte(info("magia").partes[1]).sequences[0].loop, Bucle::Once);
    // A still part gives a layout with an empty file name, which is how callers can tell it has no
    // sheet.
    EXPECT_TRUE(HojaParte(info("magia").partes[0]).file.empty());
}

// Several towers may use one file, but they must cut it into frames the same way. rayo2 and rayo3
// share a sheet at different scales, and that is allowed because the scale is not part of the
// layout.
TEST(CatalogoTorres, AllImagesOnceWithOneGeometryPerFile) {
    std::map<std::string, std::optional<SheetLayout>> porFichero;
    for (const auto& t : TiposTorre())
        for (const auto& i : ImagenesTorre(t)) {
            EXPECT_EQ(i.tipo, t);
            // emplace keeps the first layout stored for a file, so each later use is compared with
            // that one.
            auto [it, nuevo] = porFichero.emplace(i.file, i.sheet);
            if (!nuevo) {
                EXPECT_EQ(it->second, i.sheet) << i.file << " drawn two ways";
            }
        }
    const auto todas = ImagenesTorres();
    std::set<std::string> vistos;
    for (const auto& i : todas) EXPECT_TRUE(vistos.insert(i.file).second) << i.file;
    // The full list holds no repeats, so equal sizes mean it has as many files as the separate
    // lists have between them.
    EXPECT_EQ(vistos.size(), porFichero.size());
    // Shared files: one sheet for two lightning towers, one base for two heroes, one mark for every mine.
    EXPECT_EQ(vistos.count("Torres/rayo23sprite.png"), 1u);
    EXPECT_EQ(vistos.count("Torres/hechizotorre34.png"), 1u);
    EXPECT_EQ(vistos.count("Torres/marcaminamagica.png"), 1u);
}

}  // namespace
