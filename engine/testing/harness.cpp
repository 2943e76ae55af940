/*
 * Lets tests run the engine without real sound, device or input. Harness builds a Runtime, gives
 * it a recording audio backend and a fake device, and keeps plain pointers to both for the test to
 * inspect. Time moves only through frames the test asks for, and touches, keys and system events
 * go straight to the runtime. RecordingAudio logs the calls it gets and keeps a small model of
 * what is playing, from which it answers when a channel has ended. The rest reads state back, as a
 * text dump of the display tree or as counts of live entries.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "engine/testing.h"

#include "../src/internal.h"

namespace engine::testing {

// ---- recording audio ----

std::uint64_t RecordingAudio::load(const std::string& fullPath, bool stream) {
    // Logged before the check for missing files, so a load that fails shows in the log as well.
    calls.push_back({stream ? "loadStream" : "load", fullPath, 0, 0});
    // An entry matches the whole path or its end: "hit.wav" makes "/a/sfx/hit.wav" fail. The
    // result 0 stands for a failed load.
    for (auto& m : missing)
        if (fullPath == m || (fullPath.size() >= m.size() && fullPath.compare(fullPath.size() - m.size(), m.size(), m) == 0))
            return 0;
    std::uint64_t id = next_++;
    loaded_.emplace_back(id, fullPath);
    return id;
}

namespace {
std::string pathOf(const std::vector<std::pair<std::uint64_t, std::string>>& v, std::uint64_t id) {
    for (auto& [i, p] : v)
        if (i == id) return p;
    return {};
}
}  // namespace

// The id stays in loaded_, so its path can still be looked up after the unload.
void RecordingAudio::unload(std::uint64_t id) { calls.push_back({"dispose", pathOf(loaded_, id), 0, 0}); }

bool RecordingAudio::start(int channel, std::uint64_t id, int loops) {
    calls.push_back({"play", pathOf(loaded_, id), channel, static_cast<double>(loops)});
    // Clears the mark left by the channel's previous sound; otherwise finished() would report the
    // new one as over at once.
    finished_.erase(channel);
    // With oneShotMs 500, a sound started at 1200 without loops ends at 1700. Looped sounds, and
    // all sounds when oneShotMs is not positive, get an infinite end and last until they are
    // stopped.
    const double ends = oneShotMs > 0 && loops == 0 ? engine::now() + oneShotMs : HUGE_VAL;
    playing_.push_back({channel, pathOf(loaded_, id), ends});
    return true;
}

void RecordingAudio::pause(int channel) { calls.push_back({"pause", channelPath(channel), channel, 0}); }
void RecordingAudio::resume(int channel) { calls.push_back({"resume", channelPath(channel), channel, 0}); }

void RecordingAudio::stop(int channel) {
    // Logged first: finish() drops the entry that channelPath() reads.
    calls.push_back({"stop", channelPath(channel), channel, 0});
    finish(channel);
}

void RecordingAudio::stopAll(const std::vector<int>& live) {
    calls.push_back({"stopAll", {}, 0, 0});
    for (int c : live) finish(c);
}

void RecordingAudio::setGain(int channel, double gain) {
    calls.push_back({"volume", channelPath(channel), channel, gain});
}

void RecordingAudio::setPitch(int channel, double pitch) {
    calls.push_back({"pitch", channelPath(channel), channel, pitch});
}

// Ends are noticed only when asked: there is no timer behind them. Once true, the answer stays
// true until the channel is started again.
bool RecordingAudio::finished(int channel) {
    if (finished_.count(channel)) return true;
    if (oneShotMs <= 0) return false;
    const double t = engine::now();
    for (const auto& p : playing_)
        if (p.channel == channel && p.ends <= t) {
            // This erases from playing_, which the loop is walking, so the function must return
            // right after it.
            finish(channel);
            return true;
        }
    return false;
}

void RecordingAudio::finish(int channel) {
    finished_.insert(channel);
    std::erase_if(playing_, [&](const Playing& p) { return p.channel == channel; });
}

std::string RecordingAudio::channelPath(int channel) const {
    for (const auto& p : playing_)
        if (p.channel == channel) return p.path;
    return {};
}

std::vector<int> RecordingAudio::playingChannels() const {
    std::vector<int> out;
    for (const auto& p : playing_) out.push_back(p.channel);
    return out;
}

// An empty suffix counts every call of that op, whatever its path.
int RecordingAudio::count(const std::string& op, const std::string& pathSuffix) const {
    int n = 0;
    for (auto& c : calls)
        if (c.op == op && (pathSuffix.empty() || (c.path.size() >= pathSuffix.size() &&
                                                  c.path.compare(c.path.size() - pathSuffix.size(),
                                                                 pathSuffix.size(), pathSuffix) == 0)))
            ++n;
    return n;
}

// ---- harness ----

Harness::Harness(HarnessOptions o) {
    RuntimeConfig cfg;
    cfg.contentWidth = o.width;
    cfg.contentHeight = o.height;
    cfg.assetRoot = o.assetRoot;
    cfg.randomSeed = o.seed;
    cfg.maxFrameMs = o.maxFrameMs;
    rt_ = std::make_unique<Runtime>(cfg);
    auto a = std::make_unique<RecordingAudio>();
    // The runtime takes ownership on the next line, so this pointer is good only while the runtime
    // keeps the backend. The device below is handled the same way.
    audio_ = a.get();
    rt_->setAudioBackend(std::move(a));
    auto d = std::make_unique<FakeDevice>();
    device_ = d.get();
    d->lang = o.language;
    if (o.documents.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brimhold-test-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        // mkdtemp rewrites the X's in place and needs a writable, null-terminated buffer. If it
        // fails, tempDir_ stays empty and the destructor has nothing to delete.
        buf.push_back('\0');
        if (mkdtemp(buf.data())) tempDir_ = buf.data();
        d->documents = tempDir_;
    } else {
        d->documents = o.documents;
    }
    rt_->setDevice(std::move(d));
}

Harness::~Harness() {
    // The runtime goes before the folder it was given. A folder passed in through the options is
    // left alone; only one made here is deleted.
    rt_.reset();
    if (!tempDir_.empty()) {
        // With an error code a failed deletion is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

const std::vector<std::string>& Harness::console() const { return rt_->consoleLines(); }

bool Harness::consoleHas(const std::string& line) const {
    auto& c = rt_->consoleLines();
    return std::find(c.begin(), c.end(), line) != c.end();
}

void Harness::frame(double dt) { rt_->frame(dt); }

void Harness::advance(double ms, double step) {
    // Written as a negation so that NaN, like zero and negatives, falls back to the default step.
    if (!(step > 0)) step = kFrame;
    const std::int64_t end = clockTicks() + toTicks(ms);
    // At least one tick, or a very small step would round to nothing and the loop would stop at
    // once.
    const std::int64_t paso = std::max<std::int64_t>(1, toTicks(step));
    // whole frames, the last one shortened to land on the end time
    for (int guard = 0; guard < 100000000; ++guard) {
        // Read from the clock each time, not counted down, so a frame that advances less than
        // asked is made up by later ones. Advancing 40 by steps of 16 asks for 16, 16 and 8.
        const std::int64_t left = end - clockTicks();
        if (left <= 0) break;
        const std::int64_t before = clockTicks();
        rt_->frame(ticksToMs(std::min(paso, left)));
        if (clockTicks() == before) break;   // suspended: the clock stands still
    }
}

double Harness::now() const { return engine::now(); }

void Harness::touch(int finger, TouchPhase phase, double x, double y) { rt_->touch(finger, phase, x, y); }

// The frame in between lets per-frame code see the finger down. None runs after the release; a
// test that needs one must ask for it.
void Harness::tap(double x, double y, int finger) {
    rt_->touch(finger, TouchPhase::Began, x, y);
    frame();
    rt_->touch(finger, TouchPhase::Ended, x, y);
}

void Harness::drag(double x0, double y0, double x1, double y1, int steps, int finger) {
    if (steps < 1) steps = 1;
    rt_->touch(finger, TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        frame();
        // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, with a frame before
        // each one and another before the release.
        double t = static_cast<double>(i) / steps;
        rt_->touch(finger, TouchPhase::Moved, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    frame();
    rt_->touch(finger, TouchPhase::Ended, x1, y1);
}

bool Harness::tapOn(const ObjectPtr& obj) {
    if (!obj || obj->removed()) return false;
    // One hidden or fully transparent ancestor is enough to refuse the tap. True means that the
    // tap was sent, not that this object received it: what lies on top is not checked.
    for (const DisplayObject* o = obj.get(); o; o = o->parent())
        if (!o->isVisible || !(o->alpha > 0)) return false;
    Bounds b = obj->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
}

void Harness::type(const std::string& utf8) { rt_->textInput(utf8); }
void Harness::submit() { rt_->textSubmit(); }

bool Harness::key(const std::string& name, KeyPhase phase) { return rt_->key(name, phase); }

// Both phases arrive with no frame between them, so code that polls once a frame will not see the
// key held.
void Harness::keyPress(const std::string& name) {
    rt_->key(name, KeyPhase::Down);
    rt_->key(name, KeyPhase::Up);
}

void Harness::app(SystemEventType type, const std::string& name) { rt_->system(type, name); }

namespace {
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Group: return "group";
        case Kind::Image: return "image";
        case Kind::Rect: return "rect";
        case Kind::Circle: return "circle";
        case Kind::Line: return "line";
        case Kind::Text: return "text";
        case Kind::Sprite: return "sprite";
    }
    return "?";
}

// One line per object, indented two spaces per level, parents before children and siblings in
// child order. Optional parts appear only when they apply.
void dump(const DisplayObject& o, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindName(o.kind());
    if (!o.name.empty()) out << " '" << o.name << "'";
    out << " x=" << numberToText(o.x) << " y=" << numberToText(o.y) << " alpha=" << numberToText(o.alpha);
    if (!o.isVisible) out << " hidden";
    if (o.kind() == Kind::Text) out << " text=\"" << o.text() << "\"";
    if (!o.imagePath().empty()) out << " path=" << o.imagePath();
    if (o.isPlaceholder()) out << " (missing)";
    if (o.sprite()) out << " seq=" << o.sprite()->sequence() << " frame=" << o.sprite()->frame();
    out << '\n';
    for (auto& c : o.children()) dump(*c, depth + 1, out);
}
}  // namespace

std::string Harness::dumpTree() const {
    std::ostringstream out;
    dump(display::stage(), 0, out);
    return out.str();
}


void Harness::sensorFilters(bool on) { rt_->impl().sensorFilters = on; }

Counts Harness::counts() const {
    auto& r = rt_->impl();
    Counts c;
    c.objects = findAll([](const DisplayObject&) { return true; }).size();
    // Includes timers whose owner is gone, which stay in the map until they fall due or are
    // cancelled. Listeners and tweens below leave out those flagged but not yet swept.
    c.timers = r.timers.size();
    for (auto& l : r.frameListeners)
        if (!l->removed) ++c.frameListeners;
    for (auto& t : r.tweens)
        if (!t->cancelled) ++c.transitions;
    for (auto& b : r.bodyObjects)
        if (auto o = b.lock(); o && !o->removed()) ++c.bodies;
    c.channels = r.channels.size();
    return c;
}

}  // namespace engine::testing
