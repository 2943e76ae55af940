// The battle's HUD: the dragon claw and its switch, the speed buttons, the tower and spell
// button frames, the recharge cover, the spell backdrop and the tracing hints (each shows the
// shape to draw), the counters' icons, the pause drawer and its button, and the two victory
// banners. No words: the game writes every text over them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

Rgb oscuro(Rgb c, double f = 0.6) { return {c.r * f, c.g * f, c.b * f}; }
Rgb claro(Rgb c, double t = 0.4) { return mix(c, {1, 1, 1}, t); }

// A golden rim along the current path, with a dark edge outside and a light one inside.
void filoOro(cairo_t* cr, double grosor) {
    cairo_save(cr);
    setRgb(cr, kOroOscuro);
    cairo_set_line_width(cr, grosor + 2);
    cairo_stroke_preserve(cr);
    setRgb(cr, kOro);
    cairo_set_line_width(cr, grosor);
    cairo_stroke_preserve(cr);
    setRgb(cr, claro(kOro, 0.5), 0.8);
    cairo_set_line_width(cr, std::max(1.0, grosor / 4));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A round button: a stone disc in a gold ring.
void botonRedondo(cairo_t* cr, int w, int h, Rgb piedra) {
    const double r = std::min(w, h) / 2.0 - 3;
    circle(cr, w / 2.0, h / 2.0 + 1.5, r);
    setRgb(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    circle(cr, w / 2.0, h / 2.0, r);
    auto g = cairo_pattern_create_radial(w * 0.4, h * 0.32, 2, w / 2.0, h / 2.0, r);
    const Rgb a = claro(piedra, 0.3), b = oscuro(piedra, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    filoOro(cr, 3);
}

void simboloPausa(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - 0.42 * s, cy - 0.5 * s, 0.3 * s, s, 2);
    roundedRect(cr, cx + 0.12 * s, cy - 0.5 * s, 0.3 * s, s, 2);
}

void triangulo(cairo_t* cr, double x, double cy, double s) {
    cairo_move_to(cr, x, cy - 0.5 * s);
    cairo_line_to(cr, x + 0.85 * s, cy);
    cairo_line_to(cr, x, cy + 0.5 * s);
    cairo_close_path(cr);
}

void rellenoPergamino(cairo_t* cr) {
    setRgb(cr, kPergamino);
    cairo_fill_preserve(cr);
    setRgb(cr, kTinta, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void pausa(cairo_t* cr, int w, int h) {
    botonRedondo(cr, w, h, rgb(90, 70, 120));
    simboloPausa(cr, w / 2.0, h / 2.0, h * 0.42);
    rellenoPergamino(cr);
}

void play(cairo_t* cr, int w, int h) {
    botonRedondo(cr, w, h, rgb(60, 110, 70));
    triangulo(cr, w / 2.0 - h * 0.16, h / 2.0, h * 0.44);
    rellenoPergamino(cr);
}

void adelante(cairo_t* cr, int w, int h) {
    botonRedondo(cr, w, h, rgb(150, 90, 40));
    triangulo(cr, w / 2.0 - h * 0.3, h / 2.0, h * 0.36);
    triangulo(cr, w / 2.0 + h * 0.02, h / 2.0, h * 0.36);
    rellenoPergamino(cr);
}

// The bar switch: two arrows chasing each other round a tower and a spell spark.
void interruptor(cairo_t* cr, int w, int h) {
    botonRedondo(cr, w, h, rgb(120, 40, 36));
    const double cx = w / 2.0, cy = h / 2.0, r = h * 0.26;
    for (int k = 0; k < 2; ++k) {
        const double a0 = k * kPi + 0.35, a1 = a0 + kPi - 0.7;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        strokeRound(cr, kPergamino, 3.2);
        const double ax = cx + r * std::cos(a1), ay = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);   // along the arc
        cairo_move_to(cr, ax + tx * 6, ay + ty * 6);
        cairo_line_to(cr, ax + ty * 5 - tx * 1, ay - tx * 5 - ty * 1);
        cairo_line_to(cr, ax - ty * 5 - tx * 1, ay + tx * 5 - ty * 1);
        cairo_close_path(cr);
        setRgb(cr, kPergamino);
        cairo_fill(cr);
    }
    circle(cr, cx, cy, h * 0.08);
    setRgb(cr, rgb(170, 140, 255));
    cairo_fill(cr);
}

// The dragon's claw: a scaled wrist reaching down from the upper right and three talons
// gripping a ring round the loaded-spell slot, whose middle stays open. The lower right is
// left free for the bar switch.
void garra(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0 - 46, cy = h / 2.0 + 4, R = 52;
    const Rgb escama = rgb(74, 104, 66), escamaOsc = rgb(30, 48, 28), una = rgb(238, 228, 198);
    // the ring the claw holds
    circle(cr, cx, cy, R + 4);
    circle(cr, cx, cy, R - 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setRgb(cr, kOroOscuro);
    cairo_fill_preserve(cr);
    setRgb(cr, kOro);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // the wrist, from beyond the top right corner to the knuckles at the ring's upper right
    const double kx = cx + R * 0.78, ky = cy - R * 0.62;
    cairo_move_to(cr, w + 4, -6);
    cairo_curve_to(cr, w - 20, 10, kx + 30, ky - 26, kx - 8, ky - 10);
    cairo_curve_to(cr, kx + 4, ky + 14, kx + 30, ky + 12, w - 26, ky + 30);
    cairo_curve_to(cr, w - 6, 40, w + 6, 20, w + 4, -6);
    cairo_close_path(cr);
    fillVertical(cr, 0, ky + 30, escama, escamaOsc);
    setRgb(cr, rgb(18, 28, 16));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {   // scales
        const double x = w - 16 - k * 12, y = 8 + k * 8;
        cairo_arc(cr, x, y, 6, kPi * 0.15, kPi * 0.85);
        strokeRound(cr, rgb(120, 150, 100), 1.5, 0.8);
    }
    // three talons from the knuckles round the ring: over the top, down the right side and
    // under the bottom; each ends in a pale nail on the ring
    struct Dedo { double desde, hasta; };
    const Dedo dedos[3] = {{-0.95, -2.05}, {-0.55, 0.55}, {-0.35, 1.45}};
    for (const Dedo& d : dedos) {
        const double rr = R + 1;
        cairo_new_sub_path(cr);
        if (d.hasta < d.desde) cairo_arc_negative(cr, cx, cy, rr, d.desde, d.hasta);
        else cairo_arc(cr, cx, cy, rr, d.desde, d.hasta);
        strokeRound(cr, escamaOsc, 13);
        cairo_new_sub_path(cr);
        if (d.hasta < d.desde) cairo_arc_negative(cr, cx, cy, rr, d.desde, d.hasta);
        else cairo_arc(cr, cx, cy, rr, d.desde, d.hasta);
        strokeRound(cr, escama, 8);
        const double dir = d.hasta < d.desde ? -1 : 1;
        const double ex = cx + rr * std::cos(d.hasta), ey = cy + rr * std::sin(d.hasta);
        const double tx = -std::sin(d.hasta) * dir, ty = std::cos(d.hasta) * dir;   // onwards along the ring
        const double nx = -std::cos(d.hasta), ny = -std::sin(d.hasta);             // inwards
        cairo_move_to(cr, ex + ty * 5, ey - tx * 5);
        cairo_line_to(cr, ex + tx * 14 + nx * 6, ey + ty * 14 + ny * 6);
        cairo_line_to(cr, ex - ty * 5, ey + tx * 5);
        cairo_close_path(cr);
        setRgb(cr, una);
        cairo_fill_preserve(cr);
        setRgb(cr, rgb(90, 80, 60));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // the knuckles over the talons' roots
    circle(cr, kx, ky, 12);
    fillVertical(cr, ky - 12, ky + 12, escama, escamaOsc);
    setRgb(cr, rgb(18, 28, 16));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A tower button's frame: a gold square round the icon (84 x 84, 6 above the centre) and a
// dark price plaque across its foot.
void marcoTorre(cairo_t* cr, int w, int h) {
    const double ix = (w - 84) / 2.0 - 2, iy = h / 2.0 - 6 - 42 - 2;
    roundedRect(cr, ix, iy, 88, 88, 9);
    filoOro(cr, 4);
    roundedRect(cr, w / 2.0 - 34, h / 2.0 + 17, 68, 24, 8);
    fillVertical(cr, h / 2.0 + 17, h / 2.0 + 41, rgb(60, 44, 30), rgb(24, 16, 10));
    filoOro(cr, 2);
}

// A spell button's frame: a gold ring round the two icon halves (88 x 84, 4 below the centre).
void marcoMagia(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 4;
    roundedRect(cr, cx - 46, cy - 44, 92, 88, 12);
    filoOro(cr, 4);
    for (int k = 0; k < 4; ++k) {   // little gems at the corners
        const double gx = cx + (k % 2 ? 44 : -44), gy = cy + (k < 2 ? -42 : 42);
        circle(cr, gx, gy, 4.5);
        setRgb(cr, rgb(150, 110, 230));
        cairo_fill_preserve(cr);
        setRgb(cr, kOroOscuro);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The recharge cover: a dark half disc over the left half; turned, it covers the right one.
void tapa(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    cairo_move_to(cr, cx, cy - r);
    cairo_arc_negative(cr, cx, cy, r, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    auto g = cairo_pattern_create_radial(cx, cy, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.08, 0.16);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.02, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The spell backdrop: a dim violet night with a faint circle of runes.
void fondoMagia(cairo_t* cr, int w, int h) {
    auto g = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.1, w / 2.0, h / 2.0, w * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.10, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.02, 0.06);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    const double r = h * 0.38;
    for (double rr : {r, r * 0.86}) {
        circle(cr, w / 2.0, h / 2.0, rr);
        strokeRound(cr, rgb(150, 120, 230), 1.5, 0.35);
    }
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * kPi / 24, rr = r * 0.93;
        const double x = w / 2.0 + rr * std::cos(a), y = h / 2.0 + rr * std::sin(a);
        cairo_move_to(cr, x - 3 * std::sin(a), y + 3 * std::cos(a));
        cairo_line_to(cr, x + 4 * std::cos(a), y + 4 * std::sin(a));
        strokeRound(cr, rgb(170, 140, 250), 1.4, 0.4);
    }
}

// A tracing hint: a parchment card with the shape to draw, its start marked by a dot and the
// way by an arrowhead at its end. Points in card units 0..1, y down.
void pista(cairo_t* cr, int w, int h, const std::vector<std::pair<double, double>>& forma, Rgb tinta) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    fillVertical(cr, 0, h, claro(kPergamino, 0.2), oscuro(kPergamino, 0.85));
    filoOro(cr, 2.5);
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (auto [x, y] : forma) {
        minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
    const double sw = maxx - minx, sh = std::max(maxy - miny, 0.01);
    const double escala = std::min((w - 34) / std::max(sw, 0.01), (h - 30) / sh);
    const double ox = (w - sw * escala) / 2 - minx * escala, oy = (h - sh * escala) / 2 - miny * escala;
    auto P = [&](std::size_t k) { return std::pair{ox + forma[k].first * escala, oy + forma[k].second * escala}; };
    cairo_move_to(cr, P(0).first, P(0).second);
    for (std::size_t k = 1; k < forma.size(); ++k) cairo_line_to(cr, P(k).first, P(k).second);
    strokeRound(cr, oscuro(tinta, 0.5), 8, 0.5);
    cairo_move_to(cr, P(0).first, P(0).second);
    for (std::size_t k = 1; k < forma.size(); ++k) cairo_line_to(cr, P(k).first, P(k).second);
    strokeRound(cr, tinta, 4.5);
    auto [x0, y0] = P(0);
    circle(cr, x0, y0, 6);
    setRgb(cr, rgb(40, 150, 60));
    cairo_fill_preserve(cr);
    setRgb(cr, rgb(250, 250, 230));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const std::size_t n = forma.size();
    auto [xa, ya] = P(n - 2);
    auto [xb, yb] = P(n - 1);
    const double a = std::atan2(yb - ya, xb - xa);
    cairo_move_to(cr, xb + 9 * std::cos(a), yb + 9 * std::sin(a));
    cairo_line_to(cr, xb + 8 * std::cos(a + 2.4), yb + 8 * std::sin(a + 2.4));
    cairo_line_to(cr, xb + 8 * std::cos(a - 2.4), yb + 8 * std::sin(a - 2.4));
    cairo_close_path(cr);
    setRgb(cr, tinta);
    cairo_fill(cr);
}

void moneda(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setRgb(cr, kOro);
    cairo_fill_preserve(cr);
    setRgb(cr, kOroOscuro);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Gold: a small stack of coins.
void oro(cairo_t* cr, int w, int h) {
    for (int k = 0; k < 3; ++k) moneda(cr, w * 0.36, h - 8 - k * 5.0, w * 0.28, 5);
    moneda(cr, w * 0.66, h * 0.45, w * 0.26, h * 0.26);
    circle(cr, w * 0.62, h * 0.4, w * 0.08);
    setRgb(cr, {1, 1, 0.85}, 0.7);
    cairo_fill(cr);
}

// Waves: a war banner on its pole.
void oleadas(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w * 0.2, 2);
    cairo_line_to(cr, w * 0.2, h - 2);
    strokeRound(cr, rgb(120, 80, 40), 3);
    cairo_move_to(cr, w * 0.24, 4);
    cairo_line_to(cr, w - 2, 6);
    cairo_line_to(cr, w * 0.72, h * 0.34);
    cairo_line_to(cr, w - 3, h * 0.62);
    cairo_line_to(cr, w * 0.24, h * 0.6);
    cairo_close_path(cr);
    fillVertical(cr, 0, h * 0.6, rgb(200, 50, 40), rgb(120, 20, 20));
    setRgb(cr, rgb(60, 10, 10));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circle(cr, w * 0.2, 3, 2.5);
    setRgb(cr, kOro);
    cairo_fill(cr);
}

// Lives: a red heart.
void vidas(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    cairo_move_to(cr, cx, h * 0.88);
    cairo_curve_to(cr, -w * 0.35, h * 0.45, w * 0.1, -h * 0.1, cx, h * 0.28);
    cairo_curve_to(cr, w * 0.9, -h * 0.1, w * 1.35, h * 0.45, cx, h * 0.88);
    cairo_close_path(cr);
    fillVertical(cr, 0, h, rgb(240, 70, 70), rgb(140, 10, 20));
    setRgb(cr, rgb(70, 0, 0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, w * 0.33, h * 0.34, w * 0.09);
    setRgb(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

// The pause drawer: a parchment board in a wooden frame, with a pull tab at its foot, which is
// all that shows while it rests closed above the screen.
void cajon(cairo_t* cr, int w, int h) {
    const Rgb madera = rgb(100, 64, 34);
    const double pie = 44;   // the tab
    roundedRect(cr, w / 2.0 - 70, h - pie - 10, 140, pie + 6, 14);
    fillVertical(cr, h - pie, h, madera, oscuro(madera, 0.6));
    filoOro(cr, 2.5);
    for (int k = 0; k < 3; ++k) {   // grip lines on the tab
        cairo_move_to(cr, w / 2.0 - 30, h - pie + 12 + k * 8.0);
        cairo_line_to(cr, w / 2.0 + 30, h - pie + 12 + k * 8.0);
        strokeRound(cr, kPergamino, 2, 0.7);
    }
    roundedRect(cr, 6, -20, w - 12, h - pie + 14, 22);
    fillVertical(cr, 0, h - pie, madera, oscuro(madera, 0.7));
    filoOro(cr, 3);
    roundedRect(cr, 22, 8, w - 44, h - pie - 28, 14);
    fillVertical(cr, 0, h - pie, claro(kPergamino, 0.15), oscuro(kPergamino, 0.82));
    setRgb(cr, kTinta, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A drawer button: a light parchment plate (its black label goes on it).
void botonCajon(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 6, w - 8, h - 8, 18);
    setRgb(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 4, 2, w - 8, h - 8, 18);
    fillVertical(cr, 0, h, rgb(246, 236, 196), rgb(204, 182, 120));
    filoOro(cr, 3);
}

// The fang of the reward plaque.
void colmillo(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - 0.32 * s, cy - 0.5 * s);
    cairo_curve_to(cr, cx - 0.3 * s, cy + 0.1 * s, cx - 0.05 * s, cy + 0.4 * s, cx + 0.2 * s, cy + 0.55 * s);
    cairo_curve_to(cr, cx + 0.1 * s, cy + 0.2 * s, cx + 0.3 * s, cy - 0.2 * s, cx + 0.32 * s, cy - 0.5 * s);
    cairo_close_path(cr);
    setRgb(cr, rgb(248, 244, 228));
    cairo_fill_preserve(cr);
    setRgb(cr, rgb(90, 80, 60));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A victory banner: a cloth hanging from a gilded rod, a crowned laurel in its middle and a
// dark plaque low on it where the fang count is written.
void victoria(cairo_t* cr, int w, int h, Rgb tela) {
    const double x0 = 40, x1 = w - 40, top = 26, pie = h - 6;
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x1, top);
    cairo_line_to(cr, x1, pie - 40);
    cairo_line_to(cr, w / 2.0, pie);
    cairo_line_to(cr, x0, pie - 40);
    cairo_close_path(cr);
    fillVertical(cr, top, pie, claro(tela, 0.12), oscuro(tela, 0.55));
    filoOro(cr, 4);
    // the rod
    roundedRect(cr, 10, top - 12, w - 20, 16, 8);
    fillVertical(cr, top - 12, top + 4, claro(kOro, 0.3), kOroOscuro);
    for (double x : {14.0, w - 14.0}) {
        circle(cr, x, top - 4, 11);
        setRgb(cr, kOro);
        cairo_fill_preserve(cr);
        setRgb(cr, kOroOscuro);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // laurel
    const double cx = w / 2.0, cy = h * 0.36, r = h * 0.19;
    for (int lado = -1; lado <= 1; lado += 2) {
        for (int k = 0; k < 7; ++k) {
            const double a = kPi / 2 + lado * (0.35 + k * 0.32);
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + lado * 0.9);
            cairo_scale(cr, 11, 5);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            setRgb(cr, rgb(120, 170, 70));
            cairo_fill_preserve(cr);
            setRgb(cr, rgb(40, 70, 20));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // crown
    const double cw = r * 1.1, ch = r * 0.8, bx = cx - cw / 2, by = cy - ch / 2 + 6;
    cairo_move_to(cr, bx, by + ch);
    cairo_line_to(cr, bx, by + ch * 0.25);
    cairo_line_to(cr, bx + cw * 0.25, by + ch * 0.6);
    cairo_line_to(cr, cx, by);
    cairo_line_to(cr, bx + cw * 0.75, by + ch * 0.6);
    cairo_line_to(cr, bx + cw, by + ch * 0.25);
    cairo_line_to(cr, bx + cw, by + ch);
    cairo_close_path(cr);
    fillVertical(cr, by, by + ch, claro(kOro, 0.35), kOroOscuro);
    setRgb(cr, kOroOscuro);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double f : {0.0, 0.5, 1.0}) {
        circle(cr, bx + cw * f, f == 0.5 ? by : by + ch * 0.25, 4.5);
        setRgb(cr, rgb(220, 40, 60));
        cairo_fill(cr);
    }
    // the fang plaque, 250 below the banner's top: the count is written on its middle
    const double py = h / 2.0 + 80;
    roundedRect(cr, cx - 120, py - 30, 240, 60, 16);
    fillVertical(cr, py - 30, py + 30, rgb(40, 30, 22), rgb(14, 10, 8));
    filoOro(cr, 2.5);
    colmillo(cr, cx - 92, py, 34);
    colmillo(cr, cx + 92, py, 34);
}

void pintar(Manifest& m, const std::string& ruta, int w, int h, std::function<void(cairo_t*, int, int)> f) {
    m.image(ruta, w, h, kPergamino, Silhouette::Plate).paint = std::move(f);
}

void registrar(Manifest& m) {
    const std::string I = "Interfaz/";
    pintar(m, I + "garra_dragon.png", 170, 130, garra);
    pintar(m, I + "boton_garra.png", 56, 56, interruptor);
    pintar(m, I + "pause.png", 56, 56, pausa);
    pintar(m, I + "play.png", 56, 56, play);
    pintar(m, I + "forward.png", 56, 56, adelante);
    pintar(m, I + "torres.png", 104, 104, marcoTorre);
    pintar(m, I + "magias.png", 104, 104, marcoMagia);
    pintar(m, I + "tapa.png", 88, 88, tapa);
    pintar(m, I + "fondomagia.png", 480, 320, fondoMagia);
    pintar(m, I + "oro.png", 34, 34, oro);
    pintar(m, I + "oleadas.png", 33, 31, oleadas);
    pintar(m, I + "vidas.png", 27, 35, vidas);
    pintar(m, I + "menupause.png", 498, 400, cajon);
    pintar(m, I + "boton.png", 260, 80, botonCajon);
    // The hints draw the shapes the recogniser accepts: a W, a line with a V dip, a triangle
    // pointing down, a hexagon with level top and bottom.
    struct Pista {
        const char* hechizo;
        std::vector<std::pair<double, double>> forma;
        Rgb tinta;
    };
    const Pista pistas[] = {
        {"heroeolvidado", {{0, 0}, {0, 1}, {0.5, 0.5}, {1, 1}, {1, 0}}, rgb(60, 110, 200)},
        {"lluviameteoritos", {{0, 0}, {1, 0}, {1.5, 0.5}, {2, 0}, {3, 0}}, rgb(200, 80, 30)},
        {"minamagica", {{0, 0}, {0.5, 0.7}, {1, 0}, {0, 0}}, rgb(120, 60, 190)},
        {"detenereltiempo", {{0, 0}, {1, 0}, {1.5, 0.5}, {1, 1}, {0, 1}, {-0.5, 0.5}, {0, 0}}, rgb(150, 110, 30)},
    };
    for (const auto& p : pistas) {
        auto forma = p.forma;
        auto tinta = p.tinta;
        pintar(m, I + p.hechizo + ".png", 150, 110, [forma, tinta](cairo_t* cr, int w, int h) { pista(cr, w, h, forma, tinta); });
    }
    pintar(m, "Menu/campanya/victoria.png", 520, 340, [](cairo_t* cr, int w, int h) { victoria(cr, w, h, rgb(150, 30, 36)); });
    pintar(m, "Menu/escaramuza/victoria.png", 520, 340, [](cairo_t* cr, int w, int h) { victoria(cr, w, h, rgb(36, 60, 140)); });
}

}  // namespace

const Registration kRegisteredHud{40, "hud", registrar};

}  // namespace assetgen
