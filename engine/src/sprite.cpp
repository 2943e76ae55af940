/*
 * Plays frame sequences from a sprite sheet. A sprite stores elapsed time, not a frame number:
 * advance() adds to it and frame() works out the picture on demand. newSprite() puts the object on
 * the stage and in the runtime's sprite list, which runSprites() walks once per frame. That list
 * holds weak references, so it keeps no sprite alive.
 */
#include <algorithm>
#include <cmath>

#include "internal.h"

namespace engine {

Sprite::Sprite(DisplayObject& owner, std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> seqs)
    : owner_(owner), sheet_(std::move(sheet)), seqs_(std::move(seqs)) {
    if (!sheet_) sheet_ = std::make_shared<SpriteSheet>();
    // One endless run over the whole sheet, so front() below has an entry to name.
    if (seqs_.empty()) seqs_.push_back({"default", 1, std::max(1, sheet_->frameCount), 1000, LoopMode::Forever});
    for (auto& s : seqs_) {
        // At least one frame keeps slots() above zero; frame() divides into and wraps by that
        // number.
        if (s.count < 1) s.count = 1;
        if (s.start < 1) s.start = 1;
        // Written as a negation so that NaN also becomes 0.
        if (!(s.time > 0)) s.time = 0;
    }
    current_ = seqs_.front().name;
}

const SpriteSequence* Sprite::seq() const {
    for (auto& s : seqs_)
        if (s.name == current_) return &s;
    return seqs_.empty() ? nullptr : &seqs_.front();
}

// Rewinds and stops, even for the current sequence, so play() must follow. An unknown name changes
// nothing.
void Sprite::setSequence(const std::string& name) {
    for (auto& s : seqs_)
        if (s.name == name) {
            current_ = name;
            elapsed_ = 0;
            finished_ = false;
            playing_ = false;
            return;
        }
}

void Sprite::play() {
    if (finished_) return;   // a finished sequence stays on its last frame
    playing_ = true;
}

void Sprite::pause() { playing_ = false; }

namespace {
// Frame slots of one run: a bounce shows 1..n then n-1..1.
int slots(const SpriteSequence& s) { return s.loop == LoopMode::Bounce ? 2 * s.count - 1 : s.count; }
}  // namespace

// Turns elapsed time into a slot, then a frame from 1 to count. A bounce of 4 frames over 700 ms
// has 7 slots: at 500 ms slot 5 mirrors to 2 * 3 - 5 = 1, which is frame 2.
int Sprite::frame() const {
    const SpriteSequence* s = seq();
    if (!s) return 1;
    const int n = slots(*s);
    int slot;
    if (finished_) {
        slot = n - 1;
    } else if (s->time <= 0) {
        slot = 0;
    } else {
        slot = static_cast<int>(std::floor(elapsed_ * n / s->time));
        if (s->loop == LoopMode::Forever) slot %= n;
        // Elapsed time equal to the full length would give slot n, one past the end.
        slot = std::clamp(slot, 0, n - 1);
    }
    if (s->loop == LoopMode::Bounce && slot >= s->count) slot = 2 * (s->count - 1) - slot;
    return slot + 1;
}

int Sprite::sheetFrame() const {
    const SpriteSequence* s = seq();
    // Both numbers start at 1: frame 3 of a sequence starting at 5 is sheet frame 7.
    return (s ? s->start : 1) + frame() - 1;
}

void Sprite::setFrame(int f) {
    const SpriteSequence* s = seq();
    if (!s) return;
    f = std::clamp(f, 1, s->count);
    finished_ = false;
    // The start of that frame's slot: frame 3 of 4 over 800 ms gives 400. In a bounce this is the
    // forward half. Clearing finished_ lets play() work again.
    elapsed_ = s->time * (f - 1) / slots(*s);
}

ListenerId Sprite::addListener(std::function<void(const SpriteEvent&)> fn) {
    // 0 means that nothing was registered.
    if (!fn) return 0;
    ListenerId id = nextListenerId();
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Sprite::removeListener(ListenerId id) {
    sweep(listeners_, [&](auto& l) { return l.first == id; });
}

void Sprite::advance(double ms) {
    if (!playing_ || finished_) return;
    const SpriteSequence* s = seq();
    if (!s) return;
    elapsed_ += ms * timeScale_;
    if (s->loop == LoopMode::Forever) {
        // Keeps the remainder so that the rhythm holds: 1006 of 1000 ms continues at 6. Endless
        // runs send no Ended event.
        if (s->time > 0 && elapsed_ >= s->time) elapsed_ = std::fmod(elapsed_, s->time);
        return;
    }
    // With a time of 0, a run that does not loop ends on its first step.
    if (elapsed_ < s->time) return;
    // The state is settled before the listeners run, so one that calls setSequence() and play() is
    // not overruled afterwards.
    elapsed_ = s->time;
    finished_ = true;
    playing_ = false;
    SpriteEvent ev{SpriteEvent::Phase::Ended, current_, &owner_};
    // A listener may remove itself, others or its sprite.
    callRegistered(listeners_, [&](const auto& fn) {
        // Once a listener has removed the sprite, the rest are skipped.
        if (!owner_.removed() && fn) fn(ev);
        return false;
    });
}

void Runtime::Impl::runSprites(double dt) {
    // Sprites added by a listener wait for the next frame; the second test covers a list that
    // shrank.
    const std::size_t n = sprites.size();
    for (std::size_t i = 0; i < n && i < sprites.size(); ++i) {
        // The lock keeps the object alive through advance(), even if a listener drops the last
        // other reference.
        ObjectPtr o = sprites[i].lock();
        if (!o || o->removed() || !o->sprite()) continue;
        o->sprite()->advance(dt);
    }
    sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                                 [](auto& w) {
                                     auto o = w.lock();
                                     return !o || o->removed();
                                 }),
                  sprites.end());
}

namespace display {
ObjectPtr newSprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> seqs) {
    auto o = std::make_shared<DisplayObject>(Kind::Sprite);
    if (!sheet) sheet = std::make_shared<SpriteSheet>();
    DisplayObject::Internal::setPath(*o, sheet->path);
    DisplayObject::Internal::setRawSize(*o, sheet->frameWidth, sheet->frameHeight);
    // The object must exist first: Sprite keeps a reference to it as owner.
    DisplayObject::Internal::setSprite(*o, std::make_unique<Sprite>(*o, sheet, std::move(seqs)));
    // Without a runtime the sprite is still returned, but it is on no stage and runSprites() does
    // not advance it.
    if (Runtime::exists()) {
        auto& rt = Runtime::current();
        rt.impl().stage->insert(o);
        rt.impl().sprites.push_back(o);
        // A missing sheet is drawn as a placeholder; say so once, like images.
        auto& cache = rt.impl().imageSizes;
        auto it = cache.find(sheet->path);
        const bool firstLook = it == cache.end();
        // A miss is cached as an empty size, so later sprites of that sheet get the placeholder
        // without another lookup or message.
        if (firstLook) it = cache.emplace(sheet->path, rt.mediaInfo().imageSize(rt.assetPath(sheet->path))).first;
        if (!it->second) {
            DisplayObject::Internal::setPlaceholder(*o, true);
            if (firstLook) print("Missing image: " + sheet->path);
        }
    }
    return o;
}
}  // namespace display

}  // namespace engine
