// Screenshots: the window's renderer code drawing into a software surface.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app.h"
#include "engine/engine.h"
#include "media.h"
#include "renderer.h"

#ifndef BRIMHOLD_DEFAULT_ASSET_DIR
#define BRIMHOLD_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine::sdl {

std::string defaultAssetRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* e = std::getenv("BRIMHOLD_ASSETS"); e && *e) return e;
    return BRIMHOLD_DEFAULT_ASSET_DIR;
}

void useRealMedia(Runtime& rt) { rt.setMediaInfo(makeMediaInfo()); }

Color Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows are packed without padding: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {
// Draws one frame at content size times scale, at least one pixel each way. The caller frees the
// surface; null means there is no runtime or SDL could not make the surface or its renderer.
SDL_Surface* renderSurface(double scale) {
    if (!Runtime::exists()) return nullptr;
    if (!TTF_WasInit()) TTF_Init();
    const double cw = display::contentWidth(), ch = display::contentHeight();
    const int w = std::max(1, static_cast<int>(std::lround(cw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(ch * scale)));
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);   // RGBA bytes
    if (!surf) return nullptr;
    // SDL reads this hint when a texture is created, so it is set before the renderer below makes
    // its own.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        SDL_FreeSurface(surf);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, static_cast<int>(std::lround(cw)), static_cast<int>(std::lround(ch)));
    {
        // The inner block makes sr destroy its textures while r still exists; destroying r first
        // would leave it with dead handles.
        StageRenderer sr(r);
        sr.draw();
        // Carries out the queued drawing, so the pixels are in surf before it is returned.
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return surf;
}
}  // namespace

Pixels renderStage(double scale) {
    Pixels px;
    SDL_Surface* s = renderSurface(scale);
    if (!s) return px;
    px.width = s->w;
    px.height = s->h;
    px.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row, because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return px;
}

bool renderToPng(const std::string& path, double scale) {
    SDL_Surface* s = renderSurface(scale);
    if (!s) {
        print("Screenshot failed: " + std::string(SDL_GetError()));
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) print("Cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
