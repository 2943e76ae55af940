/*
 * Plays Ogg Vorbis sounds through OpenAL, either decoded whole into one buffer or streamed in
 * chunks from disk. load() turns a file into a clip id, and start() binds a clip to a channel
 * number as a voice holding its own source and, for a stream, its own file reader and buffers.
 * update() has to run regularly to keep streams fed, while finished() both reports the end of a
 * voice and frees it. A voice that has ended therefore still counts towards kMaxVoices until
 * finished(), stop(), unload() or a new start() on its channel releases it. With no sound device
 * the same calls work on clip lengths and a clock alone.
 */
#include "audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core.h"

namespace engine::sdl {

namespace {
constexpr int kStreamBuffers = 4;
// Four of these hold about 0.74 s of 44.1 kHz stereo (4 x 32768 / 176400 bytes a second), so a
// longer gap between update() calls lets such a stream run dry.
constexpr int kStreamChunk = 32768;   // bytes per stream buffer (~0.2 s of stereo 44.1 kHz)
constexpr int kMaxQueuedLoops = 256;  // a sound played n more times queues its buffer n + 1 times

// A steady clock, so setting the system time cannot shorten or stretch a silent sound.
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

struct OpenALAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    struct Clip {
        std::string path;
        bool stream = false;
        ALuint buffer = 0;
        double seconds = 0;
    };
    std::map<std::uint64_t, Clip> clips;
    // Ids start at 1 because load() returns 0 for failure.
    std::uint64_t nextClip = 1;

    // One sounding instance on a channel. It owns its source, stream buffers and reader, and
    // release() gives them back; the buffer of a clip decoded whole belongs to the clip and is
    // shared by its voices.
    struct Voice {
        std::uint64_t clip = 0;
        ALuint source = 0;
        bool stream = false;
        bool paused = false;
        // streams
        std::unique_ptr<OggVorbis_File> vf;   // on the heap: libvorbisfile points into it
        bool vfOpen = false;
        ALenum format = AL_FORMAT_MONO16;
        long rate = 44100;
        // Rewinds still to do, counted down by fill(). Streams alone use it: a clip decoded whole
        // repeats through the source's queue or its looping flag.
        int loopsLeft = 0;   // -1 endless
        // The decoder has nothing more to give; buffers already queued may still be playing.
        bool eof = false;
        std::vector<ALuint> buffers;
        // silent mode: when a one-shot would have ended
        double silentEnd = 0;
        bool endless = false;
    };
    std::map<int, Voice> voices;
    // Stopped sources, reset by release() or never played, that takeSource() hands out before
    // asking OpenAL for new ones.
    std::vector<ALuint> spareSources;
    // Counts the buffers update() has requeued, not the first ones start() fills.
    std::uint64_t refills = 0;

    bool on() const { return context != nullptr; }

    // Decodes a whole file to signed 16-bit little-endian samples. False for an unreadable file,
    // more than two channels (the two formats used here are mono and stereo) or no samples at all.
    static bool decodeAll(const std::string& path, std::vector<char>& pcm, ALenum& fmt, long& rate, double& secs) {
        OggVorbis_File vf;
        if (ov_fopen(path.c_str(), &vf) != 0) return false;
        vorbis_info* info = ov_info(&vf, -1);
        if (!info || info->channels < 1 || info->channels > 2) {
            ov_clear(&vf);
            return false;
        }
        fmt = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        rate = info->rate;
        secs = ov_time_total(&vf, -1);
        char buf[16384];
        int section = 0;
        for (;;) {
            long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
            // A hole is a gap in the data, not the end: decoding goes on after it.
            if (n == OV_HOLE) continue;
            if (n <= 0) break;
            pcm.insert(pcm.end(), buf, buf + n);
        }
        ov_clear(&vf);
        return !pcm.empty();
    }

    // Fills one buffer from the stream, rewinding for its loops. False at the true end.
    bool fill(Voice& v, ALuint buffer) {
        // One scratch chunk per thread serves every stream, since alBufferData copies the samples
        // before it returns.
        static thread_local std::vector<char> chunk(kStreamChunk);
        std::size_t got = 0, atRewind = SIZE_MAX;
        int section = 0;
        // A chunk may span the loop point, so repeats join without a gap. With 40000 bytes of
        // sound and one loop, the fills are 32768, then 7232 + 25536 after the rewind, then the
        // last 14464 with eof set.
        while (got < chunk.size()) {
            long n = ov_read(v.vf.get(), chunk.data() + got, static_cast<int>(chunk.size() - got), 0, 2, 1, &section);
            if (n == OV_HOLE) continue;
            if (n <= 0) {
                // Rewind for the next loop, unless nothing came since the last rewind (an empty file).
                if (v.loopsLeft != 0 && got != atRewind && ov_pcm_seek(v.vf.get(), 0) == 0) {
                    // An endless stream stays at -1 and keeps rewinding.
                    if (v.loopsLeft > 0) --v.loopsLeft;
                    atRewind = got;
                    continue;
                }
                v.eof = true;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // A short last chunk still counts as filled, so eof can be set on a call that returns
        // true.
        if (got == 0) return false;
        alBufferData(buffer, v.format, chunk.data(), static_cast<ALsizei>(got), static_cast<ALsizei>(v.rate));
        return true;
    }

    ALuint takeSource() {
        if (!spareSources.empty()) {
            ALuint s = spareSources.back();
            spareSources.pop_back();
            return s;
        }
        ALuint s = 0;
        // Clears any earlier error, so the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        return alGetError() == AL_NO_ERROR ? s : 0;
    }

    // Frees everything a voice holds and forgets the channel; an unknown channel is left alone.
    // The order matters: the source stops, then lets go of its buffers, and only then can they be
    // deleted.
    void release(int channel) {
        auto it = voices.find(channel);
        if (it == voices.end()) return;
        Voice& v = it->second;
        if (on() && v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);   // also drops the whole queue
            // The source will be reused, so looping, gain and pitch go back to their defaults or
            // the next sound would inherit them.
            alSourcei(v.source, AL_LOOPING, AL_FALSE);
            alSourcef(v.source, AL_GAIN, 1);
            alSourcef(v.source, AL_PITCH, 1);
            spareSources.push_back(v.source);
        }
        if (!v.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(v.buffers.size()), v.buffers.data());
        if (v.vfOpen) ov_clear(v.vf.get());
        // Last, since v refers into this map entry.
        voices.erase(it);
    }

    // A voice without a source counts as stopped.
    ALint state(const Voice& v) const {
        ALint s = AL_STOPPED;
        if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &s);
        return s;
    }
};

OpenALAudio::OpenALAudio() : d_(std::make_unique<Impl>()) {
    d_->device = alcOpenDevice(nullptr);
    if (d_->device) {
        d_->context = alcCreateContext(d_->device, nullptr);
        if (!d_->context || !alcMakeContextCurrent(d_->context)) {
            if (d_->context) alcDestroyContext(d_->context);
            // Both pointers end up null on failure: on() tests the context, and every later call
            // takes the silent path from it.
            d_->context = nullptr;
            alcCloseDevice(d_->device);
            d_->device = nullptr;
        }
    }
    if (!d_->on()) {
        print("Audio: no sound device, the game runs silent");
    } else if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers && std::string(drivers) == "null") {
        print("Audio: null output driver, the game runs silent");   // everything plays, unheard
    }
}

OpenALAudio::~OpenALAudio() {
    // Channel numbers are collected first because release() erases from the map being walked.
    // Voices go before clips, as an attached buffer cannot be deleted, and the context goes last,
    // as the deletions need it.
    std::vector<int> chans;
    for (auto& [c, v] : d_->voices) chans.push_back(c);
    for (int c : chans) d_->release(c);
    if (d_->on()) {
        if (!d_->spareSources.empty())
            alDeleteSources(static_cast<ALsizei>(d_->spareSources.size()), d_->spareSources.data());
        for (auto& [id, c] : d_->clips)
            if (c.buffer) alDeleteBuffers(1, &c.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d_->context);
        alcCloseDevice(d_->device);
    }
}

bool OpenALAudio::hasDevice() const { return d_->on(); }
int OpenALAudio::liveChannels() const { return static_cast<int>(d_->voices.size()); }
std::uint64_t OpenALAudio::refills() const { return d_->refills; }
bool OpenALAudio::loaded(std::uint64_t id) const { return d_->clips.count(id) > 0; }
double OpenALAudio::seconds(std::uint64_t id) const {
    auto it = d_->clips.find(id);
    return it == d_->clips.end() ? 0 : it->second.seconds;
}

// Reads the gain back from OpenAL; -1 means there is no source to ask.
double OpenALAudio::sourceGain(int channel) const {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !it->second.source || !d_->on()) return -1;
    ALfloat g = -1;
    alGetSourcef(it->second.source, AL_GAIN, &g);
    return g;
}

double OpenALAudio::sourcePitch(int channel) const {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !it->second.source || !d_->on()) return -1;
    ALfloat p = -1;
    alGetSourcef(it->second.source, AL_PITCH, &p);
    return p;
}

bool OpenALAudio::sourcePaused(int channel) const {
    auto it = d_->voices.find(channel);
    return it != d_->voices.end() && d_->on() && d_->state(it->second) == AL_PAUSED;
}

int OpenALAudio::queuedBuffers(int channel) const {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !it->second.source || !d_->on()) return 0;
    ALint q = 0, done = 0;
    alGetSourcei(it->second.source, AL_BUFFERS_QUEUED, &q);
    alGetSourcei(it->second.source, AL_BUFFERS_PROCESSED, &done);
    // What is left to play, the buffer now sounding included.
    return q - done;
}

// Returns the new clip's id, or 0 when the file cannot be used. Clips that are not streamed are
// decoded even without a device, because silent playback needs their length.
std::uint64_t OpenALAudio::load(const std::string& fullPath, bool stream) {
    Impl::Clip clip;
    clip.path = fullPath;
    clip.stream = stream;
    if (stream) {
        // Opened once to check it is a readable Vorbis file; each play opens its own reader.
        OggVorbis_File vf;
        if (ov_fopen(fullPath.c_str(), &vf) != 0) return 0;
        vorbis_info* info = ov_info(&vf, -1);
        bool ok = info && info->channels >= 1 && info->channels <= 2;
        clip.seconds = ok ? ov_time_total(&vf, -1) : 0;
        ov_clear(&vf);
        if (!ok) return 0;
    } else {
        std::vector<char> pcm;
        ALenum fmt;
        long rate;
        if (!Impl::decodeAll(fullPath, pcm, fmt, rate, clip.seconds)) return 0;
        if (d_->on()) {
            alGetError();
            alGenBuffers(1, &clip.buffer);
            alBufferData(clip.buffer, fmt, pcm.data(), static_cast<ALsizei>(pcm.size()), static_cast<ALsizei>(rate));
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &clip.buffer);
                print("Audio: cannot buffer " + fullPath);
                return 0;
            }
        }
    }
    std::uint64_t id = d_->nextClip++;
    d_->clips[id] = std::move(clip);
    return id;
}

void OpenALAudio::unload(std::uint64_t id) {
    auto it = d_->clips.find(id);
    if (it == d_->clips.end()) return;
    // A buffer still attached to a source cannot be deleted: stop its instances first.
    std::vector<int> mine;
    for (auto& [c, v] : d_->voices)
        if (v.clip == id) mine.push_back(c);
    for (int c : mine) d_->release(c);
    if (d_->on() && it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
    d_->clips.erase(it);
}

// loops is the number of repeats after the first play: 0 plays once, 2 plays three times, any
// negative number plays until stopped. Channel 0 is refused.
bool OpenALAudio::start(int channel, std::uint64_t id, int loops) {
    auto cit = d_->clips.find(id);
    if (cit == d_->clips.end() || channel == 0) return false;
    // Done before the limit is checked, so restarting a busy channel does not count its old voice.
    // The old sound is gone even if the start then fails.
    d_->release(channel);   // a reused channel number starts clean
    if (static_cast<int>(d_->voices.size()) >= kMaxVoices) return false;
    const Impl::Clip& clip = cit->second;
    Impl::Voice v;
    v.clip = id;
    v.stream = clip.stream;
    v.loopsLeft = loops;
    if (!d_->on()) {
        // Silence keeps time: a one-shot "plays" for its length, an endless one until stopped.
        v.endless = loops < 0;
        // A 2 s clip with loops = 2 ends 6 s from now. For an endless voice finished() never looks
        // at this time.
        v.silentEnd = nowSeconds() + clip.seconds * (loops < 0 ? 1 : loops + 1);
        d_->voices[channel] = std::move(v);
        return true;
    }
    v.source = d_->takeSource();
    if (!v.source) return false;
    if (clip.stream) {
        v.vf = std::make_unique<OggVorbis_File>();
        if (ov_fopen(clip.path.c_str(), v.vf.get()) != 0) {
            d_->spareSources.push_back(v.source);
            return false;
        }
        v.vfOpen = true;
        vorbis_info* info = ov_info(v.vf.get(), -1);
        v.format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        v.rate = info->rate;
        v.buffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, v.buffers.data());
        int queued = 0;
        for (ALuint b : v.buffers) {
            // A short file may fill fewer than four buffers; the unused ones stay in v.buffers and
            // are deleted with the voice.
            if (!d_->fill(v, b)) break;
            alSourceQueueBuffers(v.source, 1, &b);
            ++queued;
        }
        if (queued == 0) {
            // The voice is not in the map yet, so release() cannot find it and its parts are given
            // back by hand.
            alDeleteBuffers(kStreamBuffers, v.buffers.data());
            ov_clear(v.vf.get());
            d_->spareSources.push_back(v.source);
            return false;
        }
    } else if (loops < 0) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
        // The looping flag suits a single attached buffer. A finite count queues the same buffer
        // repeatedly instead, and streams rewind in fill().
        alSourcei(v.source, AL_LOOPING, AL_TRUE);
    } else {
        ALuint b = clip.buffer;
        for (int i = 0; i <= std::min(loops, kMaxQueuedLoops); ++i) alSourceQueueBuffers(v.source, 1, &b);
    }
    alSourcePlay(v.source);
    // Stored once nothing can fail any more, so the map holds no half-built voice.
    d_->voices[channel] = std::move(v);
    return true;
}

void OpenALAudio::pause(int channel) {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || it->second.paused) return;
    // The flag also makes update() skip the voice and finished() answer false.
    it->second.paused = true;
    if (d_->on()) alSourcePause(it->second.source);
}

void OpenALAudio::resume(int channel) {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !it->second.paused) return;
    it->second.paused = false;
    // Playing a source that is not paused would start it from the beginning, so its state is
    // checked first.
    if (d_->on() && d_->state(it->second) == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenALAudio::stop(int channel) { d_->release(channel); }

void OpenALAudio::setGain(int channel, double gain) {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !d_->on()) return;
    // Above 1 the source's own ceiling (AL_MAX_GAIN, 1) holds it at full level.
    alSourcef(it->second.source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, gain)));
}

void OpenALAudio::setPitch(int channel, double pitch) {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end() || !d_->on()) return;
    // OpenAL refuses 0: a vanishing pitch is the slowest it accepts.
    alSourcef(it->second.source, AL_PITCH, static_cast<ALfloat>(std::clamp(pitch, 0.001, 64.0)));
}

// Not a plain query: a voice found to be done is released here. An unknown channel counts as
// finished, so asking again still gives true.
bool OpenALAudio::finished(int channel) {
    auto it = d_->voices.find(channel);
    if (it == d_->voices.end()) return true;
    Impl::Voice& v = it->second;
    if (v.paused) return false;
    bool done;
    if (!d_->on()) {
        done = !v.endless && nowSeconds() >= v.silentEnd;
    } else {
        // A stream that stopped before eof has merely run dry, and update() will start it again.
        done = d_->state(v) == AL_STOPPED && (!v.stream || v.eof);
        if (done && v.stream) {
            ALint q = 0, p = 0;
            alGetSourcei(v.source, AL_BUFFERS_QUEUED, &q);
            alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &p);
            done = q == p;
        }
    }
    if (done) d_->release(channel);
    return done;
}

// Takes played buffers off each running stream, refills them and queues them again at the back.
// After eof they are left off, so the queue empties.
void OpenALAudio::update() {
    if (!d_->on()) return;
    for (auto& [c, v] : d_->voices) {
        if (!v.stream || v.paused) continue;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (!v.eof && d_->fill(v, b)) {
                alSourceQueueBuffers(v.source, 1, &b);
                ++d_->refills;
            }
        }
        // A late frame can drain the queue: start again where the data goes on.
        ALint queued = 0;
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0 && d_->state(v) == AL_STOPPED) alSourcePlay(v.source);
    }
}

}  // namespace engine::sdl
