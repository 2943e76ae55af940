#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "engine/testing.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Rec {
    std::vector<std::string> v;
    std::function<void(const CollisionEvent&)> handler(std::string self) {
        return [this, self](const CollisionEvent& e) {
            v.push_back(self + (e.phase == CollisionPhase::Began ? " began " : " ended ") + e.other->name);
        };
    }
};

ObjectPtr unit(const ObjectPtr& space, const std::string& name, double x, double y) {
    auto o = display::newCircle(x, y, 5);
    o->name = name;
    space->insert(o);
    return o;
}

// Every case runs in a fresh harness with a started world in a map group.
class Sensors : public ::testing::Test {
protected:
    Sensors() { physics::start(map); }
    Harness h;
    ObjectPtr map = display::newGroup();
    Rec rec;
};

TEST_F(Sensors, BeginOnceEndOnceInCreationOrder) {
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 100, 0);
    auto c = unit(map, "c", 0, 15);
    physics::addBody(a, 10, "torre", rec.handler("a"));
    physics::addBody(b, 10, "tierra", rec.handler("b"));
    physics::addBody(c, 10, "tierra", rec.handler("c"));   // over a from the start
    EXPECT_TRUE(rec.v.empty());   // reported at the next pass, not at creation
    h.frame();
    EXPECT_EQ(rec.v, (std::vector<std::string>{"a began c", "c began a"}));
    rec.v.clear();
    h.frame();
    EXPECT_TRUE(rec.v.empty());   // staying overlapped reports nothing more
    b->x = 5;                      // b meets both; pairs reported as (a,b) then (b,c)
    h.frame();
    EXPECT_EQ(rec.v, (std::vector<std::string>{"a began b", "b began a", "b began c", "c began b"}));
    rec.v.clear();
    c->y = 200;
    h.frame();
    EXPECT_EQ(rec.v, (std::vector<std::string>{"a ended c", "c ended a", "b ended c", "c ended b"}));
}

TEST_F(Sensors, OverlapIsStrict) {
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 30, 0);
    physics::addBody(a, 10, "x", rec.handler("a"));
    physics::addBody(b, 20, "x", rec.handler("b"));
    h.frame();
    EXPECT_TRUE(rec.v.empty());   // touching (d == r1 + r2) is not overlapping
    b->x = 29.999;
    h.frame();
    EXPECT_EQ(rec.v.size(), 2u);
}

TEST_F(Sensors, RemovalReportsNoEndAndAStoppedWorldReportsNothing) {
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 5, 0);
    auto c = unit(map, "c", 8, 0);
    physics::addBody(a, 10, "x", rec.handler("a"));
    physics::addBody(b, 10, "x", rec.handler("b"));
    physics::addBody(c, 10, "x", rec.handler("c"));
    h.frame();
    rec.v.clear();
    b->removeSelf();
    physics::removeBody(*c);
    EXPECT_EQ(c->body(), nullptr);
    h.frame();
    EXPECT_TRUE(rec.v.empty());
    auto d = unit(map, "d", 1, 0);
    physics::addBody(d, 10, "x", rec.handler("d"));
    physics::stop();
    EXPECT_FALSE(physics::isRunning());
    h.frame();
    EXPECT_TRUE(rec.v.empty());
    EXPECT_NE(d->body(), nullptr);   // bodies stay attached
}

TEST_F(Sensors, BodyDroppedAndAddedAgainBeforeAPassIsOneBody) {
    // as when a raised creature gets its body back in the same callback
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 5, 0);
    physics::addBody(a, 10, "x", rec.handler("a"));
    physics::removeBody(*a);
    physics::addBody(a, 10, "x", rec.handler("a"));
    physics::addBody(b, 10, "x", rec.handler("b"));
    h.frame();
    EXPECT_EQ(rec.v, (std::vector<std::string>{"a began b", "b began a"}));
}

TEST_F(Sensors, NonFiniteRadiusOrPositionTouchesNothing) {
    Rec others;
    std::vector<ObjectPtr> keep;
    for (int i = 0; i < 40; ++i) {   // enough bodies for the sort to go wrong on a NaN
        auto o = unit(map, "u" + std::to_string(i), i % 7, i % 5);
        physics::addBody(o, 3, "x", i == 3 ? rec.handler("nan") : others.handler("u"));
        keep.push_back(o);
    }
    keep[3]->x = std::nan("");
    auto big = unit(map, "big", 500, 0);
    physics::addBody(big, std::nan(""), "x", rec.handler("big"));
    EXPECT_EQ(big->body()->radius, 0);
    h.frame();
    EXPECT_TRUE(rec.v.empty());
    EXPECT_FALSE(others.v.empty());   // the sound ones still meet each other
    for (auto& line : others.v) {
        EXPECT_FALSE(line.ends_with(" u3")) << line;
        EXPECT_FALSE(line.ends_with(" big")) << line;
    }
}

TEST_F(Sensors, PositionsComparedInTheSpaceGroupWhateverItsZoom) {
    map->xScale = map->yScale = 0.1;   // zoomed far out: content distance 1.5, map distance 15
    map->x = 300;
    auto layer = display::newGroup();
    map->insert(layer);
    auto a = unit(layer, "a", 0, 0);
    auto b = unit(layer, "b", 15, 0);
    physics::addBody(a, 7, "x", rec.handler("a"));
    physics::addBody(b, 7, "x", rec.handler("b"));
    h.frame();
    EXPECT_TRUE(rec.v.empty());
    map->xScale = map->yScale = 10;
    h.frame();
    EXPECT_TRUE(rec.v.empty());
    b->x = 13;
    h.frame();
    EXPECT_EQ(rec.v.size(), 2u);
}

TEST_F(Sensors, HandlerMayRemoveEitherBody) {
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 1, 0);
    int bCalls = 0;
    physics::addBody(a, 10, "x", [&](const CollisionEvent& e) {
        e.other->removeSelf();    // the other one goes before its own handler runs
        e.self->removeSelf();
    });
    physics::addBody(b, 10, "x", [&](const CollisionEvent&) { ++bCalls; });
    a.reset();
    b.reset();
    h.frame();
    h.frame();
    EXPECT_EQ(bCalls, 0);
}

TEST_F(Sensors, SensorPassRunsAfterFrameListenersAndCarriesTagAndOwner) {
    auto a = unit(map, "a", 0, 0);
    auto b = unit(map, "b", 500, 0);
    auto ownerOfB = std::make_shared<int>(7);
    std::string seen;
    physics::addBody(a, 10, "torre", [&](const CollisionEvent& e) {
        seen = e.otherBody->tipo;
        auto o = std::static_pointer_cast<int>(e.otherBody->owner.lock());
        if (o) seen += std::to_string(*o);
    });
    physics::addBody(b, 10, "aire", {}, ownerOfB);
    frame::add([&](const FrameEvent&) { b->x = 0; });   // moved in this frame's listener
    h.frame();
    EXPECT_EQ(seen, "aire7");
}

}  // namespace

namespace {

TEST_F(Sensors, BodySitsOnTheReferencePoint) {
    int n = 0;
    auto tower = display::newRect(0, 0, 64, 128);
    map->insert(tower);
    tower->setReferencePoint(RefPoint::BottomCenter);
    tower->x = 0;
    tower->y = 0;   // its box spans y -128..0
    auto c = display::newCircle(0, 30, 2);
    map->insert(c);
    physics::addBody(tower, 20, "torre", [&](const CollisionEvent&) { ++n; });
    physics::addBody(c, 20, "tierra");
    h.frame();
    EXPECT_EQ(n, 1);   // 30 from (x, y), though 94 from the box's centre
}

}  // namespace

namespace {

// Two bodies pair only when each one's category is in the other's mask.
TEST_F(Sensors, FiltersPairOnlyBodiesThatAcceptEachOther) {
    struct Caso {
        const char* nombre;
        std::uint32_t category, mask;
    };
    const Caso casos[] = {{"a", 1, 2}, {"b", 2, 1}, {"c", 2, 0}, {"d", 1, ~0u}, {"e", 4, 2}};
    std::vector<ObjectPtr> keep;
    for (const Caso& k : casos) {
        auto o = unit(map, k.nombre, 0, 0);   // all over one another
        auto& body = physics::addBody(o, 10, "x", rec.handler(k.nombre));
        body.category = k.category;
        body.mask = k.mask;
        keep.push_back(o);
    }
    h.frame();
    // a-b both ways; b-d (d takes all, b takes d's 1); c takes nothing; e takes b but b not e
    EXPECT_EQ(rec.v, (std::vector<std::string>{"a began b", "b began a", "b began d", "d began b"}));
}

// Many bodies of mixed filters and sizes wandering for a while: every frame's reports are
// exactly those of measuring every pair, in creation order (lower body first, then the higher).
TEST_F(Sensors, ReportsMatchEveryPairMeasuredInCreationOrder) {
    std::mt19937 gen(20);
    std::uniform_real_distribution<double> pos(0, 400), step(-12, 12), radius(2, 60);
    const std::uint32_t filtros[][2] = {{1, 6}, {2, 1}, {2, 9}, {4, 1}, {10, 3}, {1, ~0u}};
    struct Cuerpo {
        ObjectPtr obj;
        double r;
        std::uint32_t category, mask;
    };
    std::vector<Cuerpo> cuerpos;
    for (int i = 0; i < 120; ++i) {
        auto o = unit(map, std::to_string(i), pos(gen), pos(gen) / 4);   // a crowded strip
        const auto* f = filtros[static_cast<std::size_t>(i) % std::size(filtros)];
        const double r = i % 10 == 0 ? radius(gen) * 3 : radius(gen) / 3;
        auto& b = physics::addBody(o, r, "x", rec.handler(std::to_string(i)));
        b.category = f[0];
        b.mask = f[1];
        cuerpos.push_back({o, r, f[0], f[1]});
    }
    std::set<std::pair<int, int>> antes;
    for (int frame = 0; frame < 40; ++frame) {
        rec.v.clear();
        h.frame();
        std::set<std::pair<int, int>> ahora;
        for (int i = 0; i < static_cast<int>(cuerpos.size()); ++i)
            for (int j = i + 1; j < static_cast<int>(cuerpos.size()); ++j) {
                const Cuerpo &a = cuerpos[static_cast<std::size_t>(i)], &b = cuerpos[static_cast<std::size_t>(j)];
                if (!(a.category & b.mask) || !(b.category & a.mask)) continue;
                const double dx = a.obj->x - b.obj->x, dy = a.obj->y - b.obj->y;
                if (std::hypot(dx, dy) < a.r + b.r) ahora.insert({i, j});
            }
        std::set<std::pair<int, int>> todos = antes;
        todos.insert(ahora.begin(), ahora.end());
        std::vector<std::string> esperado;
        for (auto [i, j] : todos) {
            const bool empieza = ahora.count({i, j}) && !antes.count({i, j});
            const bool acaba = antes.count({i, j}) && !ahora.count({i, j});
            if (!empieza && !acaba) continue;
            const char* fase = empieza ? " began " : " ended ";
            esperado.push_back(std::to_string(i) + fase + std::to_string(j));
            esperado.push_back(std::to_string(j) + fase + std::to_string(i));
        }
        ASSERT_EQ(rec.v, esperado) << "frame " << frame;
        antes = ahora;
        for (auto& c : cuerpos) {
            c.obj->x += step(gen);
            c.obj->y += step(gen) / 4;
        }
    }
}

}  // namespace
