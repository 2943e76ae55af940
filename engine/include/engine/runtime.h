#pragma once
// The runtime: owns the stage, the clock, every listener and the services, and is driven
// frame by frame by a backend (the SDL window loop, or the headless test harness).
#include <optional>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/display.h"
#include "engine/input.h"

namespace engine {

// Font and image facts the core cannot know by itself; the SDL backend supplies real ones.
class MediaInfo {
public:
    virtual ~MediaInfo() = default;
    // Size of an image file, or nothing when it cannot be read.
    virtual std::optional<std::pair<int, int>> imageSize(const std::string& fullPath) = 0;
    virtual std::pair<double, double> textSize(const std::string& font, double size, const std::string& text) = 0;
};

// Width and height of a PNG or JPEG file from its header, without decoding the picture;
// nothing for another format or an unreadable header.
std::optional<std::pair<int, int>> imageSizeFromHeader(const std::string& fullPath);

struct RuntimeConfig {
    double contentWidth = 960, contentHeight = 640;
    std::string assetRoot = ".";    // images and sounds are named relative to it
    std::uint64_t randomSeed = 0;   // 0: seeded from the clock
    double maxFrameMs = 100;        // a longer frame is clamped (0: no clamp)
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig cfg);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();       // the one made last and still alive
    static bool exists();

    // Services (defaults: silent audio, fixed device facts, approximate metrics).
    void setAudioBackend(std::unique_ptr<AudioBackend> a);
    void setDevice(std::unique_ptr<DeviceServices> d);
    void setMediaInfo(std::unique_ptr<MediaInfo> m);
    AudioBackend& audioBackend();
    DeviceServices& deviceServices();
    MediaInfo& mediaInfo();

    const RuntimeConfig& config() const;
    std::string assetPath(const std::string& relative) const;
    void setContentSize(double w, double h);
    void seedRandom(std::uint64_t seed);
    void scriptRandom(std::vector<int> draws);   // tests: next draws, clamped into 1..n

    // One frame of dt ms, to the nearest clock tick (clamped to config().maxFrameMs; nothing
    // while suspended): clock, finished audio channels, due timers, transitions, sprites, frame
    // listeners, sensor pass.
    void frame(double dtMs);
    std::uint64_t frameCount() const;

    // Input from the backend, in content units. Taps are derived from the touch stream.
    void touch(int finger, TouchPhase phase, double x, double y);
    bool key(const std::string& name, KeyPhase phase);
    void system(SystemEventType type, const std::string& name = {});
    // Typing into the focused text field (native::focusedField()); Enter there is textSubmit.
    void textInput(const std::string& utf8);
    void textBackspace();
    void textSubmit();
    // system(Suspend) delivers the event and then stops the clock; system(Resume) restarts it first.
    void suspend();
    void resume();
    bool suspended() const;

    std::vector<std::string>& consoleLines();

    struct Impl;
    Impl& impl() { return *impl_; }
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
