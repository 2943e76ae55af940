// The campaign slots, the level select and its loadout carousel, the upgrade tree, the skirmish
// setup, the academy and the credits: hand-painted with Cairo in the menus' parchment, stone
// and gold. Sizes are in menu design units (900 x 600), which is how the screens show them.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {

namespace {

const Rgb kMadera = rgb(92, 58, 30);
const Rgb kNoche = rgb(22, 20, 30);

// Multiplies the three channels by f, so the hue stays and zero stays zero; an f below 1 darkens.
// Used here for rims, shadows and the lower end of gradients.
Rgb oscuro(Rgb c, double f = 0.6) { return {c.r * f, c.g * f, c.b * f}; }
// Blends towards white instead of scaling, so even black gets lighter, which a multiplication
// could not do. A larger t gives a paler result.
Rgb claro(Rgb c, double t = 0.4) { return mix(c, {1, 1, 1}, t); }

// A small stable pseudo-random sequence for textures.
struct Azar {
    // The whole state of the sequence, set by the caller as the seed. The same seed repeats the
    // same numbers, and each picture starts its own instance, so pictures do not disturb one
    // another.
    std::uint32_t s;
    // One step of a linear congruential generator; the 32-bit unsigned arithmetic wraps by
    // definition. The low 8 bits are dropped and the other 24 are divided by 2^24, so the result
    // is at least 0 and below 1. From s = 0 the first state is 1013904223, shifted to 3960563,
    // which returns about 0.236. Every call moves the state on, so adding or removing one call
    // changes all the values drawn after it.
    double operator()() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24);
    }
};

// Stone wall texture over the whole picture.
void piedra(cairo_t* cr, int w, int h, Rgb base, std::uint32_t semilla = 7) {
    // The base colour covers everything first. It remains visible as the joints, because each
    // block is drawn 2 units inside its cell on every side.
    setRgb(cr, base);
    cairo_paint(cr);
    Azar r{semilla};
    const double alto = 38;
    // Rows are 38 high and continue until one starts at or below h: for h = 600 the last is row
    // 15, starting at 570 and running past the edge.
    for (int fila = 0; fila * alto < h; ++fila) {
        // Odd rows begin 35 units left of the picture, so their vertical joints do not line up
        // with those of the even rows, and no gap opens at the left edge.
        double x = (fila % 2) * -35.0;
        while (x < w) {
            // Blocks are 60 to 110 wide. The lower limit also guarantees that x advances and the
            // loop ends. Each block takes three random numbers: its width, whether it goes darker
            // or lighter, and by how much (5 to 13 percent).
            const double largo = 60 + r() * 50;
            roundedRect(cr, x + 2, fila * alto + 2, largo - 4, alto - 4, 5);
            setRgb(cr, mix(base, r() < 0.5 ? Rgb{0, 0, 0} : Rgb{1, 1, 1}, 0.05 + r() * 0.08));
            cairo_fill_preserve(cr);
            strokeRound(cr, oscuro(base, 0.55), 1.5, 0.8);
            x += largo;
        }
    }
}

// Darkens towards the edges with a radial gradient painted over the whole surface, so it belongs
// after whatever it should shade. At 900 x 600 the clear centre has radius 210 and full strength
// would come at 675; a corner is about 541 away, so it gets roughly 0.71 of fuerza. What is drawn
// afterwards, such as panels and frames, keeps its full brightness.
void vineta(cairo_t* cr, int w, int h, double fuerza = 0.7) {
    auto p = cairo_pattern_create_radial(w / 2.0, h / 2.0, std::min(w, h) * 0.35, w / 2.0, h / 2.0, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, fuerza);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern once it is the source, so the local one
    // is released here; without this each call would leak a pattern.
    cairo_pattern_destroy(p);
}

// A bevelled gold frame on the rectangle.
void marcoOro(cairo_t* cr, double x, double y, double w, double h, double grosor, double radio = 8) {
    // Two nested rectangles in one path. With the even-odd rule the inner one counts as a hole, so
    // the gradient fills just a band of width grosor and the middle stays as it was. This lets a
    // frame be laid over finished panels or left transparent inside.
    roundedRect(cr, x, y, w, h, radio);
    roundedRect(cr, x + grosor, y + grosor, w - 2 * grosor, h - 2 * grosor, std::max(1.0, radio - grosor / 2));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, y, y + h, claro(kOro, 0.35), kOroOscuro);
    // The ring's path is still pending after the gradient fill and is dropped here, or it would
    // join the outline that follows. The fill rule goes back to winding because it is context
    // state and would change later fills by the callers.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radio);
    strokeRound(cr, rgb(60, 40, 10), 1.5);
    // The inner outline sits half a unit towards the band. The radius is kept at 1 or more, since
    // radio - grosor / 2 can reach zero or below with a thick frame.
    roundedRect(cr, x + grosor - 0.5, y + grosor - 0.5, w - 2 * grosor + 1, h - 2 * grosor + 1, std::max(1.0, radio - grosor / 2));
    strokeRound(cr, rgb(60, 40, 10), 1.2);
}

// A raised plate: the body of most buttons.
void placa(cairo_t* cr, double x, double y, double w, double h, Rgb c, double radio = 12) {
    // The shadow comes first. The body is 4 units shorter than h, so the shadow shows as a strip
    // below it and the whole plate still ends at y + h. Callers can therefore pass the full
    // picture size.
    roundedRect(cr, x + 2, y + 4, w - 4, h - 4, radio);
    setRgb(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    roundedRect(cr, x, y, w - 2, h - 4, radio);
    fillVertical(cr, y, y + h, claro(c, 0.25), oscuro(c, 0.7));
    strokeRound(cr, oscuro(c, 0.35), 2);
    // A faint white sheen over the upper 42 percent of the body, drawn last so that it lies over
    // the gradient and inside the rim.
    roundedRect(cr, x + 4, y + 3, w - 10, (h - 4) * 0.42, radio * 0.7);
    setRgb(cr, {1, 1, 1}, 0.13);
    cairo_fill(cr);
}

// Draws a line of text centred on its visible ink, not on its advance width or baseline. The face
// and size must be set before measuring, since the extents depend on both.
void texto(cairo_t* cr, const std::string& t, double cx, double cy, double size, Rgb c, bool negrita = true) {
    cairo_select_font_face(cr, fontFamily().c_str(), CAIRO_FONT_SLANT_NORMAL,
                           negrita ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.c_str(), &e);
    // The bearings are the offset from the text origin to the ink box, so they are subtracted.
    // With width 40, x_bearing 2 and cx 100 the origin is 78 and the ink covers 80 to 120. With
    // height 20, y_bearing -20 and cy 50 the baseline is 60 and the ink covers 40 to 60.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, t.c_str());
    setRgb(cr, {0, 0, 0}, 0.8);
    cairo_set_line_width(cr, size / 8);
    // The dark outline is stroked before the fill and keeps the path. The fill then covers the
    // inner half of the stroke, so letters keep their shape and show a rim of size / 16.
    cairo_stroke_preserve(cr);
    setRgb(cr, c);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- pictograms
// Each draws in a box of side s centred at (0, 0), in colour c.

void iconoArco(cairo_t* cr, double s, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The bow is an arc of about 75.6 degrees to either side of the x axis, so it bulges to the
    // right, the way the arrow points.
    cairo_arc(cr, -s * 0.15, 0, s * 0.38, -kPi * 0.42, kPi * 0.42);
    strokeRound(cr, c, s * 0.08);
    // The string joins the arc's two ends, computed from the same centre, radius and angles.
    // Change the arc and these must change with it, or the string comes loose.
    cairo_move_to(cr, -s * 0.15 + s * 0.38 * std::cos(-kPi * 0.42), s * 0.38 * std::sin(-kPi * 0.42));
    cairo_line_to(cr, -s * 0.15 + s * 0.38 * std::cos(kPi * 0.42), s * 0.38 * std::sin(kPi * 0.42));
    strokeRound(cr, claro(c, 0.6), s * 0.02);
    cairo_move_to(cr, -s * 0.3, 0);
    cairo_line_to(cr, s * 0.36, 0);
    strokeRound(cr, rgb(230, 220, 200), s * 0.035);
    cairo_move_to(cr, s * 0.42, 0);
    cairo_line_to(cr, s * 0.3, -s * 0.06);
    cairo_line_to(cr, s * 0.3, s * 0.06);
    cairo_close_path(cr);
    setRgb(cr, rgb(230, 220, 200));
    cairo_fill(cr);
}

void iconoCatapulta(cairo_t* cr, double s, Rgb c) {
    // Drawn from back to front: frame, wheels, arm, cup, stone. The corner radius of 3 is a fixed
    // length and does not scale with s, unlike the other measures.
    roundedRect(cr, -s * 0.38, s * 0.12, s * 0.76, s * 0.14, 3);
    setRgb(cr, c);
    cairo_fill(cr);
    for (double x : {-0.26, 0.26}) {
        oval(cr, s * x, s * 0.3, s * 0.1, s * 0.1);
        setRgb(cr, oscuro(c, 0.5));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -s * 0.05, s * 0.15);
    cairo_line_to(cr, s * 0.3, -s * 0.32);
    strokeRound(cr, claro(c, 0.2), s * 0.07);
    oval(cr, s * 0.3, -s * 0.34, s * 0.11, s * 0.07);
    setRgb(cr, oscuro(c, 0.5));
    cairo_fill(cr);
    oval(cr, s * 0.3, -s * 0.42, s * 0.08, s * 0.08);
    setRgb(cr, rgb(150, 150, 150));
    cairo_fill(cr);
}

void iconoBallesta(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, 0, s * 0.4);
    cairo_line_to(cr, 0, -s * 0.25);
    strokeRound(cr, c, s * 0.09);
    cairo_move_to(cr, -s * 0.38, -s * 0.02);
    // The limbs curve upwards while the string below dips to y = 0.1 s. Both use the same two end
    // points at 0.38 s from the centre, so they meet at the tips.
    cairo_curve_to(cr, -s * 0.2, -s * 0.24, s * 0.2, -s * 0.24, s * 0.38, -s * 0.02);
    strokeRound(cr, claro(c, 0.3), s * 0.07);
    cairo_move_to(cr, -s * 0.38, -s * 0.02);
    cairo_line_to(cr, 0, s * 0.1);
    cairo_line_to(cr, s * 0.38, -s * 0.02);
    strokeRound(cr, rgb(230, 220, 200), s * 0.02);
    cairo_move_to(cr, 0, -s * 0.42);
    cairo_line_to(cr, -s * 0.06, -s * 0.3);
    cairo_line_to(cr, s * 0.06, -s * 0.3);
    cairo_close_path(cr);
    setRgb(cr, rgb(230, 220, 200));
    cairo_fill(cr);
}

void iconoMagia(cairo_t* cr, double s, Rgb c) {
    // The inner circle of the gradient is moved up and left of the outer one, which places the
    // highlight off centre and makes the flat disc look like a ball.
    auto p = cairo_pattern_create_radial(-s * 0.08, -s * 0.08, s * 0.02, 0, 0, s * 0.34);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.4, claro(c, 0.4).r, claro(c, 0.4).g, claro(c, 0.4).b);
    cairo_pattern_add_color_stop_rgb(p, 1, oscuro(c, 0.5).r, oscuro(c, 0.5).g, oscuro(c, 0.5).b);
    oval(cr, 0, 0, s * 0.32, s * 0.32);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 4; ++k) {
        // The four sparks sit on the diagonals, at 45, 135, 225 and 315 degrees. They start at
        // 0.36 s, just outside the ball's radius of 0.32 s.
        const double a = k * kPi / 2 + kPi / 4;
        cairo_move_to(cr, std::cos(a) * s * 0.36, std::sin(a) * s * 0.36);
        cairo_line_to(cr, std::cos(a) * s * 0.46, std::sin(a) * s * 0.46);
        strokeRound(cr, claro(c, 0.6), s * 0.04);
    }
}

void iconoPinchos(cairo_t* cr, double s, Rgb c) {
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, k * s * 0.17 - s * 0.08, s * 0.3);
        // The spikes shrink away from the middle: k = 0 rises to 0.4 s, k = 1 or -1 to 0.3 s, and
        // k = 2 or -2 to 0.2 s. The gradient covers the tallest one's full span for all five, so
        // short spikes start in its darker part.
        cairo_line_to(cr, k * s * 0.17, -s * (0.2 + 0.1 * (2 - std::abs(k))));
        cairo_line_to(cr, k * s * 0.17 + s * 0.08, s * 0.3);
        cairo_close_path(cr);
        fillVertical(cr, -s * 0.4, s * 0.3, claro(c, 0.5), oscuro(c, 0.6));
        cairo_new_path(cr);
    }
    // The base bar is drawn last, covering the feet of the spikes, which end at 0.3 s, just below
    // its upper edge at 0.28 s.
    roundedRect(cr, -s * 0.45, s * 0.28, s * 0.9, s * 0.12, 3);
    setRgb(cr, oscuro(c, 0.45));
    cairo_fill(cr);
}

void iconoZarzas(cairo_t* cr, double s, Rgb c) {
    for (int k = 0; k < 3; ++k) {
        // Three stems with the same S-curve, each 0.22 s above the one before. The thorns do not
        // follow the curve; they start at one height per stem, close to its middle line.
        cairo_move_to(cr, -s * 0.42, s * (0.25 - k * 0.22));
        cairo_curve_to(cr, -s * 0.1, s * (0.05 - k * 0.22), s * 0.1, s * (0.45 - k * 0.22), s * 0.42, s * (0.2 - k * 0.22));
        strokeRound(cr, c, s * 0.06);
        for (int t = 0; t < 4; ++t) {
            const double x = -s * 0.3 + t * s * 0.2, y = s * (0.22 - k * 0.22);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + s * 0.04, y - s * 0.1);
            strokeRound(cr, claro(c, 0.3), s * 0.025);
        }
    }
}

void iconoCanyon(cairo_t* cr, double s, Rgb c) {
    cairo_save(cr);
    // y grows downwards, so a negative angle of about 26 degrees lifts the muzzle, which is at the
    // right end. The save and restore around it keep the wheel and the caller's drawing from being
    // turned too.
    cairo_rotate(cr, -0.45);
    roundedRect(cr, -s * 0.38, -s * 0.12, s * 0.78, s * 0.24, s * 0.1);
    fillVertical(cr, -s * 0.12, s * 0.12, claro(c, 0.4), oscuro(c, 0.5));
    cairo_new_path(cr);
    oval(cr, s * 0.4, 0, s * 0.05, s * 0.12);
    setRgb(cr, {0, 0, 0});
    cairo_fill(cr);
    cairo_restore(cr);
    // The wheel comes after the barrel so that it hides part of it. It uses a fixed wood colour,
    // so c tints the barrel alone.
    oval(cr, -s * 0.1, s * 0.28, s * 0.15, s * 0.15);
    setRgb(cr, kMadera);
    cairo_fill_preserve(cr);
    strokeRound(cr, oscuro(kMadera, 0.5), s * 0.03);
}

// The colour parameter has no name because the flame has its own fixed colours; it is there to
// match the common pictogram signature. Callers can pass an empty colour.
void iconoLlama(cairo_t* cr, double s, Rgb) {
    cairo_move_to(cr, 0, s * 0.42);
    cairo_curve_to(cr, -s * 0.4, s * 0.35, -s * 0.3, -s * 0.1, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.05, -s * 0.15, s * 0.38, -s * 0.05, s * 0.28, s * 0.2);
    cairo_curve_to(cr, s * 0.22, s * 0.38, s * 0.1, s * 0.42, 0, s * 0.42);
    fillVertical(cr, -s * 0.45, s * 0.42, rgb(255, 230, 90), rgb(220, 60, 20));
    cairo_new_path(cr);
    // The bright core is a second, smaller flame, filled after the outer one and inside its
    // outline.
    cairo_move_to(cr, 0, s * 0.38);
    cairo_curve_to(cr, -s * 0.18, s * 0.3, -s * 0.12, s * 0.05, 0, -s * 0.1);
    cairo_curve_to(cr, s * 0.08, s * 0.1, s * 0.18, s * 0.2, 0, s * 0.38);
    setRgb(cr, rgb(255, 250, 200));
    cairo_fill(cr);
}

void iconoDragon(cairo_t* cr, double s, Rgb c) {
    // The silhouette runs along both wing tops, down the right side to the tail point and back up
    // to its first point. The last curve ends where the path began, which closes the rim without a
    // close call.
    cairo_move_to(cr, -s * 0.42, -s * 0.05);
    cairo_curve_to(cr, -s * 0.2, -s * 0.45, s * 0.05, -s * 0.2, 0, 0);
    cairo_curve_to(cr, s * 0.05, -s * 0.2, s * 0.3, -s * 0.45, s * 0.42, -s * 0.05);
    cairo_curve_to(cr, s * 0.25, -s * 0.05, s * 0.15, s * 0.05, s * 0.08, s * 0.1);
    cairo_line_to(cr, 0, s * 0.42);
    cairo_line_to(cr, -s * 0.08, s * 0.1);
    cairo_curve_to(cr, -s * 0.15, s * 0.05, -s * 0.25, -s * 0.05, -s * 0.42, -s * 0.05);
    fillVertical(cr, -s * 0.4, s * 0.4, claro(c, 0.3), oscuro(c, 0.5));
    strokeRound(cr, oscuro(c, 0.3), s * 0.02);
}

void iconoTrabuco(cairo_t* cr, double s, Rgb c) {
    // Stock and barrel are two thick strokes instead of filled shapes; the black oval at the end
    // of the barrel is the muzzle. The stock keeps the wood colour and c colours the barrel.
    cairo_move_to(cr, -s * 0.4, s * 0.2);
    cairo_line_to(cr, s * 0.25, -s * 0.1);
    strokeRound(cr, kMadera, s * 0.12);
    cairo_move_to(cr, s * 0.18, -s * 0.07);
    cairo_line_to(cr, s * 0.42, -s * 0.22);
    strokeRound(cr, c, s * 0.16);
    oval(cr, s * 0.43, -s * 0.22, s * 0.05, s * 0.1);
    setRgb(cr, {0, 0, 0});
    cairo_fill(cr);
}

void iconoMinigun(cairo_t* cr, double s, Rgb c) {
    for (int k = -1; k <= 1; ++k) {
        roundedRect(cr, -s * 0.35, k * s * 0.12 - s * 0.05, s * 0.78, s * 0.1, s * 0.04);
        // Each barrel gets a gradient over its own height, so each looks round. One gradient
        // across all three would shade them as a single body.
        fillVertical(cr, k * s * 0.12 - s * 0.05, k * s * 0.12 + s * 0.05, claro(c, 0.5), oscuro(c, 0.5));
        cairo_new_path(cr);
    }
    roundedRect(cr, -s * 0.42, -s * 0.22, s * 0.16, s * 0.44, s * 0.05);
    setRgb(cr, oscuro(c, 0.6));
    cairo_fill(cr);
}

void iconoHielo(cairo_t* cr, double s, Rgb c) {
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        // Three full diameters turned by 60 degrees give the six arms. The rotation is undone on
        // each pass, so k * 60 degrees is counted from the upright position and does not add up.
        cairo_rotate(cr, k * kPi / 3);
        cairo_move_to(cr, 0, -s * 0.42);
        cairo_line_to(cr, 0, s * 0.42);
        for (double y : {-0.25, 0.25}) {
            // The outer ends of each small V lie 0.1 further from the centre than its point: -0.35
            // against -0.25 on one side, 0.35 against 0.25 on the other. So the branches open
            // outwards on both ends of the arm.
            cairo_move_to(cr, -s * 0.1, s * (y - (y < 0 ? 0.1 : -0.1)));
            cairo_line_to(cr, 0, s * y);
            cairo_line_to(cr, s * 0.1, s * (y - (y < 0 ? 0.1 : -0.1)));
        }
        strokeRound(cr, claro(c, 0.5), s * 0.06);
        cairo_restore(cr);
    }
}

void iconoRayo(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, s * 0.1, -s * 0.45);
    cairo_line_to(cr, -s * 0.22, s * 0.05);
    cairo_line_to(cr, -s * 0.02, s * 0.05);
    cairo_line_to(cr, -s * 0.12, s * 0.45);
    cairo_line_to(cr, s * 0.24, -s * 0.08);
    cairo_line_to(cr, s * 0.04, -s * 0.08);
    cairo_close_path(cr);
    // The gradient starts pale yellow at the top and ends in c, so the lower tip carries the
    // colour that tells this icon's users apart.
    fillVertical(cr, -s * 0.45, s * 0.45, rgb(255, 255, 200), c);
    strokeRound(cr, oscuro(c, 0.4), s * 0.025);
}

void iconoColmillo(cairo_t* cr, double s, Rgb) {
    cairo_move_to(cr, -s * 0.22, -s * 0.4);
    cairo_curve_to(cr, -s * 0.25, 0, -s * 0.05, s * 0.3, s * 0.15, s * 0.44);
    cairo_curve_to(cr, s * 0.08, s * 0.15, s * 0.2, -s * 0.1, s * 0.22, -s * 0.4);
    cairo_close_path(cr);
    fillVertical(cr, -s * 0.4, s * 0.44, rgb(255, 252, 235), rgb(200, 185, 150));
    strokeRound(cr, rgb(90, 70, 40), s * 0.04);
    // The band at the root is drawn over the tooth and its outline, which hides the flat upper
    // edge of the tooth.
    roundedRect(cr, -s * 0.26, -s * 0.46, s * 0.52, s * 0.1, s * 0.04);
    setRgb(cr, rgb(150, 60, 50));
    cairo_fill(cr);
}

void iconoLibro(cairo_t* cr, double s, Rgb c) {
    roundedRect(cr, -s * 0.38, -s * 0.3, s * 0.76, s * 0.6, s * 0.05);
    fillVertical(cr, -s * 0.3, s * 0.3, claro(c, 0.2), oscuro(c, 0.6));
    strokeRound(cr, oscuro(c, 0.3), s * 0.03);
    // The page lies inside the cover, leaving a rim of the cover colour. The disc on the right
    // half repeats c, so the colour remains readable when the icon is small.
    roundedRect(cr, -s * 0.32, -s * 0.25, s * 0.6, s * 0.5, s * 0.03);
    setRgb(cr, kPergamino);
    cairo_fill(cr);
    cairo_move_to(cr, -s * 0.02, -s * 0.25);
    cairo_line_to(cr, -s * 0.02, s * 0.25);
    strokeRound(cr, oscuro(kPergamino, 0.6), s * 0.02);
    oval(cr, s * 0.14, 0, s * 0.09, s * 0.09);
    setRgb(cr, c);
    cairo_fill(cr);
}

void iconoTorre(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, -s * 0.22, s * 0.42);
    cairo_line_to(cr, -s * 0.17, -s * 0.2);
    cairo_line_to(cr, s * 0.17, -s * 0.2);
    cairo_line_to(cr, s * 0.22, s * 0.42);
    cairo_close_path(cr);
    fillVertical(cr, -s * 0.2, s * 0.42, claro(c, 0.3), oscuro(c, 0.6));
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
        // Three battlements 0.12 s wide at a step of 0.19 s: they start at -0.25, -0.06 and 0.13
        // and the last ends at 0.25, so the row is centred. They reach down to -0.18 s,
        // overlapping the tower's top at -0.2 s, so no gap shows.
        roundedRect(cr, -s * 0.25 + k * s * 0.19, -s * 0.36, s * 0.12, s * 0.18, 1);
        setRgb(cr, claro(c, 0.2));
        cairo_fill(cr);
    }
    roundedRect(cr, -s * 0.05, s * 0.05, s * 0.1, s * 0.16, s * 0.05);
    setRgb(cr, rgb(250, 210, 100));
    cairo_fill(cr);
}

// Hands the work to the shared ghost drawing; this wrapper gives it a function with the pictogram
// signature that the tables can point to.
void iconoHeroe(cairo_t* cr, double s, Rgb c) { fantasma(cr, s, c); }

void iconoMeteoro(cairo_t* cr, double s, Rgb) {
    // The trail goes first and the rock covers its lower end. The trail narrows to a point at the
    // upper right, so the rock seems to fall to the lower left.
    cairo_move_to(cr, s * 0.4, -s * 0.4);
    cairo_line_to(cr, -s * 0.05, s * 0.0);
    cairo_line_to(cr, s * 0.05, s * 0.15);
    cairo_close_path(cr);
    setRgb(cr, rgb(255, 170, 60), 0.7);
    cairo_fill(cr);
    oval(cr, -s * 0.12, s * 0.14, s * 0.22, s * 0.22);
    fillVertical(cr, -s * 0.1, s * 0.36, rgb(200, 90, 40), rgb(80, 30, 20));
    strokeRound(cr, rgb(255, 200, 80), s * 0.03);
}

void iconoMina(cairo_t* cr, double s, Rgb c) {
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // The spikes start at 0.2 s, inside the ball's radius of 0.27 s. The ball is drawn over
        // them, hiding their inner ends.
        cairo_move_to(cr, std::cos(a) * s * 0.2, std::sin(a) * s * 0.2);
        cairo_line_to(cr, std::cos(a) * s * 0.42, std::sin(a) * s * 0.42);
        strokeRound(cr, claro(c, 0.3), s * 0.05);
    }
    oval(cr, 0, 0, s * 0.27, s * 0.27);
    fillVertical(cr, -s * 0.27, s * 0.27, claro(c, 0.3), oscuro(c, 0.4));
    cairo_new_path(cr);
    oval(cr, 0, 0, s * 0.09, s * 0.09);
    setRgb(cr, rgb(255, 240, 160));
    cairo_fill(cr);
}

void iconoReloj(cairo_t* cr, double s, Rgb c) {
    cairo_move_to(cr, -s * 0.26, -s * 0.4);
    cairo_line_to(cr, s * 0.26, -s * 0.4);
    cairo_line_to(cr, s * 0.04, 0);
    cairo_line_to(cr, s * 0.26, s * 0.4);
    cairo_line_to(cr, -s * 0.26, s * 0.4);
    cairo_line_to(cr, -s * 0.04, 0);
    cairo_close_path(cr);
    // The glass is half transparent, so the plate behind shows through it. The path is kept for
    // the outline in the same shape.
    setRgb(cr, claro(c, 0.7), 0.5);
    cairo_fill_preserve(cr);
    strokeRound(cr, oscuro(c, 0.5), s * 0.05);
    cairo_move_to(cr, -s * 0.14, s * 0.38);
    cairo_line_to(cr, 0, s * 0.18);
    cairo_line_to(cr, s * 0.14, s * 0.38);
    cairo_close_path(cr);
    setRgb(cr, rgb(230, 190, 100));
    cairo_fill(cr);
    // The two wooden caps come last and cover the glass's upper and lower edges at 0.4 s.
    for (double y : {-0.42, 0.42}) {
        roundedRect(cr, -s * 0.32, s * y - s * 0.04, s * 0.64, s * 0.08, 2);
        setRgb(cr, kMadera);
        cairo_fill(cr);
    }
}

void iconoCandado(cairo_t* cr, double s, Rgb) {
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. Its ends stop
    // at y = -0.08 s, exactly the top of the body drawn next, which covers their lower part.
    cairo_arc(cr, 0, -s * 0.08, s * 0.2, kPi, 2 * kPi);
    strokeRound(cr, rgb(170, 170, 180), s * 0.09);
    roundedRect(cr, -s * 0.3, -s * 0.08, s * 0.6, s * 0.46, s * 0.07);
    fillVertical(cr, -s * 0.08, s * 0.38, rgb(220, 180, 80), rgb(120, 80, 20));
    strokeRound(cr, rgb(60, 40, 10), s * 0.03);
    oval(cr, 0, s * 0.1, s * 0.06, s * 0.06);
    setRgb(cr, {0, 0, 0});
    cairo_fill(cr);
}

// The spells' own stats icons.
void iconoCantidad(cairo_t* cr, double s, Rgb) {
    for (int k = 0; k < 3; ++k) {
        // The middle coin is raised by 0.22 s because k % 2 is 1 just for k = 1: the heights are
        // 0.1, -0.12 and 0.1 times s. Later coins overlap earlier ones.
        oval(cr, -s * 0.18 + k * s * 0.18, s * 0.1 - (k % 2) * s * 0.22, s * 0.15, s * 0.15);
        fillVertical(cr, -s * 0.3, s * 0.3, rgb(240, 200, 90), rgb(150, 100, 20));
        strokeRound(cr, rgb(70, 45, 10), s * 0.03);
    }
}

using Pictograma = void (*)(cairo_t*, double, Rgb);

// A square icon of side w: a dark round plate with the pictogram on it.
void medallon(cairo_t* cr, int w, int h, Pictograma p, Rgb c, bool placaVisible = true) {
    const double s = std::min(w, h);
    // The origin moves to the centre and is left there on return, with no save and restore.
    // nodoTorre relies on this when it adds its pips; other callers must expect the shifted
    // origin.
    cairo_translate(cr, w / 2.0, h / 2.0);
    if (placaVisible) {
        oval(cr, 0, 0, s * 0.47, s * 0.47);
        auto g = cairo_pattern_create_radial(0, -s * 0.2, s * 0.05, 0, 0, s * 0.5);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.28, 0.26, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.07, 0.1);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        strokeRound(cr, kOro, s * 0.045);
    }
    // The icon box is 0.72 of the smaller side, against a plate 0.94 across, so there is a dark
    // margin between icon and ring.
    p(cr, s * 0.72, c);
}

// A square battle-button icon (the loadout carousel shows these): a framed tile.
void azulejo(cairo_t* cr, int w, int h, Pictograma p, Rgb c) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    fillVertical(cr, 0, h, mix(c, kNoche, 0.55), mix(c, kNoche, 0.85));
    strokeRound(cr, kOro, 3);
    // Unlike medallon, this one puts the origin back, so the caller's coordinates remain valid
    // after the call.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    p(cr, std::min(w, h) * 0.78, c);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- level previews

struct Paisaje {
    // rasgo picks the case in preview's switch, from 0 to 11; another value would draw the ground
    // and road with no special feature. cielo is not a sky area: it is blended into the upper end
    // of the ground gradient.
    Rgb cielo, suelo, camino;
    int rasgo;   // what stands out on the picture
};

void preview(cairo_t* cr, int w, int h, const Paisaje& p, std::uint32_t semilla) {
    // All random choices of one picture come from this single sequence. The features and the road
    // follow the dabs in it, so drawing one more number in a case of the switch also moves that
    // level's road.
    Azar r{semilla};
    // seen from above, slightly tilted: ground gradient
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, mix(p.suelo, p.cielo, 0.35), oscuro(p.suelo, 0.75));
    cairo_new_path(cr);
    // texture dabs
    for (int k = 0; k < 90; ++k) {
        // 90 flat dabs, half as tall as they are wide on the largest scale, each slightly darker
        // or lighter than the ground and half transparent, so overlaps vary the tone.
        oval(cr, r() * w, r() * h, 2 + r() * 6, 1 + r() * 3);
        setRgb(cr, mix(p.suelo, r() < 0.5 ? Rgb{0, 0, 0} : Rgb{1, 1, 1}, 0.2), 0.5);
        cairo_fill(cr);
    }
    // Fills the box with water and scatters 14 short wave lines in it. The waves start inside the
    // box but are 8 long, so one near the right side can run past it.
    auto agua = [&](double x0, double y0, double x1, double y1) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        fillVertical(cr, y0, y1, rgb(70, 150, 200), rgb(30, 80, 140));
        cairo_new_path(cr);
        for (int k = 0; k < 14; ++k) {
            const double x = x0 + r() * (x1 - x0), y = y0 + r() * (y1 - y0);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 8, y);
            strokeRound(cr, {1, 1, 1}, 1, 0.5);
        }
    };
    // A tree seen from above: a flat shadow below the centre, then a round crown over it. t scales
    // everything, with a crown radius of 0.6 t.
    auto arbolito = [&](double x, double y, double t, Rgb c) {
        oval(cr, x, y + t * 0.6, t * 0.7, t * 0.25);
        setRgb(cr, {0, 0, 0}, 0.3);
        cairo_fill(cr);
        oval(cr, x, y, t * 0.6, t * 0.6);
        fillVertical(cr, y - t, y + t, claro(c, 0.2), oscuro(c, 0.6));
        cairo_new_path(cr);
    };
    // The wall begins at y - t / 3, where the roof's base also lies. The roof is 1.2 t wide
    // against a wall of width t, which gives the eaves.
    auto casita = [&](double x, double y, double t, Rgb techo) {
        cairo_rectangle(cr, x - t / 2, y - t / 3, t, t * 0.7);
        setRgb(cr, rgb(200, 185, 150));
        cairo_fill(cr);
        cairo_move_to(cr, x - t * 0.6, y - t / 3);
        cairo_line_to(cr, x, y - t * 0.8);
        cairo_line_to(cr, x + t * 0.6, y - t / 3);
        cairo_close_path(cr);
        setRgb(cr, techo);
        cairo_fill(cr);
    };
    // The feature is painted before the road and the vignette, so the road can cross water or
    // houses and the edges darken evenly over all of it.
    switch (p.rasgo) {
        case 0: agua(0, 0, w, h * 0.3); break;                                  // playa: the sea above
        case 1: for (int k = 0; k < 6; ++k) { oval(cr, r() * w, r() * h, 14 + r() * 14, 7 + r() * 6); setRgb(cr, rgb(60, 110, 120), 0.8); cairo_fill(cr); } break;
        case 2: for (int k = 0; k < 9; ++k) arbolito(r() * w, r() * h, 9 + r() * 6, rgb(40, 80, 40)); break;
        case 3: for (int k = 0; k < 5; ++k) { const double x = r() * w; cairo_move_to(cr, x - 30, h * 0.4); cairo_line_to(cr, x, h * 0.05); cairo_line_to(cr, x + 30, h * 0.4); cairo_close_path(cr); fillVertical(cr, 0, h * 0.4, rgb(235, 235, 240), rgb(100, 100, 110)); cairo_new_path(cr); } break;
        // A dark opening at the upper right and eight small gold dots thrown over the ground.
        case 4: oval(cr, w * 0.8, h * 0.25, 22, 16); setRgb(cr, rgb(15, 10, 5)); cairo_fill(cr); for (int k = 0; k < 8; ++k) { oval(cr, r() * w, r() * h, 3, 3); setRgb(cr, rgb(240, 210, 90)); cairo_fill(cr); } break;
        case 5: for (int k = 0; k < 7; ++k) { cairo_rectangle(cr, r() * w, r() * h, 8, 14 + r() * 14); setRgb(cr, rgb(170, 165, 150)); cairo_fill(cr); } break;
        case 6: for (int k = 0; k < 10; ++k) casita(r() * w, r() * h * 0.8 + 12, 14, rgb(170, 60, 40)); break;
        // The band is 16 high, with teeth 8 wide every 14 units along its top, leaving gaps of 6.
        // The teeth take the source colour set for the band.
        case 7: cairo_rectangle(cr, 0, h * 0.15, w, 16); setRgb(cr, rgb(150, 140, 130)); cairo_fill(cr); for (int k = 0; k < w; k += 14) { cairo_rectangle(cr, k, h * 0.15 - 7, 8, 7); cairo_fill(cr); } break;
        case 8: cairo_rectangle(cr, w * 0.62, h * 0.1, w * 0.3, h * 0.35); setRgb(cr, rgb(120, 110, 100)); cairo_fill(cr); casita(w * 0.77, h * 0.12 + 10, 20, rgb(60, 60, 140)); break;
        // The rectangle and the oval under the even-odd rule clip to the area outside the oval, so
        // the water surrounds a patch of untouched ground. The clip must be reset before the road
        // is drawn, or the road would vanish on the island; the fill rule is restored for the same
        // reason as elsewhere.
        case 9: cairo_rectangle(cr, 0, 0, w, h); { cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD); oval(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.4); } cairo_clip(cr); agua(0, 0, w, h); cairo_reset_clip(cr); cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING); break;
        case 10: arbolito(w * 0.72, h * 0.38, 38, rgb(50, 120, 50)); cairo_rectangle(cr, w * 0.72 - 5, h * 0.38 + 20, 10, 30); setRgb(cr, kMadera); cairo_fill(cr); break;
        // Four columns, 14 apart, and a gable 60 wide across them. The gable has no colour of its
        // own and uses the one left by the columns.
        case 11: for (int k = 0; k < 4; ++k) { cairo_rectangle(cr, w * 0.55 + k * 14, h * 0.12, 8, 36); setRgb(cr, rgb(230, 225, 210)); cairo_fill(cr); } cairo_move_to(cr, w * 0.53, h * 0.12); cairo_line_to(cr, w * 0.53 + 28, h * 0.02); cairo_line_to(cr, w * 0.53 + 56 + 4, h * 0.12); cairo_close_path(cr); cairo_fill(cr); break;
    }
    // the winding road the creatures walk, entry to exit
    cairo_move_to(cr, -10, h * (0.35 + r() * 0.3));
    cairo_curve_to(cr, w * 0.3, h * (0.1 + r() * 0.8), w * 0.6, h * (0.1 + r() * 0.8), w + 10, h * (0.4 + r() * 0.3));
    strokeRound(cr, oscuro(p.camino, 0.7), 15);
    vineta(cr, w, h, 0.45);
}

// Runs parallel to kNiveles: registrar pairs the two by index, so an entry added, removed or moved
// here needs the same change there. tutorial also picks from this table, with a modulus of 12.
const Paisaje kPaisajes[12] = {
    {rgb(150, 200, 230), rgb(225, 205, 140), rgb(200, 170, 110), 0},   // playa
    {rgb(140, 180, 170), rgb(110, 150, 90), rgb(140, 120, 80), 1},     // marisma
    {rgb(90, 120, 90), rgb(60, 90, 50), rgb(100, 80, 50), 2},          // pantano
    {rgb(180, 190, 200), rgb(130, 125, 115), rgb(170, 150, 120), 3},   // paso
    {rgb(120, 100, 80), rgb(110, 85, 60), rgb(80, 60, 40), 4},         // mina
    {rgb(170, 170, 150), rgb(140, 150, 100), rgb(180, 170, 140), 5},   // ruinas
    {rgb(180, 170, 160), rgb(140, 130, 110), rgb(190, 180, 160), 6},   // ciudad
    {rgb(170, 170, 170), rgb(120, 140, 90), rgb(150, 130, 100), 7},    // muro
    {rgb(160, 150, 140), rgb(100, 130, 80), rgb(140, 120, 90), 8},     // fuerte
    {rgb(120, 190, 220), rgb(150, 190, 100), rgb(210, 190, 130), 9},   // isla
    {rgb(150, 190, 130), rgb(80, 140, 60), rgb(120, 100, 60), 10},     // arbol
    {rgb(230, 210, 170), rgb(200, 170, 110), rgb(230, 220, 190), 11},  // templo
};

// These are the file names of the level pictures, without the extension. The index also gives the
// seed of each picture, so reordering changes how the pictures look as well as which landscape
// they show.
const char* const kNiveles[12] = {"playa", "marisma", "pantano", "paso", "mina", "ruinas",
                                  "ciudad", "muro", "fuerte", "isla", "arbol", "templo"};

// ---------------------------------------------------------------- the tower types

struct TipoTorre {
    // Used to build two file names, the tree node and the portrait with an i in front. It must be
    // unique in kTorres and differ from the other names registered under Menu/arbol.
    const char* tipo;
    Pictograma icono;
    Rgb color;
    int rango;   // 1-3: pips under the icon
};

// Grades of one family share icon and colour and differ in rango. tutorial picks entries by
// position, with steps computed modulo 24, so moving rows changes the academy's pictures.
const TipoTorre kTorres[24] = {
    {"arco", iconoArco, rgb(170, 120, 60), 1},       {"arco2", iconoArco, rgb(170, 120, 60), 2},
    {"arco3", iconoArco, rgb(170, 120, 60), 3},      {"pinchos", iconoPinchos, rgb(150, 160, 120), 1},
    {"pinchos2", iconoPinchos, rgb(150, 160, 120), 2}, {"zarzas", iconoZarzas, rgb(90, 150, 60), 1},
    {"catapulta", iconoCatapulta, rgb(150, 110, 70), 1}, {"catapulta2", iconoCatapulta, rgb(150, 110, 70), 2},
    {"catapulta3", iconoCatapulta, rgb(150, 110, 70), 3}, {"canyon", iconoCanyon, rgb(110, 110, 120), 1},
    {"canyon2", iconoCanyon, rgb(110, 110, 120), 2}, {"lanzallamas", iconoLlama, rgb(230, 100, 30), 1},
    {"ballesta", iconoBallesta, rgb(140, 100, 60), 1}, {"tireless", iconoBallesta, rgb(90, 120, 170), 2},
    {"dragon", iconoDragon, rgb(180, 50, 40), 1},    {"trabuco", iconoTrabuco, rgb(120, 120, 130), 1},
    {"minigun", iconoMinigun, rgb(130, 130, 140), 1}, {"magia", iconoMagia, rgb(150, 90, 220), 1},
    {"hielo", iconoHielo, rgb(120, 190, 240), 1},    {"hielo2", iconoHielo, rgb(120, 190, 240), 2},
    {"hielo3", iconoHielo, rgb(120, 190, 240), 3},   {"rayo", iconoRayo, rgb(250, 220, 80), 1},
    {"rayo2", iconoRayo, rgb(250, 220, 80), 2},      {"rayo3", iconoRayo, rgb(250, 220, 80), 3},
};

void pips(cairo_t* cr, double cx, double y, int n, double r) {
    for (int k = 0; k < n; ++k) {
        // Centres the row on cx, with a step of 2.6 r. For n = 3 the offsets are -2.6 r, 0 and 2.6
        // r; for n = 2 they are -1.3 r and 1.3 r. With n = 0 nothing is drawn.
        oval(cr, cx + (k - (n - 1) / 2.0) * r * 2.6, y, r, r);
        setRgb(cr, kOro);
        cairo_fill_preserve(cr);
        strokeRound(cr, kOroOscuro, 1);
    }
}

// ---------------------------------------------------------------- screens

// Parchment panel with a dark border, for text columns and slots.
void pergamino(cairo_t* cr, double x, double y, double w, double h, double a = 1) {
    // The parchment colour is mixed strongly with the night tone, 72 percent at the top and 86 at
    // the bottom, so light text stands out on it. The opacity a applies to the fill; the border is
    // stroked without it.
    roundedRect(cr, x, y, w, h, 10);
    fillVertical(cr, y, y + h, mix(kPergamino, kNoche, 0.72), mix(kPergamino, kNoche, 0.86), a);
    strokeRound(cr, kOroOscuro, 2);
}

void fondoSlots(cairo_t* cr, int w, int h) {
    // Wall and vignette first, then the panels, so the panels are not darkened. The positions are
    // fixed for a picture of 900 x 600 and do not follow w and h.
    piedra(cr, w, h, rgb(54, 50, 58), 11);
    vineta(cr, w, h, 0.75);
    // left column carries the slots; right column the stats and the level picture
    pergamino(cr, 104, 36, 392, 438, 0.55);
    pergamino(cr, 590, 40, 280, 256, 0.85);
    marcoOro(cr, 590, 40, 280, 256, 6);
    // With its border of 10 this frame has an opening of 250 x 166, slightly larger than the 243 x
    // 162 of the shade picture registered as sombra.png.
    marcoOro(cr, 598, 336, 270, 186, 10);
    // torches
    for (double x : {120.0, 560.0}) {
        roundedRect(cr, x - 5, 40, 10, 40, 3);
        setRgb(cr, kMadera);
        cairo_fill(cr);
        cairo_save(cr);
        // The flame is 30 high around y = 30, so its base at about 42.6 overlaps the top of the
        // handle at 40. The origin is restored so the next torch starts from picture coordinates.
        cairo_translate(cr, x, 30);
        iconoLlama(cr, 30, {});
        cairo_restore(cr);
    }
}

void slotGuardado(cairo_t* cr, int w, int h) {
    placa(cr, 0, 0, w, h, rgb(96, 70, 44), 16);
    marcoOro(cr, 4, 2, w - 10, h - 10, 5, 14);
    // A thin half-transparent rule at y = 62, a little below the middle of the 118-high slot,
    // parting it into an upper and a lower area.
    roundedRect(cr, 14, 62, w - 30, 2, 1);
    setRgb(cr, kOro, 0.5);
    cairo_fill(cr);
}

void botonVacio(cairo_t* cr, int w, int h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 16);
    setRgb(cr, {0, 0, 0}, 0.35);
    cairo_fill_preserve(cr);
    // Dashes of 10 with gaps of 8. Cairo copies the array, so the vector may go out of scope; the
    // dash itself stays in the context until the call with a count of 0 turns it off.
    std::vector<double> rayas{10, 8};
    cairo_set_dash(cr, rayas.data(), 2, 0);
    strokeRound(cr, kPergamino, 3, 0.6);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void botonBorrar(cairo_t* cr, int w, int h) {
    oval(cr, w / 2.0, h / 2.0, w * 0.45, h * 0.45);
    fillVertical(cr, 0, h, rgb(200, 60, 50), rgb(110, 20, 20));
    strokeRound(cr, rgb(60, 10, 10), 2);
    for (int k = 0; k < 2; ++k) {
        // k = 0 draws the stroke from upper left to lower right, k = 1 the one from lower left to
        // upper right.
        cairo_move_to(cr, w * 0.32, h * (k ? 0.68 : 0.32));
        cairo_line_to(cr, w * 0.68, h * (k ? 0.32 : 0.68));
        strokeRound(cr, rgb(250, 235, 220), w * 0.12);
    }
}

void librotorresetc(cairo_t* cr, int w, int h) {
    // three icons stacked beside the fangs, spell and tower share texts
    const double ys[3] = {18, 113, 188};
    Pictograma p[3] = {iconoColmillo, iconoLibro, iconoTorre};
    Rgb c[3] = {rgb(240, 230, 200), rgb(120, 60, 160), rgb(130, 130, 140)};
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, ys[k]);
        p[k](cr, 56, c[k]);
        cairo_restore(cr);
    }
    (void)h;
}

void sombraMarco(cairo_t* cr, int w, int h) {
    // Works like vineta but on an empty picture, so the result is a transparent centre with
    // darkening edges, meant to lie over another picture. At 243 x 162 the corners reach about
    // 0.67 opacity.
    auto g = cairo_pattern_create_radial(w / 2.0, h / 2.0, std::min(w, h) * 0.3, w / 2.0, h / 2.0, std::max(w, h) * 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.7);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    strokeRound(cr, {0, 0, 0}, 3, 0.8);
}

void botonBack(cairo_t* cr, int w, int h) {
    // the plate alone, on transparency: it stands on dark walls and light parchment alike
    placa(cr, 3, 3, w - 6, h - 5, rgb(80, 74, 86), 12);
    cairo_move_to(cr, w * 0.22, h * 0.48);
    cairo_line_to(cr, w * 0.48, h * 0.2);
    cairo_line_to(cr, w * 0.48, h * 0.36);
    cairo_line_to(cr, w * 0.78, h * 0.36);
    cairo_line_to(cr, w * 0.78, h * 0.6);
    cairo_line_to(cr, w * 0.48, h * 0.6);
    cairo_line_to(cr, w * 0.48, h * 0.76);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.2, h * 0.76, kPergamino, oscuro(kPergamino, 0.7));
    strokeRound(cr, rgb(40, 30, 20), 2);
}

// The level select's background: a carved panel with an opening over the loadout strip.
void fondoNivel(cairo_t* cr, int w, int h) {
    // The opening has to be cut after wall, vignette and panel, because any of them drawn later
    // would fill it again.
    piedra(cr, w, h, rgb(60, 52, 48), 23);
    vineta(cr, w, h, 0.6);
    pergamino(cr, 420, 60, 200, 250, 0.7);
    // the opening: the three loadout places show through it
    roundedRect(cr, 296, 394, 308, 86, 10);
    // With the clear operator the fill erases colour and opacity inside the path instead of
    // painting. The operator is context state, so it is set back to over at once; left on clear,
    // later drawing would erase too. The slide background, at 320 x 96, is larger than this
    // opening of 308 x 86.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void marcoMapa(cairo_t* cr, int w, int h) {
    marcoOro(cr, 0, 0, w, h, 14, 10);
    // The rivets sit 7 units from each edge, the middle of the 14-wide border, one in each corner.
    for (double x : {7.0, w - 7.0})
        for (double y : {7.0, h - 7.0}) {
            oval(cr, x, y, 5, 5);
            setRgb(cr, claro(kOro, 0.5));
            cairo_fill(cr);
        }
}

// A radius of 0.45 h gives nearly half-round ends: 27 at the campaign's height of 60, where the
// body is 56 high. It is registered again at 150 x 46 for the skirmish, so measures here must keep
// following w and h.
void botonDificultad(cairo_t* cr, int w, int h) { placa(cr, 0, 0, w, h, rgb(200, 168, 96), h * 0.45); }

// The chosen difficulty's mark: a glowing gold ring around the button.
void sombraDificultad(cairo_t* cr, int w, int h) {
    // Registered at the same sizes as the difficulty button, so the ring matches its outline. The
    // centre gets just an 18 percent tint, through which the button's label stays readable.
    roundedRect(cr, 3, 3, w - 6, h - 6, h * 0.45);
    strokeRound(cr, rgb(255, 236, 150), 5, 0.9);
    roundedRect(cr, 8, 8, w - 16, h - 16, h * 0.4);
    setRgb(cr, rgb(255, 240, 170), 0.18);
    cairo_fill(cr);
}

void botonPlay(cairo_t* cr, int w, int h) {
    placa(cr, 0, 0, w, h, rgb(70, 130, 60), 18);
    marcoOro(cr, 3, 2, w - 8, h - 8, 5, 16);
}

void slideFondo(cairo_t* cr, int w, int h) {
    roundedRect(cr, 0, 0, w, h, 10);
    fillVertical(cr, 0, h, rgb(30, 26, 34), rgb(12, 10, 16));
    for (int k = 0; k < 3; ++k) {
        // Three faint ovals mark the loadout places, a third of the width apart: at w = 320 their
        // centres are about 53, 160 and 267.
        oval(cr, w / 2.0 + (k - 1) * w / 3.0, h / 2.0, w / 7.0, h * 0.42);
        setRgb(cr, kOro, 0.08);
        cairo_fill(cr);
    }
}

void slideMarco(cairo_t* cr, int w, int h) {
    marcoOro(cr, 0, 0, w, h, 9, 12);
    // arrows hint that the strip turns
    for (int lado = 0; lado < 2; ++lado) {
        // d mirrors the chevron for the right side. The tip's x reduces to x + 2 d: on the left
        // the ends are at 2.5 and the tip at 6.5, on the right they are at w - 2.5 and w - 6.5.
        // All of it fits in the 9-wide border.
        const double x = lado ? w - 4.5 : 4.5, d = lado ? -1 : 1;
        cairo_move_to(cr, x - d * 2, h / 2.0 - 10);
        cairo_line_to(cr, x - d * 2 - d * 0 - d * -4, h / 2.0);
        cairo_line_to(cr, x - d * 2, h / 2.0 + 10);
        strokeRound(cr, rgb(60, 40, 10), 2.5);
    }
}

void botonCategoria(cairo_t* cr, int w, int h, Pictograma p, Rgb c) {
    // Shadow, disc, ring, then icon. The shadow is the same oval 2 units lower, so just a thin
    // crescent of it shows. The icon scales with w alone, which suits the square sizes registered
    // here.
    oval(cr, w / 2.0, h / 2.0 + 2, w * 0.46, h * 0.46);
    setRgb(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    oval(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.46);
    fillVertical(cr, 0, h, rgb(90, 80, 100), rgb(30, 26, 36));
    strokeRound(cr, kOro, 4);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    p(cr, w * 0.66, c);
    cairo_restore(cr);
}

void botonUpgrade(cairo_t* cr, int w, int h) {
    // The colour is left empty because iconoColmillo ignores it. The green arrow is added in
    // picture coordinates, which works because botonCategoria restores the origin.
    botonCategoria(cr, w, h, iconoColmillo, {});
    cairo_move_to(cr, w * 0.7, h * 0.22);
    cairo_line_to(cr, w * 0.84, h * 0.4);
    cairo_line_to(cr, w * 0.56, h * 0.4);
    cairo_close_path(cr);
    setRgb(cr, rgb(120, 230, 100));
    cairo_fill_preserve(cr);
    strokeRound(cr, rgb(20, 60, 10), 1.5);
}

// Upgrade tree backdrops: vines between the nine places of the tower tree.
void arbolTorres(cairo_t* cr, int w, int h) {
    piedra(cr, w, h, rgb(46, 52, 44), 31);
    vineta(cr, w, h, 0.7);
    // Node positions, numbered from 1 as in uniones; element 0 fills the place so that the numbers
    // can be used as indices directly. Both arrays must have an entry for every number used in
    // uniones.
    const double px[10] = {0, 113, 226, 226, 342, 342, 452, 452, 342, 342};
    const double py[10] = {0, 231, 154, 313, 154, 313, 154, 313, 268, 363};
    const int uniones[][2] = {{1, 2}, {1, 3}, {2, 4}, {3, 8}, {3, 9}, {2, 5}, {3, 5}, {4, 6}, {5, 7}};
    for (auto& u : uniones) {
        cairo_move_to(cr, px[u[0]], py[u[0]]);
        // The control points lie halfway in x, each at the height of its own end, so a vine leaves
        // and arrives horizontally. For {1, 2} it runs from (113, 231) to (226, 154) with controls
        // (169.5, 231) and (169.5, 154).
        cairo_curve_to(cr, (px[u[0]] + px[u[1]]) / 2, py[u[0]], (px[u[0]] + px[u[1]]) / 2, py[u[1]], px[u[1]], py[u[1]]);
        strokeRound(cr, rgb(30, 60, 25), 12, 0.9);
        // The same curve is built again because the first stroke used up the path. The thin light
        // line over the wide dark one gives the vine its rounded look.
        cairo_move_to(cr, px[u[0]], py[u[0]]);
        cairo_curve_to(cr, (px[u[0]] + px[u[1]]) / 2, py[u[0]], (px[u[0]] + px[u[1]]) / 2, py[u[1]], px[u[1]], py[u[1]]);
        strokeRound(cr, rgb(90, 140, 60), 4, 0.8);
    }
    pergamino(cr, 610, 30, 270, 470, 0.8);
    marcoOro(cr, 610, 30, 270, 470, 5);
    pergamino(cr, 140, 470, 380, 100, 0.6);
}

void arbolMagias(cairo_t* cr, int w, int h) {
    piedra(cr, w, h, rgb(44, 42, 60), 37);
    vineta(cr, w, h, 0.7);
    const double xs[4] = {139, 245, 350, 457};
    // One vertical line per column from y = 450 up to 80, a wide dark groove first and a thin
    // violet thread in it.
    for (double x : xs) {
        cairo_move_to(cr, x, 450);
        cairo_line_to(cr, x, 80);
        strokeRound(cr, rgb(20, 18, 30), 16, 0.9);
        cairo_move_to(cr, x, 450);
        cairo_line_to(cr, x, 80);
        strokeRound(cr, rgb(130, 110, 200), 3, 0.6);
    }
    pergamino(cr, 610, 30, 270, 470, 0.8);
    marcoOro(cr, 610, 30, 270, 470, 5);
}

void marcoTorres(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 12);
    // Same hole technique as marcoOro: the middle stays transparent, so the frame can be laid over
    // a node.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 9, 9, w - 18, h - 18, 8);
    fillVertical(cr, 0, h, claro(kOro, 0.3), kOroOscuro);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void brillo(cairo_t* cr, int w, int h, Rgb c) {
    // The glow fades to zero opacity at half the smaller side, so it ends inside the picture and
    // shows no square edge. The three stops share one colour and differ just in opacity, which
    // avoids a dark fringe.
    auto g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, std::min(w, h) / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void botonComprar(cairo_t* cr, int w, int h) {
    placa(cr, 0, 0, w, h, rgb(60, 140, 70), 16);
    marcoOro(cr, 3, 2, w - 8, h - 8, 4, 14);
}

void nodoTorre(cairo_t* cr, int w, int h, const TipoTorre& t) {
    medallon(cr, w, h, t.icono, t.color);
    // Placed with (0, 0) as the centre, because medallon has moved the origin there. At 66 x 66
    // the pips have a radius of about 3 and sit 22 below the middle.
    pips(cr, 0, h * 0.34, t.rango, w * 0.045);
}

void retratoTorre(cairo_t* cr, int w, int h, const TipoTorre& t) {
    // From here on all coordinates are relative to the centre, including the pips at the end. The
    // inner save and restore pairs undo just the offsets of the tower and its weapon.
    cairo_translate(cr, w / 2.0, h / 2.0);
    oval(cr, 0, 0, w * 0.48, h * 0.48);
    auto g = cairo_pattern_create_radial(0, -h * 0.15, 5, 0, 0, w * 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, claro(t.color, 0.5).r, claro(t.color, 0.5).g, claro(t.color, 0.5).b);
    cairo_pattern_add_color_stop_rgb(g, 1, oscuro(t.color, 0.3).r, oscuro(t.color, 0.3).g, oscuro(t.color, 0.3).b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeRound(cr, kOro, 6);
    // the tower standing, its weapon on top
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.18);
    iconoTorre(cr, w * 0.55, rgb(140, 130, 120));
    cairo_restore(cr);
    cairo_save(cr);
    // The weapon goes 0.18 h above the centre and the tower as much below. It is drawn second, so
    // it covers the battlements instead of standing behind them.
    cairo_translate(cr, 0, -h * 0.18);
    t.icono(cr, w * 0.45, t.color);
    cairo_restore(cr);
    pips(cr, 0, h * 0.4, t.rango, w * 0.03);
}

void runa(cairo_t* cr, int w, int h, Pictograma p, Rgb c) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // A pointed stone outline symmetric about x = 0, with its widest point just above the middle.
    // Its rim takes a lighter tone of c, so the stone matches the icon on it.
    cairo_move_to(cr, 0, -h * 0.47);
    cairo_line_to(cr, w * 0.4, -h * 0.1);
    cairo_line_to(cr, w * 0.3, h * 0.44);
    cairo_line_to(cr, -w * 0.3, h * 0.44);
    cairo_line_to(cr, -w * 0.4, -h * 0.1);
    cairo_close_path(cr);
    fillVertical(cr, -h * 0.47, h * 0.44, rgb(110, 105, 115), rgb(45, 42, 50));
    strokeRound(cr, mix(c, {1, 1, 1}, 0.3), 4);
    brillo(cr, 0, 0, c);
    p(cr, w * 0.62, c);
}

// The skirmish setup.
void fondoEscaramuza(cairo_t* cr, int w, int h) {
    piedra(cr, w, h, rgb(62, 46, 42), 41);
    vineta(cr, w, h, 0.65);
    pergamino(cr, 640, 20, 195, 400, 0.7);
    // the survival slider's track
    roundedRect(cr, 712, 98, 84, 24, 12);
    setRgb(cr, {0, 0, 0}, 0.6);
    cairo_fill_preserve(cr);
    strokeRound(cr, kOroOscuro, 2);
    // the opening over the carousel strip
    roundedRect(cr, 155, 158, 294, 84, 10);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void botonSlide(cairo_t* cr, int w, int h) {
    oval(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.46);
    fillVertical(cr, 0, h, claro(kOro, 0.4), kOroOscuro);
    strokeRound(cr, rgb(60, 40, 10), 2);
}

void botonOleada(cairo_t* cr, int w, int h) {
    placa(cr, 0, 0, w, h, rgb(200, 168, 96), 10);
    // the up and down halves on the right
    const double x0 = w - 42;
    roundedRect(cr, x0, 2, 40, h - 6, 6);
    setRgb(cr, rgb(120, 86, 24), 0.6);
    cairo_fill(cr);
    // Both triangles go into one path and are filled together. At h = 46 the upper one has its tip
    // at y = 6 and base at 17, the lower one its tip at 38 and base at 27.
    cairo_move_to(cr, x0 + 20, 6);
    cairo_line_to(cr, x0 + 32, 17);
    cairo_line_to(cr, x0 + 8, 17);
    cairo_close_path(cr);
    cairo_move_to(cr, x0 + 20, h - 8);
    cairo_line_to(cr, x0 + 32, h - 19);
    cairo_line_to(cr, x0 + 8, h - 19);
    cairo_close_path(cr);
    setRgb(cr, kPergamino);
    cairo_fill(cr);
}

void botonRanking(cairo_t* cr, int w, int h) {
    placa(cr, 0, 0, w, h, rgb(80, 74, 86), 14);
    for (int k = 0; k < 3; ++k) {
        // The bars are a podium: 0.38, 0.55 and 0.28 of h from left to right, with the tallest in
        // the middle and in gold. Each starts at 0.8 h minus its own height, so they share one
        // floor.
        const double alto = (k == 1 ? 0.55 : k == 0 ? 0.38 : 0.28) * h;
        roundedRect(cr, w * (0.22 + k * 0.2), h * 0.8 - alto, w * 0.16, alto, 2);
        setRgb(cr, k == 1 ? kOro : claro(kPiedra, 0.5));
        cairo_fill(cr);
    }
}

void mapaEscaramuza(cairo_t* cr, int w, int h) {
    // An old parchment chart of the same land as the campaign map: the sea to the west, the lake
    // in the north, forests and mountains, and the trail between the twelve places; a tab on the
    // left edge to pull it by.
    roundedRect(cr, 0, 0, w, h, 18);
    fillVertical(cr, 0, h, rgb(226, 208, 156), rgb(188, 158, 102));
    cairo_new_path(cr);
    Azar r{53};
    // Seventy large, nearly transparent stains age the paper. They are drawn before the map, and
    // the same sequence goes on to place waves, trees and peaks, so changing this count rearranges
    // those too.
    for (int k = 0; k < 70; ++k) {
        oval(cr, r() * w, r() * h, 10 + r() * 40, 6 + r() * 20);
        setRgb(cr, rgb(150, 120, 70), 0.1);
        cairo_fill(cr);
    }
    // the western sea, with hatched waves
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 340, 0);
    cairo_curve_to(cr, 300, 150, 420, 260, 400, 360);
    cairo_curve_to(cr, 380, 470, 480, 560, 560, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setRgb(cr, rgb(96, 140, 150), 0.55);
    cairo_fill_preserve(cr);
    strokeRound(cr, rgb(70, 60, 40), 2.5);
    for (int k = 0; k < 26; ++k) {
        const double x = 60 + r() * 260, y = 30 + r() * 540;
        // North of y = 300 waves beyond x = 300 are skipped, which keeps them off the shore where
        // the coast bends west. Both coordinates were already drawn, so a skip does not shift the
        // numbers for the next wave.
        if (x > 300 && y < 300) continue;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 5, x + 12, y - 5, x + 18, y);
        strokeRound(cr, rgb(60, 90, 100), 1.5, 0.7);
    }
    // the northern lake
    oval(cr, 600, 90, 115, 55);
    setRgb(cr, rgb(96, 140, 150), 0.55);
    cairo_fill_preserve(cr);
    strokeRound(cr, rgb(70, 60, 40), 2);
    // forests: little round trees
    const double bosques[][3] = {{470, 300, 14}, {760, 140, 16}, {540, 230, 8}};
    for (auto& b : bosques)
        for (int k = 0; k < b[2]; ++k) {
            const double x = b[0] + (r() - 0.5) * 120, y = b[1] + (r() - 0.5) * 90;
            oval(cr, x, y, 7, 7);
            setRgb(cr, rgb(90, 120, 60), 0.85);
            cairo_fill_preserve(cr);
            strokeRound(cr, rgb(50, 60, 30), 1.2);
        }
    // mountains along the east
    for (int k = 0; k < 9; ++k) {
        // The range zigzags through three columns, 30 apart, while y grows by 42 a step. It runs
        // from north to south, so a lower peak overlaps the one above it.
        const double x = 790 + (k % 3) * 30 + r() * 12, y = 180 + k * 42 + r() * 10;
        cairo_move_to(cr, x - 18, y + 10);
        cairo_line_to(cr, x, y - 14);
        cairo_line_to(cr, x + 18, y + 10);
        // The outline is left open at the foot: filling closes the shape by itself, but the stroke
        // draws just the two slopes, so the mountain has no base line.
        setRgb(cr, rgb(160, 130, 90), 0.8);
        cairo_fill_preserve(cr);
        strokeRound(cr, rgb(80, 60, 30), 1.8);
        cairo_move_to(cr, x - 6, y - 6);
        cairo_line_to(cr, x, y - 14);
        cairo_line_to(cr, x + 6, y - 6);
        strokeRound(cr, rgb(250, 245, 230), 2);
    }
    // the trail, dashed, through the places in campaign order
    const double lugares[12][2] = {{538, 459}, {603, 473}, {741, 416}, {832, 304}, {754, 298}, {697, 244},
                                   {604, 264}, {422, 188}, {539, 171}, {569, 94},  {685, 109}, {834, 57}};
    cairo_move_to(cr, lugares[0][0], lugares[0][1]);
    for (int k = 1; k < 12; ++k) cairo_line_to(cr, lugares[k][0], lugares[k][1]);
    std::vector<double> rayas{8, 7};
    cairo_set_dash(cr, rayas.data(), 2, 0);
    strokeRound(cr, rgb(120, 50, 30), 2.5, 0.8);
    cairo_set_dash(cr, nullptr, 0, 0);
    // a compass rose in the sea
    cairo_save(cr);
    cairo_translate(cr, 160, 130);
    for (int k = 0; k < 4; ++k) {
        // The turns add up inside the loop: 90, 180, 270 and finally 360 degrees. So at k = 3 the
        // needle points up again, and that is the one painted red.
        cairo_rotate(cr, kPi / 2);
        cairo_move_to(cr, 0, -46);
        cairo_line_to(cr, 8, 0);
        cairo_line_to(cr, -8, 0);
        cairo_close_path(cr);
        setRgb(cr, k == 3 ? rgb(150, 40, 30) : rgb(90, 70, 40), 0.9);
        cairo_fill(cr);
    }
    oval(cr, 0, 0, 30, 30);
    strokeRound(cr, rgb(90, 70, 40), 1.5);
    cairo_restore(cr);
    // the tab the player pulls
    roundedRect(cr, 4, h / 2.0 - 70, 46, 140, 12);
    fillVertical(cr, h / 2.0 - 70, h / 2.0 + 70, rgb(140, 60, 40), rgb(80, 30, 20));
    strokeRound(cr, kOro, 3);
    for (int k = -1; k <= 1; ++k) {
        // Three chevrons pointing left, 22 apart and centred on the tab's height.
        cairo_move_to(cr, 34, h / 2.0 + k * 22 - 10);
        cairo_line_to(cr, 20, h / 2.0 + k * 22);
        cairo_line_to(cr, 34, h / 2.0 + k * 22 + 10);
        strokeRound(cr, kPergamino, 3);
    }
    // The outer edge is drawn at the very end, so sea, stains and tab do not cover it.
    roundedRect(cr, 1, 1, w - 2, h - 2, 18);
    strokeRound(cr, rgb(90, 60, 30), 3);
}

void selector(cairo_t* cr, int w, int h) {
    brillo(cr, w, h, rgb(255, 230, 120));
    oval(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.42);
    strokeRound(cr, rgb(255, 245, 200), 3);
}

// Academy pictures: little scenes of play, each showing what its paragraph explains.
void tutorial(cairo_t* cr, int w, int h, int n) {
    // 5 and 12 share no factor, so n from 1 to 12 gives twelve different landscapes: n = 1 takes
    // index 5, n = 2 index 10, n = 3 index 3.
    const Paisaje& p = kPaisajes[(n * 5) % 12];
    preview(cr, w, h, p, 100 + n);
    Azar r{static_cast<std::uint32_t>(200 + n)};
    cairo_save(cr);
    switch (n) {
        case 1: case 2: case 3: case 4: {
            // a maze of towers on a grid
            for (int i = 0; i < w; i += 40) { cairo_move_to(cr, i, 0); cairo_line_to(cr, i, h); }
            for (int j = 0; j < h; j += 40) { cairo_move_to(cr, 0, j); cairo_line_to(cr, w, j); }
            strokeRound(cr, {1, 1, 1}, 1, 0.18);
            // From 8 icons for n = 1 to 14 for n = 4. The steps of 7 modulo 24 do not repeat a
            // tower type within one picture.
            for (int k = 0; k < 6 + n * 2; ++k) {
                cairo_save(cr);
                // Snaps to the middle of a 40-unit cell. w / 40 is a whole-number division, so at
                // 560 the column is 0 to 13 and x is 20 to 540. Two icons can fall on the same
                // cell, in which case the later one is on top.
                cairo_translate(cr, 20 + 40 * int(r() * (w / 40)), 20 + 40 * int(r() * (h / 40)));
                kTorres[(k * 7 + n) % 24].icono(cr, 34, kTorres[(k * 7 + n) % 24].color);
                cairo_restore(cr);
            }
            break;
        }
        case 5: case 6: case 7: case 8: {
            cairo_translate(cr, w / 2.0, h / 2.0);
            // The product is taken before the modulus: n = 5, 6, 7 and 8 give indices 0, 6, 12 and
            // 18, which are arco, catapulta, ballesta and hielo.
            const TipoTorre& t = kTorres[(n - 5) * 6 % 24];
            oval(cr, 0, 0, h * 0.42, h * 0.42);
            setRgb(cr, {0, 0, 0}, 0.35);
            cairo_fill(cr);
            iconoTorre(cr, h * 0.5, rgb(140, 130, 120));
            cairo_translate(cr, 0, -h * 0.22);
            t.icono(cr, h * 0.35, t.color);
            break;
        }
        default: {
            Pictograma sp[4] = {iconoHeroe, iconoMeteoro, iconoMina, iconoReloj};
            Rgb sc[4] = {rgb(150, 200, 255), rgb(220, 100, 40), rgb(140, 90, 200), rgb(200, 170, 90)};
            cairo_translate(cr, w / 2.0, h / 2.0);
            // the traced shape and the spell it loads
            cairo_move_to(cr, -w * 0.3, h * 0.2);
            cairo_curve_to(cr, -w * 0.1, -h * 0.35, w * 0.1, h * 0.35, w * 0.3, -h * 0.2);
            strokeRound(cr, rgb(255, 240, 160), 6, 0.9);
            // registrar passes n up to 12, so this branch sees 9 to 12 and the index is 0 to 3. A
            // value below 9 arriving here could make the index negative.
            sp[(n - 9) % 4](cr, h * 0.5, sc[(n - 9) % 4]);
            break;
        }
    }
    // Undoes the shift to the centre made by the later cases, so the gold border is drawn in
    // picture coordinates for each of them.
    cairo_restore(cr);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
    strokeRound(cr, kOro, 3);
}

void logoEquipo(cairo_t* cr, int w, int h) {
    // a shield with a tower: the maker's mark
    cairo_save(cr);
    // The shield occupies a square of side h on the left. The two texts are centred in the rest:
    // at 260 x 70 that is x = 165.
    cairo_translate(cr, h * 0.5, h / 2.0);
    cairo_move_to(cr, -h * 0.36, -h * 0.42);
    cairo_line_to(cr, h * 0.36, -h * 0.42);
    cairo_line_to(cr, h * 0.36, 0);
    cairo_curve_to(cr, h * 0.36, h * 0.28, 0, h * 0.46, 0, h * 0.46);
    cairo_curve_to(cr, 0, h * 0.46, -h * 0.36, h * 0.28, -h * 0.36, 0);
    cairo_close_path(cr);
    fillVertical(cr, -h * 0.42, h * 0.46, rgb(170, 50, 40), rgb(80, 20, 20));
    strokeRound(cr, kOro, 4);
    iconoTorre(cr, h * 0.6, rgb(220, 210, 180));
    cairo_restore(cr);
    texto(cr, "BRIMHOLD", h + (w - h) / 2.0, h * 0.36, h * 0.34, kPergamino);
    texto(cr, "team", h + (w - h) / 2.0, h * 0.72, h * 0.24, kOro, false);
}

// A picture entry in design units.
void pintar(Manifest& m, const std::string& path, int w, int h, std::function<void(cairo_t*, int, int)> f) {
    // Adds the entry and stores the painter in it; nothing is drawn here. Since the painter
    // outlives this call, the lambdas passed in must capture what they need by value.
    m.image(path, w, h, kPergamino, Silhouette::Plate).paint = std::move(f);
}

// Lists every picture of these screens with its path, size and painter. The order within a section
// has no effect on the drawing, as each painter starts from its own seed and arguments.
void registrar(Manifest& m) {
    // --- shared buttons of these screens
    {
        // Set up by hand instead of through pintar because it needs the transparency flag as well:
        // the plate does not fill its picture, although the path ends in .jpg.
        AssetEntry& e = m.image("Menu/boton_back_base.jpg", 80, 60, kPergamino, Silhouette::Plate);
        e.paint = botonBack;
        e.transparente = true;
    }

    // --- campaign slots
    pintar(m, "Menu/campanya/menu_base.jpg", 900, 600, fondoSlots);
    pintar(m, "Menu/campanya/slot_guardado.png", 360, 118, slotGuardado);
    pintar(m, "Menu/campanya/boton_vacio.png", 360, 118, botonVacio);
    pintar(m, "Menu/campanya/slot_x_delete.png", 40, 40, botonBorrar);
    pintar(m, "Menu/campanya/librotorresetc.png", 70, 220, librotorresetc);
    pintar(m, "Menu/campanya/sombra.png", 243, 162, sombraMarco);
    for (int k = 0; k < 12; ++k) {
        const Paisaje p = kPaisajes[k];
        // A separate seed for each level, 5, 102, 199 and so on up to 1072, so dabs and roads
        // differ between pictures.
        const auto semilla = static_cast<std::uint32_t>(k * 97 + 5);
        pintar(m, std::string("Menu/campanya/") + kNiveles[k] + ".jpg", 180, 120,
               [p, semilla](cairo_t* cr, int w, int h) { preview(cr, w, h, p, semilla); });
    }

    // --- level select and its carousel
    pintar(m, "Menu/campanya/fondo.png", 900, 600, fondoNivel);
    pintar(m, "Menu/campanya/marcomapa.png", 212, 152, marcoMapa);
    pintar(m, "Menu/campanya/botondificultad.png", 180, 60, botonDificultad);
    pintar(m, "Menu/campanya/sombradificultad.png", 180, 60, sombraDificultad);
    pintar(m, "Menu/campanya/botonplay.png", 210, 120, botonPlay);
    pintar(m, "Menu/campanya/slidefondo.png", 320, 96, slideFondo);
    pintar(m, "Menu/campanya/slidemarco.png", 330, 104, slideMarco);
    pintar(m, "Menu/campanya/botonlibromagia.png", 96, 96,
           [](cairo_t* cr, int w, int h) { botonCategoria(cr, w, h, iconoLibro, rgb(120, 60, 170)); });
    pintar(m, "Menu/campanya/botontorresup.png", 96, 96,
           [](cairo_t* cr, int w, int h) { botonCategoria(cr, w, h, iconoTorre, rgb(140, 130, 120)); });
    pintar(m, "Menu/campanya/botonupgrade.png", 96, 96, botonUpgrade);
    // the battle buttons the carousel shows
    const struct { const char* nombre; Pictograma p; Rgb c; } familias[4] = {
        {"arco", iconoArco, rgb(170, 120, 60)}, {"catapulta", iconoCatapulta, rgb(150, 110, 70)},
        {"ballesta", iconoBallesta, rgb(140, 100, 60)}, {"magia", iconoMagia, rgb(150, 90, 220)}};
    for (auto& f : familias) {
        // Copied out of the loop element so that the lambda can hold its own values; capturing f
        // by reference would leave it dangling once registrar returns.
        auto p = f.p;
        auto c = f.c;
        pintar(m, std::string("Interfaz/") + f.nombre + ".jpg", 84, 84,
               [p, c](cairo_t* cr, int w, int h) { azulejo(cr, w, h, p, c); });
    }
    const struct { const char* nombre; Pictograma p; Rgb c; } hechizos[4] = {
        {"heroeolvidado", iconoHeroe, rgb(150, 200, 255)}, {"lluviameteoritos", iconoMeteoro, rgb(220, 100, 40)},
        {"minamagica", iconoMina, rgb(140, 90, 200)}, {"detenereltiempo", iconoReloj, rgb(200, 170, 90)}};
    for (auto& s : hechizos) {
        auto p = s.p;
        auto c = s.c;
        for (int mitad = 1; mitad <= 2; ++mitad) {
            // each half carries its side of one round button
            pintar(m, std::string("Interfaz/") + s.nombre + std::to_string(mitad) + ".png", 44, 84,
                   [p, c, mitad](cairo_t* cr, int w, int h) {
                       // The two shifts add up to 0 for the first half and to -w for the second.
                       // Each picture thus draws the full tile of 2 w, 88 units, and its own edge
                       // cuts off the other half, so the two join without a seam.
                       cairo_translate(cr, mitad == 1 ? w : 0, 0);
                       cairo_translate(cr, -w, 0);
                       azulejo(cr, 2 * w, h, p, c);
                   });
        }
    }

    // --- upgrade tree
    pintar(m, "Menu/arbol/arboltorres.jpg", 900, 600, arbolTorres);
    pintar(m, "Menu/arbol/arbolmagias.jpg", 900, 600, arbolMagias);
    pintar(m, "Menu/arbol/colmillo.png", 36, 36, [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        iconoColmillo(cr, std::min(w, h), {});
    });
    // Two pictures per tower type, a 66-unit node and a 140-unit portrait, so 48 files in all. The
    // lambdas keep a copy of the entry.
    for (const TipoTorre& t : kTorres) {
        pintar(m, std::string("Menu/arbol/") + t.tipo + ".png", 66, 66,
               [t](cairo_t* cr, int w, int h) { nodoTorre(cr, w, h, t); });
        pintar(m, std::string("Menu/arbol/i") + t.tipo + ".png", 140, 140,
               [t](cairo_t* cr, int w, int h) { retratoTorre(cr, w, h, t); });
    }
    pintar(m, "Menu/arbol/marcotorres.png", 88, 88, marcoTorres);
    pintar(m, "Menu/arbol/brillotorres.png", 110, 110, [](cairo_t* cr, int w, int h) { brillo(cr, w, h, rgb(255, 220, 110)); });
    pintar(m, "Menu/arbol/brilloseleccion.png", 120, 120, [](cairo_t* cr, int w, int h) { brillo(cr, w, h, rgb(170, 150, 255)); });
    pintar(m, "Menu/arbol/botonupgrade.png", 140, 84, botonComprar);
    pintar(m, "Menu/arbol/candado.png", 40, 46, [](cairo_t* cr, int w, int h) {
        cairo_translate(cr, w / 2.0, h / 2.0);
        // The padlock fills less than its nominal box, so it is drawn at 1.1 times the smaller
        // side, 44 units here, and still fits.
        iconoCandado(cr, std::min(w, h) * 1.1, {});
    });
    // nodo names the tree icon and clave the rune, and the two can differ, as in torrefantasma.png
    // and runaheroe.png. Icon and colour are the same ones used for the matching battle buttons
    // above.
    const struct { const char* nodo; const char* clave; Pictograma p; Rgb c; } ramas[4] = {
        {"torrefantasma", "heroe", iconoHeroe, rgb(150, 200, 255)}, {"meteoro", "meteoritos", iconoMeteoro, rgb(220, 100, 40)},
        {"mina", "mina", iconoMina, rgb(140, 90, 200)}, {"tiempo", "tiempo", iconoReloj, rgb(200, 170, 90)}};
    for (auto& rm : ramas) {
        auto p = rm.p;
        auto c = rm.c;
        pintar(m, std::string("Menu/arbol/") + rm.nodo + ".png", 74, 74,
               [p, c](cairo_t* cr, int w, int h) { medallon(cr, w, h, p, c); });
        pintar(m, std::string("Menu/arbol/runa") + rm.clave + ".png", 130, 140,
               [p, c](cairo_t* cr, int w, int h) { runa(cr, w, h, p, c); });
    }
    // The two stats only spells have; the others are the tower menu's icons.
    const struct { const char* nombre; Pictograma p; } stats[] = {{"cantidad", iconoCantidad}, {"tiempo", iconoReloj}};
    for (auto& st : stats) {
        auto p = st.p;
        pintar(m, std::string("Interfaz/") + st.nombre + ".png", 28, 28, [p](cairo_t* cr, int w, int h) {
            cairo_translate(cr, w / 2.0, h / 2.0);
            p(cr, std::min(w, h), rgb(120, 190, 240));
        });
    }

    // --- skirmish setup
    pintar(m, "Menu/escaramuza/escaramuzafondo.png", 900, 600, fondoEscaramuza);
    // The carousel painters are used again at other sizes. This works because they compute their
    // layout from w and h.
    pintar(m, "Menu/escaramuza/fondoslidemagiastorres.png", 300, 92, slideFondo);
    pintar(m, "Menu/escaramuza/marcodorado.png", 314, 104, slideMarco);
    pintar(m, "Menu/escaramuza/botontorres.png", 70, 70,
           [](cairo_t* cr, int w, int h) { botonCategoria(cr, w, h, iconoTorre, rgb(140, 130, 120)); });
    pintar(m, "Menu/escaramuza/botonlibros.png", 70, 70,
           [](cairo_t* cr, int w, int h) { botonCategoria(cr, w, h, iconoLibro, rgb(120, 60, 170)); });
    pintar(m, "Menu/escaramuza/botonslide.png", 34, 34, botonSlide);
    pintar(m, "Menu/escaramuza/botonnormal.png", 150, 46, botonDificultad);
    pintar(m, "Menu/escaramuza/sombraboton.png", 150, 46, sombraDificultad);
    pintar(m, "Menu/escaramuza/botonoleada.png", 124, 46, botonOleada);
    pintar(m, "Menu/escaramuza/botonranking.png", 90, 60, botonRanking);
    pintar(m, "Menu/mapa/mapaesc.png", 900, 600, mapaEscaramuza);
    pintar(m, "Menu/mapa/selector.png", 62, 62, selector);

    // --- academy and credits
    for (int n = 1; n <= 12; ++n) {
        // Pictures 3, 4 and 6 are upright, 420 x 520; the others are 560 x 300. tutorial gets the
        // size as arguments and adapts its grid and scenes to it.
        const bool alta = n == 3 || n == 4 || n == 6;
        pintar(m, "Menu/tutorial/" + std::to_string(n) + ".jpg", alta ? 420 : 560, alta ? 520 : 300,
               [n](cairo_t* cr, int w, int h) { tutorial(cr, w, h, n); });
    }
    pintar(m, "Menu/logo.png", 260, 70, logoEquipo);
}

}  // namespace

// Dynamic initialisation within a file runs from top to bottom, so this object belongs at the end,
// after the tables that registrar reads.
const Registration kRegisteredMenu2{40, "menu2", registrar};

}  // namespace assetgen
