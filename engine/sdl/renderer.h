#pragma once
// Draws the display list with one SDL renderer: the window's, or a software one for screenshots.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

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
    void quad(const Affine& m, double x0, double y0, double x1, double y1, SDL_Color c, SDL_Texture* tex = nullptr,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    void polyline(const Affine& m, const std::vector<Point>& pts, double width, SDL_Color c, bool closed);
    void circle(const Affine& m, double r, SDL_Color fill, SDL_Color stroke, double strokeWidth);
    void placeholder(const Affine& m, const Bounds& b, double alpha);
    SDL_Texture* image(const std::string& fullPath, bool reportMissing);
    SDL_Texture* text(const std::string& font, int px, const std::string& text, int& w, int& h);
    bool drawComposed(const DisplayObject& o, const Affine& m, const Paint& p);
    void signature(const DisplayObject& o, std::vector<double>& out);

    SDL_Renderer* r_;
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
};

SDL_Color toSdl(const Color& c, const StageRenderer::Paint& p, double alpha);

}  // namespace engine::sdl
