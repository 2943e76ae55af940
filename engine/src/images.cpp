/*
 * Works out which image files are in use on the stage or announced as needed next. expect replaces
 * the announced list and settle raises a flag; takeSettle consumes both and returns the resolved
 * paths, sorted and without duplicates.
 */
#include <algorithm>
#include <filesystem>
#include <set>

#include "internal.h"

namespace engine::images {

namespace {
void gather(const DisplayObject& o, const Runtime& rt, std::set<std::string>& out) {
    if (o.removed()) return;
    // A placeholder has no file behind it, so its path is left out.
    if (o.kind() == Kind::Image && !o.isPlaceholder()) out.insert(rt.assetPath(o.imagePath()));
    if (o.kind() == Kind::Sprite && o.sprite() && !o.isPlaceholder()) out.insert(rt.assetPath(o.sprite()->sheet().path));
    for (const auto& c : o.children())
        if (c) gather(*c, rt, out);
}

bool isPicture(const std::filesystem::path& p) {
    const std::string e = p.extension().string();
    return e == ".png" || e == ".jpg" || e == ".jpeg";
}
}  // namespace

void picturesOf(const DisplayObject& o, std::set<std::string>& out) {
    if (Runtime::exists()) gather(o, Runtime::current(), out);
}

void expect(std::vector<std::string> paths) {
    if (auto* m = rtImpl()) m->expectedImages = std::move(paths);
}

void settle() {
    if (auto* m = rtImpl()) m->settlePending = true;
}

// nullopt means no settle was asked for, while an empty vector means nothing is in use. An
// announced path ending in "/" stands for the pictures in that directory and below.
std::optional<std::vector<std::string>> takeSettle() {
    auto* m = rtImpl();
    if (!m || !m->settlePending) return std::nullopt;
    m->settlePending = false;
    const Runtime& rt = Runtime::current();
    std::set<std::string> keep;
    gather(display::stage(), rt, keep);
    for (const std::string& p : m->expectedImages) {
        if (p.empty() || p.back() != '/') {
            keep.insert(rt.assetPath(p));
            continue;
        }
        std::error_code ec;
        // An error ends the walk without throwing; pictures found before it are kept.
        for (std::filesystem::recursive_directory_iterator it(rt.assetPath(p), ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && isPicture(it->path())) keep.insert(it->path().string());
    }
    m->expectedImages.clear();
    return std::vector<std::string>(keep.begin(), keep.end());
}

}  // namespace engine::images
