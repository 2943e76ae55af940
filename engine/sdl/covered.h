#pragma once
// A frame's draws on the screen, held to its end and then issued without what later draws hide.
// A graphics card (llvmpipe most, where there is none) shades every pixel it is given: the main
// menu's sky lies a third under its opaque valley, and so do parts of what turns and drifts over it.
#include <SDL.h>

#include <cstdint>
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
        Kind kind;
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        SDL_FPoint centre;
        bool hasCentre;
        SDL_RendererFlip flip;
        SDL_BlendMode blend;
        SDL_Color color;   // the texture's colour and alpha, or the drawing colour
        std::size_t v0, nv, i0, ni;   // its vertices and indices, in the frame's lists
    };
    bool held() const;
    Draw& add(Kind k, SDL_Texture* tex);
    void issue(const Draw& d, const SDL_Rect* src, const SDL_FRect* dst);
    bool allCovered(float x0, float y0, float x1, float y1) const;
    void cover(const SDL_FRect& r);

    SDL_Renderer* r_;
    bool on_ = false;
    std::vector<Draw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The screen in cells, each marked once an opaque draw later in the frame covers all of it.
    int cols_ = 0, rows_ = 0;
    float w_ = 0, h_ = 0;
    std::vector<std::uint8_t> covered_;
    std::vector<int> kept_;   // a draw's triangles that show
    std::uint64_t leftOut_ = 0, cut_ = 0;
};

}  // namespace engine::sdl
