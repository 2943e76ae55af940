#include "battle/CatalogoTorres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace Fabrica;

namespace {

// What the upgrade tree and the tower menu show for each type. Kept here on
// its own, so the battle numbers are checked against the shown ones rather
// than against themselves. cadencia < 0: shown as continuous fire ("ps ").
struct Mostrado {
    const char* tipo;
    std::vector<std::string> anterior;
    double danyo;
    int radio;
    double cadencia;
    bool tierra, aire;
    std::set<std::string> otros;
};

const std::vector<Mostrado> kMostrado = {
    {"arco", {}, 1.6, 96, 1.6, true, true, {}},
    {"arco2", {"arco"}, 4.5, 128, 1.5, true, true, {}},
    {"arco3", {"arco2"}, 14.5, 160, 1.2, true, true, {}},
    {"pinchos", {"arco"}, 8, 96, 2.4, true, false, {"veneno"}},
    {"pinchos2", {"pinchos"}, 24, 96, 2.4, true, false, {"veneno"}},
    {"zarzas", {"pinchos"}, 0, 96, 0, true, false, {"relentizar", "veneno"}},
    {"catapulta", {}, 7.3, 96, 2.5, true, false, {"area"}},
    {"catapulta2", {"catapulta"}, 27, 128, 2.5, true, false, {"area"}},
    {"catapulta3", {"catapulta2"}, 106, 160, 2.5, true, false, {"area"}},
    {"canyon", {"catapulta"}, 16, 112, 2, true, false, {"area"}},
    {"canyon2", {"canyon"}, 64, 128, 2, true, false, {"area"}},
    {"lanzallamas", {"canyon"}, 50, 96, -1, true, false, {"area", "fuego"}},
    {"ballesta", {}, 2.6, 96, 1.8, true, true, {}},
    {"tireless", {"ballesta"}, 7.4, 128, 1.7, true, true, {}},
    {"dragon", {"tireless"}, 24, 176, 1.2, false, true, {}},
    {"trabuco", {"ballesta"}, 10, 104, 1.6, true, false, {}},
    {"minigun", {"tireless", "trabuco"}, 33, 112, -1, true, false, {}},
    {"magia", {}, 4, 96, 2, true, true, {}},
    {"rayo", {"magia"}, 6, 96, -1, true, true, {}},
    {"rayo2", {"rayo"}, 18, 112, -1, true, true, {"area"}},
    {"rayo3", {"rayo2"}, 54, 128, -1, true, true, {"area"}},
    {"hielo", {"magia"}, 10, 96, 2, true, true, {"congelar"}},
    {"hielo2", {"hielo"}, 34, 96, 2, true, true, {"congelar"}},
    {"hielo3", {"hielo2"}, 15, 96, 2, true, true, {"area", "congelar"}},
};

InfoTorre info(const std::string& tipo) {
    auto i = crearInfoTorre(tipo);
    EXPECT_TRUE(i.has_value()) << tipo;
    return i.value_or(InfoTorre{});
}

TEST(CatalogoTorres, Prices) {
    EXPECT_EQ(CosteTorre("rayo3"), 1500);
    EXPECT_EQ(CosteTorre("arco"), 25);
    for (const char* t : {"heroe1", "heroe3", "heroe4", "minamagica", "minamagica1", "minamagica4", "", "torre",
                          "Arco", "arco "})
        EXPECT_EQ(CosteTorre(t), 0) << t;
    for (const auto& t : TiposTorreConstruibles()) EXPECT_GT(CosteTorre(t), 0) << t;
    for (const auto& t : TiposTorre()) EXPECT_EQ(info(t).valor, CosteTorre(t)) << t;
}

TEST(CatalogoTorres, TypeLists) {
    const auto& b = TiposTorreConstruibles();
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(std::set<std::string>(b.begin(), b.end()).size(), 24u);
    std::set<std::string> mostrados;
    for (const auto& m : kMostrado) mostrados.insert(m.tipo);
    EXPECT_EQ(std::set<std::string>(b.begin(), b.end()), mostrados);
    const auto& all = TiposTorre();
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[24], "heroe1");
    EXPECT_EQ(all[27], "heroe4");
    EXPECT_EQ(all[28], "minamagica1");
    EXPECT_EQ(all[31], "minamagica4");
}

TEST(CatalogoTorres, LookupIsExactExceptForMines) {
    EXPECT_FALSE(crearInfoTorre("heroe5"));
    EXPECT_FALSE(crearInfoTorre("heroe"));
    EXPECT_FALSE(crearInfoTorre("Arco"));
    EXPECT_FALSE(crearInfoTorre(""));
    EXPECT_FALSE(crearInfoTorre("javali"));
    const InfoTorre base = info("minamagica");
    for (const char* t : {"minamagica1", "minamagica4", "xminamagica", "minamagica77z"}) {
        InfoTorre m = info(t);
        EXPECT_EQ(m.tipo, t);  // the level stays readable from the last character
        m.tipo = base.tipo;
        EXPECT_EQ(m.radio, base.radio);
        EXPECT_EQ(m.cadencia, base.cadencia);
        EXPECT_EQ(m.proyectil, base.proyectil);
        EXPECT_EQ(m.partes.size(), base.partes.size());
        EXPECT_EQ(m.ambito, base.ambito);
    }
    EXPECT_EQ(base.radio, 32);
    EXPECT_EQ(base.cadencia, 50000);
    EXPECT_FALSE(base.volumen.has_value());
    EXPECT_TRUE(base.upgrades.empty());
    EXPECT_EQ(base.ambito, std::vector<std::string>{"tierra"});
    EXPECT_EQ(base.parteOrigen(), nullptr);
}

TEST(CatalogoTorres, RecordsAreFreshCopies) {
    InfoTorre a = info("canyon");
    a.radio = 1;
    a.partes[1].orientaciones->at(0).x = 99;
    a.upgrades.clear();
    const InfoTorre b = info("canyon");
    EXPECT_EQ(b.radio, 112);
    EXPECT_EQ(b.partes[1].orientacion("arri"), (Desplazamiento{0, 19}));
    EXPECT_EQ(b.upgrades.size(), 2u);
}

TEST(CatalogoTorres, FamiliesByIdPiece) {
    for (const auto& t : TiposTorre()) {
        EXPECT_EQ(esMina(t), t.rfind("minamagica", 0) == 0) << t;
        EXPECT_EQ(esHeroe(t), t.rfind("heroe", 0) == 0) << t;
        EXPECT_EQ(esRayo(t), t.rfind("rayo", 0) == 0) << t;
        EXPECT_EQ(esLanzallamas(t), t == "lanzallamas") << t;
    }
    for (const auto& t : TiposTorre()) {
        const InfoTorre i = info(t);
        EXPECT_EQ(i.volumen.has_value(), !esMina(t)) << t;
        if (esHeroe(t) || esMina(t)) {
            EXPECT_TRUE(i.upgrades.empty()) << t;
        }
    }
}

// The shown tables are display data, but where they describe the same thing
// they agree with the battle's numbers.
TEST(CatalogoTorres, AgreesWithTheShownProperties) {
    for (const Mostrado& m : kMostrado) {
        SCOPED_TRACE(m.tipo);
        const InfoTorre i = info(m.tipo);
        // Range: the same, except two types drawn one unit short in battle.
        const bool corto = std::string(m.tipo) == "zarzas" || std::string(m.tipo) == "hielo3";
        EXPECT_EQ(i.radio, corto ? m.radio - 1 : m.radio);
        EXPECT_EQ(i.alcanza("tierra"), m.tierra);
        EXPECT_EQ(i.alcanza("aire"), m.aire);
        EXPECT_EQ(i.ambito.size(), static_cast<std::size_t>(m.tierra + m.aire));
        // Reload: seconds shown, ms in battle; continuous fire reloads in at most 0.1 s.
        if (m.cadencia < 0) {
            EXPECT_LE(i.cadencia, 100);
        } else if (m.cadencia > 0) {
            EXPECT_EQ(i.cadencia, static_cast<int>(std::lround(m.cadencia * 1000)));
        }
        // Statuses the tower inflicts are among the icons shown.
        for (const auto& e : i.estados) EXPECT_EQ(m.otros.count(e), 1u) << e;
        // Direct hits: shown damage is the battle amount / 100, per second for
        // continuous fire.
        const ParteTorre* o = i.parteOrigen();
        if (o && o->directo) {
            const double shown = o->directo->cantidad / 100.0 * (m.cadencia < 0 ? 1000.0 / i.cadencia : 1.0);
            EXPECT_NEAR(shown, m.danyo, 0.5);
        }
    }
}

TEST(CatalogoTorres, UpgradesMatchThePrerequisites) {
    // Every upgrade edge a -> b is an "anterior" entry of b, and the other way round.
    std::set<std::pair<std::string, std::string>> upg, ant;
    for (const auto& t : TiposTorre())
        for (const auto& u : info(t).upgrades) upg.insert({t, u});
    for (const Mostrado& m : kMostrado)
        for (const auto& a : m.anterior) ant.insert({a, m.tipo});
    EXPECT_EQ(upg, ant);
}

TEST(CatalogoTorres, UpgradeChains) {
    const auto& b = TiposTorreConstruibles();
    const std::set<std::string> construibles(b.begin(), b.end());
    std::map<std::string, int> entrantes;
    for (const auto& t : b) {
        const InfoTorre i = info(t);
        EXPECT_LE(i.upgrades.size(), 2u) << t;
        for (const auto& u : i.upgrades) {
            EXPECT_EQ(construibles.count(u), 1u) << t << " -> " << u;
            EXPECT_GT(CosteTorre(u), CosteTorre(t)) << t << " -> " << u;
            ++entrantes[u];
        }
    }
    // Four family roots, reached by nothing; "minigun" is the one type with two ways in.
    const std::set<std::string> raices = {"arco", "catapulta", "ballesta", "magia"};
    for (const auto& t : b) {
        if (raices.count(t)) {
            EXPECT_EQ(entrantes[t], 0) << t;
        } else {
            EXPECT_EQ(entrantes[t], t == "minigun" ? 2 : 1) << t;
        }
    }
    // Each type belongs to exactly one family.
    std::map<std::string, std::set<std::string>> familia;
    std::function<void(const std::string&, const std::string&, int)> walk =
        [&](const std::string& raiz, const std::string& t, int depth) {
            ASSERT_LT(depth, 10) << "upgrade cycle at " << t;
            familia[t].insert(raiz);
            for (const auto& u : info(t).upgrades) walk(raiz, u, depth + 1);
        };
    for (const auto& r : raices) walk(r, r, 0);
    EXPECT_EQ(familia.size(), 24u);
    for (const auto& [t, f] : familia) EXPECT_EQ(f.size(), 1u) << t;
    // Menu order where a type offers two.
    EXPECT_EQ(info("arco").upgrades, (std::vector<std::string>{"arco2", "pinchos"}));
    EXPECT_EQ(info("tireless").upgrades, (std::vector<std::string>{"dragon", "minigun"}));
}

TEST(CatalogoTorres, FiringParts) {
    const std::set<std::string> directos = {"pinchos", "pinchos2", "trabuco", "minigun", "rayo", "rayo2", "rayo3"};
    const std::set<std::string> inertes = {"zarzas", "heroe1", "minamagica1"};
    for (const auto& t : TiposTorre()) {
        SCOPED_TRACE(t);
        const InfoTorre i = info(t);
        int origenes = 0;
        for (const auto& p : i.partes) origenes += p.origen;
        const ParteTorre* o = i.parteOrigen();
        if (inertes.count(t) || esMina(t)) {
            EXPECT_EQ(origenes, 0);
            continue;
        }
        EXPECT_EQ(origenes, 1);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->directo.has_value(), directos.count(t) == 1);
        for (const auto& p : i.partes) {
            if (&p != o) {
                EXPECT_FALSE(p.directo.has_value());
            }
        }
        if (o->directo) {
            EXPECT_EQ(o->directo->tipo, esRayo(t) ? "rayo" : "perforante");
            EXPECT_GT(o->directo->cantidad, 0);
        }
    }
    EXPECT_EQ(info("hielo3").parteOrigen()->multidisparo, "todos");
}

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
                EXPECT_EQ(p.imagen.back(), '_') << "a prefix, not a file";
                EXPECT_TRUE(p.lanzadora || p.fogonazo);
            } else {
                EXPECT_EQ(p.imagen.substr(p.imagen.size() - 4), ".png");
                EXPECT_FALSE(p.lanzadora || p.fogonazo || p.descentrado || p.ajuste);
            }
            if (p.fogonazo) {
                EXPECT_TRUE(p.efecto.has_value());
                EXPECT_TRUE(p.ajuste.has_value());
            }
            if (p.lanzadora) {
                EXPECT_EQ(i.proyectil.rfind("roca", 0), 0u);
            }
            if (p.animacion) {
                EXPECT_TRUE(p.animacion->bucle == 0 || p.animacion->bucle == 1);
                EXPECT_GE(p.animacion->inicio, 1);
                EXPECT_GE(p.animacion->cuenta, 1);
                EXPECT_GT(p.animacion->tiempo, 0);
            }
        }
    }
    const ParteTorre brazo = info("catapulta").partes.at(1);
    EXPECT_TRUE(brazo.lanzadora);
    EXPECT_EQ(brazo.orientacion("arri"), (Desplazamiento{0, 13}));
    EXPECT_EQ(brazo.orientacion("ariz"), (Desplazamiento{1, 13}));
    EXPECT_FALSE(brazo.orientacion("norte"));
    EXPECT_EQ(info("minigun").partes.at(1).ajuste, 17);
}

TEST(CatalogoTorres, RangesAndClasses) {
    EXPECT_EQ(info("zarzas").radio, 95);
    EXPECT_EQ(info("hielo3").radio, 95);
    EXPECT_EQ(info("dragon").ambito, std::vector<std::string>{"aire"});
    for (const char* t : {"catapulta", "catapulta2", "catapulta3", "canyon", "canyon2", "lanzallamas", "trabuco",
                          "minigun", "pinchos", "pinchos2", "zarzas"})
        EXPECT_EQ(info(t).ambito, std::vector<std::string>{"tierra"}) << t;
}

TEST(CatalogoTorres, ImagesFollowTheParts) {
    for (const auto& t : TiposTorre()) {
        SCOPED_TRACE(t);
        const InfoTorre i = info(t);
        const auto imgs = ImagenesTorre(t);
        ASSERT_FALSE(imgs.empty());
        std::size_t expected = 0;
        for (const auto& p : i.partes) {
            if (p.patron != "prespegiro") expected += 1;
            else expected += p.lanzadora ? 17 : 8;
        }
        EXPECT_EQ(imgs.size(), expected);
        for (const auto& im : imgs) {
            EXPECT_EQ(im.file.rfind("Torres/", 0), 0u) << im.file;
            EXPECT_GE(im.parte, 1);
            EXPECT_LE(im.parte, static_cast<int>(i.partes.size()));
            EXPECT_EQ(im.sheet.has_value(), im.uso == "hoja" || im.file.find("sprite") != std::string::npos)
                << im.file;
            if (im.sheet) {
                EXPECT_EQ(im.sheet->file, im.file);
                ASSERT_EQ(im.sheet->sequences.size(), 1u);
                const auto& s = im.sheet->sequences[0];
                EXPECT_LE(s.start + s.count - 1, im.sheet->frames);
            }
        }
    }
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
    EXPECT_FALSE(has(ImagenesTorre("canyon"), "Torres/canyon_arri_lanzar.png"));

    const auto rayo2 = ImagenesTorre("rayo2");
    ASSERT_EQ(rayo2.size(), 2u);
    EXPECT_EQ(rayo2[1].escala, 0.75);
    const SheetSpec h = *rayo2[1].sheet;
    EXPECT_EQ(h.file, "Torres/rayo23sprite.png");
    EXPECT_EQ(h.frameW, 64);
    EXPECT_EQ(h.frameH, 64);
    EXPECT_EQ(h.frames, 2);
    EXPECT_EQ(h.sequences[0], (SequenceSpec{"ciclo", 1, 2, 100, Bucle::Forever}));
    EXPECT_EQ(HojaParte(info("magia").partes[1]).sequences[0].loop, Bucle::Once);
    EXPECT_TRUE(HojaParte(info("magia").partes[0]).file.empty());
}

TEST(CatalogoTorres, AllImagesOnceWithOneGeometryPerFile) {
    std::map<std::string, std::optional<SheetSpec>> porFichero;
    for (const auto& t : TiposTorre())
        for (const auto& i : ImagenesTorre(t)) {
            EXPECT_EQ(i.tipo, t);
            auto [it, nuevo] = porFichero.emplace(i.file, i.sheet);
            if (!nuevo) {
                EXPECT_EQ(it->second, i.sheet) << i.file << " drawn two ways";
            }
        }
    const auto todas = ImagenesTorres();
    std::set<std::string> vistos;
    for (const auto& i : todas) EXPECT_TRUE(vistos.insert(i.file).second) << i.file;
    EXPECT_EQ(vistos.size(), porFichero.size());
    // Shared files: one sheet for two lightning towers, one base for two heroes, one mark for every mine.
    EXPECT_EQ(vistos.count("Torres/rayo23sprite.png"), 1u);
    EXPECT_EQ(vistos.count("Torres/hechizotorre34.png"), 1u);
    EXPECT_EQ(vistos.count("Torres/marcaminamagica.png"), 1u);
}

}  // namespace
