/*
 * Builds the list of assets by running the registered fill functions in ascending order against
 * one Manifest. Registration objects append to a shared list during static initialisation, and
 * buildManifest later walks a sorted copy of it. Every way of adding an entry ends in put, which
 * keeps paths unique and lets the first declaration win, so the order of the registries decides
 * conflicts.
 */
#include "manifest.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Hashes the key to a hue in degrees and converts from HSV. With the default s and v, a hash
// remainder of 90 gives hue 1.5, sector 1 and f 0.5, so the result is about (0.62, 0.85, 0.38).
Rgb hueColour(const std::string& key, double s, double v) {
    // FNV-1a: stable across runs and standard libraries, unlike std::hash.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : key) { h ^= c; h *= 16777619u; }
    double hue = (h % 360) / 60.0;
    int i = static_cast<int>(hue);
    double f = hue - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

int SheetLayout::columns() const {
    // A row holds at most 8 frames and aims to stay within 2048 pixels: 32 frames 300 wide give 6
    // columns. The inner max avoids dividing by zero, and the outer ones keep the result at 1 or
    // more, which sheet() divides by.
    int maxCols = std::max(1, 2048 / std::max(1, frameWidth));
    return std::max(1, std::min({frameCount, maxCols, 8}));
}

// The reference points into entries_, so use it before the next entry is added: growth may move
// the vector. For a repeated path it is the earlier entry.
AssetEntry& Manifest::put(AssetEntry e) {
    for (auto& old : entries_) {
        if (old.path != e.path) continue;
        bool sameShape = old.kind == e.kind && (e.kind != AssetKind::Sheet ||
                         (old.sheet.frameWidth == e.sheet.frameWidth && old.sheet.frameHeight == e.sheet.frameHeight &&
                          old.sheet.frameCount == e.sheet.frameCount));
        if (!sameShape) warnings_.push_back(e.path + ": declared twice with different shapes; keeping the first");
        return old;
    }
    entries_.push_back(std::move(e));
    return entries_.back();
}

void Manifest::add(AssetEntry e) { put(std::move(e)); }

AssetEntry& Manifest::image(const std::string& path, int w, int h, Rgb colour, Silhouette s, std::string label) {
    AssetEntry e;
    e.path = path;
    e.kind = AssetKind::Image;
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.silhouette = s;
    e.label = std::move(label);
    return put(std::move(e));
}

AssetEntry& Manifest::sheet(const std::string& path, SheetLayout layout, Rgb colour, Silhouette s, std::string label) {
    AssetEntry e;
    e.path = path;
    e.kind = AssetKind::Sheet;
    int cols = layout.columns();
    // Rounds up so a part-filled last row counts: 32 frames in 6 columns need 6 rows.
    int rows = (layout.frameCount + cols - 1) / cols;
    e.width = cols * layout.frameWidth;
    e.height = rows * layout.frameHeight;
    e.sheet = std::move(layout);
    e.colour = colour;
    e.silhouette = s;
    e.label = std::move(label);
    return put(std::move(e));
}

AssetEntry& Manifest::sound(const std::string& path, SoundRecipe r) {
    AssetEntry e;
    e.path = path;
    e.kind = AssetKind::Sound;
    e.sound = r;
    return put(std::move(e));
}

AssetEntry& Manifest::music(const std::string& path, MusicRecipe r) {
    AssetEntry e;
    e.path = path;
    e.kind = AssetKind::Music;
    e.music = std::move(r);
    return put(std::move(e));
}

const AssetEntry* Manifest::find(const std::string& path) const {
    for (auto& e : entries_)
        if (e.path == path) return &e;
    return nullptr;
}

namespace {
std::vector<NamedRegistry>& registry() {
    // A function-local static is built on first use, so Registration objects in other source files
    // can append whatever order static initialisation takes.
    static std::vector<NamedRegistry> r;
    return r;
}
}  // namespace

Registration::Registration(int order, std::string name, Registry fill) {
    registry().push_back({order, std::move(name), std::move(fill)});
}

std::vector<NamedRegistry> allRegistries() {
    auto r = registry();
    std::stable_sort(r.begin(), r.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return r;
}

Manifest buildManifest() {
    Manifest m;
    for (auto& r : allRegistries()) r.fill(m);
    return m;
}

}  // namespace assetgen
