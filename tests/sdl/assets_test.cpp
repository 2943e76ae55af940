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

void expectSheet(const Fabrica::SheetLayout& sheet) {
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

// A picture as RGBA bytes, or null.
SDL_Surface* rgba(const std::string& rel) {
    SDL_Surface* s = IMG_Load((kAssets + "/" + rel).c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return c;
}
int alphaAt(const SDL_Surface* c, int x, int y) { return static_cast<const Uint8*>(c->pixels)[y * c->pitch + x * 4 + 3]; }

// The back button is a plate on transparency, so no square of its own shows on any screen.
TEST(AssetsTest, TheBackButtonStandsOnTransparency) {
    SDL_Surface* c = rgba("Menu/boton_back_base.jpg");
    ASSERT_NE(c, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, {c->w - 1, 0}, {0, c->h - 1}, {c->w - 1, c->h - 1}})
        EXPECT_EQ(alphaAt(c, x, y), 0) << x << "," << y;
    EXPECT_EQ(alphaAt(c, c->w / 2, c->h / 2), 255);
    SDL_FreeSurface(c);
}

// A corner cell of snow joined on both sides is two pieces laid one over the other: together
// they cover the corner towards the tower, so no notch of ground shows there.
TEST(AssetsTest, SnowCornerPiecesJoinedBothWaysLeaveNoNotch) {
    struct Par { const char *a, *b; int cx, cy; };   // the inner corner, 0 or 1 on each axis
    for (const Par& p : {Par{"c1", "e1", 1, 1}, Par{"c2", "e2", 0, 1}, Par{"c3", "e3", 0, 0}, Par{"c4", "e4", 1, 0}}) {
        SCOPED_TRACE(p.a);
        SDL_Surface* a = rgba(std::string("Torres/") + p.a + ".png");
        SDL_Surface* b = rgba(std::string("Torres/") + p.b + ".png");
        ASSERT_TRUE(a && b);
        int descubiertos = 0;
        for (int dy = 0; dy < 7; ++dy)   // the snow's inset from a closed side
            for (int dx = 0; dx < 7; ++dx) {
                const int x = p.cx ? a->w - 1 - dx : dx, y = p.cy ? a->h - 1 - dy : dy;
                const double juntos = 1 - (1 - alphaAt(a, x, y) / 255.0) * (1 - alphaAt(b, x, y) / 255.0);
                if (juntos < 0.85) ++descubiertos;   // the very tip is a smoothed point
            }
        EXPECT_EQ(descubiertos, 0);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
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
