// The window loop: events in, one engine frame, one drawn picture out.
#include "app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "audio.h"
#include "device.h"
#include "engine/engine.h"
#include "fonts.h"
#include "input.h"
#include "media.h"
#include "pacing.h"
#include "preload.h"
#include "renderer.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web.h"
#endif

namespace engine::sdl {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;   // the content size: the window's when it opened
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

double millis() { return SDL_GetPerformanceCounter() * 1000.0 / SDL_GetPerformanceFrequency(); }

// The counter in whole microseconds: frame steps taken from it add up with nothing lost.
std::int64_t micros() {
    const Uint64 c = SDL_GetPerformanceCounter(), f = SDL_GetPerformanceFrequency();
    return static_cast<std::int64_t>(c / f * 1000000 + c % f * 1000000 / f);
}

bool makeWindow(Window& w, const WindowOptions& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w.window) return false;
    // No fixed content size: the screens lay out from the window as it opened, any aspect.
    SDL_GetWindowSize(w.window, &w.width, &w.height);
    if (w.width <= 0 || w.height <= 0) {
        w.width = o.width;
        w.height = o.height;
    }
    // The software renderer's picture goes to the window as it is: SDL would otherwise hand it
    // to OpenGL at every present (without a GPU, a second software renderer), which cost more
    // than drawing the main menu.
    auto plainWindowSurface = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
    if (const char* d = SDL_GetHint(SDL_HINT_RENDER_DRIVER); d && SDL_strcasecmp(d, "software") == 0) plainWindowSurface();
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
    if (!w.renderer) {
        plainWindowSurface();
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    // Filtered stretching costs the software renderer most of a frame: keep it for the GPU.
    if (info.flags & SDL_RENDERER_SOFTWARE) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The content fills the window it was sized from; after a resize it keeps its aspect ratio
    // (letterboxed where it must).
    SDL_RenderSetLogicalSize(w.renderer, w.width, w.height);
    std::printf("Renderer: %s%s, content %d x %d\n", info.name ? info.name : "?",
                (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : "", w.width, w.height);
    return true;
}

}  // namespace

bool parseWindowArguments(int argc, const char* const* argv, WindowOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--size") {
            if (i + 1 >= argc) {
                error = "--size wants WxH";
                return false;
            }
            const std::string v = argv[++i];
            int w = 0, h = 0;
            char fin = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &fin) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = "--size wants WxH (two positive whole numbers), not \"" + v + "\"";
                return false;
            }
            options.width = w;
            options.height = h;
        } else {
            error = "unknown argument \"" + a + "\" (use --size WxH or --fullscreen)";
            return false;
        }
    }
    return true;
}

namespace {

// One run of the game in the window: everything the frame loop keeps between frames. Held on
// the heap, since in the browser the loop is the page's animation frames and run() returns
// before the first of them.
struct Session {
    Window win;
    RuntimeConfig cfg;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<PointerMapper> pointer;
    std::unique_ptr<StageRenderer> renderer;
    std::function<void()> setup;
    bool started = false, typing = false, exitSent = false, asleep = false;
    std::int64_t last = 0;
    std::unique_ptr<FramePacer> pacer;
    // Measuring by hand: one line per frame, "<ms since start> <ms of work> [settle|hold]".
    std::FILE* frameLog = nullptr;
    double startMs = 0;
    bool loadEnded = false;   // the next frame shown is the first after a loading screen
    bool holding = false;     // a loading screen stays up: see holdLoadingScreen
    int unseenDraws = 0;

    void start() {
        started = true;
        setup();
        rt->system(SystemEventType::Start);
        if (const char* f = std::getenv("BRIMHOLD_FRAME_LOG")) frameLog = std::fopen(f, "w");
        startMs = millis();
        last = micros();
    }
    void sendExit() {
        if (exitSent) return;
        exitSent = true;
        rt->system(SystemEventType::Exit);
    }
    void sleep() {
        if (asleep) return;
        asleep = true;
        pointer->cancelAll();
        rt->system(SystemEventType::Suspend);
    }
    void wake() {
        if (!asleep) return;
        asleep = false;
        rt->system(SystemEventType::Resume);
    }
    void contentOf(int wx, int wy, double& x, double& y) {
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(win.renderer, wx, wy, &lx, &ly);
        x = lx;
        y = ly;
    }
    // Quit, sleep and wake, which the game answers even while a loading screen holds.
    enum class Life { Other, Handled, Quit };
    Life lifecycle(const SDL_Event& e);
    // Events in, one engine frame, the picture out. False once the game is over.
    bool step();
    // While the next screen's pictures are decoding: the loading screen stays in the window,
    // the clock stands still, and taps and keys go nowhere. False once the game is over.
    bool holdLoadingScreen();
    void finish() {
        // The game closes its save store on exit; then the runtime and its audio go.
        sendExit();
        if (frameLog) std::fclose(frameLog);
        frameLog = nullptr;
        FontBook::instance().clear();
        renderer->dropCaches();
        renderer.reset();
        pointer.reset();
        rt.reset();
    }
};

Session::Life Session::lifecycle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return Life::Quit;
        case SDL_APP_WILLENTERBACKGROUND: sleep(); return Life::Handled;
        case SDL_APP_DIDENTERFOREGROUND: wake(); return Life::Handled;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return Life::Quit;
                case SDL_WINDOWEVENT_MINIMIZED: sleep(); return Life::Handled;
#ifdef __EMSCRIPTEN__
                case SDL_WINDOWEVENT_HIDDEN: sleep(); return Life::Handled;   // the page is in the background
#endif
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: wake(); return Life::Handled;
                default: return Life::Other;
            }
        default: return Life::Other;
    }
}

bool Session::holdLoadingScreen() {
    const double t = millis();
    SDL_Event e;
    // Taps and keys on the loading screen go nowhere, as in the game.
    while (SDL_PollEvent(&e))
        if (lifecycle(e) == Life::Quit) return false;
    if (renderer->preloading()) {
        renderer->preloadStep(pacer->periodMs() * 0.75);
#ifndef __EMSCRIPTEN__
        if (!renderer->preloading()) unseenDraws = renderer->unseenDrawsToRest();
#endif
    } else if (unseenDraws > 0) {
        // The new screen drawn unseen, one draw a turn: its texts, its composed groups, the
        // driver's first use of its pictures and the copies the software renderer makes of
        // pictures that keep their size are paid under the loading screen, not in its first
        // frames. (A page shows whatever a frame drew, presented or not: none there.)
        renderer->draw();
        renderer->finishUnseen();
        // The gone screen's copies went in these draws: their memory goes back before play.
        if (--unseenDraws == 0) returnFreedMemory();
    }
    holding = renderer->preloading() || unseenDraws > 0;
    loadEnded = !holding;
    if (frameLog) std::fprintf(frameLog, "%.1f %.2f hold\n", t - startMs, millis() - t);
    last = micros();
    return true;
}

bool Session::step() {
    if (holding) return holdLoadingScreen();
    SDL_Event e;
    const bool focused = native::focusedField() != nullptr;
    while (SDL_PollEvent(&e)) {
        const Life life = lifecycle(e);
        if (life == Life::Quit) return false;
        if (life == Life::Handled) continue;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer->cancelAll();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    pointer->mouseDown(e.button.x, e.button.y);   // already in logical units
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    pointer->mouseUp(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) pointer->mouseMove(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                double x, y;
                contentOf(mx, my, x, y);
                double notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                pointer->wheel(notches, x, y, millis());
                break;
            }
            // Finger positions come normalised over the logical viewport.
            case SDL_FINGERDOWN:
                pointer->fingerDown(e.tfinger.fingerId, e.tfinger.x * cfg.contentWidth, e.tfinger.y * cfg.contentHeight);
                break;
            case SDL_FINGERMOTION:
                pointer->fingerMove(e.tfinger.fingerId, e.tfinger.x * cfg.contentWidth, e.tfinger.y * cfg.contentHeight);
                break;
            case SDL_FINGERUP:
                pointer->fingerUp(e.tfinger.fingerId, e.tfinger.x * cfg.contentWidth, e.tfinger.y * cfg.contentHeight);
                break;
            case SDL_TEXTINPUT:
                if (focused) rt->textInput(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Keycode k = e.key.keysym.sym;
                if (focused && down) {
                    if (k == SDLK_BACKSPACE) rt->textBackspace();
                    else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) rt->textSubmit();
                }
                if (e.key.repeat) break;   // a held key is one press, as on a phone
                std::string name = keyNameFor(k, focused);
                if (!name.empty()) rt->key(name, down ? KeyPhase::Down : KeyPhase::Up);
                break;
            }
            default: break;
        }
    }
#ifdef __EMSCRIPTEN__
    web::deliver(*rt);   // the page's own input: its text box, its history's back
#endif

    const std::int64_t ahora = micros();
    const double t = static_cast<double>(ahora) / 1000;
    const double dt = static_cast<double>(ahora - last) / 1000;
    last = ahora;
    if (asleep) {
#ifndef __EMSCRIPTEN__
        SDL_WaitEventTimeout(nullptr, 100);   // nothing moves; the clock stands still
#endif
        last = micros();
        return true;
    }
    pointer->tick(t);
    rt->frame(dt);   // the engine clamps a long frame to 100 ms
    if (exitRequested()) return false;

    const bool wantKeyboard = native::focusedField() != nullptr;
    if (wantKeyboard != typing) {
        typing = wantKeyboard;
        if (typing) {
            // Input methods place their window by the field.
            TextFieldPtr f = native::focusedField();
            SDL_Rect rc{0, 0, 0, 0};
            if (f->view) {
                Bounds b = f->view->contentBounds();
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                SDL_RenderLogicalToWindow(win.renderer, float(b.xMin), float(b.yMin), &x0, &y0);
                SDL_RenderLogicalToWindow(win.renderer, float(b.xMax), float(b.yMax), &x1, &y1);
                rc = {x0, y0, x1 - x0, y1 - y0};
                SDL_SetTextInputRect(&rc);
            }
            SDL_StartTextInput();
#ifdef __EMSCRIPTEN__
            web::showKeyboard(*f, rc.x, rc.y, rc.w, rc.h);
#endif
        } else {
            SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
            web::hideKeyboard();
#endif
        }
    }
#ifdef __EMSCRIPTEN__
    if (typing) web::mirrorField(*native::focusedField());   // the game may have changed its text
#endif

    if (renderer->beginPreload()) {
        holding = true;
        // The loading screen drawn last stays up until the new screen's pictures are in.
        pointer->cancelAll();
        if (frameLog) std::fprintf(frameLog, "%.1f %.2f hold\n", t - startMs, millis() - t);
        last = micros();
        return true;
    }
    renderer->draw();
    SDL_RenderPresent(win.renderer);
    if (frameLog)
        std::fprintf(frameLog, "%.1f %.2f%s\n", t - startMs, millis() - t,
                     renderer->settledLastDraw() || loadEnded ? " settle" : "");
    loadEnded = false;
#ifndef __EMSCRIPTEN__
    const double espera = pacer->wait(millis() - t);
    if (espera >= 1) SDL_Delay(static_cast<Uint32>(espera + 0.5));
#endif
    return true;
}

void closeSdl() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

#ifdef __EMSCRIPTEN__
// The page's animation frames drive the loop. The game starts once the saved files are back
// from the browser's storage.
void browserFrame(void* arg) {
    auto* s = static_cast<Session*>(arg);
    if (!s->started) {
        if (!web::storageReady()) return;
        s->start();
    }
    if (s->step()) return;
    // The game asked to quit (its back at the main menu), or the page is being left.
    const bool asked = exitRequested();
    emscripten_cancel_main_loop();
    s->finish();
    delete s;
    closeSdl();
    if (asked) web::leave();
}
#endif

}  // namespace

int run(const WindowOptions& options, const std::function<void()>& setup) {
    // Mouse and touch each arrive once: no synthetic events in either direction.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto s = std::make_unique<Session>();
    if (!makeWindow(s->win, options)) {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
        s.reset();
        closeSdl();
        return 1;
    }
    s->cfg.contentWidth = s->win.width;
    s->cfg.contentHeight = s->win.height;
    s->cfg.assetRoot = options.assetRoot.empty() ? defaultAssetRoot() : options.assetRoot;
    s->cfg.randomSeed = 0;
    s->rt = std::make_unique<Runtime>(s->cfg);
    s->rt->setMediaInfo(makeMediaInfo());
    auto device = std::make_unique<SdlDevice>();
#ifdef __EMSCRIPTEN__
    web::start(device->documentsDirectory(), s->win.renderer);
#endif
    s->rt->setDevice(std::move(device));
    s->rt->setAudioBackend(std::make_unique<OpenALAudio>());
    s->pointer = std::make_unique<PointerMapper>(*s->rt);
    s->renderer = std::make_unique<StageRenderer>(s->win.renderer);
    s->setup = setup;
    SDL_StopTextInput();   // on only while a field has the keyboard

    SDL_DisplayMode modo{};
    const int display = SDL_GetWindowDisplayIndex(s->win.window);
    s->pacer = std::make_unique<FramePacer>(
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &modo) == 0 ? modo.refresh_rate : 0);
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop_arg(browserFrame, s.release(), 0, false);
    return 0;
#else
    s->start();
    while (s->step()) {
    }
    s->finish();
    s.reset();
    closeSdl();
    return 0;
#endif
}

}  // namespace engine::sdl
