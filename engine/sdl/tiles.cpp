// Big pictures on the software renderer, drawn from runs of tiles. It blends every pixel it is
// given, transparent or not, and stretches a picture anew at every draw: the main menu's layers
// are mostly empty and all drawn a little larger than their files. A picture drawn at one size
// for a few frames is copied once at that size, its tiles sorted into empty (skipped), opaque
// (copied) and the rest (blended), and drawn run by run; a turning one is turned from the copy.
// A tint or alpha kept for a few frames is taken into a second copy, blended as it is.
// Only nearest-pixel stretching, where the copy holds the very pixels a draw would show. On the
// graphics card (llvmpipe where there is none) a filtered stretch costs each pixel four reads:
// a still picture is stretched once into its copy and drawn one to one unfiltered; until then,
// and for a picture being zoomed, its own tiles are drawn stretched. Empty tiles are skipped
// either way, so no fragment is shaded for nothing.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "renderer.h"

namespace engine::sdl {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kTile = 16;
constexpr int kMinArea = 128 * 128;         // smaller pictures gain less than their runs cost
constexpr std::uint64_t kSteadyFrames = 3;  // a picture being zoomed gets no copy at every size
constexpr std::uint64_t kIdleFrames = 120;
}  // namespace

bool StageRenderer::software() {
    if (software_ < 0) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return software_ == 1;
}

// A still picture's copy comes at its kSteadyFrames-th draw, its tint's at the next ones; a card
// takes a tint in at no cost, and makes the copy and the picture's own tiles at that one draw.
int StageRenderer::unseenDrawsToRest() {
    return tiles ? static_cast<int>(software() ? 2 * kSteadyFrames - 1 : kSteadyFrames) : 1;
}

std::size_t StageRenderer::tiledPictures() const {
    std::set<PictureKey> pictures;   // a picture's copy and its own tiles are one picture
    for (const auto& [k, t] : tiled_)
        if (t.ready) pictures.insert({k[0], k[1], k[2], k[3], k[4]});
    return pictures.size();
}

void StageRenderer::freeTextures(Tiled& t) {
    destroyTarget(t.copy);
    destroyTarget(t.baked);
    t.copy = t.baked = nullptr;
}

// Before a frame: a gone picture's tiles go with it (its texture's address may be reused by
// another picture's), and so do the tiles of pictures not drawn for a while.
void StageRenderer::pruneTiles() {
    for (auto it = zooms_.begin(); it != zooms_.end();)
        it = frame_ - it->second.used > kIdleFrames ? zooms_.erase(it) : std::next(it);
    if (tiled_.empty()) return;
    for (auto it = tiled_.begin(); it != tiled_.end();) {
        Tiled& t = it->second;
        auto held = images_.find(t.path);
        const bool live = held != images_.end() && reinterpret_cast<std::intptr_t>(held->second) == it->first[0];
        if (!live || frame_ - t.used > kIdleFrames) {
            freeTextures(t);
            it = tiled_.erase(it);
        } else {
            ++it;
        }
    }
}

// A size kept as long as the ones before it were: a zoom that holds each size a few frames
// (the main menu's frame closing over it) would make a copy at each, for a frame or two.
std::uint64_t StageRenderer::framesToCopy(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
    Zoom& z = zooms_[{reinterpret_cast<std::intptr_t>(tex), src.x, src.y, src.w, src.h}];
    if (z.w != w || z.h != h) {
        const std::uint64_t held = frame_ - z.since;
        // First drawn: a still picture, as far as anyone knows. Kept long, then changed: a zoom
        // may be starting, at a pace not known yet.
        z.longest = z.used == 0 ? 0 : held > kIdleFrames ? kSteadyFrames : std::max(z.longest, held);
        z.w = w;
        z.h = h;
        z.since = frame_;
    }
    z.used = frame_;
    return std::max(kSteadyFrames, 2 * z.longest + 1);
}

StageRenderer::Tiled* StageRenderer::tiled(SDL_Texture* tex, const SDL_Rect& src, int w, int h, bool onScreen) {
    if (!tiles || w <= 0 || h <= 0 || static_cast<long>(w) * h < kMinArea) return nullptr;
    const std::uint64_t need = onScreen ? framesToCopy(tex, src, w, h) : kSteadyFrames;
    const TileKey key{reinterpret_cast<std::intptr_t>(tex), src.x, src.y, src.w, src.h, w, h};
    const bool copying = w != src.w || h != src.h;
    auto it = tiled_.find(key);
    if (it == tiled_.end()) {
        // Only the pictures this renderer holds: texts and composed groups come and go.
        auto held = std::find_if(images_.begin(), images_.end(), [&](auto& e) { return e.second == tex; });
        if (held == images_.end()) return nullptr;
        // An opaque picture has nothing to skip, and is stretched without blending already; a
        // copy far larger than the screen (a battlefield zoomed in) would hold more than it saves.
        if (opaque_.count(tex)) return nullptr;
        SDL_Rect view{};
        SDL_RenderGetViewport(r_, &view);
        if ((software() || copying) && static_cast<long>(w) * h > 4L * std::max(1, view.w) * std::max(1, view.h))
            return nullptr;
        // A filtered stretch blends neighbours in another order than a stretched blit does: only
        // the nearest pixel's copy is the very picture a draw would show. A card filters the copy
        // as it would the draw.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(tex, &mode);
        if (software() && mode != SDL_ScaleModeNearest && copying) return nullptr;
        it = tiled_.emplace(key, Tiled{}).first;
        it->second.path = held->first;
    }
    Tiled& t = it->second;
    if (t.used != frame_) {
        t.steady = t.used + 1 == frame_ ? t.steady + 1 : 1;
        t.used = frame_;
    }
    if (t.failed) return nullptr;
    if (!t.ready) {
        if (t.steady < need) return nullptr;
        // A card's copy takes its tiles' kinds from the picture's own: reading it back would
        // wait for the driver to have drawn everything before it.
        const Tiled* own = nullptr;
        if (!software() && copying && !(own = tiled(tex, src, src.w, src.h, false))) return nullptr;
        if (!prepareTiles(t, tex, src, w, h, own)) {
            t.failed = true;
            return nullptr;
        }
        if (t.copy) ++copiesMade_;
    }
    // A copied picture keeps its own tiles too, ready for the first frame a zoom draws it.
    if (t.copy && static_cast<long>(src.w) * src.h >= kMinArea) {
        const TileKey own{key[0], src.x, src.y, src.w, src.h, src.w, src.h};
        auto [o, made] = tiled_.try_emplace(own);
        if (made) {
            o->second.path = t.path;
            o->second.failed = !prepareTiles(o->second, tex, src, src.w, src.h);
            o->second.steady = kSteadyFrames;
        }
        o->second.used = frame_;
    }
    return &t;
}

bool StageRenderer::prepareTiles(Tiled& t, SDL_Texture* tex, const SDL_Rect& src, int w, int h, const Tiled* own) {
    if (!SDL_RenderTargetSupported(r_)) return false;
    SDL_Texture* copy = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    std::vector<Uint32> px(own ? 0 : static_cast<std::size_t>(w) * h);
    bool ok = SDL_SetRenderTarget(r_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        // Stretched as a draw would stretch it, so the copy holds the very pixels it would put on screen.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ok = SDL_RenderCopy(r_, tex, &src, nullptr) == 0 &&
             (own || SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0);
        SDL_SetRenderTarget(r_, previous);
    }
    if (!ok) {
        destroyTarget(copy);
        return false;
    }
    if (w == src.w && h == src.h) {
        destroyTarget(copy);   // drawn at its own size: the picture itself serves
        copy = nullptr;
    } else if (own) {
        // Filtered once, into the copy; drawn one to one, the nearest pixel is the very one.
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    }
    t.copy = copy;
    t.cols = (w + kTile - 1) / kTile;
    t.rows = (h + kTile - 1) / kTile;
    t.kinds.assign(static_cast<std::size_t>(t.cols) * t.rows, 0);
    for (int ty = 0; ty < t.rows; ++ty)
        for (int tx = 0; tx < t.cols; ++tx)
            t.kinds[static_cast<std::size_t>(ty) * t.cols + tx] =
                own ? kindFromOwn(*own, src, tx * kTile, ty * kTile, std::min(w, (tx + 1) * kTile), std::min(h, (ty + 1) * kTile), w, h)
                    : kindOfPixels(px, w, h, tx * kTile, ty * kTile);
    makeRuns(t, w, h);
    t.ready = true;
    return true;
}

// 0 empty, 1 some pixels, 2 every pixel opaque.
int StageRenderer::kindOfPixels(const std::vector<Uint32>& px, int w, int h, int tx, int ty) {
    const int tw = std::min(kTile, w - tx), th = std::min(kTile, h - ty);
    bool any = false, all = true;
    // Filtered, a pixel by the tile's edge takes in its neighbours across it too.
    const int m = software() ? 0 : 1;
    for (int y = std::max(0, ty - m); y < std::min(h, ty + th + m); ++y)
        for (int x = std::max(0, tx - m); x < std::min(w, tx + tw + m); ++x) {
            const Uint32 a = px[static_cast<std::size_t>(y) * w + x] >> 24;
            any = any || a != 0;
            all = all && a == 0xFF;
        }
    return !any ? 0 : all ? 2 : 1;
}

// A tile of a copy stretched to w x h: what the picture's own tiles under it, and a pixel round
// them that the filter reaches, hold.
int StageRenderer::kindFromOwn(const Tiled& own, const SDL_Rect& src, int x0, int y0, int x1, int y1, int w, int h) {
    const double fx = static_cast<double>(src.w) / w, fy = static_cast<double>(src.h) / h;
    const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * fx)) - 1), sx1 = std::min(src.w - 1, static_cast<int>(std::ceil(x1 * fx)));
    const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * fy)) - 1), sy1 = std::min(src.h - 1, static_cast<int>(std::ceil(y1 * fy)));
    bool any = false, all = true;
    for (int ty = sy0 / kTile; ty <= sy1 / kTile && ty < own.rows; ++ty)
        for (int tx = sx0 / kTile; tx <= sx1 / kTile && tx < own.cols; ++tx) {
            const int k = own.kinds[static_cast<std::size_t>(ty) * own.cols + tx];
            any = any || k != 0;
            all = all && k == 2;
        }
    return !any ? 0 : all ? 2 : 1;
}

// Each row of tiles in runs of one kind; a run that goes on below with the same span grows down.
void StageRenderer::makeRuns(Tiled& t, int w, int h) {
    t.runs.clear();
    std::vector<std::size_t> open;   // runs of the row above
    for (int ty = 0; ty < h; ty += kTile) {
        const int th = std::min(kTile, h - ty);
        std::vector<std::size_t> row;
        int runKind = 0, runX = 0;
        auto close = [&](int x) {
            if (runKind == 0) return;
            const SDL_Rect r{runX, ty, x - runX, th};
            const bool opaque = runKind == 2;
            for (std::size_t k : open) {
                TileRun& above = t.runs[k];
                if (above.opaque == opaque && above.r.x == r.x && above.r.w == r.w && above.r.y + above.r.h == ty) {
                    above.r.h += th;
                    row.push_back(k);
                    return;
                }
            }
            t.runs.push_back({r, opaque});
            row.push_back(t.runs.size() - 1);
        };
        for (int tx = 0; tx < w; tx += kTile) {
            const int kind = t.kinds[static_cast<std::size_t>(ty / kTile) * t.cols + tx / kTile];
            if (kind != runKind) {
                close(tx);
                runKind = kind;
                runX = tx;
            }
        }
        close(w);
        open = std::move(row);
    }
    // The runs do not overlap: drawn opaque ones first, a picture changes blending once, not at
    // every run, which costs a graphics card (and llvmpipe most) a pause in its pipeline each time.
    std::stable_partition(t.runs.begin(), t.runs.end(), [](const TileRun& r) { return r.opaque; });
}

// On the graphics card (llvmpipe without one) every covered pixel is shaded too: the runs of the
// picture's own tiles are drawn stretched, each over its place.
bool StageRenderer::blitTiledOnCard(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
    Tiled* t = dst.w * dst.h >= kMinArea ? tiled(tex, src, src.w, src.h, false) : nullptr;
    if (!t) return false;
    const float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    for (const TileRun& run : t->runs) {
        const SDL_Rect s = {src.x + run.r.x, src.y + run.r.y, run.r.w, run.r.h};
        const SDL_FRect d{dst.x + run.r.x * kx, dst.y + run.r.y * ky, run.r.w * kx, run.r.h * ky};
        SDL_SetTextureBlendMode(tex, run.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        screen_.copy(tex, s, d);
    }
    return true;
}

// A turned picture on the graphics card: two triangles over each run of its own tiles. Placed as
// the whole picture would be, turned about the centre of its box in whole pixels (dst).
bool StageRenderer::turnTiledOnCard(const Affine& m, double x0, double y0, double x1, double y1, SDL_Color c,
                                    SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    if (software()) return false;
    const double onScreen = std::abs((x1 - x0) * (y1 - y0)) * m.scale() * m.scale();
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx <= 0 || sy <= 0 || x1 == x0 || y1 == y0) return false;
    const double kx = dst.w / (std::abs(x1 - x0) * sx), ky = dst.h / (std::abs(y1 - y0) * sy);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const SDL_FPoint mid = m.apply(cx, cy);
    const double shiftX = dst.x + dst.w / 2.0 - mid.x, shiftY = dst.y + dst.h / 2.0 - mid.y;
    auto place = [&](double x, double y) {
        const SDL_FPoint p = m.apply(cx + (x - cx) * kx, cy + (y - cy) * ky);
        return SDL_FPoint{static_cast<float>(p.x + shiftX), static_cast<float>(p.y + shiftY)};
    };
    Tiled* t = onScreen >= kMinArea && src.w > 0 && src.h > 0 ? tiled(tex, src, src.w, src.h, false) : nullptr;
    if (!t) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(t->runs.size() * 4);
    idx.reserve(t->runs.size() * 6);
    for (const TileRun& run : t->runs) {
        const double lx0 = x0 + (x1 - x0) * run.r.x / src.w, lx1 = x0 + (x1 - x0) * (run.r.x + run.r.w) / src.w;
        const double ly0 = y0 + (y1 - y0) * run.r.y / src.h, ly1 = y0 + (y1 - y0) * (run.r.y + run.r.h) / src.h;
        const float u0 = static_cast<float>(src.x + run.r.x) / tw, u1 = static_cast<float>(src.x + run.r.x + run.r.w) / tw;
        const float v0 = static_cast<float>(src.y + run.r.y) / th, v1 = static_cast<float>(src.y + run.r.y + run.r.h) / th;
        const int base = static_cast<int>(v.size());
        v.push_back({place(lx0, ly0), c, {u0, v0}});
        v.push_back({place(lx1, ly0), c, {u1, v0}});
        v.push_back({place(lx1, ly1), c, {u1, v1}});
        v.push_back({place(lx0, ly1), c, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (!v.empty()) screen_.geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    return true;
}

// The picture (its part) with c taken in, once c has held for a few draws; null: drawn with c.
SDL_Texture* StageRenderer::baked(Tiled& t, SDL_Texture* from, const SDL_Rect* part, SDL_Color c) {
    auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
    if (same(c, t.lastColor)) {
        ++t.colorSteady;
    } else {
        t.lastColor = c;
        t.colorSteady = 1;
    }
    if (same(c, {255, 255, 255, 255})) return nullptr;
    if (t.baked && same(t.bakedColor, c)) return t.baked;
    if (t.colorSteady < kSteadyFrames) return nullptr;   // fading: a copy at each step would cost more
    int w = part ? part->w : 0, h = part ? part->h : 0;
    if (!part) SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
    if (!t.baked) t.baked = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t.baked) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, t.baked) != 0) return nullptr;
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(from, c.a);
    const bool ok = SDL_RenderCopy(r_, from, part, nullptr) == 0;
    SDL_SetRenderTarget(r_, previous);
    if (!ok) return nullptr;
    SDL_SetTextureBlendMode(t.baked, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t.baked, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.baked, 255);
    t.bakedColor = c;
    return t.baked;
}

// An upright picture at full size on screen, dst in whole pixels.
bool StageRenderer::blitTiled(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
    const bool card = !software();
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (sx != 1 || sy != 1)   // the renderer would stretch the runs again, each apart
        return card && blitTiledOnCard(tex, src, dst, c);
    Tiled* t = tiled(tex, src, static_cast<int>(dst.w), static_cast<int>(dst.h));
    if (!t) return card ? blitTiledOnCard(tex, src, dst, c) : blitZoomed(tex, src, dst, c);
    SDL_Texture* from = t->copy ? t->copy : tex;
    SDL_Texture* withColor = card ? nullptr : baked(*t, from, t->copy ? nullptr : &src, c);
    const bool inPart = !t->copy && !withColor;   // the runs lie in the picture's part, not in a copy of it
    if (withColor) {
        from = withColor;
    } else {
        SDL_SetTextureColorMod(from, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(from, c.a);
    }
    for (const TileRun& run : t->runs) {
        const SDL_Rect s = inPart ? SDL_Rect{src.x + run.r.x, src.y + run.r.y, run.r.w, run.r.h} : run.r;
        const SDL_FRect d{dst.x + run.r.x, dst.y + run.r.y, static_cast<float>(run.r.w), static_cast<float>(run.r.h)};
        SDL_SetTextureBlendMode(from, run.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        screen_.copy(from, s, d);
    }
    return true;
}

// A picture with no copy at its size on screen (being zoomed, or not yet steady): the runs of
// its own tiles, stretched, their edges rounded so that runs which meet in the picture meet on
// screen. A stretched blit samples the nearest pixel of each run as it would of the whole, off
// by at most one source pixel.
bool StageRenderer::blitZoomed(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
    if (src.w <= 0 || src.h <= 0 || (dst.w == src.w && dst.h == src.h)) return false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex, &mode);
    if (mode != SDL_ScaleModeNearest) return false;
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    if (static_cast<double>(dst.w) * dst.h > 4.0 * std::max(1, view.w) * std::max(1, view.h)) return false;
    Tiled* t = tiled(tex, src, src.w, src.h, false);
    if (!t) return false;
    const double kx = dst.w / static_cast<double>(src.w), ky = dst.h / static_cast<double>(src.h);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    for (const TileRun& run : t->runs) {
        const int x0 = static_cast<int>(std::lround(dst.x + run.r.x * kx));
        const int x1 = static_cast<int>(std::lround(dst.x + (run.r.x + run.r.w) * kx));
        const int y0 = static_cast<int>(std::lround(dst.y + run.r.y * ky));
        const int y1 = static_cast<int>(std::lround(dst.y + (run.r.y + run.r.h) * ky));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect s{src.x + run.r.x, src.y + run.r.y, run.r.w, run.r.h};
        const SDL_FRect d{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        SDL_SetTextureBlendMode(tex, run.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        screen_.copy(tex, s, d);
    }
    return true;
}

}  // namespace engine::sdl

namespace engine::sdl {
// A turned picture from its copy at its size on screen, which the renderer turns without
// stretching it first; of a picture reaching far past the screen's edges, only the part that can
// show is turned.
bool StageRenderer::turnScaled(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                               SDL_RendererFlip flip, SDL_Color c) {
    if (!software()) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    Tiled* t = tiled(tex, src, w, h);
    SDL_Texture* from = nullptr;
    SDL_Rect base{0, 0, w, h};   // what of `from` fills dst
    if (t && t->copy) {
        from = baked(*t, t->copy, nullptr, c);
        if (!from) {
            from = t->copy;
            SDL_SetTextureColorMod(from, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(from, c.a);
        }
    } else {
        // Being zoomed, with no copy at this size: the picture itself, stretched as it turns.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        SDL_GetTextureScaleMode(tex, &mode);
        if (t || mode != SDL_ScaleModeNearest || src.w <= 0 || src.h <= 0 || !tiled(tex, src, src.w, src.h, false))
            return false;
        from = tex;
        base = src;
        SDL_SetTextureColorMod(from, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(from, c.a);
    }
    SDL_SetTextureBlendMode(from, c.a == 255 && opaque_.count(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    // The screen's corners in the upright picture's place: what lies outside their box never shows.
    const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
    const double a = -angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [px, py] : {std::pair{0.0, 0.0}, {double(view.w), 0.0}, {0.0, double(view.h)}, {double(view.w), double(view.h)}}) {
        const double qx = cx + (px - cx) * cs - (py - cy) * sn, qy = cy + (px - cx) * sn + (py - cy) * cs;
        x0 = std::min(x0, qx);
        y0 = std::min(y0, qy);
        x1 = std::max(x1, qx);
        y1 = std::max(y1, qy);
    }
    const double fx = base.w / static_cast<double>(dst.w), fy = base.h / static_cast<double>(dst.h);
    SDL_Rect part{std::max(0, static_cast<int>(std::floor((x0 - dst.x) * fx)) - 2),
                  std::max(0, static_cast<int>(std::floor((y0 - dst.y) * fy)) - 2), 0, 0};
    part.w = std::min(base.w, static_cast<int>(std::ceil((x1 - dst.x) * fx)) + 2) - part.x;
    part.h = std::min(base.h, static_cast<int>(std::ceil((y1 - dst.y) * fy)) + 2) - part.y;
    if (part.w <= 0 || part.h <= 0) return true;   // wholly off the screen
    if (flip != SDL_FLIP_NONE || static_cast<long>(part.w) * part.h * 10 > static_cast<long>(base.w) * base.h * 9) {
        screen_.copyEx(from, base, dst, angle, nullptr, flip);
        return true;
    }
    const SDL_Rect sp{base.x + part.x, base.y + part.y, part.w, part.h};
    const SDL_FRect at{static_cast<float>(dst.x + part.x / fx), static_cast<float>(dst.y + part.y / fy),
                       static_cast<float>(part.w / fx), static_cast<float>(part.h / fy)};
    const SDL_FPoint centre{static_cast<float>(dst.w / 2 - part.x / fx), static_cast<float>(dst.h / 2 - part.y / fy)};
    screen_.copyEx(from, sp, at, angle, &centre, SDL_FLIP_NONE);
    return true;
}
}  // namespace engine::sdl
