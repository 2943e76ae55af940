#pragma once
// Pictures decoded off the frame: files into surfaces on worker threads, handed back to the
// drawing thread, which alone makes textures of them. A browser build without threads decodes
// one picture per take() instead.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdl {

// No pixel lets anything behind it show.
bool opaqueSurface(SDL_Surface* s);

// Hands the heap's free pages back to the system. A gone screen's pictures are freed in big
// blocks that the C library otherwise keeps for later (about 20 MB after a battle).
void returnFreedMemory();

class PictureDecoder {
public:
    struct Decoded {
        std::string path;
        SDL_Surface* surface = nullptr;   // null: the file cannot be read (error says why)
        bool opaque = false;
        std::string error;
    };

    explicit PictureDecoder(std::vector<std::string> paths, int workers = 2);
    ~PictureDecoder();   // stops the workers; what was decoded and not taken is freed
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // One picture on the calling thread, as a worker decodes it.
    static Decoded decode(const std::string& path);

    // What is decoded by now, in no set order; waits up to waitMs for the first one.
    std::vector<Decoded> take(double waitMs);
    bool finished() const { return taken_ == paths_.size(); }   // every picture was taken
    std::size_t size() const { return paths_.size(); }

private:
    void work();

    std::vector<std::string> paths_;
    std::size_t next_ = 0;   // the next path a worker takes (under m_)
    std::size_t taken_ = 0;
    bool stop_ = false;
    std::mutex m_;
    std::condition_variable ready_cv_;
    std::deque<Decoded> ready_;
    std::vector<std::thread> workers_;
};

}  // namespace engine::sdl
