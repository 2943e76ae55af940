// The real renderer drawing into an offscreen target, checked by pixel probes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/renderer.h"
#include "engine/testing.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a picture of solid quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
void writeQuadrants(const std::string& path, int w, int h, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    auto fill = [&](int x, int y, int ww, int hh, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rc{x, y, ww, hh};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    fill(0, 0, w / 2, h / 2, 255, 0, 0);
    fill(w / 2, 0, w - w / 2, h / 2, 0, 255, 0);
    fill(0, h / 2, w / 2, h - h / 2, 0, 0, 255);
    fill(w / 2, h / 2, w - w / 2, h - h / 2, 255, 255, 255);
    ASSERT_EQ(jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// A sheet of three 8 x 8 frames in one row: red, green, blue.
void writeSheet(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    const Uint8 c[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect rc{i * 8, 0, 8, 8};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, c[i][0], c[i][1], c[i][2], 255));
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// A software renderer drawing into a picture of the harness's size.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brimhold-render-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Menu");
        std::error_code ec;
        fs::copy_file(fs::path(TEST_ASSET_DIR) / "UnZialish.ttf", dir_ / "UnZialish.ttf",
                      fs::copy_options::overwrite_existing, ec);
        writeQuadrants((dir_ / "Menu/quad.png").string(), 40, 40);
        writeQuadrants((dir_ / "Menu/quad.jpg").string(), 40, 40, true);
        writeSheet((dir_ / "sheet.png").string());
        engine::testing::HarnessOptions o;
        o.width = 200;
        o.height = 120;
        o.assetRoot = dir_.string();
        h_ = std::make_unique<engine::testing::Harness>(o);
        sdl::useRealMedia(h_->runtime());
    }
    void TearDown() override {
        h_.reset();
        sdl::FontBook::instance().clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    sdl::Pixels shot(double scale = 1) { return sdl::renderStage(scale); }

    static int countWhere(const sdl::Pixels& p, int x0, int y0, int x1, int y1, const std::function<bool(Color)>& f) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (f(p.at(x, y))) ++n;
        return n;
    }

    fs::path dir_;
    std::unique_ptr<engine::testing::Harness> h_;
};

::testing::AssertionResult pixelIs(const sdl::Pixels& p, int x, int y, int r, int g, int b) {
    Color c = p.at(x, y);
    if (std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << x << "," << y << ") got " << c.r << "," << c.g << "," << c.b
                                         << " want " << r << "," << g << "," << b;
}
#define EXPECT_PIXEL(p, x, y, r, g, b) EXPECT_TRUE(pixelIs(p, x, y, r, g, b))

TEST_F(RenderTest, PictureHasContentSizeTimesScaleAndBlackBackground) {
    auto p = shot();
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 120);
    EXPECT_PIXEL(p, 100, 60, 0, 0, 0);
    auto p2 = shot(2);
    EXPECT_EQ(p2.width, 400);
    EXPECT_EQ(p2.height, 240);
}

TEST_F(RenderTest, RectFillStrokeAndReferencePoint) {
    auto r = display::newRect(20, 20, 40, 30);   // left, top
    r->fillColor = {200, 40, 40, 255};
    r->strokeColor = {0, 0, 255, 255};
    r->strokeWidth = 4;
    auto tl = display::newRect(0, 0, 20, 20);
    tl->fillColor = {0, 255, 0, 255};
    tl->setReferencePoint(RefPoint::TopLeft);
    tl->x = 120;
    tl->y = 10;
    auto p = shot();
    EXPECT_PIXEL(p, 40, 35, 200, 40, 40);   // inside
    EXPECT_PIXEL(p, 20, 35, 0, 0, 255);     // on the left edge: stroke
    EXPECT_PIXEL(p, 14, 35, 0, 0, 0);       // outside the stroke
    EXPECT_PIXEL(p, 122, 12, 0, 255, 0);    // top-left corner where (x, y) says
    EXPECT_PIXEL(p, 138, 28, 0, 255, 0);
    EXPECT_PIXEL(p, 118, 8, 0, 0, 0);
    EXPECT_PIXEL(p, 142, 32, 0, 0, 0);
}

TEST_F(RenderTest, AlphaTintAndGroupAlphaMultiply) {
    struct Case {
        const char* what;
        double alpha;
        Color tint;
        double groupAlpha;
        int r, g, b;
    };
    const Case cases[] = {
        {"opaque", 1, {255, 255, 255, 255}, 1, 255, 255, 255},
        {"half alpha", 0.5, {255, 255, 255, 255}, 1, 128, 128, 128},
        {"tint colour", 1, {255, 0, 0, 255}, 1, 255, 0, 0},
        {"tint alpha", 1, {255, 255, 255, 128}, 1, 128, 128, 128},
        {"tint alpha times alpha", 0.5, {0, 255, 0, 128}, 1, 0, 64, 0},
        {"group alpha", 1, {255, 255, 255, 255}, 0.5, 128, 128, 128},
        {"invisible at alpha 0", 0, {255, 255, 255, 255}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = display::newGroup();
        auto r = display::newRect(50, 30, 100, 60);
        g->insert(r);
        r->fillColor = {255, 255, 255, 255};
        r->alpha = c.alpha;
        r->tint = c.tint;
        g->alpha = c.groupAlpha;
        auto p = shot();
        EXPECT_PIXEL(p, 100, 60, c.r, c.g, c.b);
        g->removeSelf();
    }
}

TEST_F(RenderTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    auto g = display::newGroup();
    auto r = display::newRect(50, 30, 100, 60);
    g->insert(r);
    g->isVisible = false;
    EXPECT_PIXEL(shot(), 100, 60, 0, 0, 0);
    g->isVisible = true;
    EXPECT_PIXEL(shot(), 100, 60, 255, 255, 255);
}

// A loading screen over the screen being built beneath it: what it hides costs the frame nothing,
// and its pictures are decoded off the frame meanwhile.
TEST_F(RenderTest, NothingUnderAnOpaqueFillOverTheWholeScreenIsDrawnOrDecoded) {
    SoftwareTarget soft;
    ASSERT_NE(soft.renderer, nullptr);
    SDL_Renderer* r = soft.renderer;
    auto pixel = [&](int x, int y) {
        Uint32 px = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    auto beneath = display::newGroup();
    beneath->insert(display::newImage("Menu/quad.png"));
    auto cover = display::newRect(0, 0, 200, 120);
    cover->fillColor = {0, 0, 0, 255};
    display::newRect(150, 80, 20, 20);   // over the cover, white
    {
        sdl::StageRenderer sr(r);
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 0u);   // not decoded in the frame
        EXPECT_EQ(pixel(5, 5), 0u);
        EXPECT_EQ(pixel(160, 90), 0xFFFFFFu);
        // Decoded meanwhile on the workers and taken in at a later draw, still not drawn.
        for (int k = 0; k < 1000 && sr.cachedImages() == 0; ++k) {
            SDL_Delay(1);
            sr.draw();
        }
        EXPECT_EQ(sr.cachedImages(), 1u);
        EXPECT_EQ(pixel(5, 5), 0u);
    }
    // Whatever lets a pixel beneath show, the picture is drawn.
    cover->removeSelf();
    const struct {
        const char* what;
        double width, alpha;
        int fill;
        double rotation;
        bool visible;
    } cases[] = {
        {"faded", 200, 0.99, 255, 0, true},        {"fill not opaque", 200, 1, 254, 0, true},
        {"a pixel short", 199, 1, 255, 0, true},   {"turned", 200, 1, 255, 5, true},
        {"hidden", 200, 1, 255, 0, false},
    };
    for (const auto& c : cases) {
        auto over = display::newRect(0, 0, c.width, 120);
        over->fillColor = {0, 0, 0, c.fill};
        over->alpha = c.alpha;
        over->rotation = c.rotation;
        over->isVisible = c.visible;
        sdl::StageRenderer sr(r);
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 1u) << c.what;
        over->removeSelf();
    }
}

TEST_F(RenderTest, RotationIsClockwiseDegreesAroundTheReferencePoint) {
    // A bar 80 wide, 10 high, centred at (100, 60). Turned 90 degrees it stands upright.
    auto bar = display::newRect(60, 55, 80, 10);
    auto marker = display::newRect(0, 0, 10, 10);   // marks the bar's right end
    marker->fillColor = {255, 0, 0, 255};
    auto g = display::newGroup();
    g->insert(bar);
    g->insert(marker);
    marker->x = 135;
    marker->y = 60;
    g->setReferencePoint(RefPoint::Center);
    EXPECT_NEAR(g->x, 100, 1e-9);
    EXPECT_NEAR(g->y, 60, 1e-9);
    auto flat = shot();
    EXPECT_PIXEL(flat, 75, 60, 255, 255, 255);
    EXPECT_PIXEL(flat, 100, 30, 0, 0, 0);
    g->rotation = 90;
    auto up = shot();
    EXPECT_PIXEL(up, 100, 30, 255, 255, 255);
    EXPECT_PIXEL(up, 75, 60, 0, 0, 0);
    EXPECT_PIXEL(up, 100, 95, 255, 0, 0);   // clockwise: the right end swings down
    EXPECT_PIXEL(up, 100, 25, 255, 255, 255);
}

TEST_F(RenderTest, ScaleStretchesAroundTheReferencePoint) {
    auto r = display::newRect(90, 50, 20, 20);   // centre (100, 60)
    r->xScale = 3;
    auto p = shot();
    EXPECT_PIXEL(p, 72, 60, 255, 255, 255);
    EXPECT_PIXEL(p, 128, 60, 255, 255, 255);
    EXPECT_PIXEL(p, 100, 45, 0, 0, 0);
    EXPECT_PIXEL(p, 66, 60, 0, 0, 0);
}

TEST_F(RenderTest, CircleFillAndStrokeAndLine) {
    auto c = display::newCircle(60, 60, 30);
    c->fillColor = {0, 0, 255, 255};
    c->strokeColor = {255, 255, 0, 255};
    c->strokeWidth = 4;
    auto l = display::newLine(120, 20, 190, 20);
    l->strokeColor = {0, 255, 0, 255};
    l->strokeWidth = 4;
    auto p = shot();
    EXPECT_PIXEL(p, 60, 60, 0, 0, 255);
    EXPECT_PIXEL(p, 60, 31, 255, 255, 0);   // on the rim
    EXPECT_PIXEL(p, 34, 34, 0, 0, 0);       // bounding-box corner stays empty
    EXPECT_PIXEL(p, 150, 20, 0, 255, 0);
    EXPECT_PIXEL(p, 150, 26, 0, 0, 0);
}

TEST_F(RenderTest, ImagesDrawTheirPixelsStretchedToTheSizeAsked) {
    for (const char* file : {"Menu/quad.png", "Menu/quad.jpg"}) {
        SCOPED_TRACE(file);
        auto img = display::newImageRect(file, 80, 60);
        img->x = 100;
        img->y = 60;
        EXPECT_FALSE(img->isPlaceholder());
        auto p = shot();
        EXPECT_PIXEL(p, 80, 45, 255, 0, 0);
        EXPECT_PIXEL(p, 120, 45, 0, 255, 0);
        EXPECT_PIXEL(p, 80, 75, 0, 0, 255);
        EXPECT_PIXEL(p, 120, 75, 255, 255, 255);
        EXPECT_PIXEL(p, 55, 60, 0, 0, 0);   // outside the 80 x 60 box
        img->removeSelf();
    }
    // The file's own size when none is asked.
    auto own = display::newImage("Menu/quad.png", 10, 10);
    EXPECT_EQ(own->width(), 40);
    auto p = shot();
    EXPECT_PIXEL(p, 15, 15, 255, 0, 0);
    EXPECT_PIXEL(p, 45, 45, 255, 255, 255);
    EXPECT_PIXEL(p, 55, 55, 0, 0, 0);
}

TEST_F(RenderTest, ImagesMirrorAndTurnWithTheirObject) {
    struct Case {
        const char* what;
        double xScale, yScale, rotation;
        Color topLeft, topRight;   // what shows in the box's top corners
    };
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const Case cases[] = {
        {"as drawn", 1, 1, 0, red, green},
        {"mirrored left to right", -1, 1, 0, green, red},
        {"upside down", 1, -1, 0, blue, white},
        {"quarter turn clockwise", 1, 1, 90, blue, red},
        {"half turn", 1, 1, 180, white, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = display::newGroup();   // inside a scaled group too: the parent's mapping applies
        g->xScale = g->yScale = 2;
        auto img = display::newImageRect("Menu/quad.png", 30, 30);
        g->insert(img);
        img->x = 50;
        img->y = 30;
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        img->rotation = c.rotation;
        auto p = shot();   // the box covers (70..130, 30..90) on screen
        EXPECT_PIXEL(p, 80, 40, c.topLeft.r, c.topLeft.g, c.topLeft.b);
        EXPECT_PIXEL(p, 120, 40, c.topRight.r, c.topRight.g, c.topRight.b);
        EXPECT_PIXEL(p, 65, 60, 0, 0, 0);
        g->removeSelf();
    }
}

TEST_F(RenderTest, ImageUnderAShearingParentIsDrawnAsTriangles) {
    // Turned 45 degrees inside a group stretched only sideways: no plain blit can show that.
    auto g = display::newGroup();
    g->xScale = 2;
    auto img = display::newImageRect("Menu/quad.png", 40, 40);
    g->insert(img);
    img->x = 50;
    img->y = 60;
    img->rotation = 45;
    auto p = shot();   // the image's centre lands on (100, 60)
    EXPECT_PIXEL(p, 100, 50, 255, 0, 0);     // its top-left quarter now points up
    EXPECT_PIXEL(p, 120, 60, 0, 255, 0);     // the top-right one to the right, twice as far
    EXPECT_PIXEL(p, 80, 60, 0, 0, 255);
    EXPECT_PIXEL(p, 100, 70, 255, 255, 255);
    EXPECT_PIXEL(p, 100, 92, 0, 0, 0);       // the diamond's lower tip ends at about 88
}

TEST_F(RenderTest, MissingImageIsAMarkedPlaceholderAndOneConsoleLine) {
    auto img = display::newImageRect("Menu/nothing_here.png", 60, 40);
    img->x = 100;
    img->y = 60;
    EXPECT_TRUE(img->isPlaceholder());
    auto p = shot();
    shot();
    EXPECT_PIXEL(p, 80, 50, 255, 0, 255);   // magenta, off the cross
    EXPECT_PIXEL(p, 100, 60, 0, 0, 0);      // the cross
    int lines = 0;
    for (auto& l : h_->console())
        if (l.find("nothing_here.png") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    auto unsized = display::newImage("Menu/also_missing.png", 0, 0);
    EXPECT_EQ(unsized->width(), 64);
    EXPECT_EQ(unsized->height(), 64);

    auto sheet = std::make_shared<SpriteSheet>(SpriteSheet{"no_sheet.png", 16, 16, 2});
    auto s = display::newSprite(sheet, {{"a", 1, 2, 100, LoopMode::Forever}});
    s->x = 20;
    s->y = 20;
    EXPECT_PIXEL(shot(), 20 - 6, 20 - 2, 255, 0, 255);
    shot();
    lines = 0;
    for (auto& l : h_->console())
        if (l.find("no_sheet.png") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderTest, SpriteShowsTheCurrentFrameOfItsSheet) {
    auto sheet = std::make_shared<SpriteSheet>(SpriteSheet{"sheet.png", 8, 8, 3});
    auto s = display::newSprite(sheet, {{"all", 1, 3, 300, LoopMode::Forever}});
    s->x = 100;
    s->y = 60;
    s->xScale = s->yScale = 4;
    s->sprite()->setSequence("all");
    EXPECT_PIXEL(shot(), 100, 60, 255, 0, 0);
    s->sprite()->setFrame(2);
    EXPECT_PIXEL(shot(), 100, 60, 0, 255, 0);
    s->sprite()->setFrame(3);
    EXPECT_EQ(s->sprite()->sheetFrame(), 3);
    auto p = shot();
    EXPECT_PIXEL(p, 100, 60, 0, 0, 255);
    EXPECT_PIXEL(p, 86, 60, 0, 0, 255);   // the whole 32 x 32 frame, no bleed of its neighbours
    EXPECT_PIXEL(p, 114, 60, 0, 0, 255);
    EXPECT_PIXEL(p, 120, 60, 0, 0, 0);
}

TEST_F(RenderTest, TextIsDrawnInItsColourInsideItsBounds) {
    auto t = display::newText("Campaña ¡Sí!", 10, 10, "UnZialish", 24);
    t->textColor = {255, 0, 0, 255};
    Bounds b = t->contentBounds();
    EXPECT_GT(b.width(), 40);
    auto p = shot();
    const int inside = countWhere(p, int(b.xMin), int(b.yMin), int(b.xMax) + 1, int(b.yMax) + 1,
                                  [](Color c) { return c.r > 150 && c.g < 60 && c.b < 60; });
    EXPECT_GT(inside, 40);
    const int outside = countWhere(p, int(b.xMax) + 3, 0, 200, 120, [](Color c) { return c.r > 20; });
    EXPECT_EQ(outside, 0);
    // The text grows with its content and lines.
    auto one = display::newText("Ab", 0, 60, "UnZialish", 24);
    auto two = display::newText("Ab\nAb", 0, 60, "UnZialish", 24);
    auto spaced = display::newText("  Ab", 0, 60, "UnZialish", 24);
    EXPECT_NEAR(two->height(), 2 * one->height(), 1e-6);
    EXPECT_GT(spaced->width(), one->width() + 5);   // leading spaces are kept
}

TEST_F(RenderTest, GameFontCoversTheFiveLanguages) {
    EXPECT_EQ(fs::path(sdl::FontBook::instance().resolve("UnZialish")).filename(), "UnZialish.ttf");
    TTF_Font* f = sdl::FontBook::instance().face("UnZialish", 24);
    ASSERT_NE(f, nullptr);
    for (char32_t c : std::u32string(U"ñÑçÇãÃõÕèÈìÌàáéíóúüÜâêôîû¡¿«»ºª€'’…")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST_F(RenderTest, TextFieldViewIsDrawnOverTheScene) {
    auto field = native::newTextField(20, 20, 160, 30, "Troll", nullptr);
    auto cover = display::newRect(0, 0, 200, 120);   // made later, but the field stays on top
    cover->fillColor = {0, 0, 128, 255};
    h_->frame();
    auto p = shot();
    EXPECT_PIXEL(p, 170, 25, 255, 255, 255);   // the field's white box
    EXPECT_PIXEL(p, 5, 5, 0, 0, 128);
    const int ink = countWhere(p, 20, 20, 100, 50, [](Color c) { return c.r < 80 && c.g < 80 && c.b < 80; });
    EXPECT_GT(ink, 10);   // its dark text
    field->removeSelf();
}

TEST_F(RenderTest, PngFileMatchesThePixels) {
    auto r = display::newRect(0, 0, 100, 120);
    r->fillColor = {10, 200, 30, 255};
    const std::string file = (dir_ / "out.png").string();
    ASSERT_TRUE(sdl::renderToPng(file, 0.5));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 60);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const Uint8* px = static_cast<const Uint8*>(c->pixels) + 30 * c->pitch + 20 * 4;
    EXPECT_NEAR(px[0], 10, 8);
    EXPECT_NEAR(px[1], 200, 8);
    EXPECT_NEAR(px[2], 30, 8);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    EXPECT_FALSE(sdl::renderToPng((dir_ / "no/such/dir/out.png").string()));
}

}  // namespace

namespace {

// A loading screen's end: the renderer keeps what the stage and the expected list show,
// decoded before the frame is drawn, and releases the pictures of the screen that went.
TEST_F(RenderTest, ASettleHoldsTheStagesAndTheExpectedPicturesAndReleasesTheRest) {
    SoftwareTarget soft;
    ASSERT_NE(soft.renderer, nullptr);
    SDL_Renderer* r = soft.renderer;
    {
        sdl::StageRenderer sr(r);
        auto gone = display::newImage("Menu/quad.png");
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 1u);   // decoded by the frame that first drew it
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 1u);   // and nothing releases it without a settle

        gone->removeSelf();
        auto hidden = display::newImage("Menu/quad.jpg");
        hidden->isVisible = false;           // a screen's hidden parts show later: held
        images::expect({"sheet.png"});
        images::settle();
        sr.draw();
        EXPECT_TRUE(sr.settledLastDraw());
        EXPECT_EQ(sr.cachedImages(), 2u);   // quad.jpg and sheet.png; quad.png released
        sr.draw();
        EXPECT_FALSE(sr.settledLastDraw());

        // The expected list was used up; a folder stands for every picture in it.
        hidden->removeSelf();
        images::expect({"Menu/"});
        images::settle();
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 2u);   // Menu/quad.png and Menu/quad.jpg; sheet.png released
        images::settle();
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 0u);   // nothing on the stage, nothing expected
    }
}

}  // namespace

namespace {

// A picture with no transparent pixel is copied at full alpha and still blended below it.
TEST_F(RenderTest, OpaquePicturesBlendOnlyBelowFullAlpha) {
    auto under = display::newRect(0, 0, 200, 120);
    under->fillColor = {255, 255, 255, 255};
    auto img = display::newImageRect("Menu/quad.jpg", 80, 60);
    img->x = 100;
    img->y = 60;
    auto p = shot();
    EXPECT_PIXEL(p, 80, 45, 255, 0, 0);
    img->alpha = 0.5;
    p = shot();
    EXPECT_PIXEL(p, 80, 45, 255, 128, 128);
    EXPECT_PIXEL(p, 80, 75, 128, 128, 255);
}

}  // namespace

namespace {

// Pictures laid edge to edge at fractional screen positions (a scaled map) cover the whole row
// and column: no black line where two meet, turned or not.
TEST_F(RenderTest, AbuttingPicturesLeaveNoGap) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "tile.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    struct Case {
        double scale, x, y;
        double rotation;   // of every other tile
    };
    const Case cases[] = {{0.7, 3.3, 2.6, 0}, {0.7, 3.3, 2.6, 180}, {1.3, 0.45, 0.55, 0}, {1, 0.5, 0.5, 180},
                          {0.917, 1.2, 7.9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.x << "," << c.y << " turned "
                                          << c.rotation);
        auto g = display::newGroup();
        g->xScale = g->yScale = c.scale;
        g->x = c.x;
        g->y = c.y;
        for (int k = 0; k < 8; ++k) {
            for (int row = 0; row < 2; ++row) {
                auto img = display::newImage("tile.png");
                img->x = 8 + 16 * k;
                img->y = 8 + 16 * row;
                img->rotation = (k + row) % 2 ? c.rotation : 0;
                g->insert(img);
            }
        }
        auto p = shot();
        // The 8 x 2 tiles cover (x .. x + 128 s) by (y .. y + 32 s) on screen; look well inside.
        const int x0 = static_cast<int>(std::ceil(c.x)) + 1, x1 = static_cast<int>(c.x + 128 * c.scale) - 1;
        const int y0 = static_cast<int>(std::ceil(c.y)) + 1, y1 = static_cast<int>(c.y + 32 * c.scale) - 1;
        std::string gaps;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (p.at(x, y).r < 200 && gaps.size() < 200) gaps += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        EXPECT_EQ(gaps, "");
        g->removeSelf();
    }
}

}  // namespace

namespace {

// A cached group shows what its children would, composed once while nothing in it changes and
// again when something does.
TEST_F(RenderTest, CachedGroupIsComposedOnceAndAgainOnAChange) {
    SoftwareTarget soft;
    ASSERT_NE(soft.renderer, nullptr);
    SDL_Renderer* r = soft.renderer;
    auto g = display::newGroup();
    auto floor = display::newRect(0, 0, 200, 120);
    floor->fillColor = {0, 0, 80, 255};
    g->insert(floor);
    auto img = display::newImageRect("Menu/quad.png", 40, 40);
    img->x = 60;
    img->y = 50;
    img->alpha = 0.5;
    g->insert(img);
    auto over = display::newRect(150, 10, 20, 20);   // not in the group: drawn over its picture
    over->fillColor = {255, 255, 0, 255};
    auto read = [&] {
        std::vector<Uint32> px(200 * 120);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), 200 * 4);
        return px;
    };
    sdl::StageRenderer sr(r), plainRenderer(r);
    auto plain = [&] {
        g->cached = false;
        plainRenderer.draw();
        g->cached = true;
        return read();
    };
    const auto expectedFirst = plain();
    sr.draw();
    EXPECT_EQ(read(), expectedFirst);
    sr.draw();
    EXPECT_EQ(sr.compositions(), 1u);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a child moves", [&] { img->x += 7; }},
        {"a child fades", [&] { img->alpha = 0.8; }},
        {"a child is tinted", [&] { img->tint = {255, 128, 128, 255}; }},
        {"a child is hidden", [&] { img->isVisible = false; }},
        {"a child is added", [&] { g->insert(display::newRect(10, 10, 5, 5)); }},
        {"a child is removed", [&] { g->child(g->numChildren())->removeSelf(); }},
        {"the group moves", [&] { g->x += 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const auto before = sr.compositions();
        c.apply();
        const auto expected = plain();
        sr.draw();
        EXPECT_EQ(sr.compositions(), before + 1);
        EXPECT_EQ(read(), expected);
    }
    // At less than full alpha its children blend one by one, as without the cache.
    g->alpha = 0.5;
    const auto before = sr.compositions();
    sr.draw();
    EXPECT_EQ(sr.compositions(), before);
    g->removeSelf();
    sr.draw();
    EXPECT_EQ(sr.composedGroups(), 0u);
}

// In the window a loading screen stays up while the next screen's pictures decode off the
// frame: the gone screen's pictures go at once, the new ones come in step by step, and they
// draw as the ones decoded in the frame would.
TEST_F(RenderTest, APreloadHoldsWhatASettleWouldAndDrawsTheSame) {
    SoftwareTarget soft;
    ASSERT_NE(soft.renderer, nullptr);
    SDL_Surface* target = soft.surface;
    SDL_Renderer* r = soft.renderer;
    auto probe = [&](int x, int y) {
        const Uint8* px = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    {
        sdl::StageRenderer sr(r);
        EXPECT_FALSE(sr.beginPreload());   // nothing asked
        auto gone = display::newImage("sheet.png");
        sr.draw();
        ASSERT_EQ(sr.cachedImages(), 1u);

        gone->removeSelf();
        auto shown = display::newImage("Menu/quad.png");
        shown->x = 20;
        shown->y = 20;
        images::expect({"Menu/quad.jpg", "Menu/none.png"});
        images::settle();
        ASSERT_TRUE(sr.beginPreload());
        EXPECT_TRUE(sr.preloading());
        EXPECT_EQ(sr.cachedImages(), 0u);   // sheet.png released before the new ones come
        EXPECT_TRUE(sr.beginPreload());   // still the same preload
        for (int i = 0; i < 1000 && sr.preloading(); ++i) sr.preloadStep(5);
        EXPECT_FALSE(sr.preloading());
        // The missing file is named once, as a picture missing in the frame is.
        int named = 0;
        for (auto& l : h_->console())
            if (l.find("Cannot draw image") != std::string::npos) {
                ++named;
                EXPECT_NE(l.find("Menu/none.png"), std::string::npos) << l;
            }
        EXPECT_EQ(named, 1);
        EXPECT_EQ(sr.cachedImages(), 3u);   // quad.png, quad.jpg, and the missing one as missing
        sr.draw();
        EXPECT_TRUE(sr.settledLastDraw());   // the frame that ends the loading screen
        EXPECT_EQ(sr.cachedImages(), 3u);    // nothing decoded again
        const auto viaPreload = probe(10, 10), white = probe(30, 30);

        // The same picture decoded in the frame draws the same pixels.
        images::settle();
        sr.draw();
        images::settle();
        EXPECT_EQ(sr.cachedImages(), 1u);
        shown->removeSelf();
        sr.draw();
        EXPECT_EQ(sr.cachedImages(), 0u);
        auto again = display::newImage("Menu/quad.png");
        again->x = 20;
        again->y = 20;
        sr.draw();
        EXPECT_EQ(probe(10, 10), viaPreload);
        EXPECT_EQ(probe(30, 30), white);
        EXPECT_EQ(viaPreload, (std::array<int, 3>{255, 0, 0}));

        // A frame drawn while pictures are still on their way waits for them.
        again->removeSelf();
        auto late = display::newImage("Menu/quad.jpg");
        late->x = 20;
        late->y = 20;
        images::settle();
        ASSERT_TRUE(sr.beginPreload());
        sr.draw();
        EXPECT_FALSE(sr.preloading());
        EXPECT_EQ(sr.cachedImages(), 1u);
        EXPECT_NEAR(probe(10, 10)[0], 255, 8);
        EXPECT_NEAR(probe(10, 10)[1], 0, 8);

        // Pictures still decoding when the renderer goes are freed with it.
        images::expect({"Menu/quad.png", "sheet.png"});
        images::settle();
        EXPECT_TRUE(sr.beginPreload());
    }
}

// Every path comes back once, decoded or with the reason it is not.
TEST_F(RenderTest, ThePictureDecoderHandsBackEachPathOnce) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) paths.push_back((dir_ / (i % 4 == 3 ? "nothing.png" : i % 2 ? "Menu/quad.jpg" : "Menu/quad.png")).string());
    sdl::PictureDecoder d(paths, 3);
    std::map<std::string, int> seen;
    int decoded = 0, missing = 0;
    for (int i = 0; i < 1000 && !d.finished(); ++i)
        for (auto& p : d.take(50)) {
            ++seen[p.path];
            if (p.surface) {
                ++decoded;
                EXPECT_EQ(p.surface->w, 40);
                EXPECT_TRUE(p.opaque);
                SDL_FreeSurface(p.surface);
            } else {
                ++missing;
                EXPECT_FALSE(p.error.empty());
            }
        }
    EXPECT_TRUE(d.finished());
    EXPECT_EQ(decoded, 9);
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(seen[(dir_ / "Menu/quad.png").string()], 6);
    EXPECT_TRUE(d.take(0).empty());
}

}  // namespace
