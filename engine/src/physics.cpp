#include <algorithm>
#include <cmath>

#include "internal.h"

namespace engine {

namespace physics {

void start(const ObjectPtr& space) {
    auto& m = Runtime::current().impl();
    m.physicsRunning = true;
    m.space = space;
    m.hasSpace = space != nullptr;
}

void stop() {
    auto* m = rtImpl();
    if (!m) return;
    m->physicsRunning = false;
    m->overlaps.clear();   // a restarted world reports current overlaps afresh
}

bool isRunning() {
    auto* m = rtImpl();
    return m && m->physicsRunning;
}

void setGravity(double, double) {}

SensorBody& addBody(const ObjectPtr& obj, double radius, std::string tipo,
                    std::function<void(const CollisionEvent&)> onCollision, std::weak_ptr<void> owner) {
    auto& m = Runtime::current().impl();
    auto& slot = DisplayObject::Internal::body(*obj);
    const bool had = slot != nullptr;
    if (had) m.graveyard.push_back(std::move(slot));   // its pairs end silently
    slot = std::make_unique<SensorBody>();
    slot->tipo = std::move(tipo);
    slot->radius = radius > 0 && std::isfinite(radius) ? radius : 0;
    slot->onCollision = std::move(onCollision);
    slot->owner = std::move(owner);
    slot->order = ++m.bodyOrder;
    // A body dropped and added again before the next pass keeps its one entry: two would
    // pair the object with itself and report every contact twice.
    if (!had && !obj->removed() &&
        std::none_of(m.bodyObjects.begin(), m.bodyObjects.end(), [&](const WeakObject& w) { return w.lock() == obj; }))
        m.bodyObjects.push_back(obj);
    if (obj->removed()) {
        // a removed object carries no body; keep the reference valid until the frame ends
        m.graveyard.push_back(std::move(slot));
        return *m.graveyard.back();
    }
    return *slot;
}

void removeBody(DisplayObject& obj) {
    auto& slot = DisplayObject::Internal::body(obj);
    if (!slot) return;
    if (auto* m = rtImpl())
        m->graveyard.push_back(std::move(slot));
    slot.reset();
}

}  // namespace physics

namespace {
struct Live {
    std::uint64_t order;
    double x, y, r;
    ObjectPtr obj;
};

bool stillHas(const Live& l) {
    return !l.obj->removed() && l.obj->body() && l.obj->body()->order == l.order;
}
}  // namespace

void Runtime::Impl::sensorPass() {
    if (!physicsRunning) return;
    ObjectPtr sp = hasSpace ? space.lock() : nullptr;
    if (hasSpace && (!sp || sp->removed())) sp = nullptr;

    std::vector<Live> live;
    live.reserve(bodyObjects.size());
    std::size_t keep = 0;
    for (std::size_t i = 0; i < bodyObjects.size(); ++i) {
        ObjectPtr o = bodyObjects[i].lock();
        if (!o || o->removed() || !o->body()) continue;
        bodyObjects[keep++] = bodyObjects[i];
        // the body sits on the object's (x, y), its reference point
        Point p = o->toSpaceOf(DisplayObject::Internal::refOffset(*o), sp.get());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;   // touches nothing; would break the sort
        live.push_back({o->body()->order, p.x, p.y, o->body()->radius, std::move(o)});
    }
    bodyObjects.resize(keep);
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.order < b.order; });

    // Sweep along x: only bodies whose spans meet are measured.
    std::vector<std::size_t> byX(live.size());
    for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
        double ax = live[a].x - live[a].r, bx = live[b].x - live[b].r;
        return ax < bx || (ax == bx && a < b);
    });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    for (std::size_t i = 0; i < byX.size(); ++i) {
        const Live& a = live[byX[i]];
        const double xMax = a.x + a.r;
        for (std::size_t j = i + 1; j < byX.size(); ++j) {
            const Live& b = live[byX[j]];
            if (b.x - b.r >= xMax) break;
            const double dx = a.x - b.x, dy = a.y - b.y, s = a.r + b.r;
            if (dx * dx + dy * dy < s * s)
                now.emplace_back(std::min(a.order, b.order), std::max(a.order, b.order));
        }
    }
    std::sort(now.begin(), now.end());

    auto find = [&](std::uint64_t order) -> Live* {
        auto it = std::lower_bound(live.begin(), live.end(), order,
                                   [](const Live& l, std::uint64_t o) { return l.order < o; });
        return it != live.end() && it->order == order ? &*it : nullptr;
    };

    struct Report {
        std::pair<std::uint64_t, std::uint64_t> pair;
        CollisionPhase phase;
    };
    std::vector<Report> reports;
    std::size_t i = 0, j = 0;
    while (i < overlaps.size() || j < now.size()) {
        if (j == now.size() || (i < overlaps.size() && overlaps[i] < now[j])) {
            // ended: only when both bodies are still there (a removed body reports nothing)
            if (find(overlaps[i].first) && find(overlaps[i].second))
                reports.push_back({overlaps[i], CollisionPhase::Ended});
            ++i;
        } else if (i == overlaps.size() || now[j] < overlaps[i]) {
            reports.push_back({now[j], CollisionPhase::Began});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    overlaps = std::move(now);

    for (auto& rep : reports) {
        if (!physicsRunning) break;   // stopped by a handler: nothing more
        Live* a = find(rep.pair.first);
        Live* b = find(rep.pair.second);
        for (int side = 0; side < 2; ++side) {
            Live* self = side == 0 ? a : b;
            Live* other = side == 0 ? b : a;
            if (!stillHas(*self) || !stillHas(*other)) break;
            SensorBody* sb = self->obj->body();
            if (!sb->onCollision) continue;
            CollisionEvent ev{rep.phase, self->obj.get(), other->obj.get(), sb, other->obj->body()};
            auto fn = sb->onCollision;   // the handler may drop the body
            fn(ev);
        }
    }
}

}  // namespace engine
