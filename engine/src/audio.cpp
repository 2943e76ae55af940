/*
 * Plays sounds on numbered channels, keeping the runtime's channel map in step with the audio
 * backend. Loading yields a shared handle, play ties it to a free channel number, and the other
 * calls look that number up again. An entry leaves the map when it is stopped or when pollAudio
 * finds it finished, after which its number is simply unknown and calls on it do nothing or return
 * zero or false.
 */
#include <algorithm>
#include <climits>

#include "internal.h"

namespace engine {

bool NullAudio::start(int channel, std::uint64_t, int loops) {
    if (loops == -1) endless_[channel] = true;
    return true;
}

void Runtime::Impl::pollAudio() {
    // erase returns the following iterator, so only the other branch advances.
    for (auto it = channels.begin(); it != channels.end();) {
        if (audio->finished(it->first))
            it = channels.erase(it);
        else
            ++it;
    }
    audio->update();
}

namespace audio {

namespace {
// The handle is never null. A backendId of 0 marks a sound that was not loaded, and play refuses
// it.
SoundHandle load(const std::string& path, bool stream) {
    auto s = std::make_shared<Sound>();
    s->path = path;
    s->stream = stream;
    if (!Runtime::exists()) return s;
    Runtime& rt = Runtime::current();
    s->backendId = rt.audioBackend().load(rt.assetPath(path), stream);
    if (s->backendId == 0) print("Missing sound: " + path);
    return s;
}

Runtime::Impl::Channel* find(int channel) {
    auto* m = rtImpl();
    if (!m || channel == 0) return nullptr;
    auto it = m->channels.find(channel);
    return it == m->channels.end() ? nullptr : &it->second;
}
}  // namespace

SoundHandle loadSound(const std::string& path) { return load(path, false); }
SoundHandle loadStream(const std::string& path) { return load(path, true); }

int play(const SoundHandle& s, int loops) {
    auto* m = rtImpl();
    if (!m || !s || s->disposed || s->backendId == 0) return 0;
    // Anything below -1 counts as -1, the value NullAudio treats as endless.
    if (loops < -1) loops = -1;
    if (s->stream) {
        // one stream plays once at a time: asking again changes nothing
        for (auto& [ch, c] : m->channels)
            if (c.sound == s && !m->audio->finished(ch)) return ch;
    }
    int ch = 0;
    // Numbers rise and wrap from INT_MAX to 1, skipping 0, which means failure. Numbers still in
    // the map are passed over, and the bounded search gives up with 0.
    for (int tries = 0; tries < 1 << 20; ++tries) {
        int c = m->nextChannel;
        m->nextChannel = m->nextChannel == INT_MAX ? 1 : m->nextChannel + 1;
        if (!m->channels.count(c)) {
            ch = c;
            break;
        }
    }
    if (ch == 0) return 0;
    // The entry is added only after the backend has started, so a failed start leaves nothing in
    // the map.
    if (!m->audio->start(ch, s->backendId, loops)) return 0;
    m->channels[ch] = Runtime::Impl::Channel{s, 1, 1, false};
    return ch;
}

void pause(int channel) {
    if (auto* c = find(channel)) {
        c->paused = true;
        rtImpl()->audio->pause(channel);
    }
}

void resume(int channel) {
    if (auto* c = find(channel)) {
        c->paused = false;
        rtImpl()->audio->resume(channel);
    }
}

void stop(int channel) {
    if (!find(channel)) return;
    auto* m = rtImpl();
    m->audio->stop(channel);
    m->channels.erase(channel);
}

void stopSound(const SoundHandle& s) {
    auto* m = rtImpl();
    if (!m || !s) return;
    // stop erases from the map, so the channel numbers are collected before any is stopped.
    std::vector<int> mine;
    for (auto& [ch, c] : m->channels)
        if (c.sound == s) mine.push_back(ch);
    for (int ch : mine) stop(ch);
}

void stopAll() {
    auto* m = rtImpl();
    if (!m) return;
    std::vector<int> live;
    for (auto& [ch, c] : m->channels) live.push_back(ch);
    m->audio->stopAll(live);
    m->channels.clear();
}

void setVolume(int channel, double v) {
    auto* c = find(channel);
    if (!c) return;
    // Written this way round so that NaN, like a negative value, becomes 0.
    if (!(v > 0)) v = 0;
    c->volume = v;
    rtImpl()->audio->setGain(channel, v);
}

double volume(int channel) {
    auto* c = find(channel);
    return c ? c->volume : 0;
}

void setPitch(int channel, double p) {
    auto* c = find(channel);
    if (!c) return;
    if (!(p > 0)) p = 0;
    c->pitch = p;
    rtImpl()->audio->setPitch(channel, p);
}

double pitch(int channel) {
    auto* c = find(channel);
    return c ? c->pitch : 0;
}

bool isPlaying(int channel) {
    auto* c = find(channel);
    return c && !c->paused && !rtImpl()->audio->finished(channel);
}

void dispose(const SoundHandle& s) {
    if (!s || s->disposed) return;
    // Set first, so a second dispose returns early and play rejects the handle from now on.
    s->disposed = true;
    auto* m = rtImpl();
    if (!m) return;
    // Channels using the sound are stopped before its data is unloaded.
    stopSound(s);
    if (s->backendId) m->audio->unload(s->backendId);
    s->backendId = 0;
}

}  // namespace audio

}  // namespace engine
