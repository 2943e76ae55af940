#pragma once
// Headless harness: a runtime on a virtual clock with recording audio and injected device facts.
#include <unordered_set>

#include "engine/engine.h"

namespace engine::testing {

struct AudioCall {
    std::string op;     // "load", "loadStream", "play", "pause", "resume", "stop", "stopAll", "volume", "pitch", "dispose"
    std::string path;   // the sound's path where it applies
    int channel = 0;
    double value = 0;   // volume, pitch or loop count
};

class RecordingAudio : public AudioBackend {
public:
    std::vector<AudioCall> calls;
    std::vector<std::string> missing;   // paths that "fail to load" (default: none fail)
    // When above 0, a sound played once ends by itself this many ms (engine clock) after it
    // starts, as a real one would (pauses aside); 0 keeps every instance playing until it is stopped.
    double oneShotMs = 0;
    void finish(int channel);           // a test ends a playing instance
    std::uint64_t load(const std::string& fullPath, bool stream) override;
    void unload(std::uint64_t id) override;
    bool start(int channel, std::uint64_t id, int loops) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    void setGain(int channel, double gain) override;
    void setPitch(int channel, double pitch) override;
    void stopAll(const std::vector<int>& live) override;
    bool finished(int channel) override;
    std::vector<int> playingChannels() const;             // started and not yet stopped or finished
    int count(const std::string& op, const std::string& pathSuffix = {}) const;   // calls of op (on paths ending so)
private:
    std::string channelPath(int channel) const;
    struct Playing {
        int channel;
        std::string path;
        double ends;   // engine time at which a one-shot ends by itself; infinite for the others
    };
    std::unordered_set<int> finished_;
    std::vector<Playing> playing_;
    std::vector<std::pair<std::uint64_t, std::string>> loaded_;
    std::uint64_t next_ = 1;
};

class FakeDevice : public DeviceServices {
public:
    std::string lang = "en_US";
    std::string platform = "headless";
    Date date{2026, 12, 26};
    std::string documents;              // a fresh temp dir by default
    bool statusBarHidden = false;
    bool multitouch = false;
    std::vector<std::string> openedUrls;
    int documentsWrites = 0;
    std::string language() override { return lang; }
    std::string platformName() override { return platform; }
    Date localDate() override { return date; }
    std::string documentsDirectory() override { return documents; }
    void hideStatusBar() override { statusBarHidden = true; }
    void setMultitouch(bool on) override { multitouch = on; }
    void openURL(const std::string& u) override { openedUrls.push_back(u); }
    void documentsWritten() override { ++documentsWrites; }
};

struct HarnessOptions {
    double width = 960, height = 640;
    std::string assetRoot = ".";
    std::uint64_t seed = 1;
    std::string language = "en_US";
    std::string documents;   // empty: a new temp dir, removed with the harness
    double maxFrameMs = 100; // as the real loop; 0 lets a test take frames of any length
};

// What the runtime holds at a moment, to see that nothing piles up over a long run.
struct Counts {
    std::size_t objects = 0;          // display objects on the stage, the stage itself excluded
    std::size_t timers = 0;           // pending one-shot timers
    std::size_t frameListeners = 0;   // per-frame listeners not yet removed
    std::size_t transitions = 0;      // running tweens
    std::size_t bodies = 0;           // sensor bodies whose object is alive
    std::size_t channels = 0;         // audio channels in use
    friend bool operator==(const Counts&, const Counts&) = default;
};

class Harness {
public:
    explicit Harness(HarnessOptions o = {});
    ~Harness();

    Runtime& runtime() { return *rt_; }
    RecordingAudio& audio() { return *audio_; }
    FakeDevice& device() { return *device_; }
    const std::vector<std::string>& console() const;
    bool consoleHas(const std::string& line) const;

    static constexpr double kFrame = 1000.0 / 60.0;
    void frame(double dt = kFrame);
    void advance(double ms, double step = kFrame);   // whole frames; the last is shortened to land on ms
    double now() const;

    void touch(int finger, TouchPhase phase, double x, double y);
    void tap(double x, double y, int finger = 1);            // press and release at one point, one frame apart
    void drag(double x0, double y0, double x1, double y1, int steps = 8, int finger = 1);
    bool tapOn(const ObjectPtr& obj);                        // a tap at the centre of its content bounds; false if not shown
    void type(const std::string& utf8);                      // into the focused text field
    void submit();                                           // Enter in the focused text field
    bool key(const std::string& name, KeyPhase phase);
    void keyPress(const std::string& name);                  // down then up
    void app(SystemEventType type, const std::string& name = {});

    // Off: the sensor pass ignores every body's filter and makes every pair, so a test can
    // show that the filters drop only pairs nobody reads.
    void sensorFilters(bool on);

    Counts counts() const;
    std::string dumpTree() const;   // one line per object, indented: kind, name, x, y, alpha, text/path
private:
    std::unique_ptr<Runtime> rt_;
    RecordingAudio* audio_ = nullptr;
    FakeDevice* device_ = nullptr;
    std::string tempDir_;
};

}  // namespace engine::testing
