// The C++ side of the browser page; the page side is web/library.js.
#include "web.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "input.h"

extern "C" {
// web/library.js
void brimhold_web_start(const char* documents);
int brimhold_web_ready();
void brimhold_web_persist();
int brimhold_web_next(char** text);
void brimhold_web_keyboard(int on, const char* text, int x, int y, int w, int h);
void brimhold_web_mirror(const char* text);
void brimhold_web_leave();
}

namespace engine::web {

namespace {
// These numbers are compared with what brimhold_web_next returns, so they have to agree with the
// page side.
enum Event { kNone = 0, kText = 1, kSubmit = 2, kBack = 3 };
std::string boxText;   // what the hidden box held when last heard from
}  // namespace

SDL_Renderer* windowRenderer = nullptr;

void start(const std::string& documents, SDL_Renderer* renderer) {
    windowRenderer = renderer;
    brimhold_web_start(documents.c_str());
}
bool storageReady() { return brimhold_web_ready() != 0; }
void persist() { brimhold_web_persist(); }

void deliver(Runtime& rt) {
    // Drains the queue in one call, in the order the page hands events over, until kNone. A kind
    // with no branch here is dropped and the loop goes on.
    for (;;) {
        char* text = nullptr;
        const int kind = brimhold_web_next(&text);
        const std::string value = text ? text : "";
        // The buffer belongs to this side once handed over. It is copied into value before being
        // freed, and freeing null does nothing, so events without text need no branch.
        std::free(text);
        if (kind == kNone) return;
        if (kind == kText) {
            // boxText still holds the previous content here, so the call receives both old and new
            // text; it may only be updated afterwards.
            sdl::applyTextBox(rt, boxText, value);
            boxText = value;
        } else if (kind == kSubmit) {
            rt.textSubmit();
        } else if (kind == kBack) {
            // Both phases are sent at once, so back is never left held down.
            rt.key("back", KeyPhase::Down);
            rt.key("back", KeyPhase::Up);
        }
    }
}

void showKeyboard(const TextField& field, int x, int y, int w, int h) {
    // Recording the text first keeps mirrorField quiet until the field differs from what the box
    // was given.
    boxText = field.text;
    brimhold_web_keyboard(1, field.text.c_str(), x, y, w, h);
}

void hideKeyboard() { brimhold_web_keyboard(0, "", 0, 0, 0, 0); }

void mirrorField(const TextField& field) {
    // An edit that the game accepts as typed is not echoed to the page. If the box sent "abc" and
    // the game cut the field to "ab", the two differ and "ab" goes back.
    if (field.text == boxText) return;
    boxText = field.text;
    brimhold_web_mirror(field.text.c_str());
}

void leave() { brimhold_web_leave(); }

}  // namespace engine::web

// For the page's tests: what is on the screen, in the canvas's CSS pixels.
namespace {
// Owns the text behind the pointers returned below. The next call to either function overwrites
// it, so a caller must copy the result first.
std::string reply;

// Climbs from the object to its root: one hidden or fully transparent ancestor hides it, and so
// does a root other than the stage, as with a detached group.
bool shown(const engine::DisplayObject& o) {
    for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
        if (!p->isVisible || p->alpha <= 0) return false;
        if (!p->parent()) return p == &engine::display::stage();
    }
    return false;
}

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        // Control characters, line breaks included, become spaces, since JSON forbids them raw.
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative.
        if (static_cast<unsigned char>(c) < 0x20) {
            q += ' ';
            continue;
        }
        q += c;
    }
    return q + '"';
}
}  // namespace

extern "C" {

// The on-screen rectangle of the first shown object of that name: {"x","y","w","h"}, or "".
EMSCRIPTEN_KEEPALIVE const char* brimhold_find(const char* name) {
    reply.clear();
    if (!engine::Runtime::exists()) return "";
    auto all = engine::findAll([&](const engine::DisplayObject& o) { return o.name == name && shown(o); });
    if (all.empty()) return "";
    const engine::Bounds b = all.front()->contentBounds();
    SDL_Renderer* r = engine::web::windowRenderer;
    // Without a renderer these truncated content units are the answer. Corners (10,20) and
    // (110,70) then give x 10, y 20, w 100, h 50.
    int x0 = int(b.xMin), y0 = int(b.yMin), x1 = int(b.xMax), y1 = int(b.yMax);
    if (r) {
        SDL_RenderLogicalToWindow(r, float(b.xMin), float(b.yMin), &x0, &y0);
        SDL_RenderLogicalToWindow(r, float(b.xMax), float(b.yMax), &x1, &y1);
    }
    reply = "{\"x\":" + std::to_string(x0) + ",\"y\":" + std::to_string(y0) + ",\"w\":" + std::to_string(x1 - x0) +
            ",\"h\":" + std::to_string(y1 - y0) + "}";
    return reply.c_str();
}

// Every shown text and every shown object's name, as {"texts":[...],"names":[...]}.
EMSCRIPTEN_KEEPALIVE const char* brimhold_screen() {
    reply = "{\"texts\":[";
    std::string names;
    if (engine::Runtime::exists()) {
        bool first = true, firstName = true;
        // The callback returns false for every object, so findAll serves purely as a walk. Names
        // gather in their own string because the texts array must be closed first.
        engine::findAll([&](const engine::DisplayObject& o) {
            if (!shown(o)) return false;
            if (o.kind() == engine::Kind::Text) {
                reply += (first ? "" : ",") + quoted(o.text());
                first = false;
            }
            if (!o.name.empty()) {
                names += (firstName ? "" : ",") + quoted(o.name);
                firstName = false;
            }
            return false;
        });
    }
    reply += "],\"names\":[" + names + "]}";
    return reply.c_str();
}

}  // extern "C"
