/*
 * Answers the program's questions about the machine it runs on and runs the on-screen text fields.
 * The free functions in device forward to the services object of the current Runtime, and
 * DefaultDevice supplies answers taken from the environment. A text field is a small display group
 * plus its string; the runtime refers to it by weak pointers, one list for stacking order and one
 * pointer for focus. Typed input goes to the focused field, which first updates its string and
 * picture and then tells its listener, so a listener sees the new text.
 */
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "internal.h"

namespace engine {

// ---- default device facts (desktop; the SDL backend may install richer ones) ----

std::string DefaultDevice::language() {
    // LANGUAGE lists the preferred locales; then the usual locale variables.
    if (const char* l = std::getenv("LANGUAGE"); l && *l) {
        std::string s(l);
        // Without a colon find gives npos and substr keeps the whole string; "de_DE:en" gives
        // "de_DE".
        return s.substr(0, s.find(':'));
    }
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. "C" and "POSIX" name no language, so the
    // search goes on past them. The value is returned whole, with any suffix: "de_DE.UTF-8" stays
    // as it is.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* l = std::getenv(v); l && *l && std::string(l) != "C" && std::string(l) != "POSIX") return l;
    return "en_US";
}

std::string DefaultDevice::platformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "Mac OS X";
#else
    return "Unknown";
#endif
}

Date device::dateFromLocalClock() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// An empty result means there is no override, whether the variable is unset or empty. Trailing
// slashes are trimmed, but a lone "/" is kept.
std::string device::documentsOverride() {
    const char* o = std::getenv("BRIMHOLD_DOCUMENTS");
    if (!o || !*o) return {};
    std::string dir = o;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path is returned either way.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

Date DefaultDevice::localDate() { return device::dateFromLocalClock(); }

std::string DefaultDevice::documentsDirectory() {
    namespace fs = std::filesystem;
    if (std::string o = device::documentsOverride(); !o.empty()) return o;
    // The current directory is the last resort, used when neither XDG_DATA_HOME nor HOME has a
    // value.
    std::string dir{"."};
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        dir = x;
        dir.append("/brimhold");
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        dir = h;
        dir.append("/.local/share/brimhold");
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void DefaultDevice::openURL(const std::string& url) { print("Open URL: " + url); }

namespace device {
std::string language() { return Runtime::current().deviceServices().language(); }
std::string platformName() { return Runtime::current().deviceServices().platformName(); }
Date localDate() { return Runtime::current().deviceServices().localDate(); }
std::string documentsDirectory() {
    // Trimmed here as well, because another services object may answer with a trailing slash;
    // callers can append "/name" to any result but the root.
    std::string d = Runtime::current().deviceServices().documentsDirectory();
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}
void hideStatusBar() { Runtime::current().deviceServices().hideStatusBar(); }
void setMultitouch(bool on) { Runtime::current().deviceServices().setMultitouch(on); }
void openURL(const std::string& url) { Runtime::current().deviceServices().openURL(url); }
void documentsWritten() {
    // Does nothing without a runtime, so code that writes files can call it at any time.
    if (Runtime::exists()) Runtime::current().deviceServices().documentsWritten();
}
}  // namespace device

// ---- native text field ----

namespace {
// A null, removed or listenerless field is passed over silently. The call goes through a copy
// because removeSelf moves the member away, which would otherwise destroy the callable while it
// runs.
void fire(const TextFieldPtr& f, TextFieldEvent::Phase phase) {
    if (!f || f->removed() || !f->listener) return;
    auto fn = f->listener;   // the listener may remove its field
    fn(TextFieldEvent{phase, f->text});
}

// An expired or removed field counts as no focus, so callers need only a null test.
TextFieldPtr focused() {
    auto* m = rtImpl();
    if (!m) return nullptr;
    auto f = m->focusedField.lock();
    return f && !f->removed() ? f : nullptr;
}
}  // namespace

// Calls no listener; the typing functions send Editing themselves, so setting text from code can't
// loop back into a listener.
void TextField::setText(std::string t) {
    text = std::move(t);
    refresh();
}

// The flag makes the next textInput replace the whole text and the next textBackspace clear it.
// Empty text can't be selected.
void TextField::selectAll() {
    selected = !text.empty();
    refresh();
}

void TextField::refresh() {
    if (!box || !shown) return;
    // The margin is 15% of the box height on each side: a 200 by 40 box has margins of 6 and
    // leaves 188 for the text.
    const double margen = 0.15 * box->height();
    const double cabe = box->width() - 2 * margen;
    // Whole UTF-8 characters come off the front until the rest fits.
    std::size_t desde = 0;
    shown->setText(text);
    while (desde < text.size() && shown->width() > cabe) {
        // One byte forward, then past the continuation bytes (10xxxxxx): with a two-byte "é" in
        // front, desde goes from 0 to 2. Only the shown string is cut; text keeps everything.
        ++desde;
        while (desde < text.size() && (static_cast<unsigned char>(text[desde]) & 0xC0) == 0x80) ++desde;
        shown->setText(text.substr(desde));
    }
    if (selection) {
        selection->isVisible = selected && !text.empty();
        // The bar has a top-left reference point, so a new width moves its right edge only.
        selection->setSize(std::max(shown->width(), 1.0), selection->height());
        selection->x = shown->x;
    }
}

void TextField::removeSelf() {
    if (removed_) return;
    // Set before anything is torn down, so a second call arriving through the view or the listener
    // returns at once.
    removed_ = true;
    auto dropped = std::move(listener);   // it often holds its own field; goes when this call ends
    listener = nullptr;
    if (view) view->removeSelf();
    if (auto* m = rtImpl())
        if (m->focusedField.lock().get() == this) m->focusedField.reset();
}

// Drops dead fields, then lifts the others in creation order. With fields A and B on the stage,
// both may move, but B ends on top each time, so their order is stable.
void Runtime::Impl::raiseFields() {
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [](auto& w) {
                                    auto f = w.lock();
                                    return !f || f->removed();
                                }),
                 fields.end());
    for (auto& w : fields) {
        auto f = w.lock();
        // A view that was inserted into some other group is left where it is.
        if (f->view && f->view->parent() == stage.get() && stage->child(stage->numChildren()) != f->view)
            f->view->toFront();   // fields stay over the scene
    }
}

namespace native {

// The caller's pointer is what keeps the field alive, as the runtime holds weak ones. The parts
// start out on the stage and move into the view in back-to-front order: box, selection, text.
TextFieldPtr newTextField(double left, double top, double w, double h, const std::string& initial,
                          std::function<void(const TextFieldEvent&)> listener) {
    auto f = std::make_shared<TextField>();
    f->text = initial;
    f->listener = std::move(listener);
    f->view = display::newGroup();
    f->view->name = "textField";
    auto box = display::newRect(left, top, w, h);
    box->fillColor = {255, 255, 255, 255};
    box->strokeColor = {40, 40, 40, 255};
    box->strokeWidth = 2;
    f->view->insert(box);
    f->box = box;
    const double size = h * 0.6;
    const double top0 = top + (h - 1.2 * size) / 2;
    auto sel = display::newRect(left + 0.15 * h, top0, 1, 1.2 * size);
    sel->setReferencePoint(RefPoint::TopLeft);
    sel->fillColor = {120, 170, 235, 255};
    sel->isVisible = false;
    f->view->insert(sel);
    f->selection = sel;
    auto tx = display::newText("", left + 0.15 * h, top0, "", size);
    // With a centre reference point the text's left edge would shift whenever refresh changes its
    // width.
    tx->setReferencePoint(RefPoint::TopLeft);
    tx->x = left + 0.15 * h;
    tx->y = top0;
    tx->textColor = {0, 0, 0, 255};
    f->view->insert(tx);
    f->shown = tx;
    f->refresh();
    // The field owns the box and the box owns this listener; a strong pointer here would close a
    // cycle and neither would be freed.
    std::weak_ptr<TextField> wf = f;
    box->addTapListener([wf](TapEvent&) {
        if (auto ff = wf.lock(); ff && !ff->removed()) {
            if (auto* m = rtImpl()) m->focusedField = ff;
            ff->selected = false;
            ff->refresh();
            fire(ff, TextFieldEvent::Phase::Began);
        }
        // Stops the tap, so nothing beneath the field gets it.
        return true;
    });
    if (auto* m = rtImpl()) {
        // A new field takes the focus at once, without a Began event.
        m->fields.push_back(f);
        m->focusedField = f;
    }
    return f;
}

void hideKeyboard() {
    if (auto* m = rtImpl()) m->focusedField.reset();
}

TextFieldPtr focusedField() { return focused(); }

}  // namespace native

void Runtime::textInput(const std::string& utf8) {
    auto f = focused();
    if (!f || utf8.empty()) return;
    // single line: a newline is the submit key, never part of the text
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r') add += c;
    if (add.empty()) return;
    // Read before the flag is cleared, and cleared before setText so that the refresh hides the
    // selection bar.
    const bool reemplaza = f->selected;
    f->selected = false;
    f->setText(reemplaza ? add : f->text + add);
    fire(f, TextFieldEvent::Phase::Editing);
}

void Runtime::textBackspace() {
    auto f = focused();
    if (!f || f->text.empty()) return;
    if (f->selected) {
        f->selected = false;
        f->setText("");
        fire(f, TextFieldEvent::Phase::Editing);
        return;
    }
    std::string t = f->text;
    std::size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;   // whole UTF-8 character
    // For "aé" (3 bytes) i steps back from 2 to 1, and erasing from there leaves "a".
    t.erase(i);
    f->setText(t);
    fire(f, TextFieldEvent::Phase::Editing);
}

// Text and focus stay as they are; what submitting means is up to the listener.
void Runtime::textSubmit() {
    auto f = focused();
    if (!f) return;
    fire(f, TextFieldEvent::Phase::Submitted);
}

}  // namespace engine
