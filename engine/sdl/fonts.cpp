/*
 * Turns font names into files, files into opened SDL_ttf faces, and texts into sizes in content
 * units. measure() asks face() for a face, and face() asks resolve() for the file; both keep their
 * answers, failures included, in maps of the one shared instance. A font file added later may
 * therefore go unseen until clear(), which empties those maps but not the set of problems already
 * printed.
 */
#include "fonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/engine.h"

namespace engine::sdl {

namespace {
bool exists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
bool hasFontSuffix(const std::string& n) {
    auto dot = n.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = n.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf";
}
const char* kSystemFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
};
}  // namespace

FontBook& FontBook::instance() {
    static FontBook book;
    return book;
}

// The result is never empty: an empty text gives one empty line, and a text ending in a break
// gives a last empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        std::size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return lines;
}

std::string FontBook::resolve(const std::string& name) {
    auto asset = [](const std::string& rel) { return Runtime::exists() ? Runtime::current().assetPath(rel) : rel; };
    // The path for an empty name joins the key, so an answer found under one asset root is not
    // reused under another.
    const std::string key = asset("") + "\n" + name;
    auto it = resolved_.find(key);
    if (it != resolved_.end()) return it->second;
    std::vector<std::string> own;   // files the name itself stands for
    if (name.empty()) own.push_back(kSystemFaces[0]);   // the engine's own widgets: a plain face
    else if (hasFontSuffix(name)) own = {asset(name), name};
    else own = {asset(name + ".ttf"), asset(name + ".otf")};
    std::string found;
    for (auto& t : own)
        if (exists(t)) { found = t; break; }
    if (found.empty()) {
        std::vector<std::string> fallbacks{asset("UnZialish.ttf")};
        for (auto* f : kSystemFaces) fallbacks.push_back(f);
        for (auto& t : fallbacks)
            if (exists(t)) { found = t; break; }
        if (!name.empty() && !reported_.count(name)) {
            reported_.insert(name);
            print("Missing font: " + name + (found.empty() ? "" : ", using " + found));
        }
    }
    resolved_[key] = found;
    return found;
}

TTF_Font* FontBook::face(const std::string& name, int px) {
    // Clamped before the key is made, so sizes 0 and 1 share one face.
    px = std::clamp(px, 1, 512);
    std::string file = resolve(name);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(file, px);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f && !reported_.count(file)) {
        reported_.insert(file);
        print("Cannot open font " + file + ": " + TTF_GetError());
    }
    faces_[key] = f;
    return f;
}

std::pair<double, double> FontBook::measure(const std::string& name, double size, const std::string& text) {
    if (!(size > 0)) return {0, 0};
    int px = std::max(1, static_cast<int>(std::lround(size)));
    // Faces open at whole pixels, and k scales back to the asked size: 12.4 opens at 12, so k is
    // about 1.033 and a width of 60 becomes 62.
    double k = size / px;
    TTF_Font* f = face(name, px);
    auto lines = splitLines(text);
    // Without a face the size is estimated from the byte count: "abcd" at size 20 gives 44 by 24.
    if (!f) return {0.55 * size * text.size(), lines.size() * 1.2 * size};
    int widest = 0;
    for (auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    int lineH = std::max(TTF_FontHeight(f), TTF_FontLineSkip(f));
    return {widest * k, static_cast<double>(lines.size()) * lineH * k};
}

void FontBook::clear() {
    // Pointers that face() handed out are dangling after this, so callers must ask again.
    for (auto& [k, f] : faces_)
        if (f) TTF_CloseFont(f);
    faces_.clear();
    resolved_.clear();
}

}  // namespace engine::sdl
