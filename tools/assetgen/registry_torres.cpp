// Tower art drawn from the tower and projectile catalogues: tower parts, the
// projectiles they fire, lightning bolts, one-shot effects and the bramble and
// snow tiles. Each family keeps one shape and one colour so a player tells the
// towers apart at a glance; levels of a line grow taller and richer.
//
// Orientation rules the code relies on: every picture the game turns (facings,
// crossbows, projectiles, muzzle flashes, bolts) is drawn pointing up; the
// eight facings of a turning part differ in their light, which is drawn from
// the top left of the map and so turns against the facing.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "battle/CatalogoProyectiles.h"
#include "battle/CatalogoTorres.h"
#include "battle/Efecto.h"
#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

using Paint = std::function<void(cairo_t*, int, double, double)>;

// ------------------------------------------------------------------ helpers

void outline(cairo_t* cr, Rgb c, double w) {
    // Strokes the path built so far and clears it, because cairo_stroke consumes the path. The
    // width given here replaces whatever the caller had set. It is the usual partner of shade and
    // litFill, which leave their path in place for it.
    setRgb(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Vertical gradient fill of the current path, lit from the left.
void shade(cairo_t* cr, double x0, double x1, Rgb c) {
    // The gradient runs sideways from x0 to x1, so the tone is the same at any height. Callers
    // pass the shape's own left and right edges to spread the full range over it; past those edges
    // cairo holds the end colour.
    auto g = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb a = lighter(c, 0.3), b = darker(c, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    // The path survives this fill so that outline can stroke the same shape. A caller that does
    // not stroke afterwards must clear the path itself, or the next shape is added to it.
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the source pattern, so this one can be released at
    // once.
    cairo_pattern_destroy(g);
}

// A soft disc that is brightest at its centre and gone at radius r. It adds its arc to the current
// path, so no path may be pending: cairo would join the old point to the arc with a line and fill
// both.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a = 1) {
    auto g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    Rgb core = lighter(c, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, core.r, core.g, core.b, a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, a * 0.75);
    // The rim keeps the colour and drops only its alpha to 0, so the disc ends without an edge.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A flat black ellipse, 0.32 as tall as it is wide. It has to be painted before the thing that
// stands on it.
void shadowUnder(cairo_t* cr, double cx, double cy, double rx) {
    setRgb(cr, {0, 0, 0}, 0.28);
    oval(cr, cx, cy, rx, rx * 0.32);
    cairo_fill(cr);
}

// ------------------------------------------------------------- family looks

enum class Familia { Arco, Pinchos, Zarzas, Catapulta, Canyon, Llamas, Ballesta, Trabuco, Minigun, Magia, Hielo, Rayo, Heroe, Mina };

// True when w occurs anywhere in s, not just at the start, so a level digit after the word does
// not matter.
bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// The tests run from top to bottom and the first word found decides, so a type name holding two of
// these words goes to the earlier one. A name with none of them ends as Magia; a new family
// therefore needs its test here as well as a colour and a body.
Familia familia(const std::string& t) {
    if (has(t, "minamagica")) return Familia::Mina;
    if (has(t, "heroe")) return Familia::Heroe;
    if (has(t, "arco")) return Familia::Arco;
    if (has(t, "pinchos")) return Familia::Pinchos;
    if (has(t, "zarzas")) return Familia::Zarzas;
    if (has(t, "catapulta")) return Familia::Catapulta;
    if (has(t, "lanzallamas")) return Familia::Llamas;
    if (has(t, "canyon")) return Familia::Canyon;
    if (has(t, "trabuco")) return Familia::Trabuco;
    if (has(t, "minigun")) return Familia::Minigun;
    if (has(t, "ballesta") || has(t, "tireless") || has(t, "dragon")) return Familia::Ballesta;
    if (has(t, "hielo")) return Familia::Hielo;
    if (has(t, "rayo")) return Familia::Rayo;
    return Familia::Magia;
}

// Reads the level from the last character: "arco2" gives 2, while "arco" ends in a letter and
// gives 1. The three names tested first carry no digit and have their level fixed here. An empty
// name or a final 0 also gives 1, so the result lies between 1 and 9.
int nivel(const std::string& t) {
    if (t == "dragon" || t == "minigun") return 3;
    if (t == "tireless") return 2;
    char c = t.empty() ? '1' : t.back();
    return c >= '1' && c <= '9' ? c - '0' : 1;
}

// The switch has no default, so a new Familia must get its own case or c is left without a colour
// chosen here.
Rgb colorFamilia(Familia f, int lvl) {
    Rgb c;
    switch (f) {
        case Familia::Arco: c = rgb(70, 150, 55); break;
        case Familia::Pinchos: c = rgb(150, 140, 120); break;
        case Familia::Zarzas: c = rgb(45, 105, 40); break;
        case Familia::Catapulta: c = rgb(150, 100, 55); break;
        case Familia::Canyon: c = rgb(110, 110, 118); break;
        case Familia::Llamas: c = rgb(200, 80, 30); break;
        case Familia::Ballesta: c = rgb(60, 100, 175); break;
        case Familia::Trabuco: c = rgb(95, 85, 150); break;
        case Familia::Minigun: c = rgb(70, 70, 95); break;
        case Familia::Magia: c = rgb(150, 70, 190); break;
        case Familia::Hielo: c = rgb(120, 190, 235); break;
        case Familia::Rayo: c = rgb(230, 200, 50); break;
        case Familia::Heroe: c = rgb(235, 190, 60); break;
        case Familia::Mina: c = rgb(60, 215, 220); break;
    }
    // Level 1 keeps the plain family colour and each further level moves it 0.06 towards white, so
    // level 3 is mixed with 0.12 of white.
    return mix(c, {1, 1, 1}, 0.06 * (lvl - 1));
}

// Stone for the bodies: grey, tinged by the family.
Rgb piedra(Rgb c) { return mix(rgb(128, 124, 118), c, 0.25); }

// ------------------------------------------------------------ tower bodies

// A body standing on its cell: origin at the picture's centre, base near the bottom.
void cuerpo(cairo_t* cr, double w, double h, Familia f, int lvl) {
    // Sizes are fractions of the picture, so the same code fits any canvas. On the 64 by 88
    // picture that towerParts asks for, base lies at about y = 75.7 and the strip below it leaves
    // room for the shadow. In most families a higher level means a smaller top, which is a taller
    // body since y grows downwards.
    const Rgb c = colorFamilia(f, lvl);
    const Rgb st = piedra(c);
    const double cx = w / 2, base = h * 0.86;
    shadowUnder(cr, cx, base, w * 0.4);
    cairo_set_line_width(cr, 1.5);
    switch (f) {
        case Familia::Arco: {   // a wooden watchtower under a pointed green roof
            // At level 1 top is 0.36 h, at level 3 it is 0.24 h. The roof's point rises a little
            // faster, from 0.24 h to 0.08 h, because of the extra lvl * 0.02 that the pennant
            // below repeats to stay on it.
            const double top = h * (0.42 - 0.06 * lvl), bw = w * 0.5;
            setRgb(cr, rgb(110, 75, 40));
            // The sign s mirrors one leg to the other side. Both legs join one path and are filled
            // together after the loop.
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + s * bw * 0.5, base);
                cairo_line_to(cr, cx + s * bw * 0.32, top + h * 0.12);
                cairo_line_to(cr, cx + s * bw * 0.22, top + h * 0.12);
                cairo_line_to(cr, cx + s * bw * 0.36, base);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            setRgb(cr, rgb(90, 60, 30));
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx - bw * 0.4, base - h * 0.08);
            cairo_line_to(cr, cx + bw * 0.3, top + h * 0.2);
            cairo_move_to(cr, cx + bw * 0.4, base - h * 0.08);
            cairo_line_to(cr, cx - bw * 0.3, top + h * 0.2);
            cairo_stroke(cr);
            roundedRect(cr, cx - bw * 0.45, top + h * 0.08, bw * 0.9, h * 0.09, 2);
            shade(cr, cx - bw * 0.45, cx + bw * 0.45, rgb(150, 105, 60));
            outline(cr, rgb(60, 40, 20), 1);
            cairo_move_to(cr, cx - bw * 0.6, top + h * 0.09);
            cairo_line_to(cr, cx, top - h * 0.1 - lvl * h * 0.02);
            cairo_line_to(cr, cx + bw * 0.6, top + h * 0.09);
            cairo_close_path(cr);
            shade(cr, cx - bw * 0.6, cx + bw * 0.6, c);
            outline(cr, darker(c, 0.4), 1.2);
            if (lvl >= 2) {   // a pennant
                setRgb(cr, rgb(90, 60, 30));
                cairo_set_line_width(cr, 1.5);
                cairo_move_to(cr, cx, top - h * 0.1 - lvl * h * 0.02);
                cairo_line_to(cr, cx, top - h * 0.2 - lvl * h * 0.02);
                cairo_stroke(cr);
                setRgb(cr, lvl == 3 ? rgb(230, 200, 60) : rgb(220, 60, 50));
                cairo_move_to(cr, cx, top - h * 0.2 - lvl * h * 0.02);
                cairo_line_to(cr, cx + w * 0.16, top - h * 0.17 - lvl * h * 0.02);
                cairo_line_to(cr, cx, top - h * 0.14 - lvl * h * 0.02);
                cairo_fill(cr);
            }
            break;
        }
        case Familia::Pinchos: {   // a low cairn bristling with spikes
            const Rgb sp = lvl >= 2 ? rgb(120, 60, 150) : rgb(235, 225, 200);
            oval(cr, cx, base - h * 0.12, w * 0.4, h * 0.16);
            shade(cr, cx - w * 0.4, cx + w * 0.4, st);
            outline(cr, darker(st, 0.4), 1.2);
            for (int i = 0; i < 7; ++i) {
                // The seven angles run from 18 to 162 degrees, which places the spikes from left
                // to right along the cairn. The sine makes the middle one tallest, 0.32 h against
                // about 0.25 h at the ends, and the cosine in the tip leans the outer ones
                // outwards.
                double a = kPi * (0.1 + 0.8 * i / 6.0), x = cx - std::cos(a) * w * 0.3, y = base - h * 0.16;
                cairo_move_to(cr, x - w * 0.05, y);
                cairo_line_to(cr, x - std::cos(a) * w * 0.08, y - h * (0.22 + 0.1 * std::sin(a)));
                cairo_line_to(cr, x + w * 0.05, y);
                cairo_close_path(cr);
            }
            setRgb(cr, sp);
            cairo_fill_preserve(cr);
            outline(cr, darker(sp, 0.4), 1);
            break;
        }
        case Familia::Zarzas: {   // a thorny bush with red berries
            // Six overlapping ovals, 60 degrees apart, go into one path and get a single fill, so
            // they read as one bush with no lines inside it.
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3;
                oval(cr, cx + std::cos(a) * w * 0.16, base - h * 0.22 + std::sin(a) * h * 0.08, w * 0.2, h * 0.14);
            }
            setRgb(cr, c);
            cairo_fill(cr);
            cairo_set_line_width(cr, 1.6);
            setRgb(cr, darker(c, 0.45));
            for (int i = 0; i < 9; ++i) {
                double a = i * 2 * kPi / 9;
                cairo_move_to(cr, cx, base - h * 0.22);
                cairo_curve_to(cr, cx + std::cos(a) * w * 0.2, base - h * 0.3, cx + std::cos(a) * w * 0.35,
                               base - h * 0.22 + std::sin(a) * h * 0.12, cx + std::cos(a) * w * 0.42,
                               base - h * 0.2 + std::sin(a) * h * 0.14);
            }
            cairo_stroke(cr);
            setRgb(cr, rgb(200, 30, 40));
            // The multipliers 1.3 and 1.9 scatter the berries unevenly without random numbers, so
            // the picture comes out the same on each run.
            for (int i = 0; i < 5; ++i) {
                oval(cr, cx + std::cos(i * 1.3) * w * 0.22, base - h * 0.24 + std::sin(i * 1.9) * h * 0.09, 2.2, 2.2);
                cairo_fill(cr);
            }
            break;
        }
        case Familia::Catapulta: {   // a wooden frame on wheels
            // Both sizes grow with the level: the frame is 0.67 w wide and 0.27 h tall at level 1,
            // 0.77 w and 0.37 h at level 3.
            const double bw = w * (0.62 + 0.05 * lvl), top = base - h * (0.22 + 0.05 * lvl);
            roundedRect(cr, cx - bw / 2, top, bw, base - top - h * 0.04, 3);
            shade(cr, cx - bw / 2, cx + bw / 2, rgb(140, 95, 50));
            outline(cr, rgb(70, 45, 20), 1.2);
            setRgb(cr, rgb(70, 45, 20));
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx - bw / 2, top);
            cairo_line_to(cr, cx + bw / 2, base - h * 0.04);
            cairo_move_to(cr, cx + bw / 2, top);
            cairo_line_to(cr, cx - bw / 2, base - h * 0.04);
            cairo_stroke(cr);
            for (double s : {-1.0, 1.0}) {
                oval(cr, cx + s * bw * 0.42, base - h * 0.04, w * 0.09, w * 0.09);
                setRgb(cr, rgb(60, 40, 25));
                cairo_fill_preserve(cr);
                outline(cr, lvl == 3 ? rgb(200, 170, 60) : rgb(150, 120, 80), 1.5);
            }
            break;
        }
        case Familia::Canyon:
        case Familia::Llamas:
        case Familia::Trabuco:
        case Familia::Minigun: {   // a round stone bastion
            // The four families share one bastion and differ in wall, width and the coloured band.
            // Only the cannon's grows with its level, from 0.72 w to 0.84 w at level 3; the top
            // stays at 0.36 h for them all.
            const double bw = w * (f == Familia::Canyon ? 0.66 + 0.06 * lvl : 0.62), top = h * 0.36;
            const Rgb wall = f == Familia::Llamas ? rgb(70, 55, 50) : st;
            cairo_move_to(cr, cx - bw / 2, base);
            cairo_line_to(cr, cx - bw * 0.44, top);
            cairo_line_to(cr, cx + bw * 0.44, top);
            cairo_line_to(cr, cx + bw / 2, base);
            cairo_close_path(cr);
            shade(cr, cx - bw / 2, cx + bw / 2, wall);
            outline(cr, darker(wall, 0.4), 1.2);
            setRgb(cr, darker(wall, 0.6));
            cairo_set_line_width(cr, 1);
            for (int r = 1; r < 4; ++r) {
                double y = top + (base - top) * r / 4;
                cairo_move_to(cr, cx - bw * 0.46, y);
                cairo_line_to(cr, cx + bw * 0.46, y);
            }
            cairo_stroke(cr);
            // The top face is painted after the walls and courses, so it covers the wall's upper
            // edge and looks like a platform seen from above.
            oval(cr, cx, top, bw * 0.48, h * 0.08);
            setRgb(cr, lighter(wall, 0.2));
            cairo_fill_preserve(cr);
            outline(cr, darker(wall, 0.4), 1.2);
            setRgb(cr, c);   // a band in the family's colour
            roundedRect(cr, cx - bw * 0.47, top + h * 0.1, bw * 0.94, h * 0.06, 1);
            cairo_fill(cr);
            if (f == Familia::Llamas) glow(cr, cx, top, bw * 0.4, rgb(255, 140, 30), 0.8);
            break;
        }
        case Familia::Ballesta: {   // a slim blue keep with arrow slits
            // The keep's top climbs from 0.4 h at level 1 to 0.2 h at level 3 while the width goes
            // from 0.55 w to 0.65 w.
            const double bw = w * (0.5 + 0.05 * lvl), top = h * (0.5 - 0.1 * lvl);
            roundedRect(cr, cx - bw / 2, top, bw, base - top, 2);
            shade(cr, cx - bw / 2, cx + bw / 2, mix(st, c, 0.35));
            outline(cr, darker(c, 0.35), 1.2);
            // Four merlons of width bw / 7 start 2 / 7 of bw apart. The last starts at 6 / 7 and
            // ends exactly on the right wall, so a different count needs a different spacing.
            for (int i = 0; i < 4; ++i) roundedRect(cr, cx - bw / 2 + i * bw / 3.5, top - h * 0.05, bw / 7, h * 0.06, 1);
            setRgb(cr, mix(st, c, 0.35));
            cairo_fill(cr);
            setRgb(cr, rgb(20, 20, 30));
            // One slit per level, stacked downwards at steps of 0.1 h.
            for (int i = 0; i < lvl; ++i) {
                roundedRect(cr, cx - 1.5, top + h * 0.08 + i * h * 0.1, 3, h * 0.07, 1);
                cairo_fill(cr);
            }
            setRgb(cr, c);
            roundedRect(cr, cx - bw / 2, top + h * 0.02, bw, h * 0.04, 1);
            cairo_fill(cr);
            if (lvl == 3) {   // the dragon slayer's red banner
                setRgb(cr, rgb(190, 30, 30));
                cairo_move_to(cr, cx - bw * 0.3, top + h * 0.1);
                cairo_line_to(cr, cx + bw * 0.3, top + h * 0.1);
                cairo_line_to(cr, cx + bw * 0.3, top + h * 0.35);
                cairo_line_to(cr, cx, top + h * 0.3);
                cairo_line_to(cr, cx - bw * 0.3, top + h * 0.35);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            break;
        }
        case Familia::Magia:
        case Familia::Hielo:
        case Familia::Rayo: {   // a spire: purple stone, ice, or dark stone with copper rings
            // Spires narrow from bw at the base to 0.6 bw at the top, and the top rises from 0.34
            // h at level 1 to 0.18 h at level 3.
            const double bw = w * (0.46 + 0.06 * lvl), top = h * (0.42 - 0.08 * lvl);
            const Rgb wall = f == Familia::Hielo ? rgb(200, 230, 250) : f == Familia::Rayo ? rgb(70, 70, 85) : mix(st, c, 0.4);
            cairo_move_to(cr, cx - bw / 2, base);
            cairo_line_to(cr, cx - bw * 0.3, top);
            cairo_line_to(cr, cx + bw * 0.3, top);
            cairo_line_to(cr, cx + bw / 2, base);
            cairo_close_path(cr);
            shade(cr, cx - bw / 2, cx + bw / 2, wall);
            outline(cr, darker(wall, 0.45), 1.2);
            if (f == Familia::Rayo) {
                setRgb(cr, rgb(200, 120, 50));
                cairo_set_line_width(cr, 2.2);
                for (int i = 0; i < 2 + lvl; ++i) {
                    // There are 2 + lvl rings but 3 + lvl gaps, so none falls on the cap or the
                    // ground: at level 1 the three rings sit at 1/4, 1/2 and 3/4 of the height.
                    double y = top + (base - top) * (i + 1) / (3.0 + lvl);
                    // The half width follows the slanted wall, 0.3 bw at the top and 0.5 bw at the
                    // base, so the rings end on its edges.
                    double half = bw * (0.3 + 0.2 * (y - top) / (base - top));
                    cairo_move_to(cr, cx - half, y);
                    cairo_line_to(cr, cx + half, y + 2);
                }
                cairo_stroke(cr);
            } else if (f == Familia::Hielo) {
                for (int i = 0; i < lvl + 1; ++i) {   // icicles along the sides
                    // Spreads lvl + 1 icicles over 0.8 bw. Level 2 puts them at -0.4 bw, 0 and
                    // +0.4 bw from the centre. The max keeps the divisor from reaching 0.
                    double x = cx - bw * 0.4 + i * bw * 0.8 / std::max(1, lvl);
                    cairo_move_to(cr, x - 3, top + h * 0.2);
                    cairo_line_to(cr, x, top + h * 0.32);
                    cairo_line_to(cr, x + 3, top + h * 0.2);
                    cairo_close_path(cr);
                }
                setRgb(cr, rgb(150, 210, 250));
                cairo_fill(cr);
            } else {
                setRgb(cr, lighter(c, 0.5));
                for (int i = 0; i < 3; ++i) {   // glowing runes
                    oval(cr, cx, top + (base - top) * (0.3 + 0.2 * i), 2.5, 2.5);
                    cairo_fill(cr);
                }
            }
            roundedRect(cr, cx - bw * 0.36, top - h * 0.04, bw * 0.72, h * 0.05, 2);
            setRgb(cr, f == Familia::Rayo ? rgb(200, 120, 50) : c);
            cairo_fill(cr);
            if (f == Familia::Hielo && lvl == 3) {   // an ice castle: two side turrets
                for (double s : {-1.0, 1.0}) {
                    // The turrets are centred on the two feet of the spire and painted after it,
                    // so they stand in front of the walls.
                    roundedRect(cr, cx + s * bw * 0.5 - w * 0.08, base - h * 0.36, w * 0.16, h * 0.36, 2);
                    shade(cr, cx + s * bw * 0.5 - w * 0.08, cx + s * bw * 0.5 + w * 0.08, wall);
                    outline(cr, darker(wall, 0.45), 1);
                    cairo_move_to(cr, cx + s * bw * 0.5 - w * 0.1, base - h * 0.36);
                    cairo_line_to(cr, cx + s * bw * 0.5, base - h * 0.5);
                    cairo_line_to(cr, cx + s * bw * 0.5 + w * 0.1, base - h * 0.36);
                    cairo_close_path(cr);
                    setRgb(cr, c);
                    cairo_fill(cr);
                }
            }
            break;
        }
        case Familia::Heroe: {   // a golden pedestal with a laurel
            roundedRect(cr, cx - w * 0.32, base - h * 0.24, w * 0.64, h * 0.24, 3);
            shade(cr, cx - w * 0.32, cx + w * 0.32, rgb(220, 210, 190));
            outline(cr, rgb(120, 100, 60), 1.2);
            setRgb(cr, c);
            roundedRect(cr, cx - w * 0.36, base - h * 0.28, w * 0.72, h * 0.06, 2);
            cairo_fill(cr);
            cairo_set_line_width(cr, 2.5);
            // Angles grow clockwise on the screen because y points down, so this arc is the lower
            // part of a circle and the laurel opens upwards.
            cairo_arc(cr, cx, base - h * 0.12, w * 0.1, kPi * 0.2, kPi * 0.8);
            outline(cr, rgb(90, 150, 60), 2.5);
            break;
        }
        // A mine has no body, so only the shadow painted before the switch remains. Its visible
        // mark comes from marcaMina.
        case Familia::Mina: break;
    }
}

// The mine's mark on the ground: a ring of runes.
void marcaMina(cairo_t* cr, double w, double h) {
    const Rgb c = colorFamilia(Familia::Mina, 1);
    // The radius comes from the shorter side so the rings stay round and inside the picture
    // whatever its shape.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    glow(cr, cx, cy, r * 1.2, c, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    outline(cr, lighter(c, 0.3), 2);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * kPi);
    outline(cr, c, 1.5);
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
        // Each line starts on the inner ring and ends on the outer one 60 degrees further on, so
        // the six slanted lines look like a star caught in a turn.
        cairo_line_to(cr, cx + std::cos(a + kPi / 3) * r, cy + std::sin(a + kPi / 3) * r);
    }
    outline(cr, lighter(c, 0.5), 1.2);
}

// ------------------------------------------------------- turning parts (up)

// Light from the map's top left, seen in a picture that will be turned by `bearing`.
Rgb lit(Rgb c, double bearing, double side /* -1 left edge, +1 right edge */) {
    // In screen coordinates, with y down, -135 degrees points up and to the left.
    const double worldLight = -135 * kPi / 180;   // top left
    // Taking the bearing away cancels the turn the game will apply later, so the light still comes
    // from the map's top left once the part has been turned.
    const double a = worldLight - bearing * kPi / 180;
    // k is the cosine between the light and the edge's outward normal, which is 180 degrees for
    // the left edge and 0 for the right. At bearing 0 the left edge gets about 0.71 and the right
    // -0.71; at bearing 180 they swap; at 135 both are near 0 and the two sides match.
    const double k = std::cos(a - (side < 0 ? kPi : 0));
    // With k at -0.71 the factor given to darker is about 0.68, and with k at -1 it is 0.55. It
    // approaches 1 as k nears 0, so there is no jump in tone between the lit and the dark case.
    return k > 0 ? lighter(c, 0.35 * k) : darker(c, 1 + 0.45 * k);
}

// Does the work of shade for parts that turn, with the two end colours taken from lit. The path is
// kept here too, so an outline call has to follow.
void litFill(cairo_t* cr, double x0, double x1, Rgb c, double bearing) {
    auto g = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb a = lit(c, bearing, -1), b = lit(c, bearing, 1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// A catapult arm, centred on the picture: cocked back (bucket low) or thrown (bucket high).
void brazo(cairo_t* cr, double w, double h, int lvl, double bearing, bool thrown) {
    const double cx = w / 2, cy = h / 2, len = h * 0.42;
    // On the 48 by 64 picture len is about 26.9, so the bucket sits at y = 5.1 when thrown and at
    // 45.4 when cocked. The cocked arm has half the length, which makes it look tilted towards the
    // viewer. Both poses share the axle at the centre, so the arm does not shift when the game
    // swaps the pictures.
    const double tipY = thrown ? cy - len : cy + len * 0.5;
    const Rgb wood = rgb(160, 110, 60);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tip can lie above or below the axle; min and fabs give the rectangle a top edge and a
    // positive height in both cases.
    roundedRect(cr, cx - w * 0.06, std::min(cy, tipY), w * 0.12, std::fabs(tipY - cy), 2);
    litFill(cr, cx - w * 0.06, cx + w * 0.06, wood, bearing);
    outline(cr, rgb(70, 45, 20), 1);
    oval(cr, cx, tipY, w * 0.13, w * 0.11);   // the bucket
    litFill(cr, cx - w * 0.13, cx + w * 0.13, lvl == 3 ? rgb(120, 110, 120) : rgb(120, 80, 40), bearing);
    outline(cr, rgb(50, 30, 15), 1);
    // Painted last of the solid parts so that it covers the end of the arm where it turns.
    oval(cr, cx, cy, w * 0.09, w * 0.09);     // the axle
    setRgb(cr, lvl == 3 ? rgb(210, 180, 70) : rgb(90, 90, 95));
    cairo_fill(cr);
    if (thrown) {   // a swish behind the throw
        // The arc goes from -81 to -9 degrees, the quarter up and to the right of the axle, a
        // little inside the bucket's reach.
        cairo_arc(cr, cx, cy, len * 0.9, -kPi * 0.45, -kPi * 0.05);
        outline(cr, {1, 1, 1}, 1.5);
    }
}

// A barrel whose muzzle is at the top; `pivotY` is where it turns.
void canyonParte(cairo_t* cr, double w, double h, Familia f, int lvl, double bearing, double pivotY) {
    const double cx = w / 2;
    const Rgb metal = f == Familia::Trabuco ? rgb(150, 110, 60) : rgb(55, 55, 62);
    const int barrels = f == Familia::Minigun ? 3 : 1;
    // Only the cannon's barrel thickens with its level, from 0.26 w to 0.34 w at level 3. The
    // minigun's three are thin, 0.14 w, so that they fit side by side.
    const double bw = f == Familia::Canyon ? w * (0.22 + 0.04 * lvl) : f == Familia::Minigun ? w * 0.14 : w * 0.26;
    const double top = h * 0.04;
    for (int b = 0; b < barrels; ++b) {
        // Centres the row of barrels on cx. With three, b - 1 gives -1, 0 and 1 barrel steps; with
        // one the offset is 0. Dividing by 2.0 keeps the half step that an even count would need.
        double x = cx + (b - (barrels - 1) / 2.0) * bw * 1.05;
        // The barrel runs from the muzzle down to pivotY, so that value sets its length as well as
        // the carriage's place. It must match the point the game turns the picture about, or the
        // barrel would swing off its tower.
        roundedRect(cr, x - bw / 2, top, bw, pivotY - top, bw * 0.3);
        litFill(cr, x - bw / 2, x + bw / 2, metal, bearing);
        outline(cr, darker(metal, 0.4), 1);
        roundedRect(cr, x - bw * 0.62, top, bw * 1.24, h * 0.06, 1.5);   // the muzzle ring
        litFill(cr, x - bw * 0.62, x + bw * 0.62, lighter(metal, 0.2), bearing);
        outline(cr, darker(metal, 0.4), 1);
    }
    // The flare is painted over the barrel and its muzzle ring, narrowing from 0.9 bw to 0.5 bw on
    // each side, where it meets the barrel's own width.
    if (f == Familia::Trabuco) {   // a flared mouth
        cairo_move_to(cr, cx - bw * 0.9, top);
        cairo_line_to(cr, cx + bw * 0.9, top);
        cairo_line_to(cr, cx + bw * 0.5, top + h * 0.14);
        cairo_line_to(cr, cx - bw * 0.5, top + h * 0.14);
        cairo_close_path(cr);
        litFill(cr, cx - bw, cx + bw, metal, bearing);
        outline(cr, darker(metal, 0.4), 1);
    }
    const double rc = f == Familia::Canyon ? w * 0.17 : w * 0.22;
    // The carriage comes last and hides the lower ends of the barrels.
    oval(cr, cx, pivotY, rc, rc);   // the carriage it turns on
    litFill(cr, cx - rc, cx + rc, f == Familia::Canyon ? rgb(110, 75, 40) : darker(metal, 0.9), bearing);
    outline(cr, darker(metal, 0.3), 1);
}

// A crossbow pointing up, centred.
void ballesta(cairo_t* cr, double w, double h, int lvl) {
    // Painted from the back to the front: stock, bow, string, then the bolt's head. The picture
    // has no bearing argument, so it uses shade and its light turns with it.
    const double cx = w / 2, cy = h / 2;
    const Rgb wood = rgb(140, 95, 55), c = colorFamilia(Familia::Ballesta, lvl);
    roundedRect(cr, cx - w * 0.07, h * 0.12, w * 0.14, h * 0.8, 2);   // the stock
    shade(cr, cx - w * 0.07, cx + w * 0.07, wood);
    outline(cr, rgb(60, 40, 20), 1);
    cairo_move_to(cr, cx - w * 0.45, cy - h * 0.02);   // the bow
    // The bow starts and ends at the same two points as the string below; move one and the other
    // must follow. Its middle bends towards the top, in the direction of the shot.
    cairo_curve_to(cr, cx - w * 0.3, cy - h * 0.3, cx + w * 0.3, cy - h * 0.3, cx + w * 0.45, cy - h * 0.02);
    outline(cr, lvl == 3 ? rgb(180, 30, 30) : c, 3 + lvl * 0.5);
    cairo_move_to(cr, cx - w * 0.45, cy - h * 0.02);   // the string
    // The string's middle is pulled below the centre, which shows the crossbow cocked.
    cairo_line_to(cr, cx, cy + h * 0.18);
    cairo_line_to(cr, cx + w * 0.45, cy - h * 0.02);
    outline(cr, rgb(230, 230, 220), 1);
    cairo_move_to(cr, cx, h * 0.04);   // the loaded bolt
    cairo_line_to(cr, cx - w * 0.06, h * 0.14);
    cairo_line_to(cr, cx + w * 0.06, h * 0.14);
    cairo_close_path(cr);
    setRgb(cr, rgb(200, 200, 210));
    cairo_fill(cr);
}

// ------------------------------------------------------------- glows, sprites

void orbe(cairo_t* cr, double w, double h, Rgb c, double pulse) {
    // Callers pass 0 or 1 as pulse, which switches the radius between 0.38 and 0.48 of the shorter
    // side and makes the orb beat from one frame to the next.
    glow(cr, w / 2, h / 2, std::min(w, h) * (0.38 + 0.1 * pulse), c);
}

// phase is the place in the loop, from 0 up to but not including 1. It drives the height through a
// sine and the lean of the tip through a straight shift from -3 to 3 pixels, while the foot stays
// at 0.85 h.
void llama(cairo_t* cr, double w, double h, double phase, Rgb c) {
    const double cx = w / 2, base = h * 0.85, fh = h * (0.6 + 0.12 * std::sin(phase * 2 * kPi));
    for (int layer = 0; layer < 3; ++layer) {
        // The layers shrink to 1, 0.7 and 0.4 of the full size and are painted in that order, so
        // the pale core lies on top of the yellow and the outer colour.
        double k = 1 - layer * 0.3;
        cairo_move_to(cr, cx - w * 0.3 * k, base);
        cairo_curve_to(cr, cx - w * 0.35 * k, base - fh * 0.5 * k, cx - w * 0.05 + phase * 4, base - fh * 0.7 * k,
                       cx + (phase - 0.5) * 6, base - fh * k);
        cairo_curve_to(cr, cx + w * 0.1, base - fh * 0.6 * k, cx + w * 0.35 * k, base - fh * 0.4 * k, cx + w * 0.3 * k,
                       base);
        cairo_close_path(cr);
        setRgb(cr, layer == 0 ? c : layer == 1 ? rgb(255, 190, 40) : rgb(255, 250, 200), 0.9);
        cairo_fill(cr);
    }
}

// A hero standing on its pedestal: a robed figure with a staff.
void heroe(cairo_t* cr, double w, double h, int lvl) {
    // The feet are near the bottom edge and the other heights are measured up from there. Each
    // part is filled before the next begins, so the hood covers the top of the head.
    const double cx = w / 2, base = h * 0.95;
    // Level 4 is the one that changes look, with a white robe and a pink light on the staff; lower
    // levels share the blue robe and the yellow light.
    const Rgb robe = lvl == 4 ? rgb(240, 240, 250) : rgb(60, 90, 190);
    cairo_move_to(cr, cx - w * 0.22, base);
    cairo_line_to(cr, cx - w * 0.1, base - h * 0.55);
    cairo_line_to(cr, cx + w * 0.1, base - h * 0.55);
    cairo_line_to(cr, cx + w * 0.22, base);
    cairo_close_path(cr);
    shade(cr, cx - w * 0.22, cx + w * 0.22, robe);
    outline(cr, darker(robe, 0.4), 1);
    oval(cr, cx, base - h * 0.63, w * 0.1, w * 0.1);
    setRgb(cr, rgb(240, 200, 160));
    cairo_fill(cr);
    cairo_move_to(cr, cx - w * 0.13, base - h * 0.66);   // a pointed hood
    cairo_line_to(cr, cx, base - h * 0.86);
    cairo_line_to(cr, cx + w * 0.13, base - h * 0.66);
    cairo_close_path(cr);
    setRgb(cr, colorFamilia(Familia::Heroe, lvl));
    cairo_fill(cr);
    cairo_move_to(cr, cx + w * 0.26, base);
    cairo_line_to(cr, cx + w * 0.26, base - h * 0.8);
    outline(cr, rgb(120, 80, 40), 2);
    glow(cr, cx + w * 0.26, base - h * 0.82, w * 0.12, lvl == 4 ? rgb(255, 80, 200) : rgb(255, 220, 80));
}

// The hero's animated base: a pedestal ringed by turning runes.
void pedestalRunas(cairo_t* cr, double w, double h, double phase) {
    // The pedestal is painted afresh for each frame, at level 3 whatever the tower, and the runes
    // go over it.
    cuerpo(cr, w, h, Familia::Heroe, 3);
    for (int i = 0; i < 5; ++i) {
        // A full loop turns the ring by one fifth only, 72 degrees, which brings each rune to
        // where the next one stood. The last frame then leads into the first without a jump; with
        // four frames the step is 18 degrees.
        double a = phase * 2 * kPi / 5 + i * 2 * kPi / 5;
        oval(cr, w / 2 + std::cos(a) * w * 0.36, h * 0.7 + std::sin(a) * h * 0.1, 2.5, 2.5);
        // The sine is 1 at the front of the ring, lower on the screen, and -1 at the back, so a
        // rune is solid in front and fades out behind the pedestal.
        setRgb(cr, rgb(255, 230, 120), 0.5 + 0.5 * std::sin(a));
        cairo_fill(cr);
    }
}

void tentaculos(cairo_t* cr, double w, double h, double phase) {
    for (int t = 0; t < 3; ++t) {
        // The offset t * 2 puts the three tentacles out of step. One loop of phase is one whole
        // sine, so the sway closes on itself.
        double x = w * (0.3 + 0.2 * t), sway = std::sin(phase * 2 * kPi + t * 2) * w * 0.1;
        cairo_move_to(cr, x - 4, h * 0.95);
        // Two curves meet at the tip, one up the left side and one down the right. The feet, 8
        // pixels apart, do not move, and the tip swings 1.4 times as far as the middle.
        cairo_curve_to(cr, x - 4, h * 0.6, x + sway, h * 0.5, x + sway * 1.4, h * 0.2);
        cairo_curve_to(cr, x + sway, h * 0.5, x + 4, h * 0.6, x + 4, h * 0.95);
        cairo_close_path(cr);
        setRgb(cr, rgb(130, 60, 160));
        cairo_fill_preserve(cr);
        outline(cr, rgb(60, 20, 80), 1);
    }
}

// ---------------------------------------------------------------- projectiles

void flecha(cairo_t* cr, double w, double h, Rgb tip, Rgb fletch) {
    const double cx = w / 2;
    cairo_move_to(cr, cx, h * 0.12);
    cairo_line_to(cr, cx, h * 0.92);
    // The floor of 1.5 keeps thin shots visible: an 8 pixel wide arrow would get 1.28 and is
    // raised to 1.5, while a 14 pixel wide bolt gets 2.24.
    outline(cr, rgb(150, 110, 60), std::max(1.5, w * 0.16));
    // The head is painted after the shaft and covers its upper end; its point touches the top edge
    // because projectiles are drawn pointing up.
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx - w * 0.4, h * 0.18);
    cairo_line_to(cr, cx + w * 0.4, h * 0.18);
    cairo_close_path(cr);
    setRgb(cr, tip);
    cairo_fill(cr);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, h * 0.75);
        cairo_line_to(cr, cx + s * w * 0.45, h * 0.95);
        cairo_line_to(cr, cx, h * 0.88);
        cairo_close_path(cr);
    }
    setRgb(cr, fletch);
    cairo_fill(cr);
}

// A nine-cornered stone. phase, in radians, turns eight of the corners to make it tumble; the
// first stays at the right edge.
void roca(cairo_t* cr, double w, double h, Rgb c, double phase) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    cairo_move_to(cr, cx + r, cy);
    for (int i = 1; i < 9; ++i) {
        // The corner radius varies between 0.6 r and r through a sine of the index, so the stone
        // is uneven but has the same shape each time it is drawn.
        double a = i * 2 * kPi / 9 + phase, rr = r * (0.8 + 0.2 * std::sin(i * 2.7));
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    shade(cr, cx - r, cx + r, c);
    outline(cr, darker(c, 0.4), 1);
}

void bola(cairo_t* cr, double w, double h, Rgb c) {
    const double r = std::min(w, h) * 0.42;
    // The small inner circle sits up and to the left of the centre, so the highlight falls on the
    // side the map's light comes from, and the gradient ends at half the colour on the rim.
    auto g = cairo_pattern_create_radial(w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.1, w / 2, h / 2, r);
    Rgb a = lighter(c, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.5, c.g * 0.5, c.b * 0.5);
    cairo_set_source(cr, g);
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A bolt of light with a tail trailing downwards (it is turned to its heading).
void cometa(cairo_t* cr, double w, double h, Rgb c, double pulse) {
    cairo_move_to(cr, w / 2 - w * 0.25, h * 0.35);
    cairo_line_to(cr, w / 2, h);
    cairo_line_to(cr, w / 2 + w * 0.25, h * 0.35);
    cairo_close_path(cr);
    setRgb(cr, c, 0.55);
    cairo_fill(cr);
    // The head is painted after the tail and hides its wide end at 0.35 h. Pulse 1 widens it from
    // 0.3 to 0.36 of the shorter side.
    glow(cr, w / 2, h * 0.32, std::min(w, h) * (0.3 + 0.06 * pulse), c);
}

void cristal(cairo_t* cr, double w, double h, Rgb c, double lean) {
    // The top point moves by lean and the bottom one by half as much the other way, so the crystal
    // tilts about its middle. With lean 0 it is a symmetric diamond.
    cairo_move_to(cr, w / 2 + lean, 0);
    cairo_line_to(cr, w * 0.92, h * 0.45);
    cairo_line_to(cr, w / 2 - lean * 0.5, h);
    cairo_line_to(cr, w * 0.08, h * 0.45);
    cairo_close_path(cr);
    shade(cr, 0, w, c);
    outline(cr, lighter(c, 0.6), 1);
}

void meteoro(cairo_t* cr, double w, double h, double phase) {
    for (int i = 0; i < 3; ++i) {   // the trail, fading downwards
        // From i = 0 to 2 the puffs sit at 0.45, 0.62 and 0.79 of the height with base radii of
        // 0.32, 0.24 and 0.16 of the width, so the trail thins out as it fades.
        double y = h * (0.45 + 0.17 * i), r = w * (0.32 - 0.08 * i) * (1 + 0.1 * std::sin(phase * 2 * kPi + i));
        glow(cr, w / 2 + (i % 2 ? 2 : -2) * phase, y, r, rgb(255, 120 - i * 30, 20), 0.8 - i * 0.2);
    }
    // Passing w twice gives the rock a square at the top of the taller picture, with the trail
    // below it. It comes after the trail so that it covers it, and the glow on top makes it look
    // hot.
    roca(cr, w, w, rgb(90, 60, 50), phase);
    glow(cr, w / 2, w / 2, w * 0.3, rgb(255, 200, 80), 0.5);
}

// --------------------------------------------------------------------- bolts

void rayo(cairo_t* cr, double w, double h, int frame, int seed) {
    // A jagged bolt from bottom centre to top centre, so segments join when stacked.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, w / 2, h);
        const int n = 5;
        for (int i = 1; i < n; ++i) {
            // The sideways shift is a fixed function of corner, frame and seed and stays within
            // 0.28 w. Both passes compute the same value, so the white core lies exactly on the
            // blue halo. Another frame or seed gives other corners.
            double j = std::sin((i * 7 + frame * 13 + seed * 5) * 1.7) * w * 0.28;
            cairo_line_to(cr, w / 2 + j, h - h * i / n);
        }
        // Both ends are at w / 2 without any shift; that is what lets stacked segments meet.
        cairo_line_to(cr, w / 2, 0);
        if (pass == 0) {
            // The first pass is the wide, half-transparent halo and the second the thin core, so
            // their order matters.
            cairo_set_source_rgba(cr, 0.55, 0.7, 1, 0.55);
            cairo_set_line_width(cr, std::max(4.0, w * 0.22));
        } else {
            cairo_set_source_rgba(cr, 1, 1, 0.9, 1);
            cairo_set_line_width(cr, std::max(1.5, w * 0.06));
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// ------------------------------------------------------------------- effects

void efecto(cairo_t* cr, const std::string& name, int frame, int frames, double w, double h) {
    // t goes from 0 on the first frame to exactly 1 on the last, since these effects play once and
    // must finish; five frames give 0, 0.25, 0.5, 0.75 and 1. A sheet with a single frame shows
    // the end state, and the test also avoids dividing by 0.
    const double t = frames > 1 ? double(frame) / (frames - 1) : 1;
    const double cx = w / 2, cy = h / 2;
    if (name == "pinchos" || name == "pinchos2") {   // spikes bursting from the ground
        const Rgb c = name == "pinchos" ? rgb(235, 225, 200) : rgb(150, 70, 180);
        // The spikes grow from 0.2 h to 0.9 h. The ground line is at 0.9 h, so on the last frame
        // the middle one just reaches the top edge.
        const double tall = h * (0.2 + 0.7 * t);
        setRgb(cr, rgb(90, 70, 50), 0.6);
        oval(cr, cx, h * 0.9, w * 0.42, h * 0.06);
        cairo_fill(cr);
        const int n = name == "pinchos" ? 3 : 5;
        for (int i = 0; i < n; ++i) {
            // Centres n spikes on the picture. With three they stand at about 0.23 w, 0.5 w and
            // 0.77 w. Both counts are odd, so n / 2 picks the true middle one, and the others get
            // 0.7 of its height.
            double x = w * (0.5 + (i - (n - 1) / 2.0) * 0.8 / n), k = i == n / 2 ? 1.0 : 0.7;
            cairo_move_to(cr, x - w * 0.08, h * 0.9);
            cairo_line_to(cr, x, h * 0.9 - tall * k);
            cairo_line_to(cr, x + w * 0.08, h * 0.9);
            cairo_close_path(cr);
        }
        shade(cr, 0, w, c);
        outline(cr, darker(c, 0.4), 1);
    } else if (name.find("fogonazo") != std::string::npos || name == "trabuco" || name == "minigun") {
        // a muzzle flash pointing up from the muzzle at the bottom centre
        const double len = h * (0.95 - 0.35 * t);
        // Both curves start and end at the muzzle point, so the flash stays attached to it while
        // it shortens from 0.95 h to 0.6 h and fades to half.
        cairo_move_to(cr, cx, h);
        cairo_curve_to(cr, cx - w * 0.5, h * 0.6, cx - w * 0.2, h - len, cx, h - len);
        cairo_curve_to(cr, cx + w * 0.2, h - len, cx + w * 0.5, h * 0.6, cx, h);
        setRgb(cr, rgb(255, 170, 40), 1 - 0.5 * t);
        cairo_fill(cr);
        glow(cr, cx, h * 0.75, w * 0.35, rgb(255, 240, 160), 1 - 0.6 * t);
    } else if (name == "minamagica") {   // a cyan blast with runes flying out
        const Rgb c = colorFamilia(Familia::Mina, 1);
        glow(cr, cx, cy, w * (0.15 + 0.35 * t), c, 1 - 0.6 * t);
        cairo_arc(cr, cx, cy, w * (0.1 + 0.38 * t), 0, 2 * kPi);
        // The ring's line thins from 4 to 1 as its radius grows from 0.1 w to 0.48 w.
        outline(cr, lighter(c, 0.5), 3 * (1 - t) + 1);
        for (int i = 0; i < 8; ++i) {
            // Adding t turns the eight sparks by up to one radian while they travel outwards, so
            // they spiral. Their alpha reaches 0 on the last frame.
            double a = i * kPi / 4 + t;
            oval(cr, cx + std::cos(a) * w * 0.42 * t, cy + std::sin(a) * h * 0.42 * t, 3, 3);
            setRgb(cr, {1, 1, 1}, 1 - t);
            cairo_fill(cr);
        }
    } else {   // explosions: fire ball, then smoke
        // Names that match no branch above are drawn as an explosion, so a new effect needs its
        // own test to look different.
        const Rgb fire = name == "meteoritoexplosion" ? rgb(255, 110, 20) : rgb(255, 150, 40);
        // The colour moves from fire to grey smoke as t goes from 0 to 1, while the ball widens
        // from 0.2 w to 0.48 w.
        glow(cr, cx, cy, w * (0.2 + 0.28 * t), mix(fire, rgb(90, 80, 80), t), 1 - 0.4 * t);
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * kPi / 7 + 0.3;
            oval(cr, cx + std::cos(a) * w * 0.34 * t, cy + std::sin(a) * h * 0.34 * t, w * 0.06 * (1 - t) + 1,
                 w * 0.06 * (1 - t) + 1);
            setRgb(cr, rgb(255, 220, 120), 1 - t);
            cairo_fill(cr);
        }
    }
}

// ---------------------------------------------------------------- ground tiles

// A thorny vine reaching into a neighbour cell from the side that faces the tower.
void zarza(cairo_t* cr, double w, double h, int di, int dj) {
    // di and dj are the cell's offset from the tower, with dj growing downwards. For the cell on
    // the right, di = 1 and dj = 0, the vines start at the middle of the left edge; for a diagonal
    // cell they start at the corner nearest the tower.
    const double tx = w / 2 - di * w / 2, ty = h / 2 - dj * h / 2;   // the edge towards the tower
    setRgb(cr, rgb(60, 90, 40), 0.35);
    oval(cr, w / 2 - di * w * 0.15, h / 2 - dj * h * 0.15, w * 0.4, h * 0.36);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int v = 0; v < 4; ++v) {
        // fmod of a steady step spreads the tips without random numbers: v from 0 to 3 gives 0.26,
        // 0.63, 0.40 and 0.77 of the width. The 0.2 + 0.6 scaling keeps them away from the
        // picture's edges.
        double ex = w * (0.2 + 0.6 * std::fmod(v * 0.618 + 0.1, 1.0)), ey = h * (0.2 + 0.6 * std::fmod(v * 0.382 + 0.3, 1.0));
        cairo_move_to(cr, tx, ty);
        // The second control point is the tip itself and the curve ends 5 pixels right of it and 4
        // above, which gives the vine a small hook. The sine and cosine bend each vine
        // differently.
        cairo_curve_to(cr, (tx + ex) / 2 + 8 * std::sin(v * 2.1), (ty + ey) / 2 - 8 * std::cos(v * 1.3), ex, ey, ex + 5,
                       ey - 4);
        outline(cr, rgb(70, 45, 30), 2.2);
        for (int k = 1; k < 4; ++k) {   // thorns along the vine
            double px = tx + (ex - tx) * k / 4.0, py = ty + (ey - ty) * k / 4.0;
            cairo_move_to(cr, px - 3, py + 2);
            cairo_line_to(cr, px, py - 4);
            cairo_line_to(cr, px + 3, py + 2);
            cairo_close_path(cr);
            setRgb(cr, rgb(200, 190, 150));
            cairo_fill(cr);
        }
        oval(cr, ex, ey, 3, 3);
        setRgb(cr, rgb(40, 120, 40));
        cairo_fill(cr);
    }
}

// One snow piece: a white patch filling the picture, rounded where it is
// closed, running to the picture's edge where it joins its neighbours.
// open: left, top, right, bottom.
void nieve(cairo_t* cr, double w, double h, bool l, bool t, bool r, bool b, int interior) {
    // A white wash too faint to see around the patch: a smoothed edge then fades towards snow,
    // not towards black, and pieces laid over each other show no grey rim.
    cairo_save(cr);
    // SOURCE replaces the pixels instead of blending. The save and restore around it bring the
    // normal operator back, so the patch below is laid over the wash.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // 1 / 255 is the smallest alpha above 0 that an 8-bit channel can hold.
    cairo_set_source_rgba(cr, 1, 1, 1, 1.0 / 255);
    cairo_paint(cr);
    cairo_restore(cr);
    const double m = 7, rad = 16;
    // An open side lies on the picture's edge and a closed one is set in by m. For b1, 74 by 64
    // with top and right open, this gives x0 = 7, y0 = 0, x1 = 74 and y1 = 57.
    const double x0 = l ? 0 : m, y0 = t ? 0 : m, x1 = r ? w : w - m, y1 = b ? h : h - m;
    // Leaves no current point, so when the first corner is an arc no line is drawn to it from
    // elsewhere.
    cairo_new_sub_path(cr);
    // Clockwise from the top right; a corner is square when either of its sides is open. At a
    // corner piece's inner corner, where one side is open and the other closed, the edge steps
    // out to the picture's corner: the two pieces laid one over the other there to join both
    // ways then leave no notch of ground between them.
    // q: where the step meets the closed side, a little past the inset so that the two pieces'
    // steps overlap instead of meeting on a shared, half-covered diagonal.
    struct Pt {
        double x, y;
    };
    // Adds corner k to the outline. llega tells whether the side arriving at the corner is open
    // and sale whether the one leaving it is. (sx, sy) is the square corner, (px, py) the
    // picture's own corner, the two q points are the steps for either case, and (cx, cy) is the
    // centre of the rounding. The lines between corners come from cairo joining each point to the
    // next.
    auto esquina = [&](int k, bool llega, bool sale, double sx, double sy, double px, double py, Pt qLlega, Pt qSale,
                       double cx, double cy) {
        // The step needs one open and one closed side. For c1, with only the bottom open and
        // interior 1, the outline goes to (57, 54) and then to (64, 64).
        if (k == interior && llega != sale) {
            if (llega) {
                // The open side is already on the picture's edge, so it runs on to the corner
                // first and then steps back to the closed side. The other branch does the same in
                // reverse, because the outline must keep going clockwise.
                cairo_line_to(cr, px, py);
                cairo_line_to(cr, qLlega.x, qLlega.y);
            } else {
                cairo_line_to(cr, qSale.x, qSale.y);
                cairo_line_to(cr, px, py);
            }
        } else if (llega || sale) {
            cairo_line_to(cr, sx, sy);
        } else {
            // Each corner is a quarter turn: k = 0 goes from -90 to 0 degrees, from the top side
            // to the right one, and each later k starts 90 degrees on. This is why the corners
            // must be visited in the order 0 to 3.
            cairo_arc(cr, cx, cy, rad, (k - 1) * kPi / 2, k * kPi / 2);
        }
    };
    const double mas = 3;
    // The sides are passed in the order they are walked: top then right here, right then bottom
    // next, and so on round. Swapping a pair would pick the wrong step point at an interior
    // corner.
    esquina(0, t, r, x1, y0, w, 0, {w - m, m + mas}, {w - m - mas, m}, x1 - rad, y0 + rad);
    esquina(1, r, b, x1, y1, w, h, {w - m - mas, h - m}, {w - m, h - m - mas}, x1 - rad, y1 - rad);
    esquina(2, b, l, x0, y1, 0, h, {m, h - m - mas}, {m + mas, h - m}, x0 + rad, y1 - rad);
    esquina(3, l, t, x0, y0, 0, 0, {m + mas, m}, {m, m + mas}, x0 + rad, y0 + rad);
    cairo_close_path(cr);
    // One flat tone: neighbouring pieces meet without a seam.
    setRgb(cr, rgb(236, 244, 252));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {   // sparkles
        // The multipliers scatter the sparkles the same way on each run and keep their centres
        // between 0.2 and 0.8 of each side, away from the joins.
        oval(cr, w * (0.2 + 0.6 * std::fmod(i * 0.618, 1.0)), h * (0.2 + 0.6 * std::fmod(i * 0.414 + 0.2, 1.0)), 1.3, 1.3);
        setRgb(cr, rgb(170, 210, 250));
        cairo_fill(cr);
    }
}

// Which edges of each snow piece join the rest of the snow. Side pieces join the
// tower's cell on their inner edge; a/b/d/f/g pieces name which ends are open;
// corners c join towards the tower's row, e towards its column, h nothing.
struct PiezaNieve {
    // The file name without folder or extension; tiles adds both.
    const char* nombre;
    int w, h;
    bool l, t, r, b;
    // With -1 no corner index matches, so rows that leave this out get only square and round
    // corners.
    int interior = -1;   // a corner piece's corner towards the tower: 0 top right, 1 bottom right, 2 bottom left, 3 top left
};
// Rows are filled by position: size, then left, top, right and bottom. For example, a1 has only
// its bottom side open, so its snow runs on downwards and its two upper corners are rounded.
constexpr PiezaNieve kNieve[] = {
    {"a1", 64, 74, false, false, false, true}, {"d1", 64, 74, true, false, false, true},
    {"g1", 64, 74, false, false, true, true},  {"d2", 64, 74, true, true, false, false},
    {"g2", 64, 74, false, true, true, false},  {"a2", 74, 64, false, false, true, false},
    {"b1", 74, 64, false, true, true, false},  {"f1", 74, 64, false, false, true, true},
    {"b2", 74, 64, true, true, false, false},  {"f2", 74, 64, true, false, false, true},
    {"h1", 64, 64, false, false, false, false}, {"c1", 64, 64, false, false, false, true, 1},
    {"e1", 64, 64, false, false, true, false, 1}, {"c2", 64, 64, false, false, false, true, 2},
    {"e2", 64, 64, true, false, false, false, 2}, {"c3", 64, 64, false, true, false, false, 3},
    {"e3", 64, 64, true, false, false, false, 3}, {"c4", 64, 64, false, true, false, false, 0},
    {"e4", 64, 64, false, false, true, false, 0},
};

// ------------------------------------------------------------------ registry

SheetLayout layoutOf(const Fabrica::SheetLayout& s) {
    // Turns the game's sheet description into the generator's own type, so both use the same frame
    // size, frame count and named ranges. The ranges start empty and are copied one by one.
    SheetLayout l{s.frameW, s.frameH, s.frames, {}};
    for (auto& q : s.sequences) l.ranges.push_back({q.name, q.start, q.count});
    return l;
}

// Registers a still picture. Its painter gets the same arguments as a sheet's, and the ones here
// ignore the frame number.
void image(Manifest& m, const std::string& path, int w, int h, Paint p) {
    AssetEntry& e = m.image(path, w, h, rgb(255, 255, 255), Silhouette::Projectile);
    // A painter already present is kept, so the first one set on an entry wins. The order of the
    // registering calls therefore decides who draws a path named twice.
    if (!e.paintFrame) e.paintFrame = std::move(p);
}

void sheet(Manifest& m, const Fabrica::SheetLayout& s, Paint p) {
    AssetEntry& e = m.sheet(s.file, layoutOf(s), rgb(255, 255, 255), Silhouette::Burst);
    if (!e.paintFrame) e.paintFrame = std::move(p);
}

// For loops: the result stops one step short of 1, because 1 would repeat the first frame. Four
// frames give 0, 0.25, 0.5 and 0.75. One-shot effects use the t of efecto instead, which does
// reach 1.
double phaseOf(int frame, int frames) { return frames > 1 ? double(frame) / frames : 0; }

// Drops the folder and the last extension: "x/arco1.png" becomes "arco1". The folder goes first,
// so a dot in its name is not taken for an extension. Without a slash or a dot that step changes
// nothing.
std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string n = path.substr(slash == std::string::npos ? 0 : slash + 1);
    auto dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

// The position in ORIENTACIONES is the number of 45 degree turns, so that table's order sets the
// light on the turning parts. An unknown key counts as 0, facing up.
int facingIndex(const std::string& key) {
    for (int i = 0; i < 8; ++i)
        if (key == Fabrica::ORIENTACIONES[i]) return i;
    return 0;
}

// Chooses a painter for each picture the tower catalogue lists. The tests go from the special to
// the general: what the picture is used for, then sheets, then file names, and at the end the
// plain body. A new special picture needs its test before that last branch, or it is drawn as a
// whole tower.
void towerParts(Manifest& m) {
    for (const std::string& type : Fabrica::TiposTorre()) {
        const Familia f = familia(type);
        const int lvl = nivel(type);
        const Rgb c = colorFamilia(f, lvl);
        for (const auto& img : Fabrica::ImagenesTorre(type)) {
            const std::string name = baseName(img.file);
            if (img.uso == "orientacion" || img.uso == "lanzar") {
                // Index 2 gives 90 degrees. The picture is still drawn pointing up; the bearing
                // only reaches lit.
                const double bearing = facingIndex(img.orientacion) * 45;
                if (f == Familia::Catapulta) {
                    const bool thrown = img.uso == "lanzar";
                    // The painters are stored in the manifest and called after this loop has moved
                    // on, so they capture copies. A reference to lvl or bearing would be dead by
                    // then.
                    image(m, img.file, 48, 64, [=](cairo_t* cr, int, double w, double h) { brazo(cr, w, h, lvl, bearing, thrown); });
                } else if (f == Familia::Canyon) {
                    // The cannon turns about the picture's centre, hence the pivot at h * 0.5; the
                    // parts in the last branch pass 0.85 instead.
                    image(m, img.file, 64, 72, [=](cairo_t* cr, int, double w, double h) { canyonParte(cr, w, h, f, lvl, bearing, h * 0.5); });
                } else {   // turning about their bottom centre: the blunderbuss and the minigun
                    const int hh = f == Familia::Minigun ? 52 : 32;
                    image(m, img.file, f == Familia::Minigun ? 28 : 24, hh,
                          [=](cairo_t* cr, int, double w, double h) { canyonParte(cr, w, h, f, lvl, bearing, h * 0.85); });
                }
            } else if (img.uso == "roca") {
                // The hot stone, drawn the same way as the roca3 sheet in projectiles so that it
                // does not change look when it leaves the tower. The still stones below also use
                // the 16 and 22 pixel sizes found there.
                if (img.sheet) sheet(m, *img.sheet, [](cairo_t* cr, int fr, double w, double h) {
                    glow(cr, w / 2, h / 2, w * 0.5, rgb(255, 120, 40), fr ? 0.9 : 0.6);
                    roca(cr, w, h, rgb(120, 60, 40), fr * 0.5);
                });
                else image(m, img.file, type == "catapulta" ? 16 : 22, type == "catapulta" ? 16 : 22,
                           [=](cairo_t* cr, int, double w, double h) { roca(cr, w, h, rgb(130, 120, 105), 0); });
            } else if (img.sheet) {
                // A copy, so that the sheet's data does not depend on the catalogue's loop
                // variable.
                const Fabrica::SheetLayout s = *img.sheet;
                const int n = s.frames;
                if (name == "tentaculossprite") sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { tentaculos(cr, w, h, phaseOf(fr, n)); });
                else if (name == "lanzallamasllamainternasprite")
                    sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { llama(cr, w, h, phaseOf(fr, n), rgb(230, 70, 20)); });
                else if (name == "hechizotorrellama2")
                    sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { llama(cr, w, h, phaseOf(fr, n), rgb(255, 200, 60)); });
                else if (name == "hechizotorre34")
                    sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { pedestalRunas(cr, w, h, phaseOf(fr, n)); });
                else if (name == "rayosprite" || name == "rayo23sprite")
                    sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) {
                        orbe(cr, w, h, rgb(255, 240, 120), fr % 2);
                        for (int k = 0; k < 6; ++k) {   // sparks crackling round the orb
                            // Six sparks 60 degrees apart turn half a radian per frame. The parity
                            // of k + fr makes long and short ones alternate round the orb and swap
                            // on the next frame.
                            const double a = k * kPi / 3 + fr * 0.5, r0 = w * 0.2, r1 = w * (0.38 + 0.06 * ((k + fr) % 2));
                            cairo_move_to(cr, w / 2 + std::cos(a) * r0, h / 2 + std::sin(a) * r0);
                            cairo_line_to(cr, w / 2 + std::cos(a + 0.3) * r1, h / 2 + std::sin(a + 0.3) * r1);
                        }
                        outline(cr, rgb(255, 255, 230), 1.2);
                    });
                else   // the glows of the magic and ice towers
                    sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { orbe(cr, w, h, lighter(c, 0.2), fr % 2); });
            } else if (name == "lanzallamasluminosidad" || name == "hechizotorrebrillo2") {
                image(m, img.file, 48, 48, [=](cairo_t* cr, int, double w, double h) { glow(cr, w / 2, h / 2, w / 2, f == Familia::Heroe ? rgb(255, 230, 120) : rgb(255, 130, 30)); });
            } else if (name == "marcaminamagica") {
                image(m, img.file, 56, 56, [](cairo_t* cr, int, double w, double h) { marcaMina(cr, w, h); });
            } else if (name.rfind("hechizoheroe", 0) == 0) {
                // rfind with position 0 tests the start of the name only, so any hero picture
                // matches whatever follows the word.
                image(m, img.file, 40, 56, [=](cairo_t* cr, int, double w, double h) { heroe(cr, w, h, lvl); });
            } else if (img.parte > 1 && (f == Familia::Ballesta)) {
                // Part 1 of a crossbow tower falls through to the body below; later parts are the
                // weapon that sits on it.
                image(m, img.file, 40, 44, [=](cairo_t* cr, int, double w, double h) { ballesta(cr, w, h, lvl); });
            } else if (name.find("tapa") != std::string::npos) {   // the cap over a turning barrel's pivot
                image(m, img.file, 20, 20, [=](cairo_t* cr, int, double w, double h) {
                    oval(cr, w / 2, h / 2, w * 0.42, h * 0.42);
                    shade(cr, 0, w, c);
                    outline(cr, darker(c, 0.4), 1);
                });
            } else if (name == "hechizotorre") {   // the first hero: the spell icon's ghost over its pedestal
                image(m, img.file, 64, 88, [=](cairo_t* cr, int, double w, double h) {
                    cuerpo(cr, w, h, f, lvl);
                    cairo_save(cr);
                    // Moves the origin to the ghost's middle, (32, 42.2) on this canvas, so the
                    // glow is drawn at 0, 0. The body is painted before the move because cuerpo
                    // measures from the picture's corner.
                    cairo_translate(cr, w / 2, h * 0.48);
                    glow(cr, 0, 0, w * 0.42, rgb(150, 200, 255), 0.35);
                    fantasma(cr, w * 0.72, rgb(150, 200, 255));
                    cairo_restore(cr);
                });
            } else {
                image(m, img.file, 64, 88, [=](cairo_t* cr, int, double w, double h) { cuerpo(cr, w, h, f, lvl); });
            }
        }
    }
}

// Kinds with a sheet are finished in the first block and skip the rest; the others register one
// picture per file. In the lower chain a kind that matches no test gets no painter here, so a new
// kind needs a branch.
void projectiles(Manifest& m) {
    for (const std::string& kind : Fabrica::TiposProyectil()) {
        const auto p = Fabrica::infoProyectil(kind);
        if (p->hoja) {
            // Copied to a plain bool so that the painter does not need p after the loop has passed
            // on.
            const bool meteor = p->meteorito;
            const Rgb c = kind == "hechizo" ? rgb(255, 220, 80) : kind == "hechizo2" ? rgb(120, 200, 255) : rgb(255, 80, 200);
            sheet(m, *p->hoja, [=](cairo_t* cr, int fr, double w, double h) {
                if (meteor) meteoro(cr, w, h, fr * 0.5);
                else if (kind == "roca3") {
                    glow(cr, w / 2, h / 2, w * 0.5, rgb(255, 120, 40), fr ? 0.9 : 0.6);
                    roca(cr, w, h, rgb(120, 60, 40), fr * 0.5);
                } else cometa(cr, w, h, c, fr);
            });
            continue;
        }
        for (std::size_t k = 0; k < p->imagenes.size(); ++k) {
            const std::string& file = p->imagenes[k];
            if (kind.rfind("flecha", 0) == 0) {
                // The level n sets size and colours together: arrows are 26, 28 and 30 pixels
                // long, and the third has a golden tip.
                const int n = kind == "flecha" ? 1 : kind == "flecha2" ? 2 : 3;
                image(m, file, 8, 24 + 2 * n, [=](cairo_t* cr, int, double w, double h) {
                    flecha(cr, w, h, n == 3 ? rgb(240, 210, 80) : rgb(200, 200, 210), n == 1 ? rgb(240, 240, 240) : rgb(90, 170, 70));
                });
            } else if (kind.rfind("virote", 0) == 0) {
                const int n = kind == "virote" ? 1 : kind == "virote2" ? 2 : 3;
                image(m, file, 8 + 2 * n, 20 + 4 * n, [=](cairo_t* cr, int, double w, double h) {
                    flecha(cr, w, h, n == 3 ? rgb(220, 40, 40) : rgb(170, 180, 200), rgb(60, 100, 175));
                });
            } else if (kind.rfind("roca", 0) == 0) {
                image(m, file, kind == "roca" ? 16 : 22, kind == "roca" ? 16 : 22,
                      [](cairo_t* cr, int, double w, double h) { roca(cr, w, h, rgb(130, 120, 105), 0); });
            } else if (kind.rfind("bola", 0) == 0) {
                image(m, file, kind == "bola" ? 14 : 20, kind == "bola" ? 14 : 20,
                      [](cairo_t* cr, int, double w, double h) { bola(cr, w, h, rgb(60, 60, 70)); });
            } else if (kind == "fuego") {
                // The pictures of this kind are steps of the same flame: k = 0 and k = 1 give
                // phases 0 and 0.5, equal in height but with a different lean.
                image(m, file, 64, 64, [=](cairo_t* cr, int, double w, double h) { llama(cr, w, h, k * 0.5, rgb(240, 90, 20)); });
            } else if (kind == "magia") {
                image(m, file, 16, 24, [](cairo_t* cr, int, double w, double h) { cometa(cr, w, h, rgb(200, 90, 255), 0); });
            } else if (kind == "hielo" || kind == "hielo2") {
                image(m, file, kind == "hielo" ? 12 : 16, kind == "hielo" ? 22 : 28,
                      [](cairo_t* cr, int, double w, double h) { cristal(cr, w, h, rgb(150, 215, 255), 0); });
            } else if (kind == "hielo3") {
                // The first picture leans left and any later one right, so showing them in turn
                // makes the crystal wobble.
                image(m, file, 10, 22, [=](cairo_t* cr, int, double w, double h) { cristal(cr, w, h, rgb(200, 235, 255), k ? 2 : -2); });
            }
        }
    }
}

void bolts(Manifest& m) {
    int seed = 0;
    for (const Fabrica::SheetLayout& s : Fabrica::HojasRayo()) {
        // Counts from 1 in the order of HojasRayo and is captured by value, so each sheet gets its
        // own jagged line. Reordering that list changes which sheet has which shape.
        ++seed;
        sheet(m, s, [=](cairo_t* cr, int fr, double w, double h) { rayo(cr, w, h, fr, seed); });
    }
}

void effects(Manifest& m) {
    for (const std::string& name : Fabrica::NombresEfecto()) {
        const auto hoja = Fabrica::HojaEfecto(name);
        // Taken out here because efecto needs the frame count to know when t reaches 1; the
        // painter itself is only given the frame number.
        const int n = hoja->frames;
        sheet(m, *hoja, [=](cairo_t* cr, int fr, double w, double h) { efecto(cr, name, fr, n, w, h); });
    }
}

void tiles(Manifest& m) {
    // One bramble picture per neighbour cell. The offsets given to the painter and the key in the
    // file name come from the same entry, so the vines enter from the side the name stands for.
    for (const Fabrica::Vecino& v : Fabrica::VECINOS) {
        const int di = v.di, dj = v.dj;
        image(m, Fabrica::imagenZarza(v.clave), 64, 64, [=](cairo_t* cr, int, double w, double h) { zarza(cr, w, h, di, dj); });
    }
    for (const PiezaNieve& p : kNieve) {
        // The size comes from the row, 74 pixels along one axis for side pieces and 64 by 64 for
        // corners, and nieve sees the same numbers as w and h.
        image(m, std::string(Fabrica::CARPETA_TORRES) + p.nombre + ".png", p.w, p.h,
              [p](cairo_t* cr, int, double w, double h) { nieve(cr, w, h, p.l, p.t, p.r, p.b, p.interior); });
    }
}

void registerTowerAssets(Manifest& m) {
    // Towers come first, so if a projectile names a path a tower part has already painted, the
    // tower's painter stays.
    towerParts(m);
    projectiles(m);
    bolts(m);
    effects(m);
    tiles(m);
}

}  // namespace

// Before the battle registry, so these drawings win the tower paths it also names.
const Registration kRegisteredTorres{29, "torres", registerTowerAssets};

}  // namespace assetgen
