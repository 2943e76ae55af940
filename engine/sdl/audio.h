#pragma once
// OpenAL Soft playback of OGG Vorbis: sounds decoded whole, streams decoded as they play.
// Without a device everything is accepted and nothing is heard (one console line says so).
#include <memory>

#include "engine/audio.h"

namespace engine::sdl {

class OpenALAudio : public AudioBackend {
public:
    OpenALAudio();
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    std::uint64_t load(const std::string& fullPath, bool stream) override;
    void unload(std::uint64_t id) override;
    bool start(int channel, std::uint64_t id, int loops) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    void setGain(int channel, double gain) override;
    void setPitch(int channel, double pitch) override;
    bool finished(int channel) override;
    void update() override;

    // For tests and diagnostics.
    bool hasDevice() const;
    int liveChannels() const;                    // instances holding a source (or a silent slot)
    int queuedBuffers(int channel) const;        // stream buffers waiting on the source
    std::uint64_t refills() const;               // stream buffers decoded after the start
    bool loaded(std::uint64_t id) const;
    double seconds(std::uint64_t id) const;      // length of a loaded sound or stream
    // What the channel's source holds: its gain and pitch, and whether OpenAL has it paused
    // (-1 and false without a source).
    double sourceGain(int channel) const;
    double sourcePitch(int channel) const;
    bool sourcePaused(int channel) const;

    static constexpr int kMaxVoices = 64;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace engine::sdl
