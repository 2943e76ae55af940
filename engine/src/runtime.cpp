/*
 * Creates and tears down runtimes, routes system and key events, and advances the engine one frame
 * at a time. Live runtimes sit in a process-wide list whose newest entry is the current one, which
 * the free functions reach through rtImpl(). frame() moves the clock and then runs the passes of
 * Impl in a fixed order, all on the same state.
 */
#include <algorithm>

#include "internal.h"

namespace engine {

namespace {
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> v;
    return v;
}
}  // namespace

// Gives null when there is no runtime, where Runtime::current() would create one.
Runtime::Impl* rtImpl() {
    auto& v = liveRuntimes();
    return v.empty() ? nullptr : &v.back()->impl();
}

Runtime::Runtime(RuntimeConfig cfg) : impl_(std::make_unique<Impl>()) {
    impl_->cfg = std::move(cfg);
    impl_->audio = std::make_unique<NullAudio>();
    impl_->device = std::make_unique<DefaultDevice>();
    impl_->media = std::make_unique<DefaultMediaInfo>();
    impl_->stage = std::make_shared<DisplayObject>(Kind::Group);
    impl_->stage->name = "stage";
    seedRandom(impl_->cfg.randomSeed);
    // Registered last, so current() finds this runtime only once its services and stage exist.
    liveRuntimes().push_back(this);
}

Runtime::~Runtime() {
    // Game code may still hold objects: detach everything so nothing points back here.
    {
        auto& c = impl_->stage;
        // A list of its own, since removeSelf() changes the stage's children during the loop.
        auto kids = c->children();
        for (auto& k : kids) k->removeSelf();
    }
    {
        // Moved out first: a closure's destructor may still call the timer or frame services.
        auto timers = std::move(impl_->timers);
        auto frames = std::move(impl_->frameListeners);
        auto tweens = std::move(impl_->tweens);
        auto bodies = std::move(impl_->graveyard);
        // A moved-from container has no promised content, so each is emptied before the locals die
        // at the brace below and their closures add new entries.
        impl_->timers.clear();
        impl_->timerQueue.clear();
        impl_->frameListeners.clear();
        impl_->tweens.clear();
        impl_->graveyard.clear();
    }
    impl_->timers.clear();   // whatever those destructors started
    impl_->timerQueue.clear();
    impl_->frameListeners.clear();
    impl_->tweens.clear();
    auto& v = liveRuntimes();
    // Leaves the list only now, so rtImpl() still works in the destructors above. Removal is by
    // value: runtimes may end in any order.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Runtime& Runtime::current() {
    auto& v = liveRuntimes();
    if (v.empty()) {
        // Never expected in the game; tests and tools always make one first.
        static Runtime* fallback = new Runtime(RuntimeConfig{});
        // The constructor has put the fallback in the list, so later calls find it there; it is
        // never deleted.
        return *fallback;
    }
    return *v.back();
}

bool Runtime::exists() { return !liveRuntimes().empty(); }

void Runtime::setAudioBackend(std::unique_ptr<AudioBackend> a) {
    // The channels describe playback on the old backend. A null argument brings back the silent
    // default.
    impl_->channels.clear();
    impl_->audio = a ? std::move(a) : std::make_unique<NullAudio>();
}
void Runtime::setDevice(std::unique_ptr<DeviceServices> d) {
    impl_->device = d ? std::move(d) : std::make_unique<DefaultDevice>();
}
void Runtime::setMediaInfo(std::unique_ptr<MediaInfo> m) {
    // Cached sizes, misses included, came from the old provider.
    impl_->imageSizes.clear();
    impl_->media = m ? std::move(m) : std::make_unique<DefaultMediaInfo>();
}
AudioBackend& Runtime::audioBackend() { return *impl_->audio; }
DeviceServices& Runtime::deviceServices() { return *impl_->device; }
MediaInfo& Runtime::mediaInfo() { return *impl_->media; }

const RuntimeConfig& Runtime::config() const { return impl_->cfg; }

// With root "data", "a.png" gives "data/a.png", "/a.png" stays as it is and "" gives "data".
std::string Runtime::assetPath(const std::string& relative) const {
    if (relative.empty()) return impl_->cfg.assetRoot;
    if (relative.front() == '/' || impl_->cfg.assetRoot.empty()) return relative;
    std::string root = impl_->cfg.assetRoot;
    if (root.back() != '/') root += '/';
    return root + relative;
}

void Runtime::setContentSize(double w, double h) {
    impl_->cfg.contentWidth = w;
    impl_->cfg.contentHeight = h;
}

std::uint64_t Runtime::frameCount() const { return impl_->frames; }

void Runtime::frame(double dtMs) {
    Impl& m = *impl_;
    if (m.suspended) return;
    std::int64_t dt = toTicks(dtMs);
    // With a cap of 100, a 250 ms step counts as 100; a cap of 0 or less is off.
    if (m.cfg.maxFrameMs > 0) dt = std::min(dt, toTicks(m.cfg.maxFrameMs));
    m.clock += dt;
    ++m.frames;
    m.pollAudio();
    m.runTimers();
    m.runTweens();
    m.runSprites(ticksToMs(dt));
    m.runFrameListeners();
    // Runs after the frame listeners, so collisions use the positions they have just set.
    m.sensorPass();
    m.raiseFields();
    // Dropped bodies live until here because collision events and addBody() hand out pointers or
    // references to them. Bodies dropped while this list is destroyed wait for the next frame.
    auto dropped = std::move(m.graveyard);   // a dropped handler's destructor may drop more
    m.graveyard.clear();
}

void Runtime::suspend() { impl_->suspended = true; }
void Runtime::resume() { impl_->suspended = false; }
bool Runtime::suspended() const { return impl_->suspended; }

std::vector<std::string>& Runtime::consoleLines() { return impl_->console; }

void Runtime::system(SystemEventType type, const std::string& name) {
    // Resume takes effect before the listeners run and Suspend after them, so in both cases they
    // find the runtime active.
    if (type == SystemEventType::Resume) resume();
    SystemEvent ev{type, name};
    callRegistered(impl_->systemListeners, [&](const auto& fn) {
        if (fn) fn(ev);
        // Never claims the event, so later listeners hear it too.
        return false;
    });
    if (type == SystemEventType::Suspend) suspend();
}

bool Runtime::key(const std::string& name, KeyPhase phase) {
    KeyEvent ev{name, phase};
    // The first listener to return true ends the dispatch, and the caller learns that the key was
    // handled.
    return callRegistered(impl_->keyListeners, [&](const auto& fn) { return fn && fn(ev); });
}

void exitApplication() {
    // Only raises a flag for exitRequested() to report; nothing stops here.
    if (auto* r = rtImpl()) r->exitRequested = true;
}
bool exitRequested() {
    auto* r = rtImpl();
    return r && r->exitRequested;
}

}  // namespace engine
