// The menus' rules without a screen: player names, upgrade shares and purchases, the loadout
// carousel's turning and snapping, the skirmish wave count.
#include <gtest/gtest.h>

#include "app/Datos.h"
#include "menu/Reglas.h"

namespace {

TEST(Reglas, PlayerNamesGoThroughTheFilter) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"Seth", "Troll"},                      // "set" inside a longer word
        {"Sunset", "Troll"},
        {"Robert'); DELETE FROM partidas;--", "Troll"},
        {"VALUES", "Troll"},
        {"wHeRe", "Troll"},
        {"Mr. O'Neil", "Mr ONeil"},             // punctuation goes, the space stays
        {"José", "Jos"},                        // a letter outside ASCII goes whole
        {"Ünïcode 日本 ok1", "ncode  ok1"},
        {"\"quoted\" name", "quoted name"},
        {"!!!", ""},                            // may become empty
        {"  two  spaces\t", "  two  spaces\t"},  // nothing trimmed
        {"Player", "Player"},
    };
    for (const auto& [entrada, salida] : casos) EXPECT_EQ(Menu::filtrarNombre(entrada), salida) << entrada;
}

Mejoras conTiposYNiveles(int tipos, std::array<int, 4> niveles) {
    Mejoras m = Datos::mejorasIniciales();
    int n = 0;
    for (auto tipo : Ids::kTiposTorre)
        if (!Ids::esTorreBase(tipo) && n < tipos) {
            m.torres[std::string(tipo)] = true;
            ++n;
        }
    m.magias = {{"heroe", niveles[0]}, {"meteoritos", niveles[1]}, {"mina", niveles[2]}, {"tiempo", niveles[3]}};
    return m;
}

TEST(Reglas, SharesOfTheUpgradeTree) {
    const std::array<int, 14> magias = {0, 8, 15, 23, 31, 38, 46, 54, 62, 69, 77, 85, 92, 100};
    const std::array<int, 22> torres = {0, 5, 10, 14, 19, 24, 29, 33, 38, 43, 48, 52, 57, 62, 67, 71, 76, 81, 86, 90, 95, 100};
    for (int n = 0; n <= 13; ++n) {
        // spread the n levels over the four spells as a player would buy them
        std::array<int, 4> niv = {1, 1, 1, 0};
        for (int k = 0; k < n; ++k) ++niv[static_cast<std::size_t>(k % 4)];
        EXPECT_EQ(Menu::PorcentajeMagias(conTiposYNiveles(0, niv)), magias[static_cast<std::size_t>(n)]) << n;
    }
    for (int n = 0; n <= 21; ++n)
        EXPECT_EQ(Menu::PorcentajeTorres(conTiposYNiveles(n, {1, 1, 1, 0})), torres[static_cast<std::size_t>(n)]) << n;
    // the free types do not count, whatever the record says
    Mejoras base = Datos::mejorasIniciales();
    EXPECT_EQ(Menu::PorcentajeTorres(base), 0);
    EXPECT_EQ(Menu::PorcentajeMagias(conTiposYNiveles(0, {2, 1, 1, 0})), 8);
    EXPECT_EQ(Menu::PorcentajeTorres(conTiposYNiveles(11, {1, 1, 1, 0})), 52);
    EXPECT_EQ(Menu::porcentajeCompleto(conTiposYNiveles(21, {4, 4, 4, 4})), 100);
}

Partida fresca(int colmillos) {
    Partida p = Datos::partidaInicial(1);
    p.creada = true;
    p.colmillos = colmillos;
    return p;
}

TEST(Reglas, TowerTypesNeedFangsAndOneOwnedPrerequisite) {
    using Menu::Compra;
    struct Caso {
        std::vector<std::string> tenidas;
        int colmillos;
        std::string tipo;
        Compra esperado;
    };
    const std::vector<Caso> casos = {
        {{}, 3, "magia", Compra::Si},                 // no prerequisite; exactly the cost
        {{}, 2, "magia", Compra::SinColmillos},
        {{}, 500, "hielo", Compra::SinAnterior},      // "magia" not owned, whatever the balance
        {{}, 500, "rayo", Compra::SinAnterior},
        {{"magia"}, 6, "hielo", Compra::Si},
        {{}, 500, "minigun", Compra::SinAnterior},
        {{"tireless"}, 34, "minigun", Compra::Si},    // either prerequisite will do
        {{"trabuco"}, 34, "minigun", Compra::Si},
        {{"trabuco"}, 33, "minigun", Compra::SinColmillos},
        {{}, 500, "arco", Compra::YaTenida},          // the free types are owned from the start
        {{"arco2"}, 500, "arco2", Compra::YaTenida},  // bought once only
        {{}, 500, "torre", Compra::Desconocida},
    };
    for (const auto& c : casos) {
        Partida p = fresca(c.colmillos);
        for (const auto& t : c.tenidas) p.mejoras.torres[t] = true;
        EXPECT_EQ(Menu::puedeComprarTorre(p, c.tipo), c.esperado) << c.tipo << " " << c.colmillos;
    }
}

TEST(Reglas, OnlyTheNextSpellLevelCanBeBought) {
    using Menu::Compra;
    Partida p = fresca(100);
    EXPECT_EQ(Menu::puedeSubirMagia(p, "heroe", 3), Compra::NoEsSiguiente);
    EXPECT_EQ(Menu::puedeSubirMagia(p, "heroe", 1), Compra::NoEsSiguiente);   // already held
    EXPECT_EQ(Menu::puedeSubirMagia(p, "heroe", 2), Compra::Si);
    EXPECT_EQ(Menu::puedeSubirMagia(p, "tiempo", 1), Compra::Si);
    EXPECT_EQ(Menu::puedeSubirMagia(fresca(4), "tiempo", 1), Compra::SinColmillos);
    EXPECT_EQ(Menu::puedeSubirMagia(p, "tiempo", 5), Compra::Desconocida);
}

TEST(Reglas, PurchasesReachTheSkirmishSlot) {
    Partidas ps = Datos::partidasIniciales();
    ps.slot(2) = fresca(30);
    ps.slot(4).mejoras.magias["tiempo"] = 3;
    Menu::comprarTorre(ps, 2, "magia");
    EXPECT_EQ(ps.slot(2).colmillos, 27);
    EXPECT_TRUE(ps.slot(2).mejoras.torre("magia"));
    EXPECT_TRUE(ps.slot(4).mejoras.torre("magia"));
    EXPECT_EQ(ps.slot(2).porcentaje, 2);   // spells 0, towers 5: the whole part of 2.5

    Menu::subirMagia(ps, 2, "tiempo", 1);
    EXPECT_EQ(ps.slot(2).colmillos, 22);
    EXPECT_EQ(ps.slot(2).mejoras.magia("tiempo"), 1);
    EXPECT_EQ(ps.slot(4).mejoras.magia("tiempo"), 3);   // slot 4 keeps its higher level
    Menu::subirMagia(ps, 2, "heroe", 2);
    EXPECT_EQ(ps.slot(4).mejoras.magia("heroe"), 2);
    EXPECT_EQ(ps.slot(1).mejoras.magia("heroe"), 1);    // other slots untouched
}

// A finger dragging the strip by `dx` in `pasos` equal moves, then lifted.
std::optional<int> arrastrar(Menu::Carrusel c, int desde, double dx, int pasos, Menu::Carrusel* fin = nullptr) {
    c.colocar(desde);
    for (int k = 0; k < pasos; ++k) c.mover(dx / pasos);
    auto r = c.soltar();
    if (fin) *fin = c;
    return r;
}

TEST(Reglas, TheCarouselSnapsToTheIconNearestItsFirstPlace) {
    struct Caso {
        int desde;
        double dx;
        int pasos;
        std::optional<int> esperado;   // the icon at the first place after the snap
    };
    const std::vector<Caso> casos = {
        {0, -60, 6, 0},      // not far enough: back to ACB
        {0, -70, 7, 1},      // CBM
        {0, 105, 8, 3},      // one place right: icon 4 wrapped in from 240 (MAC)
        {0, 420, 16, 0},     // four places: ACB again
        {1, 40, 4, 0},       // from CBM: icon 1 at 280 is taken before icon 2 at 385
        {3, -40, 4, 0},      // from MAC: icon 1 at 410 before icon 4 at 305
    };
    for (const auto& c : casos) {
        Menu::Carrusel fin;
        EXPECT_EQ(arrastrar(Menu::Carrusel::nivel(), c.desde, c.dx, c.pasos, &fin), c.esperado)
            << c.desde << " by " << c.dx;
        if (c.esperado) {
            // snapped: the named icon first, the cycle 105 apart after it
            for (int k = 0; k < 4; ++k)
                EXPECT_DOUBLE_EQ(fin.x[static_cast<std::size_t>((*c.esperado + k) % 4)], 345 + 105 * k);
        }
    }
    // A flick of 174 after a place's drag carries every icon past the window: the release
    // leaves them where they are.
    Menu::Carrusel f = Menu::Carrusel::nivel();
    f.colocar(0);
    f.mover(-106);
    f.mover(174);
    const auto antes = f.x;
    EXPECT_FALSE(f.soltar().has_value());
    EXPECT_EQ(f.x, antes);
    // The window's edges are outside it.
    Menu::Carrusel c = Menu::Carrusel::nivel();
    c.x = {277.5, 600, 700, 800};
    EXPECT_FALSE(c.soltar().has_value());
    c.x = {412.7, 600, 700, 800};
    EXPECT_FALSE(c.soltar().has_value());
    // The skirmish's twin: 100 apart from 202, with its own window.
    EXPECT_EQ(arrastrar(Menu::Carrusel::escaramuza(), 0, -70, 7), 1);
    EXPECT_EQ(arrastrar(Menu::Carrusel::escaramuza(), 0, 100, 8), 3);
    Menu::Carrusel e = Menu::Carrusel::escaramuza();
    e.colocar(0);
    e.mover(-101);
    e.mover(169);
    EXPECT_FALSE(e.soltar().has_value());
}

TEST(Reglas, CombinationStringsByTheFirstIcon) {
    const std::array<std::pair<const char*, const char*>, 4> tabla = {
        {{"ACB", "HMR"}, {"CBM", "MRT"}, {"BMA", "RTH"}, {"MAC", "THM"}}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Menu::combinacionTorres(k), tabla[static_cast<std::size_t>(k)].first);
        EXPECT_EQ(Menu::combinacionMagias(k), tabla[static_cast<std::size_t>(k)].second);
        EXPECT_EQ(Menu::primeroDeTorres(tabla[static_cast<std::size_t>(k)].first), k);
        EXPECT_EQ(Menu::primeroDeMagias(tabla[static_cast<std::size_t>(k)].second), k);
    }
    EXPECT_EQ(Menu::primeroDeTorres("XYZ"), -1);
}

TEST(Reglas, WaveCountStaysWithinItsBounds) {
    EXPECT_EQ(Menu::pasoOleadas(100, true), 100);
    EXPECT_EQ(Menu::pasoOleadas(99, true), 100);
    EXPECT_EQ(Menu::pasoOleadas(1, false), 1);
    EXPECT_EQ(Menu::pasoOleadas(2, false), 1);
    const std::vector<std::pair<std::string, int>> textos = {
        {"50", 50}, {"1", 1}, {"100", 100}, {"0", 7}, {"101", 7}, {"", 7}, {" 5", 7}, {"5x", 7}, {"-3", 7}};
    for (const auto& [t, n] : textos) EXPECT_EQ(Menu::leerOleadas(t, 7), n) << "'" << t << "'";
}

}  // namespace
