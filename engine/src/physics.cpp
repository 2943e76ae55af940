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
using Live = Runtime::Impl::SensorWork::Live;

bool stillHas(const Live& l) {
    return !l.obj->removed() && l.obj->body() && l.obj->body()->order == l.order;
}

// Stable counting sort of index pairs by one member; indices are below n.
template <class Key>
void countingSort(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& from,
                  std::vector<std::pair<std::uint32_t, std::uint32_t>>& to, std::vector<std::uint32_t>& counts,
                  std::size_t n, Key key) {
    counts.assign(n + 1, 0);
    for (const auto& p : from) ++counts[key(p) + 1];
    for (std::size_t k = 1; k <= n; ++k) counts[k] += counts[k - 1];
    to.resize(from.size());
    for (const auto& p : from) to[counts[key(p)]++] = p;
}
}  // namespace

void Runtime::Impl::sensorPass() {
    if (!physicsRunning) return;
    ObjectPtr sp = hasSpace ? space.lock() : nullptr;
    if (hasSpace && (!sp || sp->removed())) sp = nullptr;

    SensorWork& w = sensorWork;
    auto& live = w.live;
    live.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < bodyObjects.size(); ++i) {
        ObjectPtr o = bodyObjects[i].lock();
        if (!o || o->removed() || !o->body()) continue;
        bodyObjects[keep++] = bodyObjects[i];
        // the body sits on the object's (x, y), its reference point
        Point p = o->toSpaceOf(DisplayObject::Internal::refOffset(*o), sp.get());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;   // touches nothing; would break the sweep
        const SensorBody& b = *o->body();
        if (sensorFilters) live.push_back({b.order, p.x, p.y, b.radius, b.category, b.mask, std::move(o)});
        else live.push_back({b.order, p.x, p.y, b.radius, 1, 1, std::move(o)});
    }
    bodyObjects.resize(keep);
    // Bodies are listed in creation order but for the few added again to the same object.
    auto byOrder = [](const Live& a, const Live& b) { return a.order < b.order; };
    if (!std::is_sorted(live.begin(), live.end(), byOrder)) std::sort(live.begin(), live.end(), byOrder);

    // Sweep along x, filter group against filter group: only bodies whose filters accept each
    // other are ever compared, and of those only the ones whose spans meet are measured.
    const std::size_t n = live.size();
    w.byX.resize(n);
    for (std::size_t i = 0; i < n; ++i) w.byX[i] = {live[i].x - live[i].r, static_cast<std::uint32_t>(i)};
    std::sort(w.byX.begin(), w.byX.end());
    for (auto& g : w.groups) g.members.clear();
    for (const auto& [left, i] : w.byX) {
        const Live& l = live[i];
        auto g = std::find_if(w.groups.begin(), w.groups.end(),
                              [&](const auto& gr) { return gr.category == l.category && gr.mask == l.mask; });
        if (g == w.groups.end()) g = w.groups.insert(w.groups.end(), {l.category, l.mask, {}});
        g->members.push_back(i);
    }
    w.found.clear();
    auto measure = [&](std::uint32_t ia, std::uint32_t ib) {
        const Live& a = live[ia];
        const Live& b = live[ib];
        const double dx = a.x - b.x, dy = a.y - b.y, s = a.r + b.r;
        if (dx * dx + dy * dy < s * s) w.found.emplace_back(std::min(ia, ib), std::max(ia, ib));
    };
    auto left = [&](std::uint32_t i) { return live[i].x - live[i].r; };
    for (std::size_t ga = 0; ga < w.groups.size(); ++ga) {
        const auto& A = w.groups[ga];
        if (A.members.empty()) continue;
        for (std::size_t gb = ga; gb < w.groups.size(); ++gb) {
            const auto& B = w.groups[gb];
            if (B.members.empty() || !(A.category & B.mask) || !(B.category & A.mask)) continue;
            const auto& a = A.members;
            const auto& b = B.members;
            if (ga == gb) {
                for (std::size_t i = 0; i < a.size(); ++i) {
                    const double xMax = live[a[i]].x + live[a[i]].r;
                    for (std::size_t j = i + 1; j < a.size() && left(a[j]) < xMax; ++j) measure(a[i], a[j]);
                }
                continue;
            }
            // Two lists by left edge: the one that starts first scans the other's that start within it.
            std::size_t i = 0, j = 0;
            while (i < a.size() && j < b.size()) {
                if (left(a[i]) <= left(b[j])) {
                    const double xMax = live[a[i]].x + live[a[i]].r;
                    for (std::size_t k = j; k < b.size() && left(b[k]) < xMax; ++k) measure(a[i], b[k]);
                    ++i;
                } else {
                    const double xMax = live[b[j]].x + live[b[j]].r;
                    for (std::size_t k = i; k < a.size() && left(a[k]) < xMax; ++k) measure(b[j], a[k]);
                    ++j;
                }
            }
        }
    }
    // Into pair order (lower body first, then the higher) by two counting passes, no comparisons.
    countingSort(w.found, w.keyed, w.counts, n, [](const auto& p) { return p.second; });
    countingSort(w.keyed, w.found, w.counts, n, [](const auto& p) { return p.first; });
    auto& now = w.now;
    now.resize(w.found.size());
    for (std::size_t k = 0; k < now.size(); ++k) now[k] = {live[w.found[k].first].order, live[w.found[k].second].order};

    auto find = [&](std::uint64_t order) -> Live* {
        auto it = std::lower_bound(live.begin(), live.end(), order,
                                   [](const Live& l, std::uint64_t o) { return l.order < o; });
        return it != live.end() && it->order == order ? &*it : nullptr;
    };

    auto& reports = w.reports;
    reports.clear();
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
    overlaps.swap(now);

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
    live.clear();   // holds the objects: let them go with the frame
}

}  // namespace engine
