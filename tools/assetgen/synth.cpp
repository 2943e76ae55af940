// Synthesised effects and music loops, written as OGG Vorbis.
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "paleta.h"

namespace assetgen {
namespace {

// Small deterministic noise source: the same recipe always gives the same file.
struct Noise {
    std::uint32_t s;
    // Seed 0 becomes 1, because the xor-shift steps turn zero into zero and the output would stay
    // stuck at -1.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 1) {}
    // Xor-shift keeps s non-zero, so the scaled result lies just above -1 and reaches at most 1.
    double next() {
        s ^= s << 13; s ^= s >> 17; s ^= s << 5;
        return (s / 4294967295.0) * 2 - 1;
    }
};

// Linear rise to 1 over the attack, then an exponential fall multiplied by a straight line so that
// it lands exactly on 0 at length. Halfway through the fall d is 0.5, giving 0.5 * exp(-1.5),
// about 0.11. The 1e-6 floor prevents a division by zero when length equals attack.
double env(double t, double attack, double length) {
    if (t < attack) return t / attack;
    double d = (t - attack) / std::max(1e-6, length - attack);
    return std::max(0.0, 1 - d) * std::exp(-3 * d);
}

// Scales whole frames so channels stay balanced. The ramp lasts 5 ms (110 frames at 22050 Hz) and
// is capped at half the clip, so the two ramps never overlap. Gain starts at 0, which silences the
// outermost frames.
void fadeEdges(std::vector<float>& pcm, int channels, int rate) {
    // a few ms of fade keeps the ends free of clicks
    std::size_t frames = pcm.size() / channels, n = std::min<std::size_t>(frames / 2, rate / 200);
    for (std::size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        for (int c = 0; c < channels; ++c) {
            pcm[i * channels + c] *= g;
            pcm[(frames - 1 - i) * channels + c] *= g;
        }
    }
}

// Raises quiet buffers as well as lowering loud ones, so the largest absolute sample ends up at
// peak. A silent buffer is left alone, since its maximum of 0 would be the divisor.
void normalise(std::vector<float>& pcm, float peak) {
    float m = 0;
    for (float v : pcm) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : pcm) v *= peak / m;
}

}  // namespace

std::vector<float> synthesise(const SoundRecipe& r, int rate) {
    // At least 20 ms is rendered, which is 441 samples at 22050 Hz.
    std::size_t n = static_cast<std::size_t>(std::max(0.02, r.seconds) * rate);
    std::vector<float> out(n);
    Noise noise(r.seed);
    // Both carry over from sample to sample: phase drives the oscillators, lp is the memory of the
    // low-pass filter.
    double phase = 0, lp = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, u = t / r.seconds;
        // Linear glide from freq to freq2: 440 to 880 passes 660 at the midpoint.
        double f = r.freq + (r.freq2 - r.freq) * u;
        // Adding up small steps keeps the waveform continuous while f changes; computing sin(2 *
        // pi * f * t) directly would bend the pitch wrongly.
        phase += 2 * kPi * f / rate;
        double v = 0;
        switch (r.synth) {
            case Synth::Blip:
                // The octave overtone has half the length, so the tone grows purer as it fades.
                v = std::sin(phase) * env(t, 0.003, r.seconds) + 0.3 * std::sin(2 * phase) * env(t, 0.002, r.seconds * 0.5);
                break;
            case Synth::Chime:
                // Partials above the first sit at 3.02, 4.53 and 6.04 times the base, inharmonic
                // like a bell. Higher ones start quieter and die faster.
                for (int k = 1; k <= 4; ++k)
                    v += std::sin(phase * (k == 1 ? 1 : k * 1.51)) / (k * k) * std::exp(-t * (1.5 + k));
                v *= std::min(1.0, t / 0.01);
                break;
            case Synth::Sweep: v = (std::sin(phase) + 0.25 * std::sin(3 * phase)) * env(t, 0.01, r.seconds); break;
            case Synth::Noise: {
                // For 1000 Hz at a rate of 22050 the coefficient is about 0.285. The upper clamp
                // of 1 stops the filter from overshooting its input.
                double k = std::clamp(r.freq / rate * 2 * kPi, 0.01, 1.0);   // one-pole low-pass at freq
                lp += k * (noise.next() - lp);
                v = lp * 3 * env(t, 0.004, r.seconds);
                break;
            }
            case Synth::Pluck:
                // The noise burst fades within a few hundredths of a second and leaves the string
                // tone. The overall decay reaches exp(-9) at the end, near silence whatever the
                // length.
                v = (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.2 * noise.next() * std::exp(-t * 60)) *
                    std::exp(-t * 9 / r.seconds);
                break;
            case Synth::Growl: {
                double wob = 1 + 0.3 * std::sin(2 * kPi * 7 * t);
                // Phase wrapped to one cycle and stretched to -1..1 gives a sawtooth, whose level
                // wobbles by 30% seven times a second.
                v = (std::fmod(phase / (2 * kPi), 1.0) * 2 - 1) * 0.6 * wob * env(t, 0.03, r.seconds);
                lp += 0.2 * (v - lp);
                // Noise is added after the low-pass, so it keeps the high frequencies the sawtooth
                // loses.
                v = lp * 1.5 + 0.1 * noise.next() * env(t, 0.01, r.seconds);
                break;
            }
            case Synth::Hum: {
                // whole cycles of the tremolo fit the length, so the loop joins without a seam
                double trem = 0.75 + 0.25 * std::sin(2 * kPi * std::round(6 * r.seconds) / r.seconds * t);
                v = (std::sin(phase) * 0.6 + 0.25 * noise.next()) * trem;
                break;
            }
        }
        out[i] = static_cast<float>(v);
    }
    normalise(out, 0.8f);
    // Hum is meant to loop, and faded ends would be heard as a dip on each pass.
    if (r.synth != Synth::Hum) fadeEdges(out, 1, rate);
    return out;
}

// Layers pad, bass, arpeggio and drum ticks bar by bar into one buffer, then scales the sum. bpm
// must be positive. Eight bars at 120 bpm make 32 beats of 0.5 s, or 16 seconds.
std::vector<float> compose(const MusicRecipe& m, int rate) {
    const double beat = 60.0 / m.bpm;
    const int beats = m.bars * 4;
    std::size_t n = static_cast<std::size_t>(beats * beat * rate);
    std::vector<float> out(n * 2, 0.f);
    // Semitones relative to 220 Hz: 12 gives 440, -12 gives 110.
    auto note = [](double semis) { return 220.0 * std::pow(2.0, semis / 12.0); };
    const int third = m.minor ? 3 : 4;
    std::vector<int> chords = m.chords.empty() ? std::vector<int>{0, 5, 7, 0} : m.chords;
    // Mixes one note into the buffer, clipped at its end. The envelope has a 10 ms attack and a 20
    // ms release that reaches 0 at len; since the notes below finish within their bar, no tail is
    // cut at the loop point.
    auto add = [&](double start, double len, double freq, double gain, double pan, double harmonics) {
        std::size_t a = static_cast<std::size_t>(start * rate), b = std::min(n, static_cast<std::size_t>((start + len) * rate));
        for (std::size_t i = a; i < b; ++i) {
            double t = double(i - a) / rate;
            double e = std::min(1.0, t / 0.01) * std::exp(-t * 3.0 / len) * std::min(1.0, (len - t) / 0.02);
            double ph = 2 * kPi * freq * t;
            double v = (std::sin(ph) + harmonics * 0.4 * std::sin(2 * ph) + harmonics * 0.2 * std::sin(3 * ph)) * e * gain;
            // A pan of -0.2 gives 1.2 on the left and 0.8 on the right.
            out[i * 2] += static_cast<float>(v * (1 - pan));
            out[i * 2 + 1] += static_cast<float>(v * (1 + pan));
        }
    };
    for (int bar = 0; bar < m.bars; ++bar) {
        // The progression repeats when there are more bars than chords.
        int root = chords[bar % chords.size()];
        double t0 = bar * 4 * beat;
        // pad: the chord held for the bar
        for (int iv : {0, third, 7}) add(t0, 4 * beat, note(root + iv - 12), 0.12, -0.2, 0.3 * m.brightness);
        // bass on beats 1 and 3
        add(t0, beat * 1.8, note(root - 24), 0.35, 0, 0.5);
        add(t0 + 2 * beat, beat * 1.8, note(root - 24), 0.3, 0, 0.5);
        // arpeggio in eighths
        int pattern[8] = {0, 7, 12, third + 12, 7, 12, third, 7};
        for (int k = 0; k < 8; ++k)
            add(t0 + k * beat / 2, beat / 2 * 0.95, note(root + pattern[k]), 0.16 + 0.06 * m.brightness, 0.3, m.brightness);
        // a soft drum: noise tick on the off beats
        Noise nz(static_cast<std::uint32_t>(bar + 7));
        for (int k = 0; k < 4; ++k) {
            // Ticks fall half a beat after each beat. They last 50 ms, by which time the decay is
            // down to exp(-4), about 0.02.
            std::size_t a = static_cast<std::size_t>((t0 + (k + 0.5) * beat) * rate);
            for (std::size_t i = 0; i < std::size_t(rate * 0.05) && a + i < n; ++i) {
                float v = static_cast<float>(nz.next() * 0.08 * std::exp(-double(i) / rate * 80));
                out[(a + i) * 2] += v;
                out[(a + i) * 2 + 1] += v;
            }
        }
    }
    // Layers can add up past full scale, so scaling waits until all are mixed. One factor for both
    // channels preserves the panning.
    normalise(out, 0.7f);
    return out;
}

// Encodes interleaved samples with libvorbis and packs the packets into pages with libogg. On
// failure it returns false and fills error.
bool writeOgg(const std::string& path, const std::vector<float>& pcm, int channels, int rate, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { error = "cannot write " + path; return false; }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        // Only vi has been initialised at this point, so it alone needs clearing.
        vorbis_info_clear(&vi);
        std::fclose(f);
        error = "vorbis encoder refused the format";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "brimhold_assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The stream serial comes from the path, not from a clock or random source; the mask keeps it
    // non-negative.
    ogg_stream_init(&os, static_cast<int>(std::hash<std::string>{}(path) & 0x7fffffff));
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    // Flushing forces the headers onto their own pages, because Vorbis audio has to begin on a
    // fresh page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const std::size_t frames = pcm.size() / channels;
    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 10000 frames go in as 4096, 4096, 1808 and then 0.
        const std::size_t chunk = std::min<std::size_t>(4096, frames - pos);
        if (chunk == 0) {
            // Zero frames tells the encoder the input has ended, so it emits the remaining blocks
            // and marks the last packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            // The encoder wants one array per channel, so the frames are de-interleaved here.
            for (std::size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = pcm[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            pos += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    // The page carrying the end-of-stream flag is what stops the outer loop, not
                    // running out of input.
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Block goes before dsp state and dsp state before info, as each refers to the next.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

}  // namespace assetgen
