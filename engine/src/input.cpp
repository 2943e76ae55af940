/*
 * Routes finger contacts to listeners and keeps track of which object holds each finger.
 * Runtime::touch offers an event to the focus holder alone, or else to the objects under the point
 * from the top down and then to the runtime-wide listeners, until one returns true. A release near
 * its press in place and time is sent round again as a tap, which ignores focus. Listeners may
 * change the scene while they run, so lists are copied and removed objects skipped.
 */
#include <algorithm>
#include <cmath>

#include "internal.h"

namespace engine {

namespace {

// The edges belong to the box.
bool inside(const Bounds& b, Point p) { return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax; }

// A circle is hit inside its round, not in the corners of its box.
bool insideRound(const Bounds& b, Point p) {
    const double rx = b.width() / 2, ry = b.height() / 2;
    // Written as a negated test so that NaN is refused along with zero, before the divisions.
    if (!(rx > 0) || !(ry > 0)) return false;
    // Scaled so the rim lies at distance 1: in a 20 by 20 box the corner gives 1 + 1 = 2 and
    // misses.
    const double dx = (p.x - (b.xMin + rx)) / rx, dy = (p.y - (b.yMin + ry)) / ry;
    return dx * dx + dy * dy <= 1;
}

// Depth-first from the top: children before their group, so a group is a candidate after
// whatever of it was hit. Hidden and fully transparent objects (and what they hold) are skipped.
bool hitCollect(const ObjectPtr& o, Point parentPoint, bool tap, std::vector<ObjectPtr>& out) {
    // Scaled flat, an object covers no area (its inverse mapping would put every point on it).
    if (!o->isVisible || !(o->alpha > 0) || o->removed() || o->xScale == 0 || o->yScale == 0) return false;
    // In the object's own space its box is upright, so rotation and scale need no further care.
    Point p = DisplayObject::Internal::fromParent(*o, parentPoint);
    bool hit = false;
    if (o->kind() == Kind::Group) {
        // The list runs from back to front, so it is walked from the end.
        const auto& kids = o->children();
        for (std::size_t i = kids.size(); i-- > 0;)
            if (hitCollect(kids[i], p, tap, out)) hit = true;
    } else {
        const Bounds box = DisplayObject::Internal::natural(*o);
        hit = o->kind() == Kind::Circle ? insideRound(box, p) : inside(box, p);
    }
    // A hit counts even without listeners of its own, so a group's listener catches touches on any
    // visible part of the group.
    if (hit && (tap ? o->hasTapListeners() : o->hasTouchListeners())) out.push_back(o);
    return hit;
}

// Starts at the stage's children, so the stage itself is never a candidate. The shared pointers
// keep the objects alive while listeners remove them from the scene.
std::vector<ObjectPtr> candidates(Runtime::Impl& m, double x, double y, bool tap) {
    std::vector<ObjectPtr> out;
    const auto& kids = m.stage->children();
    Point p = DisplayObject::Internal::fromParent(*m.stage, {x, y});
    for (std::size_t i = kids.size(); i-- > 0;) hitCollect(kids[i], p, tap, out);
    return out;
}

// Calls the object's listeners of one stream in order; true when one of them stopped it.
template <class Ev>
bool deliver(DisplayObject& o, Ev& ev, bool tap) {
    auto ls = DisplayObject::Internal::listeners(o);   // copies: a listener may remove the object
    for (auto& l : ls) {
        // false lets the event go on to the next candidate.
        if (o.removed()) return false;
        auto& cur = DisplayObject::Internal::listeners(o);
        // The copy may still hold a listener that an earlier one has just unregistered; it must
        // not be called.
        if (std::none_of(cur.begin(), cur.end(), [&](auto& c) { return c.id == l.id; })) continue;
        ev.target = &o;
        bool stop;
        if constexpr (std::is_same_v<Ev, TapEvent>) {
            (void)tap;
            if (!l.tap) continue;
            stop = l.tap(ev);
        } else {
            if (!l.touch) continue;
            stop = l.touch(ev);
        }
        if (stop) return true;
    }
    return false;
}

template <class Ev, class L>
bool deliverRuntime(std::vector<std::pair<ListenerId, L>>& list, Ev& ev) {
    return callRegistered(list, [&](const L& fn) {
        // A null target tells the listener that no object took the event.
        ev.target = nullptr;
        return fn && fn(ev);
    });
}

// Measured straight from press to release, so a finger that wanders off and comes back can still
// tap.
constexpr double kTapSlop = 20;
constexpr double kTapTime = 500;

}  // namespace

void Runtime::touch(int finger, TouchPhase phase, double x, double y) {
    Impl& m = *impl_;
    auto& f = m.fingers[finger];
    // Read before the branches below change the state; it tells a real press from a lost one.
    const bool pressed = f.down || phase == TouchPhase::Began;
    if (phase == TouchPhase::Began) {
        f.down = true;
        f.xStart = x;
        f.yStart = y;
        f.tStart = m.clock;
        f.captured = false;
        // Each press starts without focus, so a focus set before it doesn't last; setFocus belongs
        // in the Began handler or later.
        f.focus.reset();
    } else if (!f.down) {
        // a move or end without a press (lost began): report it from here
        f.xStart = x;
        f.yStart = y;
        f.tStart = m.clock;
    }
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Copied before any listener runs, so the tap test compares with the press this event belongs
    // to.
    const double xs = f.xStart, ys = f.yStart;
    const std::int64_t ts = f.tStart;

    TouchEvent ev;
    ev.id = finger;
    ev.phase = phase;
    ev.x = x;
    ev.y = y;
    ev.xStart = xs;
    ev.yStart = ys;
    ev.time = m.clockMs();

    if (f.captured) {
        // Focus: straight to its holder; nowhere once it is gone.
        ObjectPtr holder = f.focus.lock();
        if (holder && !holder->removed()) deliver(*holder, ev, false);
    } else {
        bool stopped = false;
        for (auto& o : candidates(m, x, y, false)) {
            if (o->removed()) continue;
            if (deliver(*o, ev, false)) {
                stopped = true;
                break;
            }
        }
        // Reached only without a capture: a captured finger never gets to the runtime-wide
        // listeners.
        if (!stopped) deliverRuntime(m.touchListeners, ev);
    }

    if (ends) {
        // Looked up again because listeners may have touched the table through setFocus. The focus
        // goes only now, after its holder has seen the end of the touch.
        auto& g = m.fingers[finger];
        g.down = false;
        g.captured = false;
        g.focus.reset();
        // a release without its press (lost by the platform) is no tap
        if (phase == TouchPhase::Ended && pressed && std::hypot(x - xs, y - ys) <= kTapSlop && ticksToMs(m.clock - ts) <= kTapTime) {
            // Both limits are inclusive: a press at (100, 100) released at (112, 116) moved
            // exactly 20 and still taps.
            TapEvent tev;
            tev.x = x;
            tev.y = y;
            tev.time = m.clockMs();
            bool stopped = false;
            // Hit-tested afresh, as the touch listeners may have changed the scene.
            for (auto& o : candidates(m, x, y, true)) {
                if (o->removed()) continue;
                if (deliver(*o, tev, true)) {
                    stopped = true;
                    break;
                }
            }
            if (!stopped) deliverRuntime(m.tapListeners, tev);
        }
    }
}

namespace input {

// A null or removed object releases the finger. The holder is kept weakly: if it goes away, the
// finger stays captured and its events reach nobody until it ends or focus is set again.
void setFocus(const std::shared_ptr<DisplayObject>& obj, int fingerId) {
    auto* m = rtImpl();
    if (!m) return;
    auto& f = m->fingers[fingerId];
    if (!obj || obj->removed()) {
        f.captured = false;
        f.focus.reset();
        return;
    }
    f.captured = true;
    f.focus = obj;
}

// The pointer doesn't own the object, so don't store it. Asking about an unknown finger adds no
// entry.
DisplayObject* focusOf(int fingerId) {
    auto* m = rtImpl();
    if (!m) return nullptr;
    auto it = m->fingers.find(fingerId);
    if (it == m->fingers.end() || !it->second.captured) return nullptr;
    auto o = it->second.focus.lock();
    return o && !o->removed() ? o.get() : nullptr;
}

ListenerId addRuntimeTouchListener(std::function<bool(TouchEvent&)> fn) {
    if (!fn) return 0;
    ListenerId id = nextListenerId();
    Runtime::current().impl().touchListeners.emplace_back(id, std::move(fn));
    return id;
}

ListenerId addRuntimeTapListener(std::function<bool(TapEvent&)> fn) {
    if (!fn) return 0;
    ListenerId id = nextListenerId();
    Runtime::current().impl().tapListeners.emplace_back(id, std::move(fn));
    return id;
}

ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    if (!fn) return 0;
    ListenerId id = nextListenerId();
    Runtime::current().impl().keyListeners.emplace_back(id, std::move(fn));
    return id;
}

// These listeners return nothing, so none can stop an event for the others.
ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn) {
    if (!fn) return 0;
    ListenerId id = nextListenerId();
    Runtime::current().impl().systemListeners.emplace_back(id, std::move(fn));
    return id;
}

void removeListener(ListenerId id) {
    auto* m = rtImpl();
    if (!m) return;
    // An id doesn't tell which kind of listener it belongs to, so all four lists are swept.
    auto drop = [&](auto& v) { sweep(v, [&](auto& l) { return l.first == id; }); };
    drop(m->touchListeners);
    drop(m->tapListeners);
    drop(m->keyListeners);
    drop(m->systemListeners);
}

}  // namespace input

}  // namespace engine
