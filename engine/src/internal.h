#pragma once
// Private state of the runtime, shared by the engine's own sources.
#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "engine/engine.h"

namespace engine {

// Ids for every listener, timer and transition, unique for the process.
ListenerId nextListenerId();

// Drops the entries `dead` picks. What they own (closures, and whatever those hold) is destroyed
// only once the vector is whole again, so such a destructor may add or remove entries itself.
template <class T, class Pred>
void sweep(std::vector<T>& v, Pred dead) {
    if (std::none_of(v.begin(), v.end(), dead)) return;   // the usual frame: nothing to drop
    std::vector<T> gone, kept;
    kept.reserve(v.size());
    for (auto& e : v) (dead(e) ? gone : kept).push_back(std::move(e));
    v.swap(kept);
}

// Calls, in order, each listener registered when the dispatch began that is still registered when
// its turn comes (a listener may add or remove others); stops at the first call giving true.
template <class L, class Call>
bool callRegistered(const std::vector<std::pair<ListenerId, L>>& live, Call&& call) {
    const auto snapshot = live;
    for (const auto& entry : snapshot) {
        const ListenerId id = entry.first;
        if (std::none_of(live.begin(), live.end(), [id](const auto& l) { return l.first == id; })) continue;
        if (call(entry.second)) return true;
    }
    return false;
}

// True when the weak pointer was made from an object (even if that object is gone now).
inline bool boundToOwner(const WeakObject& w) {
    WeakObject empty;
    return w.owner_before(empty) || empty.owner_before(w);
}

struct DisplayObject::Internal {
    static void setPath(DisplayObject& o, std::string p) { o.path_ = std::move(p); }
    static void setPlaceholder(DisplayObject& o, bool b) { o.placeholder_ = b; }
    static void setRawSize(DisplayObject& o, double w, double h) { o.w_ = w; o.h_ = h; }
    static void setFont(DisplayObject& o, std::string f) { o.font_ = std::move(f); }
    static void setFontSizeRaw(DisplayObject& o, double s) { o.fontSize_ = s; }
    static void setSprite(DisplayObject& o, std::unique_ptr<Sprite> s) { o.sprite_ = std::move(s); }
    static std::unique_ptr<SensorBody>& body(DisplayObject& o) { return o.body_; }
    static auto& listeners(DisplayObject& o) { return o.listeners_; }
    static void remeasure(DisplayObject& o);
    // Natural-space bounds (before the reference point) and the reference offset.
    static Bounds natural(const DisplayObject& o);
    static Point refOffset(const DisplayObject& o);
    // Point of the object's local space to its parent's space, and back.
    static Point toParent(const DisplayObject& o, Point p);
    static Point fromParent(const DisplayObject& o, Point p);
};

class DefaultMediaInfo : public MediaInfo {
public:
    std::optional<std::pair<int, int>> imageSize(const std::string& fullPath) override;
    std::pair<double, double> textSize(const std::string& font, double size, const std::string& text) override;
};
MediaInfo& fallbackMedia();

class NullAudio : public AudioBackend {
public:
    std::uint64_t load(const std::string&, bool) override { return ++next_; }
    void unload(std::uint64_t) override {}
    bool start(int channel, std::uint64_t, int loops) override;
    void pause(int) override {}
    void resume(int) override {}
    void stop(int channel) override { endless_.erase(channel); }
    void setGain(int, double) override {}
    void setPitch(int, double) override {}
    bool finished(int channel) override { return !endless_.count(channel); }
private:
    std::uint64_t next_ = 0;
    std::map<int, bool> endless_;
};

class DefaultDevice : public DeviceServices {
public:
    std::string language() override;
    std::string platformName() override;
    Date localDate() override;
    std::string documentsDirectory() override;
    void openURL(const std::string& url) override;
};

struct Runtime::Impl {
    RuntimeConfig cfg;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<DeviceServices> device;
    std::unique_ptr<MediaInfo> media;
    ObjectPtr stage;
    std::int64_t clock = 0;   // ticks: sums of frame steps stay exact
    std::uint64_t frames = 0;
    double clockMs() const { return ticksToMs(clock); }
    bool suspended = false;
    bool exitRequested = false;
    std::vector<std::string> console;
    std::unordered_map<std::string, std::optional<std::pair<int, int>>> imageSizes;

    // one-shot timers: queue ordered by (due, start order)
    struct Timer {
        std::int64_t due = 0;   // ticks
        std::uint64_t seq = 0;
        std::function<void(const TimerEvent&)> fn;
        WeakObject owner;
        bool hasOwner = false;
    };
    std::map<std::pair<std::int64_t, std::uint64_t>, ListenerId> timerQueue;
    std::unordered_map<ListenerId, Timer> timers;
    std::uint64_t timerSeq = 0;
    bool timerLive(const Timer& t) const;

    struct FrameListener {
        ListenerId id = 0;
        std::function<void(const FrameEvent&)> fn;
        WeakObject owner;
        bool hasOwner = false;
        bool removed = false;
    };
    std::vector<std::shared_ptr<FrameListener>> frameListeners;

    struct Tween {
        ListenerId id = 0;
        ObjectPtr target;
        std::int64_t start = 0;   // ticks
        transition::Params p;
        bool begun = false;
        bool cancelled = false;
        double from[6] = {0, 0, 0, 0, 0, 0};
    };
    std::vector<std::shared_ptr<Tween>> tweens;

    std::vector<WeakObject> sprites;

    // decoded pictures (see images.h)
    bool settlePending = false;
    std::vector<std::string> expectedImages;

    // sensors
    bool physicsRunning = false;
    WeakObject space;
    bool hasSpace = false;
    std::uint64_t bodyOrder = 0;
    std::vector<WeakObject> bodyObjects;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps;   // sorted (lower, higher order)
    std::vector<std::unique_ptr<SensorBody>> graveyard;               // bodies dropped mid-frame
    bool sensorFilters = true;   // off (tests only): every pair is made, as if no body had a filter
    // The pass's working vectors, kept between frames so that a frame allocates nothing.
    struct SensorWork {
        struct Live {
            std::uint64_t order;
            double x, y, r;
            std::uint32_t category, mask;
            ObjectPtr obj;
        };
        struct Report {
            std::pair<std::uint64_t, std::uint64_t> pair;
            CollisionPhase phase;
        };
        std::vector<Live> live;                                  // by creation order; emptied after the pass
        std::vector<std::pair<double, std::uint32_t>> byX;       // (left edge, index in live)
        struct Group {                                           // bodies of one filter, by left edge
            std::uint32_t category, mask;
            std::vector<std::uint32_t> members;
        };
        std::vector<Group> groups;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found, keyed;
        std::vector<std::uint32_t> counts;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
        std::vector<Report> reports;
    } sensorWork;

    // input
    struct Finger {
        bool down = false;
        double xStart = 0, yStart = 0;
        std::int64_t tStart = 0;
        WeakObject focus;
        bool captured = false;
    };
    std::map<int, Finger> fingers;
    std::vector<std::pair<ListenerId, std::function<bool(TouchEvent&)>>> touchListeners;
    std::vector<std::pair<ListenerId, std::function<bool(TapEvent&)>>> tapListeners;
    std::vector<std::pair<ListenerId, std::function<bool(const KeyEvent&)>>> keyListeners;
    std::vector<std::pair<ListenerId, std::function<void(const SystemEvent&)>>> systemListeners;

    // audio
    struct Channel {
        SoundHandle sound;
        double volume = 1, pitch = 1;
        bool paused = false;
    };
    std::map<int, Channel> channels;
    int nextChannel = 1;

    // random: xoshiro256**
    std::uint64_t rng[4] = {1, 2, 3, 4};
    std::deque<int> script;
    std::uint64_t nextRandom();

    // text fields
    std::vector<std::weak_ptr<TextField>> fields;
    std::weak_ptr<TextField> focusedField;

    void runTimers();
    void runTweens();
    void runSprites(double dt);
    void runFrameListeners();
    void sensorPass();
    void pollAudio();
    void raiseFields();
};

Runtime::Impl* rtImpl();   // null when no runtime exists

}  // namespace engine
