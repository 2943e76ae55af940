#pragma once
// A frame's draws on the screen, held to its end and then issued without what later draws hide.
// A graphics card (llvmpipe most, where there is none) shades every pixel it is given: the main
// menu's sky lies a third under its opaque valley, and so do parts of what turns and drifts over it.
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::sdl {

class CoveredDraws {
public:
    explicit CoveredDraws(SDL_Renderer* r) : r_(r) {}

    // On: draws on the screen are held until finish(). Draws into a texture go at once, as
    // anything drawn from that texture later in the frame expects.
    void begin(bool on);
    void finish();

    // As SDL's own, with the texture's blending, colour and alpha (or the renderer's drawing
    // colour and blending, for fills and untextured triangles) as they stand at the call.
    void copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
    void copyEx(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
                SDL_RendererFlip flip);
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni);
    void fill(const SDL_FRect& r);
    void clear();   // the whole target, bars beside the viewport included

    // Of the frames finished so far: draws left out whole, and draws of which only a part went.
    std::uint64_t leftOut() const { return leftOut_; }
    std::uint64_t cut() const { return cut_; }

private:
    enum class Kind : std::uint8_t { Copy, CopyEx, Geometry, Fill, Clear };
    struct Draw {
        Kind kind = Kind::Copy;
        SDL_Texture* tex = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_FPoint centre{};
        bool hasCentre = false;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{};   // the texture's colour and alpha, or the drawing colour
        std::size_t v0 = 0, nv = 0, i0 = 0, ni = 0;   // its vertices and indices, in the frame's lists
        // What of it shows, decided at the frame's end.
        bool gone = false;
        std::size_t p0 = 0, np = 0;   // its pieces, when only parts of it show
        std::size_t k0 = 0, nk = 0;   // its triangles that show, of a geometry
    };
    bool held() const;
    Draw& add(Kind k, SDL_Texture* tex);
    void issue(const Draw& d, const SDL_Rect* src, const SDL_FRect* dst);
    bool allCovered(float x0, float y0, float x1, float y1) const;
    void cover(const SDL_FRect& r);
    SDL_FRect box(const Draw& d) const;   // what it may reach on the screen
    void keepShowingTriangles(Draw& d);
    void cutIntoShowingParts(Draw& d);

    SDL_Renderer* r_;
    bool on_ = false;
    std::vector<Draw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The screen in cells, each marked once an opaque draw later in the frame covers all of it.
    int cols_ = 0, rows_ = 0;
    float w_ = 0, h_ = 0;
    std::vector<std::uint8_t> covered_;
    std::vector<int> kept_;   // the frame's triangles that show, draw by draw
    std::vector<std::pair<SDL_Rect, SDL_FRect>> pieces_;   // the parts that show of cut draws
    std::uint64_t leftOut_ = 0, cut_ = 0;
};

}  // namespace engine::sdl
