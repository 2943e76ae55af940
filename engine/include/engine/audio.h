#pragma once
// Sounds (decoded whole) and streams (decoded as they play); OGG Vorbis.
#include "engine/core.h"

namespace engine {

struct Sound {
    std::string path;
    bool stream = false;
    bool disposed = false;
    std::uint64_t backendId = 0;   // the backend's own handle
};
using SoundHandle = std::shared_ptr<Sound>;

namespace audio {
SoundHandle loadSound(const std::string& path);    // under the asset root
SoundHandle loadStream(const std::string& path);
// loops: 0 once, n extra times, -1 endless. Returns a channel unique among live instances, never 0;
// 0 means nothing plays. A stream that is already playing is not started again: its channel is returned.
int play(const SoundHandle& s, int loops = 0);
void pause(int channel);
void resume(int channel);
void stop(int channel);            // 0 does nothing (never "all")
void stopSound(const SoundHandle& s);
void stopAll();
void setVolume(int channel, double v);   // below 0 is 0; the value asked is kept (mixer clamps at 1)
double volume(int channel);
void setPitch(int channel, double p);
double pitch(int channel);
bool isPlaying(int channel);
void dispose(const SoundHandle& s);      // stops its instances first
}  // namespace audio

// Backend seam: the real one is OpenAL, the headless one records.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::uint64_t load(const std::string& fullPath, bool stream) = 0;   // 0 = failed
    virtual void unload(std::uint64_t id) = 0;
    virtual bool start(int channel, std::uint64_t id, int loops) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll(const std::vector<int>& live) { for (int c : live) stop(c); }
    virtual void setGain(int channel, double gain) = 0;
    virtual void setPitch(int channel, double pitch) = 0;
    virtual bool finished(int channel) = 0;   // polled each frame to free channels
    virtual void update() {}                  // streams refill here
};

}  // namespace engine
