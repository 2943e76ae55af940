/*
 * Drives the engine's timed callbacks: one-shot timers, per-frame listeners and property tweens,
 * held in containers on the runtime and addressed by listener ids. The namespaced functions
 * register, cancel or query entries; the run functions of Runtime::Impl make the calls, against
 * the runtime's tick clock. A callback may add or cancel entries while a dispatch is under way, so
 * a dispatch fixes its extent at the start and holds the entry it is calling by itself. Listeners
 * and tweens are only flagged when they end, and swept once the dispatch loop is over.
 */
#include <algorithm>

#include "internal.h"

namespace engine {

namespace {
// An entry without an owner does not expire this way. One with an owner ends as soon as the object
// is destroyed or marked removed, even if something still holds it.
bool ownerGone(const WeakObject& owner, bool hasOwner) {
    if (!hasOwner) return false;
    auto o = owner.lock();
    return !o || o->removed();
}
}  // namespace

bool Runtime::Impl::timerLive(const Timer& t) const { return !ownerGone(t.owner, t.hasOwner); }

// ---- one-shot timers ----

void Runtime::Impl::runTimers() {
    // Only timers already due when the dispatch starts; the ones started meanwhile wait.
    std::vector<ListenerId> due;
    // The key is the due tick, then the sequence number, so the walk can stop at the first key
    // past the clock, and timers due on the same tick fire in the order they were started.
    for (auto& [key, id] : timerQueue) {
        if (key.first > clock) break;
        due.push_back(id);
    }
    for (ListenerId id : due) {
        auto it = timers.find(id);
        if (it == timers.end()) continue;   // cancelled by an earlier one
        // Taken out of both containers before the call: the callback may then add or cancel timers
        // freely, and cancelling its own id finds nothing and returns false.
        Timer t = std::move(it->second);
        timerQueue.erase({t.due, t.seq});
        timers.erase(it);
        if (!timerLive(t) || !t.fn) continue;
        TimerEvent ev;
        ev.time = clockMs();
        ev.source = id;
        t.fn(ev);
    }
}

namespace timer {

ListenerId performWithDelay(double ms, std::function<void(const TimerEvent&)> fn, const WeakObject& owner) {
    auto& m = Runtime::current().impl();
    ListenerId id = nextListenerId();
    Runtime::Impl::Timer t;
    t.due = m.clock + toTicks(ms);
    // Makes the queue key unique; without it a second timer due on the same tick would lose its
    // queue entry and not fire.
    t.seq = ++m.timerSeq;
    t.fn = std::move(fn);
    t.owner = owner;
    t.hasOwner = boundToOwner(owner);
    m.timerQueue.emplace(std::make_pair(t.due, t.seq), id);
    m.timers.emplace(id, std::move(t));
    return id;
}

bool cancel(ListenerId id) {
    auto* m = rtImpl();
    if (!m) return false;
    auto it = m->timers.find(id);
    if (it == m->timers.end()) return false;
    // Asked before the move below, which takes the owner out of the map entry. A timer whose owner
    // is gone is still erased, but the caller gets false.
    bool live = m->timerLive(it->second);
    Runtime::Impl::Timer dead = std::move(it->second);   // its closure goes after the erase
    m->timerQueue.erase({dead.due, dead.seq});
    m->timers.erase(it);
    return live;
}

bool pending(ListenerId id) {
    auto* m = rtImpl();
    if (!m) return false;
    auto it = m->timers.find(id);
    return it != m->timers.end() && m->timerLive(it->second);
}

}  // namespace timer

// ---- per-frame listeners ----

void Runtime::Impl::runFrameListeners() {
    FrameEvent ev{clockMs(), frames};
    const std::size_t n = frameListeners.size();   // later additions wait for the next frame
    for (std::size_t i = 0; i < n && i < frameListeners.size(); ++i) {
        // A copy of the pointer, because a callback that adds a listener can reallocate the
        // vector.
        std::shared_ptr<FrameListener> l = frameListeners[i];
        if (l->removed) continue;
        if (ownerGone(l->owner, l->hasOwner)) {
            l->removed = true;
            continue;
        }
        l->fn(ev);
    }
    sweep(frameListeners, [](auto& l) { return l->removed; });
}

namespace frame {

ListenerId add(std::function<void(const FrameEvent&)> fn, const WeakObject& owner) {
    if (!fn) return 0;
    auto& m = Runtime::current().impl();
    auto l = std::make_shared<Runtime::Impl::FrameListener>();
    l->id = nextListenerId();
    l->fn = std::move(fn);
    l->owner = owner;
    l->hasOwner = boundToOwner(owner);
    m.frameListeners.push_back(l);
    return l->id;
}

void remove(ListenerId id) {
    auto* m = rtImpl();
    if (!m) return;
    for (auto& l : m->frameListeners)
        if (l->id == id) l->removed = true;   // swept after the dispatch
}

}  // namespace frame

// ---- transitions ----

namespace {
// The values index Tween::from, and the loops below run to a literal 6: a new property needs a
// case in both switches and a higher bound too.
enum Prop { PAlpha, PX, PY, PXS, PYS, PRot };

const std::optional<double>& targetOf(const transition::Params& p, int i) {
    switch (i) {
        case PAlpha: return p.alpha;
        case PX: return p.x;
        case PY: return p.y;
        case PXS: return p.xScale;
        case PYS: return p.yScale;
        default: return p.rotation;
    }
}

double& fieldOf(DisplayObject& o, int i) {
    switch (i) {
        case PAlpha: return o.alpha;
        case PX: return o.x;
        case PY: return o.y;
        case PXS: return o.xScale;
        case PYS: return o.yScale;
        default: return o.rotation;
    }
}

// Captures the starting values when the delay has run out, so changes made to the object during
// the delay become the starting point.
void begin(Runtime::Impl::Tween& t) {
    t.begun = true;
    for (int i = 0; i < 6; ++i) t.from[i] = fieldOf(*t.target, i);
}
}  // namespace

void Runtime::Impl::runTweens() {
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n && i < tweens.size(); ++i) {
        std::shared_ptr<Tween> t = tweens[i];
        if (t->cancelled) continue;
        // With delay 200 and time 400, 300 ms after the start gives elapsed 100 and f 0.25: a move
        // from 10 to 50 stands at 20.
        const double elapsed = ticksToMs(clock - t->start) - t->p.delay;
        if (elapsed < 0) continue;
        if (!t->begun) begin(*t);
        double f = t->p.time > 0 ? elapsed / t->p.time : 1;
        bool done = f >= 1;
        for (int k = 0; k < 6; ++k) {
            const auto& to = targetOf(t->p, k);
            if (!to) continue;
            // The last step writes the target itself, so a late frame (f above 1) cannot overshoot
            // and no rounding is left.
            fieldOf(*t->target, k) = done ? *to : t->from[k] + (*to - t->from[k]) * f;
        }
        if (done) {
            t->cancelled = true;   // finished: swept below
            // The flag is already set, so onComplete cancelling its own tween gets false.
            if (auto fn = std::move(t->p.onComplete)) fn(*t->target);
        }
    }
    sweep(tweens, [](auto& t) { return t->cancelled; });
}

namespace transition {

ListenerId to(const ObjectPtr& target, Params p) {
    if (!target) return 0;
    auto& m = Runtime::current().impl();
    auto t = std::make_shared<Runtime::Impl::Tween>();
    t->id = nextListenerId();
    t->target = target;
    t->start = m.clock;
    if (p.time < 0) p.time = 0;
    if (p.delay < 0) p.delay = 0;
    t->p = std::move(p);
    if (t->p.delay == 0) begin(*t);
    m.tweens.push_back(t);
    return t->id;
}

// The object stays at the values reached so far and onComplete is not called.
bool cancel(ListenerId id) {
    auto* m = rtImpl();
    if (!m) return false;
    for (auto& t : m->tweens)
        if (t->id == id && !t->cancelled) {
            t->cancelled = true;
            auto dead = std::move(t->p.onComplete);   // destroyed after the loop is left
            t->p.onComplete = nullptr;
            return true;
        }
    return false;
}

void cancelAllOf(const DisplayObject* target) {
    auto* m = rtImpl();
    if (!m) return;
    std::vector<std::function<void(DisplayObject&)>> dead;   // destroyed after the loop
    for (auto& t : m->tweens)
        if (t->target.get() == target && !t->cancelled) {
            t->cancelled = true;
            dead.push_back(std::move(t->p.onComplete));
            t->p.onComplete = nullptr;
        }
}

}  // namespace transition

}  // namespace engine
