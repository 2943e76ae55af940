// The window at start: its size is the content size, any aspect, fullscreen included; frames
// are paced to the display whenever presents come back early; the window's command line;
// image sizes without a second decode.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/app.h"
#include "engine/sdl/media.h"
#include "engine/sdl/pacing.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

struct Arranque {
    int ventanaW = 0, ventanaH = 0;   // the window's size once open
    int logicaW = 0, logicaH = 0;     // the renderer's logical size
    double contenidoW = 0, contenidoH = 0;
    int escritorioW = 0, escritorioH = 0;
    sdl::Pixels foto;
};

SDL_Window* ventanaDelJuego() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Starts the real window loop with a scene that paints the whole content, looks at it a few
// frames later and leaves.
Arranque arrancar(const sdl::WindowOptions& o) {
    // SDL's window-less "dummy" video and its software renderer: the same on every machine, and
    // no GPU driver in the process (the offscreen driver's EGL keeps allocations past exit).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    Arranque a;
    const int codigo = sdl::run(o, [&a] {
        a.contenidoW = display::contentWidth();
        a.contenidoH = display::contentHeight();
        auto fondo = display::newRect(0, 0, display::contentWidth(), display::contentHeight());
        fondo->fillColor = Color{40, 160, 90, 255};
        frame::add([&a](const FrameEvent& e) {
            if (e.frame < 3) return;
            if (SDL_Window* w = ventanaDelJuego()) {
                SDL_GetWindowSize(w, &a.ventanaW, &a.ventanaH);
                if (SDL_Renderer* r = SDL_GetRenderer(w)) SDL_RenderGetLogicalSize(r, &a.logicaW, &a.logicaH);
            }
            SDL_DisplayMode m{};
            if (SDL_GetDesktopDisplayMode(0, &m) == 0) {
                a.escritorioW = m.w;
                a.escritorioH = m.h;
            }
            a.foto = sdl::renderStage();
            exitApplication();
        });
    });
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    EXPECT_EQ(codigo, 0);
    return a;
}

TEST(WindowStart, TheContentIsTheWindowAsItOpened) {
    struct Caso {
        const char* nombre;
        int w, h;
    };
    for (Caso c : {Caso{"default", 960, 640}, Caso{"16:9", 1280, 720}, Caso{"4:3", 1024, 768}}) {
        SCOPED_TRACE(c.nombre);
        sdl::WindowOptions o;
        o.width = c.w;
        o.height = c.h;
        const Arranque a = arrancar(o);
        EXPECT_EQ(a.ventanaW, c.w);
        EXPECT_EQ(a.ventanaH, c.h);
        EXPECT_EQ(a.contenidoW, c.w);
        EXPECT_EQ(a.contenidoH, c.h);
        EXPECT_EQ(a.logicaW, c.w);
        EXPECT_EQ(a.logicaH, c.h);
        // The picture is the whole window, painted edge to edge: no bars.
        ASSERT_EQ(a.foto.width, c.w);
        ASSERT_EQ(a.foto.height, c.h);
        for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}, {c.w / 2, c.h / 2}}) {
            const Color p = a.foto.at(x, y);
            EXPECT_EQ(p.g, 160) << x << "," << y;
        }
    }
}

TEST(WindowStart, FullscreenContentIsTheWholeScreen) {
    sdl::WindowOptions o;   // the windowed size asked is not what a fullscreen start gets
    o.width = 640;
    o.height = 640;
    o.fullscreen = true;
    const Arranque a = arrancar(o);
    ASSERT_GT(a.escritorioW, 0);
    EXPECT_EQ(a.ventanaW, a.escritorioW);
    EXPECT_EQ(a.ventanaH, a.escritorioH);
    EXPECT_EQ(a.contenidoW, a.escritorioW);
    EXPECT_EQ(a.contenidoH, a.escritorioH);
    EXPECT_EQ(a.foto.width, a.escritorioW);
}

TEST(WindowArguments, SizeAndFullscreen) {
    struct Caso {
        std::vector<const char*> args;
        bool bien;
        int w, h;
        bool completa;
    };
    const Caso casos[] = {
        {{}, true, 960, 640, false},
        {{"--size", "1280x720"}, true, 1280, 720, false},
        {{"--fullscreen"}, true, 960, 640, true},
        {{"--size", "1024x768", "--fullscreen"}, true, 1024, 768, true},
        {{"--size"}, false, 960, 640, false},
        {{"--size", "1280"}, false, 960, 640, false},
        {{"--size", "0x720"}, false, 960, 640, false},
        {{"--size", "-5x7"}, false, 960, 640, false},
        {{"--size", "1280x720px"}, false, 960, 640, false},
        {{"--window"}, false, 960, 640, false},
    };
    for (const Caso& c : casos) {
        std::vector<const char*> argv = {"brimhold"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string traza;
        for (auto a : c.args) traza += std::string(a) + " ";
        SCOPED_TRACE(traza);
        sdl::WindowOptions o;
        std::string error;
        EXPECT_EQ(sdl::parseWindowArguments(static_cast<int>(argv.size()), argv.data(), o, error), c.bien);
        EXPECT_EQ(error.empty(), c.bien);
        if (!c.bien) continue;
        EXPECT_EQ(o.width, c.w);
        EXPECT_EQ(o.height, c.h);
        EXPECT_EQ(o.fullscreen, c.completa);
    }
}

// The loop's time per frame over many frames, when each frame's work and present take `ms`.
double frameMedio(sdl::FramePacer& p, double ms, int frames = 120) {
    double total = 0;
    for (int k = 0; k < frames; ++k) total += ms + p.wait(ms);
    return total / frames;
}

TEST(FramePacing, EarlyPresentsArePacedToTheDisplay) {
    struct Caso {
        const char* nombre;
        int hz;
        double presente;   // ms from frame start until the present came back
        double frame;      // ms per frame the loop should run at
    };
    const Caso casos[] = {
        {"software renderer claiming vsync", 60, 11, 1000.0 / 60},
        {"no vsync at all", 60, 2, 1000.0 / 60},
        {"a present that waits for the display", 60, 16.8, 16.8},
        {"frames slower than the display", 60, 25, 25},
        {"a 144 Hz display", 144, 3, 1000.0 / 144},
        {"an unknown refresh rate", 0, 4, 1000.0 / 60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sdl::FramePacer p(c.hz);
        EXPECT_NEAR(frameMedio(p, c.presente), c.frame, 0.05);
    }
    // A vsync that stops waiting is noticed within a second.
    sdl::FramePacer p(60);
    frameMedio(p, 16.7);
    EXPECT_NEAR(frameMedio(p, 11, 60), 1000.0 / 60, 1.0);
}

// Image sizes come from the file's header: a picture is decoded once, when it is drawn. These
// files have a whole header and no picture at all, so decoding them would fail.
TEST(ImageSizes, ReadFromTheHeaderWithoutDecoding) {
    const fs::path dir = fs::temp_directory_path() / ("brimhold-sizes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto escribir = [&](const char* nombre, const std::vector<unsigned char>& bytes) {
        std::ofstream f(dir / nombre, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / nombre).string();
    };
    // 1200 x 800.
    const std::string png = escribir("solo-cabecera.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                                           'I', 'H', 'D', 'R', 0, 0, 0x04, 0xB0, 0, 0, 0x03, 0x20,
                                                           8, 6, 0, 0, 0, 0, 0, 0, 0});
    const std::string jpg = escribir("solo-cabecera.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 17,
                                                           8, 0x03, 0x20, 0x04, 0xB0, 3});
    auto media = sdl::makeMediaInfo();
    EXPECT_EQ(media->imageSize(png), (std::pair<int, int>{1200, 800}));
    EXPECT_EQ(media->imageSize(jpg), (std::pair<int, int>{1200, 800}));
    EXPECT_FALSE(media->imageSize((dir / "missing.png").string()));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
