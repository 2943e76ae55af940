#include "media.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "fonts.h"

namespace engine::sdl {

namespace {
class SdlMediaInfo : public MediaInfo {
public:
    SdlMediaInfo() {
        if (!TTF_WasInit()) TTF_Init();
    }
    std::optional<std::pair<int, int>> imageSize(const std::string& fullPath) override {
        // PNG and JPEG say their size in the header: the picture is decoded once, by the
        // renderer that draws it. Only other formats are decoded here to learn it.
        if (auto size = imageSizeFromHeader(fullPath)) return size;
        SDL_Surface* s = IMG_Load(fullPath.c_str());
        if (!s) return std::nullopt;
        std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }
    std::pair<double, double> textSize(const std::string& font, double size, const std::string& text) override {
        return FontBook::instance().measure(font, size, text);
    }
};
}  // namespace

std::unique_ptr<MediaInfo> makeMediaInfo() { return std::make_unique<SdlMediaInfo>(); }

}  // namespace engine::sdl
