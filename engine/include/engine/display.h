#pragma once
// The display list: one concrete object type for every kind, arranged in groups.
//
// Lifetime: objects are shared_ptr-owned by their parent group (and anyone else who
// holds them). removeSelf() detaches, marks removed, drops listeners and sensor body;
// it is safe to call twice and from inside the object's own callback.
#include <optional>

#include "engine/core.h"
#include "engine/input.h"

namespace engine {

enum class Kind { Group, Image, Rect, Circle, Line, Text, Sprite };

// Which point of the object its (x, y) names. For a group, taken from its children's bounds.
enum class RefPoint { Center, TopLeft, TopCenter, TopRight, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

class DisplayObject;
using ObjectPtr = std::shared_ptr<DisplayObject>;
using WeakObject = std::weak_ptr<DisplayObject>;

class Sprite;
struct SensorBody;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    // Position of the reference point in the parent's space, scale, rotation (degrees clockwise).
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    bool isVisible = true;
    // A group of still layers at full alpha over an opaque bottom: the renderer composes it once
    // into one picture and again only when something in it changes.
    bool cached = false;
    Color tint{255, 255, 255, 255};   // multiplies the drawn colour; its alpha multiplies alpha
    Color fillColor{255, 255, 255, 255};
    Color strokeColor{255, 255, 255, 255};
    double strokeWidth = 0;
    std::string name;                 // free tag for tests and debugging

    explicit DisplayObject(Kind k);
    ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }

    // Unscaled size. Image/rect: the size asked or the file's size; circle: 2r; text: measured;
    // sprite: frame size; group: its children's bounds in its own space.
    double width() const;
    double height() const;
    void setSize(double w, double h);             // rect and image
    Bounds localBounds() const;                   // in the object's own (local) space: a group's is its children's space
    Bounds contentBounds() const;                 // in content (screen) units

    void setReferencePoint(RefPoint rp);          // keeps the object where it is on screen
    RefPoint referencePoint() const { return ref_; }

    // --- hierarchy (groups) ---
    DisplayObject* parent() const { return parent_; }
    void insert(const ObjectPtr& child);               // on top; moves it from its old parent
    void insert(int index1, const ObjectPtr& child);   // 1-based; past the end appends
    int numChildren() const { return static_cast<int>(children_.size()); }
    ObjectPtr child(int index1) const;                 // 1-based; null outside
    int indexOf(const DisplayObject* c) const;         // 1-based; 0 when not a child
    const std::vector<ObjectPtr>& children() const { return children_; }
    void toFront();
    void toBack();
    void removeSelf();
    bool removed() const { return removed_; }

    // --- text ---
    void setText(std::string t);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double s);
    Color textColor{255, 255, 255, 255};

    // --- image ---
    const std::string& imagePath() const { return path_; }
    bool isPlaceholder() const { return placeholder_; }   // the file was missing

    // --- circle / line ---
    double radius = 0;
    std::vector<Point> points;   // line: polyline in local space
    void appendPoint(double px, double py) { points.push_back({px, py}); }

    // --- sprite (null for other kinds) ---
    Sprite* sprite() const { return sprite_.get(); }

    // --- input: a listener returning true stops the event ---
    ListenerId addTouchListener(std::function<bool(TouchEvent&)> fn);
    ListenerId addTapListener(std::function<bool(TapEvent&)> fn);
    void removeListener(ListenerId id);
    bool hasTouchListeners() const;
    bool hasTapListeners() const;

    // --- sensor body (see physics.h) ---
    SensorBody* body() const { return body_.get(); }

    // --- coordinates ---
    Point localToContent(Point p) const;
    Point contentToLocal(Point p) const;
    Point toSpaceOf(Point p, const DisplayObject* other) const;  // this local -> other's local

    // Engine internals (factories, renderer, dispatch). Not for game code.
    struct Internal;
    friend struct Internal;

private:
    Kind kind_;
    RefPoint ref_ = RefPoint::Center;
    DisplayObject* parent_ = nullptr;
    std::vector<ObjectPtr> children_;
    bool removed_ = false;
    double w_ = 0, h_ = 0;
    std::string text_, font_, path_;
    double fontSize_ = 32;
    bool placeholder_ = false;
    // Groups and lines keep their reference point as a fixed local point (taken from their
    // bounds when it is set); the other kinds follow their size.
    double refX_ = 0, refY_ = 0;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<SensorBody> body_;
    struct Listener { ListenerId id; std::function<bool(TouchEvent&)> touch; std::function<bool(TapEvent&)> tap; };
    std::vector<Listener> listeners_;
};

// Factories. A new object is put on top of the stage; insert it into a group to move it.
namespace display {
DisplayObject& stage();
ObjectPtr stagePtr();
double contentWidth();
double contentHeight();

ObjectPtr newGroup();
ObjectPtr newImage(const std::string& path, double left = 0, double top = 0);   // file's own size
ObjectPtr newImageRect(const std::string& path, double w, double h);            // stretched, centred on (0,0)
ObjectPtr newRect(double left, double top, double w, double h);
ObjectPtr newCircle(double cx, double cy, double r);
ObjectPtr newLine(double x1, double y1, double x2, double y2);
ObjectPtr newText(const std::string& text, double left, double top, const std::string& font, double size);
}  // namespace display

// Depth-first search of a subtree (stage by default), for tests and tools.
ObjectPtr findByName(const std::string& name, const DisplayObject* root = nullptr);
std::vector<ObjectPtr> findAll(const std::function<bool(const DisplayObject&)>& pred, const DisplayObject* root = nullptr);

}  // namespace engine
