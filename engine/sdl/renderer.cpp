#include "renderer.h"

#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "fonts.h"

namespace engine::sdl {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kTextCacheLimit = 600;
constexpr std::uint64_t kTextIdleFrames = 180;

Uint8 byte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// SDL truncates a rectangle's position and size apart, so two that meet at a fraction of a pixel
// leave a line between them: rounding each edge instead makes neighbours share theirs.
SDL_FRect snapped(float left, float top, float right, float bottom) {
    const float l = std::round(left), t = std::round(top), r = std::round(right), b = std::round(bottom);
    return {l, t, r - l, b - t};
}

}  // namespace

SDL_Color toSdl(const Color& c, const StageRenderer::Paint& p, double alpha) {
    return {byte(c.r / 255.0 * p.r), byte(c.g / 255.0 * p.g), byte(c.b / 255.0 * p.b), byte(c.a / 255.0 * p.a * alpha)};
}

StageRenderer::Affine StageRenderer::Affine::then(const Affine& p) const {
    return {p.a * a + p.c * b, p.b * a + p.d * b, p.a * c + p.c * d, p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx,
            p.b * tx + p.d * ty + p.ty};
}

double StageRenderer::Affine::scale() const { return std::sqrt(std::abs(a * d - b * c)); }

StageRenderer::StageRenderer(SDL_Renderer* r) : r_(r), screen_(r) { SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND); }

StageRenderer::~StageRenderer() { dropCaches(); }

// SDL's GL renderers draw into a target texture through one framebuffer per size and leave the
// last texture attached to it, and a driver keeps an attached texture's pixels after it is
// deleted: a copy made once at a size would stay in memory until another of that size came.
// Detached first, it goes when it is destroyed.
void StageRenderer::destroyTarget(SDL_Texture* t) {
    if (!t) return;
    if (!detachProbed_) {
        detachProbed_ = true;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r_, &info) == 0 && info.name &&
            (SDL_strcmp(info.name, "opengl") == 0 || SDL_strcmp(info.name, "opengles2") == 0)) {
            detach_ = SDL_GL_GetProcAddress("glFramebufferTexture2D");
            if (!detach_) detach_ = SDL_GL_GetProcAddress("glFramebufferTexture2DEXT");
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (detach_ && previous != t && SDL_SetRenderTarget(r_, t) == 0) {
        // Bound now, with what was queued before drawn: only this framebuffer lets go of it.
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(detach_)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        SDL_SetRenderTarget(r_, previous);
    }
    SDL_DestroyTexture(t);
}

void StageRenderer::dropCaches() {
    decoder_.reset();
    beneath_.reset();
    for (auto& [k, t] : images_)
        if (t) SDL_DestroyTexture(t);
    images_.clear();
    opaque_.clear();
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    texts_.clear();
    for (auto& [k, c] : composed_) destroyTarget(c.tex);
    composed_.clear();
    for (auto& [k, t] : tiled_) freeTextures(t);
    tiled_.clear();
    zooms_.clear();
}

void StageRenderer::releaseImagesExcept(const std::set<std::string>& keep) {
    for (auto it = images_.begin(); it != images_.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second) {
            opaque_.erase(it->second);
            SDL_DestroyTexture(it->second);
        }
        it = images_.erase(it);
    }
}

void StageRenderer::holdImages(const std::vector<std::string>& fullPaths) {
    releaseImagesExcept(std::set<std::string>(fullPaths.begin(), fullPaths.end()));
    for (const std::string& p : fullPaths) image(p, true);
}

bool StageRenderer::beginPreload() {
    if (decoder_ || !Runtime::exists()) return decoder_ != nullptr;
    auto held = images::takeSettle();
    if (!held) return false;
    beneath_.reset();   // what it had not handed over is decoded again below, with the rest
    // The gone screen's pictures go first, so the two screens are never held at once.
    releaseImagesExcept(std::set<std::string>(held->begin(), held->end()));
    std::vector<std::string> missing;
    for (const std::string& p : *held)
        if (!images_.count(p)) missing.push_back(p);
    preloaded_ = true;
    if (missing.empty()) return false;
    decoder_ = std::make_unique<PictureDecoder>(std::move(missing));
    return true;
}

void StageRenderer::finishUnseen() {
    SDL_RenderFlush(r_);
    // Reading a pixel back waits for the driver to have drawn everything before it.
    Uint32 px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

SDL_Texture* StageRenderer::adopt(PictureDecoder::Decoded& d, bool reportMissing) {
    SDL_Texture* t = nullptr;
    if (d.surface) {
        t = SDL_CreateTextureFromSurface(r_, d.surface);
        if (t && d.opaque) opaque_.insert(t);
        if (!t) d.error = SDL_GetError();
        SDL_FreeSurface(d.surface);
        d.surface = nullptr;
    }
    if (!t && reportMissing && !reported_.count(d.path)) {
        reported_.insert(d.path);
        print("Cannot draw image " + d.path + ": " + d.error);
    }
    images_[d.path] = t;
    return t;
}

void StageRenderer::preloadStep(double budgetMs) {
    if (!decoder_) return;
    const Uint64 f = SDL_GetPerformanceFrequency(), t0 = SDL_GetPerformanceCounter();
    auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 / f; };
    while (!decoder_->finished() && spent() < budgetMs) {
        auto ready = decoder_->take(budgetMs - spent());
        for (auto& d : ready) adopt(d, true);
    }
    if (!decoder_->finished()) return;
    decoder_.reset();
    returnFreedMemory();   // still under the loading screen
}

// Under a loading screen the next screen may already be built: its pictures are decoded on the
// workers while it is hidden, not all at once in one frame. True while some are still missing;
// then it is drawn unseen again, as its copies and composed groups are made in its draws.
bool StageRenderer::decodeBeneath(std::span<const ObjectPtr> hidden) {
    if (beneath_) return true;
    if (decoder_) return false;
    std::set<std::string> paths;
    for (const auto& o : hidden)
        if (o) images::picturesOf(*o, paths);
    std::vector<std::string> missing;
    for (const std::string& p : paths)
        if (!images_.count(p)) missing.push_back(p);
    if (missing.empty()) return false;
    beneath_ = std::make_unique<PictureDecoder>(std::move(missing));
    return true;
}

void StageRenderer::adoptBeneath() {
    if (!beneath_) return;
    for (auto& d : beneath_->take(0)) {
        if (images_.count(d.path)) {
            if (d.surface) SDL_FreeSurface(d.surface);
            continue;
        }
        adopt(d, true);
    }
    if (beneath_->finished()) beneath_.reset();
}

void StageRenderer::draw(const DisplayObject* root) {
    ++frame_;
    adoptBeneath();
    // A loading screen has ended: the new screen's pictures are decoded before it is drawn.
    settled_ = preloaded_;
    preloaded_ = false;
    while (decoder_) preloadStep(1000);
    if (!root && Runtime::exists())
        if (auto held = images::takeSettle()) {
            holdImages(*held);
            settled_ = true;
        }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    outputScale_ = std::max(0.1, static_cast<double>(std::min(sx, sy)));
    if (!root && !Runtime::exists()) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        return;
    }
    if (!root) root = &display::stage();
    // The root's own transform from its parent chain (normally the stage, which has none).
    Point o = root->localToContent({0, 0}), px = root->localToContent({1, 0}), py = root->localToContent({0, 1});
    Affine m{px.x - o.x, px.y - o.y, py.x - o.x, py.y - o.y, o.x, o.y};
    pruneTiles();
    screen_.begin(hideCovered);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    screen_.clear();
    drawObject(*root, m, Paint{}, true);
    if (Runtime::exists() && root == &display::stage()) caret();
    screen_.finish();   // before any texture it draws from can go

    // A cached group not drawn this frame is gone or hidden: its picture goes.
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (it->second.used != frame_) {
            destroyTarget(it->second.tex);
            it = composed_.erase(it);
        } else {
            ++it;
        }
    }

    // Texts not drawn for a while go, so counters that change every frame do not pile up, nor a
    // gone screen's texts stay: looked over each second, and at once when there are many.
    if (texts_.size() > kTextCacheLimit / 2 || frame_ % 60 == 0) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.used > kTextIdleFrames || texts_.size() > kTextCacheLimit) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void StageRenderer::drawObject(const DisplayObject& o, const Affine& parentM, const Paint& parentP, bool isRoot) {
    if (!o.isVisible || o.removed()) return;
    const Affine m = isRoot ? parentM : placed(o, parentM);
    Paint p = parentP;
    p.a *= std::clamp(o.alpha, 0.0, 1.0) * (o.tint.a / 255.0);
    p.r *= o.tint.r / 255.0;
    p.g *= o.tint.g / 255.0;
    p.b *= o.tint.b / 255.0;
    if (p.a <= 0) return;

    switch (o.kind()) {
        case Kind::Group: {
            if (o.cached && drawComposed(o, m, p)) break;
            const auto& kids = o.children();
            // Nothing shows under a fill over the whole screen (a loading screen over the screen
            // built beneath it): not drawn while its pictures are being decoded.
            std::size_t from = 0;
            if (isRoot && p.a >= 1)
                for (std::size_t i = kids.size(); i-- > 1;)
                    if (kids[i] && hidesScreen(*kids[i], m)) {
                        from = i;
                        break;
                    }
            if (from > 0 && !decodeBeneath({kids.data(), from})) from = 0;
            for (std::size_t i = from; i < kids.size(); ++i)
                if (kids[i]) drawObject(*kids[i], m, p, false);
            break;
        }
        case Kind::Rect: {
            Bounds b = o.localBounds();
            if (o.fillColor.a > 0) quad(m, b.xMin, b.yMin, b.xMax, b.yMax, toSdl(o.fillColor, p, 1));
            if (o.strokeWidth > 0 && o.strokeColor.a > 0) {
                std::vector<Point> edge{{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
                polyline(m, edge, o.strokeWidth, toSdl(o.strokeColor, p, 1), true);
            }
            break;
        }
        case Kind::Circle:
            circle(m, o.radius, toSdl(o.fillColor, p, 1), toSdl(o.strokeColor, p, 1), o.strokeWidth);
            break;
        case Kind::Line:
            if (o.points.size() >= 2)
                polyline(m, o.points, std::max(o.strokeWidth, 1.0), toSdl(o.strokeColor, p, 1), false);
            break;
        case Kind::Image: {
            Bounds b = o.localBounds();
            SDL_Texture* t = o.isPlaceholder() ? nullptr : image(Runtime::current().assetPath(o.imagePath()), true);
            if (t) quad(m, b.xMin, b.yMin, b.xMax, b.yMax, toSdl(o.fillColor, p, 1), t);
            else placeholder(m, b, p.a);
            break;
        }
        case Kind::Sprite: {
            Bounds b = o.localBounds();
            const Sprite* s = o.sprite();
            // A sheet missing at creation was named on the console then: draw the placeholder.
            SDL_Texture* t = s && !o.isPlaceholder() ? image(Runtime::current().assetPath(s->sheet().path), true) : nullptr;
            int tw = 0, th = 0;
            if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            const int fw = s ? s->sheet().frameWidth : 0, fh = s ? s->sheet().frameHeight : 0;
            const int cols = fw > 0 ? tw / fw : 0;
            if (!t || cols <= 0 || fh <= 0) {
                placeholder(m, b, p.a);
                break;
            }
            const int f = std::max(0, s->sheetFrame() - 1);
            const int fx = (f % cols) * fw, fy = (f / cols) * fh;
            quad(m, b.xMin, b.yMin, b.xMax, b.yMax, toSdl(o.fillColor, p, 1), t, float(fx) / tw, float(fy) / th,
                 float(fx + fw) / tw, float(fy + fh) / th);
            break;
        }
        case Kind::Text: {
            if (o.text().empty()) break;
            Bounds b = o.localBounds();
            // Rasterise at the size it shows on screen, so scaled text stays sharp.
            int px = static_cast<int>(std::lround(o.fontSize() * m.scale() * outputScale_));
            px = std::clamp(px, 4, 400);
            int w = 0, h = 0;
            SDL_Texture* t = text(o.font(), px, o.text(), w, h);
            if (t) quad(m, b.xMin, b.yMin, b.xMax, b.yMax, toSdl(o.textColor, p, 1), t);
            break;
        }
    }
}

StageRenderer::Affine StageRenderer::placed(const DisplayObject& o, const Affine& parentM) {
    // The engine's own parent mapping (reference point, scale, rotation, position).
    const DisplayObject* parent = o.parent();
    Point p0 = o.toSpaceOf({0, 0}, parent), p1 = o.toSpaceOf({1, 0}, parent), p2 = o.toSpaceOf({0, 1}, parent);
    Affine local{p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y};
    return local.then(parentM);
}

// An upright rectangle filled fully opaque, at full alpha and untinted alpha, over every pixel
// of the viewport.
bool StageRenderer::hidesScreen(const DisplayObject& o, const Affine& parentM) const {
    if (!o.isVisible || o.removed() || o.kind() != Kind::Rect || o.fillColor.a != 255 || o.alpha < 1 ||
        o.tint.a != 255)
        return false;
    const Affine m = placed(o, parentM);
    if (std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9) return false;
    const Bounds b = o.localBounds();
    const SDL_FPoint p0 = m.apply(b.xMin, b.yMin), p1 = m.apply(b.xMax, b.yMax);
    SDL_Rect view{};
    SDL_RenderGetViewport(r_, &view);
    return std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 && std::max(p0.x, p1.x) >= view.w &&
           std::max(p0.y, p1.y) >= view.h;
}

void StageRenderer::signature(const DisplayObject& o, std::vector<double>& out) {
    const Bounds b = o.localBounds();
    out.insert(out.end(), {static_cast<double>(reinterpret_cast<std::uintptr_t>(&o)), static_cast<double>(o.kind()),
                           o.isVisible ? 1.0 : 0.0, o.removed() ? 1.0 : 0.0, o.x, o.y, o.xScale, o.yScale, o.rotation,
                           o.alpha, o.strokeWidth, b.xMin, b.yMin, b.xMax, b.yMax});
    for (const Color& c : {o.tint, o.fillColor, o.strokeColor, o.textColor})
        out.insert(out.end(), {double(c.r), double(c.g), double(c.b), double(c.a)});
    if (o.kind() == Kind::Image && !o.isPlaceholder())
        out.push_back(static_cast<double>(
            reinterpret_cast<std::uintptr_t>(image(Runtime::current().assetPath(o.imagePath()), true))));
    if (o.kind() == Kind::Text)
        out.insert(out.end(), {static_cast<double>(std::hash<std::string>{}(o.font() + '\x1f' + o.text())), o.fontSize()});
    if (const Sprite* sp = o.sprite()) out.push_back(sp->sheetFrame());
    out.push_back(static_cast<double>(o.children().size()));
    for (auto& c : o.children())
        if (c) signature(*c, out);
}

// The group drawn from its composed picture, composed again when anything in it changed. Only at
// full paint: a translucent group's children blend with what lies under them, one by one.
bool StageRenderer::drawComposed(const DisplayObject& o, const Affine& m, const Paint& p) {
    if (p.a != 1 || p.r != 1 || p.g != 1 || p.b != 1 || !SDL_RenderTargetSupported(r_)) return false;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r_, &lw, &lh);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (lw <= 0 || lh <= 0) {
        SDL_GetRendererOutputSize(r_, &lw, &lh);
        sx = sy = 1;
    }
    // In the output's own pixels, so the picture is copied one to one.
    const int tw = std::max(1, static_cast<int>(std::lround(lw * sx))), th = std::max(1, static_cast<int>(std::lround(lh * sy)));
    std::vector<double> sig{m.a, m.b, m.c, m.d, m.tx, m.ty, sx, sy};
    signature(o, sig);
    Composed& c = composed_[&o];
    c.used = frame_;
    int cw = 0, ch = 0;
    if (c.tex) SDL_QueryTexture(c.tex, nullptr, nullptr, &cw, &ch);
    const bool same = c.tex && cw == tw && ch == th && c.owner.lock().get() == &o && c.sig == sig;
    if (!same) {
        if (c.tex && (cw != tw || ch != th)) {
            destroyTarget(c.tex);
            c.tex = nullptr;
        }
        if (!c.tex) c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (!c.tex) return false;
        SDL_SetTextureScaleMode(c.tex, SDL_ScaleModeNearest);   // copied one to one: filtering adds only cost
        SDL_Texture* previous = SDL_GetRenderTarget(r_);
        if (SDL_SetRenderTarget(r_, c.tex) != 0) return false;
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        const double keep = outputScale_;
        outputScale_ = 1;
        const Affine toPixels{sx, 0, 0, sy, 0, 0};
        const Affine mp = m.then(toPixels);
        for (auto& child : o.children())
            if (child) drawObject(*child, mp, p, false);
        outputScale_ = keep;
        // Covered everywhere: copied without blending.
        c.opaque = false;
        std::vector<Uint32> px(static_cast<std::size_t>(tw) * th);
        if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), tw * 4) == 0)
            c.opaque = std::all_of(px.begin(), px.end(), [](Uint32 v) { return (v >> 24) == 0xFF; });
        SDL_SetRenderTarget(r_, previous);
        c.owner = o.shared_from_this();
        c.sig = std::move(sig);
        ++compositions_;
    }
    SDL_SetTextureBlendMode(c.tex, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.tex, 255);
    screen_.copy(c.tex, {0, 0, tw, th}, {0, 0, static_cast<float>(lw), static_cast<float>(lh)});
    return true;
}

void StageRenderer::caret() {
    // The focused field's cursor after its text, blinking on the engine clock (steady in tests);
    // none while the text is selected.
    TextFieldPtr f = native::focusedField();
    if (!f || !f->view || f->view->removed() || !f->view->isVisible || f->selected) return;
    ObjectPtr box = f->box, tx = f->shown;
    if (!box || !tx || tx->kind() != Kind::Text) return;
    if (static_cast<long long>(now() / 500) % 2 == 1) return;
    Bounds b = box->contentBounds(), t = tx->contentBounds();
    const double x = tx->text().empty() ? t.xMin : t.xMax + 1;
    const double inset = b.height() * 0.2;
    Color c = tx->textColor;
    polyline(Affine{}, {{x, b.yMin + inset}, {x, b.yMax - inset}}, std::max(1.0, b.height() / 16), toSdl(c, Paint{}, 1),
             false);
}

void StageRenderer::quad(const Affine& m, double x0, double y0, double x1, double y1, SDL_Color c, SDL_Texture* tex,
                         float u0, float v0, float u1, float v1) {
    if (c.a == 0) return;
    // Fast paths (much faster in the software renderer): axis-aligned fills and blits, and
    // rotated blits without shear. Anything else goes through triangles.
    const double eps = 1e-9;
    const bool axisAligned = std::abs(m.b) < eps && std::abs(m.c) < eps;
    if (!tex && axisAligned) {
        SDL_FPoint p0 = m.apply(x0, y0), p1 = m.apply(x1, y1);
        SDL_FRect rc = snapped(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y));
        // A fill thinner than a pixel still shows one.
        if (rc.w == 0 && p0.x != p1.x) rc.w = 1;
        if (rc.h == 0 && p0.y != p1.y) rc.h = 1;
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        screen_.fill(rc);
        return;
    }
    if (tex && std::abs(m.a * m.c + m.b * m.d) < 1e-6) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        const bool mirrored = m.a * m.d - m.b * m.c < 0;
        SDL_FPoint mid = m.apply((x0 + x1) / 2, (y0 + y1) / 2);
        const float w = static_cast<float>(std::abs(x1 - x0) * sx), h = static_cast<float>(std::abs(y1 - y0) * sy);
        const SDL_FRect dst = snapped(mid.x - w / 2, mid.y - h / 2, mid.x + w / 2, mid.y + h / 2);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
        const double angle = std::atan2(m.b, m.a) * 180 / kPi;
        const SDL_RendererFlip flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        const bool upright = !mirrored && std::abs(m.b) < eps && m.a > 0;
        if (upright ? blitTiled(tex, src, dst, c)
                    : turnScaled(tex, src, dst, angle, flip, c) || turnTiledOnCard(m, x0, y0, x1, y1, c, tex, src, dst))
            return;
        SDL_SetTextureBlendMode(tex, c.a == 255 && opaque_.count(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        // A mirror is a flip of the y axis after the rotation.
        screen_.copyEx(tex, src, dst, angle, nullptr, flip);
        return;
    }
    SDL_Vertex v[4];
    v[0] = {m.apply(x0, y0), c, {u0, v0}};
    v[1] = {m.apply(x1, y0), c, {u1, v0}};
    v[2] = {m.apply(x1, y1), c, {u1, v1}};
    v[3] = {m.apply(x0, y1), c, {u0, v1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    screen_.geometry(tex, v, 4, idx, 6);
}

void StageRenderer::polyline(const Affine& m, const std::vector<Point>& pts, double width, SDL_Color c, bool closed) {
    if (c.a == 0 || pts.size() < 2) return;
    // Each segment a quad of the given width, centred on the path; joints get a square cap.
    const double hw = width / 2;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const std::size_t n = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len <= 0) continue;
        double ux = dx / len * hw, uy = dy / len * hw;   // extend by half the width at both ends
        double nx = -uy, ny = ux;
        int base = static_cast<int>(v.size());
        v.push_back({m.apply(a.x - ux + nx, a.y - uy + ny), c, {0, 0}});
        v.push_back({m.apply(b.x + ux + nx, b.y + uy + ny), c, {0, 0}});
        v.push_back({m.apply(b.x + ux - nx, b.y + uy - ny), c, {0, 0}});
        v.push_back({m.apply(a.x - ux - nx, a.y - uy - ny), c, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (!v.empty()) screen_.geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void StageRenderer::circle(const Affine& m, double r, SDL_Color fill, SDL_Color stroke, double strokeWidth) {
    if (r <= 0) return;
    const double onScreen = r * m.scale() * outputScale_;
    const int n = std::clamp(static_cast<int>(onScreen * 0.75), 16, 160);
    if (fill.a > 0) {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        v.push_back({m.apply(0, 0), fill, {0, 0}});
        for (int i = 0; i <= n; ++i) {
            double a = 2 * kPi * i / n;
            v.push_back({m.apply(r * std::cos(a), r * std::sin(a)), fill, {0, 0}});
            if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
        }
        screen_.geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
    if (strokeWidth > 0 && stroke.a > 0) {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        const double ri = std::max(0.0, r - strokeWidth / 2), ro = r + strokeWidth / 2;
        for (int i = 0; i <= n; ++i) {
            double a = 2 * kPi * i / n, cs = std::cos(a), sn = std::sin(a);
            v.push_back({m.apply(ri * cs, ri * sn), stroke, {0, 0}});
            v.push_back({m.apply(ro * cs, ro * sn), stroke, {0, 0}});
            if (i > 0) {
                int k = 2 * i;
                idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
            }
        }
        screen_.geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
}

void StageRenderer::placeholder(const Affine& m, const Bounds& b, double alpha) {
    // Magenta with a black cross and frame: impossible to mistake for art.
    Paint p;
    SDL_Color magenta = toSdl({255, 0, 255, 255}, p, alpha), black = toSdl({0, 0, 0, 255}, p, alpha);
    quad(m, b.xMin, b.yMin, b.xMax, b.yMax, magenta);
    double w = std::max(1.0, std::min(b.width(), b.height()) / 16);
    polyline(m, {{b.xMin, b.yMin}, {b.xMax, b.yMax}}, w, black, false);
    polyline(m, {{b.xMax, b.yMin}, {b.xMin, b.yMax}}, w, black, false);
    polyline(m, {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}}, w, black, true);
}

SDL_Texture* StageRenderer::image(const std::string& fullPath, bool reportMissing) {
    auto it = images_.find(fullPath);
    if (it != images_.end()) return it->second;
    auto d = PictureDecoder::decode(fullPath);
    return adopt(d, reportMissing);
}

SDL_Texture* StageRenderer::text(const std::string& font, int px, const std::string& s, int& w, int& h) {
    std::string key = font + '\x1f' + std::to_string(px) + '\x1f' + s;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = frame_;
        w = it->second.w;
        h = it->second.h;
        return it->second.tex;
    }
    TextTex entry;
    entry.used = frame_;
    if (TTF_Font* f = FontBook::instance().face(font, px)) {
        auto lines = splitLines(s);
        const int lineH = std::max(TTF_FontHeight(f), TTF_FontLineSkip(f));
        int widest = 1;
        std::vector<SDL_Surface*> rendered;
        for (auto& l : lines) {
            SDL_Surface* ls = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
            if (ls) widest = std::max(widest, ls->w);
            rendered.push_back(ls);
        }
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, widest, std::max(1, lineH * int(lines.size())), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
        if (all) {
            SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
            for (std::size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                SDL_Rect dst{0, static_cast<int>(i) * lineH, rendered[i]->w, rendered[i]->h};
                SDL_BlitSurface(rendered[i], nullptr, all, &dst);
            }
            entry.tex = SDL_CreateTextureFromSurface(r_, all);
            entry.w = all->w;
            entry.h = all->h;
            SDL_FreeSurface(all);
        }
        for (auto* ls : rendered)
            if (ls) SDL_FreeSurface(ls);
    }
    texts_[key] = entry;
    w = entry.w;
    h = entry.h;
    return entry.tex;
}

}  // namespace engine::sdl
