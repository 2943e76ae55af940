// The menus' art: the main menu's night scene in its layers, the gargoyle frame and its panels,
// buttons and their crack, the language flags and signs, and the campaign map with its markers
// and footprints. Each picture is painted at the size (in design units) the screens place it by.
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Textos.h"
#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

// A small deterministic generator: the same pictures on every build.
struct Azar {
    // The whole state of the generator. Each number drawn advances it, so the order and count of
    // calls decide the picture: an extra draw in the middle of a painter changes everything that
    // follows it.
    std::uint64_t s;
    // The xorshift steps below can't leave a state of zero, and adding 1 keeps seed 0 away from
    // it. Multiplying spreads small neighbouring seeds apart: 1 becomes 2654435762 and 2 becomes
    // 5308871523.
    explicit Azar(std::uint64_t seed) : s(seed * 2654435761u + 1) {}
    double operator()() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // Drops the low 11 bits and scales the remaining 53, as many as a double holds exactly, by
        // 2^-53. The result is at least 0 and strictly below 1, which is what makes a cast such as
        // int(az() * 3) stay within 0 to 2.
        return (s >> 11) * (1.0 / 9007199254740992.0);
    }
    // Uses up one draw and maps it to a value from a up to, but not including, b.
    double entre(double a, double b) { return a + (b - a) * (*this)(); }
};

// Takes channels from 0 to 255 and scales them to Cairo's 0 to 1. Alpha is already a fraction and
// is opaque if left out.
void rgba(cairo_t* cr, int r, int g, int b, double a = 1) { cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a); }

// A soft round glow: colour at its centre fading to nothing at radius r.
void brillo(cairo_t* cr, double cx, double cy, double r, int R, int G, int B, double a) {
    // Replaces the current source and adds its own circle to the path, so it has to be called with
    // an empty path, and the caller must set its colour again before drawing anything else.
    auto p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, R / 255.0, G / 255.0, B / 255.0, a);
    // At 40 percent of the radius the alpha is already down to 45 percent, so the glow has a
    // bright core and a long faint skirt rather than an even slope.
    cairo_pattern_add_color_stop_rgba(p, 0.4, R / 255.0, G / 255.0, B / 255.0, a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, R / 255.0, G / 255.0, B / 255.0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Writes one line of text centred on (cx, cy), reducing the font if the text would be wider than
// maxW. tam is the wished size and contorno the width of the dark outline, with 0 for none.
void rotulo(cairo_t* cr, const std::string& texto, double cx, double cy, double maxW, double tam, double r, double g,
            double b, double contorno = 0) {
    cairo_select_font_face(cr, fontFamily().c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, tam);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, texto.c_str(), &ext);
    // Text width grows about in step with the font size, so a single correction is enough: 200
    // wide at size 30 with 150 allowed gives 22.5. The extents are measured again because the
    // centring below uses them.
    if (ext.width > maxW) {
        cairo_set_font_size(cr, tam * maxW / ext.width);
        cairo_text_extents(cr, texto.c_str(), &ext);
    }
    // Centres the ink rather than the advance box. The bearings are the offset from the pen
    // position to the ink, so they have to be subtracted, or accents and descenders would push the
    // word off centre.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    // The text becomes a path because it has to be stroked and filled. The stroke comes first and
    // the fill then covers its inner half, so an outline of 3 shows 1.5 around the letters.
    cairo_text_path(cr, texto.c_str());
    if (contorno > 0) {
        cairo_set_source_rgba(cr, 0.1, 0.06, 0.02, 0.8);
        cairo_set_line_width(cr, contorno);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill(cr);
}

// A ridge line across [x0, x1] at height base, made of a few sines: hills and mountains.
void cresta(cairo_t* cr, double x0, double x1, double base, double amp, double f, double fase, double abajo) {
    // Only builds the closed path, down to height abajo; the caller chooses the colour before or
    // after and fills it. f sets how close the waves are and fase shifts them sideways.
    cairo_move_to(cr, x0, abajo);
    for (double x = x0; x <= x1 + 1; x += 3) {
        // The three weights add up to 1, so the line stays within base - amp and base + amp. With
        // base 500 and amp 60 no point lies outside 440 to 560. The frequency factors 2.3 and 5.1
        // keep the waves from falling into an obvious repeat.
        double y = base - amp * (0.55 * std::sin(x * f + fase) + 0.3 * std::sin(x * f * 2.3 + fase * 1.7) +
                                 0.15 * std::sin(x * f * 5.1 + fase * 0.3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, x1, abajo);
    cairo_close_path(cr);
}

// Scatters n stars over the top part of the picture, hasta being the fraction of the height they
// may reach.
void estrellas(cairo_t* cr, int w, int h, int n, std::uint64_t seed, double hasta) {
    Azar az(seed);
    for (int i = 0; i < n; ++i) {
        // About 93 in 100 stars are small and the rest clearly bigger. Whichever branch is taken,
        // one draw decides and one sets the size, so each star uses up the same number of draws.
        double x = az() * w, y = az() * h * hasta, r = az() < 0.93 ? az.entre(0.5, 1.3) : az.entre(1.5, 2.4);
        // Stars grow fainter towards the horizon: the factor falls from 1 at the top to 0.4 at the
        // lower limit of the band.
        double a = az.entre(0.35, 1) * (1 - y / (h * hasta) * 0.6);
        rgba(cr, 235, 240, 255, a);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        // Small stars stop at 1.3, so only the big ones can pass this test and get a halo.
        if (r > 1.6) brillo(cr, x, y, r * 5, 200, 215, 255, 0.25);
    }
}

// ---------------------------------------------------------------- the night scene
// Layer coordinates: the visible window is 900 x 600; base.jpg lies at (-62, -84).

constexpr double kLunaX = 150, kLunaY = 118;   // the moon, in window units

// The opaque bottom layer. Stars may fall as low as 0.7 of the height, about 537 of 768, and the
// ranges are painted after them so that they hide those behind the hills.
void pintarBase(cairo_t* cr, int w, int h) {
    auto cielo = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(cielo, 0, 0.02, 0.03, 0.09);
    cairo_pattern_add_color_stop_rgb(cielo, 0.45, 0.07, 0.08, 0.2);
    cairo_pattern_add_color_stop_rgb(cielo, 0.75, 0.2, 0.14, 0.3);
    cairo_pattern_add_color_stop_rgb(cielo, 1, 0.08, 0.06, 0.12);
    cairo_set_source(cr, cielo);
    cairo_paint(cr);
    cairo_pattern_destroy(cielo);
    // The moon's position is given in window units, while this picture starts 62 to the left of
    // the window and 84 above it. Adding those puts the glow at (212, 202) here, right behind the
    // moon that pintarCielo draws.
    brillo(cr, kLunaX + 62, kLunaY + 84, 520, 60, 80, 150, 0.35);
    estrellas(cr, w, h, 260, 7, 0.7);
    // far blue ranges
    rgba(cr, 28, 30, 62);
    cresta(cr, 0, w, 500, 60, 0.009, 1.2, h);
    cairo_fill(cr);
    rgba(cr, 20, 20, 44);
    cresta(cr, 0, w, 560, 45, 0.014, 4.0, h);
    cairo_fill(cr);
}

void pintarCielo(cairo_t* cr, int w, int h) {
    // a faint band of stars across the sky, and the moon with her seas
    cairo_save(cr);
    // The band is drawn in a frame moved and tilted to its own axis, so its gradient only has to
    // run across it from -70 to 70. The rectangle is 1400 long so that its ends reach past the
    // window.
    cairo_translate(cr, w * 0.55, h * 0.2);
    cairo_rotate(cr, -0.35);
    auto banda = cairo_pattern_create_linear(0, -70, 0, 70);
    cairo_pattern_add_color_stop_rgba(banda, 0, 0.5, 0.5, 0.8, 0);
    cairo_pattern_add_color_stop_rgba(banda, 0.5, 0.6, 0.55, 0.85, 0.12);
    cairo_pattern_add_color_stop_rgba(banda, 1, 0.5, 0.5, 0.8, 0);
    cairo_set_source(cr, banda);
    cairo_rectangle(cr, -700, -70, 1400, 140);
    cairo_fill(cr);
    cairo_pattern_destroy(banda);
    cairo_restore(cr);
    // A second star field with a seed of its own, over those of the base layer. The rest of this
    // picture stays transparent, so the base shows through.
    estrellas(cr, w, h, 160, 11, 0.6);
    brillo(cr, kLunaX, kLunaY, 120, 190, 210, 255, 0.5);
    // The light centre is shifted 14 up and left of the disc's. The gradient's outer radius of 48
    // is slightly larger than the disc's 46, so the edge doesn't quite reach the darkest tone.
    auto luna = cairo_pattern_create_radial(kLunaX - 14, kLunaY - 14, 4, kLunaX, kLunaY, 48);
    cairo_pattern_add_color_stop_rgb(luna, 0, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(luna, 1, 0.82, 0.85, 0.9);
    cairo_set_source(cr, luna);
    cairo_arc(cr, kLunaX, kLunaY, 46, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(luna);
    rgba(cr, 150, 160, 185, 0.45);
    // Each entry is an offset from the moon's centre and a radius, so the seas move along with
    // kLunaX and kLunaY. They are flattened to 0.85 of their width.
    for (auto [dx, dy, r] : std::array<std::array<double, 3>, 5>{
             {{-14, -10, 11}, {12, 6, 14}, {-8, 18, 7}, {20, -16, 6}, {-24, 8, 5}}}) {
        ellipse(cr, kLunaX + dx, kLunaY + dy, r, r * 0.85);
        cairo_fill(cr);
    }
}

// A halo: a ring with brighter arcs, so that its turning shows.
void pintarHalo(cairo_t* cr, int w, int h, double radio, double grosor, int R, int G, int B, std::uint64_t seed) {
    const double cx = w / 2.0, cy = h / 2.0;
    Azar az(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three concentric rings, each one further in and thinner than the last. With radius 360 and
    // thickness 14 they lie at 360, 348.8 and 337.6 and are 14, 9.8 and 5.6 wide. The outermost
    // plus half its width must fit half the picture: 367 of 380 here.
    for (int capa = 0; capa < 3; ++capa) {
        const double r = radio - capa * grosor * 0.8;
        cairo_set_line_width(cr, grosor * (1 - capa * 0.3));
        rgba(cr, R, G, B, 0.35);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            // An arc may run past a full turn, which Cairo accepts, so the start angle needs no
            // wrapping. Lengths go from 0.3 to 1.1 radians.
            const double a0 = az() * 2 * kPi, largo = az.entre(0.3, 1.1);
            rgba(cr, R, G, B, az.entre(0.5, 0.95));
            cairo_arc(cr, cx, cy, r, a0, a0 + largo);
            cairo_stroke(cr);
        }
    }
}

// The mist swirling about the peak: spiral arms of soft violet haze, mostly clear.
void pintarRemolino(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 6;
    Azar az(23);
    // Four arms a quarter turn apart. Each is a chain of overlapping glows that winds 3.2 radians,
    // about half a turn, for every unit of t while moving outwards.
    for (int brazo = 0; brazo < 4; ++brazo) {
        const double fase = brazo * kPi / 2;
        for (double t = 0.15; t < 1; t += 0.012) {
            const double a = fase + t * 3.2, r = R * t;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            // The puffs grow from about 14 to 36 units towards the rim and thin out at the same
            // time. The alphas are tiny because some 70 of them overlap along each arm and add up.
            brillo(cr, x, y, 10 + 26 * t, 170, 150, 230, 0.07 * (1 - t * 0.6) + 0.02 * az());
        }
    }
    brillo(cr, cx, cy, R * 0.35, 200, 180, 255, 0.12);
}

// Paints a cloud as a row of soft puffs about (x, y). The generator comes by reference and is
// advanced by three draws per puff.
void nube(cairo_t* cr, double x, double y, double ancho, Azar& az) {
    const int bolas = 7;
    for (int k = 0; k < bolas; ++k) {
        const double bx = x + (k - bolas / 2.0) * ancho / bolas + az.entre(-8, 8);
        // The last factor tapers the cloud: it is about 0.93 for the puffs nearest the middle and
        // falls to 0.5 at the left end.
        const double r = ancho / bolas * az.entre(0.9, 1.5) * (1 - std::abs(k - bolas / 2.0) / bolas);
        brillo(cr, bx, y + az.entre(-6, 6), r * 1.8, 130, 140, 175, 0.55);
    }
    // moonlit tops
    for (int k = 0; k < bolas; ++k) {
        const double bx = x + (k - bolas / 2.0) * ancho / bolas;
        // The highlights sit half a puff higher than the first row and use no random offsets. They
        // are painted in a second pass so that no dark puff covers them.
        brillo(cr, bx, y - ancho / bolas * 0.5, ancho / bolas * 0.9, 220, 225, 245, 0.22);
    }
}

// The two cloud strips are halves of one 1800-unit strip that repeats: they join seamlessly
// whichever lies left of the other.
void pintarNubes(cairo_t* cr, int w, int h, double desde) {
    // The seed is fixed, so both strips compute the same nine clouds and differ only in desde, the
    // point of the 1800-unit strip where their window begins.
    Azar az(41);
    struct N {
        double x, y, ancho;
    };
    std::array<N, 9> nubes{};
    // A braced list is evaluated from left to right, so x, y and width take their draws in a fixed
    // order.
    for (auto& n : nubes) n = {az() * 1800, az.entre(60, h - 80), az.entre(180, 360)};
    for (const auto& n : nubes)
        for (double copia : {-1800.0, 0.0, 1800.0}) {
            // Each cloud is tried at three places one strip length apart, so one that crosses an
            // end shows on both sides of it. A cloud at x = 1790 appears at -10 in the strip from
            // 0 and at 890 in the strip from 900, and the two halves meet.
            const double x = n.x + copia - desde;
            // Skips copies that lie well outside the window. The margin of 100 leaves room for the
            // glow at the cloud's ends.
            if (x + n.ancho < -100 || x - n.ancho > w + 100) continue;
            // The puffs get a generator seeded from the cloud's own position. Sharing az would
            // make them depend on how many clouds were skipped before, and the two halves of a
            // cloud on the seam would no longer match.
            Azar local(static_cast<std::uint64_t>(n.x * 10));
            nube(cr, x, n.y, n.ancho, local);
        }
}

void pintarPico(cairo_t* cr, int w, int h) {
    // a jagged peak, moonlit on its left face, snow on its crown
    const double cima = 20, cx = w * 0.46;
    // The silhouette is given in fractions of the picture except for the summit, which is fixed at
    // y = 20.
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, w * 0.1, h * 0.7);
    cairo_line_to(cr, w * 0.2, h * 0.62);
    cairo_line_to(cr, w * 0.3, h * 0.4);
    cairo_line_to(cr, w * 0.37, h * 0.3);
    cairo_line_to(cr, cx, cima);
    cairo_line_to(cr, w * 0.54, h * 0.2);
    cairo_line_to(cr, w * 0.6, h * 0.26);
    cairo_line_to(cr, w * 0.7, h * 0.45);
    cairo_line_to(cr, w * 0.82, h * 0.55);
    cairo_line_to(cr, w, h * 0.75);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    auto roca = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(roca, 0, 0.25, 0.27, 0.4);
    // The jump from stop 0.46 to 0.5 is where the lit face turns into the dark one. 0.46 is also
    // the summit's horizontal position, so the edge falls just under the peak; move one and the
    // other has to follow.
    cairo_pattern_add_color_stop_rgb(roca, 0.46, 0.2, 0.21, 0.33);
    cairo_pattern_add_color_stop_rgb(roca, 0.5, 0.09, 0.09, 0.16);
    cairo_pattern_add_color_stop_rgb(roca, 1, 0.06, 0.06, 0.11);
    cairo_set_source(cr, roca);
    cairo_fill(cr);
    cairo_pattern_destroy(roca);
    // snow
    cairo_move_to(cr, cx, cima);
    // The lower edge of the snow zigzags inside the rock's outline, beginning and ending at the
    // summit.
    cairo_line_to(cr, w * 0.39, h * 0.28);
    cairo_line_to(cr, w * 0.42, h * 0.25);
    cairo_line_to(cr, w * 0.44, h * 0.29);
    cairo_line_to(cr, w * 0.48, h * 0.23);
    cairo_line_to(cr, w * 0.52, h * 0.21);
    cairo_close_path(cr);
    rgba(cr, 215, 225, 245, 0.9);
    cairo_fill(cr);
    // crags
    Azar az(5);
    cairo_set_line_width(cr, 1.5);
    // Eighteen short strokes running downwards, each leaning up to 14 units to either side.
    for (int k = 0; k < 18; ++k) {
        const double x = az.entre(w * 0.2, w * 0.8), y = az.entre(h * 0.35, h * 0.9);
        rgba(cr, 10, 10, 20, 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + az.entre(-14, 14), y + az.entre(12, 30));
        cairo_stroke(cr);
    }
}

// The tower on the left of the valley; its windows are where luztorre.png shines.
constexpr double kTorreX = 125, kTorreY = 250;   // luztorre's top-left, in window units
// Window centres relative to the tower's top-left corner. pintarValle adds that corner and paints
// dark panes, while pintarLuzTorre uses them as they are. The lights cover the panes only if its
// picture is placed at (kTorreX, kTorreY).
const std::array<std::array<double, 2>, 5> kVentanas = {{{62, 40}, {44, 98}, {82, 98}, {62, 150}, {62, 196}}};

void pintarValle(cairo_t* cr, int w, int h) {
    // far hills, then the valley floor where the horde marches, then the near slopes
    rgba(cr, 24, 22, 44);
    // The layers go from far to near and from lighter to darker, each hiding the foot of the one
    // before. That order is what gives the scene its depth.
    cresta(cr, 0, w, 420, 40, 0.011, 2.0, h);
    cairo_fill(cr);
    rgba(cr, 17, 16, 32);
    cresta(cr, 0, w, 470, 22, 0.017, 0.5, h);
    cairo_fill(cr);
    // the road the horde walks, pale in the moonlight
    cairo_move_to(cr, w, 478);
    // The first pair of curves is the road's upper edge, from the right border down to the bottom,
    // and the second pair leads back along the lower edge. It is 16 units wide at the right border
    // and 80 at the bottom, as if it came towards the viewer.
    cairo_curve_to(cr, 760, 470, 560, 490, 420, 520);
    cairo_curve_to(cr, 330, 540, 280, 560, 250, h);
    cairo_line_to(cr, 330, h);
    cairo_curve_to(cr, 360, 570, 450, 540, 560, 515);
    cairo_curve_to(cr, 700, 492, 820, 492, w, 494);
    cairo_close_path(cr);
    rgba(cr, 60, 55, 80, 0.8);
    cairo_fill(cr);
    rgba(cr, 9, 9, 18);
    // The two near slopes are painted after the road and leave the stretch from 0.45 to 0.7 of the
    // width open.
    cresta(cr, 0, w * 0.45, 560, 30, 0.02, 1.0, h);
    cairo_fill(cr);
    rgba(cr, 9, 9, 18);
    cresta(cr, w * 0.7, w, 575, 20, 0.03, 2.0, h);
    cairo_fill(cr);
    // pines on the near slopes
    Azar az(9);
    for (int k = 0; k < 26; ++k) {
        // The first 16 pines stand on the left slope and the other 10 on the right, so none is
        // rooted between 380 and 640, where the valley opens.
        const double x = k < 16 ? az.entre(0, 380) : az.entre(640, 900);
        const double y = az.entre(540, 600), alto = az.entre(40, 80);
        cairo_move_to(cr, x, y - alto);
        cairo_line_to(cr, x - alto * 0.28, y);
        cairo_line_to(cr, x + alto * 0.28, y);
        cairo_close_path(cr);
        rgba(cr, 6, 8, 14);
        cairo_fill(cr);
    }
    // the tower: a rock, a keep with battlements and a pointed roof
    const double tx = kTorreX, ty = kTorreY;
    // The rock is painted first and the keep over it, reaching down to ty + 232, so the keep's
    // flat base is sunk in the rock.
    cairo_move_to(cr, tx - 70, h);
    cairo_curve_to(cr, tx - 40, ty + 230, tx - 10, ty + 215, tx + 60, ty + 222);
    cairo_curve_to(cr, tx + 140, ty + 228, tx + 180, ty + 270, tx + 220, h);
    cairo_close_path(cr);
    rgba(cr, 12, 11, 22);
    cairo_fill(cr);
    rgba(cr, 20, 18, 34);
    cairo_rectangle(cr, tx + 20, ty + 10, 84, 222);
    cairo_fill(cr);
    rgba(cr, 34, 32, 54);   // the moonlit left side of the keep
    cairo_rectangle(cr, tx + 20, ty + 10, 20, 222);
    cairo_fill(cr);
    rgba(cr, 20, 18, 34);
    // Five merlons 13 wide on a pitch of 21, from tx + 12 to tx + 109, above a parapet that ends
    // at tx + 112. They go into one path with the parapet and overlap it, which the winding rule
    // fills as a single shape.
    for (int k = 0; k < 5; ++k) cairo_rectangle(cr, tx + 12 + k * 21, ty - 4, 13, 16);
    cairo_rectangle(cr, tx + 12, ty + 6, 100, 8);
    cairo_fill(cr);
    // The roof rises from the top of the merlons and comes after them, so it stands in front of
    // the middle ones.
    cairo_move_to(cr, tx + 30, ty - 4);
    cairo_line_to(cr, tx + 62, ty - 80);
    cairo_line_to(cr, tx + 94, ty - 4);
    cairo_close_path(cr);
    rgba(cr, 40, 22, 36);
    cairo_fill(cr);
    rgba(cr, 60, 20, 30);   // a pennant
    // The path isn't closed by hand, since a fill closes open subpaths itself. The pennant hangs
    // from the roof's tip at (tx + 62, ty - 80).
    cairo_move_to(cr, tx + 62, ty - 80);
    cairo_line_to(cr, tx + 62, ty - 104);
    cairo_line_to(cr, tx + 88, ty - 96);
    cairo_line_to(cr, tx + 62, ty - 90);
    cairo_fill(cr);
    // dark window panes, lit by luztorre.png above them
    for (auto [vx, vy] : kVentanas) {
        // The dark pane is 10 x 16 and the light that goes over it 8 x 14, both centred on the
        // same point, so a lit window keeps a dark frame 1 unit wide.
        rgba(cr, 70, 40, 20);
        cairo_rectangle(cr, tx + vx - 5, ty + vy - 8, 10, 16);
        cairo_fill(cr);
    }
}

// Ignores the size it is given and works from the tower's corner as origin, so the window offsets
// need no further shift.
void pintarLuzTorre(cairo_t* cr, int, int) {
    for (auto [vx, vy] : kVentanas) {
        brillo(cr, vx, vy, 26, 255, 170, 60, 0.55);
        rgba(cr, 255, 210, 120);
        cairo_rectangle(cr, vx - 4, vy - 7, 8, 14);
        cairo_fill(cr);
    }
}

void pintarLuzLuna(cairo_t* cr, int w, int h) {
    brillo(cr, kLunaX, kLunaY, 430, 170, 190, 255, 0.28);
    // rays falling across the valley
    cairo_save(cr);
    for (int k = 0; k < 5; ++k) {
        // The five rays leave the moon at 0.35 to 0.87 radians below the horizontal, which is down
        // and to the right.
        const double a = 0.35 + k * 0.13;
        auto rayo = cairo_pattern_create_linear(kLunaX, kLunaY, kLunaX + 900 * std::cos(a), kLunaY + 900 * std::sin(a));
        cairo_pattern_add_color_stop_rgba(rayo, 0, 0.75, 0.8, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(rayo, 1, 0.75, 0.8, 1, 0);
        cairo_set_source(cr, rayo);
        cairo_move_to(cr, kLunaX, kLunaY);
        // Each ray is a thin wedge, 0.025 radians to either side of its direction and so about 50
        // units wide at its end. The gradient is already transparent at 900, short of the wedge's
        // 1000, so its far edge can't be seen.
        cairo_line_to(cr, kLunaX + 1000 * std::cos(a - 0.025), kLunaY + 1000 * std::sin(a - 0.025));
        cairo_line_to(cr, kLunaX + 1000 * std::cos(a + 0.025), kLunaY + 1000 * std::sin(a + 0.025));
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(rayo);
    }
    cairo_restore(cr);
    (void)w;
    (void)h;
}

// The horde marching along the road: goblins, orcs and a troll with spears, shields and torches.
// The three frames differ in the step, the bobbing and the torches' flicker.
void pintarOrda(cairo_t* cr, int w, int h, int frame) {
    // The seed is the same for the three frames, and random numbers are drawn only while the horde
    // is made up. The creatures therefore keep their place, kind and gear, and the frame number
    // acts through paso alone.
    Azar az(77);
    struct Bicho {
        // x is the creature's middle, and escala its own size before its kind is taken into
        // account.
        double x, escala;
        int tipo;
        bool antorcha, lanza;
        // Shifts the creature's place in the step cycle, so that the horde doesn't march in
        // unison.
        double fase;
    };
    std::vector<Bicho> bichos;
    // Creatures stand 20 to 34 units apart, and the next gap is drawn after the creature itself.
    // The braced list fixes the order of its draws, so moving a field of Bicho also changes the
    // horde.
    for (double x = 14; x < w - 14; x += az.entre(20, 34))
        bichos.push_back({x, az.entre(0.75, 1.15), static_cast<int>(az() * 3), az() < 0.3, az() < 0.6, az() * 2 * kPi});
    // The frames are a third of a cycle apart, at 0, 120 and 240 degrees, so going from the last
    // back to the first is a step like the others and the march loops without a jump.
    const double paso = frame * 2 * kPi / 3;
    for (const Bicho& b : bichos) {
        // the road climbs a little towards the right, in the picture as in the valley
        const double suelo = h - 14 - (b.x / w) * 10;
        // Taking the absolute value makes the body rise twice per cycle, once for each leg, by up
        // to 3 units times its size.
        const double bote = std::abs(std::sin(paso + b.fase)) * 3 * b.escala;
        // The kind multiplies the creature's own size: 2 is the largest at 1.35, then 1 at 1.1 and
        // 0 at 0.85. The body measures below are multiples of s.
        const double s = b.escala * (b.tipo == 2 ? 1.35 : b.tipo == 1 ? 1.1 : 0.85);
        const double cuerpo = 30 * s, cabeza = 7 * s;
        const double y = suelo - bote;
        cairo_save(cr);
        // The shadow is placed from suelo and not from y, so it stays on the ground while the body
        // bobs.
        rgba(cr, 0, 0, 0, 0.35);
        ellipse(cr, b.x, suelo + 2, 10 * s, 3);
        cairo_fill(cr);
        // legs, stepping
        cairo_set_line_width(cr, 3.2 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The feet move the same distance in opposite directions and stay at ground level, while
        // the hips follow y. The legs stretch slightly as the body rises.
        const double zancada = std::sin(paso + b.fase) * 6 * s;
        rgba(cr, 12, 8, 14);
        cairo_move_to(cr, b.x, y - cuerpo * 0.45);
        cairo_line_to(cr, b.x - zancada, suelo);
        cairo_move_to(cr, b.x, y - cuerpo * 0.45);
        cairo_line_to(cr, b.x + zancada, suelo);
        cairo_stroke(cr);
        // hunched body and head, a tint of the kind in the dark
        const int r = b.tipo == 0 ? 28 : b.tipo == 1 ? 34 : 30, g = b.tipo == 0 ? 36 : b.tipo == 1 ? 30 : 26,
                  bl = b.tipo == 2 ? 36 : 20;
        rgba(cr, r, g, bl);
        ellipse(cr, b.x + 2 * s, y - cuerpo * 0.7, 8 * s, cuerpo * 0.32);
        cairo_fill(cr);
        ellipse(cr, b.x + 5 * s, y - cuerpo - cabeza * 0.4, cabeza, cabeza * 0.9);
        cairo_fill(cr);
        if (b.tipo == 0) {   // goblin ears
            cairo_move_to(cr, b.x + 2 * s, y - cuerpo - cabeza);
            cairo_line_to(cr, b.x - 6 * s, y - cuerpo - cabeza * 1.8);
            cairo_line_to(cr, b.x + 5 * s, y - cuerpo - cabeza * 0.6);
            cairo_fill(cr);
        } else if (b.tipo == 2) {   // horns
            cairo_move_to(cr, b.x + 2 * s, y - cuerpo - cabeza);
            cairo_line_to(cr, b.x - 2 * s, y - cuerpo - cabeza * 2.2);
            cairo_line_to(cr, b.x + 6 * s, y - cuerpo - cabeza * 0.9);
            cairo_fill(cr);
        }
        rgba(cr, 255, 60, 30, 0.9);   // eyes in the dark
        cairo_arc(cr, b.x + 9 * s, y - cuerpo - cabeza * 0.5, 1.1 * s, 0, 2 * kPi);
        cairo_fill(cr);
        // Each creature carries either a spear or a shield. The torch further down is decided
        // separately and may go with either.
        if (b.lanza) {
            cairo_set_line_width(cr, 1.6);
            rgba(cr, 18, 12, 10);
            // The lean is added to the shaft's upper end and to the three points of the head, so
            // the head stays fixed to the shaft as it sways by up to 2 units.
            const double inclina = std::sin(paso + b.fase) * 2;
            cairo_move_to(cr, b.x + 10 * s, y - cuerpo * 0.3);
            cairo_line_to(cr, b.x + 14 * s + inclina, y - cuerpo * 1.9);
            cairo_stroke(cr);
            rgba(cr, 150, 155, 170);
            cairo_move_to(cr, b.x + 14 * s + inclina, y - cuerpo * 1.9 - 7);
            cairo_line_to(cr, b.x + 12 * s + inclina, y - cuerpo * 1.9 + 1);
            cairo_line_to(cr, b.x + 16 * s + inclina, y - cuerpo * 1.9 + 1);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            rgba(cr, 45, 30, 20);   // a round shield
            cairo_arc(cr, b.x - 3 * s, y - cuerpo * 0.65, 7 * s, 0, 2 * kPi);
            cairo_fill(cr);
            rgba(cr, 120, 90, 50, 0.8);
            cairo_arc(cr, b.x - 3 * s, y - cuerpo * 0.65, 2 * s, 0, 2 * kPi);
            cairo_fill(cr);
        }
        if (b.antorcha) {
            const double tx = b.x + 12 * s, ty = y - cuerpo * 1.45;
            cairo_set_line_width(cr, 2);
            rgba(cr, 30, 18, 10);
            cairo_move_to(cr, b.x + 9 * s, y - cuerpo * 0.55);
            cairo_line_to(cr, tx, ty);
            cairo_stroke(cr);
            // The flame's size varies between 0.75 and 1.25. It runs at twice the step's speed and
            // from a different phase, and still comes round after the three frames.
            const double llama = 1 + 0.25 * std::sin(paso * 2 + b.fase * 3);
            // brillo leaves its own gradient as the source, so the flame's colour has to be set
            // after it.
            brillo(cr, tx, ty - 4, 24 * llama, 255, 140, 40, 0.45);
            rgba(cr, 255, 200, 80);
            ellipse(cr, tx, ty - 4, 3 * llama, 6 * llama);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// ---------------------------------------------------------------- buttons

// A plaque of pale stone with a gilt rim: black lettering reads on it at any alpha.
void pintarBoton(cairo_t* cr, int w, int h) {
    // The plate is inset by 4 and its rim is 5 wide, so the stroke ends 1.5 inside the picture.
    // The corner radius follows the height, which lets the same code serve the 300 x 96 and the
    // 240 x 80 button.
    roundedRect(cr, 4, 4, w - 8, h - 8, h * 0.3);
    auto p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.88, 0.74);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.86, 0.8, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.62, 0.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 5);
    rgba(cr, 150, 110, 40);
    cairo_stroke(cr);
    roundedRect(cr, 11, 11, w - 22, h - 22, h * 0.22);
    cairo_set_line_width(cr, 1.5);
    rgba(cr, 110, 80, 30, 0.7);
    cairo_stroke(cr);
    // One rivet at either end, 22 from the border whatever the button's width.
    for (double x : {22.0, w - 22.0}) {   // rivets
        rgba(cr, 120, 90, 40);
        cairo_arc(cr, x, h / 2.0, 4, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Cracks on a transparent ground, registered at the same 300 x 96 as boton.png so that they can
// lie over it.
void pintarGrietas(cairo_t* cr, int w, int h) {
    Azar az(3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double cx = w * 0.42, cy = h * 0.5;
    for (int k = 0; k < 7; ++k) {
        // The seven cracks start about 0.9 radians apart and are shifted by at most 0.3, so two
        // neighbours can't set off in swapped order.
        double a = k * 2 * kPi / 7 + az.entre(-0.3, 0.3), x = cx, y = cy;
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 6; ++s) {
            // The change is added to the current heading, so the crack wanders from where it was
            // going instead of zigzagging about a fixed line.
            a += az.entre(-0.5, 0.5);
            const double l = az.entre(10, 24);
            x += l * std::cos(a);
            // Vertical steps are shortened to 0.6, which spreads the cracks along the button,
            // wider than it is high.
            y += l * std::sin(a) * 0.6;
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 3);
        rgba(cr, 40, 25, 15, 0.9);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1);
        rgba(cr, 255, 240, 200, 0.5);
        cairo_stroke(cr);
    }
    rgba(cr, 30, 20, 10, 0.8);
    // The ellipse covers the point where the seven cracks meet.
    ellipse(cr, cx, cy, 6, 4);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- the gargoyle frame

void gargola(cairo_t* cr, double x, double y, double s, bool espejo, bool abajo) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // A negative factor mirrors the figure about (x, y), so one drawing serves the four corners. s
    // itself must not be zero, since Cairo can't work with a matrix that has no inverse.
    cairo_scale(cr, espejo ? -s : s, abajo ? -s : s);
    // wings
    auto piedra = cairo_pattern_create_linear(0, -60, 0, 60);
    cairo_pattern_add_color_stop_rgb(piedra, 0, 0.55, 0.55, 0.58);
    cairo_pattern_add_color_stop_rgb(piedra, 1, 0.28, 0.28, 0.32);
    cairo_move_to(cr, 10, 20);
    cairo_curve_to(cr, 30, -40, 90, -60, 120, -20);
    cairo_line_to(cr, 100, -14);
    cairo_line_to(cr, 112, 4);
    cairo_line_to(cr, 90, 0);
    cairo_line_to(cr, 98, 22);
    cairo_line_to(cr, 70, 14);
    cairo_curve_to(cr, 60, 30, 40, 40, 10, 20);
    cairo_set_source(cr, piedra);
    cairo_fill_preserve(cr);
    rgba(cr, 30, 30, 36);
    // This width also applies to the outlines of the body and head below, which don't set one of
    // their own.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // crouching body and head
    cairo_move_to(cr, -10, 60);
    cairo_curve_to(cr, -20, 20, 0, 0, 20, 4);
    cairo_curve_to(cr, 40, 10, 50, 40, 40, 60);
    cairo_close_path(cr);
    // The outline's colour replaced the stone pattern as source, so it is set again for each part.
    // For that reason the pattern is released only after the head.
    cairo_set_source(cr, piedra);
    cairo_fill_preserve(cr);
    rgba(cr, 30, 30, 36);
    cairo_stroke(cr);
    ellipse(cr, 22, -6, 18, 15);
    cairo_set_source(cr, piedra);
    cairo_fill_preserve(cr);
    rgba(cr, 30, 30, 36);
    cairo_stroke(cr);
    cairo_pattern_destroy(piedra);
    // horns, eyes, fangs
    rgba(cr, 70, 70, 76);
    // The horns are two open subpaths; the fill closes each one with a straight line.
    cairo_move_to(cr, 10, -16);
    cairo_line_to(cr, 2, -36);
    cairo_line_to(cr, 16, -20);
    cairo_move_to(cr, 30, -18);
    cairo_line_to(cr, 40, -38);
    cairo_line_to(cr, 36, -16);
    cairo_fill(cr);
    rgba(cr, 255, 80, 30);
    // Both eyes share a path, so Cairo joins them with a line. It runs along y = -8 and returns
    // the same way when the fill closes it, which encloses no area and doesn't show.
    cairo_arc(cr, 16, -8, 3, 0, 2 * kPi);
    cairo_arc(cr, 30, -8, 3, 0, 2 * kPi);
    cairo_fill(cr);
    rgba(cr, 235, 230, 215);
    cairo_move_to(cr, 14, 4);
    cairo_line_to(cr, 17, 12);
    cairo_line_to(cr, 20, 4);
    cairo_move_to(cr, 26, 4);
    cairo_line_to(cr, 29, 12);
    cairo_line_to(cr, 32, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pintarGargolas(cairo_t* cr, int w, int h) {
    const double borde = 46;
    // the stone border: outer rectangle minus the open middle
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule set above, points inside both outlines count twice and stay empty,
    // which leaves the opening transparent. It needs the two outlines in one path.
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRect(cr, borde, borde, w - 2 * borde, h - 2 * borde, 24);
    auto piedra = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(piedra, 0, 0.42, 0.4, 0.42);
    cairo_pattern_add_color_stop_rgb(piedra, 0.5, 0.3, 0.29, 0.32);
    cairo_pattern_add_color_stop_rgb(piedra, 1, 0.2, 0.19, 0.22);
    cairo_set_source(cr, piedra);
    cairo_fill(cr);
    cairo_pattern_destroy(piedra);
    // The rule is part of the context's state and would otherwise go on applying to the gargoyles
    // and the keystone.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // blocks
    cairo_set_line_width(cr, 1.5);
    rgba(cr, 20, 18, 22, 0.6);
    // The border has two courses, each 23 deep. The joints of the inner one are shifted by 30,
    // half a block, as in laid masonry.
    for (double x = 0; x < w; x += 60) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, borde * 0.5);
        cairo_move_to(cr, x + 30, borde * 0.5);
        cairo_line_to(cr, x + 30, borde);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x, h - borde * 0.5);
        cairo_move_to(cr, x + 30, h - borde * 0.5);
        cairo_line_to(cr, x + 30, h - borde);
    }
    // The same pattern for the left and right sides, with x and y exchanged. All these joints and
    // the four long lines between the courses are collected in one path and stroked once.
    for (double y = 0; y < h; y += 60) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, borde * 0.5, y);
        cairo_move_to(cr, borde * 0.5, y + 30);
        cairo_line_to(cr, borde, y + 30);
        cairo_move_to(cr, w, y);
        cairo_line_to(cr, w - borde * 0.5, y);
        cairo_move_to(cr, w - borde * 0.5, y + 30);
        cairo_line_to(cr, w - borde, y + 30);
    }
    cairo_move_to(cr, 0, borde * 0.5);
    cairo_line_to(cr, w, borde * 0.5);
    cairo_move_to(cr, 0, h - borde * 0.5);
    cairo_line_to(cr, w, h - borde * 0.5);
    cairo_move_to(cr, borde * 0.5, 0);
    cairo_line_to(cr, borde * 0.5, h);
    cairo_move_to(cr, w - borde * 0.5, 0);
    cairo_line_to(cr, w - borde * 0.5, h);
    cairo_stroke(cr);
    // inner bevel
    roundedRect(cr, borde, borde, w - 2 * borde, h - 2 * borde, 24);
    cairo_set_line_width(cr, 6);
    rgba(cr, 15, 12, 16, 0.9);
    cairo_stroke(cr);
    roundedRect(cr, borde - 5, borde - 5, w - 2 * borde + 10, h - 2 * borde + 10, 28);
    cairo_set_line_width(cr, 2);
    rgba(cr, 170, 160, 150, 0.6);
    cairo_stroke(cr);
    // a gargoyle crouching on each corner, and a keystone at the top
    gargola(cr, 40, 52, 1.05, false, false);
    // In the figure's own frame the wing spreads to the right. Mirroring it on the right-hand side
    // makes both wings point towards the middle of the frame.
    gargola(cr, w - 40, 52, 1.05, true, false);
    gargola(cr, 40, h - 52, 0.9, false, true);
    gargola(cr, w - 40, h - 52, 0.9, true, true);
    cairo_move_to(cr, w / 2.0 - 40, 0);
    cairo_line_to(cr, w / 2.0 + 40, 0);
    // The keystone narrows from 80 to 52 units and hangs 18 below the border, into the opening.
    cairo_line_to(cr, w / 2.0 + 26, borde + 18);
    cairo_line_to(cr, w / 2.0 - 26, borde + 18);
    cairo_close_path(cr);
    rgba(cr, 88, 84, 90);
    cairo_fill_preserve(cr);
    rgba(cr, 20, 18, 22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rgba(cr, 200, 50, 40);
    cairo_arc(cr, w / 2.0, borde * 0.6, 8, 0, 2 * kPi);
    cairo_fill(cr);
}

// A shield-shaped emblem on a banner: the frame panels' big buttons.
void escudo(cairo_t* cr, int w, int h, int R, int G, int B) {
    // half is the shield's half width, 100 for a picture 220 wide. The margin of 10 holds the
    // outer half of the gilt rim stroked below.
    const double cx = w / 2.0, top = 8, bot = h - 6, half = w / 2.0 - 10;
    cairo_move_to(cr, cx - half, top);
    cairo_line_to(cr, cx + half, top);
    cairo_curve_to(cr, cx + half, bot - 70, cx + half * 0.6, bot - 20, cx, bot);
    cairo_curve_to(cr, cx - half * 0.6, bot - 20, cx - half, bot - 70, cx - half, top);
    cairo_close_path(cr);
    auto p = cairo_pattern_create_radial(cx - 30, h * 0.35, 10, cx, h * 0.5, w * 0.7);
    // One base colour yields the lit centre at 1.3 times and the edge at half: a channel of 150
    // becomes about 0.76 and 0.29. The gradient's inner circle is shifted to the left, where the
    // light falls.
    cairo_pattern_add_color_stop_rgb(p, 0, R / 255.0 * 1.3, G / 255.0 * 1.3, B / 255.0 * 1.3);
    cairo_pattern_add_color_stop_rgb(p, 1, R / 255.0 * 0.5, G / 255.0 * 0.5, B / 255.0 * 0.5);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 8);
    rgba(cr, 190, 150, 60);
    // The kept path is stroked again with 2 units of dark brown, which leaves a line along the
    // middle of the 8-unit gilt rim.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    rgba(cr, 60, 40, 10);
    cairo_stroke(cr);
}

// (x, y) is the guard, about which the sword turns. At angle 0 the blade points up and is largo +
// 12 long with its tip; a positive angle leans it to the right. The function of the same name in
// the other registry doesn't clash, as both are in unnamed namespaces.
void espada(cairo_t* cr, double x, double y, double largo, double angulo) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angulo);
    rgba(cr, 225, 230, 240);
    cairo_move_to(cr, -5, 0);
    cairo_line_to(cr, 5, 0);
    cairo_line_to(cr, 4, -largo);
    cairo_line_to(cr, 0, -largo - 12);
    cairo_line_to(cr, -4, -largo);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    rgba(cr, 60, 60, 70);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    rgba(cr, 200, 160, 50);
    cairo_rectangle(cr, -18, -2, 36, 7);
    cairo_fill(cr);
    rgba(cr, 90, 50, 20);
    cairo_rectangle(cr, -3.5, 5, 7, 26);
    cairo_fill(cr);
    rgba(cr, 200, 160, 50);
    cairo_arc(cr, 0, 34, 5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pintarCampanya(cairo_t* cr, int w, int h) {
    escudo(cr, w, h, 40, 90, 150);
    // a little map with a dotted route and a flag
    const double cx = w / 2.0, cy = h * 0.45;
    rgba(cr, 232, 214, 165);
    cairo_rectangle(cr, cx - 55, cy - 40, 110, 80);
    cairo_fill(cr);
    rgba(cr, 120, 160, 90);
    ellipse(cr, cx - 12, cy + 4, 34, 22);
    cairo_fill(cr);
    rgba(cr, 140, 40, 30);
    cairo_set_line_width(cr, 3);
    const double dash[] = {5, 5};
    // Dashes and gaps are 5 units long, starting with a dash.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, cx - 40, cy + 28);
    cairo_curve_to(cr, cx - 10, cy + 10, cx - 20, cy - 20, cx + 30, cy - 22);
    cairo_stroke(cr);
    // The dash is cleared right after the route. It is part of the context's state, so the outline
    // of the sword drawn at the end would otherwise be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The flagpole stands on the route's last point, (cx + 30, cy - 22).
    cairo_move_to(cr, cx + 30, cy - 22);
    cairo_line_to(cr, cx + 30, cy - 50);
    cairo_line_to(cr, cx + 50, cy - 42);
    cairo_line_to(cr, cx + 30, cy - 36);
    cairo_close_path(cr);
    rgba(cr, 200, 30, 30);
    cairo_fill(cr);
    espada(cr, cx, h * 0.8, 30, 0);
}

void pintarEscaramuza(cairo_t* cr, int w, int h) {
    escudo(cr, w, h, 150, 40, 35);
    // The guards are 20 units apart and the blades lean 0.6 radians outwards, so the blades spread
    // in a V while the grips cross below: the left sword's pommel ends up about 9 units right of
    // the centre.
    espada(cr, w / 2.0 - 10, h * 0.72, 90, -0.6);
    espada(cr, w / 2.0 + 10, h * 0.72, 90, 0.6);
}

void pintarAcademia(cairo_t* cr, int w, int h) {
    escudo(cr, w, h, 60, 120, 70);
    const double cx = w / 2.0, cy = h * 0.48;   // an open book
    // lado mirrors the x offsets, so the left and right pages come from the same code and meet at
    // the spine, cx.
    for (int lado : {-1, 1}) {
        cairo_move_to(cr, cx, cy - 30);
        cairo_curve_to(cr, cx + lado * 30, cy - 42, cx + lado * 55, cy - 36, cx + lado * 62, cy - 30);
        cairo_line_to(cr, cx + lado * 62, cy + 30);
        cairo_curve_to(cr, cx + lado * 55, cy + 24, cx + lado * 30, cy + 20, cx, cy + 34);
        cairo_close_path(cr);
        rgba(cr, 245, 235, 205);
        cairo_fill_preserve(cr);
        rgba(cr, 90, 60, 30);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Five lines of writing go into the path first, and their colour and width are set just
        // before the stroke.
        for (int l = 0; l < 5; ++l) {
            cairo_move_to(cr, cx + lado * 10, cy - 18 + l * 10);
            cairo_line_to(cr, cx + lado * 52, cy - 20 + l * 10);
        }
        rgba(cr, 90, 70, 50, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    brillo(cr, cx, cy - 50, 30, 255, 240, 160, 0.6);
}

void pintarCreditos(cairo_t* cr, int w, int h) {
    escudo(cr, w, h, 120, 70, 150);
    const double cx = w / 2.0, cy = h * 0.5;   // a scroll and a quill
    rgba(cr, 240, 225, 185);
    cairo_rectangle(cr, cx - 40, cy - 45, 80, 90);
    cairo_fill(cr);
    // The ellipses cover the sheet's top and bottom edge. They are 92 wide against its 80, so they
    // stick out like the rolled ends of the scroll.
    for (double y : {cy - 45, cy + 45}) {
        rgba(cr, 200, 180, 130);
        ellipse(cr, cx, y, 46, 8);
        cairo_fill(cr);
    }
    rgba(cr, 90, 70, 50, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (int l = 0; l < 6; ++l) {
        cairo_move_to(cr, cx - 28, cy - 30 + l * 12);
        cairo_line_to(cr, cx + 28, cy - 30 + l * 12);
    }
    cairo_stroke(cr);
    cairo_save(cr);
    // The quill is drawn upright about its own origin, with its point at (0, 60), and the rotation
    // of 0.5 radians tilts it so that the point goes down to the left.
    cairo_translate(cr, cx + 30, cy - 10);
    cairo_rotate(cr, 0.5);
    cairo_move_to(cr, 0, 60);
    cairo_curve_to(cr, -18, 20, -12, -30, 0, -50);
    cairo_curve_to(cr, 12, -30, 18, 20, 0, 60);
    rgba(cr, 250, 250, 245);
    cairo_fill_preserve(cr);
    rgba(cr, 80, 80, 90);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The options panel's backdrop: a parchment inside the frame's opening.
void pintarBanderas(cairo_t* cr, int w, int h) {
    // The parchment begins 60 in from each edge, while the opening of the frame in pintarGargolas
    // begins at 46. A strip 14 wide between them stays transparent.
    roundedRect(cr, 60, 60, w - 120, h - 120, 30);
    auto p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 50, w / 2.0, h / 2.0, w * 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.87, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.8, 0.85, 0.76, 0.56);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.58, 0.38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // a ruled divide between the languages and the switches, and a flourish above each column
    rgba(cr, 110, 75, 35, 0.7);
    cairo_set_line_width(cr, 2);
    // From here on the positions are fixed numbers for a picture of 900 x 600 and don't follow w
    // and h as the parchment does.
    cairo_move_to(cr, 450, 230);
    cairo_line_to(cr, 450, 520);
    cairo_stroke(cr);
    for (double cx : {170.0, 720.0}) {
        cairo_move_to(cr, cx - 90, 236);
        cairo_curve_to(cr, cx - 40, 222, cx + 40, 250, cx + 90, 236);
        cairo_stroke(cr);
        rgba(cr, 150, 40, 30, 0.8);
        cairo_arc(cr, cx, 236, 5, 0, 2 * kPi);
        cairo_fill(cr);
        // The red dot changed the source, so the brown is set again for the second flourish.
        rgba(cr, 110, 75, 35, 0.7);
    }
    // a wax seal
    rgba(cr, 150, 30, 30);
    cairo_arc(cr, 450, 200, 22, 0, 2 * kPi);
    cairo_fill(cr);
    rgba(cr, 220, 170, 60);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 450, 200, 12, 0, 2 * kPi);
    cairo_stroke(cr);
}

void pintarCuadro(cairo_t* cr, int w, int h) {
    // The box is inset by 3 and its border 3 wide, so the stroke ends 1.5 inside the picture.
    roundedRect(cr, 3, 3, w - 6, h - 6, 6);
    rgba(cr, 245, 238, 215);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    rgba(cr, 70, 45, 20);
    cairo_stroke(cr);
}

void pintarX(cairo_t* cr, int w, int h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    rgba(cr, 140, 20, 20);
    // A single bent line, which gives a tick rather than a cross: at 40 x 44 it goes from (8, 24)
    // down to (16, 36) and up to (36, 6).
    cairo_move_to(cr, 8, h * 0.55);
    cairo_line_to(cr, w * 0.4, h - 8);
    cairo_line_to(cr, w - 4, 6);
    cairo_stroke(cr);
}

// A flag and the language's own name.
void pintarIdioma(cairo_t* cr, int w, int h, const std::string& codigo, const std::string& nombre) {
    // The flag is 40 x 28 and centred in height, which puts its top at y = 8 in a picture 44 high.
    const double fx = 6, fy = (h - 28) / 2.0, fw = 40, fh = 28;
    cairo_save(cr);
    cairo_rectangle(cr, fx, fy, fw, fh);
    // The clip cuts the thick diagonals of the first flag at its corners, where their ends would
    // otherwise stick out.
    cairo_clip(cr);
    auto franja = [&](double x, double y, double ww, double hh, int r, int g, int b) {
        rgba(cr, r, g, b);
        cairo_rectangle(cr, x, y, ww, hh);
        cairo_fill(cr);
    };
    if (codigo == "en") {
        // Painted from the back to the front: blue field, white diagonals with thinner red ones
        // over them, then the upright cross in white and again in red. The white left showing
        // beside the red forms the borders.
        franja(fx, fy, fw, fh, 20, 40, 120);
        cairo_set_line_width(cr, 6);
        rgba(cr, 255, 255, 255);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + fw, fy + fh);
        cairo_move_to(cr, fx + fw, fy);
        cairo_line_to(cr, fx, fy + fh);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2);
        rgba(cr, 200, 20, 40);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + fw, fy + fh);
        cairo_move_to(cr, fx + fw, fy);
        cairo_line_to(cr, fx, fy + fh);
        cairo_stroke(cr);
        franja(fx + fw / 2 - 5, fy, 10, fh, 255, 255, 255);
        franja(fx, fy + fh / 2 - 5, fw, 10, 255, 255, 255);
        franja(fx + fw / 2 - 3, fy, 6, fh, 200, 20, 40);
        franja(fx, fy + fh / 2 - 3, fw, 6, 200, 20, 40);
    } else if (codigo == "es") {
        franja(fx, fy, fw, fh, 190, 20, 30);
        // The yellow band covers the middle half of the height, leaving a quarter of red above and
        // below.
        franja(fx, fy + fh / 4, fw, fh / 2, 250, 200, 0);
    } else if (codigo == "fr") {
        franja(fx, fy, fw / 3, fh, 20, 50, 150);
        franja(fx + fw / 3, fy, fw / 3, fh, 250, 250, 250);
        franja(fx + 2 * fw / 3, fy, fw / 3, fh, 220, 30, 40);
    } else if (codigo == "pt") {
        franja(fx, fy, fw * 0.4, fh, 0, 100, 40);
        franja(fx + fw * 0.4, fy, fw * 0.6, fh, 210, 20, 30);
        rgba(cr, 250, 210, 0);
        // The disc is centred on the seam between the two fields, at 0.4 of the width.
        cairo_arc(cr, fx + fw * 0.4, fy + fh / 2, 7, 0, 2 * kPi);
        cairo_fill(cr);
    } else {
        // Any code not listed above gets this green, white and red flag. Among the codes
        // registered below that is it.
        franja(fx, fy, fw / 3, fh, 0, 140, 70);
        franja(fx + fw / 3, fy, fw / 3, fh, 250, 250, 250);
        franja(fx + 2 * fw / 3, fy, fw / 3, fh, 210, 30, 40);
    }
    // Ends the clip before the border is drawn. The border lies astride the flag's edge, so the
    // clip would cut away its outer half.
    cairo_restore(cr);
    cairo_rectangle(cr, fx, fy, fw, fh);
    cairo_set_line_width(cr, 1.5);
    rgba(cr, 50, 30, 10);
    cairo_stroke(cr);
    // one size for every name: the longest still fits
    rotulo(cr, nombre, (fx + fw + 8 + w) / 2.0, h / 2.0, w - fw - 20, h * 0.5, 0.2, 0.12, 0.03);
}

// A panel's sign: a wooden board hung from two rings, with the word in gold.
void pintarCartel(cairo_t* cr, int w, int h, const std::string& palabra) {
    // The board starts at y = 10 instead of 4 to leave room at the top for the rings, whose
    // centres are at y = 8.
    roundedRect(cr, 4, 10, w - 8, h - 14, 10);
    auto p = cairo_pattern_create_linear(0, 10, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.28, 0.14);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.26, 0.15, 0.07);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    rgba(cr, 30, 15, 5);
    cairo_stroke(cr);
    rgba(cr, 20, 10, 4, 0.35);   // grain
    cairo_set_line_width(cr, 1);
    for (double y = 18; y < h - 6; y += 7) {
        cairo_move_to(cr, 10, y);
        cairo_curve_to(cr, w * 0.3, y + 2, w * 0.7, y - 2, w - 10, y + 1);
    }
    cairo_stroke(cr);
    for (double x : {20.0, w - 20.0}) {
        rgba(cr, 170, 160, 150);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, x, 8, 5, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    // The board spans y = 10 to h - 4, so its centre is 10 + (h - 14) / 2, which is 32 for a sign
    // 58 high. The letters start at about 27 units, and rotulo reduces them for words wider than w
    // - 28.
    rotulo(cr, palabra, w / 2.0, 10 + (h - 14) / 2.0, w - 28, (h - 14) * 0.62, 1, 0.85, 0.4, 3);
}

// ---------------------------------------------------------------- the campaign map

struct Lugar {
    // The stem of the marker's file names; registerMenuAssets adds .png or bn.png to it.
    const char* id;
    // The place's centre in the units of the 900 x 600 map.
    double x, y;
};
// The order matters. An index in this table also picks the colour and emblem in pintarMarcador,
// and pintarHuellas leads from each entry to the next. Moving a row means moving those too, and
// the map draws some scenery at fixed positions near these places.
const std::array<Lugar, 12> kLugares = {{{"playa", 538, 459}, {"marisma", 603, 473}, {"pantano", 741, 416},
                                         {"paso", 832, 304}, {"mina", 754, 298}, {"ruinas", 697, 244},
                                         {"ciudad", 604, 264}, {"muro", 422, 188}, {"fuerte", 539, 171},
                                         {"isla", 569, 94}, {"arbol", 685, 109}, {"templo", 834, 57}}};
const std::array<std::array<double, 2>, 11> kHuellas = {{{556, 479}, {669, 444}, {791, 362}, {801, 298}, {722, 269},
                                                         {654, 241}, {506, 225}, {478, 178}, {537, 140}, {619, 114},
                                                         {756, 111}}};

// (x, y) is the middle of the foot, s half its width, and the peak is 1.2 s above it.
void montana(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s, y);
    cairo_line_to(cr, x, y - s * 1.2);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    rgba(cr, 150, 125, 90);
    cairo_fill_preserve(cr);
    rgba(cr, 80, 55, 30);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A half-transparent triangle over the right of the mountain darkens the side away from the
    // light.
    cairo_move_to(cr, x, y - s * 1.2);
    cairo_line_to(cr, x + s * 0.3, y);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    rgba(cr, 90, 65, 40, 0.5);
    cairo_fill(cr);
    // The snow's lower corners lie on the slopes: 0.3 s sideways from the peak the slope has
    // dropped 1.2 * 0.3 = 0.36 s, which leaves 1.2 - 0.36 = 0.84 s.
    cairo_move_to(cr, x - s * 0.3, y - s * 0.84);
    cairo_line_to(cr, x, y - s * 1.2);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.84);
    cairo_close_path(cr);
    rgba(cr, 250, 250, 245);
    cairo_fill(cr);
}

void arbolito(cairo_t* cr, double x, double y, double s) {
    // (x, y) is the foot of the tree and s the radius of its crown, which rests on that point. The
    // trunk is drawn last and reaches 3 units below it.
    rgba(cr, 60, 110, 50);
    cairo_arc(cr, x, y - s, s, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    rgba(cr, 30, 60, 25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    rgba(cr, 80, 50, 20);
    cairo_rectangle(cr, x - 1, y - 1, 2, 4);
    cairo_fill(cr);
}

void pintarMapa(cairo_t* cr, int w, int h) {
    // the sea, then the land as one coast line
    auto mar = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(mar, 0, 0.36, 0.55, 0.62);
    cairo_pattern_add_color_stop_rgb(mar, 1, 0.22, 0.4, 0.52);
    cairo_set_source(cr, mar);
    cairo_paint(cr);
    cairo_pattern_destroy(mar);
    // The land is drawn with fixed coordinates for 900 x 600. It takes in the right part of the
    // map up to the top and right edges, so only its western and southern sides are coast.
    cairo_move_to(cr, 300, 0);
    cairo_curve_to(cr, 320, 80, 360, 120, 340, 200);
    cairo_curve_to(cr, 320, 290, 380, 360, 440, 400);
    cairo_curve_to(cr, 480, 430, 500, 470, 520, 500);
    cairo_curve_to(cr, 560, 540, 640, 520, 700, 520);
    cairo_curve_to(cr, 780, 520, 840, 560, 900, 540);
    cairo_line_to(cr, 900, 0);
    cairo_close_path(cr);
    auto tierra = cairo_pattern_create_radial(650, 260, 50, 650, 260, 520);
    cairo_pattern_add_color_stop_rgb(tierra, 0, 0.88, 0.82, 0.6);
    cairo_pattern_add_color_stop_rgb(tierra, 1, 0.74, 0.66, 0.44);
    cairo_set_source(cr, tierra);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tierra);
    cairo_set_line_width(cr, 3);
    rgba(cr, 70, 50, 30);
    cairo_stroke(cr);
    // shallow water lines along the coast
    rgba(cr, 220, 240, 240, 0.35);
    cairo_set_line_width(cr, 1.5);
    // Three copies of the coast, each further out to sea. The offset goes left along the western
    // shore and gradually turns downwards along the southern one. These curves repeat the coast's
    // numbers, so a change to the coast has to be made here as well.
    for (int k = 1; k <= 3; ++k) {
        cairo_move_to(cr, 300 - k * 9, 0);
        cairo_curve_to(cr, 320 - k * 9, 80, 360 - k * 9, 120, 340 - k * 9, 200);
        cairo_curve_to(cr, 320 - k * 9, 290, 380 - k * 7, 360 + k * 6, 440 - k * 5, 400 + k * 8);
        cairo_curve_to(cr, 480 - k * 4, 430 + k * 8, 500 - k * 4, 470 + k * 9, 520 - k * 3, 500 + k * 9);
        cairo_curve_to(cr, 560, 540 + k * 9, 640, 520 + k * 9, 700, 520 + k * 9);
        cairo_stroke(cr);
    }
    // the beach by the first level, the marsh and the swamp
    rgba(cr, 240, 220, 160);
    ellipse(cr, 530, 480, 40, 14);
    cairo_fill(cr);
    rgba(cr, 110, 140, 90, 0.7);
    ellipse(cr, 620, 488, 45, 18);
    cairo_fill(cr);
    rgba(cr, 80, 110, 80, 0.75);
    // The swamp lies under the pantano marker at (741, 416) and is also where the river ends. The
    // river is drawn later and so runs on top of it.
    ellipse(cr, 740, 440, 60, 28);
    cairo_fill(cr);
    rgba(cr, 50, 80, 60, 0.6);
    for (auto [x, y] : std::array<std::array<double, 2>, 6>{{{720, 435}, {745, 450}, {770, 432}, {600, 485}, {625, 492}, {710, 448}}}) {
        ellipse(cr, x, y, 7, 3);
        cairo_fill(cr);
    }
    // the northern lake with its island
    cairo_move_to(cr, 470, 40);
    cairo_curve_to(cr, 520, 20, 650, 30, 660, 80);
    // The last curve of the lake returns to its starting point (470, 40), so the outline is
    // complete without closing the path.
    cairo_curve_to(cr, 670, 130, 600, 150, 540, 140);
    cairo_curve_to(cr, 480, 130, 440, 70, 470, 40);
    rgba(cr, 80, 130, 150);
    cairo_fill_preserve(cr);
    rgba(cr, 60, 45, 30);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rgba(cr, 200, 190, 130);
    // The island is painted over the lake and lies under the isla marker at (569, 94).
    ellipse(cr, 569, 96, 30, 18);
    cairo_fill(cr);
    // a river from the mountains to the swamp
    cairo_move_to(cr, 860, 220);
    cairo_curve_to(cr, 800, 330, 820, 380, 760, 430);
    rgba(cr, 80, 130, 150);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // mountains in the east around the pass and the mine
    for (auto [x, y, s] : std::array<std::array<double, 3>, 11>{{{790, 290, 22}, {860, 270, 26}, {880, 330, 20},
                                                                 {770, 250, 16}, {840, 220, 18}, {720, 300, 14},
                                                                 {880, 190, 16}, {810, 340, 14}, {860, 400, 16},
                                                                 {780, 190, 12}, {700, 200, 12}}}) {
        // Keeps mountains clear of the markers of the pass and the mine, whose positions are
        // repeated here from kLugares. None of the eleven is close enough at present: the nearest,
        // at (720, 300), is 34 from the mine, with 28 required. It matters when a mountain is
        // added or moved.
        if (std::hypot(x - 832, y - 304) < 30 || std::hypot(x - 754, y - 298) < 28) continue;
        montana(cr, x, y, s);
    }
    // forests: the great tree's wood in the north, woods by the ruins
    Azar az(13);
    // Seventy attempts, the first 40 in the north and the other 30 in the west.
    for (int k = 0; k < 70; ++k) {
        double x, y;
        if (k < 40) {
            x = az.entre(640, 800);
            y = az.entre(70, 170);
        } else {
            x = az.entre(380, 520);
            y = az.entre(240, 360);
        }
        bool cerca = false;
        // A tree within 30 of any place is dropped and not placed elsewhere, so there may be fewer
        // than seventy. The size is drawn only for trees that are kept, so moving a place can also
        // change the trees that come after.
        for (const Lugar& l : kLugares) cerca = cerca || std::hypot(x - l.x, y - l.y) < 30;
        if (!cerca) arbolito(cr, x, y, az.entre(4, 7));
    }
    // the great wall across the western land
    rgba(cr, 90, 80, 70);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 395, 60);
    cairo_curve_to(cr, 420, 130, 410, 220, 440, 300);
    cairo_stroke(cr);
    rgba(cr, 200, 190, 170);
    cairo_set_line_width(cr, 2);
    const double almena[] = {4, 4};
    cairo_set_dash(cr, almena, 2, 0);
    cairo_move_to(cr, 395, 60);
    cairo_curve_to(cr, 420, 130, 410, 220, 440, 300);
    cairo_stroke(cr);
    // Cleared so that the compass rose, the waves and the border are drawn with solid lines again.
    cairo_set_dash(cr, nullptr, 0, 0);
    // a compass rose in the sea, and sea lettering-free waves
    const double rx = 150, ry = 130;
    for (int k = 0; k < 8; ++k) {
        // The even points, 56 long, are the four main directions and the odd ones, 30 long, lie
        // between them.
        const double a = k * kPi / 4, l = k % 2 ? 30 : 56;
        cairo_move_to(cr, rx, ry);
        // The second corner is 8 units from the centre at a right angle to the point, on one side
        // only, which gives the blades their pinwheel look.
        cairo_line_to(cr, rx + 8 * std::cos(a + kPi / 2), ry + 8 * std::sin(a + kPi / 2));
        cairo_line_to(cr, rx + l * std::cos(a), ry + l * std::sin(a));
        cairo_close_path(cr);
        // With y pointing down, k = 6 is 270 degrees and points straight up, so the red blade
        // marks the top of the map.
        if (k == 6) rgba(cr, 170, 30, 30);
        else rgba(cr, 235, 225, 190);
        cairo_fill_preserve(cr);
        rgba(cr, 60, 40, 20);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The ring uses the brown and the width of 1 left by the last pass of the loop above.
    cairo_arc(cr, rx, ry, 38, 0, 2 * kPi);
    cairo_stroke(cr);
    rgba(cr, 230, 240, 245, 0.5);
    cairo_set_line_width(cr, 2);
    for (auto [x, y] : std::array<std::array<double, 2>, 9>{{{80, 300}, {200, 380}, {120, 460}, {260, 250},
                                                             {220, 520}, {380, 560}, {60, 200}, {300, 420}, {820, 580}}}) {
        cairo_move_to(cr, x - 14, y);
        cairo_curve_to(cr, x - 7, y - 6, x, y - 6, x + 7, y);
        cairo_curve_to(cr, x + 10, y + 3, x + 14, y + 3, x + 18, y);
        cairo_stroke(cr);
    }
    // a worn parchment edge
    cairo_set_line_width(cr, 18);
    rgba(cr, 90, 60, 30, 0.5);
    // The stroke of 18 is centred on the picture's edge, so the inner 9 units are what can be
    // seen.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    rgba(cr, 60, 40, 20);
    cairo_rectangle(cr, 12, 12, w - 24, h - 24);
    cairo_stroke(cr);
}

// A level marker: a round medallion with the level's emblem; grey while locked.
void pintarMarcador(cairo_t* cr, int w, int h, int indice, bool abierto) {
    // The radius is 21 in a picture of 50. That leaves room for half the 3.5 rim and for the
    // shadow, which reaches 3 further down.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    static const std::array<std::array<int, 3>, 12> colores = {{{220, 180, 90}, {90, 150, 110}, {70, 120, 80},
                                                                {140, 130, 120}, {130, 100, 70}, {160, 150, 130},
                                                                {180, 90, 60}, {120, 110, 110}, {150, 60, 50},
                                                                {60, 140, 170}, {60, 150, 60}, {190, 160, 60}}};
    // indice is a position in kLugares, from 0 to 11, and the access isn't checked.
    auto c = colores[static_cast<std::size_t>(indice)];
    if (!abierto) {
        // Weighs red, green and blue 3 to 6 to 1, roughly as the eye sees their brightness, then
        // darkens the result to two thirds. For {220, 180, 90} that is 183 and then 122 in each
        // channel.
        const int g = (c[0] * 3 + c[1] * 6 + c[2]) / 10;
        c = {g * 2 / 3, g * 2 / 3, g * 2 / 3};
    }
    rgba(cr, 0, 0, 0, 0.35);
    ellipse(cr, cx + 2, cy + 3, r, r);
    cairo_fill(cr);
    auto p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 2, cx, cy, r);
    // Brightening by 1.4 can pass full intensity: 220 / 255 * 1.4 is about 1.21. The minimum holds
    // it at 1.
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, c[0] / 255.0 * 1.4), std::min(1.0, c[1] / 255.0 * 1.4),
                                     std::min(1.0, c[2] / 255.0 * 1.4));
    cairo_pattern_add_color_stop_rgb(p, 1, c[0] / 255.0 * 0.6, c[1] / 255.0 * 0.6, c[2] / 255.0 * 0.6);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3.5);
    if (abierto) rgba(cr, 200, 160, 50);
    else rgba(cr, 90, 90, 90);
    cairo_stroke(cr);
    // the emblem, dark ink on the medallion
    const double s = r * 0.5;
    // The ink on a locked marker is a little lighter, 0.25 instead of 0.12. s, half the
    // medallion's radius, is the unit for the emblems below.
    const double tinta = abierto ? 0.12 : 0.25;
    cairo_set_source_rgba(cr, tinta, tinta * 0.8, tinta * 0.6, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The cases follow the order of kLugares. Index 9 shares the waves and then adds a palm, 1 and
    // 2 share the reeds, and 11 falls to the default.
    switch (indice) {
        case 0:   // beach: waves
        case 9:   // island
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(cr, cx - s, cy + k * 8);
                cairo_curve_to(cr, cx - s / 2, cy - 6 + k * 8, cx, cy + 6 + k * 8, cx + s, cy - 2 + k * 8);
            }
            cairo_stroke(cr);
            if (indice == 9) {
                cairo_move_to(cr, cx, cy - 2);
                cairo_line_to(cr, cx + 2, cy - s);
                cairo_stroke(cr);
                ellipse(cr, cx + 2, cy - s, s * 0.6, s * 0.25);
                cairo_fill(cr);
            }
            break;
        case 1:   // marsh and swamp: reeds
        case 2:
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx + k * 5, cy + s);
                // In C++ the remainder keeps the sign of k, so -1 % 2 is -1. From left to right
                // the reeds are 0.6, 0.5, 0.6, 0.7 and 0.6 s high above the centre, which makes
                // them uneven.
                cairo_line_to(cr, cx + k * 7, cy - s * (0.6 + 0.1 * (k % 2)));
            }
            cairo_stroke(cr);
            if (indice == 2) {
                cairo_arc(cr, cx - s * 0.7, cy, 3, 0, 2 * kPi);
                cairo_arc(cr, cx + s * 0.8, cy - 4, 2.5, 0, 2 * kPi);
                cairo_fill(cr);
            }
            break;
        case 3:   // pass: two peaks
            cairo_move_to(cr, cx - s, cy + s * 0.6);
            cairo_line_to(cr, cx - s * 0.4, cy - s * 0.6);
            cairo_line_to(cr, cx, cy + s * 0.1);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.8);
            cairo_line_to(cr, cx + s, cy + s * 0.6);
            cairo_stroke(cr);
            break;
        case 4:   // mine: pickaxe
            cairo_move_to(cr, cx - s * 0.7, cy + s * 0.8);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.5);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.9);
            cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.8, cx + s, cy - s * 0.2, cx + s * 0.9, cy + s * 0.3);
            cairo_stroke(cr);
            break;
        case 5:   // ruins: broken columns
            cairo_rectangle(cr, cx - s * 0.8, cy - s * 0.2, s * 0.35, s * 1.0);
            cairo_rectangle(cr, cx + s * 0.4, cy - s * 0.7, s * 0.35, s * 1.5);
            cairo_fill(cr);
            cairo_move_to(cr, cx - s, cy + s * 0.85);
            cairo_line_to(cr, cx + s, cy + s * 0.85);
            cairo_stroke(cr);
            break;
        case 6:   // city: houses
            for (int k = -1; k <= 1; ++k) {
                const double hx = cx + k * s * 0.65, hy = cy + s * 0.7, hw = s * 0.5;
                cairo_move_to(cr, hx - hw / 2, hy);
                // The comparison counts as 1 for the middle house and 0 for the others, which
                // makes its walls and roof 0.2 s higher.
                cairo_line_to(cr, hx - hw / 2, hy - s * (0.6 + 0.2 * (k == 0)));
                cairo_line_to(cr, hx, hy - s * (1.0 + 0.2 * (k == 0)));
                cairo_line_to(cr, hx + hw / 2, hy - s * (0.6 + 0.2 * (k == 0)));
                cairo_line_to(cr, hx + hw / 2, hy);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case 7:   // wall: battlements
            cairo_move_to(cr, cx - s, cy + s * 0.6);
            // Each pass adds a merlon and a gap, 0.25 s each. Four passes cover 2 s, so the top
            // ends exactly at the wall's right side, cx + s.
            for (int k = 0; k < 4; ++k) {
                const double x = cx - s + k * s * 0.5;
                cairo_line_to(cr, x, cy - s * 0.5);
                cairo_line_to(cr, x + s * 0.25, cy - s * 0.5);
                cairo_line_to(cr, x + s * 0.25, cy - s * 0.2);
                cairo_line_to(cr, x + s * 0.5, cy - s * 0.2);
            }
            cairo_line_to(cr, cx + s, cy + s * 0.6);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 8:   // fort: a keep
            cairo_rectangle(cr, cx - s * 0.45, cy - s * 0.5, s * 0.9, s * 1.3);
            cairo_fill(cr);
            // The merlons are 0.2 s wide on a pitch of 0.35 s, so the third ends at 0.9 s, flush
            // with the keep's right side.
            for (int k = 0; k < 3; ++k) cairo_rectangle(cr, cx - s * 0.45 + k * s * 0.35, cy - s * 0.8, s * 0.2, s * 0.3);
            cairo_fill(cr);
            break;
        case 10:   // tree
            cairo_rectangle(cr, cx - 2.5, cy, 5, s);
            cairo_fill(cr);
            cairo_arc(cr, cx, cy - s * 0.2, s * 0.75, 0, 2 * kPi);
            cairo_fill(cr);
            break;
        default:   // temple: pediment and columns
            cairo_move_to(cr, cx - s, cy - s * 0.4);
            cairo_line_to(cr, cx, cy - s);
            cairo_line_to(cr, cx + s, cy - s * 0.4);
            cairo_close_path(cr);
            cairo_fill(cr);
            for (int k = -1; k <= 1; ++k) cairo_rectangle(cr, cx + k * s * 0.6 - 2, cy - s * 0.3, 4, s * 1.1);
            cairo_rectangle(cr, cx - s, cy + s * 0.8, 2 * s, 3);
            cairo_fill(cr);
    }
    // Drawn last so that it lies over rim and emblem, at the lower right. The shackle is a half
    // circle centred on the top of the 12-unit body, 6 from its side.
    if (!abierto) {   // a padlock
        rgba(cr, 40, 40, 40, 0.9);
        cairo_rectangle(cr, cx + r * 0.35, cy + r * 0.3, 12, 10);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, cx + r * 0.35 + 6, cy + r * 0.3, 4.5, kPi, 2 * kPi);
        cairo_stroke(cr);
    }
}

// Footprints from marker k towards marker k + 1, centred on the picture.
void pintarHuellas(cairo_t* cr, int w, int h, int k) {
    const Lugar& a = kLugares[static_cast<std::size_t>(k - 1)];
    const Lugar& b = kLugares[static_cast<std::size_t>(k)];
    // The angle is taken with y pointing down, as Cairo's rotation does, so after cairo_rotate the
    // x axis points from a to b.
    const double ang = std::atan2(b.y - a.y, b.x - a.x);
    // Takes 22 off each end to stay clear of the markers, whose radius is 21, and caps the trail
    // at 0.9 of the picture so it also fits when turned. From marisma to pantano the distance is
    // about 149, less 44 is 105, cut to 81. Places closer than 44 would make it negative.
    const double largo = std::min(std::hypot(b.x - a.x, b.y - a.y) - 44, w * 0.9);
    // One print for about every 11 units: 81 gives 7. The minimum of 2 also keeps the division by
    // pasos - 1 below from being a division by zero.
    const int pasos = std::max(2, static_cast<int>(largo / 11));
    // The transform isn't restored, so anything painted on this context afterwards would be
    // shifted and turned as well.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, ang);
    for (int p = 0; p < pasos; ++p) {
        // The prints run from -largo / 2 to largo / 2 inclusive and fall alternately 4 units to
        // either side of the line, like left and right feet.
        const double x = -largo / 2 + p * largo / (pasos - 1), y = (p % 2 ? 4 : -4);
        rgba(cr, 90, 40, 20, 0.85);
        ellipse(cr, x, y, 4, 2.6);
        cairo_fill(cr);
        for (int d = -1; d <= 1; ++d) {
            // The toes lie at larger x than the sole, which is towards the next marker, so the
            // prints show the direction of travel.
            cairo_arc(cr, x + 4.5, y + d * 2, 1, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

void pintarBack(cairo_t* cr, int w, int h) {
    // a wooden signpost arrow pointing back
    const double cy = h / 2.0;
    // The outline starts at the arrow's tip on the left. The head takes up the first 36 units and
    // the rest is a board 28 high.
    cairo_move_to(cr, 6, cy);
    cairo_line_to(cr, 36, 8);
    cairo_line_to(cr, 36, cy - 14);
    cairo_line_to(cr, w - 8, cy - 14);
    cairo_line_to(cr, w - 8, cy + 14);
    cairo_line_to(cr, 36, cy + 14);
    cairo_line_to(cr, 36, h - 8);
    cairo_close_path(cr);
    auto p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.4, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.2, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    rgba(cr, 40, 20, 5);
    cairo_stroke(cr);
    rgba(cr, 240, 200, 110);   // a castle gate: back to the main menu
    const double gx = w * 0.62;
    cairo_move_to(cr, gx - 12, cy + 9);
    cairo_line_to(cr, gx - 12, cy - 4);
    // The half circle from pi to 2 pi runs over the top. Its radius of 12 equals half the gate's
    // width, so it joins the two uprights without a step.
    cairo_arc(cr, gx, cy - 4, 12, kPi, 2 * kPi);
    cairo_line_to(cr, gx + 12, cy + 9);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The main menu's scene as it first shows, blurred: the picture that fades out over it.
void desenfocar(cairo_surface_t* sup, int radio) {
    // The pixels are read and written directly below, so Cairo has to finish any pending drawing
    // first and be told of the change by the mark_dirty call at the end.
    cairo_surface_flush(sup);
    const int w = cairo_image_surface_get_width(sup), h = cairo_image_surface_get_height(sup);
    // Length of a row in pixels. Cairo may pad rows, so this can exceed w. Dividing by 4 assumes a
    // format of four bytes per pixel such as the ARGB32 used by the caller.
    const int paso = cairo_image_surface_get_stride(sup) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(sup));
    // One buffer serves rows and columns, so it has the length of the longer of the two.
    std::vector<std::uint32_t> tmp(static_cast<std::size_t>(std::max(w, h)));
    // Box blurs along rows then columns, three times: close to a gaussian.
    auto pasada = [&](int n, int largo, auto at) {
        // n is the number of lines and largo the pixels in each, while at(l, k) returns the
        // address of pixel k of line l. The blur itself thus needn't know whether it runs along
        // rows or columns.
        for (int l = 0; l < n; ++l) {
            for (int i = 0; i < largo; ++i) {
                double suma[4] = {0, 0, 0, 0};
                int cuenta = 0;
                for (int k = std::max(0, i - radio); k <= std::min(largo - 1, i + radio); ++k) {
                    const std::uint32_t v = *at(l, k);
                    // The four bytes of a pixel are summed separately. ARGB32 stores colours
                    // already multiplied by alpha, so they can be averaged without weighting.
                    for (int c = 0; c < 4; ++c) suma[c] += (v >> (8 * c)) & 0xFF;
                    ++cuenta;
                }
                std::uint32_t v = 0;
                // Adding 0.5 rounds to the nearest value. An average of bytes can't exceed 255, so
                // no channel spills into the next when they are packed again.
                for (int c = 0; c < 4; ++c) v |= static_cast<std::uint32_t>(suma[c] / cuenta + 0.5) << (8 * c);
                // Results wait in tmp until the line is finished, because the following pixels
                // still need the unblurred values.
                tmp[static_cast<std::size_t>(i)] = v;
            }
            for (int i = 0; i < largo; ++i) *at(l, i) = tmp[static_cast<std::size_t>(i)];
        }
    };
    for (int vez = 0; vez < 3; ++vez) {
        // The first pass runs along h rows of w pixels, the second along w columns of h pixels.
        // The accessors differ only in which index comes first.
        pasada(h, w, [&](int y, int x) { return px + y * paso + x; });
        pasada(w, h, [&](int x, int y) { return px + y * paso + x; });
    }
    cairo_surface_mark_dirty(sup);
}

void pintarEscenaBorrosa(cairo_t* cr, int w, int h) {
    // The scene is put together at the window's size of 900 x 600, so that the layers can be
    // placed in the same units as on screen, and scaled to the picture at the end.
    cairo_surface_t* escena = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 900, 600);
    cairo_t* c = cairo_create(escena);
    // Paints a layer on a surface of its own and then lays it over the scene. That way one alpha
    // applies to the layer as a whole, and a painter that fills its entire canvas, such as
    // pintarBase, gets the size it expects.
    auto capa = [&](double x, double y, int cw, int ch, double alpha, auto pintar) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
        cairo_t* sc = cairo_create(s);
        pintar(sc, cw, ch);
        cairo_destroy(sc);
        cairo_set_source_surface(c, s, x, y);
        cairo_paint_with_alpha(c, alpha);
        // The scene's context keeps its own reference to the surface while it is the source, so
        // releasing it here is in order.
        cairo_surface_destroy(s);
    };
    // Bottom to top. The sizes repeat those given in registerMenuAssets and have to be changed
    // together with them, as some painters use fixed coordinates. The two halos are left out of
    // this picture.
    capa(-62, -84, 1024, 768, 1, pintarBase);
    capa(0, 0, 900, 600, 1, pintarCielo);
    capa(0, 0, 900, 300, 0.5, [](cairo_t* x, int a, int b) { pintarNubes(x, a, b, 0); });
    capa(310, 50, 300, 360, 1, pintarPico);
    capa(190, 46, 420, 420, 1, pintarRemolino);
    capa(0, 0, 900, 600, 1, pintarValle);
    capa(465, 312, 420, 170, 1, [](cairo_t* x, int a, int b) { pintarOrda(x, a, b, 0); });
    // The position is that of kTorreX and kTorreY, which makes the lights fall on the dark panes
    // painted by pintarValle.
    capa(125, 250, 130, 220, 1, pintarLuzTorre);
    capa(0, 0, 900, 600, 1, pintarLuzLuna);
    // The drawing context is released before desenfocar works on the surface's pixels.
    cairo_destroy(c);
    desenfocar(escena, 7);
    // For the registered 1200 x 800 this enlarges the scene by 4/3 in both directions.
    cairo_scale(cr, w / 900.0, h / 600.0);
    cairo_set_source_surface(cr, escena, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(escena);
}

// The window buttons: a parchment plaque.
void pintarBotonVentana(cairo_t* cr, int w, int h) { pintarBoton(cr, w, h); }

void registerMenuAssets(Manifest& m) {
    // Registers one picture with its painter. The painter is moved into the manifest's entry, so a
    // lambda given here has to own whatever it uses and not refer to locals of this function.
    auto pintado = [&m](const std::string& ruta, int w, int h, std::function<void(cairo_t*, int, int)> f) {
        m.image(ruta, w, h, rgb(0, 0, 0), Silhouette::Plate).paint = std::move(f);
    };
    // the night scene, bottom to top
    pintado("Menu/base.jpg", 1024, 768, pintarBase);
    pintado("Menu/cielobase.png", 900, 600, pintarCielo);
    // The two halos differ in size, colour and seed, the last argument, which gives each its own
    // set of bright arcs.
    pintado("Menu/donut1.png", 760, 760, [](cairo_t* cr, int w, int h) { pintarHalo(cr, w, h, 360, 14, 210, 225, 255, 1); });
    pintado("Menu/nubeh1.png", 900, 300, [](cairo_t* cr, int w, int h) { pintarNubes(cr, w, h, 0); });
    // Same painter as the strip above, but its window starts at 900, so it continues where that
    // one ends.
    pintado("Menu/nubeh2.png", 900, 300, [](cairo_t* cr, int w, int h) { pintarNubes(cr, w, h, 900); });
    pintado("Menu/picoalto.png", 300, 360, pintarPico);
    pintado("Menu/donut3.png", 640, 640, [](cairo_t* cr, int w, int h) { pintarHalo(cr, w, h, 300, 12, 255, 210, 170, 2); });
    pintado("Menu/donut2.png", 420, 420, pintarRemolino);
    pintado("Menu/valle.png", 900, 600, pintarValle);
    // The files are numbered from 1 while pintarOrda counts its frames from 0.
    for (int f = 1; f <= 3; ++f)
        pintado("Menu/orda" + std::to_string(f) + ".png", 420, 170,
                [f](cairo_t* cr, int w, int h) { pintarOrda(cr, w, h, f - 1); });
    pintado("Menu/luztorre.png", 130, 220, pintarLuzTorre);
    pintado("Menu/luzluna.png", 900, 600, pintarLuzLuna);
    pintado("Menu/fondo_blur.jpg", 1200, 800, pintarEscenaBorrosa);
    pintado("Menu/boton.png", 300, 96, pintarBoton);
    pintado("Menu/grietas.png", 300, 96, pintarGrietas);
    pintado("Menu/campanya/boton_jugar_reanudar.png", 240, 80, pintarBotonVentana);

    // the frame and its panels
    pintado("Menu/gargolas.png", 900, 600, pintarGargolas);
    pintado("Menu/campanya.png", 220, 210, pintarCampanya);
    pintado("Menu/escaramuza.png", 220, 210, pintarEscaramuza);
    pintado("Menu/academia.png", 220, 210, pintarAcademia);
    pintado("Menu/creditos.png", 220, 210, pintarCreditos);
    pintado("Menu/banderas.png", 900, 600, pintarBanderas);
    pintado("Menu/cuadro.png", 40, 40, pintarCuadro);
    pintado("Menu/x.png", 40, 44, pintarX);
    struct Idioma {
        // archivo is the stem of the file name, codigo chooses the flag in pintarIdioma and nombre
        // is the text written beside it.
        const char *archivo, *codigo, *nombre;
    };
    for (const Idioma& i : {Idioma{"ingles", "en", "English"}, Idioma{"espanyol", "es", "Español"},
                            Idioma{"frances", "fr", "Français"}, Idioma{"portugues", "pt", "Português"},
                            Idioma{"italiano", "it", "Italiano"}})
        pintado(std::string("Menu/idiomas/") + i.archivo + ".png", 190, 44,
                [codigo = std::string(i.codigo), nombre = std::string(i.nombre)](cairo_t* cr, int w, int h) {
                    // codigo and nombre are strings owned by the lambda, copied when it was
                    // created.
                    pintarIdioma(cr, w, h, codigo, nombre);
                });
    // the signs carry the panels' names from the text table, in every language
    struct Cartel {
        const char* nombre;
        // Number of the word in the text table, as getTexto takes it.
        int texto;
    };
    // One picture per panel and language, with the language in the file name. The word is looked
    // up here, during registration, and travels inside the lambda.
    for (const Cartel& c : {Cartel{"campanya", 7}, Cartel{"escaramuza", 8}, Cartel{"academia", 9}, Cartel{"creditos", 10}})
        for (auto idioma : Textos::kIdiomas)
            pintado(std::string("Menu/idiomas/") + c.nombre + "_" + std::string(idioma) + ".png", 210, 58,
                    [palabra = getTexto(c.texto, idioma)](cairo_t* cr, int w, int h) { pintarCartel(cr, w, h, palabra); });

    // the campaign map
    pintado("Menu/mapa/mapacamp.jpg", 900, 600, pintarMapa);
    pintado("Menu/mapa/back.png", 110, 64, pintarBack);
    // The count has to match the size of kLugares, since i indexes it here and again inside
    // pintarMarcador.
    for (int i = 0; i < 12; ++i) {
        const std::string id = kLugares[static_cast<std::size_t>(i)].id;
        pintado("Menu/mapa/" + id + ".png", 50, 50, [i](cairo_t* cr, int w, int h) { pintarMarcador(cr, w, h, i, true); });
        // The locked version of the same marker, told apart by the bn at the end of its name.
        pintado("Menu/mapa/" + id + "bn.png", 50, 50, [i](cairo_t* cr, int w, int h) { pintarMarcador(cr, w, h, i, false); });
    }
    // Twelve places have eleven gaps between them. k starts at 1 and names both the file and the
    // gap, so k = 11 leads from kLugares[10] to kLugares[11], the last entry.
    for (int k = 1; k <= 11; ++k)
        pintado("Menu/mapa/" + std::to_string(k) + ".png", 90, 90, [k](cairo_t* cr, int w, int h) { pintarHuellas(cr, w, h, k); });
    (void)kHuellas;
}

}  // namespace

// Constructed before main is entered or soon after, as a static object, which passes
// registerMenuAssets on without any other code in this file having to call it.
const Registration kRegistered{30, "menu", registerMenuAssets};

}  // namespace assetgen
