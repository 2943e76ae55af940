// One engine frame over a battle-sized scene: 2,000 display objects in a zoomed map with
// row layers, 300 sensor bodies moving every frame, sprites, transitions, frame listeners
// and one touch dispatched through the whole tree.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/engine.h"

using namespace engine;

namespace {

struct Scene {
    // Declared first, so it exists before the constructor body builds any object and is destroyed
    // after `map` and `movers` have let go of theirs.
    Runtime rt{RuntimeConfig{960, 640, ".", 7}};
    ObjectPtr map;
    std::vector<ObjectPtr> movers;
    int collisions = 0;

    explicit Scene(int objects, int bodies) {
        map = display::newGroup();
        map->insert(display::newRect(0, 0, 1800, 1200));
        map->setReferencePoint(RefPoint::Center);
        map->x = 480;
        map->y = 320;
        map->xScale = map->yScale = 0.7;
        std::vector<ObjectPtr> rows;
        for (int j = 0; j < 18; ++j) {
            rows.push_back(display::newGroup());
            map->insert(rows.back());
        }
        auto sheet = std::make_shared<SpriteSheet>(SpriteSheet{"Criaturas/x.png", 64, 64, 8});
        physics::start(map);
        // Starts at 1 because the ground rectangle counts towards `objects`; the row groups do
        // not. With 2000 objects the loop adds 1999.
        int made = 1;
        for (int i = 0; made < objects; ++i, ++made) {
            const double x = (i * 37) % 1800, y = (i * 53) % 1200;
            ObjectPtr o;
            if (i < bodies) {
                // creatures and towers: a sprite with a sensor body
                o = display::newSprite(sheet, {{"walk", 1, 8, 800, LoopMode::Forever}});
                o->sprite()->play();
                rows[static_cast<std::size_t>(i) % rows.size()]->insert(o);
                // Every tenth body is a tower with the larger sensor, so 300 bodies give 30 towers
                // and 270 creatures. The callback holds `this`, so the scene must stay at one
                // address.
                physics::addBody(o, i % 10 == 0 ? 160 : 20, i % 10 == 0 ? "torre" : "tierra",
                                 [this](const CollisionEvent&) { ++collisions; });
                // Bodies come first in the loop, so an index in `movers` equals `i`; the walk
                // listener relies on this to skip the towers.
                movers.push_back(o);
            } else if (i % 3 == 0) {
                o = display::newImageRect("Niveles/tile.png", 64, 64);
                rows[static_cast<std::size_t>(i) % rows.size()]->insert(o);
            } else {
                o = display::newRect(0, 0, 16, 16);
                rows[static_cast<std::size_t>(i) % rows.size()]->insert(o);
                o->addTouchListener([](TouchEvent&) { return false; });
            }
            o->x = x;
            o->y = y;
        }
        // creatures walk in a frame listener, as the game loop moves them
        frame::add([this](const FrameEvent& e) {
            for (std::size_t k = 0; k < movers.size(); ++k) {
                if (k % 10 == 0) continue;   // towers stand still
                auto& m = movers[k];
                // Wraps at the map's width: 1799 becomes 0.5. The sine keeps y within 100 to 1100,
                // and `k` shifts the phase so neighbours spread out.
                m->x = std::fmod(m->x + 1.5, 1800.0);
                m->y = 600 + 500 * std::sin(e.time / 1000.0 + static_cast<double>(k));
            }
        });
        // Needs at least 50 bodies. At 1000/60 per frame, a time of 1e9 takes 60 million frames,
        // so the fades stay active throughout.
        for (int k = 0; k < 50; ++k) {
            transition::Params p;
            p.time = 1e9;
            p.alpha = 0.5;
            transition::to(movers[static_cast<std::size_t>(k)], p);
        }
        input::addRuntimeTouchListener([](TouchEvent&) { return false; });
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bool down = false;
    for (auto _ : state) {
        s.rt.frame(1000.0 / 60.0);
        s.rt.touch(1, down ? TouchPhase::Moved : TouchPhase::Began, 470, 310);
        down = true;
    }
    // A total over all iterations, not a per-frame figure.
    state.counters["collisions"] = s.collisions;
}
BENCHMARK(BM_EngineFrame)->Args({2000, 300})->Unit(benchmark::kMicrosecond);

void BM_SensorPassOnly(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) s.rt.frame(1000.0 / 60.0);
}
// 301 objects are the ground plus 300 bodies, with no filler; the walk listener and the
// transitions still run in each timed frame.
BENCHMARK(BM_SensorPassOnly)->Args({301, 300})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
