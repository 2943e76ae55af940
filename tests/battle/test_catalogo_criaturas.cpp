/*
 * Checks the creature catalogue against a table written out by hand, so that a changed number in
 * either place fails a test. The type id is the key to everything: it gives the record, the mana
 * price, the walking sheet and the shadow picture, and these must agree with one another. The
 * later tests cover the edges: ids that are not creatures, records changed by a caller, and the
 * list of images, which must name each file once.
 */
#include "battle/CatalogoCriaturas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <set>

using namespace Fabrica;

namespace {

// One expected record, filled by position. Several neighbouring columns are plain ints, so two
// swapped values still compile and show up only as failed checks. An empty sombra means the kind
// has no shadow picture.
struct Fila {
    const char* tipo;
    int mana, vidas;
    double vida, velocidad;
    int ancho, alto, radio, oro, yBarra, wBarra, hBarra;
    bool voladora;
    std::optional<std::string> sombra;
    std::optional<double> mEscala;
    double volumen;
};
// One constant serves both optional columns, the text and the number, because nullopt converts to
// either.
const std::nullopt_t no = std::nullopt;

// The fifteen kinds, in catalogue order, row by row as designed.
const Fila kCatalogo[] = {
    {"javali", 10, 1, 1000, 39, 64, 64, 20, 4, -32, 32, 8, false, no, no, 1},
    {"javaliarmor", 15, 3, 5000, 36, 64, 64, 20, 10, -32, 32, 8, false, no, no, 1},
    {"goblin", 20, 2, 3000, 34, 64, 64, 22, 6, -34, 32, 8, false, no, no, 1},
    {"bloodchaman", 40, 2, 8000, 30, 64, 64, 22, 15, -34, 32, 8, false, no, no, 1},
    {"undeadchaman", 50, 2, 20000, 30, 64, 64, 22, 20, -34, 32, 8, false, no, no, 1},
    {"orco", 30, 4, 20000, 30, 64, 128, 28, 18, -46, 42, 9, false, no, no, 1.25},
    {"orcoarmor", 40, 4, 50000, 28, 64, 128, 28, 30, -48, 43, 9, false, no, no, 1.5},
    {"ogro", 60, 5, 80000, 28, 64, 128, 30, 40, -52, 45, 10, false, no, no, 1.25},
    {"ogroarmor", 70, 5, 160000, 26, 64, 128, 30, 50, -52, 46, 10, false, no, no, 1.5},
    {"golem", 80, 6, 250000, 26, 64, 128, 30, 70, -52, 46, 10, false, no, no, 2},
    {"golemmagma", 90, 6, 500000, 26, 64, 128, 30, 100, -52, 46, 10, false, no, no, 2.5},
    {"gargola", 40, 2, 6000, 32, 64, 64, 30, 15, -35, 32, 9, true, "circulo", 0.9, 1.25},
    {"cuervo", 30, 1, 2000, 42, 64, 64, 30, 8, -35, 32, 9, true, "circulo", 0.9, 1},
    {"insecto", 20, 3, 12000, 48, 64, 64, 25, 25, -30, 50, 8, true, "elipse", 1, 1.5},
    {"dragon", 100, 5, 50000, 32, 192, 192, 64, 120, -80, 60, 10, true, "elipse", 1.25, 1.75},
};

// The ids are gathered in table order and compared at the end with TiposCriatura, so a missing,
// extra or moved kind fails even when each record is right.
TEST(CatalogoCriaturas, EveryKindAsDesigned) {
    std::vector<std::string> orden;
    for (const Fila& f : kCatalogo) {
        SCOPED_TRACE(f.tipo);
        orden.emplace_back(f.tipo);
        EXPECT_TRUE(EsCriatura(f.tipo));
        EXPECT_EQ(ManaCriatura(f.tipo), f.mana);
        const InfoCriatura i = crearInfoCriatura(f.tipo);
        EXPECT_EQ(i.tipo, f.tipo);
        EXPECT_EQ(i.mana, f.mana);
        EXPECT_EQ(i.vidas, f.vidas);
        EXPECT_EQ(i.vida, f.vida);
        EXPECT_EQ(i.velocidad, f.velocidad);
        EXPECT_EQ(i.ancho, f.ancho);
        EXPECT_EQ(i.alto, f.alto);
        EXPECT_EQ(i.radio, f.radio);
        EXPECT_EQ(i.oro, f.oro);
        EXPECT_EQ(i.yBarra, f.yBarra);
        EXPECT_EQ(i.wBarra, f.wBarra);
        EXPECT_EQ(i.hBarra, f.hBarra);
        EXPECT_EQ(i.voladora, f.voladora);
        EXPECT_EQ(i.sombra, f.sombra);
        EXPECT_EQ(i.mEscala, f.mEscala);
        EXPECT_EQ(i.volumen, f.volumen);
        if (f.sombra) {
            EXPECT_EQ(ImagenSombra(f.tipo), "Criaturas/" + *f.sombra + ".png");
        } else {
            EXPECT_FALSE(ImagenSombra(f.tipo));
        }
    }
    EXPECT_EQ(TiposCriatura(), orden);
}

// The match is exact: a capital letter or a trailing space is enough to give 0.
TEST(CatalogoCriaturas, ManaOfAnythingElseIsZero) {
    for (const char* t : {"heroe1", "", "Javali", "javali "}) EXPECT_EQ(ManaCriatura(t), 0) << t;
}

// The second record is made before the first is changed and the third after, so neither sharing
// between copies nor a write into the catalogue itself would go unnoticed.
TEST(CatalogoCriaturas, RecordsAreFreshCopies) {
    InfoCriatura a = crearInfoCriatura("orco");
    const InfoCriatura b = crearInfoCriatura("orco");
    a.vida = 1;
    a.sombra = "x";
    EXPECT_EQ(b.vida, 20000);
    EXPECT_FALSE(b.sombra.has_value());
    EXPECT_EQ(crearInfoCriatura("orco").vida, 20000);
}

// An unknown id is no error here: the record comes back with the id and zeros, and the sheet with
// an empty file name. Callers that must tell the difference have EsCriatura.
TEST(CatalogoCriaturas, UnknownKindGivesOnlyItsId) {
    const InfoCriatura i = crearInfoCriatura("heroe1");
    EXPECT_EQ(i.tipo, "heroe1");
    EXPECT_EQ(i.mana, 0);
    EXPECT_EQ(i.vida, 0);
    EXPECT_EQ(i.velocidad, 0);
    EXPECT_FALSE(i.sombra.has_value());
    EXPECT_FALSE(EsCriatura("heroe1"));
    EXPECT_TRUE(HojaCriatura("heroe1").file.empty());
    EXPECT_FALSE(ImagenSombra("heroe1"));
}

// Four facings of 8 frames fill the 32, starting at 1, 9, 17 and 25. The cycle time is 28672 /
// velocidad, so faster walkers step faster: 39 gives 735.18 ms, 30 gives 955.73 ms.
TEST(CatalogoCriaturas, WalkingSheetMatchesTheFrameAndSpeed) {
    for (const auto& t : TiposCriatura()) {
        const InfoCriatura i = crearInfoCriatura(t);
        const SheetLayout h = HojaCriatura(t);
        EXPECT_EQ(h.file, "Criaturas/" + t + ".png");
        EXPECT_EQ(h.frameW, i.ancho);
        EXPECT_EQ(h.frameH, i.alto);
        EXPECT_EQ(h.frames, 32);
        // Stops the test here, because the loop below indexes four sequences.
        ASSERT_EQ(h.sequences.size(), 4u) << t;
        const char* nombres[4] = {"abajo", "derecha", "izquierda", "arriba"};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(h.sequences[k].name, nombres[k]);
            EXPECT_EQ(h.sequences[k].start, 1 + 8 * k);
            EXPECT_EQ(h.sequences[k].count, 8);
            EXPECT_EQ(h.sequences[k].loop, Bucle::Forever);
            EXPECT_DOUBLE_EQ(h.sequences[k].timeMs, 28672.0 / i.velocidad);
        }
    }
    EXPECT_NEAR(HojaCriatura("javali").sequences[0].timeMs, 735.18, 0.01);
}

TEST(CatalogoCriaturas, ImageListCoversEveryFileOnce) {
    const auto imgs = ImagenesCriaturas();
    std::set<std::string> files;
    for (const auto& i : imgs) {
        EXPECT_TRUE(files.insert(i.file).second) << "duplicate " << i.file;
        EXPECT_EQ(i.file.rfind("Criaturas/", 0), 0u) << i.file;
        if (i.sheet) {
            EXPECT_EQ(i.sheet->file, i.file);
            for (const auto& s : i.sheet->sequences) EXPECT_LE(s.start + s.count - 1, i.sheet->frames);
        }
    }
    for (const auto& t : TiposCriatura()) {
        EXPECT_EQ(files.count("Criaturas/" + t + ".png"), 1u) << t;
        // Flying kinds must have no corpse file in the list, while each walking kind has exactly
        // one.
        EXPECT_EQ(files.count(ImagenCadaver(t)), crearInfoCriatura(t).voladora ? 0u : 1u) << t;
    }
    for (const char* f : {"Criaturas/circulo.png", "Criaturas/elipse.png", "Criaturas/quemandosesprite.png",
                          "Criaturas/muertesprite.png"})
        EXPECT_EQ(files.count(f), 1u) << f;
    // The burning animation repeats until something ends it; the flying death plays through its
    // four frames once.
    EXPECT_EQ(HojaQuemandose().sequences.at(0).loop, Bucle::Forever);
    EXPECT_EQ(HojaMuerteVoladora().sequences.at(0).loop, Bucle::Once);
    EXPECT_EQ(HojaMuerteVoladora().frames, 4);
}

}  // namespace
