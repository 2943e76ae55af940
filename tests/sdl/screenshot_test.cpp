// The screenshot tool: script parsing, and a scripted scene drawn to files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "tools/screenshot/screenshot.h"

namespace {

using screenshot::Step;

// Checks the screenshot tool from both ends: step strings go through parseStep, whose result tests
// false when the text is malformed, and a whole run goes through take. The run builds a red square
// in a setup callback, plays a scripted shot and tap against it, then reads pixels back from the
// saved pictures to see where the square was at each moment.
TEST(ScreenshotScriptTest, StepsParse) {
    auto tap = screenshot::parseStep("tap@1000:480,320");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->kind, Step::Kind::Tap);
    EXPECT_EQ(tap->at, 1000);
    EXPECT_EQ(tap->x, 480);
    EXPECT_EQ(tap->y, 320);
    auto drag = screenshot::parseStep("drag@250.5:10,20-30.5,40");
    ASSERT_TRUE(drag);
    // Fractions such as 250.5 and 30.5 are exact in binary, so plain equality holds.
    EXPECT_EQ(drag->at, 250.5);
    EXPECT_EQ(drag->x2, 30.5);
    EXPECT_EQ(drag->y2, 40);
    auto key = screenshot::parseStep("key@0:back");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->text, "back");
    auto pinch = screenshot::parseStep("pinch@10:100,100,1.5");
    ASSERT_TRUE(pinch);
    EXPECT_EQ(pinch->factor, 1.5);
    for (const char* bad : {"tap@x:1,2", "tap@10:1", "tap@10:1,2,3", "fly@10:1,2", "tap10:1,2", "key@5:",
                            "tap@-5:1,2", "pinch@1:1,1,0", "drag@1:1,2,3"})
        EXPECT_FALSE(screenshot::parseStep(bad)) << bad;
}

TEST(ScreenshotTakeTest, ScriptedInputShapesThePictures) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at once out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("brimhold-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    screenshot::Options o;
    o.width = 160;
    o.height = 100;
    o.assetRoot = TEST_ASSET_DIR;
    o.durationMs = 600;
    o.output = (dir / "end.png").string();
    // The shot at 100 ms precedes the tap at 200 ms, so early.png holds the untouched square and
    // end.png the moved one.
    o.script = {*screenshot::parseStep("shot@100:" + (dir / "early.png").string()),
                *screenshot::parseStep("tap@200:120,70")};
    int frames = 0;
    auto r = screenshot::take(o, [&] {
        auto box = engine::display::newRect(10, 10, 20, 20);
        box->fillColor = {255, 0, 0, 255};
        engine::ObjectPtr keep = box;
        // Taps arrive after this callback has returned, so the pointer is captured by value.
        engine::input::addRuntimeTapListener([keep](engine::TapEvent& e) {
            keep->x = e.x;
            keep->y = e.y;
            return true;
        });
        engine::frame::add([&frames](const engine::FrameEvent&) { ++frames; });
    });
    ASSERT_TRUE(r.ok);
    // Stops here on a wrong count, as both entries are indexed below.
    ASSERT_EQ(r.written.size(), 2u);
    EXPECT_EQ(r.written[0], (dir / "early.png").string());
    EXPECT_EQ(frames, 36);   // 600 ms of 1/60 s frames
    auto red = [](const std::string& file, int x, int y) {
        SDL_Surface* s = IMG_Load(file.c_str());
        // An unreadable picture counts as not red, so each file also needs a check that expects
        // red.
        if (!s) return false;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        // On a little-endian machine this format's bytes run red, green, blue, alpha; rows are
        // pitch bytes apart.
        const Uint8* p = static_cast<const Uint8*>(c->pixels) + y * c->pitch + x * 4;
        bool isRed = p[0] > 200 && p[1] < 40 && p[2] < 40;
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
        return isRed;
    };
    EXPECT_TRUE(red(r.written[0], 20, 20));     // before the tap
    EXPECT_FALSE(red(r.written[0], 120, 70));
    EXPECT_TRUE(red(r.written[1], 120, 70));    // moved by the tap
    EXPECT_FALSE(red(r.written[1], 20, 20));
    EXPECT_NE(r.tree.find("rect"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
