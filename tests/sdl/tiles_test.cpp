// Big pictures drawn from runs of tiles, on the software renderer and on a card: the same pixels
// as drawn whole; and what later draws cover, left out: the same pixels as drawn under them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "engine/sdl/renderer.h"
#include "engine/testing.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 200 x 150: transparent margins, an opaque block and soft alpha ramps, in smooth colours, as
// the menu's layers are.
void writeLayer(const std::string& path, bool inverted = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            int a = 0;
            if (x >= 20 && x < 90 && y >= 30 && y < 120) a = 255;                          // opaque
            else if (x >= 100 && x < 190 && y >= 10 && y < 140) a = (x - 100) * 255 / 90;  // a ramp
            else if (y >= 140) a = static_cast<int>(127 + 127 * std::sin(x / 5.0));         // waves along the bottom
            if (inverted) a = 255 - a;
            const Uint8 r = static_cast<Uint8>(x), g = static_cast<Uint8>(y), b = static_cast<Uint8>((x + y) / 2);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(a));
        }
    SDL_UnlockSurface(s);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// The 320 x 200 screen's pixels as the renderer last drew them.
std::vector<Uint32> screenPixels(SDL_Renderer* r) {
    std::vector<Uint32> px(320 * 200);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 320 * 4);
    return px;
}

class TilesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brimhold-tiles-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        writeLayer((dir_ / "layer.png").string());
        writeLayer((dir_ / "other.png").string(), true);
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(block, nullptr);
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 200, 120, 40, 255));
        ASSERT_EQ(IMG_SaveJPG(block, (dir_ / "block.jpg").string().c_str(), 90), 0);
        SDL_FreeSurface(block);
        engine::testing::HarnessOptions o;
        o.width = 320;
        o.height = 200;
        o.assetRoot = dir_.string();
        h_ = std::make_unique<engine::testing::Harness>(o);
        sdl::useRealMedia(h_->runtime());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, GetParam());
        // A window's surface has no alpha; the screenshots' has.
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, format);
            ASSERT_NE(s, nullptr);
            surfaces_.push_back(s);
        }
    }
    void TearDown() override {
        h_.reset();
        for (SDL_Surface* s : surfaces_) SDL_FreeSurface(s);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Draws the stage a few frames over with and without tiles; the last frames' pixels.
    struct Both {
        std::vector<Uint32> whole, tiled;
        std::size_t tiledPictures = 0;
    };
    Both drawBoth(SDL_Surface* target, int frames = 6) {
        Both out;
        for (bool tiles : {false, true}) {
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
            EXPECT_NE(r, nullptr);
            SDL_RenderSetLogicalSize(r, 320, 200);
            {
                sdl::StageRenderer sr(r);
                sr.tiles = tiles;
                for (int k = 0; k < frames; ++k) sr.draw();
                (tiles ? out.tiled : out.whole) = screenPixels(r);
                if (tiles) out.tiledPictures = sr.tiledPictures();
            }
            SDL_DestroyRenderer(r);
        }
        return out;
    }

    static bool nearest() { return std::string(GetParam()) == "nearest"; }

    fs::path dir_;
    std::unique_ptr<engine::testing::Harness> h_;
    std::vector<SDL_Surface*> surfaces_;
};

// The largest difference in any channel, and where.
std::string largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int& largest) {
    largest = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int sh : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((a[i] >> sh) & 0xFF) - static_cast<int>((b[i] >> sh) & 0xFF));
            if (d > largest) {
                largest = d;
                at = i;
            }
        }
    return "at (" + std::to_string(at % 320) + "," + std::to_string(at / 320) + ")";
}

// The test picture, stretched, placed, turned, faded and tinted.
ObjectPtr layerAt(double xScale, double yScale, double x, double y, double turn, double alpha, Color tint) {
    auto img = display::newImage("layer.png");
    img->xScale = xScale;
    img->yScale = yScale;
    img->x = x;
    img->y = y;
    img->rotation = turn;
    img->alpha = alpha;
    img->tint = tint;
    return img;
}

// Pixels that differ by more than `by` in any channel.
std::size_t pixelsApart(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int by) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int sh : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> sh) & 0xFF) - static_cast<int>((b[i] >> sh) & 0xFF)) > by) {
                ++n;
                break;
            }
    return n;
}

TEST_P(TilesTest, UprightPicturesShowWhatTheyWouldWhole) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    struct Case {
        const char* what;
        double xScale, yScale, x, y, alpha;
        Color tint;
    };
    const Case cases[] = {
        {"at its own size", 1, 1, 110, 90, 1, {255, 255, 255, 255}},
        {"stretched", 1.0667, 1.0667, 160, 100, 1, {255, 255, 255, 255}},
        {"stretched past the screen's edge", 1.3, 1.2, 40, 170, 1, {255, 255, 255, 255}},
        {"faded and tinted", 1.0667, 1.0667, 170, 95, 0.5, {255, 200, 120, 255}},
        {"shrunk", 0.9, 0.95, 150, 90, 0.8, {255, 255, 255, 255}},
    };
    for (SDL_Surface* target : surfaces_)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", format " << SDL_GetPixelFormatName(target->format->format));
            auto img = layerAt(c.xScale, c.yScale, c.x, c.y, 0, c.alpha, c.tint);
            const Both b = drawBoth(target);
            // Filtered, only a picture at its own size is drawn from tiles.
            const bool own = c.xScale == 1 && c.yScale == 1;
            EXPECT_EQ(b.tiledPictures, nearest() || own ? 1u : 0u);
            int largest = 0;
            const std::string where = largestDifference(b.whole, b.tiled, largest);
            // The tiles' blends round apart from a stretched blend's by two steps at most.
            EXPECT_LE(largest, 2) << where;
            img->removeSelf();
        }
}

// A turned picture is turned from its copy: the same pixels. Of one reaching far past the
// screen's edges only the part that can show is turned, about its own centre: its samples may
// fall a pixel off the whole picture's, which shows only along sharp edges (a misplaced or
// ill-turned part differs over half the picture).
TEST_P(TilesTest, TurnedPicturesShowWhatTheyWouldWhole) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    auto img = display::newImage("layer.png");
    struct Case {
        double turn, scale, x, y;
        bool cut;   // reaches past the edges
    };
    const Case cases[] = {{17, 1.0667, 160, 100, false}, {90, 1.0667, 160, 100, false}, {200, 0.9, 150, 110, false},
                          {30, 2.5, 20, 10, true}, {-70, 2.6, 300, 190, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turned " << c.turn << " at " << c.scale << " times");
        img->rotation = c.turn;
        img->xScale = img->yScale = c.scale;
        img->x = c.x;
        img->y = c.y;
        img->alpha = 0.6;
        const Both b = drawBoth(surfaces_.front());
        EXPECT_EQ(b.tiledPictures, nearest() ? 1u : 0u);
        int largest = 0;
        const std::string where = largestDifference(b.whole, b.tiled, largest);
        if (!c.cut) {
            EXPECT_LE(largest, 2) << where;
            continue;
        }
        EXPECT_LT(pixelsApart(b.whole, b.tiled, 8), b.whole.size() / 25) << where;
    }
}

// A zoom, fast (a size a frame) or slow (a size every few frames, as the main menu's frame
// closing over it), gets no copy at its sizes: it is drawn from the picture's own tiles,
// stretched, and shows what the whole picture would, turned or not. Once a size holds, it gets
// its copy; a gone picture's copies go with it.
TEST_P(TilesTest, ZoomsGetNoCopyAtEachSizeAndShowWhatTheWholePictureWould) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    auto img = display::newImage("layer.png");
    img->x = 160;
    img->y = 100;
    struct Zoom {
        const char* what;
        int framesASize;
        double turn;
    };
    for (const Zoom& z : {Zoom{"fast", 1, 0}, Zoom{"slow", 4, 0}, Zoom{"slow, turned", 4, 25}, Zoom{"fast, turned", 1, -60}}) {
        SCOPED_TRACE(z.what);
        img->rotation = z.turn;
        SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, surfaces_.front()->format->format);
        ASSERT_NE(other, nullptr);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surfaces_.front());
        SDL_Renderer* rw = SDL_CreateSoftwareRenderer(other);
        ASSERT_TRUE(r && rw);
        {
            sdl::StageRenderer sr(r), whole(rw);
            whole.tiles = false;
            img->xScale = img->yScale = 1;   // at rest first
            for (int k = 0; k < 3; ++k) sr.draw();
            std::size_t far = 0, drawn = 0;
            for (int k = 0; k < 60; ++k) {
                img->xScale = img->yScale = 1.6 - 0.01 * (k / z.framesASize);
                sr.draw();
                whole.draw();
                const std::vector<Uint32> a = screenPixels(r);
                far += pixelsApart(a, screenPixels(rw), 8);
                drawn += a.size();
            }
            // Runs stretched apart sample a pixel off the whole at most: it shows along sharp edges only.
            EXPECT_LT(far, drawn / 50);
            EXPECT_EQ(sr.copiesMade(), 0u);
            EXPECT_EQ(sr.tiledPictures(), 1u);   // its own tiles, from its rest (nearest: for the stretched runs too)
            img->xScale = img->yScale = 1.2;   // the zoom is over
            for (int k = 0; k < 12; ++k) sr.draw();
            EXPECT_EQ(sr.copiesMade(), nearest() ? 1u : 0u);
        }
        SDL_DestroyRenderer(r);
        SDL_DestroyRenderer(rw);
        SDL_FreeSurface(other);
    }
    img->rotation = 0;
    img->xScale = img->yScale = 1;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surfaces_.front());
    ASSERT_NE(r, nullptr);
    {
        sdl::StageRenderer sr(r);
        for (int k = 0; k < 3; ++k) sr.draw();
        EXPECT_EQ(sr.tiledPictures(), 1u);
        img->removeSelf();
        sr.holdImages({});
        sr.draw();
        EXPECT_EQ(sr.tiledPictures(), 0u);
        // Nor for an opaque picture (nothing to skip), nor one drawn far larger than the screen.
        auto opaque = display::newImageRect("block.jpg", 200, 150);
        opaque->x = 160;
        opaque->y = 100;
        auto huge = display::newImage("layer.png");
        huge->x = 160;
        huge->y = 100;
        huge->xScale = huge->yScale = 5;
        for (int k = 0; k < 5; ++k) sr.draw();
        EXPECT_EQ(sr.tiledPictures(), 0u);
    }
    SDL_DestroyRenderer(r);
}

// The window's unseen draws under a loading screen are enough for a still screen's copies: the
// frame first shown draws from them. Without tiles one draw does.
TEST_P(TilesTest, TheUnseenDrawsOfALoadingScreenMakeAStillScreensCopies) {
    auto img = display::newImage("layer.png");
    img->x = 160;
    img->y = 100;
    img->alpha = 0.5;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surfaces_.front());
    ASSERT_NE(r, nullptr);
    SDL_RenderSetLogicalSize(r, 320, 200);
    {
        sdl::StageRenderer sr(r);
        const int n = sr.unseenDrawsToRest();
        for (int k = 0; k < n; ++k) sr.draw();
        EXPECT_EQ(sr.tiledPictures(), 1u);   // at its own size, whatever the stretching
        sr.tiles = false;
        EXPECT_EQ(sr.unseenDrawsToRest(), 1);
    }
    SDL_DestroyRenderer(r);
}

// A picture decoded where a released one was (its texture may take the same address) shows its
// own pixels, not the tiles of the one before.
TEST_P(TilesTest, APictureInAGonePicturesPlaceShowsItsOwnPixels) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    SDL_Surface* target = surfaces_.front();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    SDL_RenderSetLogicalSize(r, 320, 200);
    const std::string other = h_->runtime().assetPath("other.png");
    std::vector<Uint32> tiled, whole;
    {
        sdl::StageRenderer sr(r);
        auto img = display::newImage("layer.png");
        img->x = 160;
        img->y = 100;
        for (int k = 0; k < 4; ++k) sr.draw();
        ASSERT_EQ(sr.tiledPictures(), 1u);
        img->removeSelf();
        sr.holdImages({other});
        img = display::newImage("other.png");
        img->x = 160;
        img->y = 100;
        for (int k = 0; k < 4; ++k) sr.draw();
        tiled = screenPixels(r);
        sdl::StageRenderer plain(r);
        plain.tiles = false;
        plain.draw();
        whole = screenPixels(r);
    }
    int largest = 0;
    const std::string where = largestDifference(whole, tiled, largest);
    EXPECT_LE(largest, 2) << where;
    SDL_DestroyRenderer(r);
}

// What later opaque draws cover is left out, whole or in part, and the frame is the very same:
// pictures stretched, turned and at their own size, shapes, and a translucent veil over them.
TEST_P(TilesTest, WhatLaterDrawsCoverIsLeftOutAndTheFrameIsTheSame) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    auto own = display::newImage("layer.png");   // at its own size, half under the block
    own->x = 150;
    own->y = 120;
    auto stretched = display::newImage("other.png");
    stretched->xScale = stretched->yScale = 1.3;
    stretched->x = 120;
    stretched->y = 90;
    auto turned = display::newImage("layer.png");
    turned->rotation = 30;
    turned->alpha = 0.7;
    turned->x = 230;
    turned->y = 100;
    auto hidden = display::newCircle(60, 60, 30);   // wholly under the block
    hidden->fillColor = {250, 250, 0, 255};
    auto block = display::newImage("block.jpg");   // opaque, at its own size: x 0-200, y 0-150
    block->x = 100;
    block->y = 75;
    auto veil = display::newRect(0, 0, 320, 200);
    veil->fillColor = {255, 255, 255, 60};
    auto strip = display::newRect(280, 0, 40, 200);
    strip->fillColor = {10, 160, 40, 255};
    for (SDL_Surface* target : surfaces_) {
        SCOPED_TRACE(SDL_GetPixelFormatName(target->format->format));
        std::vector<Uint32> px[2];
        std::uint64_t leftOut = 0, cut = 0;
        for (bool hide : {false, true}) {
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
            ASSERT_NE(r, nullptr);
            SDL_RenderSetLogicalSize(r, 320, 200);
            {
                sdl::StageRenderer sr(r);
                sr.hideCovered = hide;
                for (int k = 0; k < 6; ++k) sr.draw();
                px[hide] = screenPixels(r);
                if (hide) {
                    leftOut = sr.screenDraws().leftOut();
                    cut = sr.screenDraws().cut();
                }
            }
            SDL_DestroyRenderer(r);
        }
        int largest = 0;
        const std::string where = largestDifference(px[0], px[1], largest);
        EXPECT_EQ(largest, 0) << where;
        EXPECT_GT(leftOut, 0u);   // the circle, and the screen's clearing
        EXPECT_GT(cut, 0u);       // the floor's fill beneath, and the pictures half under the block
    }
}

// A screen whose viewport leaves bars beside it is cleared whole, even under opaque drawing.
TEST_P(TilesTest, BarsBesideTheViewportAreClearedUnderAnOpaqueScreen) {
    auto cover = display::newImageRect("block.jpg", 300, 200);
    cover->x = 150;
    cover->y = 100;
    SDL_Surface* target = surfaces_.front();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    SDL_RenderSetLogicalSize(r, 300, 200);   // 10 pixels of bar at each side
    {
        sdl::StageRenderer sr(r);
        for (int k = 0; k < 3; ++k) {
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
            sr.draw();
            Uint32 bar = 0, inside = 0;
            SDL_RenderSetLogicalSize(r, 0, 0);
            const SDL_Rect left{2, 100, 1, 1}, middle{160, 100, 1, 1};
            SDL_RenderReadPixels(r, &left, SDL_PIXELFORMAT_ARGB8888, &bar, 4);
            SDL_RenderReadPixels(r, &middle, SDL_PIXELFORMAT_ARGB8888, &inside, 4);
            SDL_RenderSetLogicalSize(r, 300, 200);
            EXPECT_EQ(bar & 0xFFFFFF, 0u) << "draw " << k;
            EXPECT_NE(inside & 0xFFFFFF, 0u) << "draw " << k;
        }
    }
    SDL_DestroyRenderer(r);
}

INSTANTIATE_TEST_SUITE_P(ScaleQuality, TilesTest, ::testing::Values("nearest", "linear"));

// On a graphics card (llvmpipe where there is none, through a hidden window), filtered or not:
// a still upright picture is drawn one to one from its copy at its size on screen, a turned one
// from its own tiles, and both show what the whole picture would.
class CardTilesTest : public TilesTest {
protected:
    void SetUp() override {
        TilesTest::SetUp();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        window_ = SDL_CreateWindow("tiles", 0, 0, 320, 200, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) r_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        SDL_RendererInfo info{};
        if (!r_ || SDL_GetRendererInfo(r_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
            GTEST_SKIP() << "no GL renderer here: " << SDL_GetError();
    }
    void TearDown() override {
        if (r_) SDL_DestroyRenderer(r_);
        if (window_) SDL_DestroyWindow(window_);
        TilesTest::TearDown();
    }
    struct Drawn {
        std::vector<Uint32> whole, tiled;
        std::uint64_t copies = 0;
    };
    Drawn drawBoth() {
        Drawn out;
        for (bool tiles : {false, true}) {
            sdl::StageRenderer sr(r_);
            sr.tiles = tiles;
            for (int k = 0; k < 6; ++k) sr.draw();
            (tiles ? out.tiled : out.whole) = screenPixels(r_);
            if (tiles) out.copies = sr.copiesMade();
        }
        return out;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* r_ = nullptr;
};

TEST_P(CardTilesTest, StillPicturesShowWhatTheyWouldWhole) {
    auto floor = display::newRect(0, 0, 320, 200);
    floor->fillColor = {40, 90, 160, 255};
    struct Case {
        const char* what;
        double xScale, yScale, x, y, turn, alpha;
        Color tint;
        bool copied;
    };
    const Case cases[] = {
        {"at its own size", 1, 1, 110, 90, 0, 1, {255, 255, 255, 255}, false},
        {"stretched", 1.0667, 1.0667, 160, 100, 0, 1, {255, 255, 255, 255}, true},
        {"stretched past the screen's edge", 1.3, 1.2, 40, 170, 0, 1, {255, 255, 255, 255}, true},
        {"faded and tinted", 1.0667, 1.0667, 170, 95, 0, 0.5, {255, 200, 120, 255}, true},
        {"shrunk", 0.9, 0.95, 150, 90, 0, 0.8, {255, 255, 255, 255}, true},
        {"turned", 1.0667, 1.0667, 160, 100, 17, 0.6, {255, 255, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto img = layerAt(c.xScale, c.yScale, c.x, c.y, c.turn, c.alpha, c.tint);
        const Drawn d = drawBoth();
        EXPECT_EQ(d.copies, c.copied ? 1u : 0u);
        int largest = 0;
        const std::string where = largestDifference(d.whole, d.tiled, largest);
        // Nearest stretching breaks ties between two pixels apart, and a turned picture's runs may
        // meet a pixel apart: a tile taken for empty or opaque that is not differs over many.
        EXPECT_LE(pixelsApart(d.whole, d.tiled, 12), 4u) << "largest difference " << largest << " " << where;
        img->removeSelf();
    }
}

INSTANTIATE_TEST_SUITE_P(ScaleQuality, CardTilesTest, ::testing::Values("nearest", "linear"));

}  // namespace
