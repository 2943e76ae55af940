#pragma once
// The browser page around the game (emscripten builds only): the saved files kept in the
// browser's storage, sound woken by a touch, a hidden HTML text box for the phone's keyboard,
// the history's back as the back key. The page side is web/library.js.
#include <string>

#include "engine/device.h"

struct SDL_Renderer;

namespace engine {
class Runtime;
}

namespace engine::web {

// Mounts the browser's lasting storage at the documents folder and starts reading it back;
// sets up the page's listeners. The renderer maps content units to the page's.
void start(const std::string& documents, SDL_Renderer* renderer);
extern SDL_Renderer* windowRenderer;
// Whether the stored files are back (the game may open its store).
bool storageReady();
// Writes the documents folder back to the browser's storage (chained: one write at a time,
// the last change always written).
void persist();
// Hands the page's queued input to the runtime: the text box's edits and Enter, the back key.
void deliver(Runtime& rt);
// The hidden text box over the field (window units), holding its text, all selected.
void showKeyboard(const TextField& field, int x, int y, int w, int h);
void hideKeyboard();
// Puts the field's text back into the box when the game changed it.
void mirrorField(const TextField& field);
// The game is over: the page goes back in the browser's history.
void leave();

}  // namespace engine::web
