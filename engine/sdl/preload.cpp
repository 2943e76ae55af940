/*
 * Decodes picture files into surfaces on worker threads. Workers claim paths through next_ and
 * queue results in ready_, both under m_, while the decoding itself runs unlocked so that they
 * work side by side. One thread calls take() until finished() is true and owns the surfaces it
 * receives; without thread support, take() does the decoding itself.
 */
#include "preload.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// True only when proven: a format with neither alpha nor palette passes at once, and 32-bit pixels
// are checked one by one. False may just mean that the layout is not examined.
bool opaqueSurface(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) return true;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 amask = s->format->Amask;
    if (!amask) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

PictureDecoder::PictureDecoder(std::vector<std::string> paths, int workers) : paths_(std::move(paths)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)workers;
#else
    // At least one worker but no more than there are paths: 5 workers for 3 paths gives 3, and no
    // paths gives none.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, workers)), paths_.size());
    for (std::size_t i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
#endif
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    // A worker sees stop_ only between pictures, so this waits for those being decoded. After it,
    // ready_ needs no lock.
    for (auto& t : workers_) t.join();
    for (auto& d : ready_)
        if (d.surface) SDL_FreeSurface(d.surface);
}

PictureDecoder::Decoded PictureDecoder::decode(const std::string& path) {
    Decoded d;
    d.path = path;
    d.surface = IMG_Load(d.path.c_str());
    if (d.surface) d.opaque = opaqueSurface(d.surface);
    else d.error = IMG_GetError();   // SDL keeps its error per thread
    return d;
}

void PictureDecoder::work() {
    for (;;) {
        std::size_t i = 0;
        {
            std::lock_guard<std::mutex> l(m_);
            if (stop_ || next_ >= paths_.size()) break;
            i = next_++;
        }
        Decoded d = decode(paths_[i]);
        {
            std::lock_guard<std::mutex> l(m_);
            ready_.push_back(std::move(d));
        }
        ready_cv_.notify_one();
    }
    // SDL frees a thread's error text only for threads it started itself.
    SDL_TLSCleanup();
}

// An empty result does not mean the end, as the wait may have run out; finished() tells. taken_ is
// changed only here, outside the workers' reach.
std::vector<PictureDecoder::Decoded> PictureDecoder::take(double waitMs) {
    std::vector<Decoded> out;
    if (finished()) return out;
    if (!kThreads) {
        out.push_back(decode(paths_[next_++]));
        ++taken_;
        return out;
    }
    std::unique_lock<std::mutex> l(m_);
    if (ready_.empty() && waitMs > 0)
        ready_cv_.wait_for(l, std::chrono::duration<double, std::milli>(waitMs), [this] { return !ready_.empty(); });
    while (!ready_.empty()) {
        out.push_back(std::move(ready_.front()));
        ready_.pop_front();
    }
    taken_ += out.size();
    return out;
}

}  // namespace engine::sdl
