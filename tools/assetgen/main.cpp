// brimhold_assetgen OUTPUT_DIR [--list] [--only TEXT] [-j N]
// Writes every placeholder asset of the manifest under OUTPUT_DIR, plus manifest.txt.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "manifest.h"

namespace {

const char* kindName(assetgen::AssetKind k) {
    switch (k) {
        case assetgen::AssetKind::Image: return "image";
        case assetgen::AssetKind::Sheet: return "sheet";
        case assetgen::AssetKind::Sound: return "sound";
        case assetgen::AssetKind::Music: return "music";
    }
    return "?";
}

// Both --list and manifest.txt print this line for each asset. Sounds and music stop after the
// kind, while a sheet of 32 frames of 64x64 goes on as "sheet 512x256 frames 32 of 64x64".
std::string describe(const assetgen::AssetEntry& e) {
    std::string s = e.path + " " + kindName(e.kind);
    if (e.kind == assetgen::AssetKind::Image || e.kind == assetgen::AssetKind::Sheet)
        s += " " + std::to_string(e.width) + "x" + std::to_string(e.height);
    if (e.kind == assetgen::AssetKind::Sheet)
        s += " frames " + std::to_string(e.sheet.frameCount) + " of " + std::to_string(e.sheet.frameWidth) + "x" +
             std::to_string(e.sheet.frameHeight);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only;
    bool list = false;
    // hardware_concurrency may answer 0 when it cannot tell, so the pool size starts from at least
    // one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--list")) list = true;
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "-j") && i + 1 < argc) jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else out = argv[i];
    }
    assetgen::Manifest manifest = assetgen::buildManifest();
    for (auto& w : manifest.warnings()) std::fprintf(stderr, "assetgen: %s\n", w.c_str());
    // Listing needs no output directory, so it comes before that check. It prints the whole
    // manifest whatever --only says.
    if (list) {
        for (auto& e : manifest.entries()) std::printf("%s\n", describe(e).c_str());
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: brimhold_assetgen OUTPUT_DIR [--list] [--only TEXT] [-j N]\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto t0 = std::chrono::steady_clock::now();

    // These point into the manifest's own vector, so nothing may be added to the manifest until
    // the workers are done.
    std::vector<const assetgen::AssetEntry*> todo;
    for (auto& e : manifest.entries())
        if (only.empty() || e.path.find(only) != std::string::npos) todo.push_back(&e);

    // Music takes longest: start it first so the pool finishes together.
    std::stable_sort(todo.begin(), todo.end(), [](auto* a, auto* b) {
        return (a->kind == assetgen::AssetKind::Music) > (b->kind == assetgen::AssetKind::Music);
    });
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker stops once its
        // index reaches the end. Whoever finishes early takes the next entry, so long entries do
        // not hold up a fixed share.
        for (std::size_t i; (i = next++) < todo.size();) {
            std::string error;
            if (!assetgen::writeAsset(*todo[i], out, error)) {
                // Keeps messages from different threads apart. A failed entry is counted and the
                // worker goes on with the rest.
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: %s: %s\n", todo[i]->path.c_str(), error.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    // No more threads than entries: 3 entries with -j 8 start 3 threads, and an empty selection
    // starts none.
    for (unsigned i = 0; i < std::min<unsigned>(jobs, static_cast<unsigned>(todo.size())); ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    // manifest.txt describes the whole manifest, so a run narrowed by --only leaves it alone.
    if (only.empty()) {
        std::ofstream m(std::filesystem::path(out) / "manifest.txt");
        for (auto& e : manifest.entries()) m << describe(e) << "\n";
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu files in %s (%lld ms)%s\n", todo.size(), out.c_str(), static_cast<long long>(ms),
                failures ? ", with failures" : "");
    IMG_Quit();
    return failures ? 1 : 0;
}
