/*
 * Checks the engine's services (number text, random draws, device facts, console, native text
 * fields) and how long its objects and closures live. Tests that need a runtime build a Harness
 * first, call the engine's free functions, which act on that runtime, and read the effects back
 * through the Harness or the objects. Where a Harness sits in an inner block, the block ends that
 * runtime at a chosen point so the code after it can look at what is left. The last tests let
 * closures own objects whose destructors call back into the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "options.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

TEST(Numbers, ShortestForm) {
    // Results have at most 14 significant digits, so 1.0 / 3 gives fourteen 3s, 0.1 shows no
    // rounding tail and 1e15 needs the exponent form. Whole doubles lose their point, and negative
    // zero loses the sign that printf would keep.
    EXPECT_EQ(numberToText(5), "5");
    EXPECT_EQ(numberToText(5.0), "5");
    EXPECT_EQ(numberToText(2.5), "2.5");
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(-0.0), "0");
    EXPECT_EQ(numberToText(1.0 / 3), "0.33333333333333");
    EXPECT_EQ(numberToText(1e15), "1e+15");
}

TEST(Random, SeededDrawsAreFixedAndInRange) {
    std::vector<int> first;
    {
        Harness h(seeded(42));
        for (int i = 0; i < 20; ++i) first.push_back(random(6));
    }
    Harness h(seeded(42));
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(random(6));
    EXPECT_EQ(first, again);
    // pinned values: the mapping is our own, so these never change with the standard library
    Harness p(seeded(1));
    std::vector<int> pinned;
    for (int i = 0; i < 8; ++i) pinned.push_back(random(100));
    EXPECT_EQ(pinned, (std::vector<int>{58, 23, 1, 84, 72, 63, 87, 30}));
    // Draws run from 1 to the limit inclusive; a zero or negative limit yields 1 rather than
    // failing.
    EXPECT_EQ(random(0), 1);
    EXPECT_EQ(random(-5), 1);
    EXPECT_EQ(random(1), 1);
    std::map<int, int> hist;
    for (int i = 0; i < 6000; ++i) ++hist[random(3)];
    EXPECT_EQ(hist.size(), 3u);
    for (auto& [v, n] : hist) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        // An even spread gives 2000 of each value; 1800 leaves room for chance while still
        // catching a lopsided mapping.
        EXPECT_GT(n, 1800);
    }
}

TEST(Random, ScriptedDrawsComeFirstClampedIntoRange) {
    Harness h;
    // Scripted values are fitted to the limit of the draw that takes them: with random(5), 3 stays
    // 3, 9 becomes 5 and 0 becomes 1. The fourth draw finds the script used up.
    h.runtime().scriptRandom({3, 9, 0});
    EXPECT_EQ(random(5), 3);
    EXPECT_EQ(random(5), 5);
    EXPECT_EQ(random(5), 1);
    int v = random(5);   // then the generator again
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 5);
}

TEST(Device, InjectedFactsAndRecordedCalls) {
    Harness h(withLanguage("pt_BR"));
    EXPECT_EQ(device::language(), "pt_BR");
    h.device().date = {2027, 3, 4};
    EXPECT_EQ(device::localDate().month, 3);
    EXPECT_EQ(device::platformName(), "headless");
    std::string docs = device::documentsDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(docs));
    // There is no trailing slash, so a caller has to put its own before a file name.
    EXPECT_NE(docs.back(), '/');
    device::hideStatusBar();
    device::setMultitouch(true);
    device::openURL("https://example.org");
    EXPECT_TRUE(h.device().statusBarHidden);
    EXPECT_TRUE(h.device().multitouch);
    EXPECT_EQ(h.device().openedUrls, std::vector<std::string>{"https://example.org"});
}

TEST(Device, TempDocumentsGoWithTheHarness) {
    std::string docs;
    {
        Harness h;
        docs = device::documentsDirectory();
        // Without this, a directory that was never made would satisfy the check after the block.
        ASSERT_TRUE(std::filesystem::is_directory(docs));
    }
    EXPECT_FALSE(std::filesystem::exists(docs));
}

TEST(Console, LinesGoToTheSink) {
    Harness h;
    print("TORRES OK");
    EXPECT_TRUE(h.consoleHas("TORRES OK"));
    // A whole line has to match; the start of a printed line does not count.
    EXPECT_FALSE(h.consoleHas("TORRES"));
}

TEST(TextField, TypingBackspaceSubmitAndRemoval) {
    Harness h;
    std::vector<std::pair<TextFieldEvent::Phase, std::string>> got;
    // Each edit and the submit report once, with the text after the change: "Anañ", "Ana", "Anab",
    // then the submit with "Anab". So got[1] belongs to the backspace and got[3] to the submit.
    auto f = native::newTextField(100, 100, 300, 40, "Ana", [&](const TextFieldEvent& e) {
        got.emplace_back(e.phase, e.text);
    });
    auto cover = display::newRect(0, 0, 960, 640);   // made after the field
    h.frame();
    EXPECT_EQ(display::stage().child(display::stage().numChildren()), f->view);   // stays over the scene
    EXPECT_EQ(native::focusedField(), f);
    h.runtime().textInput("ñ");
    h.runtime().textBackspace();   // takes the whole two-byte letter
    h.runtime().textInput("b");
    h.runtime().textSubmit();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].second, "Ana");
    EXPECT_EQ(got[3].first, TextFieldEvent::Phase::Submitted);
    EXPECT_EQ(got[3].second, "Anab");
    EXPECT_EQ(f->shown->text(), "Anab");
    // The field still exists but no longer takes keys, so the x is lost.
    native::hideKeyboard();
    h.runtime().textInput("x");
    EXPECT_EQ(f->text, "Anab");
    f->removeSelf();
    // A second removal must be harmless, and the submit below, with no focused field, must reach
    // no listener.
    f->removeSelf();
    EXPECT_TRUE(f->view->removed());
    EXPECT_EQ(native::focusedField(), nullptr);
    h.runtime().textSubmit();
    EXPECT_EQ(got.size(), 4u);
}

TEST(TextField, ASelectedTextIsReplacedByTypingAndClearedByBackspace) {
    Harness h;
    // A new field has the focus at once, so typing reaches it without a tap, and a null listener
    // is allowed.
    auto f = native::newTextField(100, 100, 300, 40, "Player", nullptr);
    EXPECT_FALSE(f->selection->isVisible);
    f->selectAll();
    EXPECT_TRUE(f->selected);
    EXPECT_TRUE(f->selection->isVisible);
    EXPECT_NEAR(f->selection->contentBounds().xMax, f->shown->contentBounds().xMax, 1e-9);   // under the text
    // The first key replaces the whole selection and ends it; the next one appends as usual.
    h.runtime().textInput("A");
    EXPECT_EQ(f->text, "A");
    EXPECT_FALSE(f->selected);
    EXPECT_FALSE(f->selection->isVisible);
    h.runtime().textInput("n");
    EXPECT_EQ(f->text, "An");

    f->selectAll();
    h.runtime().textBackspace();
    EXPECT_EQ(f->text, "");
    f->setText("Player");
    f->selectAll();
    ASSERT_TRUE(h.tapOn(f->box));   // a tap puts the caret after the text
    EXPECT_FALSE(f->selected);
    h.runtime().textInput("s");
    EXPECT_EQ(f->text, "Players");
    f->setText("");
    f->selectAll();
    EXPECT_FALSE(f->selected) << "nothing to select";
    f->removeSelf();
}

TEST(TextField, ALongTextShowsItsEndInsideTheBox) {
    Harness h;
    auto f = native::newTextField(100, 100, 200, 40, "", nullptr);
    std::string todo;
    for (int k = 0; k < 40; ++k) {
        // Every seventh letter from k = 3 is the two-byte ñ, so the 40 letters make 46 bytes and
        // the cut has to fall between letters, not just between bytes.
        const std::string letra = k % 7 == 3 ? "ñ" : std::string(1, static_cast<char>('a' + k % 26));
        h.runtime().textInput(letra);
        todo += letra;
        const std::string visto = f->shown->text();
        // Keeps the subtraction below from wrapping round, which would make substr throw.
        ASSERT_LE(visto.size(), todo.size());
        EXPECT_EQ(todo.substr(todo.size() - visto.size()), visto) << k;   // whole letters, the last ones
        const Bounds caja = f->box->contentBounds(), texto = f->shown->contentBounds();
        EXPECT_GE(texto.xMin, caja.xMin) << k;
        EXPECT_LE(texto.xMax, caja.xMax) << k;
    }
    EXPECT_EQ(f->text, todo);
    // Shows that the text really outgrew the box; otherwise the loop would not have exercised the
    // cut.
    EXPECT_LT(f->shown->text().size(), todo.size());
    while (!f->text.empty()) h.runtime().textBackspace();
    EXPECT_EQ(f->shown->text(), "");
    f->removeSelf();
}

TEST(TextField, SubmitListenerMayRemoveItsField) {
    Harness h;
    TextFieldPtr f;
    int n = 0;
    // f is captured by reference because it is assigned only when newTextField returns. Removing
    // the field from inside its own callback must still let the callback finish; the second submit
    // then finds no field, so n stays 1.
    f = native::newTextField(0, 0, 100, 30, "", [&](const TextFieldEvent& e) {
        ++n;
        if (e.phase == TextFieldEvent::Phase::Submitted) f->removeSelf();
    });
    h.runtime().textSubmit();
    h.runtime().textSubmit();
    EXPECT_EQ(n, 1);
}

TEST(TextField, RemovedFieldGoesEvenIfItsListenerHoldsIt) {
    Harness h;
    auto f = native::newTextField(0, 0, 100, 30, "", {});
    // The field now owns a listener that owns the field. removeSelf has to drop the listener to
    // break this circle; releasing f alone would leave the object alive for good.
    f->listener = [keep = f](const TextFieldEvent&) {};   // reads its own text on submit
    std::weak_ptr<TextField> w = f;
    f->removeSelf();
    f.reset();
    EXPECT_TRUE(w.expired());
}

TEST(Lifetime, ObjectsOutliveTheirRuntimeSafely) {
    ObjectPtr kept;
    {
        Harness h;
        kept = display::newGroup();
        kept->insert(display::newRect(0, 0, 1, 1));
        physics::start(kept);
        physics::addBody(kept->child(1), 3, "x");
    }
    // The end of the runtime has removed the group although kept still owns it, and later calls on
    // it must work with no runtime to turn to.
    EXPECT_TRUE(kept->removed());
    kept->removeSelf();
    EXPECT_EQ(kept->numChildren(), 0);
}

// A unit whose destructor tidies up after itself (cancels its timer, registers a follow-up),
// held only by a closure the engine is dropping.
struct OnDrop {
    std::function<void()> f;
    ~OnDrop() {
        // Calling an empty std::function throws, and an exception leaving a destructor ends the
        // program.
        if (f) f();
    }
};

TEST(Lifetime, ADroppedClosureMayUseTheServicesFromItsDestructor) {
    using Hold = std::shared_ptr<OnDrop>;
    struct Case {
        const char* what;
        std::function<void(const Hold&)> dropWhileHeld;   // registers a closure holding the unit, then drops it
    };
    // Each entry goes through a different call that makes the engine let go of a closure, since
    // each path may release it at a different moment.
    const std::vector<Case> cases = {
        {"frame listener removed", [](const Hold& d) { frame::remove(frame::add([d](const FrameEvent&) {})); }},
        {"timer cancelled", [](const Hold& d) { timer::cancel(timer::performWithDelay(50, [d](const TimerEvent&) {})); }},
        {"transition cancelled",
         [](const Hold& d) {
             transition::Params p;
             p.onComplete = [d](DisplayObject&) {};
             transition::cancel(transition::to(display::newRect(0, 0, 1, 1), p));
         }},
        {"transitions of a target cancelled",
         [](const Hold& d) {
             auto r = display::newRect(0, 0, 1, 1);
             transition::Params p;
             p.onComplete = [d](DisplayObject&) {};
             transition::to(r, p);
             transition::cancelAllOf(r.get());
         }},
        {"object listener removed",
         [](const Hold& d) {
             auto r = display::newRect(0, 0, 1, 1);
             r->removeListener(r->addTouchListener([d](TouchEvent&) { return false; }));
         }},
        {"object removed",
         [](const Hold& d) {
             auto r = display::newRect(0, 0, 1, 1);
             r->addTapListener([d](TapEvent&) { return false; });
             r->removeSelf();
         }},
        {"runtime listener removed",
         [](const Hold& d) { input::removeListener(input::addKeyListener([d](const KeyEvent&) { return false; })); }},
        {"sensor body dropped",
         [](const Hold& d) {
             auto r = display::newRect(0, 0, 1, 1);
             physics::addBody(r, 1, "x", [d](const CollisionEvent&) {});
             physics::removeBody(*r);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        int followUps = 0;
        auto unit = std::make_shared<OnDrop>();
        unit->f = [&followUps] {
            // Both the timers and the frame listeners are changed from within a destructor,
            // wherever the engine happens to be at that moment.
            timer::cancel(timer::performWithDelay(10, [](const TimerEvent&) {}));
            frame::add([&followUps](const FrameEvent&) { ++followUps; });
        };
        c.dropWhileHeld(unit);
        // The destructor runs when the last owner lets go: here if the engine has already dropped
        // its copy, or inside advance if it put the drop off. Either way a following frame must
        // call the follow-up.
        unit.reset();
        h.advance(100);
        EXPECT_GT(followUps, 0);   // the follow-up registered from the destructor is live
    }
}

TEST(Lifetime, RuntimeTeardownMayMeetSuchDestructors) {
    auto unit = std::make_shared<OnDrop>();
    // These registrations reach a runtime that is already being torn down; they must neither crash
    // nor keep it alive.
    unit->f = [] {
        timer::performWithDelay(10, [](const TimerEvent&) {});
        frame::add([](const FrameEvent&) {});
    };
    {
        Harness h;
        timer::performWithDelay(50, [unit](const TimerEvent&) {});
        frame::add([unit](const FrameEvent&) {});
        // Leaves the two closures as the only owners. No frame is run, so neither is called, and
        // the unit dies when the teardown drops the second of them.
        unit.reset();
    }
    EXPECT_FALSE(Runtime::exists());
}

}  // namespace
