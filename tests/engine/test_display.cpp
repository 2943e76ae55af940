/*
 * Checks the engine's display tree with gtest: child order, moves between parents, reference
 * points, nested transforms, removal, image and text sizes, and lookup by name. Cases set up a
 * Harness before they create display objects, and the factories put new objects on the stage at
 * once; an object stays there until a group's insert takes it over. Positions are read in two
 * ways: x and y hold the reference point in the parent's space, while contentBounds() gives the
 * box on the content after the parents' transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/testing.h"

using namespace engine;
using engine::testing::Harness;

namespace {

std::vector<std::string> namesOf(const DisplayObject& g) {
    std::vector<std::string> out;
    for (auto& c : g.children()) out.push_back(c->name);
    return out;
}

ObjectPtr named(const std::string& n) {
    auto r = display::newRect(0, 0, 10, 10);
    r->name = n;
    return r;
}

TEST(Display, InsertIsOneBasedAndPastTheEndAppends) {
    Harness h;
    auto g = display::newGroup();
    auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
    g->insert(a);
    g->insert(b);
    g->insert(1, c);    // bottom
    g->insert(99, d);   // past the end
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"c", "a", "b", "d"}));
    // c went in at 1 and pushed a to 2. Indexes run from 1 to 4 here, which leaves 0 free to mean
    // "not a child" in indexOf; child() answers null on either side of that range.
    EXPECT_EQ(g->indexOf(a.get()), 2);
    EXPECT_EQ(g->child(1), c);
    EXPECT_EQ(g->child(0), nullptr);
    EXPECT_EQ(g->child(5), nullptr);
    EXPECT_EQ(g->indexOf(g.get()), 0);
    g->insert(2, d);    // moving within the group
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"c", "d", "a", "b"}));
}

TEST(Display, InsertingMovesFromTheOldParent) {
    Harness h;
    auto g1 = display::newGroup(), g2 = display::newGroup();
    auto a = named("a");
    EXPECT_EQ(a->parent(), &display::stage());
    g1->insert(a);
    EXPECT_EQ(display::stage().indexOf(a.get()), 0);
    g2->insert(a);
    EXPECT_EQ(g1->numChildren(), 0);
    EXPECT_EQ(g2->numChildren(), 1);
    EXPECT_EQ(a->parent(), g2.get());
    // a group never goes into its own subtree
    g2->insert(g1);
    // g1 already sits inside g2, so this insert would close a loop. The refused call leaves g2 on
    // its old parent instead of detaching it.
    g1->insert(g2);
    EXPECT_EQ(g2->parent(), &display::stage());
}

TEST(Display, ToFrontAndToBack) {
    Harness h;
    auto g = display::newGroup();
    for (auto n : {"a", "b", "c"}) g->insert(named(n));
    g->child(1)->toFront();
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"b", "c", "a"}));
    g->child(3)->toBack();
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Display, FactoriesPlaceByTopLeftOrCentre) {
    Harness h;
    auto r = display::newRect(10, 20, 100, 50);
    // newRect takes the top left corner, yet x and y hold the centre: 10 + 100 / 2 = 60 and 20 +
    // 50 / 2 = 45. newCircle takes the centre itself.
    EXPECT_DOUBLE_EQ(r->x, 60);
    EXPECT_DOUBLE_EQ(r->y, 45);
    auto c = display::newCircle(5, 6, 7);
    EXPECT_DOUBLE_EQ(c->x, 5);
    EXPECT_DOUBLE_EQ(c->width(), 14);
    auto t = display::newText("abc", 10, 10, "UnZialish", 20);
    Bounds b = t->contentBounds();
    EXPECT_NEAR(b.xMin, 10, 1e-9);
    EXPECT_NEAR(b.yMin, 10, 1e-9);
    auto l = display::newLine(1, 2, 11, 22);
    EXPECT_DOUBLE_EQ(l->width(), 10);
    EXPECT_DOUBLE_EQ(l->height(), 20);
}

struct RefCase {
    RefPoint rp;
    double x, y;   // where (x, y) is for a 100 x 50 rect whose top left is at (0, 0)
};

class RefPoints : public ::testing::TestWithParam<RefCase> {};

TEST_P(RefPoints, NameThePointAndKeepTheObjectInPlace) {
    Harness h;
    auto r = display::newRect(0, 0, 100, 50);
    // Changing the reference point rewrites x and y to name the new point and leaves the box where
    // it was.
    r->setReferencePoint(GetParam().rp);
    EXPECT_NEAR(r->x, GetParam().x, 1e-9);
    EXPECT_NEAR(r->y, GetParam().y, 1e-9);
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 0, 1e-9);
    EXPECT_NEAR(b.yMax, 50, 1e-9);
    // moving the reference point to (200, 200) puts that point there
    r->x = 200;
    r->y = 200;
    b = r->contentBounds();
    // For TopRight the offset is (100, 0): the box moves to xMin 100 and yMin 200, and adding the
    // offset gives (200, 200) again.
    EXPECT_NEAR(b.xMin + GetParam().x, 200, 1e-9);
    EXPECT_NEAR(b.yMin + GetParam().y, 200, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(All, RefPoints,
                         ::testing::Values(RefCase{RefPoint::Center, 50, 25}, RefCase{RefPoint::TopLeft, 0, 0},
                                           RefCase{RefPoint::TopCenter, 50, 0}, RefCase{RefPoint::TopRight, 100, 0},
                                           RefCase{RefPoint::CenterLeft, 0, 25},
                                           RefCase{RefPoint::BottomCenter, 50, 50}));

TEST(Display, ScaleAndRotationTurnAboutTheReferencePoint) {
    Harness h;
    auto r = display::newRect(0, 0, 100, 50);
    r->setReferencePoint(RefPoint::BottomCenter);   // stands at (50, 50)
    r->rotation = 90;                                // clockwise: the top now points right
    // Local coordinates keep their origin at the rect's centre after the reference point moves, so
    // the middle of the top edge is (0, -25). It lies 50 above the pivot, and the quarter turn
    // carries it to (50 + 50, 50).
    Point top = r->localToContent({0, -25});
    EXPECT_NEAR(top.x, 100, 1e-9);
    EXPECT_NEAR(top.y, 50, 1e-9);
    r->rotation = 0;
    r->yScale = 2;
    // The bottom edge is the pivot and stays at 50; the height grows to 100, so the top goes to 50
    // - 100 = -50.
    EXPECT_NEAR(r->contentBounds().yMin, -50, 1e-9);
    EXPECT_NEAR(r->contentBounds().yMax, 50, 1e-9);
}

TEST(Display, GroupReferencePointComesFromChildrenBounds) {
    Harness h;
    auto g = display::newGroup();
    g->insert(display::newRect(100, 100, 200, 100));   // spans 100..300 x 100..200
    g->setReferencePoint(RefPoint::Center);
    EXPECT_NEAR(g->x, 200, 1e-9);
    EXPECT_NEAR(g->y, 150, 1e-9);
    g->x = 480;
    g->y = 320;
    g->xScale = g->yScale = 2;   // zooms about the centre of its content
    Bounds b = g->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 480, 1e-9);
    EXPECT_NEAR(b.width(), 400, 1e-9);
    // adding content later does not move the group
    g->insert(display::newRect(1000, 1000, 10, 10));
    // The reference point was fixed when it was set, from the bounds at that time. The new rect
    // widens the bounds, yet local (200, 150) still lands on x 480.
    EXPECT_NEAR(g->localToContent({200, 150}).x, 480, 1e-9);
}

TEST(Display, TransformsRoundTripThroughNestedGroups) {
    Harness h;
    auto outer = display::newGroup();
    outer->x = 100;
    outer->y = 50;
    outer->xScale = 2;
    // Unequal scales over a rotated child produce a shear, which a transform kept as one scale and
    // one angle could not carry through the round trip.
    outer->yScale = 0.5;
    auto inner = display::newGroup();
    outer->insert(inner);
    inner->x = 10;
    inner->rotation = 30;
    Point p{3, -7};
    Point c = inner->localToContent(p);
    Point back = inner->contentToLocal(c);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    Point inOuter = inner->toSpaceOf(p, outer.get());
    Point c2 = outer->localToContent(inOuter);
    EXPECT_NEAR(c2.x, c.x, 1e-9);
    EXPECT_NEAR(c2.y, c.y, 1e-9);
    // a plain check of the arithmetic: (0,0) of inner is outer's (10, 0) -> content (120, 50)
    Point o = inner->localToContent({0, 0});
    // The rotation drops out at inner's origin, which leaves 100 + 2 * 10 = 120 and 50 + 0.5 * 0 =
    // 50.
    EXPECT_NEAR(o.x, 120, 1e-9);
    EXPECT_NEAR(o.y, 50, 1e-9);
}

TEST(Display, RemoveSelfIsIdempotentAndTakesTheSubtree) {
    Harness h;
    auto g = display::newGroup();
    auto a = named("a");
    g->insert(a);
    a->addTouchListener([](TouchEvent&) { return true; });
    int n = display::stage().numChildren();
    g->removeSelf();
    g->removeSelf();
    a->removeSelf();
    EXPECT_TRUE(g->removed());
    EXPECT_TRUE(a->removed());
    EXPECT_FALSE(a->hasTouchListeners());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(display::stage().numChildren(), n - 1);
    g->insert(named("late"));   // inserting into a removed group does nothing
    EXPECT_EQ(g->numChildren(), 0);
}

TEST(Display, RemoveSelfInsideItsOwnTapListener) {
    Harness h;
    auto r = display::newRect(0, 0, 100, 100);
    int calls = 0;
    // Captures the counter and not r: a shared pointer held by the object's own listener would
    // keep the object alive, and w would not expire. The target must also outlive the first
    // removeSelf, since the listener uses it again.
    r->addTapListener([&](TapEvent& e) {
        ++calls;
        e.target->removeSelf();
        e.target->removeSelf();
        return true;
    });
    std::weak_ptr<DisplayObject> w = r;
    r.reset();   // only the stage holds it now
    h.tap(50, 50);
    h.tap(50, 50);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w.expired());
}

TEST(Display, MissingImageIsAPlaceholderWithOneConsoleLine) {
    Harness h;
    auto a = display::newImage("Interfaz/nothere.png", 0, 0);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_DOUBLE_EQ(a->width(), 64);
    EXPECT_DOUBLE_EQ(a->height(), 64);
    auto b = display::newImageRect("Interfaz/nothere2.png", 30, 40);
    EXPECT_DOUBLE_EQ(b->width(), 30);
    auto again = display::newImageRect("Interfaz/nothere.png", 10, 10);   // many towers, one missing part
    EXPECT_TRUE(again->isPlaceholder());
    auto sheet = std::make_shared<SpriteSheet>(SpriteSheet{"Criaturas/nosheet.png", 32, 32, 4});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(display::newSprite(sheet, {})->isPlaceholder());
    // Counts console lines that contain the file name. "nothere.png" is not part of
    // "nothere2.png", so the second missing file does not raise the first one's count.
    auto linesNaming = [&](const std::string& file) {
        int n = 0;
        for (auto& l : h.console())
            if (l.find(file) != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(linesNaming("nothere.png"), 1);
    EXPECT_EQ(linesNaming("nosheet.png"), 1);
    EXPECT_FALSE(display::stage().removed());
}

TEST(Display, ImageSizeIsReadFromPngAndJpegHeaders) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "brimhold-engine-img";
    fs::create_directories(dir);
    {
        // The enclosing block destroys both streams, which flushes and closes the files before the
        // harness reads them.
        std::ofstream png(dir / "a.png", std::ios::binary);
        const unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0,    0,   1,   0x2C, 0,   0,    0,    0x7B, 8, 6, 0, 0, 0};
        png.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        std::ofstream jpg(dir / "b.jpg", std::ios::binary);
        const unsigned char j[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 50, 0, 70, 3, 0, 0, 0};
        jpg.write(reinterpret_cast<const char*>(j), sizeof j);
    }
    engine::testing::HarnessOptions o;
    o.assetRoot = dir.string();
    Harness h(o);
    auto a = display::newImage("a.png", 0, 0);
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_DOUBLE_EQ(a->width(), 300);
    EXPECT_DOUBLE_EQ(a->height(), 123);
    auto b = display::newImage("b.jpg", 0, 0);
    EXPECT_DOUBLE_EQ(b->width(), 70);
    EXPECT_DOUBLE_EQ(b->height(), 50);
    fs::remove_all(dir);
}

TEST(Display, TextKeepsItsCentreWhenReplaced) {
    Harness h;
    auto t = display::newText("ab", 0, 0, "UnZialish", 20);
    double cx = t->x;
    // newText took a top left corner, but from here on the centre is what holds still, so longer
    // text grows to both sides.
    t->setText("abcdef");
    EXPECT_DOUBLE_EQ(t->x, cx);
    EXPECT_GT(t->width(), 0);
    EXPECT_EQ(t->text(), "abcdef");
    auto two = display::newText("a\nb", 0, 0, "UnZialish", 20);
    EXPECT_GT(two->height(), t->height());
    EXPECT_EQ(two->textColor, (Color{255, 255, 255, 255}));
}

TEST(Display, FindByNameAndFindAll) {
    Harness h;
    auto g = display::newGroup();
    auto a = named("target");
    g->insert(a);
    EXPECT_EQ(findByName("target"), a);
    EXPECT_EQ(findByName("none"), nullptr);
    // The rect sits one level down in g, so the count of 1 shows that the search descends into
    // groups and that the predicate leaves g out.
    EXPECT_EQ(findAll([](const DisplayObject& o) { return o.kind() == Kind::Rect; }).size(), 1u);
    EXPECT_NE(h.dumpTree().find("rect 'target'"), std::string::npos);
}

}  // namespace
