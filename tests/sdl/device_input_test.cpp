// Device facts and the mapping of mouse, touch, wheel and keys onto the engine's input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "engine/sdl/device.h"
#include "engine/sdl/input.h"
#include "engine/testing.h"

using namespace engine;
using engine::sdl::chooseLanguage;

namespace {

// A locale gives language_COUNTRY, or the language alone when the country is empty. LANG is looked
// at only when no locale is usable, and C, POSIX, empty or unset falls back to en_US.
TEST(DeviceTest, LanguageFromLocalesThenLang) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> locales;
        const char* lang;
        std::string want;
    };
    const Case cases[] = {
        {{{"es", "ES"}, {"en", "US"}}, "fr_FR.UTF-8", "es_ES"},   // the first preferred locale wins
        {{{"pt", ""}}, nullptr, "pt"},
        {{{"", ""}, {"it", "IT"}}, nullptr, "it_IT"},             // empty entries are skipped
        {{}, "fr_FR.UTF-8", "fr_FR.UTF-8"},                       // then LANG as it is
        {{}, "C", "en_US"},
        {{}, "C.UTF-8", "en_US"},
        {{}, "POSIX", "en_US"},
        {{}, "", "en_US"},
        {{}, nullptr, "en_US"},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseLanguage(c.locales, c.lang), c.want) << (c.lang ? c.lang : "(null)");
}

TEST(DeviceTest, DocumentsDirectoryHonoursTheOverrideAndMakesIt) {
    namespace fs = std::filesystem;
    // Two levels that don't exist yet, so the device has to create the parent too. The process id
    // keeps test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("brimhold-docs-" + std::to_string(::getpid())) / "inner";
    const char* old = std::getenv("BRIMHOLD_DOCUMENTS");
    // Copied before setenv() below, since the pointer from getenv() may not survive a change to
    // the variable. Afterwards old only tells whether there was a value to restore.
    std::string saved = old ? old : "";
    setenv("BRIMHOLD_DOCUMENTS", (dir.string() + "/").c_str(), 1);
    sdl::SdlDevice d;
    EXPECT_EQ(d.documentsDirectory(), dir.string());   // no trailing slash
    EXPECT_TRUE(fs::is_directory(dir));
    if (old) setenv("BRIMHOLD_DOCUMENTS", saved.c_str(), 1);
    else unsetenv("BRIMHOLD_DOCUMENTS");
    fs::remove_all(dir.parent_path());
}

// Only plausible ranges can be checked against the real clock. Months count from 1 to 12, not from
// 0 as in the C library's tm.
TEST(DeviceTest, PlatformAndDateLookReal) {
    sdl::SdlDevice d;
    EXPECT_FALSE(d.platformName().empty());
    Date t = d.localDate();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
}

// While a text field has the keyboard, keys that edit or type (Backspace, Return, + and -) give an
// empty name, so they don't also act on the game. Escape, the function keys and the arrows keep
// their meaning.
TEST(KeyMapTest, DesktopKeysMapToTheGameKeys) {
    struct Case {
        const char* sdlName;
        const char* free;      // no text field focused
        const char* typing;    // a text field has the keyboard
    };
    const Case cases[] = {
        {"Escape", "back", "back"},
        {"AC Back", "back", "back"},
        {"Backspace", "back", ""},
        {"F1", "menu", "menu"},
        {"F3", "search", "search"},
        {"Up", "up", "up"},
        {"Down", "down", "down"},
        {"Left", "left", "left"},
        {"Right", "right", "right"},
        {"Return", "center", ""},
        {"Keypad Enter", "center", ""},
        {"Keypad +", "volumeUp", ""},
        {"=", "volumeUp", ""},
        {"-", "volumeDown", ""},
        {"Keypad -", "volumeDown", ""},
        {"A", "", ""},
        {"F2", "", ""},
    };
    for (const Case& c : cases) {
        auto code = sdl::keycodeFromName(c.sdlName);
        // SDL answers 0 for a name it doesn't know. Without this stop, a misspelt name in a row
        // that expects no mapping could pass unnoticed.
        ASSERT_NE(code, 0) << c.sdlName;
        EXPECT_EQ(sdl::keyNameFor(code, false), c.free) << c.sdlName;
        EXPECT_EQ(sdl::keyNameFor(code, true), c.typing) << c.sdlName;
    }
}

// Records what reaches the runtime-wide listeners.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listeners keep copies of the events, so a test can look at the whole sequence after
        // its last call.
        input::addRuntimeTouchListener([this](TouchEvent& e) {
            events.push_back(e);
            return true;
        });
        input::addRuntimeTapListener([this](TapEvent& e) {
            taps.push_back(e);
            return true;
        });
    }
    // Picks one finger's events in the order they came, so an index into the result is a step in
    // that finger's own history.
    std::vector<TouchEvent> of(int finger) const {
        std::vector<TouchEvent> v;
        for (auto& e : events)
            if (e.id == finger) v.push_back(e);
        return v;
    }
    // Must stay above pointer, which takes this harness's runtime when it is built: members are
    // initialised in the order they are declared.
    engine::testing::Harness h;
    sdl::PointerMapper pointer{h.runtime()};
    std::vector<TouchEvent> events;
    std::vector<TapEvent> taps;
};

// Three events come from four calls, as the hover adds none. The touch remembers where it began (x
// 100), while the tap reports where it was released (x 104).
TEST_F(PointerTest, LeftButtonIsFingerOneAndGivesATap) {
    pointer.mouseMove(5, 5);   // hovering is no touch
    pointer.mouseDown(100, 50);
    h.frame();
    pointer.mouseMove(104, 52);
    pointer.mouseUp(104, 52);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].phase, TouchPhase::Began);
    EXPECT_EQ(events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(events[2].xStart, 100);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].x, 104);
}

// The mouse holds id 1, so 9001 gets 2 and 42 gets 3. Lifting 9001 frees 2 for finger 7, which is
// why id 2 shows began, moved, ended and then a new touch at 70.
TEST_F(PointerTest, TouchFingersGetTheirOwnIdsBesideTheMouse) {
    pointer.mouseDown(10, 10);
    pointer.fingerDown(9001, 50, 50);
    pointer.fingerDown(42, 60, 60);
    pointer.fingerMove(9001, 55, 50);
    pointer.fingerUp(9001, 55, 50);
    pointer.fingerDown(7, 70, 70);   // takes the freed id
    EXPECT_EQ(of(1).size(), 1u);
    auto f2 = of(2);
    ASSERT_EQ(f2.size(), 4u);
    EXPECT_EQ(f2[0].x, 50);
    EXPECT_EQ(f2[2].phase, TouchPhase::Ended);
    EXPECT_EQ(f2[3].x, 70);
    EXPECT_EQ(of(3).size(), 1u);
    pointer.fingerMove(12345, 1, 1);   // unknown finger: nothing
    // One event for the mouse, four under id 2 and one under id 3 make six, so the unknown finger
    // added nothing.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(PointerTest, WheelIsAPinchAroundThePointerThatEndsWithoutATap) {
    // The first turn of the wheel puts down fingers 1 and 2 and moves them at once; the next one
    // only moves them. That makes three events per finger after two turns.
    pointer.wheel(1, 300, 200, 1000);
    pointer.wheel(2, 500, 500, 1100);   // the centre stays where the pinch began
    ASSERT_TRUE(pointer.pinching());
    auto a = of(1), b = of(2);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0].phase, TouchPhase::Began);
    EXPECT_EQ((a[0].x + b[0].x) / 2, 300);
    EXPECT_EQ(a[0].y, 200);
    double d0 = b[0].x - a[0].x, d1 = b[1].x - a[1].x, d2 = b[2].x - a[2].x;
    EXPECT_GT(d1, d0);   // away from the user: the fingers spread (zoom in)
    EXPECT_GT(d2, d1);
    EXPECT_NEAR((a[2].x + b[2].x) / 2, 300, 1e-9);
    // Idle time counts from the last turn of the wheel, at 1100, not from the start of the pinch.
    // Half the limit keeps the pinch, and reaching the limit exactly ends it.
    pointer.tick(1100 + sdl::PointerMapper::kPinchIdleMs / 2);
    EXPECT_TRUE(pointer.pinching());
    pointer.tick(1100 + sdl::PointerMapper::kPinchIdleMs);
    EXPECT_FALSE(pointer.pinching());
    EXPECT_EQ(of(1).back().phase, TouchPhase::Cancelled);
    EXPECT_EQ(of(2).back().phase, TouchPhase::Cancelled);
    EXPECT_TRUE(taps.empty());

    // Emptied so that index 0 below is the start of the new pinch and not of the finished one.
    events.clear();
    pointer.wheel(-1, 300, 200, 2000);
    auto c = of(1), d = of(2);
    EXPECT_LT(d[1].x - c[1].x, d[0].x - c[0].x);   // towards the user: they close (zoom out)
}

// The mouse and the pinch both use finger 1, so they can't be down together: a press cancels the
// pinch, and a held button makes the wheel do nothing.
TEST_F(PointerTest, PressingDuringAPinchEndsItAndGestureBlocksTheWheel) {
    pointer.wheel(1, 300, 200, 0);
    pointer.mouseDown(10, 10);
    EXPECT_FALSE(pointer.pinching());
    // Finger 2 is looked at because the last event of finger 1 is already the start of the mouse's
    // own press.
    EXPECT_EQ(of(2).back().phase, TouchPhase::Cancelled);
    std::size_t before = events.size();
    pointer.wheel(1, 300, 200, 10);   // the mouse is held: no pinch over a drag
    EXPECT_EQ(events.size(), before);
    // The held press ends as cancelled, not as released, so it must not count as a tap.
    pointer.cancelAll();
    EXPECT_EQ(events.back().phase, TouchPhase::Cancelled);
    EXPECT_TRUE(taps.empty());
}

}  // namespace

// The browser's hidden text box reports its whole value after each change; the field must end
// up holding what the box holds, whatever the phone's keyboard did to it.
TEST(TextEditTest, EachBoxValueBecomesTheFieldsText) {
    struct Run {
        const char* why;
        std::vector<const char*> values;   // the box's values after "Player", offered selected
    };
    const Run runs[] = {
        {"typing over the offered name, then editing",
         {"A", "An", "Ana", "Anna", "Añna", "Añ", "Ñandú", "Ñandú ", "Ñandú Rey", "Ñandu Rey", "Ñandú Reyes"}},
        {"the offered name erased first", {"", "B", "Bo"}},
        {"the selection dropped, then typing after the offered name", {"Playerx", "Playerxy"}},
        {"the selection dropped, then erasing", {"Playe", "Play"}},
        {"a suggestion replacing the whole text", {"Dragon"}},
    };
    for (const Run& run : runs) {
        engine::testing::Harness h;
        auto field = native::newTextField(0, 0, 200, 40, "Player", nullptr);
        // The first value of a run may replace this selection (A) or show that the box has dropped
        // it (Playerx). The field has to end up right in both cases.
        field->selectAll();   // as the name box offers its name
        std::string box = "Player";
        for (const char* v : run.values) {
            // The edit is worked out from the box's previous value to its new one, so box must be
            // brought up to date after every call or the next step would start from the wrong
            // text.
            sdl::applyTextBox(h.runtime(), box, v);
            box = v;
            // Checked after each value, so a wrong step is caught where it happens and can't be
            // hidden by a later one.
            EXPECT_EQ(field->text, box) << run.why;
        }
    }
}

// An edit keeps the characters both texts share at the start, erases the rest from the end and
// then adds what is new. From año to ana only the a is kept: two characters go and na is added.
// Equal texts need neither step.
TEST(TextEditTest, StepsAreWholeCharactersAndNoMoreThanNeeded) {
    struct Case {
        const char* before;
        const char* after;
        int erase;
        const char* add;
    };
    const Case cases[] = {
        {"abc", "abcd", 0, "d"},
        {"abc", "ab", 1, ""},
        {"abc", "abc", 0, ""},
        {"año", "ana", 2, "na"},     // ñ is one character of two bytes
        {"añ", "aé", 1, "é"},        // same first byte, another letter
        {"", "ü", 0, "ü"},
        {"Player", "", 6, ""},
    };
    for (const Case& c : cases) {
        const sdl::TextEdit e = sdl::textEdit(c.before, c.after);
        EXPECT_EQ(e.erase, c.erase) << c.before << " -> " << c.after;
        EXPECT_EQ(e.add, c.add) << c.before << " -> " << c.after;
    }
}
