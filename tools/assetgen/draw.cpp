// Placeholder art with Cairo: readable, distinct per family, and with visibly different frames.
#include "draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "paleta.h"

namespace assetgen {

void setRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
// Channels are multiplied by f, so a smaller f gives a darker colour: darker(c, 0.25) keeps a
// quarter of each. The second argument of lighter runs the other way, as it is the share of white
// asked of mix.
Rgb darker(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }

// Draws around (0, 0), from -0.42 s to 0.42 s in height, with a hem of three points. The caller
// translates to the wanted centre first.
void fantasma(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, -s * 0.3, s * 0.42);
    cairo_curve_to(cr, -s * 0.36, -s * 0.1, -s * 0.3, -s * 0.42, 0, -s * 0.42);
    cairo_curve_to(cr, s * 0.3, -s * 0.42, s * 0.36, -s * 0.1, s * 0.3, s * 0.42);
    cairo_line_to(cr, s * 0.15, s * 0.3);
    cairo_line_to(cr, 0, s * 0.42);
    cairo_line_to(cr, -s * 0.15, s * 0.3);
    cairo_close_path(cr);
    fillVertical(cr, -s * 0.42, s * 0.42, lighter(c, 0.6), darker(c, 0.7), 0.95);
    // fillVertical keeps the path, so the body outline is still current here. Without clearing it,
    // the first eye's fill would paint the whole body in the dark eye colour.
    cairo_new_path(cr);
    for (double x : {-0.1, 0.1}) {
        oval(cr, s * x, -s * 0.12, s * 0.05, s * 0.07);
        setRgb(cr, rgb(20, 30, 50));
        cairo_fill(cr);
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half a side would make the corner arcs overlap. With w = 10, h = 4 and r = 3
    // it becomes 2, and the short ends turn into half circles.
    r = std::min({r, w / 2, h / 2});
    // Cairo joins each arc to the current point with a straight line, which is how the sides
    // appear. The new sub-path stops such a line from running in from whatever was drawn before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Appends to the current path without starting a sub-path, so a current point left by the caller
// is joined to the ellipse by a line. Call it with an empty path or use oval.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix non-invertible and put the context in an error state,
    // after which Cairo ignores further drawing. The lower bound of 0.01 keeps a flat ellipse
    // drawable.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path is not part of the saved state, so the ellipse survives the restore. Only the
    // scaling goes, and a later stroke therefore has an even width all round.
    cairo_restore(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    ellipse(cr, cx, cy, rx, ry);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// y0 and y1 are in the user space of the current path, and Cairo extends the end colours beyond
// them. The path stays current after the fill so that the caller can stroke the same outline, and
// a caller who is done with it must clear it.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a) {
    auto p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only the one taken at
    // creation.
    cairo_pattern_destroy(p);
}

// Consumes the current path. The colour, width, cap and join stay set on the context afterwards,
// so a caller who needs the old ones must save and restore around the call.
void strokeRound(cairo_t* cr, Rgb c, double width, double a) {
    setRgb(cr, c, a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {

// Centred lettering shrunk to fit maxW; an outline keeps it readable on any background.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double size, Rgb fill,
           Rgb outline = {0, 0, 0}, bool bold = true) {
    // The size limit applies to the requested size, before any shrinking to maxW.
    if (text.empty() || size < 5) return;
    cairo_select_font_face(cr, fontFamily().c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.width > maxW && ext.width > 0) {
        // Text 100 wide at size 20 with maxW 80 drops to size 16. It is measured again because
        // glyph extents need not scale exactly with the size, and the centring below depends on
        // them.
        size *= maxW / ext.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // The bearings are the offset from the text origin to the inked box, so subtracting them
    // centres the ink rather than the origin. With cx = 100, width 40 and x_bearing 2, x is 78 and
    // the ink covers 80 to 120.
    double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    setRgb(cr, outline, 0.85);
    cairo_set_line_width(cr, std::max(1.0, size / 9));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and keeps the path. The fill then covers the inner half of the
    // stroke, so the letters keep their full shape.
    cairo_stroke_preserve(cr);
    setRgb(cr, fill);
    cairo_fill(cr);
}

std::string shortLabel(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(0, n); }

// True if one of the words occurs anywhere in s. Only s is lowercased, so the words must be passed
// in lower case: "Muerte" matches "muer", but a word written "Muer" would match nothing.
bool contains(const std::string& s, std::initializer_list<const char*> words) {
    std::string low = s;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast.
    for (auto& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto* w : words)
        if (low.find(w) != std::string::npos) return true;
    return false;
}

// ---- full pictures ----

void drawBackdrop(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    auto sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, c.r * 0.35, c.g * 0.35, c.b * 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 0.65, c.r, c.g * 0.8, c.b * 0.7);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // a low sun
    setRgb(cr, {1, 0.9, 0.6}, 0.85);
    ellipse(cr, w * 0.72, h * 0.55, h * 0.12, h * 0.12);
    cairo_fill(cr);
    // two ranges of hills
    for (int layer = 0; layer < 2; ++layer) {
        Rgb hill = layer == 0 ? darker(c, 0.45) : darker(c, 0.25);
        // The second layer sits lower, at 0.74 h against 0.62 h, and is drawn later and darker, so
        // it covers the foot of the first and reads as nearer.
        double base = h * (0.62 + 0.12 * layer);
        cairo_move_to(cr, 0, h);
        // The ridge is sampled about 60 times across, but never closer than 4 pixels, which also
        // keeps the step above zero on narrow pictures. The factor 960 / w in the wave gives the
        // same hills at every width.
        for (int x = 0; x <= w; x += std::max(4, w / 60))
            cairo_line_to(cr, x, base - h * 0.06 * std::sin(x * (layer ? 0.011 : 0.007) * 960.0 / w + layer * 2));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setRgb(cr, hill);
        cairo_fill(cr);
    }
    // a keep on the near hill
    double kx = w * 0.22, ky = h * 0.74, kw = w * 0.12, kh = h * 0.3;
    setRgb(cr, {0.08, 0.07, 0.1});
    cairo_rectangle(cr, kx, ky - kh, kw, kh);
    cairo_rectangle(cr, kx - kw * 0.35, ky - kh * 0.7, kw * 0.35, kh * 0.7);
    cairo_rectangle(cr, kx + kw, ky - kh * 0.7, kw * 0.35, kh * 0.7);
    // The width is divided into sevenths: four battlements with three gaps between them. With kw =
    // 70 they cover 0-10, 20-30, 40-50 and 60-70, so the last one ends flush with the wall.
    for (int i = 0; i < 4; ++i) cairo_rectangle(cr, kx + i * kw / 3.5, ky - kh - kh * 0.08, kw / 7, kh * 0.08);
    cairo_fill(cr);
    setRgb(cr, {1, 0.8, 0.3}, 0.9);
    cairo_rectangle(cr, kx + kw * 0.42, ky - kh * 0.55, kw * 0.16, kh * 0.14);
    cairo_fill(cr);
    label(cr, text, w / 2.0, h * 0.2, w * 0.8, h * 0.1, {1, 0.95, 0.8});
}

void drawStudioLogo(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    auto bg = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w * 0.6);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.16, 0.16, 0.2);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.02, 0.02, 0.03);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // shield emblem
    double s = h * 0.28, cx = w / 2.0, cy = h * 0.4;
    // The shield runs from cy - s to cy + 1.25 s. At h = 100 that is 12 to 75, which leaves room
    // for the name centred at 85.
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy - s);
    cairo_curve_to(cr, cx + s, cy + s * 0.4, cx + s * 0.5, cy + s, cx, cy + s * 1.25);
    cairo_curve_to(cr, cx - s * 0.5, cy + s, cx - s, cy + s * 0.4, cx - s, cy - s);
    cairo_close_path(cr);
    setRgb(cr, c);
    cairo_fill_preserve(cr);
    setRgb(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    label(cr, "B", cx, cy + s * 0.05, s * 1.4, s * 1.3, {1, 1, 1}, darker(c, 0.3));
    label(cr, text, cx, h * 0.85, w * 0.7, h * 0.08, {0.92, 0.92, 0.95}, {0, 0, 0}, false);
}

void drawTitle(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    // transparent background: the title lies over the game logo
    label(cr, text, w / 2.0, h * 0.5, w * 0.94, h * 0.78, lighter(c, 0.35), darker(c, 0.25));
    setRgb(cr, lighter(c, 0.6), 0.9);
    cairo_set_line_width(cr, std::max(2.0, h * 0.02));
    cairo_move_to(cr, w * 0.08, h * 0.92);
    cairo_line_to(cr, w * 0.92, h * 0.92);
    cairo_stroke(cr);
}

void drawBlur(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    setRgb(cr, darker(c, 0.4));
    cairo_paint(cr);
    for (int i = 0; i < 9; ++i) {
        // Multiples of an irrational-looking step, taken modulo 1, scatter the blobs without a
        // random generator, so each run gives the same picture. For i = 1, x is w * (0.1 + 0.8 *
        // 0.618), about 0.59 w.
        double x = w * (0.1 + 0.8 * std::fmod(i * 0.618, 1.0)), y = h * (0.15 + 0.7 * std::fmod(i * 0.382 + 0.2, 1.0));
        double r = h * (0.18 + 0.05 * (i % 3));
        auto g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        Rgb blob = mix(c, hueColour("blob" + std::to_string(i), 0.4, 0.8), 0.4);
        cairo_pattern_add_color_stop_rgba(g, 0, blob.r, blob.g, blob.b, 0.7);
        // The outer stop is the same colour with zero alpha. Cairo extends it past the radius, so
        // painting the whole surface below tints nothing outside the blob.
        cairo_pattern_add_color_stop_rgba(g, 1, blob.r, blob.g, blob.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    label(cr, text, w / 2.0, h * 0.9, w * 0.5, h * 0.05, {1, 1, 1}, {0, 0, 0}, false);
}

void drawMap(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    setRgb(cr, c);
    cairo_paint(cr);
    // mottled ground and a faint grid so placement can be judged
    for (int i = 0; i < 60; ++i) {
        // The spots come from fixed fractions instead of random numbers, so the ground is
        // identical from run to run.
        double x = w * std::fmod(i * 0.6180339, 1.0), y = h * std::fmod(i * 0.4142135 + 0.1, 1.0);
        setRgb(cr, i % 2 ? darker(c, 0.85) : lighter(c, 0.12), 0.6);
        ellipse(cr, x, y, w * 0.05, h * 0.03);
        cairo_fill(cr);
    }
    setRgb(cr, darker(c, 0.6), 0.35);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset centres a line one pixel wide on a pixel column. On whole coordinates
    // it would straddle two columns and come out wider and fainter.
    for (int x = 0; x < w; x += 64) { cairo_move_to(cr, x + 0.5, 0); cairo_line_to(cr, x + 0.5, h); }
    for (int y = 0; y < h; y += 64) { cairo_move_to(cr, 0, y + 0.5); cairo_line_to(cr, w, y + 0.5); }
    cairo_stroke(cr);
    label(cr, text, w / 2.0, h * 0.06, w * 0.4, h * 0.05, {1, 1, 1});
}

void drawPlate(cairo_t* cr, int w, int h, Rgb c, const std::string& text) {
    // The margin leaves room for the border, whose stroke of 1.5 m reaches 0.75 m beyond the
    // outline. On a 100 x 50 plate m is 2, and the border takes 1.5 of those 2 pixels.
    double m = std::max(1.0, std::min(w, h) * 0.04);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.15);
    auto g = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = lighter(c, 0.25), bottom = darker(c, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, darker(c, 0.35));
    cairo_set_line_width(cr, m * 1.5);
    cairo_stroke(cr);
    label(cr, text, w / 2.0, h / 2.0, w * 0.84, std::min(h * 0.42, w * 0.3), {1, 1, 1});
}

// ---- units, drawn in a frame of size s x s around (0, 0), facing right ----

struct Pose {
    double phase = 0;   // 0..1 within its range
    // Walk is what poseFor leaves when no word in the range name decides the mode. Attack adds the
    // lunge in drawUnit, and Death adds the fall.
    enum { Walk, Attack, Death, Idle } mode = Walk;
    int facing = 0;     // 0 right, 1 down, 2 left, 3 up
};

// Spreads n legs evenly from -0.18 s to 0.18 s, neighbours swinging in opposite phase. Callers
// pass a reduced s to bring the legs of an upright figure closer together. The line width and cap
// stay changed on return.
void legs(cairo_t* cr, double s, double phase, int n, double len, Rgb c) {
    setRgb(cr, darker(c, 0.5));
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        // With n = 4 the hips are at -0.18, -0.06, 0.06 and 0.18 s. The lower bound on the divisor
        // avoids a division by zero for a single leg.
        double x = -s * 0.18 + i * s * 0.36 / std::max(1, n - 1);
        double swing = std::sin(phase * 2 * kPi + i * kPi) * s * 0.08;
        cairo_move_to(cr, x, s * 0.05);
        cairo_line_to(cr, x + swing, s * 0.05 + len);
    }
    cairo_stroke(cr);
}

void eye(cairo_t* cr, double x, double y, double r) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    ellipse(cr, x, y, r, r);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    ellipse(cr, x + r * 0.3, y, r * 0.5, r * 0.5);
    cairo_fill(cr);
}

// The pose becomes a chain of transforms, and each silhouette is then drawn as if it faced right
// at rest. Cairo applies the latest transform to the coordinates first, so the order facing, fall,
// lunge matters: a mirrored unit also falls and lunges mirrored.
void drawUnit(cairo_t* cr, Silhouette sil, double s, Rgb c, const Pose& p) {
    double bob = std::sin(p.phase * 2 * kPi) * s * 0.025;
    // The bob is a full sine over the phase, while the lunge is half a sine: zero at phase 0, 0.12
    // s forward at 0.5, and back to zero at 1.
    double lunge = p.mode == Pose::Attack ? std::sin(p.phase * kPi) * s * 0.12 : 0;
    cairo_save(cr);
    const bool topDown = sil == Silhouette::Bird || sil == Silhouette::Insect;
    if (topDown) {
        // y grows downwards, so positive angles turn clockwise on screen and facing 1 takes the
        // beak or head from right to down.
        cairo_rotate(cr, p.facing * kPi / 2);
    } else if (p.facing == 2) {
        cairo_scale(cr, -1, 1);   // walkers seen from the side: left is right mirrored
    } else if (p.facing == 1 || p.facing == 3) {
        // towards or away from the viewer: narrower, with a chevron showing the way
        cairo_save(cr);
        // The chevron has its own save and restore and comes before the narrowing, so its shape
        // and line settings do not mix with the body's. Facing 1 puts it below the centre, facing
        // 3 above.
        double dir = p.facing == 1 ? 1 : -1;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, s * 0.04);
        cairo_move_to(cr, -s * 0.1, dir * s * 0.33);
        cairo_line_to(cr, 0, dir * s * 0.41);
        cairo_line_to(cr, s * 0.1, dir * s * 0.33);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_scale(cr, 0.7, 1);
    }
    if (p.mode == Pose::Death) {
        // The body tips over by up to a quarter turn while it flattens along its own height. At
        // phase 0.5 it leans 45 degrees at 75% height, and at phase 1 it lies flat at half height.
        cairo_rotate(cr, p.phase * kPi / 2);
        cairo_scale(cr, 1, 1 - p.phase * 0.5);
    }
    cairo_translate(cr, lunge, bob);
    switch (sil) {
        case Silhouette::Quadruped:
            // The legs come before the body in the walking silhouettes so that the body covers
            // their upper ends.
            legs(cr, s, p.phase, 4, s * 0.18, c);
            setRgb(cr, c);
            ellipse(cr, 0, -s * 0.04, s * 0.26, s * 0.15);
            cairo_fill(cr);
            ellipse(cr, s * 0.26, -s * 0.08, s * 0.11, s * 0.09);
            cairo_fill(cr);
            setRgb(cr, {0.95, 0.95, 0.85});   // tusks
            cairo_move_to(cr, s * 0.33, -s * 0.03);
            cairo_line_to(cr, s * 0.42, -s * 0.1);
            cairo_line_to(cr, s * 0.36, -s * 0.01);
            cairo_fill(cr);
            eye(cr, s * 0.28, -s * 0.11, s * 0.025);
            break;
        case Silhouette::Humanoid:
            legs(cr, s * 0.7, p.phase, 2, s * 0.2, c);
            setRgb(cr, c);
            roundedRect(cr, -s * 0.11, -s * 0.2, s * 0.22, s * 0.26, s * 0.06);
            cairo_fill(cr);
            ellipse(cr, 0, -s * 0.28, s * 0.1, s * 0.1);
            cairo_fill(cr);
            setRgb(cr, darker(c, 0.4));   // a club or staff
            cairo_set_line_width(cr, s * 0.04);
            cairo_move_to(cr, s * 0.12, -s * 0.05);
            // The lunge is added here on top of the translation already applied, so at mid-attack
            // the tip has moved 0.24 s while the body has moved 0.12 s.
            cairo_line_to(cr, s * 0.24 + lunge, -s * 0.3);
            cairo_stroke(cr);
            eye(cr, s * 0.04, -s * 0.3, s * 0.022);
            break;
        case Silhouette::Brute:
            legs(cr, s * 0.9, p.phase, 2, s * 0.17, c);
            setRgb(cr, c);
            roundedRect(cr, -s * 0.2, -s * 0.25, s * 0.4, s * 0.33, s * 0.1);
            cairo_fill(cr);
            ellipse(cr, s * 0.04, -s * 0.31, s * 0.09, s * 0.08);
            cairo_fill(cr);
            setRgb(cr, darker(c, 0.7));   // arms
            // Both arms share one fill. The line that joins the two ellipses is traced there and
            // back, so it encloses no area, but it would show if this path were stroked. The
            // opposite signs of bob make the arms swing against each other.
            ellipse(cr, -s * 0.22, -s * 0.08 + bob * 3, s * 0.07, s * 0.13);
            ellipse(cr, s * 0.22 + lunge, -s * 0.08 - bob * 3, s * 0.07, s * 0.13);
            cairo_fill(cr);
            eye(cr, s * 0.08, -s * 0.32, s * 0.02);
            break;
        case Silhouette::Bird: {
            double flap = std::sin(p.phase * 2 * kPi);
            setRgb(cr, darker(c, 0.8));
            for (int side : {-1, 1}) {
                cairo_move_to(cr, -s * 0.05, 0);
                // Only the wing tip follows the sign of flap. The control points use its absolute
                // value plus a constant, so the wing still has some body when flap passes through
                // zero.
                cairo_curve_to(cr, -s * 0.1, side * s * 0.2 * (0.4 + 0.6 * std::abs(flap)), -s * 0.25,
                               side * s * 0.38 * (0.3 + 0.7 * std::abs(flap)), -s * 0.3, side * s * 0.4 * flap);
                cairo_line_to(cr, s * 0.08, 0);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            setRgb(cr, c);
            ellipse(cr, 0, 0, s * 0.2, s * 0.08);
            cairo_fill(cr);
            ellipse(cr, s * 0.2, 0, s * 0.07, s * 0.06);
            cairo_fill(cr);
            setRgb(cr, {1, 0.8, 0.2});
            cairo_move_to(cr, s * 0.26, -s * 0.02);
            cairo_line_to(cr, s * 0.34, 0);
            cairo_line_to(cr, s * 0.26, s * 0.02);
            cairo_fill(cr);
            eye(cr, s * 0.22, -s * 0.02, s * 0.018);
            break;
        }
        case Silhouette::Insect:
            setRgb(cr, darker(c, 0.5));
            cairo_set_line_width(cr, s * 0.025);
            for (int i = 0; i < 3; ++i)
                for (int side : {-1, 1}) {
                    // The offset of 2 radians per pair keeps the three pairs of legs out of step.
                    double sw = std::sin(p.phase * 2 * kPi + i * 2) * s * 0.05;
                    cairo_move_to(cr, -s * 0.08 + i * s * 0.08, 0);
                    cairo_line_to(cr, -s * 0.1 + i * s * 0.08 + sw, side * s * 0.2);
                }
            cairo_stroke(cr);
            setRgb(cr, c);
            ellipse(cr, -s * 0.12, 0, s * 0.13, s * 0.09);
            cairo_fill(cr);
            ellipse(cr, s * 0.06, 0, s * 0.07, s * 0.06);
            cairo_fill(cr);
            ellipse(cr, s * 0.16, 0, s * 0.05, s * 0.05);
            cairo_fill(cr);
            eye(cr, s * 0.18, -s * 0.02, s * 0.015);
            break;
        default:
            setRgb(cr, c);
            ellipse(cr, 0, 0, s * 0.25, s * 0.25);
            cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawTowerPart(cairo_t* cr, double w, double h, Rgb c, double phase, const std::string& text) {
    // a crenellated stone body in the family's colour; the phase turns a banner so frames differ
    double bw = w * 0.56, bh = h * 0.62, x = -bw / 2, y = -bh / 2 + h * 0.08;
    setRgb(cr, darker(c, 0.75));
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_fill(cr);
    setRgb(cr, c);
    for (int i = 0; i < 4; ++i) cairo_rectangle(cr, x + i * bw / 3.5, y - h * 0.1, bw / 7, h * 0.1);
    cairo_rectangle(cr, x + bw * 0.08, y + bh * 0.08, bw * 0.84, bh * 0.84);
    cairo_fill(cr);
    setRgb(cr, darker(c, 0.3));
    cairo_set_line_width(cr, std::max(1.0, w * 0.02));
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_stroke(cr);
    cairo_save(cr);
    // Moves the origin to the top of the battlements, so the banner swings about the foot of its
    // pole, by at most 0.5 radians either way.
    cairo_translate(cr, 0, y - h * 0.1);
    cairo_rotate(cr, std::sin(phase * 2 * kPi) * 0.5);
    setRgb(cr, lighter(c, 0.5));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -h * 0.2);
    cairo_line_to(cr, w * 0.16, -h * 0.15);
    cairo_line_to(cr, 0, -h * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
    label(cr, text, 0, y + bh * 0.5, bw * 0.9, std::min(h * 0.2, bw * 0.35), {1, 1, 1});
}

void drawProjectile(cairo_t* cr, double w, double h, Rgb c, double phase) {
    double r = std::min(w, h) * 0.3;
    cairo_save(cr);
    cairo_rotate(cr, phase * 2 * kPi);
    auto g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    Rgb l = lighter(c, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    if (w > h * 1.8) {   // long and thin: an arrow or bolt pointing right
        // The restore drops the rotation, so an arrow keeps pointing right in every frame. The new
        // save pairs with the restore at the end of the function. At h = 20 this branch needs w
        // above 36.
        cairo_restore(cr);
        cairo_save(cr);
        setRgb(cr, c);
        cairo_rectangle(cr, -w * 0.4, -h * 0.12, w * 0.65, h * 0.24);
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.25, -h * 0.35);
        cairo_line_to(cr, w * 0.45, 0);
        cairo_line_to(cr, w * 0.25, h * 0.35);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, r, 0);
        for (int i = 1; i < 10; ++i) {
            // Ten points 36 degrees apart, alternating between r and 0.7 r, make a five-pointed
            // star. A plain disc would look the same at every rotation.
            double rr = i % 2 ? r * 0.7 : r;
            cairo_line_to(cr, rr * std::cos(i * kPi / 5), rr * std::sin(i * kPi / 5));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawBurst(cairo_t* cr, double w, double h, Rgb c, double phase) {
    double R = std::min(w, h) * 0.45;
    // The burst grows as it fades: from a quarter of R at full opacity at phase 0 to the whole of
    // R at opacity 0.3 at phase 1. The rays end at 1.05 r, at most 0.4725 of the shorter side, so
    // they stay inside the frame.
    double r = R * (0.25 + 0.75 * phase);
    double a = 1 - 0.7 * phase;
    auto g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    Rgb l = lighter(c, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, a);
    cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, a * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    ellipse(cr, 0, 0, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, l, a);
    cairo_set_line_width(cr, std::max(1.0, R * 0.06));
    for (int i = 0; i < 8; ++i) {
        double ang = i * kPi / 4 + phase;
        cairo_move_to(cr, std::cos(ang) * r * 0.6, std::sin(ang) * r * 0.6);
        cairo_line_to(cr, std::cos(ang) * r * 1.05, std::sin(ang) * r * 1.05);
    }
    cairo_stroke(cr);
}

void drawGround(cairo_t* cr, double w, double h, Rgb c) {
    setRgb(cr, c, 0.85);
    ellipse(cr, 0, 0, w * 0.45, h * 0.4);
    cairo_fill(cr);
    setRgb(cr, darker(c, 0.6), 0.8);
    for (int i = 0; i < 6; ++i) {
        ellipse(cr, w * 0.3 * std::cos(i * 1.1), h * 0.25 * std::sin(i * 1.7), w * 0.06, h * 0.05);
        cairo_fill(cr);
    }
}

void drawCorpse(cairo_t* cr, double w, double h, Rgb c) {
    setRgb(cr, {0.45, 0.05, 0.05}, 0.6);
    ellipse(cr, 0, h * 0.1, w * 0.35, h * 0.2);
    cairo_fill(cr);
    setRgb(cr, darker(c, 0.6));
    ellipse(cr, 0, 0, w * 0.28, h * 0.14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, std::max(1.0, w * 0.025));
    for (int side : {-1, 1}) {   // crossed-out eye
        double ex = w * 0.15, ey = -h * 0.02, r = w * 0.035;
        cairo_move_to(cr, ex - r, ey - side * r);
        cairo_line_to(cr, ex + r, ey + side * r);
    }
    cairo_stroke(cr);
}

void drawShadow(cairo_t* cr, double w, double h) {
    // a round soft spot stretched to the picture's proportions
    cairo_save(cr);
    // In this scaled space the picture spans -1 to 1 both ways, so the round gradient of radius
    // 0.9 becomes an ellipse reaching 90% of the way to each edge.
    cairo_scale(cr, w / 2, h / 2);
    auto g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 0.9, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawTurret(cairo_t* cr, double w, double h, Rgb c, int facing, bool thrown) {
    double r = std::min(w, h) * 0.3;
    setRgb(cr, darker(c, 0.6));
    ellipse(cr, 0, 0, r, r);
    cairo_fill(cr);
    cairo_save(cr);
    // Here facing counts eighths of a turn clockwise from up, since the arm is drawn towards -y: 2
    // points right and 4 down. This differs from Pose::facing, which counts quarters from the
    // right. Negative values are drawn as 0.
    cairo_rotate(cr, std::max(0, facing) * kPi / 4);
    // the arm points the way the part faces; after a throw it is folded back
    setRgb(cr, lighter(c, 0.3));
    double len = thrown ? r * 0.6 : r * 1.4;
    cairo_rectangle(cr, -r * 0.18, -len, r * 0.36, len);
    cairo_fill(cr);
    cairo_move_to(cr, -r * 0.45, -len);
    cairo_line_to(cr, 0, -len - r * 0.5);
    cairo_line_to(cr, r * 0.45, -len);
    cairo_close_path(cr);
    setRgb(cr, thrown ? Rgb{1, 0.4, 0.2} : Rgb{1, 0.95, 0.5});
    cairo_fill(cr);
    cairo_restore(cr);
    setRgb(cr, c);
    ellipse(cr, 0, 0, r * 0.5, r * 0.5);
    cairo_fill(cr);
}

// Finds the first range holding the frame and reads mode and facing from its name. The two are
// tested separately, so one name can set both. Outside the ranges the whole sheet counts as one
// walking cycle facing right.
Pose poseFor(const SheetLayout& l, int frame /*0-based*/) {
    Pose p;
    const SheetLayout::Range* in = nullptr;
    for (auto& r : l.ranges)
        if (frame + 1 >= r.start && frame + 1 < r.start + r.count) { in = &r; break; }
    // Range starts are 1-based and frame is 0-based, hence the - 1 here and the + 1 in the search.
    int start = in ? in->start - 1 : 0, count = in ? in->count : l.frameCount;
    // Dividing by count leaves the last frame short of 1, so a loop does not show the same pose
    // twice. In a range with start 5 and count 4, frame 6 gives (6 - 4) / 4 = 0.5.
    p.phase = count > 1 ? double(frame - start) / count : 0;
    if (in) {
        const std::string& n = in->name;
        if (contains(n, {"muer", "death", "die", "dead"})) p.mode = Pose::Death;
        else if (contains(n, {"ataq", "attack", "dispar", "fire", "lanz"})) p.mode = Pose::Attack;
        else if (contains(n, {"quiet", "idle", "parad"})) p.mode = Pose::Idle;
        if (contains(n, {"abaj", "down"})) p.facing = 1;
        else if (contains(n, {"izq", "left"})) p.facing = 2;
        else if (contains(n, {"arri", "up"})) p.facing = 3;
        // A death does not loop, so it is rescaled to end at exactly 1, the fully fallen pose.
        // With count 4 the phases are 0, 1/3, 2/3 and 1.
        if (p.mode == Pose::Death && count > 1) p.phase = double(frame - start) / (count - 1);
    }
    return p;
}

void drawFrame(cairo_t* cr, const AssetEntry& e, int frame, double fw, double fh) {
    const SheetLayout& l = e.sheet;
    Pose p = poseFor(l, frame);
    double s = std::min(fw, fh);
    const bool tall = e.silhouette == Silhouette::Humanoid || e.silhouette == Silhouette::Brute;
    // Upright figures use little of their width, so they may be drawn larger than a narrow frame
    // would suggest: in a 40 x 60 frame the unit size is 50 instead of 40, and never more than the
    // height.
    double unit = tall ? std::min(fw * 1.25, fh) : s;
    cairo_save(cr);
    cairo_translate(cr, fw / 2, fh / 2);
    switch (e.silhouette) {
        case Silhouette::Quadruped:
        case Silhouette::Humanoid:
        case Silhouette::Brute:
        case Silhouette::Bird:
        case Silhouette::Insect:
            // soft shadow grounds the creature
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
            ellipse(cr, 0, unit * 0.3, unit * 0.28, unit * 0.07);
            cairo_fill(cr);
            drawUnit(cr, e.silhouette, unit, e.colour, p);
            break;
        case Silhouette::Tower: drawTowerPart(cr, fw, fh, e.colour, p.phase, shortLabel(e.label, 6)); break;
        case Silhouette::Projectile: drawProjectile(cr, fw, fh, e.colour, p.phase); break;
        // A burst ignores the named ranges and runs once over the whole sheet, so the last frame
        // has phase 1. A single picture shows the middle of the blast.
        case Silhouette::Burst: drawBurst(cr, fw, fh, e.colour, l.frameCount > 1 ? double(frame) / (l.frameCount - 1) : 0.5); break;
        case Silhouette::Ground: drawGround(cr, fw, fh, e.colour); break;
        case Silhouette::Corpse: drawCorpse(cr, fw, fh, e.colour); break;
        case Silhouette::Shadow: drawShadow(cr, fw, fh); break;
        case Silhouette::Turret: drawTurret(cr, fw, fh, e.colour, e.facing, e.thrown); break;
        // drawPlate works from the top left corner, so the move to the centre is undone first.
        default: cairo_translate(cr, -fw / 2, -fh / 2); drawPlate(cr, int(fw), int(fh), e.colour, e.label);
    }
    cairo_restore(cr);
    // frame number and a short name, so a wrong frame shows at a glance
    if (l.frameCount > 1 && s >= 40) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, std::max(8.0, s * 0.13));
        std::string n = std::to_string(frame + 1);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, n.c_str(), &ext);
        // The restore has put the origin back at the frame's top left corner. The number's ink
        // ends 0.05 s from the right edge: with fw and s at 100, width 12 and bearing 1, x is 82
        // and the ink covers 83 to 95.
        cairo_move_to(cr, fw - ext.width - s * 0.05 - ext.x_bearing, fh - s * 0.05);
        cairo_text_path(cr, n.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 0.6);
        cairo_fill(cr);
    }
    if (s >= 48 && e.silhouette != Silhouette::Tower && e.silhouette != Silhouette::Shadow)
        label(cr, shortLabel(e.label, 8), fw / 2, s * 0.08, fw * 0.9, s * 0.12, {1, 1, 1});
}

}  // namespace

// The caller owns the returned surface and must release it with cairo_surface_destroy. An entry's
// own painter is preferred to the silhouette drawing: paintFrame in sheets, and paintFrame, then
// paint, in single pictures.
cairo_surface_t* drawAsset(const AssetEntry& e) {
    int w = std::max(1, e.width), h = std::max(1, e.height);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    if (e.kind == AssetKind::Sheet) {
        int cols = e.sheet.columns();
        for (int f = 0; f < e.sheet.frameCount; ++f) {
            cairo_save(cr);
            // Frames fill the sheet row by row. With 4 columns and 32 x 32 frames, frame 6 lands
            // in column 2 of row 1, at (64, 32).
            cairo_rectangle(cr, (f % cols) * e.sheet.frameWidth, (f / cols) * e.sheet.frameHeight, e.sheet.frameWidth,
                            e.sheet.frameHeight);
            // The clip keeps oversized drawing out of the neighbouring frames. A clip can only be
            // narrowed, so the save and restore around each frame are needed to open the next
            // cell.
            cairo_clip(cr);
            cairo_translate(cr, (f % cols) * e.sheet.frameWidth, (f / cols) * e.sheet.frameHeight);
            if (e.paintFrame) e.paintFrame(cr, f, e.sheet.frameWidth, e.sheet.frameHeight);
            else drawFrame(cr, e, f, e.sheet.frameWidth, e.sheet.frameHeight);
            cairo_restore(cr);
        }
    } else if (e.paintFrame) {
        e.paintFrame(cr, 0, w, h);
    } else if (e.paint) {
        e.paint(cr, w, h);
    } else {
        switch (e.silhouette) {
            case Silhouette::Backdrop: drawBackdrop(cr, w, h, e.colour, e.label); break;
            case Silhouette::StudioLogo: drawStudioLogo(cr, w, h, e.colour, e.label); break;
            case Silhouette::Title: drawTitle(cr, w, h, e.colour, e.label); break;
            case Silhouette::Blur: drawBlur(cr, w, h, e.colour, e.label); break;
            case Silhouette::Map: drawMap(cr, w, h, e.colour, e.label); break;
            case Silhouette::Plate: drawPlate(cr, w, h, e.colour, e.label); break;
            default: {
                // a single-frame unit picture
                AssetEntry one = e;
                // One frame and no ranges make poseFor return the resting pose, and drawFrame
                // leaves out the frame number. The copy is needed because the entry is const.
                one.sheet = SheetLayout{w, h, 1, {}};
                drawFrame(cr, one, 0, w, h);
            }
        }
    }
    cairo_destroy(cr);
    // Finishes pending drawing, so that the caller can read the pixels directly.
    cairo_surface_flush(surf);
    return surf;
}

}  // namespace assetgen
