// The generated assets: every file the start-up and the battle catalogues name exists, sheets
// are cut exactly as declared, and every sound decodes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/CatalogoCriaturas.h"
#include "battle/CatalogoProyectiles.h"
#include "battle/CatalogoTorres.h"
#include "battle/Efecto.h"
#include "engine/sdl/audio.h"

namespace {

const std::string kAssets = TEST_ASSET_DIR;

std::pair<int, int> imageSize(const std::string& rel) {
    SDL_Surface* s = IMG_Load((kAssets + "/" + rel).c_str());
    if (!s) return {0, 0};
    std::pair<int, int> r{s->w, s->h};
    SDL_FreeSurface(s);
    return r;
}

void expectSheet(const Fabrica::SheetSpec& sheet) {
    SCOPED_TRACE(sheet.file);
    auto [w, h] = imageSize(sheet.file);
    ASSERT_GT(w, 0) << "missing";
    ASSERT_GT(sheet.frameW, 0);
    ASSERT_GT(sheet.frameH, 0);
    EXPECT_EQ(w % sheet.frameW, 0);
    EXPECT_EQ(h % sheet.frameH, 0);
    const int cols = w / sheet.frameW, rows = h / sheet.frameH;
    EXPECT_GE(cols * rows, sheet.frames);           // every frame is on the sheet
    EXPECT_LT(cols * (rows - 1), sheet.frames);     // and no empty row below them
    for (auto& q : sheet.sequences) EXPECT_LE(q.start + q.count - 1, sheet.frames) << q.name;
}

TEST(AssetsTest, StartUpPicturesAndSounds) {
    for (const char* f : {"Menu/logo_empresa.jpg", "Menu/logo_juego.jpg", "Menu/fondo_blur.jpg"}) {
        auto [w, h] = imageSize(f);
        EXPECT_GT(w, 0) << f;
        EXPECT_EQ(w * 2, h * 3) << f;   // 3:2, stretched over the screen
    }
    auto [tw, th] = imageSize("Menu/titulo.png");
    EXPECT_EQ(tw * 123, th * 361);   // the title's design proportions
    EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/UnZialish.ttf"));
}

TEST(AssetsTest, CreatureSheetsMatchTheCatalogue) {
    int sheets = 0;
    for (const auto& img : Fabrica::ImagenesCriaturas()) {
        if (img.sheet) {
            expectSheet(*img.sheet);
            ++sheets;
        } else {
            EXPECT_GT(imageSize(img.file).first, 0) << img.file;
        }
    }
    EXPECT_GE(sheets, 15);
}

TEST(AssetsTest, TowerPartsMatchTheCatalogue) {
    for (const std::string& type : Fabrica::TiposTorre()) {
        auto images = Fabrica::ImagenesTorre(type);
        EXPECT_FALSE(images.empty()) << type;
        for (const auto& img : images) {
            if (img.sheet) expectSheet(*img.sheet);
            else EXPECT_GT(imageSize(img.file).first, 0) << type << ": " << img.file;
        }
    }
}

TEST(AssetsTest, EffectSheetsAndCratersMatchWhatTheBattleCuts) {
    for (const std::string& n : Fabrica::NombresEfecto()) expectSheet(*Fabrica::HojaEfecto(n));
    for (const char* f : {"Torres/impacto1.png", "Torres/impacto2.png", "Torres/meteoritocrater1.png",
                          "Torres/meteoritocrater2.png"})
        EXPECT_GT(imageSize(f).first, 0) << f;
}

TEST(AssetsTest, ProjectilesBoltsAndGroundTilesMatchTheirCatalogue) {
    for (const std::string& k : Fabrica::TiposProyectil()) {
        const auto p = Fabrica::infoProyectil(k);
        if (p->hoja) expectSheet(*p->hoja);
        for (const std::string& f : p->imagenes) EXPECT_GT(imageSize(f).first, 0) << k << ": " << f;
    }
    for (const auto& h : Fabrica::HojasRayo()) expectSheet(h);
    expectSheet(Fabrica::HojaRocaAnimada());
    for (const auto& v : Fabrica::VECINOS) {
        auto [w, h] = imageSize(Fabrica::imagenZarza(v.clave));
        EXPECT_EQ(w, 64) << v.clave;   // one cell
        EXPECT_EQ(h, 64) << v.clave;
    }
    // Snow pieces fill their cell along the block's edge; side pieces reach a little
    // under the tower (their centre lies 59 from it, not 64).
    for (const std::string& f : Fabrica::ImagenesNieve()) {
        auto [w, h] = imageSize(f);
        const char c = f[f.size() - 6];
        SCOPED_TRACE(f);
        if (c == 'c' || c == 'e' || c == 'h') {
            EXPECT_EQ(w, 64);
            EXPECT_EQ(h, 64);
        } else {
            const bool vertical = f.find("a2") != std::string::npos || c == 'b' || c == 'f';
            EXPECT_EQ(vertical ? h : w, 64);
            EXPECT_EQ(vertical ? w : h, 74);
        }
    }
}

TEST(AssetsTest, EverySoundDecodes) {
    engine::sdl::OpenALAudio audio;
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(kAssets + "/Sonidos")) {
        const std::string p = e.path().string();
        const bool music = e.path().filename().string().rfind("musica_", 0) == 0;
        std::uint64_t id = audio.load(p, music);
        EXPECT_NE(id, 0u) << p;
        EXPECT_GT(audio.seconds(id), music ? 3.0 : 0.05) << p;
        ++n;
    }
    for (const char* f : {"sonido_logo.ogg", "sonido_tap.ogg", "musica_menu.ogg", "musica_salvaje.ogg",
                          "musica_construccion.ogg", "sonido_build.ogg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/Sonidos/" + f)) << f;
    EXPECT_GE(n, 6);
}

}  // namespace
