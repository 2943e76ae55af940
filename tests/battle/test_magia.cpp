// The spell trail on the screen: its sparkles, its glow, and a spell traced by touches.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Fabrica.h"
#include "engine/testing.h"

namespace {

using engine::TouchPhase;

// Points 5 units apart along a polyline.
std::vector<engine::Point> linea(const std::vector<engine::Point>& v) {
    // The first vertex is stored once and each segment then adds its points from s = 1 to n, so a
    // corner shared by two segments is not repeated and s = n lands exactly on the vertex. The
    // list must not be empty, because front() needs an element.
    std::vector<engine::Point> r{v.front()};
    for (std::size_t k = 1; k < v.size(); ++k) {
        const double dx = v[k].x - v[k - 1].x, dy = v[k].y - v[k - 1].y;
        // The count is cut down to a whole number, so the real spacing is 5 or a little more: the
        // 141.4 units from (300, 350) to (400, 250) give n = 28 and steps of about 5.05. A segment
        // shorter than 5 gives n = 0 and its end vertex is dropped.
        const int n = static_cast<int>(std::hypot(dx, dy) / 5);
        for (int s = 1; s <= n; ++s) r.push_back({v[k - 1].x + dx * s / n, v[k - 1].y + dy * s / n});
    }
    return r;
}

// A W on the screen: down, up-right, down-right, up.
const std::vector<engine::Point> kW = linea({{300, 150}, {300, 350}, {400, 250}, {500, 350}, {500, 150}});

TEST(Magia, EachRecordedPointLeavesASparkleInEachLayer) {
    engine::testing::Harness h;
    const auto antes = h.counts();
    auto m = Fabrica::nuevaMagia(120, 80);
    EXPECT_EQ(h.counts().frameListeners, antes.frameListeners + 1);
    ASSERT_EQ(m->grupo->numChildren(), 2);
    EXPECT_EQ(m->grupo->child(1), m->exterior);   // drawn first
    EXPECT_EQ(m->grupo->child(2), m->interior);
    EXPECT_EQ(m->exterior->alpha, 0.9);
    EXPECT_EQ(m->interior->alpha, 1);
    EXPECT_EQ(m->exterior->numChildren(), 0) << "the start point leaves none";

    m->mover(130, 90);
    m->mover(140, 95);
    ASSERT_EQ(m->exterior->numChildren(), 2);
    ASSERT_EQ(m->interior->numChildren(), 2);
    // Children count from 1 and sparkles are added at the end, so child 2 belongs to the second
    // move, (140, 95).
    auto chispa = m->interior->child(2);
    EXPECT_EQ(chispa->x, 140);
    EXPECT_EQ(chispa->y, 95);
    ASSERT_TRUE(chispa->sprite());
    EXPECT_EQ(chispa->sprite()->sheet().path, "Torres/impactorayos.png");
    EXPECT_EQ(chispa->sprite()->sheet().frameWidth, 32);
    EXPECT_TRUE(chispa->sprite()->isPlaying());
    // Two frames over 750 ms last 375 ms each: at 400 ms the second frame shows, and at 800 ms the
    // loop has wrapped and is 50 ms into the first again.
    h.advance(400);
    EXPECT_EQ(chispa->sprite()->sheetFrame(), 2);
    h.advance(400);
    EXPECT_EQ(chispa->sprite()->sheetFrame(), 1) << "frames 1 and 2 over 750 ms, round and round";
    m->destruir();
}

TEST(Magia, BothLayersGlowOnTheirOwnClocks) {
    engine::testing::Harness h;
    auto m = Fabrica::nuevaMagia(0, 0);
    h.frame();
    h.advance(1000);
    EXPECT_NEAR(m->interior->alpha, 1 - 0.9 / 3, 0.02);   // 1 to 0.1 over 3000 ms
    EXPECT_NEAR(m->exterior->alpha, 0.1, 0.02);           // 0.9 to 0.1 over 1000 ms
    // The outer layer is now 1000 ms into its 2000 ms climb, so it stands halfway between 0.1 and
    // 0.9, near 0.5.
    h.advance(1000);
    EXPECT_NEAR(m->exterior->alpha, 0.1 + 0.8 / 2, 0.03); // back up over 2000 ms
    h.advance(1000);
    EXPECT_NEAR(m->interior->alpha, 0.1, 0.02);
    EXPECT_NEAR(m->exterior->alpha, 0.9, 0.03);
    // 2000 ms after its low point the inner layer is back near 0.9, not at the 1 it began with.
    h.advance(2000);
    EXPECT_NEAR(m->interior->alpha, 0.9, 0.03);

    // A second trail glows from its own start, whatever the first was doing.
    m->destruir();
    auto otra = Fabrica::nuevaMagia(0, 0);
    h.frame();
    // After 500 ms a fresh trail should read about 0.85 inside and 0.5 outside. The first trail
    // had run 5000 ms, so values carried over from it would not match.
    h.advance(500);
    EXPECT_NEAR(otra->interior->alpha, 1 - 0.9 / 6, 0.02);
    EXPECT_NEAR(otra->exterior->alpha, 0.9 - 0.8 / 2, 0.03);
    otra->destruir();
}

TEST(Magia, FinishingRemovesTheTrailWhateverTheAnswer) {
    engine::testing::Harness h;
    // Taken once, before the loop, so anything the first round leaves behind would also show in
    // the second.
    const auto antes = h.counts();
    for (const char* hechizo : {"heroeolvidado", "minamagica"}) {
        auto m = Fabrica::nuevaMagia(kW[0].x, kW[0].y);
        for (std::size_t k = 1; k < kW.size(); ++k) m->mover(kW[k].x, kW[k].y);
        // This pointer keeps the group reachable after finalizar, so that its removal can still be
        // checked.
        auto grupo = m->grupo;
        EXPECT_EQ(m->finalizar(hechizo), std::string(hechizo) == "heroeolvidado");
        EXPECT_TRUE(grupo->removed());
        EXPECT_TRUE(m->secciones.empty());
        EXPECT_TRUE(m->coordenadas.empty());
        EXPECT_EQ(m->exterior, nullptr);
        m->mover(10, 10);   // nothing any more
        // Even the name that the W matches is refused now, because the recorded points are gone.
        // The destruir that follows must also cope with a trail already finished.
        EXPECT_FALSE(m->finalizar("heroeolvidado"));
        m->destruir();
        h.frame();
        EXPECT_EQ(h.counts(), antes);
    }
}

// Level play's part: a touch that begins while a spell is armed draws a trail in the HUD; the
// release asks it for the armed spell.
TEST(Magia, ASpellTracedByTouchesIsRecognised) {
    engine::testing::Harness h;
    auto hud = engine::display::newGroup();
    hud->insert(engine::display::newRect(0, 0, 960, 640));   // the dark backdrop
    std::shared_ptr<Magia> magia;
    std::string armado;
    // Empty until a release has been answered, which tells "no answer" from "refused"; trazar
    // reports both as false.
    std::optional<bool> cargado;
    engine::input::addRuntimeTouchListener([&](engine::TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                magia = Fabrica::nuevaMagia(e.x, e.y);
                hud->insert(2, magia->grupo);
                break;
            case TouchPhase::Moved: magia->mover(e.x, e.y); break;
            case TouchPhase::Ended: cargado = magia->finalizar(armado); break;
            case TouchPhase::Cancelled: magia->destruir(); break;
        }
        return true;
    });
    auto trazar = [&](const std::vector<engine::Point>& v) {
        cargado.reset();
        h.touch(1, TouchPhase::Began, v[0].x, v[0].y);
        for (std::size_t k = 1; k < v.size(); ++k) {
            h.touch(1, TouchPhase::Moved, v[k].x, v[k].y);
            // A frame runs after every fourth move only, so several points reach the trail between
            // two frames.
            if (k % 4 == 0) h.frame();
        }
        EXPECT_EQ(hud->child(2), magia->grupo);
        h.touch(1, TouchPhase::Ended, v.back().x, v.back().y);
        return cargado.value_or(false);
    };
    armado = "heroeolvidado";
    EXPECT_TRUE(trazar(kW));
    armado = "lluviameteoritos";
    EXPECT_FALSE(trazar(kW));
    // The same armed spell that refused the W accepts a level line with a V-shaped dip in the
    // middle, so the refusal above came from the shape.
    EXPECT_TRUE(trazar(linea({{100, 300}, {300, 300}, {380, 380}, {460, 300}, {660, 300}})));
    EXPECT_EQ(hud->numChildren(), 1) << "every trail is gone";
}

}  // namespace
