#pragma once
// Draws the display list with one SDL renderer: the window's, or a software one for screenshots.
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "covered.h"
#include "preload.h"

namespace engine::sdl {

class StageRenderer {
public:
    explicit StageRenderer(SDL_Renderer* r);
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Clears to black and draws the tree (the current runtime's stage by default); no present.
    void draw(const DisplayObject* root = nullptr);
    void dropCaches();
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t cachedImages() const { return images_.size(); }
    // Holds exactly these pictures (full paths), decoding the ones not yet decoded.
    void holdImages(const std::vector<std::string>& fullPaths);
    bool settledLastDraw() const { return settled_; }   // the last draw ended a loading screen

    // The window's way to end a loading screen: the pictures a settle asks for are decoded on
    // worker threads while the loading screen stays up, and made textures a few at a time.
    // beginPreload takes the settle (true: pictures are on their way); draw() waits for the rest.
    bool beginPreload();
    bool preloading() const { return decoder_ != nullptr; }
    void preloadStep(double budgetMs);   // makes textures of what is decoded, for about budgetMs
    // Draws of a still screen until this renderer has made all it keeps for it (tiles.cpp).
    int unseenDrawsToRest();
    // Finishes a draw that is not presented: SDL queues its commands and a GL driver its
    // rasterising, which would otherwise both be done with the next frame's.
    void finishUnseen();

    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;   // x' = a x + c y + tx, y' = b x + d y + ty
        SDL_FPoint apply(double x, double y) const {
            return {static_cast<float>(a * x + c * y + tx), static_cast<float>(b * x + d * y + ty)};
        }
        Affine then(const Affine& parent) const;   // this, then parent
        double scale() const;                      // mean linear scale
    };
    struct Paint {
        double r = 1, g = 1, b = 1, a = 1;   // tint and alpha gathered from the ancestors
    };

private:
    void caret();
    void drawObject(const DisplayObject& o, const Affine& parentM, const Paint& parentP, bool isRoot);
    static Affine placed(const DisplayObject& o, const Affine& parentM);   // o's own mapping, then its parent's
    bool hidesScreen(const DisplayObject& o, const Affine& parentM) const;
    void quad(const Affine& m, double x0, double y0, double x1, double y1, SDL_Color c, SDL_Texture* tex = nullptr,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void polyline(const Affine& m, const std::vector<Point>& pts, double width, SDL_Color c, bool closed);
    void circle(const Affine& m, double r, SDL_Color fill, SDL_Color stroke, double strokeWidth);
    void placeholder(const Affine& m, const Bounds& b, double alpha);
    SDL_Texture* image(const std::string& fullPath, bool reportMissing);
    void releaseImagesExcept(const std::set<std::string>& keep);
    SDL_Texture* adopt(PictureDecoder::Decoded& d, bool reportMissing);   // its texture, kept under its path
    SDL_Texture* text(const std::string& font, int px, const std::string& text, int& w, int& h);
    void destroyTarget(SDL_Texture* t);   // a texture drawn into
    bool drawComposed(const DisplayObject& o, const Affine& m, const Paint& p);
    void signature(const DisplayObject& o, std::vector<double>& out);

    SDL_Renderer* r_;
    void* detach_ = nullptr;   // the GL driver's glFramebufferTexture2D
    bool detachProbed_ = false;
    CoveredDraws screen_;   // every draw on the screen goes through it
    double outputScale_ = 1;
    std::uint64_t frame_ = 0;
    bool settled_ = false;
    std::map<std::string, SDL_Texture*> images_;   // null: the file cannot be read
    std::set<SDL_Texture*> opaque_;                 // pictures with no transparent pixel
    struct TextTex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    std::map<std::string, TextTex> texts_;
    std::set<std::string> reported_;
    std::unique_ptr<PictureDecoder> decoder_;
    bool preloaded_ = false;   // a preload ended since the last draw
    // The pictures under a fill over the whole screen, decoded meanwhile off the frame.
    std::unique_ptr<PictureDecoder> beneath_;
    bool decodeBeneath(std::span<const ObjectPtr> hidden);
    void adoptBeneath();
    struct Composed {
        std::weak_ptr<const DisplayObject> owner;
        SDL_Texture* tex = nullptr;
        std::vector<double> sig;   // what it was composed from
        bool opaque = false;
        std::uint64_t used = 0;
    };
    std::map<const DisplayObject*, Composed> composed_;

public:
    std::size_t composedGroups() const { return composed_.size(); }
    std::uint64_t compositions() const { return compositions_; }   // times a cached group was composed

private:
    std::uint64_t compositions_ = 0;

    // The software renderer blends every pixel it is given, transparent or not, and stretches a
    // picture anew each time: big pictures are drawn from runs of tiles instead (tiles.cpp).
    struct TileRun {
        SDL_Rect r;    // in the picture as drawn
        bool opaque;   // every pixel opaque: copied at full alpha
    };
    struct Tiled {
        std::string path;              // the picture's, as the renderer holds it
        SDL_Texture* copy = nullptr;   // the picture at its size on screen; null: the picture itself
        std::vector<TileRun> runs;     // the tiles with anything in them
        std::vector<std::uint8_t> kinds;   // each tile's, row by row: 0 empty, 1 some pixels, 2 opaque
        int cols = 0, rows = 0;
        std::uint64_t used = 0, steady = 0;
        bool ready = false, failed = false;
        // The copy with a tint and alpha it has kept for a while taken in: blended as it is, which
        // the renderer does much faster than with a tint or alpha of its own.
        SDL_Texture* baked = nullptr;
        SDL_Color bakedColor{255, 255, 255, 255}, lastColor{255, 255, 255, 255};
        std::uint64_t colorSteady = 0;
    };
    using TileKey = std::array<std::intptr_t, 7>;   // texture, its part (x, y, w, h), size drawn (w, h)
    // A picture's sizes on screen: how long it kept the ones before, so that a slow zoom, a size
    // every few frames, gets no copy at each.
    struct Zoom {
        int w = 0, h = 0;
        std::uint64_t since = 0, longest = 0, used = 0;
    };
    using PictureKey = std::array<std::intptr_t, 5>;   // texture, its part (x, y, w, h)
    bool software();
    std::uint64_t framesToCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h);
    Tiled* tiled(SDL_Texture* tex, const SDL_Rect& src, int w, int h, bool onScreen = true);
    bool blitZoomed(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
    // own: the picture's own tiles, whose kinds a card's copy takes; null: read back.
    bool prepareTiles(Tiled& t, SDL_Texture* tex, const SDL_Rect& src, int w, int h, const Tiled* own = nullptr);
    int kindOfPixels(const std::vector<Uint32>& px, int w, int h, int tx, int ty);
    static int kindFromOwn(const Tiled& own, const SDL_Rect& src, int x0, int y0, int x1, int y1, int w, int h);
    static void makeRuns(Tiled& t, int w, int h);
    void pruneTiles();
    void freeTextures(Tiled& t);   // its copy and its baked copy
    SDL_Texture* baked(Tiled& t, SDL_Texture* from, const SDL_Rect* part, SDL_Color c);
    bool blitTiled(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
    bool blitTiledOnCard(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
    bool turnTiledOnCard(const Affine& m, double x0, double y0, double x1, double y1, SDL_Color c, SDL_Texture* tex,
                         const SDL_Rect& src, const SDL_FRect& dst);
    bool turnScaled(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_RendererFlip flip,
                    SDL_Color c);
    std::map<TileKey, Tiled> tiled_;
    std::map<PictureKey, Zoom> zooms_;
    int software_ = -1;
    std::uint64_t copiesMade_ = 0;

public:
    std::size_t tiledPictures() const;   // drawn from tiles now
    std::uint64_t copiesMade() const { return copiesMade_; }   // pictures copied at a size of their own on screen
    bool tiles = true;   // off: every picture is drawn whole, as the other renderers do
    bool hideCovered = true;   // off: what later draws cover is drawn too
    const CoveredDraws& screenDraws() const { return screen_; }
};

SDL_Color toSdl(const Color& c, const StageRenderer::Paint& p, double alpha);

}  // namespace engine::sdl
