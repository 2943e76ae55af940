#pragma once
// Touch, tap, key and application events.
#include <optional>

#include "engine/core.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    int id = 1;                  // finger
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;         // content units
    double xStart = 0, yStart = 0;
    double time = 0;
    DisplayObject* target = nullptr;   // the object whose listener is being called (null for runtime listeners)
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    double time = 0;
    DisplayObject* target = nullptr;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;   // "back", "menu", "search", "volumeUp", "volumeDown", "up", "down", "left", "right", "center", or other
    KeyPhase phase = KeyPhase::Down;
};

enum class SystemEventType { Start, Exit, Suspend, Resume, Other };

struct SystemEvent {
    SystemEventType type = SystemEventType::Start;
    std::string name;      // for Other: what the platform called it
};

namespace input {
// Focus capture: the finger's later events go straight to obj (released when obj is removed;
// they then go nowhere until the finger lifts). A null obj releases the finger.
void setFocus(const std::shared_ptr<DisplayObject>& obj, int fingerId = 1);
DisplayObject* focusOf(int fingerId);

// Runtime-wide listeners come after every object.
ListenerId addRuntimeTouchListener(std::function<bool(TouchEvent&)> fn);
ListenerId addRuntimeTapListener(std::function<bool(TapEvent&)> fn);
// Key listeners: a true result marks the key handled.
ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn);
void removeListener(ListenerId id);
}  // namespace input

// Asks the backend to quit after the current callback.
void exitApplication();
bool exitRequested();

}  // namespace engine
