/*
 * Runs a scene in a test harness, plays a timed input script into it and writes PNG images.
 * parseStep turns one text step into a Step; take expands the steps into single touches, keys,
 * typed text and shots, sorts them by time and fires them between frames. Times count in
 * milliseconds from the moment the scene has started. The result gathers the files written, the
 * console output and the object tree.
 */
#include "tools/screenshot/screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "engine/testing.h"

namespace screenshot {

namespace {
// Reads numbers split by ',' or '-'. "10,20-30,40" gives 10, 20, 30, 40, while "10,-5" gives 10
// and -5, because only one separator is skipped and strtod takes the sign. Text with no number at
// all fails.
bool numbers(const std::string& s, std::vector<double>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        char* end = nullptr;
        double v = std::strtod(s.c_str() + i, &end);
        if (end == s.c_str() + i) return false;
        out.push_back(v);
        i = static_cast<std::size_t>(end - s.c_str());
        if (i < s.size()) {
            if (s[i] != ',' && s[i] != '-') return false;
            // '-' between two points; a minus sign right after a separator still parses as a number
            ++i;
        }
    }
    return !out.empty();
}

// An atomic event of the expanded script.
struct Event {
    enum Kind { Touch, Key, Shot, Type };
    Event(double a, int o, Kind k) : at(a), order(o), kind(k) {}
    double at;
    // Position in the expanded script, which settles ties between events at the same time.
    int order;
    Kind kind;
    int finger = 1;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    double x = 0, y = 0;
    std::string text;
};
}  // namespace

// Parses "kind@time:arguments", such as "drag@500:10,20-30,40", which starts at 500 ms and goes
// from (10, 20) to (30, 40). Only the first '@' and the first ':' split the text, so an argument
// may contain more of them. Any malformed part gives nullopt.
std::optional<Step> parseStep(const std::string& s) {
    auto atSign = s.find('@'), colon = s.find(':');
    if (atSign == std::string::npos || colon == std::string::npos || colon < atSign) return std::nullopt;
    static const std::map<std::string, Step::Kind> kinds = {
        {"tap", Step::Kind::Tap},   {"drag", Step::Kind::Drag},   {"down", Step::Kind::Down},
        {"move", Step::Kind::Move}, {"up", Step::Kind::Up},       {"pinch", Step::Kind::Pinch},
        {"key", Step::Kind::Key},   {"shot", Step::Kind::Shot},   {"type", Step::Kind::Type}};
    auto k = kinds.find(s.substr(0, atSign));
    if (k == kinds.end()) return std::nullopt;
    Step st;
    st.kind = k->second;
    char* end = nullptr;
    std::string t = s.substr(atSign + 1, colon - atSign - 1);
    st.at = std::strtod(t.c_str(), &end);
    // The empty check is needed because strtod on an empty string also stops at the terminator and
    // would pass as time 0.
    if (t.empty() || *end || st.at < 0) return std::nullopt;
    std::string rest = s.substr(colon + 1);
    if (st.kind == Step::Kind::Key || st.kind == Step::Kind::Shot || st.kind == Step::Kind::Type) {
        if (rest.empty()) return std::nullopt;
        st.text = rest;
        return st;
    }
    std::vector<double> v;
    if (!numbers(rest, v)) return std::nullopt;
    // A drag needs two points, a pinch a centre and a factor, the rest a single point.
    std::size_t want = st.kind == Step::Kind::Drag ? 4 : st.kind == Step::Kind::Pinch ? 3 : 2;
    if (v.size() != want) return std::nullopt;
    st.x = v[0];
    st.y = v[1];
    if (st.kind == Step::Kind::Drag) { st.x2 = v[2]; st.y2 = v[3]; }
    if (st.kind == Step::Kind::Pinch) {
        st.factor = v[2];
        // Written as a negation so that NaN, which strtod can return, is refused along with zero
        // and negatives.
        if (!(st.factor > 0)) return std::nullopt;
    }
    return st;
}

// Plays the script against the scene that setup builds. The harness comes first because setup, the
// input events and the shots all work on its running engine.
Result take(const Options& o, const std::function<void()>& setup) {
    using engine::TouchPhase;
    Result res;
    engine::testing::HarnessOptions ho;
    ho.width = o.width;
    ho.height = o.height;
    ho.assetRoot = o.assetRoot.empty() ? engine::sdl::defaultAssetRoot() : o.assetRoot;
    ho.seed = o.seed;
    ho.language = o.language;
    engine::testing::Harness h(ho);
    engine::sdl::useRealMedia(h.runtime());

    std::vector<Event> ev;
    int order = 0;
    auto touch = [&](double at, int finger, TouchPhase ph, double x, double y) {
        Event e{at, order++, Event::Touch};
        e.finger = finger;
        e.phase = ph;
        e.x = x;
        e.y = y;
        ev.push_back(e);
    };
    const double glide = 300, press = 50;
    for (const Step& s : o.script) {
        switch (s.kind) {
            case Step::Kind::Tap:
                touch(s.at, 1, TouchPhase::Began, s.x, s.y);
                touch(s.at + press, 1, TouchPhase::Ended, s.x, s.y);
                break;
            case Step::Kind::Drag: {
                touch(s.at, 1, TouchPhase::Began, s.x, s.y);
                // Roughly one move per frame, but never fewer than two: with 16 ms frames a drag
                // has 18 moves. The last lands exactly on the end point, and the release follows
                // 50 ms later.
                const int n = std::max(2, static_cast<int>(glide / o.frameMs));
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n;
                    touch(s.at + glide * t, 1, TouchPhase::Moved, s.x + (s.x2 - s.x) * t, s.y + (s.y2 - s.y) * t);
                }
                touch(s.at + glide + press, 1, TouchPhase::Ended, s.x2, s.y2);
                break;
            }
            case Step::Kind::Down: touch(s.at, 1, TouchPhase::Began, s.x, s.y); break;
            case Step::Kind::Move: touch(s.at, 1, TouchPhase::Moved, s.x, s.y); break;
            case Step::Kind::Up: touch(s.at, 1, TouchPhase::Ended, s.x, s.y); break;
            case Step::Kind::Pinch: {
                const double d0 = 80;
                touch(s.at, 1, TouchPhase::Began, s.x - d0, s.y);
                touch(s.at, 2, TouchPhase::Began, s.x + d0, s.y);
                const int n = std::max(2, static_cast<int>(glide / o.frameMs));
                for (int i = 1; i <= n; ++i) {
                    // Both fingers stay level with the centre, 80 units to each side at first.
                    // With factor 2 they are 120 away halfway through and 160 at the end.
                    double d = d0 * (1 + (s.factor - 1) * double(i) / n);
                    touch(s.at + glide * i / n, 1, TouchPhase::Moved, s.x - d, s.y);
                    touch(s.at + glide * i / n, 2, TouchPhase::Moved, s.x + d, s.y);
                }
                double d = d0 * s.factor;
                touch(s.at + glide + press, 1, TouchPhase::Ended, s.x - d, s.y);
                touch(s.at + glide + press, 2, TouchPhase::Ended, s.x + d, s.y);
                break;
            }
            case Step::Kind::Key: {
                Event e{s.at, order++, Event::Key};
                e.text = s.text;
                ev.push_back(e);
                break;
            }
            case Step::Kind::Type: {
                Event e{s.at, order++, Event::Type};
                e.text = s.text;
                ev.push_back(e);
                break;
            }
            case Step::Kind::Shot: {
                Event e{s.at, order++, Event::Shot};
                e.text = s.text;
                ev.push_back(e);
                break;
            }
        }
    }
    // Steps may overlap once expanded: a tap at 100 releases at 150, so a shot at 120 belongs
    // between its two touches.
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });

    res.ok = true;
    auto shoot = [&](const std::string& file) {
        // A failed image marks the whole result as failed, yet the run and later shots continue.
        if (engine::sdl::renderToPng(file, o.scale)) res.written.push_back(file);
        else res.ok = false;
    };
    setup();
    h.app(engine::SystemEventType::Start);
    // Taken after setup and the start event, so time they use up does not shift the script.
    const double start = h.now();
    std::size_t next = 0;
    auto fire = [&](double upTo) {
        // The small tolerance keeps rounding in the summed frame times from delaying an event by a
        // whole frame.
        for (; next < ev.size() && ev[next].at <= upTo + 1e-9; ++next) {
            const Event& e = ev[next];
            if (e.kind == Event::Touch) h.touch(e.finger, e.phase, e.x, e.y);
            else if (e.kind == Event::Key) h.keyPress(e.text);
            else if (e.kind == Event::Type) h.type(e.text);
            else shoot(e.text);
        }
    };
    // Events at time 0 happen before the first frame.
    fire(0);
    for (int guard = 0; guard < 10000000; ++guard) {
        double elapsed = h.now() - start;
        // Script events later than the duration are never fired, while one exactly at it still
        // comes before the final image.
        if (elapsed >= o.durationMs - 1e-9 || engine::exitRequested()) break;
        double before = h.now();
        // The last frame is cut to fit: 100 ms in 16 ms frames is six full ones and one of 4.
        h.frame(std::min(o.frameMs, o.durationMs - elapsed));
        // Without this check a clock that stands still would spin until the guard runs out.
        if (h.now() == before) break;   // the scene suspended itself
        fire(h.now() - start);
    }
    // Taken however the loop ended, so an early exit still leaves an image of the last state.
    shoot(o.output);
    res.console = h.console();
    res.tree = h.dumpTree();
    return res;
}

}  // namespace screenshot
