#pragma once
// Font names to TTF files, and opened faces by pixel size. "UnZialish" is the game font.
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

class FontBook {
public:
    static FontBook& instance();
    // The file a font name stands for (asset root first, then the system's DejaVu faces).
    std::string resolve(const std::string& name);
    // An opened face at a pixel size (kept until clear()); null only when no font file exists at all.
    TTF_Font* face(const std::string& name, int px);
    // Size of a (multi-line) text at a size in content units.
    std::pair<double, double> measure(const std::string& name, double size, const std::string& text);
    void clear();

private:
    FontBook() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> faces_;
    std::map<std::string, std::string> resolved_;
    std::set<std::string> reported_;
};

// Lines of a text as the engine draws them: '\n' breaks, empty lines kept.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace engine::sdl
