// Battlefields and their overlays, drawn from the level catalogue's cell lists: open ground in
// tiles, the unbuildable path cells as a trodden track, the blocked cells as the level's
// obstacle (water, rock, walls, houses, trees, pillars) and the lanes to the map's edges.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "level/Niveles.h"
#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

// Cells are square: cellRect uses this one value for both width and height, in map units.
constexpr double kLado = Juego::kLadoCelda;

// Selects the branch in drawObstacle. That switch has no default, so a value without a case there
// would show only the flat base rectangle.
enum class Obstaculo { Agua, Roca, Muro, Casa, Arbol, Columna };

struct Tema {
    Rgb suelo;       // open, buildable ground
    Rgb camino;      // trodden track: unbuildable path cells and the lanes
    Rgb bloqueo;     // the obstacle's base colour
    Obstaculo obstaculo;
};

// Matches the id exactly. An id without its own line falls through to the last return and gets the
// jungle look. The battlefield, its overlays and the manifest colours all come through here, so
// one edit to a row changes them together.
Tema temaDe(const std::string& id) {
    if (id == "playa") return {rgb(218, 198, 142), rgb(170, 128, 82), rgb(52, 128, 186), Obstaculo::Agua};
    if (id == "marisma") return {rgb(128, 156, 84), rgb(176, 150, 100), rgb(68, 122, 112), Obstaculo::Agua};
    if (id == "pantano") return {rgb(98, 118, 66), rgb(150, 126, 86), rgb(56, 74, 52), Obstaculo::Arbol};
    if (id == "paso") return {rgb(156, 142, 110), rgb(196, 170, 122), rgb(110, 104, 98), Obstaculo::Roca};
    if (id == "mina") return {rgb(112, 100, 88), rgb(198, 160, 104), rgb(74, 64, 58), Obstaculo::Roca};
    if (id == "ruinas") return {rgb(130, 152, 92), rgb(190, 170, 124), rgb(172, 166, 150), Obstaculo::Columna};
    if (id == "ciudad") return {rgb(166, 156, 138), rgb(204, 180, 130), rgb(156, 72, 52), Obstaculo::Casa};
    if (id == "muro") return {rgb(112, 142, 82), rgb(184, 160, 112), rgb(142, 136, 126), Obstaculo::Muro};
    if (id == "fuerte") return {rgb(154, 134, 98), rgb(200, 172, 120), rgb(118, 108, 98), Obstaculo::Muro};
    if (id == "isla") return {rgb(186, 184, 120), rgb(214, 190, 130), rgb(38, 108, 170), Obstaculo::Agua};
    if (id == "arbol") return {rgb(84, 114, 62), rgb(166, 136, 90), rgb(40, 82, 42), Obstaculo::Arbol};
    return {rgb(176, 166, 136), rgb(208, 186, 138), rgb(54, 100, 58), Obstaculo::Arbol};   // the temple in its jungle
}

// Factors below 1 darken and above 1 lighten. Each channel is capped on its own, so 0.8 * 1.45 =
// 1.16 becomes 1.0 and strong factors drift towards white.
Rgb shade(Rgb c, double f) { return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)}; }

// Stable pseudo-random numbers per position, so a level always looks the same.
double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t salt) {
    // The products are taken before the XORs, and unsigned overflow simply wraps, so any input is
    // valid. Signed arguments from callers convert modulo 2^32 and stay repeatable.
    std::uint32_t h = a * 73856093u ^ b * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1) and never reaches 1.
    return (h & 0xffffff) / double(0x1000000);
}

// ---- the pieces of a battlefield ----

void drawGround(cairo_t* cr, const Tema& t, double x, double y, double w, double h, std::uint32_t salt) {
    setRgb(cr, t.suelo);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // One speck per 900 square units, rounded down: a 64 by 64 area gives 4096 / 900 = 4 specks,
    // and an empty one gives none.
    for (int k = 0; k < int(w * h / 900); ++k) {
        // The speck number and the salt stand in for a position, and the last argument keeps the
        // draws independent. Ground uses 1 to 4 and track 5 to 8, so the two do not repeat each
        // other's pattern under the same salt. Centres stay inside the rectangle, but the circles
        // can reach over its edge.
        double px = x + w * hash01(k, salt, 1), py = y + h * hash01(k, salt, 2);
        setRgb(cr, shade(t.suelo, 0.86 + 0.25 * hash01(k, salt, 3)), 0.55);
        circle(cr, px, py, 2 + 5 * hash01(k, salt, 4));
        cairo_fill(cr);
    }
}

void drawTrack(cairo_t* cr, const Tema& t, double x, double y, double w, double h, std::uint32_t salt) {
    setRgb(cr, t.camino);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Denser than open ground: a 64 by 64 area gets 4096 / 500 = 8 specks. A lane of zero length
    // gets none.
    for (int k = 0; k < int(w * h / 500); ++k) {
        double px = x + w * hash01(k, salt, 5), py = y + h * hash01(k, salt, 6);
        // The factor runs from 0.75 to just under 0.95, so the specks are darker than the track,
        // whereas ground specks go both ways.
        setRgb(cr, shade(t.camino, 0.75 + 0.2 * hash01(k, salt, 7)), 0.6);
        circle(cr, px, py, 1.5 + 2.5 * hash01(k, salt, 8));
        cairo_fill(cr);
    }
}

// One obstacle block over the rectangle; `i`, `j` only vary its look.
void drawObstacle(cairo_t* cr, const Tema& t, double x, double y, double w, double h, int i, int j) {
    const Rgb b = t.bloqueo;
    // The flat fill comes first and covers the whole rectangle, so whatever lay beneath is hidden
    // even where the details below leave gaps.
    setRgb(cr, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Fixed for the block and used by the water and house cases. The other hashes use salts from
    // 20 upwards in steps of ten, which leaves room for k without two series sharing a value.
    const double r0 = hash01(i, j, 11), r1 = hash01(i, j, 12);
    // This stays set in the context after the function returns, as do the line widths below. The
    // save and restore in the callers keeps it from leaking out of the picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (t.obstaculo) {
        case Obstaculo::Agua:
            cairo_set_line_width(cr, 3);
            setRgb(cr, shade(b, 1.45), 0.7);
            for (int k = 0; k < 2; ++k) {
                // The waves sit at 30% and 70% of the height, moved together by up to 3 units
                // either way by r0. Their common start is between 15% and 45% of the width.
                double wy = y + h * (0.3 + 0.4 * k) + 6 * (r0 - 0.5), wx = x + w * (0.15 + 0.3 * r1);
                cairo_move_to(cr, wx, wy);
                cairo_curve_to(cr, wx + 8, wy - 6, wx + 16, wy - 6, wx + 24, wy);
                cairo_curve_to(cr, wx + 32, wy + 6, wx + 40, wy + 6, wx + 48 * std::min(1.0, w / 64), wy);
                cairo_stroke(cr);
            }
            break;
        case Obstaculo::Roca:
            for (int k = 0; k < 3; ++k) {
                // Centres fall in the middle half of the block and radii are 0.22 to 0.36 of its
                // shorter side, so a stone can stick out over a neighbour. Blocks painted later
                // cover what spills onto them.
                double cx = x + w * (0.25 + 0.5 * hash01(i, j, 20 + k)), cy = y + h * (0.25 + 0.5 * hash01(i, j, 30 + k));
                double rr = std::min(w, h) * (0.22 + 0.14 * hash01(i, j, 40 + k));
                // Shadow first, down and to the right, then the stone, then a highlight up and to
                // the left. The order matters because each circle covers part of the one before.
                setRgb(cr, shade(b, 0.7), 1);
                circle(cr, cx + 3, cy + 4, rr);
                cairo_fill(cr);
                // 0.2 * k is already floating point, so the division is not an integer one: the
                // factors are 1.1, 1.2 and 1.3, and later stones are lighter.
                setRgb(cr, shade(b, 1.1 + 0.2 * k / 2), 1);
                circle(cr, cx, cy, rr);
                cairo_fill(cr);
                setRgb(cr, shade(b, 1.55), 0.8);
                circle(cr, cx - rr * 0.35, cy - rr * 0.35, rr * 0.3);
                cairo_fill(cr);
            }
            break;
        case Obstaculo::Muro: {
            cairo_set_line_width(cr, 2);
            setRgb(cr, shade(b, 0.65), 1);
            // Courses are 16 high. Stopping one unit short avoids an extra course from rounding at
            // the bottom edge: a height of 64 gives four, starting at 0, 16, 32 and 48.
            for (double yy = y; yy < y + h - 1; yy += 16) {
                cairo_move_to(cr, x, yy + 0.5);
                cairo_line_to(cr, x + w, yy + 0.5);
                // Odd courses start half a brick further in, 16 of 32, so the upright joints do
                // not line up from one course to the next.
                const double off = (int((yy - y) / 16) % 2) ? 16 : 0;
                for (double xx = x + off; xx < x + w; xx += 32) {
                    cairo_move_to(cr, xx + 0.5, yy);
                    cairo_line_to(cr, xx + 0.5, yy + 16);
                }
            }
            // The loops only collect lines in the path; this draws them all at once and empties
            // the path before the lit top strip is filled.
            cairo_stroke(cr);
            setRgb(cr, shade(b, 1.3), 0.5);
            cairo_rectangle(cr, x, y, w, 4);
            cairo_fill(cr);
            break;
        }
        case Obstaculo::Casa: {
            // a roof seen from above: two slopes and a ridge
            const Rgb roof = shade(b, 0.85 + 0.3 * r0);
            // The upper slope is light and the lower one dark, both relative to this house's own
            // tone of 0.85 to 1.15 times the base. The 3-unit inset leaves the base colour as a
            // border between neighbouring houses.
            setRgb(cr, shade(roof, 1.2));
            cairo_rectangle(cr, x + 3, y + 3, w - 6, h / 2 - 3);
            cairo_fill(cr);
            setRgb(cr, shade(roof, 0.8));
            cairo_rectangle(cr, x + 3, y + h / 2, w - 6, h / 2 - 3);
            cairo_fill(cr);
            setRgb(cr, shade(roof, 0.55));
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, x + 3, y + h / 2);
            cairo_line_to(cr, x + w - 3, y + h / 2);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 1);
            // Tile rows every 9 units, in the ridge's dark colour that is still set. A height of
            // 64 gives six rows, at offsets 10, 19, 28, 37, 46 and 55.
            for (double yy = y + 10; yy < y + h - 4; yy += 9) {
                cairo_move_to(cr, x + 4, yy);
                cairo_line_to(cr, x + w - 4, yy);
            }
            cairo_stroke(cr);
            break;
        }
        case Obstaculo::Arbol:
            for (int k = 0; k < 3; ++k) {
                // Crowns spread wider than the rocks and have larger radii, 0.3 to 0.42 of the
                // shorter side, so neighbouring blocks merge into one wood. Each tree is finished
                // before the next, so a later shadow falls on earlier crowns.
                double cx = x + w * (0.2 + 0.6 * hash01(i, j, 50 + k)), cy = y + h * (0.2 + 0.6 * hash01(i, j, 60 + k));
                double rr = std::min(w, h) * (0.3 + 0.12 * hash01(i, j, 70 + k));
                setRgb(cr, shade(b, 0.6), 0.9);
                circle(cr, cx + 4, cy + 5, rr);
                cairo_fill(cr);
                setRgb(cr, shade(b, 1.0 + 0.35 * hash01(i, j, 80 + k)), 1);
                circle(cr, cx, cy, rr);
                cairo_fill(cr);
                setRgb(cr, shade(b, 1.6), 0.5);
                circle(cr, cx - rr * 0.3, cy - rr * 0.3, rr * 0.35);
                cairo_fill(cr);
            }
            break;
        case Obstaculo::Columna: {
            setRgb(cr, shade(b, 0.8));
            cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
            cairo_fill(cr);
            // No hash is used in this case: the pillar is centred and looks the same in every
            // block of equal size.
            const double cx = x + w / 2, cy = y + h / 2, rr = std::min(w, h) * 0.3;
            setRgb(cr, shade(b, 0.55));
            circle(cr, cx + 4, cy + 5, rr);
            cairo_fill(cr);
            setRgb(cr, shade(b, 1.15));
            circle(cr, cx, cy, rr);
            cairo_fill(cr);
            setRgb(cr, shade(b, 0.9));
            cairo_set_line_width(cr, 2);
            circle(cr, cx, cy, rr * 0.6);
            cairo_stroke(cr);
            break;
        }
    }
}

struct Rect {
    double x, y, w, h;
};

// Columns and rows count from 1, as in the loops of paintBattlefield. The grid's size is passed
// along because the position of a border depends on it.
Rect cellRect(const Juego::FichaNivel& f, int i, int j) {
    return {Juego::BordeIzquierdo(f.ancho, i), Juego::BordeSuperior(f.alto, j), kLado, kLado};
}

// The strip from a border cell to the map's edge, in the given direction.
Rect lane(const Juego::FichaNivel& f, const Celda& c, const std::string& dir) {
    // The strip is one cell thick and starts at the cell's outer side, leaving the cell itself
    // out. With "izquierda" and a cell whose left edge is at x = 100, it covers x from 0 to 100.
    // Any word other than the three tested is treated as downwards.
    Rect r = cellRect(f, c.i, c.j);
    if (dir == "derecha") return {r.x + r.w, r.y, Juego::kAnchoMapa - (r.x + r.w), r.h};
    if (dir == "izquierda") return {0, r.y, r.x, r.h};
    if (dir == "arriba") return {r.x, 0, r.w, r.y};
    return {r.x, r.y + r.h, r.w, Juego::kAltoMapa - (r.y + r.h)};
}

// Has the same fallback as lane: whatever is not one of the first three counts as "abajo", so its
// opposite is "arriba".
std::string opuesta(const std::string& d) {
    if (d == "derecha") return "izquierda";
    if (d == "izquierda") return "derecha";
    if (d == "arriba") return "abajo";
    return "arriba";
}

void centre(const Juego::FichaNivel& f, int i, int j, double& x, double& y) {
    Rect r = cellRect(f, i, j);
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
}

// Chevron pointing along (dx, dy).
void chevron(cairo_t* cr, double x, double y, double dx, double dy, double s) {
    // (px, py) is the direction turned by a quarter. For a tip to the right at (100, 100) with s =
    // 12 the points are (88, 112), (107.2, 100) and (88, 88). The function only adds to the path;
    // the caller sets the pen and strokes.
    const double px = -dy, py = dx;
    cairo_move_to(cr, x - dx * s + px * s, y - dy * s + py * s);
    cairo_line_to(cr, x + dx * s * 0.6, y + dy * s * 0.6);
    cairo_line_to(cr, x - dx * s - px * s, y - dy * s - py * s);
}

void dirVector(const std::string& d, double& dx, double& dy) {
    // Gives a unit vector with y growing downwards, so "abajo" is +1. An unknown word gives (0,
    // 0), which shrinks a chevron to a point.
    dx = d == "derecha" ? 1 : d == "izquierda" ? -1 : 0;
    dy = d == "abajo" ? 1 : d == "arriba" ? -1 : 0;
}

// Chevrons along the two lanes show the way in and out. No trail is painted across the field:
// towers change the creatures' route, and a painted one would run through them.
void drawLaneArrows(cairo_t* cr, const Juego::FichaNivel& f) {
    cairo_set_line_width(cr, 6);
    setRgb(cr, {1, 1, 1}, 0.75);
    double dx, dy, x, y;
    dirVector(f.inicio.direccion, dx, dy);
    centre(f, f.inicio.i, f.inicio.j, x, y);
    // The entry's direction is the way creatures walk in, so its lane lies behind the cell and the
    // offset is subtracted: with "derecha" the chevrons sit 40 and 80 units to the left of the
    // centre. The exit's direction points outwards, so there the offset is added.
    for (int k = 1; k <= 2; ++k) chevron(cr, x - dx * 40 * k, y - dy * 40 * k, dx, dy, 12);
    dirVector(f.fin.direccion, dx, dy);
    centre(f, f.fin.i, f.fin.j, x, y);
    for (int k = 1; k <= 2; ++k) chevron(cr, x + dx * 40 * k, y + dy * 40 * k, dx, dy, 12);
    // One stroke for all four chevrons, so the translucent white does not build up where lines
    // meet.
    cairo_stroke(cr);
}

// ---- roofs: what ground creatures pass beneath (the overlays) ----

struct Techo {
    std::string imagen;
    int w, h;
};

// Overlay sizes; the catalogue gives their centres.
Techo techoDe(const std::string& imagen) {
    // These sizes serve twice: registerLevelAssets uses them as the image size and drawRoof as the
    // size of the roof. Both must come from here, or the roof would be cut off or leave an empty
    // margin.
    if (imagen == "recortemina.png") return {imagen, 232, 220};
    if (imagen == "recorteciudad.png") return {imagen, 200, 208};
    if (imagen == "recortemuro.png") return {imagen, 176, 150};
    if (imagen == "islarecorte.png") return {imagen, 260, 220};
    if (imagen == "recortearbolentrada.png") return {imagen, 220, 190};
    if (imagen == "sombrarbol.png") return {imagen, 520, 420};
    return {imagen, 260, 260};   // recortetemplo.png
}

// A roof over a lane: the level's obstacle carried over the track, with a frame at the mouth
// where creatures walk in. `boca` is the side of the mouth: 0 left, 1 right, 2 bottom.
void drawArch(cairo_t* cr, double cx, double cy, double w, double h, int boca, const Tema& t, Rgb marco) {
    const double x0 = cx - w / 2, y0 = cy - h / 2;
    cairo_save(cr);
    // The clip trims the 64-unit blocks to the roof: a width of 232 takes four blocks, 256 units,
    // and the last 24 are cut. It also cuts rocks and crowns that spill out, and holds until the
    // restore at the end.
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    for (double y = y0; y < y0 + h; y += 64)
        for (double x = x0; x < x0 + w; x += 64) drawObstacle(cr, t, x, y, 64, 64, int(x) + 7, int(y) + 3);
    // the dark inside of the opening, just behind the frame
    cairo_pattern_t* g = nullptr;
    // The gradient starts at the mouth's edge and runs 70 units inwards. Past its end Cairo
    // repeats the last, transparent stop, so painting the whole clip leaves the rest of the roof
    // as it was.
    if (boca == 0) g = cairo_pattern_create_linear(x0, 0, x0 + 70, 0);
    else if (boca == 1) g = cairo_pattern_create_linear(x0 + w, 0, x0 + w - 70, 0);
    else g = cairo_pattern_create_linear(0, y0 + h, 0, y0 + h - 70);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context keeps its own reference to the source, so only ours is released here.
    cairo_pattern_destroy(g);
    // the frame: jamb posts and a lintel across the mouth
    const double grueso = 16;
    Rect l = boca == 0 ? Rect{x0, y0, grueso, h} : boca == 1 ? Rect{x0 + w - grueso, y0, grueso, h}
                                                           : Rect{x0, y0 + h - grueso, w, grueso};
    // The frame's shadow, drawn before the frame itself. The clip removes the part that would fall
    // outside the roof.
    setRgb(cr, shade(marco, 0.6));
    cairo_rectangle(cr, l.x + 3, l.y + 3, l.w, l.h);
    cairo_fill(cr);
    setRgb(cr, marco);
    cairo_rectangle(cr, l.x, l.y, l.w, l.h);
    cairo_fill(cr);
    setRgb(cr, shade(marco, 1.35));
    // The lit edge runs along the top of a lintel, but along the left side of an upright post.
    if (boca == 2) cairo_rectangle(cr, l.x, l.y, l.w, 4);
    else cairo_rectangle(cr, l.x, l.y, 4, l.h);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCanopy(cairo_t* cr, double cx, double cy, double w, double h) {
    // one even shade however the leaves overlap
    cairo_push_group(cr);
    for (int k = 0; k < 26; ++k) {
        // Angle, distance and radius depend only on k, not on the place, so canopies of equal size
        // have the same outline.
        double a = 2 * kPi * hash01(k, 3, 90), d = hash01(k, 4, 91);
        double x = cx + std::cos(a) * d * w * 0.36, y = cy + std::sin(a) * d * h * 0.36;
        double r = std::min(w, h) * (0.12 + 0.08 * hash01(k, 5, 92));
        setRgb(cr, {0.06, 0.16, 0.06}, 1);
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    // The clumps are opaque inside the group and the 0.3 is applied once to the finished result,
    // so overlaps are no darker than single leaves.
    cairo_paint_with_alpha(cr, 0.3);
}

void drawRoof(cairo_t* cr, const Adicional& a, const Tema& t) {
    const Techo tc = techoDe(a.imagen);
    if (a.imagen == "sombrarbol.png") {
        drawCanopy(cr, a.x, a.y, tc.w, tc.h);
        return;
    }
    // Which obstacle the roof is made of, and its frame.
    Tema techo = t;
    // These three are the defaults for names not tested below: the level's own obstacle, a stone
    // frame and a mouth at the bottom.
    Rgb marco = rgb(150, 140, 125);   // dressed stone
    int boca = 2;                     // lanes leaving upwards open at the bottom
    // The commas join both assignments into one statement, so the condition covers both. The same
    // holds for the lines below; splitting one needs braces.
    if (a.imagen == "recortemina.png") marco = rgb(128, 88, 50), boca = 1;   // timber props
    // drawArch reads only the obstacle and its colour, so the ground and track colours are just
    // passed through to fill the struct.
    if (a.imagen == "islarecorte.png") techo = {t.suelo, t.camino, rgb(120, 112, 100), Obstaculo::Roca}, boca = 0;
    if (a.imagen == "recortetemplo.png") techo = {t.suelo, t.camino, rgb(160, 150, 120), Obstaculo::Muro}, boca = 0;
    if (a.imagen == "recortearbolentrada.png") techo = {t.suelo, t.camino, rgb(92, 64, 40), Obstaculo::Roca},
                                               marco = rgb(70, 48, 30);       // roots and bark
    drawArch(cr, a.x, a.y, tc.w, tc.h, boca, techo, marco);
}

// ---- whole pictures ----

void paintBattlefield(cairo_t* cr, int w, int h, const Juego::FichaNivel& f) {
    const Tema t = temaDe(f.id);
    cairo_save(cr);
    // From here on everything is in map units, whatever pixel size is asked for.
    cairo_scale(cr, w / Juego::kAnchoMapa, h / Juego::kAltoMapa);
    // The level number makes ground and track specks differ between levels. Obstacles take their
    // variety from position alone.
    const std::uint32_t salt = static_cast<std::uint32_t>(f.numero);
    // beyond the grid: the level's obstacle, in big blocks
    for (int by = 0; by < int(Juego::kAltoMapa); by += 64)
        for (int bx = 0; bx < int(Juego::kAnchoMapa); bx += 64) drawObstacle(cr, t, bx, by, 64, 64, bx + 1000, by + 1000);
    // the lanes from the edges to the entry and from the exit
    Rect in = lane(f, f.inicio, opuesta(f.inicio.direccion)), out = lane(f, f.fin, f.fin.direccion);
    // The lanes go over the background blocks, and the grid over the lanes. The entry strip uses
    // the opposite direction because it lies where the creatures come from. The added 100 and 200
    // give the two lanes different specks.
    drawTrack(cr, t, in.x, in.y, in.w, in.h, salt + 100);
    drawTrack(cr, t, out.x, out.y, out.w, out.h, salt + 200);
    // the grid
    for (int i = 1; i <= f.ancho; ++i)
        for (int j = 1; j <= f.alto; ++j) {
            Rect r = cellRect(f, i, j);
            switch (Juego::TipoDeCelda(f, i, j)) {
                // Level 2, cell (3, 4) gives 2000 + 93 + 4 = 2097. Within a level the values are
                // distinct as long as rows do not pass 31: (1, 32) and (2, 1) would both add 63.
                case Juego::TipoCelda::Libre: drawGround(cr, t, r.x, r.y, r.w, r.h, salt * 1000 + i * 31 + j); break;
                case Juego::TipoCelda::Extra: drawTrack(cr, t, r.x, r.y, r.w, r.h, salt * 1000 + i * 31 + j); break;
                case Juego::TipoCelda::Invalida: drawObstacle(cr, t, r.x, r.y, r.w, r.h, i, j); break;
            }
        }
    // faint tile joints on open ground so the cells can be counted
    cairo_set_line_width(cr, 1.5);
    setRgb(cr, shade(t.suelo, 0.7), 0.45);
    // A second pass, because joints drawn along with each cell would be painted over by neighbours
    // that come later. All frames are collected in one path and stroked once.
    for (int i = 1; i <= f.ancho; ++i)
        for (int j = 1; j <= f.alto; ++j)
            if (Juego::TipoDeCelda(f, i, j) == Juego::TipoCelda::Libre) {
                Rect r = cellRect(f, i, j);
                // Each frame is drawn 1.5 units inside its cell, so neighbouring frames run side
                // by side instead of on top of each other.
                cairo_rectangle(cr, r.x + 1.5, r.y + 1.5, r.w - 3, r.h - 3);
            }
    cairo_stroke(cr);
    drawLaneArrows(cr, f);
    // Roofs are not painted here: their overlays lie above the creatures walking beneath.
    cairo_restore(cr);
}

void paintOverlay(cairo_t* cr, int w, int h, const Juego::FichaNivel& f, const Adicional& a) {
    const Tema t = temaDe(f.id);
    cairo_save(cr);
    // Puts the roof's centre, given in map units, at the middle of the image. A 232 by 220 roof at
    // (400, 300) moves by (-284, -190), so its top left corner lands on (0, 0). There is no
    // scaling here: one map unit is one pixel.
    cairo_translate(cr, w / 2.0 - a.x, h / 2.0 - a.y);
    drawRoof(cr, a, t);
    cairo_restore(cr);
}

void registerLevelAssets(Manifest& m) {
    // The loop variables must stay references: the addresses of f and a are kept for later
    // painting, and copies would be gone after each turn.
    for (const auto& f : Juego::Catalogo()) {
        const Juego::FichaNivel* ficha = &f;   // the catalogue lives for the whole run
        AssetEntry& e = m.image("Niveles/" + f.imagen, int(Juego::kAnchoMapa), int(Juego::kAltoMapa),
                                temaDe(f.id).suelo, Silhouette::Map);
        // Nothing is drawn yet; the pointer is captured by value, so the function does not depend
        // on the loop's variables. The entry is complete before the next call to m.image.
        e.paint = [ficha](cairo_t* cr, int w, int h) { paintBattlefield(cr, w, h, *ficha); };
        for (const auto& a : f.adicionales) {
            const Techo tc = techoDe(a.imagen);
            const Adicional* ad = &a;
            AssetEntry& o = m.image("Niveles/" + a.imagen, tc.w, tc.h, temaDe(f.id).bloqueo, Silhouette::Map);
            o.paint = [ficha, ad](cairo_t* cr, int w, int h) { paintOverlay(cr, w, h, *ficha, *ad); };
        }
    }
}

}  // namespace

// The only use of registerLevelAssets in this file: the unnamed namespace hides it from other
// files, so it is passed on by address here.
const Registration kRegistered{40, "niveles", registerLevelAssets};

}  // namespace assetgen
