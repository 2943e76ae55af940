/*
 * Produces one asset file from its manifest entry. The entry's kind picks the route: sounds and
 * music are synthesised and encoded as OGG, while images and sheets are drawn on a Cairo surface
 * and saved as JPEG or PNG. Failures come back as false with a message in error.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "draw.h"
#include "manifest.h"
#include "synth.h"

namespace assetgen {

std::string fontFamily() {
#ifdef ASSETGEN_FONT_FAMILY
    return ASSETGEN_FONT_FAMILY;
#else
    return "DejaVu Serif";
#endif
}

namespace {

// The size check comes first, since otherwise the subtraction would wrap for strings shorter than
// the suffix.
bool endsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

bool writeJpeg(cairo_surface_t* surf, const std::string& path, std::string& error) {
    // JPEG has no alpha: flatten onto black, then hand Cairo's pixels (ARGB32 native) to SDL_image.
    int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(flat);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surf, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(flat);
    // SDL borrows the pixels of flat without copying them, so flat has to outlive s; hence the
    // order of the two releases below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(flat), w, h, 32,
                                                        cairo_image_surface_get_stride(flat), SDL_PIXELFORMAT_XRGB8888);
    bool ok = s && IMG_SaveJPG(s, path.c_str(), 88) == 0;
    if (!ok) error = std::string("cannot write JPEG: ") + IMG_GetError();
    if (s) SDL_FreeSurface(s);
    cairo_surface_destroy(flat);
    return ok;
}

}  // namespace

bool writeAsset(const AssetEntry& e, const std::string& root, std::string& error) {
    std::filesystem::path out = std::filesystem::path(root) / e.path;
    // Passing ec makes a failure come back as a value instead of an exception.
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (ec) { error = "cannot create " + out.parent_path().string(); return false; }
    const std::string file = out.string();
    switch (e.kind) {
        case AssetKind::Sound: {
            const int rate = 22050;
            return writeOgg(file, synthesise(e.sound, rate), 1, rate, error);
        }
        case AssetKind::Music: {
            const int rate = 44100;
            return writeOgg(file, compose(e.music, rate), 2, rate, error);
        }
        case AssetKind::Image:
        case AssetKind::Sheet: {
            cairo_surface_t* surf = drawAsset(e);
            bool ok;
            // JPEG needs both an opaque entry and a lower-case .jpg or .jpeg ending; other images
            // are written as PNG.
            if (!e.transparente && (endsWith(file, ".jpg") || endsWith(file, ".jpeg"))) {
                ok = writeJpeg(surf, file, error);
            } else {
                ok = cairo_surface_write_to_png(surf, file.c_str()) == CAIRO_STATUS_SUCCESS;
                if (!ok) error = "cannot write PNG " + file;
            }
            // The surface from drawAsset is released here on success and failure alike.
            cairo_surface_destroy(surf);
            return ok;
        }
    }
    return false;
}

}  // namespace assetgen
