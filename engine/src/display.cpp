/*
 * Implements the scene tree: where objects are, how they nest, and the factories that make them.
 * toParent carries a point one level up and fromParent one level down, and bounds, reference
 * points and conversions between spaces are built on these two. A parent owns its children through
 * shared pointers, listed from back to front, while parent_ is a plain pointer back, so insert,
 * removeSelf and the destructor must keep both sides in step. Factories place new objects on the
 * stage when a runtime exists, and insert refuses an object once it is removed.
 */
#include <algorithm>
#include <cmath>

#include "internal.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

Bounds emptyAt(Point p) { return {p.x, p.y, p.x, p.y}; }

// The first point replaces b instead of widening it, so the value a box starts with never counts
// as a point.
void grow(Bounds& b, bool& any, Point p) {
    if (!any) {
        b = emptyAt(p);
        any = true;
        return;
    }
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
}

// y grows downward, so the top is yMin: for a box from (0, 0) to (100, 40), BottomRight is (100,
// 40) and TopCenter is (50, 0).
Point refOf(const Bounds& b, RefPoint rp) {
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    switch (rp) {
        case RefPoint::Center: return {cx, cy};
        case RefPoint::TopLeft: return {b.xMin, b.yMin};
        case RefPoint::TopCenter: return {cx, b.yMin};
        case RefPoint::TopRight: return {b.xMax, b.yMin};
        case RefPoint::CenterLeft: return {b.xMin, cy};
        case RefPoint::CenterRight: return {b.xMax, cy};
        case RefPoint::BottomLeft: return {b.xMin, b.yMax};
        case RefPoint::BottomCenter: return {cx, b.yMax};
        case RefPoint::BottomRight: return {b.xMax, b.yMax};
    }
    return {cx, cy};
}

// An empty group has no extent and adds nothing to its parent's bounds.
bool hasExtent(const DisplayObject& o) {
    if (o.kind() != Kind::Group) return true;
    // Groups nested in groups count only if something other than a group is found at some depth.
    for (auto& c : o.children())
        if (hasExtent(*c)) return true;
    return false;
}

// Bounds of a child's box in its parent's space.
Bounds boundsInParent(const DisplayObject& c) {
    // A group's box is built from its children's boxes, each carried through the group's own
    // transform; it can be looser than the true outline when rotations are nested.
    Bounds out;
    bool any = false;
    if (c.kind() == Kind::Group) {
        for (auto& g : c.children()) {
            if (!hasExtent(*g)) continue;
            Bounds b = boundsInParent(*g);
            // All four corners are needed, since after a rotation any of them may be the
            // outermost.
            for (Point p : {Point{b.xMin, b.yMin}, Point{b.xMax, b.yMin}, Point{b.xMin, b.yMax}, Point{b.xMax, b.yMax}})
                grow(out, any, DisplayObject::Internal::toParent(c, p));
        }
        // With nothing to measure, the box shrinks to the group's own position.
        if (!any) out = emptyAt({c.x, c.y});
        return out;
    }
    Bounds n = DisplayObject::Internal::natural(c);
    for (Point p : {Point{n.xMin, n.yMin}, Point{n.xMax, n.yMin}, Point{n.xMin, n.yMax}, Point{n.xMax, n.yMax}})
        grow(out, any, DisplayObject::Internal::toParent(c, p));
    return out;
}

// Positive angles turn the x axis toward the y axis: 90 takes (1, 0) to (0, 1), clockwise on
// screen. Zero returns early, which leaves unrotated coordinates free of rounding.
void rotate(double deg, double& x, double& y) {
    if (deg == 0) return;
    const double a = deg * kPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double nx = x * c - y * s, ny = x * s + y * c;
    x = nx;
    y = ny;
}
}  // namespace

// ---- geometry ----

Bounds DisplayObject::Internal::natural(const DisplayObject& o) {
    // The box is in the object's own space, before its position, rotation and scale apply. A
    // group's children do count with their transforms, because they live in that space.
    switch (o.kind_) {
        case Kind::Group: {
            Bounds out;
            bool any = false;
            for (auto& c : o.children_) {
                if (!hasExtent(*c)) continue;
                Bounds b = boundsInParent(*c);
                // Two opposite corners are enough here: b is already aligned with the axes of this
                // space.
                grow(out, any, {b.xMin, b.yMin});
                grow(out, any, {b.xMax, b.yMax});
            }
            return out;
        }
        case Kind::Line: {
            Bounds out;
            bool any = false;
            // Only the points count; the stroke width adds nothing to the box.
            for (auto& p : o.points) grow(out, any, p);
            return out;
        }
        case Kind::Circle: return {-o.radius, -o.radius, o.radius, o.radius};
        // Sized kinds are centred on their origin: 100 by 40 spans (-50, -20) to (50, 20).
        default: return {-o.w_ / 2, -o.h_ / 2, o.w_ / 2, o.h_ / 2};
    }
}

Point DisplayObject::Internal::refOffset(const DisplayObject& o) {
    // Groups and lines keep a fixed point, so later children don't shift it. The other kinds
    // derive theirs from the current size: a rect held by its top left keeps that corner in place
    // when it is resized.
    if (o.kind_ == Kind::Group || o.kind_ == Kind::Line) return {o.refX_, o.refY_};
    if (o.ref_ == RefPoint::Center) return {0, 0};
    return refOf(natural(o), o.ref_);
}

// x and y say where the reference point lands, so the order is fixed: subtract it, scale, rotate,
// then move. A 100 by 40 rect held by its top left at (10, 20) with scale 2 has its centre (0, 0)
// at (110, 60): (0 + 50) * 2 + 10 and (0 + 20) * 2 + 20.
Point DisplayObject::Internal::toParent(const DisplayObject& o, Point p) {
    Point r = refOffset(o);
    double lx = (p.x - r.x) * o.xScale, ly = (p.y - r.y) * o.yScale;
    rotate(o.rotation, lx, ly);
    return {o.x + lx, o.y + ly};
}

// Undoes the steps of toParent in reverse order. A zero scale has no inverse; that axis then gives
// the reference point's coordinate whatever p is.
Point DisplayObject::Internal::fromParent(const DisplayObject& o, Point p) {
    double lx = p.x - o.x, ly = p.y - o.y;
    rotate(-o.rotation, lx, ly);
    lx = o.xScale != 0 ? lx / o.xScale : 0;
    ly = o.yScale != 0 ? ly / o.yScale : 0;
    Point r = refOffset(o);
    return {lx + r.x, ly + r.y};
}

void DisplayObject::Internal::remeasure(DisplayObject& o) {
    if (o.kind_ != Kind::Text) return;
    // Text can be made before a runtime exists; it is then measured with the fallback.
    MediaInfo& mi = Runtime::exists() ? Runtime::current().mediaInfo() : fallbackMedia();
    auto [w, h] = mi.textSize(o.font_, o.fontSize_, o.text_);
    o.w_ = w;
    o.h_ = h;
}

DisplayObject::DisplayObject(Kind k) : kind_(k) {
    // Groups and lines start with refX_ and refY_ in use, not a corner computed from their box.
    if (k == Kind::Group || k == Kind::Line) ref_ = RefPoint::TopLeft;   // their origin until set
}

DisplayObject::~DisplayObject() {
    // Children held by someone else outlive this object, and their plain parent pointer would be
    // left dangling.
    for (auto& c : children_)
        if (c && c->parent_ == this) c->parent_ = nullptr;
}

// In the object's own units: its own scale isn't applied, though a group's children count with
// theirs.
double DisplayObject::width() const {
    if (kind_ == Kind::Circle) return 2 * radius;
    if (kind_ == Kind::Group || kind_ == Kind::Line) return Internal::natural(*this).width();
    return w_;
}

double DisplayObject::height() const {
    if (kind_ == Kind::Circle) return 2 * radius;
    if (kind_ == Kind::Group || kind_ == Kind::Line) return Internal::natural(*this).height();
    return h_;
}

void DisplayObject::setSize(double w, double h) {
    // These kinds get their size from their children, points or string, so the call is ignored.
    if (kind_ == Kind::Group || kind_ == Kind::Line || kind_ == Kind::Text) return;
    if (kind_ == Kind::Circle) {
        // The larger side is taken as the diameter: 30 by 20 gives radius 15.
        radius = std::max(w, h) / 2;
        return;
    }
    w_ = w < 0 ? 0 : w;
    h_ = h < 0 ? 0 : h;
}

Bounds DisplayObject::localBounds() const { return Internal::natural(*this); }

Bounds DisplayObject::contentBounds() const {
    Bounds out;
    bool any = false;
    if (kind_ == Kind::Group) {
        for (auto& c : children_) {
            if (!hasExtent(*c)) continue;
            // Uses each child's own content box rather than the group's box, which gives a tighter
            // fit when the group is rotated.
            Bounds b = c->contentBounds();
            grow(out, any, {b.xMin, b.yMin});
            grow(out, any, {b.xMax, b.yMax});
        }
        if (!any) return emptyAt(localToContent({0, 0}));
        return out;
    }
    Bounds n = Internal::natural(*this);
    for (Point p : {Point{n.xMin, n.yMin}, Point{n.xMax, n.yMin}, Point{n.xMin, n.yMax}, Point{n.xMax, n.yMax}})
        grow(out, any, localToContent(p));
    return out;
}

// Moves the reference point without moving the object: a 100 by 40 rect centred at (50, 20) gets x
// = 0 and y = 0 for TopLeft. Both points must be computed before ref_ changes, because toParent
// still has to use the old one.
void DisplayObject::setReferencePoint(RefPoint rp) {
    Bounds n = Internal::natural(*this);
    Point target = refOf(n, rp);
    Point where = Internal::toParent(*this, target);   // stays put on screen
    ref_ = rp;
    if (kind_ == Kind::Group || kind_ == Kind::Line) {
        refX_ = target.x;
        refY_ = target.y;
    }
    x = where.x;
    y = where.y;
}

Point DisplayObject::localToContent(Point p) const {
    // The climb takes in the topmost ancestor's own transform too.
    for (const DisplayObject* o = this; o; o = o->parent_) p = Internal::toParent(*o, p);
    return p;
}

Point DisplayObject::contentToLocal(Point p) const {
    // The outermost transform has to be undone first, so the ancestors are gathered going up and
    // then walked backwards.
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = Internal::fromParent(**it, p);
    return p;
}

// A null target means content space. The same object and the direct parent are short cuts; other
// targets go through content space, with the rounding that brings.
Point DisplayObject::toSpaceOf(Point p, const DisplayObject* other) const {
    if (other == this) return p;
    if (other && parent_ == other) return Internal::toParent(*this, p);
    Point c = localToContent(p);
    return other ? other->contentToLocal(c) : c;
}

// ---- hierarchy ----

void DisplayObject::insert(const ObjectPtr& child) { insert(numChildren() + 1, child); }

// index1 counts from 1 at the back and is clamped to the list. Only the links change: x, y,
// rotation and scale keep their numbers and are read in the new parent's space, so the object may
// jump on screen.
void DisplayObject::insert(int index1, const ObjectPtr& child) {
    if (!child || kind_ != Kind::Group || removed_ || child.get() == this || child->removed_) return;
    for (const DisplayObject* a = this; a; a = a->parent_)
        if (a == child.get()) return;   // would make a cycle
    // Holds the object while it is in neither list.
    ObjectPtr keep = child;
    if (DisplayObject* old = child->parent_) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), child), v.end());
    }
    // Counted after the child has left its old place, which matters when it moves within one
    // parent: in [A, B, C], inserting A at 4 finds n = 2 and gives [B, C, A].
    int n = numChildren();
    int pos = index1 < 1 ? 0 : (index1 > n ? n : index1 - 1);
    children_.insert(children_.begin() + pos, keep);
    keep->parent_ = this;
}

ObjectPtr DisplayObject::child(int index1) const {
    if (index1 < 1 || index1 > numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index1 - 1)];
}

// Counts from 1 like child(); 0 means not a child.
int DisplayObject::indexOf(const DisplayObject* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i) + 1;
    return 0;
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    // Rotating keeps the order of the others: moving A in [A, B, C] gives [B, C, A].
    if (it != v.end()) std::rotate(it, it + 1, v.end());
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    // The mirror case: moving C in [A, B, C] gives [C, A, B].
    if (it != v.end()) std::rotate(v.begin(), it, it + 1);
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    ObjectPtr keep = weak_from_this().lock();   // we may be our last owner's only entry
    // Set first, so a repeated call during the teardown returns at once.
    removed_ = true;
    // The list is moved out and each child's parent cleared before the child is removed; otherwise
    // it would erase itself from the list being walked.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& c : kids) {
        c->parent_ = nullptr;
        c->removeSelf();
    }
    if (DisplayObject* p = parent_) {
        auto& v = p->children_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& q) { return q.get() == this; }), v.end());
        parent_ = nullptr;
    }
    // Destroyed when this call ends, not inside the clearing.
    auto droppedListeners = std::move(listeners_);
    listeners_.clear();
    // A removed sprite never plays again; its listeners would only keep what they hold alive.
    decltype(sprite_->listeners_) droppedSpriteListeners;
    if (sprite_) droppedSpriteListeners.swap(sprite_->listeners_);
    if (body_) {
        // The runtime takes over the body, so it isn't destroyed in the middle of this call;
        // without a runtime the reset below destroys it.
        if (auto* r = rtImpl()) r->graveyard.push_back(std::move(body_));
        body_.reset();
    }
}

// ---- text ----

void DisplayObject::setText(std::string t) {
    if (kind_ != Kind::Text) {
        text_ = std::move(t);
        return;
    }
    text_ = std::move(t);
    Internal::remeasure(*this);
}

void DisplayObject::setFontSize(double s) {
    fontSize_ = s;
    Internal::remeasure(*this);
}

// ---- listeners ----

ListenerId DisplayObject::addTouchListener(std::function<bool(TouchEvent&)> fn) {
    // 0 means nothing was registered. Touch and tap listeners share one list, and each entry fills
    // just one of the two functions.
    if (removed_ || !fn) return 0;
    ListenerId id = nextListenerId();
    listeners_.push_back({id, std::move(fn), {}});
    return id;
}

ListenerId DisplayObject::addTapListener(std::function<bool(TapEvent&)> fn) {
    if (removed_ || !fn) return 0;
    ListenerId id = nextListenerId();
    listeners_.push_back({id, {}, std::move(fn)});
    return id;
}

void DisplayObject::removeListener(ListenerId id) {
    sweep(listeners_, [&](auto& l) { return l.id == id; });
}

bool DisplayObject::hasTouchListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](auto& l) { return bool(l.touch); });
}
bool DisplayObject::hasTapListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](auto& l) { return bool(l.tap); });
}

// ---- factories ----

namespace display {

DisplayObject& stage() { return *stagePtr(); }

ObjectPtr stagePtr() { return Runtime::current().impl().stage; }

double contentWidth() { return Runtime::current().config().contentWidth; }
double contentHeight() { return Runtime::current().config().contentHeight; }

namespace {
// With a runtime the object starts at the front of the stage. Without one it has no parent, and
// the returned pointer is its only owner.
ObjectPtr make(Kind k) {
    auto o = std::make_shared<DisplayObject>(k);
    if (Runtime::exists()) Runtime::current().impl().stage->insert(o);
    return o;
}

// Size of the image, or a placeholder with one console line naming the file.
void loadImage(DisplayObject& o, const std::string& path, double w, double h, bool sized) {
    DisplayObject::Internal::setPath(o, path);
    std::optional<std::pair<int, int>> size;
    bool firstLook = true;   // a file used by many objects is named once
    if (Runtime::exists()) {
        Runtime& rt = Runtime::current();
        auto& cache = rt.impl().imageSizes;
        auto it = cache.find(path);
        firstLook = it == cache.end();
        // A failed look is stored too, as an empty optional, so a missing file is searched for and
        // reported once per runtime. The key is the path as given, before assetPath.
        if (firstLook) it = cache.emplace(path, rt.mediaInfo().imageSize(rt.assetPath(path))).first;
        size = it->second;
    } else {
        size = fallbackMedia().imageSize(path);
    }
    if (!size) {
        DisplayObject::Internal::setPlaceholder(o, true);
        if (firstLook) print("Missing image: " + path);
        // A size asked for by the caller is kept for a placeholder; otherwise it is 64 by 64.
        if (!sized) w = h = 64;
    } else if (!sized) {
        w = size->first;
        h = size->second;
    }
    DisplayObject::Internal::setRawSize(o, w, h);
}
}  // namespace

ObjectPtr newGroup() { return make(Kind::Group); }

ObjectPtr newImage(const std::string& path, double left, double top) {
    auto o = make(Kind::Image);
    loadImage(*o, path, 0, 0, false);
    // Images are placed by their centre: 100 by 60 at left 10, top 20 gives x = 60 and y = 50.
    o->x = left + o->width() / 2;
    o->y = top + o->height() / 2;
    return o;
}

ObjectPtr newImageRect(const std::string& path, double w, double h) {
    auto o = make(Kind::Image);
    loadImage(*o, path, w, h, true);
    return o;
}

ObjectPtr newRect(double left, double top, double w, double h) {
    auto o = make(Kind::Rect);
    o->setSize(w, h);
    // Uses the stored width, since setSize turns a negative one into 0; the rect then sits exactly
    // at left.
    o->x = left + o->width() / 2;
    o->y = top + o->height() / 2;
    return o;
}

ObjectPtr newCircle(double cx, double cy, double r) {
    auto o = make(Kind::Circle);
    o->radius = r < 0 ? 0 : r;
    o->x = cx;
    o->y = cy;
    return o;
}

ObjectPtr newLine(double x1, double y1, double x2, double y2) {
    auto o = make(Kind::Line);
    // The first end is the origin and the points are relative to it: (10, 10) to (40, 50) is
    // stored as (0, 0) and (30, 40), and a rotation turns about the first end.
    o->x = x1;
    o->y = y1;
    o->points = {{0, 0}, {x2 - x1, y2 - y1}};
    o->strokeWidth = 1;
    return o;
}

ObjectPtr newText(const std::string& text, double left, double top, const std::string& font, double size) {
    auto o = make(Kind::Text);
    // Font and size go in before the text, so that setText measures with both.
    DisplayObject::Internal::setFont(*o, font);
    DisplayObject::Internal::setFontSizeRaw(*o, size);
    o->setText(text);
    o->x = left + o->width() / 2;
    o->y = top + o->height() / 2;
    return o;
}

}  // namespace display

namespace {
// Tests parents before their children, from back to front, and looks inside matches as well. The
// root itself isn't tested. pred must not change the tree, whose lists are being walked.
void collect(const DisplayObject& o, const std::function<bool(const DisplayObject&)>& pred,
             std::vector<ObjectPtr>& out, bool firstOnly) {
    for (auto& c : o.children()) {
        if (pred(*c)) {
            out.push_back(c);
            if (firstOnly) return;
        }
        collect(*c, pred, out, firstOnly);
        // A match found deeper down ends the search at each level on the way back.
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

// Without a root the whole stage is searched; no match gives null.
ObjectPtr findByName(const std::string& name, const DisplayObject* root) {
    std::vector<ObjectPtr> out;
    collect(root ? *root : display::stage(), [&](const DisplayObject& o) { return o.name == name; }, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<ObjectPtr> findAll(const std::function<bool(const DisplayObject&)>& pred, const DisplayObject* root) {
    std::vector<ObjectPtr> out;
    collect(root ? *root : display::stage(), pred, out, false);
    return out;
}

}  // namespace engine
