/*
 * Between begin(true) and finish(), draws aimed at the screen are recorded with their blending and
 * colour; at other times they pass straight to SDL. finish() walks the record backwards over a
 * grid of cells, asking whether the cells a draw touches are already hidden, then marking those
 * the draw itself hides. On that evidence draws are dropped, cut into rectangles or thinned to
 * some of their triangles, and the rest goes out in its original order. Draws refer to the shared
 * vertex, index, triangle and piece lists by offset and count, so those lists can grow freely.
 */
#include "covered.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// A cell's side in viewport units. A cell hidden in part counts as showing, so rounding leaves
// more drawn, not less.
constexpr int kCell = 16;
// An area: a 64 by 64 fill (4096) may be cut, a 100 by 40 one (4000) stays whole.
constexpr float kMinCut = 64 * 64;   // smaller draws are not worth cutting into pieces
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void CoveredDraws::begin(bool on) {
    on_ = on;
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

bool CoveredDraws::held() const { return on_ && SDL_GetRenderTarget(r_) == nullptr; }

// Takes the blending and colour now, because the caller may change them before finish() replays
// the draw. The reference returned points into draws_ and holds until the next add().
CoveredDraws::Draw& CoveredDraws::add(Kind k, SDL_Texture* tex) {
    Draw& d = draws_.emplace_back();
    d.kind = k;
    d.tex = tex;
    if (tex) {
        SDL_GetTextureBlendMode(tex, &d.blend);
        SDL_GetTextureColorMod(tex, &d.color.r, &d.color.g, &d.color.b);
        SDL_GetTextureAlphaMod(tex, &d.color.a);
    } else {
        SDL_GetRenderDrawBlendMode(r_, &d.blend);
        SDL_GetRenderDrawColor(r_, &d.color.r, &d.color.g, &d.color.b, &d.color.a);
    }
    return d;
}

void CoveredDraws::copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    if (!held()) {
        SDL_RenderCopyF(r_, tex, &src, &dst);
        return;
    }
    Draw& d = add(Kind::Copy, tex);
    d.src = src;
    d.dst = dst;
}

void CoveredDraws::copyEx(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                          const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (!held()) {
        SDL_RenderCopyExF(r_, tex, &src, &dst, angle, centre, flip);
        return;
    }
    // Whole turns such as -360 or 720 count as upright too. The centre can be dropped since
    // nothing turns about it, and as a plain copy the draw can be cut and can hide others.
    if (flip == SDL_FLIP_NONE && std::fmod(angle, 360.0) == 0) {
        copy(tex, src, dst);   // what SDL draws it as: an upright copy, as exact a cover
        return;
    }
    Draw& d = add(Kind::CopyEx, tex);
    d.src = src;
    d.dst = dst;
    d.angle = angle;
    d.hasCentre = centre != nullptr;
    if (centre) d.centre = *centre;
    d.flip = flip;
}

void CoveredDraws::geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (!held()) {
        SDL_RenderGeometry(r_, tex, v, nv, idx, ni);
        return;
    }
    Draw& d = add(Kind::Geometry, tex);
    d.v0 = vertices_.size();
    d.nv = static_cast<std::size_t>(nv);
    d.i0 = indices_.size();
    d.ni = static_cast<std::size_t>(ni);
    // Copied, so the caller may reuse its arrays at once. The indices stay as given, counted from
    // this draw's own first vertex.
    vertices_.insert(vertices_.end(), v, v + nv);
    indices_.insert(indices_.end(), idx, idx + ni);
}

void CoveredDraws::fill(const SDL_FRect& r) {
    if (!held()) {
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    add(Kind::Fill, nullptr).dst = r;
}

void CoveredDraws::clear() {
    if (!held()) {
        SDL_RenderClear(r_);
        return;
    }
    add(Kind::Clear, nullptr);
}

// Every cell the box touches on the screen is covered (or the box is off the screen).
bool CoveredDraws::allCovered(float x0, float y0, float x1, float y1) const {
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, w_);
    y1 = std::min(y1, h_);
    if (x1 <= x0 || y1 <= y0) return true;
    const int c0 = static_cast<int>(x0) / kCell, r0 = static_cast<int>(y0) / kCell;
    // The last cell is the one holding the last unit inside the box: an edge at 32 gives (32 - 1)
    // / 16 = 1, so column 2 is not asked about, while an edge at 33 gives 2.
    const int c1 = std::min(cols_ - 1, (static_cast<int>(std::ceil(x1)) - 1) / kCell);
    const int r1 = std::min(rows_ - 1, (static_cast<int>(std::ceil(y1)) - 1) / kCell);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!covered_[static_cast<std::size_t>(r) * cols_ + c]) return false;
    return true;
}

// The cells wholly inside r: every pixel centre in them is drawn over.
void CoveredDraws::cover(const SDL_FRect& r) {
    // Rounds the near edge up and stops at the first cell that sticks out. From x = 10 with width
    // 50, columns 1 and 2 (16 to 48) are marked, and column 3 is not, as it ends at 64, past 60.
    // Cells at the far screen edge are measured to the screen's end, so a partial last cell can
    // still be covered.
    for (int row = std::max(0, static_cast<int>(std::ceil(r.y / kCell))); row < rows_; ++row) {
        const float top = static_cast<float>(row * kCell), bottom = std::min(h_, top + kCell);
        if (bottom > r.y + r.h) break;
        for (int col = std::max(0, static_cast<int>(std::ceil(r.x / kCell))); col < cols_; ++col) {
            const float left = static_cast<float>(col * kCell), right = std::min(w_, left + kCell);
            if (right > r.x + r.w) break;
            covered_[static_cast<std::size_t>(row) * cols_ + col] = 1;
        }
    }
}

// Puts back the recorded state, then draws. A null src or dst means the draw's own rectangle;
// finish() passes others for the pieces of a cut copy or fill.
void CoveredDraws::issue(const Draw& d, const SDL_Rect* src, const SDL_FRect* dst) {
    if (d.tex) {
        SDL_SetTextureBlendMode(d.tex, d.blend);
        SDL_SetTextureColorMod(d.tex, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.tex, d.color.a);
    } else {
        SDL_SetRenderDrawBlendMode(r_, d.blend);
        SDL_SetRenderDrawColor(r_, d.color.r, d.color.g, d.color.b, d.color.a);
    }
    switch (d.kind) {
    case Kind::Copy: SDL_RenderCopyF(r_, d.tex, src ? src : &d.src, dst ? dst : &d.dst); break;
    case Kind::CopyEx:
        SDL_RenderCopyExF(r_, d.tex, &d.src, &d.dst, d.angle, d.hasCentre ? &d.centre : nullptr, d.flip);
        break;
    case Kind::Fill: SDL_RenderFillRectF(r_, dst ? dst : &d.dst); break;
    case Kind::Clear: SDL_RenderClear(r_); break;
    case Kind::Geometry: break;   // issued with the triangles that show
    }
}

SDL_FRect CoveredDraws::box(const Draw& d) const {
    if (d.kind == Kind::Clear) return {0, 0, w_, h_};
    if (d.kind != Kind::CopyEx) return d.dst;
    // Turns the four corners about the centre, which is relative to dst's corner, and takes their
    // bounds. A 100 by 20 picture at the origin turned 90 degrees about its middle reaches x 40 to
    // 60 and y -40 to 60. The bounds may exceed the picture, which can only keep it drawn
    // needlessly.
    const double a = d.angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    const double cx = d.dst.x + (d.hasCentre ? d.centre.x : d.dst.w / 2);
    const double cy = d.dst.y + (d.hasCentre ? d.centre.y : d.dst.h / 2);
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (auto [px, py] : {std::pair{d.dst.x, d.dst.y}, {d.dst.x + d.dst.w, d.dst.y}, {d.dst.x, d.dst.y + d.dst.h},
                          {d.dst.x + d.dst.w, d.dst.y + d.dst.h}}) {
        const double qx = cx + (px - cx) * cs - (py - cy) * sn, qy = cy + (px - cx) * sn + (py - cy) * cs;
        x0 = std::min(x0, qx);
        y0 = std::min(y0, qy);
        x1 = std::max(x1, qx);
        y1 = std::max(y1, qy);
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

// Tests each triangle by its bounding box and copies the indices of those that may show, in their
// old order, to kept_. Triangles hide nothing themselves: finish() does not mark cells for them.
void CoveredDraws::keepShowingTriangles(Draw& d) {
    d.k0 = kept_.size();
    for (std::size_t t = 0; t + 2 < d.ni; t += 3) {
        const int* tri = &indices_[d.i0 + t];
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool valid = true;   // a bad index is left for SDL to refuse, not read here
        for (int k = 0; k < 3 && valid; ++k) {
            valid = tri[k] >= 0 && static_cast<std::size_t>(tri[k]) < d.nv;
            if (!valid) break;
            const SDL_FPoint& q = vertices_[d.v0 + tri[k]].position;
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        if (!valid || !allCovered(x0, y0, x1, y1)) kept_.insert(kept_.end(), tri, tri + 3);
    }
    d.nk = kept_.size() - d.k0;
    d.gone = d.nk == 0;
    if (d.nk < d.ni) ++(d.gone ? leftOut_ : cut_);
}

// A big fill, or picture copied one to one, part hidden: the parts that show, in runs of cells,
// a run that goes on below with the same span grown down.
void CoveredDraws::cutIntoShowingParts(Draw& d) {
    const bool integral = d.dst.x == std::floor(d.dst.x) && d.dst.y == std::floor(d.dst.y) &&
                          d.dst.w == std::floor(d.dst.w) && d.dst.h == std::floor(d.dst.h);
    const bool oneToOne = d.kind == Kind::Fill || (d.kind == Kind::Copy && d.dst.w == d.src.w && d.dst.h == d.src.h);
    // Whole coordinates and equal sizes let each piece take exactly its own source pixels. A
    // scaled picture cut up could be sampled differently along the seams.
    if (!integral || !oneToOne || d.dst.w * d.dst.h < kMinCut) return;
    const int dx0 = static_cast<int>(d.dst.x), dy0 = static_cast<int>(d.dst.y);
    const int dx1 = dx0 + static_cast<int>(d.dst.w), dy1 = dy0 + static_cast<int>(d.dst.h);
    // Here the end column and row are exclusive: x from 20 to 100 gives columns 1 up to but not
    // including 7.
    const int c0 = std::max(0, dx0) / kCell, c1 = std::min(cols_, (std::min(dx1, static_cast<int>(w_)) + kCell - 1) / kCell);
    const int r0 = std::max(0, dy0) / kCell, r1 = std::min(rows_, (std::min(dy1, static_cast<int>(h_)) + kCell - 1) / kCell);
    auto covered = [&](int r, int c) { return covered_[static_cast<std::size_t>(r) * cols_ + c] != 0; };
    bool any = false;
    for (int r = r0; r < r1 && !any; ++r)
        for (int c = c0; c < c1 && !any; ++c) any = covered(r, c);
    // With nothing hidden np stays 0, which tells finish() to issue the draw whole.
    if (!any) return;
    d.p0 = pieces_.size();
    // Held as indices into pieces_, since push_back may move its elements.
    std::vector<std::size_t> open, row;   // the pieces of the row above, and of this one
    for (int r = r0; r < r1; ++r) {
        row.clear();
        const int y0 = std::max(dy0, r * kCell), y1 = std::min(dy1, (r + 1) * kCell);
        for (int c = c0; c < c1;) {
            if (covered(r, c)) {
                ++c;
                continue;
            }
            int e = c;
            while (e < c1 && !covered(r, e)) ++e;
            // Trims the run of cells back to the draw's edges. With x from 0 to 100 and column 2
            // hidden, the runs are 0 to 32 and 48 to 100.
            const int x0 = std::max(dx0, c * kCell), x1 = std::min(dx1, e * kCell);
            c = e;
            auto above = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                const SDL_FRect& q = pieces_[k].second;
                return q.x == x0 && q.w == x1 - x0 && q.y + q.h == y0;
            });
            if (above != open.end()) {
                // Source and target grow together, which keeps the piece one to one.
                pieces_[*above].first.h += y1 - y0;
                pieces_[*above].second.h += static_cast<float>(y1 - y0);
                row.push_back(*above);
                continue;
            }
            // The source is shifted by the piece's offset within the draw: a piece starting 48
            // into it reads from src.x + 48.
            pieces_.push_back({{d.src.x + x0 - dx0, d.src.y + y0 - dy0, x1 - x0, y1 - y0},
                               {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                static_cast<float>(y1 - y0)}});
            row.push_back(pieces_.size() - 1);
        }
        std::swap(open, row);
    }
    d.np = pieces_.size() - d.p0;
    ++cut_;
}

void CoveredDraws::finish() {
    if (!on_) return;
    on_ = false;
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    // At least one unit each way, so the grid has a cell even for an empty viewport.
    w_ = static_cast<float>(std::max(1, view.w));
    h_ = static_cast<float>(std::max(1, view.h));
    // Rounded up: a width of 1000 gives 63 columns, the last 8 wide.
    cols_ = (static_cast<int>(w_) + kCell - 1) / kCell;
    rows_ = (static_cast<int>(h_) + kCell - 1) / kCell;
    covered_.assign(static_cast<std::size_t>(cols_) * rows_, 0);
    // The clear may go only where the viewport is the whole target: no bars beside it to clear.
    int ow = 0, oh = 0;
    float sx = 1, sy = 1;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    SDL_RenderGetScale(r_, &sx, &sy);
    const bool noBars = view.x == 0 && view.y == 0 && std::lround(view.w * sx) == ow && std::lround(view.h * sy) == oh;

    // Last to first: what a draw leaves out is what the draws after it cover.
    kept_.clear();
    pieces_.clear();
    for (std::size_t i = draws_.size(); i-- > 0;) {
        Draw& d = draws_[i];
        if (d.kind == Kind::Geometry) {
            keepShowingTriangles(d);
            continue;
        }
        const SDL_FRect b = box(d);
        if ((d.kind != Kind::Clear || noBars) && allCovered(b.x, b.y, b.x + b.w, b.y + b.h)) {
            d.gone = true;
            ++leftOut_;
            continue;
        }
        // Must come before cover() below: once this draw's own cells were marked, it would look
        // hidden by itself.
        cutIntoShowingParts(d);
        // What this draw hides from the ones before it: whatever it overwrites, or fills opaque.
        const bool overwrites = d.blend == SDL_BLENDMODE_NONE ||
                                (d.kind == Kind::Fill && d.blend == SDL_BLENDMODE_BLEND && d.color.a == 255);
        // A turned or flipped copy marks nothing, even when it overwrites; for a turned one dst is
        // not the area it fills.
        if (overwrites && (d.kind == Kind::Copy || d.kind == Kind::Fill)) cover(d.dst);
    }

    // The replay sets the renderer's blending and colour for untextured draws, so the caller's are
    // saved here and put back after it.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color colour{};
    SDL_GetRenderDrawBlendMode(r_, &blend);
    SDL_GetRenderDrawColor(r_, &colour.r, &colour.g, &colour.b, &colour.a);
    for (const Draw& d : draws_) {
        if (d.gone) continue;
        if (d.kind == Kind::Geometry) {
            issue(d, nullptr, nullptr);
            // kept_ holds indices relative to the draw's first vertex, hence the vertex pointer
            // moved on by v0.
            SDL_RenderGeometry(r_, d.tex, vertices_.data() + d.v0, static_cast<int>(d.nv), kept_.data() + d.k0,
                               static_cast<int>(d.nk));
        } else if (d.np > 0) {
            for (std::size_t k = d.p0; k < d.p0 + d.np; ++k) issue(d, &pieces_[k].first, &pieces_[k].second);
        } else {
            issue(d, nullptr, nullptr);
        }
    }
    SDL_SetRenderDrawBlendMode(r_, blend);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, colour.a);
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
