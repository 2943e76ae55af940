#pragma once
// Device services and the native text field.
#include "engine/display.h"

namespace engine {

struct Date {
    int year = 2026, month = 1, day = 1;
};

namespace device {
std::string language();            // e.g. "es-ES", "en_US.UTF-8"
std::string platformName();
Date localDate();
std::string documentsDirectory();  // ends without a slash
void hideStatusBar();
void setMultitouch(bool on);
void openURL(const std::string& url);
// The files of the documents folder changed and are whole again (a committed save): where the
// platform keeps them in memory (the browser), they are written to lasting storage now.
void documentsWritten();

// Shared by the device services of every backend.
Date dateFromLocalClock();
// $BRIMHOLD_DOCUMENTS (created when missing, no trailing slash), or "" when unset.
std::string documentsOverride();
}  // namespace device

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual std::string language() = 0;
    virtual std::string platformName() = 0;
    virtual Date localDate() = 0;
    virtual std::string documentsDirectory() = 0;
    virtual void hideStatusBar() {}
    virtual void setMultitouch(bool) {}
    virtual void openURL(const std::string&) {}
    virtual void documentsWritten() {}
};

// A single-line text field drawn by the engine over the scene.
struct TextFieldEvent {
    enum class Phase { Began, Editing, Submitted, Ended } phase = Phase::Editing;
    std::string text;
};

class TextField {
public:
    std::string text;
    ObjectPtr view;   // the group that draws it (box, selection, text), on top of the stage
    ObjectPtr box, selection, shown;   // its parts: the box, the selection's highlight, the text shown
    std::function<void(const TextFieldEvent&)> listener;
    // The caret stands after the text. While the whole text is selected, typing replaces it
    // and a backspace clears it; a tap on the field drops the selection.
    bool selected = false;
    void setText(std::string t);
    void selectAll();
    void removeSelf();
    bool removed() const { return removed_; }
    bool removed_ = false;
    // Shows the end of the text that fits inside the box, so the caret stays in view.
    void refresh();
};
using TextFieldPtr = std::shared_ptr<TextField>;

namespace native {
TextFieldPtr newTextField(double left, double top, double w, double h, const std::string& initial,
                          std::function<void(const TextFieldEvent&)> listener);
void hideKeyboard();
TextFieldPtr focusedField();
}  // namespace native

}  // namespace engine
