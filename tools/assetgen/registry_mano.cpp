// What the player's hand touches on the field: the tower menu's sell button, upgrade icons,
// information boards and their stat icons, and the sparkles of a traced spell.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/Ids.h"
#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

// A round badge with a soft top light and a dark rim.
void insignia(cairo_t* cr, double s, Rgb c) {
    // With the 56-unit icons, r is 25.76 and the rim stroked below is 3.36 wide, so the badge
    // reaches 27.44 from the centre and just fits the 28 available. A larger factor here or a
    // wider rim would be cut off by the picture's edge.
    double r = s * 0.46;
    circle(cr, s / 2, s / 2, r);
    // The gradient's small inner circle sits up and to the left of the badge's centre but inside
    // the outer circle, which makes the light look as if it falls from the top left.
    auto g = cairo_pattern_create_radial(s * 0.4, s * 0.35, s * 0.05, s / 2, s / 2, r);
    Rgb a = lighter(c, 0.35), b = darker(c, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    // The path is kept so that the same circle can be stroked as the rim. The pattern can be
    // destroyed straight after because the context holds its own reference while it is the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, darker(c, 0.35));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    circle(cr, s / 2, s / 2, r * 0.82);
    setRgb(cr, kPergamino, 0.55);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
}

// Sets only pen state and strokes nothing. Cairo reads width, cap and join when cairo_stroke runs,
// so the glyphs build their path first and call this just before stroking. The width is in current
// user units: inside glifo at half-size 15.12, a width of 0.16 comes out at about 2.4 units of the
// picture.
void trazoRedondo(cairo_t* cr, double ancho) {
    cairo_set_line_width(cr, ancho);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// --- glyphs, each drawn in a unit box around (0, 0) of half-size 1 ---

void arco(cairo_t* cr) {
    // With y pointing down, growing angles run clockwise on screen. This sweep passes through pi,
    // so the limb bulges to the left, its outermost point at x = 0.35 - 0.85 = -0.5.
    cairo_arc(cr, 0.35, 0, 0.85, kPi * 0.62, kPi * 1.38);
    trazoRedondo(cr, 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.3, -0.8);
    cairo_line_to(cr, -0.3, 0.8);
    trazoRedondo(cr, 0.05);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.55, 0);
    cairo_line_to(cr, 0.8, 0);
    trazoRedondo(cr, 0.09);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.85, 0);
    cairo_line_to(cr, 0.6, -0.18);
    cairo_line_to(cr, 0.6, 0.18);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Three separate triangles gathered in one path and filled once. Their bases are 0.5 wide on a
// pitch of 0.6, which leaves gaps of 0.1 between them.
void pinchos(cairo_t* cr) {
    for (int k = 0; k < 3; ++k) {
        double x = -0.6 + 0.6 * k;
        cairo_move_to(cr, x - 0.25, 0.7);
        // k % 2 is 1 for the middle spike alone, which puts its tip at -0.55 instead of -0.75, so
        // it stands a little shorter than its neighbours.
        cairo_line_to(cr, x, -0.75 + 0.2 * (k % 2));
        cairo_line_to(cr, x + 0.25, 0.7);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void zarza(cairo_t* cr) {
    cairo_move_to(cr, -0.8, 0.6);
    cairo_curve_to(cr, -0.3, -0.9, 0.3, 0.9, 0.8, -0.6);
    trazoRedondo(cr, 0.14);
    cairo_stroke(cr);
    // Thorns grow in pairs from one root on the stem, one up to the right and one down to the
    // left. The root's height is -0.4 * t, so the three roots lie at y = 0.2, 0 and -0.2, rising
    // to the right as the stem does.
    for (double t : {-0.5, 0.0, 0.5}) {
        cairo_move_to(cr, t, -0.1 * (t * 4));
        cairo_rel_line_to(cr, 0.22, -0.3);
        cairo_move_to(cr, t, -0.1 * (t * 4));
        cairo_rel_line_to(cr, -0.2, 0.3);
    }
    trazoRedondo(cr, 0.08);
    cairo_stroke(cr);
}

void catapulta(cairo_t* cr) {
    cairo_move_to(cr, -0.8, 0.65);
    cairo_line_to(cr, 0.8, 0.65);
    trazoRedondo(cr, 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.2, 0.6);
    cairo_line_to(cr, 0.55, -0.55);
    trazoRedondo(cr, 0.13);
    cairo_stroke(cr);
    circle(cr, 0.55, -0.6, 0.24);
    cairo_fill(cr);
}

void canyon(cairo_t* cr) {
    // The save and restore keep the tilt to the barrel and its muzzle band. A negative angle lifts
    // the right end on screen, and the wheel, drawn after the restore, takes its position in the
    // upright frame.
    cairo_save(cr);
    cairo_rotate(cr, -0.45);
    cairo_rectangle(cr, -0.7, -0.25, 1.45, 0.5);
    cairo_fill(cr);
    // The band starts at 0.7 while the barrel ends at 0.75, an overlap that prevents a visible
    // seam between the two fills.
    cairo_rectangle(cr, 0.7, -0.33, 0.16, 0.66);
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, -0.35, 0.45, 0.33);
    cairo_fill(cr);
}

// A single outline: down the right side, back up the left to (-0.2, -0.35), then a dip that cuts
// the notch between the two tongues before the path closes at the tip.
void llama(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.9);
    cairo_curve_to(cr, 0.7, -0.2, 0.7, 0.85, 0, 0.85);
    cairo_curve_to(cr, -0.7, 0.85, -0.7, 0.0, -0.2, -0.35);
    cairo_curve_to(cr, -0.1, 0.05, 0.1, 0.1, 0.05, -0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void ballesta(cairo_t* cr) {
    cairo_move_to(cr, -0.8, -0.35);
    cairo_curve_to(cr, -0.3, -0.75, 0.3, -0.75, 0.8, -0.35);
    trazoRedondo(cr, 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.6);
    cairo_line_to(cr, 0, 0.85);
    trazoRedondo(cr, 0.18);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -0.95);
    cairo_line_to(cr, -0.18, -0.62);
    cairo_line_to(cr, 0.18, -0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void dragon(cairo_t* cr) {
    // The two wings mirror each other in x and are closed as separate subpaths, so one fill paints
    // both. They meet in the point (0, 0.2), which the body's circle covers.
    cairo_move_to(cr, 0, 0.2);
    cairo_curve_to(cr, -0.3, -0.5, -0.7, -0.6, -0.95, -0.2);
    cairo_curve_to(cr, -0.6, -0.15, -0.45, 0.1, -0.4, 0.35);
    cairo_close_path(cr);
    cairo_move_to(cr, 0, 0.2);
    cairo_curve_to(cr, 0.3, -0.5, 0.7, -0.6, 0.95, -0.2);
    cairo_curve_to(cr, 0.6, -0.15, 0.45, 0.1, 0.4, 0.35);
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, 0, 0.25, 0.22);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0.4);
    cairo_line_to(cr, 0, 0.9);
    trazoRedondo(cr, 0.12);
    cairo_stroke(cr);
}

void trabuco(cairo_t* cr) {
    cairo_move_to(cr, -0.85, 0.35);
    cairo_line_to(cr, 0.45, -0.2);
    trazoRedondo(cr, 0.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.35, -0.3);
    cairo_line_to(cr, 0.9, -0.6);
    cairo_line_to(cr, 0.9, 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void minigun(cairo_t* cr) {
    // The three barrels lie at y = -0.3, 0 and 0.3. They start at x = -0.7, inside the block drawn
    // afterwards from -0.8 to -0.45, so their round left ends are hidden.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, -0.7, k * 0.3);
        cairo_line_to(cr, 0.85, k * 0.3);
    }
    trazoRedondo(cr, 0.16);
    cairo_stroke(cr);
    cairo_rectangle(cr, -0.8, -0.55, 0.35, 1.1);
    cairo_fill(cr);
}

void orbe(cairo_t* cr) {
    circle(cr, 0, -0.1, 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, -0.55, 0.85);
    cairo_line_to(cr, 0.55, 0.85);
    cairo_line_to(cr, 0.25, 0.45);
    cairo_line_to(cr, -0.25, 0.45);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void copo(cairo_t* cr) {
    // Three full diameters 60 degrees apart give the six arms. The angle is measured from the
    // vertical, hence sine for x and cosine for y.
    for (int k = 0; k < 3; ++k) {
        double a = k * kPi / 3;
        cairo_move_to(cr, -0.85 * std::sin(a), -0.85 * std::cos(a));
        cairo_line_to(cr, 0.85 * std::sin(a), 0.85 * std::cos(a));
    }
    trazoRedondo(cr, 0.13);
    cairo_stroke(cr);
    // Two twigs per arm, rooted at 0.55 from the centre and leaning 0.9 radians to either side of
    // the arm. The second loop needs six steps because twigs, unlike the diameters, belong to one
    // end of an arm.
    for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        double bx = 0.55 * std::sin(a), by = -0.55 * std::cos(a);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 0.22 * std::sin(a + 0.9), by - 0.22 * std::cos(a + 0.9));
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 0.22 * std::sin(a - 0.9), by - 0.22 * std::cos(a - 0.9));
    }
    trazoRedondo(cr, 0.08);
    cairo_stroke(cr);
}

void rayo(cairo_t* cr) {
    cairo_move_to(cr, 0.2, -0.95);
    cairo_line_to(cr, -0.45, 0.1);
    cairo_line_to(cr, -0.02, 0.1);
    cairo_line_to(cr, -0.25, 0.95);
    cairo_line_to(cr, 0.5, -0.15);
    cairo_line_to(cr, 0.05, -0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Blade, guard and grip are three strokes of different width. Blade and grip lie on the same
// falling diagonal, and the guard crosses it at a right angle near (-0.3, 0.3).
void espada(cairo_t* cr) {
    cairo_move_to(cr, 0.7, -0.7);
    cairo_line_to(cr, -0.35, 0.35);
    trazoRedondo(cr, 0.2);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.55, 0.05);
    cairo_line_to(cr, -0.05, 0.55);
    trazoRedondo(cr, 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.4, 0.4);
    cairo_line_to(cr, -0.75, 0.75);
    trazoRedondo(cr, 0.16);
    cairo_stroke(cr);
}

void reloj(cairo_t* cr) {
    circle(cr, 0, 0.05, 0.78);
    trazoRedondo(cr, 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0, -0.5);
    cairo_move_to(cr, 0, 0.05);
    cairo_line_to(cr, 0.38, 0.22);
    trazoRedondo(cr, 0.12);
    cairo_stroke(cr);
}

// Rings at radius 0.82 and 0.48 share the pen set once before the first stroke, and the centre is
// a filled dot of 0.16.
void diana(cairo_t* cr) {
    circle(cr, 0, 0, 0.82);
    trazoRedondo(cr, 0.1);
    cairo_stroke(cr);
    circle(cr, 0, 0, 0.48);
    cairo_stroke(cr);
    circle(cr, 0, 0, 0.16);
    cairo_fill(cr);
}

void bota(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.75);
    cairo_curve_to(cr, -0.5, -0.2, 0.4, -0.4, 0.9, 0.75);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {-0.45, 0.0, 0.45}) {   // grass on the mound
        cairo_move_to(cr, x, 0.05 - std::abs(x) * 0.3);
        cairo_rel_line_to(cr, 0.1, -0.45);
    }
    trazoRedondo(cr, 0.1);
    cairo_stroke(cr);
}

void ala(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.5);
    cairo_curve_to(cr, -0.6, -0.6, 0.3, -0.9, 0.9, -0.75);
    cairo_curve_to(cr, 0.6, -0.45, 0.7, -0.2, 0.45, -0.05);
    cairo_curve_to(cr, 0.55, 0.1, 0.45, 0.3, 0.2, 0.3);
    cairo_curve_to(cr, 0.25, 0.45, 0.0, 0.55, -0.9, 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Sixteen points 22.5 degrees apart alternate between radius 0.95 and 0.45, which gives eight
// spikes, the first pointing straight up.
void estallido(cairo_t* cr) {
    for (int k = 0; k < 16; ++k) {
        double a = k * kPi / 8, r = k % 2 ? 0.45 : 0.95;
        if (k == 0) cairo_move_to(cr, r * std::sin(a), -r * std::cos(a));
        else cairo_line_to(cr, r * std::sin(a), -r * std::cos(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void gota(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.9);
    cairo_curve_to(cr, 0.3, -0.4, 0.7, 0.0, 0.7, 0.35);
    // The arc starts at (0.7, 0.35), exactly where the curve before it ends, and runs through the
    // bottom to (-0.7, 0.35), where the next curve begins. Moving its centre or radius without
    // those end points would put a kink in the outline.
    cairo_arc(cr, 0, 0.35, 0.7, 0, kPi);
    cairo_curve_to(cr, -0.7, 0.0, -0.3, -0.4, 0, -0.9);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void caracol(cairo_t* cr) {
    cairo_move_to(cr, 0.05, 0.1);
    // The spiral makes nearly two turns in steps of 0.2 radians, its radius growing from 0.06 to
    // about 0.74. The sine is subtracted, so it unwinds anticlockwise on screen, and its lowest
    // point stays above the ground line at y = 0.82.
    for (double t = 0; t < 4 * kPi; t += 0.2) {
        double r = 0.06 + t * 0.055;
        cairo_line_to(cr, 0.05 + r * std::cos(t), 0.1 - r * std::sin(t));
    }
    trazoRedondo(cr, 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, -0.9, 0.82);
    cairo_line_to(cr, 0.9, 0.82);
    trazoRedondo(cr, 0.12);
    cairo_stroke(cr);
}

// The disc's centre is 0.15 below the glyph's own. pintarVenta counts on that: it places the glyph
// at 0.47 s with half-size 0.33 s, so the coin's centre falls at about 0.52 s, the height it uses
// for the ring and the arrow.
void moneda(cairo_t* cr) {
    circle(cr, 0, 0.15, 0.62);
    cairo_fill(cr);
}

using Glifo = void (*)(cairo_t*);

// A glyph at (cx, cy) of half-size r, in a colour with a dark outline for contrast.
void glifo(cairo_t* cr, Glifo g, double cx, double cy, double r, Rgb c, double borde = 0.12) {
    // The glyph functions set no colour and assume a unit box, so translation, scale and source
    // all come from here. The outer save also stops the pens they set from leaking to the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    // Drawn twice: a thicker dark copy under, the colour over.
    cairo_push_group(cr);
    // The black copy goes to an offscreen group, which turns the whole glyph into one pattern. It
    // can then be stamped with a single alpha, without overlapping parts of the glyph showing up
    // darker.
    setRgb(cr, {0, 0, 0});
    g(cr);
    cairo_pattern_t* sombra = cairo_pop_group(cr);
    cairo_save(cr);
    // Four stamps at the diagonal offsets make the outline. Where all four overlap, opacity builds
    // up to 1 - 0.45^4, about 0.96, while the outer fringe stays at 0.55. The offset is in glyph
    // units: 0.08 at half-size 15.12 is about 1.2 units of the picture.
    for (double dx : {-borde, borde})
        for (double dy : {-borde, borde}) {
            // The source is set after the translation because Cairo fixes a pattern to the user
            // space in force at that moment. The inner save and restore stop the four offsets from
            // adding up.
            cairo_save(cr);
            cairo_translate(cr, dx, dy);
            cairo_set_source(cr, sombra);
            cairo_paint_with_alpha(cr, 0.55);
            cairo_restore(cr);
        }
    cairo_restore(cr);
    // cairo_pop_group handed ownership of the pattern to this function, so it has to be released
    // here.
    cairo_pattern_destroy(sombra);
    setRgb(cr, c);
    g(cr);
    cairo_restore(cr);
}

// --- what each tower type's upgrade icon shows ---

struct IconoTorre {
    // Colour of the badge behind the glyph; tinta is the colour of the glyph itself.
    Rgb fondo;
    Glifo glifo;
    Rgb tinta;
    int nivel;   // 1-3 pips along the bottom
};

// Looks a tower type up by its exact name. Types of one line share a glyph and differ in the
// number of pips and often in tint.
IconoTorre iconoDe(const std::string& t) {
    const Rgb verde = rgb(70, 150, 60), pardo = rgb(160, 100, 50), azul = rgb(70, 110, 170), morado = rgb(140, 70, 180);
    const Rgb blanco = rgb(250, 245, 230), oro = rgb(250, 210, 90);
    if (t == "arco") return {verde, arco, blanco, 1};
    if (t == "arco2") return {verde, arco, blanco, 2};
    if (t == "arco3") return {verde, arco, oro, 3};
    if (t == "pinchos") return {verde, pinchos, blanco, 1};
    if (t == "pinchos2") return {verde, pinchos, oro, 2};
    if (t == "zarzas") return {darker(verde, 0.8), zarza, rgb(170, 230, 120), 3};
    if (t == "catapulta") return {pardo, catapulta, blanco, 1};
    if (t == "catapulta2") return {pardo, catapulta, blanco, 2};
    if (t == "catapulta3") return {pardo, catapulta, oro, 3};
    if (t == "canyon") return {darker(pardo, 0.8), canyon, rgb(210, 210, 220), 1};
    if (t == "canyon2") return {darker(pardo, 0.8), canyon, oro, 2};
    if (t == "lanzallamas") return {rgb(170, 60, 30), llama, rgb(255, 190, 60), 3};
    if (t == "ballesta") return {azul, ballesta, blanco, 1};
    if (t == "tireless") return {azul, ballesta, oro, 2};
    if (t == "dragon") return {rgb(150, 40, 50), dragon, rgb(255, 150, 90), 3};
    if (t == "trabuco") return {darker(azul, 0.8), trabuco, blanco, 1};
    if (t == "minigun") return {darker(azul, 0.7), minigun, oro, 2};
    if (t == "magia") return {morado, orbe, rgb(230, 200, 255), 1};
    if (t == "hielo") return {rgb(60, 120, 190), copo, blanco, 1};
    if (t == "hielo2") return {rgb(60, 120, 190), copo, rgb(200, 240, 255), 2};
    if (t == "hielo3") return {rgb(40, 90, 170), copo, oro, 3};
    if (t == "rayo") return {darker(morado, 0.8), rayo, rgb(255, 240, 120), 1};
    if (t == "rayo2") return {darker(morado, 0.8), rayo, rgb(180, 240, 255), 2};
    // Any name not matched above ends here, so a type added to Ids::kTiposTorre without its own
    // line gets this bolt with three pips instead of an error.
    return {darker(morado, 0.7), rayo, oro, 3};
}

void pintarIconoTorre(cairo_t* cr, int w, int, const std::string& tipo) {
    // Only the width is read, so the picture has to be square. It is registered at 56 x 56.
    IconoTorre i = iconoDe(tipo);
    double s = w;
    insignia(cr, s, i.fondo);
    // The glyph sits above the middle to leave room for the pips: its unit box ends at 0.45 + 0.27
    // = 0.72 s, and the pips at 0.8 s begin at about 0.755 s.
    glifo(cr, i.glifo, s / 2, s * 0.45, s * 0.27, i.tinta, 0.08);
    for (int k = 0; k < i.nivel; ++k) {
        // Centres the row whatever its length. At s = 56 the step is 7.28, so three pips lie at
        // -7.28, 0 and 7.28 from the middle and two at -3.64 and 3.64. Dividing by 2.0 rather than
        // 2 keeps the half step.
        double x = s / 2 + (k - (i.nivel - 1) / 2.0) * s * 0.13;
        circle(cr, x, s * 0.8, s * 0.045);
        setRgb(cr, rgb(250, 210, 90));
        cairo_fill_preserve(cr);
        setRgb(cr, {0, 0, 0}, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// The sell button: a coin with a return arrow on a dark red badge.
void pintarVenta(cairo_t* cr, int w, int, int) {
    double s = w;
    insignia(cr, s, rgb(150, 40, 35));
    glifo(cr, moneda, s / 2, s * 0.47, s * 0.33, rgb(245, 200, 70), 0.06);
    setRgb(cr, rgb(150, 100, 20));
    cairo_set_line_width(cr, s * 0.03);
    circle(cr, s / 2, s * 0.52, s * 0.14);
    cairo_stroke(cr);
    // the arrow bending back: the gold comes back to you
    setRgb(cr, rgb(250, 245, 230));
    // This call is outside glifo, where no unit scale applies, so the width has to be multiplied
    // by s.
    trazoRedondo(cr, s * 0.055);
    cairo_arc(cr, s / 2, s * 0.52, s * 0.3, kPi * 1.15, kPi * 1.85);
    cairo_stroke(cr);
    // The arrowhead is built around the point where the arc ends, so the angle and radius repeat
    // those of the arc. At s = 56 that point is about (43, 21.5). Change the arc and this line
    // together.
    double ax = s / 2 + s * 0.3 * std::cos(kPi * 1.85), ay = s * 0.52 + s * 0.3 * std::sin(kPi * 1.85);
    cairo_move_to(cr, ax + s * 0.08, ay + s * 0.02);
    cairo_line_to(cr, ax - s * 0.02, ay - s * 0.09);
    cairo_line_to(cr, ax - s * 0.06, ay + s * 0.07);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// An information board: dark wood in a parchment frame, with a tail pointing to its icon.
enum class Cola { AbajoDerecha, AbajoIzquierda, Abajo };

void pintarCartel(cairo_t* cr, int w, int h, Cola cola) {
    // m is the margin around the board, r its corner radius and colaAlto the strip at the bottom
    // reserved for the tail.
    const double m = 4, r = 12, colaAlto = 18;
    const double b = h - colaAlto;   // bottom of the board proper
    // Horizontal centre of the tail's base. On a board 150 wide it is 120, 30 or 75 for the right,
    // left and middle tail. The base spans 12 to either side, so at the right it begins at 132,
    // just clear of the corner arc that ends at 134.
    double cx = cola == Cola::AbajoDerecha ? w - 30 : cola == Cola::AbajoIzquierda ? 30 : w / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, m + r, m);
    // cairo_arc joins the current point to its start with a straight line, so the board's sides
    // need no calls of their own. The outline runs clockwise from the top left.
    cairo_arc(cr, w - m - r, m + r, r, -kPi / 2, 0);
    cairo_arc(cr, w - m - r, b - r, r, 0, kPi / 2);
    cairo_line_to(cr, cx + 12, b);
    // The tip leans 10 units outwards for a tail at either side and hangs straight in the middle.
    // Stopping at h - 2 leaves room for the rim's stroke.
    cairo_line_to(cr, cx + (cola == Cola::AbajoDerecha ? 10 : cola == Cola::AbajoIzquierda ? -10 : 0), h - 2);
    cairo_line_to(cr, cx - 12, b);
    cairo_arc(cr, m + r, b - r, r, kPi / 2, kPi);
    cairo_arc(cr, m + r, m + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    // Dark wood with a parchment rim: the white figures read on it at a glance.
    auto g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb a = rgb(96, 66, 42), z = rgb(54, 37, 24);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.96);
    cairo_pattern_add_color_stop_rgba(g, 1, z.r, z.g, z.b, 0.96);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kPergamino);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // a thin inner rule
    cairo_rectangle(cr, m + 7, m + 7, w - 2 * m - 14, b - 2 * m - 14 + m);
    // The rule's height in the rectangle above works out as b - m - 14. For a board 196 high b is
    // 178, so the rule runs from y = 11 to 171, the same 7 units inside the board as on the other
    // sides.
    setRgb(cr, kPergamino, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The stat icons the board shows, on a small dark disc so they read on parchment.
void pintarIconoStat(cairo_t* cr, int w, int h, Glifo g, Rgb c) {
    // The smaller side sets the scale, so the disc stays round in a picture that isn't square. At
    // 28 units its radius is 13.16 and half the rim adds 0.75, just inside the edge.
    double s = std::min(w, h);
    circle(cr, w / 2.0, h / 2.0, s * 0.47);
    setRgb(cr, kTinta, 0.85);
    cairo_fill_preserve(cr);
    setRgb(cr, darker(kPergamino, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    glifo(cr, g, w / 2.0, h / 2.0, s * 0.3, c, 0.06);
}

// A sparkle of the spell trail: a four-pointed star with a glow; the second frame turns and shrinks it.
void pintarChispa(cairo_t* cr, int w, int h, int frame) {
    double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 2.0;
    auto g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0.65, 0.85, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.4, 1, 0);
    cairo_set_source(cr, g);
    // Paint covers the whole clip region, not just the glow's circle; past radius s the gradient
    // goes on with its last stop, which is fully transparent. The caller has to clip to one frame
    // before calling.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, frame ? kPi / 4 : 0);
    double largo = (frame ? 0.7 : 0.95) * s, cintura = 0.16 * s;
    // The rotation accumulates, so the same triangle is added at four quarter turns, each fixed in
    // the path as it is added. After the fourth turn the axes are back where they began and the
    // square below lines up with the gaps between the spikes.
    for (int k = 0; k < 4; ++k) {
        cairo_rotate(cr, kPi / 2);
        cairo_move_to(cr, 0, -largo);
        cairo_line_to(cr, cintura, -cintura);
        cairo_line_to(cr, -cintura, -cintura);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, -cintura, -cintura, 2 * cintura, 2 * cintura);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

void registerHandAssets(Manifest& m) {
    const std::string I = "Interfaz/";
    // Wraps a painter that also takes a frame number and passes 0 for it. The stored lambda keeps
    // its own copy of f, so it stays valid after this function has returned.
    auto dibujo = [&](const std::string& path, int w, int h, std::function<void(cairo_t*, int, int, int)> f) {
        m.image(path, w, h, kPergamino, Silhouette::Plate).paint = [f](cairo_t* cr, int w2, int h2) { f(cr, w2, h2, 0); };
    };
    dibujo(I + "ventatorre.png", 56, 56, pintarVenta);
    // An icon for every type a tower can be upgraded to (and the base types, so the set is whole).
    for (auto t : Ids::kTiposTorre) {
        std::string tipo(t);
        dibujo(I + tipo + ".png", 56, 56, [tipo](cairo_t* cr, int w, int h, int) { pintarIconoTorre(cr, w, h, tipo); });
    }
    // The tail is on the side opposite to the one in the file's name: izqu carries it at the
    // bottom right and dere at the bottom left. The arri board is lower, 170 instead of 196.
    dibujo(I + "subida_izqu.png", 150, 196, [](cairo_t* cr, int w, int h, int) { pintarCartel(cr, w, h, Cola::AbajoDerecha); });
    dibujo(I + "subida_dere.png", 150, 196, [](cairo_t* cr, int w, int h, int) { pintarCartel(cr, w, h, Cola::AbajoIzquierda); });
    dibujo(I + "subida_arri.png", 150, 170, [](cairo_t* cr, int w, int h, int) { pintarCartel(cr, w, h, Cola::Abajo); });

    // nombre is the file's stem under Interfaz/, g the glyph and c its colour.
    struct Stat { const char* nombre; Glifo g; Rgb c; };
    const Stat stats[] = {
        {"tierra", bota, rgb(205, 160, 100)},  {"aire", ala, rgb(180, 220, 255)},
        {"danyo", espada, rgb(235, 235, 240)}, {"cadencia", reloj, rgb(250, 220, 120)},
        {"radio", diana, rgb(140, 230, 130)},  {"area", estallido, rgb(255, 170, 60)},
        {"fuego", llama, rgb(255, 120, 40)},   {"congelar", copo, rgb(160, 220, 255)},
        {"veneno", gota, rgb(140, 220, 70)},   {"relentizar", caracol, rgb(220, 190, 140)},
    };
    // st is captured by value because the stats array is local and gone once registration ends.
    for (const auto& st : stats)
        dibujo(I + st.nombre + ".png", 28, 28, [st](cairo_t* cr, int w, int h, int) { pintarIconoStat(cr, w, h, st.g, st.c); });

    // The trail's sparkle sheet: two 32 x 32 frames side by side.
    m.image("Torres/impactorayos.png", 64, 32, rgb(160, 200, 255), Silhouette::Burst).paint = [](cairo_t* cr, int, int) {
        // Clip first, then translate, so the clip rectangle is in sheet coordinates (x from 32 to
        // 64 for the second frame) while pintarChispa draws as if at the origin. Without the clip,
        // the glow's paint would spill over the neighbouring frame.
        for (int f = 0; f < 2; ++f) {
            cairo_save(cr);
            cairo_rectangle(cr, 32 * f, 0, 32, 32);
            cairo_clip(cr);
            cairo_translate(cr, 32 * f, 0);
            pintarChispa(cr, 32, 32, f);
            cairo_restore(cr);
        }
    };
}

}  // namespace

// Built during static initialisation, so including this file in the program is what hands
// registerHandAssets over. Being const at namespace scope it has internal linkage, which lets the
// other registry use the same name.
const Registration kRegistered{40, "mano", registerHandAssets};

}  // namespace assetgen
