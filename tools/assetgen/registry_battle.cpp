// Creature art drawn from the creature catalogue: the fifteen walking sheets, their corpses,
// the flyers' shadows and falling death, the burning sprite, and the craters impacts leave.
//
// Every kind keeps one body plan and one colour so a player tells them apart at a glance:
// boars low and wide, goblins small with big ears, shamans in robes with a glowing staff,
// orcs and ogres tall, golems blocky, flyers winged. Armoured kinds wear grey steel over the
// same body. Sheets follow the catalogue: 8 walking frames for each of "abajo" (towards the
// viewer), "derecha", "izquierda" (the right side mirrored) and "arriba" (the back).
#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "battle/CatalogoCriaturas.h"
#include "draw.h"
#include "manifest.h"
#include "paleta.h"

namespace assetgen {
namespace {

// f is the share of brightness kept, so a smaller f is darker: 0.6 turns 0.5 into 0.3.
Rgb dark(Rgb c, double f = 0.6) { return {c.r * f, c.g * f, c.b * f}; }
Rgb light(Rgb c, double t = 0.4) { return mix(c, {1, 1, 1}, t); }
const Rgb kSteel{0.62, 0.65, 0.7};
const Rgb kBone{0.93, 0.9, 0.8};
const Rgb kInk{0.1, 0.08, 0.08};

// Fills the current path with c and outlines it darker.
void paint(cairo_t* cr, Rgb c, double line) {
    // The preserving fill leaves the path for the outline, and the stroke then clears it, so the
    // next shape starts from an empty path. A path left open is closed for the fill alone; its
    // last edge gets no outline.
    setRgb(cr, c);
    cairo_fill_preserve(cr);
    setRgb(cr, dark(c, 0.45));
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Strokes whatever path is pending along with the new segment, so finish the previous shape with a
// fill or stroke first. The round cap and the width stay set on the context afterwards.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    setRgb(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A gap of 0 puts both ovals on the same spot, which is how the side views get a single eye.
void eyes(cairo_t* cr, double x, double y, double gap, double r, Rgb c = {1, 0.95, 0.4}) {
    for (double dx : {-gap, gap}) {
        oval(cr, x + dx, y, r, r);
        setRgb(cr, c);
        cairo_fill(cr);
    }
}

// Which way the picture looks, from the frame's place on the sheet.
enum class Cara { Frente, Lado, Espalda };

// The body plans see this and not the frame number, so pintarCadaver can pose a body with values
// of its own. Lengths in the plans are multiples of u, which scales a figure to any frame size.
struct Pose {
    Cara cara = Cara::Frente;
    double fase = 0;   // 0..1 through the walk cycle
    double u = 1;      // one unit: the creature's height / 100
};

// --- body plans; origin at the frame's centre, feet near +42 u ---

enum class Plan { Jabali, Goblin, Chaman, Orco, Ogro, Golem, Gargola, Cuervo, Insecto, Dragon };

// The three colours change meaning with the plan. For a boar ropa is the bristles and acento the
// tusks; for a dragon they are the wings and the belly and eyes; for a goblin, the clothes and the
// dagger. The flyers' painter does not read armadura.
struct Estilo {
    Plan plan;
    Rgb piel, ropa, acento;
    bool armadura = false;
};

// Keyed by the image's file name without folder or extension, and for corpses also without the
// "_muerto" ending. registerBattleAssets looks styles up here, so a creature whose name is missing
// does not get its own drawing.
const std::map<std::string, Estilo>& estilos() {
    static const std::map<std::string, Estilo> m = {
        {"javali", {Plan::Jabali, rgb(132, 84, 48), rgb(92, 58, 34), rgb(240, 236, 210)}},
        {"javaliarmor", {Plan::Jabali, rgb(120, 78, 46), rgb(86, 54, 32), rgb(240, 236, 210), true}},
        {"goblin", {Plan::Goblin, rgb(110, 180, 60), rgb(120, 80, 40), rgb(200, 200, 210)}},
        {"bloodchaman", {Plan::Chaman, rgb(150, 160, 90), rgb(150, 20, 30), rgb(255, 60, 50)}},
        {"undeadchaman", {Plan::Chaman, rgb(200, 200, 185), rgb(80, 50, 120), rgb(120, 255, 120)}},
        {"orco", {Plan::Orco, rgb(100, 130, 60), rgb(110, 70, 40), rgb(180, 180, 190)}},
        {"orcoarmor", {Plan::Orco, rgb(90, 120, 55), rgb(70, 70, 80), rgb(180, 180, 190), true}},
        {"ogro", {Plan::Ogro, rgb(205, 160, 110), rgb(120, 90, 50), rgb(110, 75, 45)}},
        {"ogroarmor", {Plan::Ogro, rgb(190, 150, 105), rgb(90, 80, 70), rgb(110, 75, 45), true}},
        {"golem", {Plan::Golem, rgb(140, 138, 128), rgb(105, 103, 96), rgb(120, 200, 255)}},
        {"golemmagma", {Plan::Golem, rgb(70, 50, 45), rgb(50, 35, 30), rgb(255, 130, 20)}},
        {"gargola", {Plan::Gargola, rgb(110, 118, 130), rgb(80, 86, 98), rgb(255, 80, 60)}},
        {"cuervo", {Plan::Cuervo, rgb(40, 40, 55), rgb(25, 25, 35), rgb(240, 190, 40)}},
        {"insecto", {Plan::Insecto, rgb(220, 200, 40), rgb(40, 35, 20), rgb(190, 230, 255)}},
        {"dragon", {Plan::Dragon, rgb(180, 30, 30), rgb(120, 20, 20), rgb(250, 200, 60)}},
    };
    return m;
}

// Two legs swinging with the walk; seen from the front or back they step up and down.
void piernas(cairo_t* cr, const Pose& p, double sep, double largo, double grosor, Rgb c) {
    // Multiplying by k puts the two legs in opposite phase, and feet rest at 42 u, the ground line
    // that the other walking parts share.
    const double u = p.u, s = std::sin(p.fase * 2 * kPi);
    for (int k : {-1, 1}) {
        if (p.cara == Cara::Lado) {
            // The foot swings up to 0.45 of the leg's length either way while the hip stays put. A
            // leg of 14 u at fase 0.25 has s = 1, so its feet land 6.3 u to each side.
            const double sw = k * s * largo * 0.45;
            line(cr, k * sep * 0.3, 42 * u - largo, k * sep * 0.3 + sw, 42 * u, c, grosor);
        } else {
            // max cuts off the negative half of the swing, so one foot lifts, by up to a quarter
            // of the leg, while the other stays on the ground.
            const double up = std::max(0.0, k * s) * largo * 0.25;
            line(cr, k * sep, 42 * u - largo, k * sep, 42 * u - up, c, grosor);
        }
    }
}

void jabali(cairo_t* cr, const Pose& p, const Estilo& e) {
    // The absolute value makes the body rise twice per cycle, once for each step. bob is
    // subtracted because y grows downward, and the feet leave it out, so the body moves while they
    // stay at ground level.
    const double u = p.u, s = std::sin(p.fase * 2 * kPi), bob = std::abs(s) * 1.5 * u;
    if (p.cara == Cara::Lado) {
        for (int n = 0; n < 4; ++n) {   // four legs, diagonal pairs together
            // Gives hips at -14, -10, 12 and 16 u, a hind pair and a front pair.
            const double x = (n < 2 ? -14 : 12) * u + (n % 2) * 4 * u;
            // n % 3 is 0 for legs 0 and 3, one hind and one front, which swing together; legs 1
            // and 2 swing the opposite way.
            const double sw = ((n % 3 == 0) ? s : -s) * 7 * u;
            line(cr, x, 28 * u, x + sw, 42 * u, dark(e.piel, 0.5), 5 * u);
        }
        oval(cr, -2 * u, 20 * u - bob, 26 * u, 14 * u);   // body
        paint(cr, e.piel, 1.5 * u);
        for (int n = 0; n < 6; ++n) line(cr, (-18 + n * 6) * u, 8 * u - bob, (-20 + n * 6) * u, 3 * u - bob, e.ropa, 2.5 * u);
        oval(cr, 24 * u, 22 * u - bob, 11 * u, 9 * u);     // head
        paint(cr, e.piel, 1.5 * u);
        oval(cr, 34 * u, 25 * u - bob, 4 * u, 4 * u);      // snout
        paint(cr, light(e.piel, 0.3), 1 * u);
        cairo_move_to(cr, 30 * u, 29 * u - bob);            // tusk
        cairo_curve_to(cr, 34 * u, 30 * u - bob, 37 * u, 26 * u - bob, 37 * u, 21 * u - bob);
        cairo_line_to(cr, 33 * u, 27 * u - bob);
        paint(cr, e.acento, 0.8 * u);
        eyes(cr, 25 * u, 18 * u - bob, 0, 1.8 * u, kInk);
        if (e.armadura) {
            // Painted after the bristles, so the plate hides their roots and the tips show above
            // its edge at 7 u.
            roundedRect(cr, -22 * u, 7 * u - bob, 34 * u, 14 * u, 4 * u);
            paint(cr, kSteel, 1.2 * u);
            for (int n = 0; n < 3; ++n) {
                cairo_move_to(cr, (-16 + n * 10) * u, 7 * u - bob);
                cairo_line_to(cr, (-13 + n * 10) * u, 0 * u - bob);
                cairo_line_to(cr, (-10 + n * 10) * u, 7 * u - bob);
                paint(cr, light(kSteel), 0.8 * u);
            }
            roundedRect(cr, 18 * u, 13 * u - bob, 12 * u, 7 * u, 2 * u);
            paint(cr, kSteel, 1 * u);
        }
        return;
    }
    // Two calls make four legs, an outer and an inner pair moving in step. They come before the
    // body, which covers their tops.
    piernas(cr, p, 10 * u, 14 * u, 5 * u, dark(e.piel, 0.5));
    piernas(cr, p, 5 * u, 12 * u, 5 * u, dark(e.piel, 0.45));
    oval(cr, 0, 22 * u - bob, 18 * u, 15 * u);
    paint(cr, e.piel, 1.5 * u);
    if (p.cara == Cara::Frente) {
        oval(cr, 0, 24 * u - bob, 11 * u, 10 * u);
        paint(cr, e.piel, 1.5 * u);
        oval(cr, 0, 28 * u - bob, 5 * u, 3.5 * u);
        paint(cr, light(e.piel, 0.3), 1 * u);
        for (int k : {-1, 1}) {
            // Multiplying each x by k mirrors the tusk to the other side of the snout.
            cairo_move_to(cr, k * 5 * u, 30 * u - bob);
            cairo_line_to(cr, k * 9 * u, 22 * u - bob);
            cairo_line_to(cr, k * 7 * u, 31 * u - bob);
            paint(cr, e.acento, 0.8 * u);
        }
        eyes(cr, 0, 19 * u - bob, 4.5 * u, 1.8 * u, kInk);
    } else {
        line(cr, 0, 30 * u - bob, 3 * u, 36 * u - bob, dark(e.piel), 2 * u);   // tail
    }
    for (int n = 0; n < 5; ++n) line(cr, (-8 + n * 4) * u, 9 * u - bob, (-8 + n * 4) * u, 4 * u - bob, e.ropa, 2.5 * u);
    if (e.armadura) {
        roundedRect(cr, -15 * u, 8 * u - bob, 30 * u, 10 * u, 4 * u);
        paint(cr, kSteel, 1.2 * u);
    }
}

// Upright body plans share one skeleton: legs, torso, arms, head; details by plan.
void erguido(cairo_t* cr, const Pose& p, const Estilo& e) {
    const double u = p.u, s = std::sin(p.fase * 2 * kPi), bob = std::abs(s) * 1.2 * u;
    const bool lado = p.cara == Cara::Lado, frente = p.cara == Cara::Frente;
    double ancho = 14, alto = 26, cabeza = 9, cuello = -14;
    // All in units: ancho is half the body's width, alto the torso's height, cabeza the head's
    // radius and cuello the y of the torso's top. An orc's torso so runs from -18 to 12 when bob
    // is 0.
    switch (e.plan) {
        case Plan::Goblin: ancho = 11; alto = 18; cabeza = 10; cuello = -2; break;
        case Plan::Chaman: ancho = 14; alto = 34; cabeza = 8; cuello = -20; break;
        case Plan::Orco: ancho = 16; alto = 30; cabeza = 8; cuello = -18; break;
        case Plan::Ogro: ancho = 22; alto = 32; cabeza = 11; cuello = -16; break;
        case Plan::Golem: ancho = 22; alto = 30; cabeza = 8; cuello = -16; break;
        // Plans without a case keep the values set above. That includes a flyer, which reaches
        // this function when pintarCadaver draws its corpse.
        default: break;
    }
    const double w = ancho * u, top = cuello * u - bob;
    const Rgb pielOscura = dark(e.piel, 0.75);
    // Legs (robes hide a shaman's).
    if (e.plan != Plan::Chaman)
        piernas(cr, p, w * 0.45, 42 * u - (top + alto * u) + 3 * u, (e.plan == Plan::Ogro || e.plan == Plan::Golem ? 9 : 5) * u,
                e.plan == Plan::Golem ? dark(e.piel, 0.8) : dark(e.ropa, 0.8));
    // The weapon arm behind the body when walking away.
    auto brazo = [&](int k, bool delante) {
        // k picks the side and delante says whether this arm carries something. In profile the arm
        // hangs from the middle and sways by up to 8 u; from the front or back it hangs still at
        // the shoulder.
        const double sw = (lado ? s * 8 : 0) * u * k;
        const double x0 = (lado ? 0 : k * w * 0.9), y0 = top + 5 * u;
        const double x1 = x0 + sw + (lado ? 4 * u : k * 2 * u), y1 = top + alto * u * 0.6;
        const double grosor = (e.plan == Plan::Ogro || e.plan == Plan::Golem ? 9 : 5) * u;
        // Armour turns the arms to steel except on an ogre, whose arms stay bare.
        line(cr, x0, y0, x1, y1, e.armadura && e.plan != Plan::Ogro ? kSteel : pielOscura, grosor);
        // The other arm ends here, so a weapon appears in one hand.
        if (!delante) return;
        // What it carries.
        switch (e.plan) {
            case Plan::Goblin: line(cr, x1, y1, x1 + 6 * u, y1 - 8 * u, e.acento, 2 * u); break;   // dagger
            case Plan::Chaman: {
                line(cr, x1, y1 + 10 * u, x1 + 2 * u, y1 - 26 * u, dark(e.ropa, 0.4), 2.5 * u);   // staff
                for (double r : {7.0, 4.0}) {
                    oval(cr, x1 + 2 * u, y1 - 28 * u, r * u, r * u);
                    // The wide faint disc comes first and the small solid one over it, which makes
                    // the staff's tip look lit.
                    setRgb(cr, e.acento, r > 5 ? 0.35 : 1);
                    cairo_fill(cr);
                }
                break;
            }
            case Plan::Orco:   // axe
                line(cr, x1, y1 + 4 * u, x1 + 2 * u, y1 - 18 * u, dark(e.ropa, 0.5), 2.5 * u);
                cairo_move_to(cr, x1 + 2 * u, y1 - 18 * u);
                cairo_curve_to(cr, x1 + 12 * u, y1 - 20 * u, x1 + 12 * u, y1 - 8 * u, x1 + 2 * u, y1 - 10 * u);
                paint(cr, e.acento, 1 * u);
                break;
            case Plan::Ogro:   // club
                cairo_move_to(cr, x1 - 2 * u, y1 + 2 * u);
                cairo_line_to(cr, x1 + 3 * u, y1 + 2 * u);
                cairo_line_to(cr, x1 + 8 * u, y1 - 22 * u);
                cairo_line_to(cr, x1 - 4 * u, y1 - 22 * u);
                cairo_close_path(cr);
                paint(cr, e.acento, 1.2 * u);
                break;
            default: break;
        }
    };
    if (!frente && !lado) brazo(1, true);
    // Torso.
    if (e.plan == Plan::Chaman) {
        // The robe runs down to the ground line because no legs are drawn beneath it. In profile
        // the hem sways up to 2 u while the shoulders hold still, and that sway is what shows the
        // walk.
        cairo_move_to(cr, -w * 0.5, top);
        cairo_line_to(cr, w * 0.5, top);
        cairo_line_to(cr, w * 1.0 + (lado ? s * 2 * u : 0), 42 * u);
        cairo_line_to(cr, -w * 1.0 + (lado ? s * 2 * u : 0), 42 * u);
        cairo_close_path(cr);
        paint(cr, e.ropa, 1.5 * u);
        line(cr, -w * 0.7, 30 * u, w * 0.7, 30 * u, e.acento, 1.5 * u);   // hem
    } else if (e.plan == Plan::Golem) {
        roundedRect(cr, -w, top, 2 * w, alto * u, 4 * u);
        paint(cr, e.piel, 1.8 * u);
        // Stone seams; a magma golem glows through them.
        const Rgb junta = e.acento;
        line(cr, -w * 0.8, top + alto * u * 0.4, w * 0.6, top + alto * u * 0.45, junta, 1.6 * u);
        line(cr, -w * 0.2, top + 2 * u, w * 0.1, top + alto * u * 0.4, junta, 1.6 * u);
        line(cr, w * 0.3, top + alto * u * 0.45, w * 0.1, top + alto * u - 2 * u, junta, 1.6 * u);
    } else {
        roundedRect(cr, -w * 0.8, top, 1.6 * w, alto * u, 5 * u);
        paint(cr, e.ropa, 1.5 * u);
        if (e.plan == Plan::Ogro && p.cara != Cara::Espalda) {   // bare belly
            oval(cr, lado ? 4 * u : 0, top + alto * u * 0.6, w * 0.6, alto * u * 0.35);
            paint(cr, e.piel, 1.2 * u);
        }
        if (e.armadura) {
            // The plate covers the top 55 percent of the torso, so the lower part of an ogre's
            // belly and the belt at 75 percent stay visible. The belt is drawn last so that it
            // crosses the belly.
            roundedRect(cr, -w * 0.85, top, 1.7 * w, alto * u * 0.55, 4 * u);
            paint(cr, kSteel, 1.2 * u);
            for (int k : {-1, 1}) {   // pauldrons
                oval(cr, k * w * 0.85, top + 3 * u, 6 * u, 5 * u);
                paint(cr, light(kSteel, 0.2), 1 * u);
            }
        }
        line(cr, -w * 0.8, top + alto * u * 0.75, w * 0.8, top + alto * u * 0.75, dark(e.ropa, 0.4), 2.5 * u);   // belt
    }
    // Head.
    const double hy = top - cabeza * u * 0.8, hx = lado ? 3 * u : 0;
    // hy lies 0.8 of a head radius above the torso's top, so the head overlaps the body and leaves
    // no gap for a neck. For an orc at rest that is -18 - 6.4 = -24.4 u, with the chin at -16.4,
    // inside the torso.
    if (e.plan == Plan::Golem) {
        roundedRect(cr, hx - cabeza * u, hy - cabeza * u * 0.7, 2 * cabeza * u, 1.6 * cabeza * u, 2 * u);
        paint(cr, e.ropa, 1.5 * u);
        if (p.cara != Cara::Espalda) eyes(cr, hx + (lado ? 3 * u : 0), hy, lado ? 0 : 3.5 * u, 2 * u, e.acento);
    } else {
        // The ears come before the head, which hides their roots. From the front a root starts 6 u
        // from the centre, inside the 10 u radius, and the tip reaches 19 u.
        if (e.plan == Plan::Goblin)   // big pointed ears
            for (int k : {-1, 1}) {
                if (lado && k < 0) continue;
                cairo_move_to(cr, hx + k * cabeza * u * 0.6 - (lado ? 8 * u : 0), hy - 2 * u);
                cairo_line_to(cr, hx + k * cabeza * u * 1.9 - (lado ? 12 * u : 0), hy - 7 * u);
                cairo_line_to(cr, hx + k * cabeza * u * 0.6 - (lado ? 8 * u : 0), hy + 3 * u);
                paint(cr, e.piel, 1 * u);
            }
        oval(cr, hx, hy, cabeza * u, cabeza * u);
        paint(cr, e.piel, 1.5 * u);
        if (e.plan == Plan::Chaman) {   // hood
            cairo_move_to(cr, hx - cabeza * u * 1.15, hy + 3 * u);
            cairo_curve_to(cr, hx - cabeza * u * 1.2, hy - cabeza * u * 1.8, hx + cabeza * u * 1.2,
                           hy - cabeza * u * 1.8, hx + cabeza * u * 1.15, hy + 3 * u);
            // This second curve runs back across the brow and cuts the opening for the face. From
            // behind it is left out, so the path closes straight across and the hood covers the
            // back of the head.
            if (p.cara != Cara::Espalda) cairo_curve_to(cr, hx + cabeza * u * 0.6, hy - 6 * u, hx - cabeza * u * 0.6, hy - 6 * u, hx - cabeza * u * 1.15, hy + 3 * u);
            cairo_close_path(cr);
            paint(cr, dark(e.ropa, 0.85), 1.2 * u);
        }
        if (e.armadura) {   // helmet with a crest
            cairo_new_sub_path(cr);
            // With y growing downward, the arc from pi to 2 pi is the upper half of the circle, so
            // the helmet leaves the face free.
            cairo_arc(cr, hx, hy, cabeza * u * 1.05, kPi, 2 * kPi);
            cairo_close_path(cr);
            paint(cr, kSteel, 1.2 * u);
            line(cr, hx, hy - cabeza * u * 1.05, hx, hy - cabeza * u * 1.6, light(kSteel, 0.3), 2.5 * u);
        }
        if (p.cara != Cara::Espalda) {
            const Rgb ojo = e.plan == Plan::Chaman ? e.acento : Rgb{1, 0.85, 0.2};
            if (lado) eyes(cr, hx + cabeza * u * 0.45, hy - 1 * u, 0, 1.6 * u, ojo);
            else eyes(cr, hx, hy - 1 * u, cabeza * u * 0.4, 1.6 * u, ojo);
            if (e.plan == Plan::Orco || e.plan == Plan::Ogro) {   // tusks
                for (int k : {-1, 1}) {
                    if (lado && k < 0) continue;
                    // From the front the tusks sit on either side of the middle; in profile a
                    // single one moves forward to 0.6 of the head's radius, the k = -1 pass having
                    // been skipped.
                    const double tx = lado ? hx + cabeza * u * 0.6 : hx + k * cabeza * u * 0.35;
                    cairo_move_to(cr, tx - 1.2 * u, hy + cabeza * u * 0.5);
                    cairo_line_to(cr, tx, hy + cabeza * u * 0.1);
                    cairo_line_to(cr, tx + 1.2 * u, hy + cabeza * u * 0.5);
                    paint(cr, kBone, 0.6 * u);
                }
            }
        }
    }
    // Drawn last here so the weapon passes in front of the body. Exactly one of this call and the
    // one before the torso runs in any view. The empty arm is left out in profile, where both
    // would hang from the same point.
    if (frente || lado) brazo(1, true);
    if (!lado) brazo(-1, false);
}

// Flyers: wings beat through the cycle; the body hovers over the shadow drawn apart.
void volador(cairo_t* cr, const Pose& p, const Estilo& e) {
    // lado is a double in this function because it shares the declaration; it holds 0 or 1 and
    // serves as a condition.
    const double u = p.u, aleteo = std::sin(p.fase * 2 * kPi), lado = p.cara == Cara::Lado;
    // When aleteo is 1 the wings are up and hover is +2 u, which is downward, so the body sinks as
    // the wings rise and lifts on the downstroke.
    const double hover = aleteo * 2 * u;
    auto ala = [&](int k, double envergadura, double alto, Rgb c, double alfa) {
        // The wing takes hover through the transform, while the bodies add it to their own
        // coordinates. Restoring before returning keeps the shift from being applied twice.
        cairo_save(cr);
        cairo_translate(cr, 0, hover);
        if (lado) {   // seen from the side the near wing sweeps up and down
            // k is not read in profile. The insect calls this twice in every view, so from the
            // side both wings land on the same spot and the fill's opacity of 0.55 builds up to
            // about 0.8.
            cairo_move_to(cr, -4 * u, -2 * u);
            cairo_curve_to(cr, -envergadura * 0.3, -alto * aleteo * 1.2 - 6 * u, -envergadura * 0.7,
                           -alto * aleteo * 1.4 - 2 * u, -envergadura * 0.8, -alto * aleteo);
            cairo_line_to(cr, 6 * u, 2 * u);
        } else {
            cairo_move_to(cr, 0, -2 * u);
            cairo_curve_to(cr, k * envergadura * 0.4, -alto * (0.4 + aleteo), k * envergadura * 0.8,
                           -alto * (0.2 + aleteo), k * envergadura, alto * 0.2 - alto * aleteo * 0.5);
            cairo_curve_to(cr, k * envergadura * 0.7, alto * 0.3, k * envergadura * 0.3, alto * 0.2, 0, 6 * u);
        }
        cairo_close_path(cr);
        setRgb(cr, c, alfa);
        // Not done through paint(), which is opaque: the insect's wings need the fill and the
        // outline to share alfa.
        cairo_fill_preserve(cr);
        setRgb(cr, dark(c, 0.5), alfa);
        cairo_set_line_width(cr, 1.2 * u);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, -4 * u);
    switch (e.plan) {
        case Plan::Cuervo: {
            // From the front or back both wings go under the body, which hides where they meet. In
            // profile the one near wing is drawn after the body instead. The gargoyle and the
            // dragon keep the same order.
            if (!lado) for (int k : {-1, 1}) ala(k, 40 * u, 14 * u, e.ropa, 1);
            oval(cr, 0, hover, lado ? 18 * u : 10 * u, lado ? 9 * u : 14 * u);
            paint(cr, e.piel, 1.2 * u);
            // The head's offset tells the views apart: 8 u below the body's centre when it comes
            // towards the viewer, 10 u above when it flies away, and to the right in profile.
            const double hx = lado ? 16 * u : 0, hy = hover + (p.cara == Cara::Frente ? 8 * u : lado ? -5 * u : -10 * u);
            oval(cr, hx, hy, 7 * u, 7 * u);
            paint(cr, e.piel, 1.2 * u);
            if (p.cara != Cara::Espalda) {
                cairo_move_to(cr, hx + (lado ? 5 * u : -3 * u), hy + (lado ? -2 * u : 3 * u));
                cairo_line_to(cr, hx + (lado ? 15 * u : 0), hy + (lado ? 1 * u : 12 * u));
                cairo_line_to(cr, hx + (lado ? 5 * u : 3 * u), hy + (lado ? 3 * u : 3 * u));
                paint(cr, e.acento, 0.8 * u);
                if (lado) eyes(cr, hx + 2 * u, hy - 2 * u, 0, 1.6 * u, {1, 1, 1});
                else eyes(cr, hx, hy, 3 * u, 1.5 * u, {1, 1, 1});
            }
            if (lado) ala(1, 40 * u, 16 * u, e.ropa, 1);
            break;
        }
        case Plan::Gargola: {
            if (!lado) for (int k : {-1, 1}) ala(k, 44 * u, 18 * u, e.ropa, 1);
            roundedRect(cr, -10 * u, -10 * u + hover, 20 * u, 24 * u, 6 * u);
            paint(cr, e.piel, 1.4 * u);
            oval(cr, lado ? 6 * u : 0, -16 * u + hover, 9 * u, 8 * u);
            paint(cr, e.piel, 1.4 * u);
            for (int k : {-1, 1}) {   // horns
                cairo_move_to(cr, (lado ? 6 : 0) * u + k * 5 * u, -21 * u + hover);
                cairo_line_to(cr, (lado ? 6 : 0) * u + k * 9 * u, -31 * u + hover);
                cairo_line_to(cr, (lado ? 6 : 0) * u + k * 2 * u, -22 * u + hover);
                paint(cr, kBone, 0.8 * u);
            }
            if (p.cara != Cara::Espalda) eyes(cr, lado ? 10 * u : 0, -16 * u + hover, lado ? 0 : 3.5 * u, 1.8 * u, e.acento);
            if (lado) ala(1, 44 * u, 20 * u, e.ropa, 1);
            break;
        }
        case Plan::Insecto: {
            for (int k : {-1, 1}) ala(k, 26 * u, 22 * u, e.acento, 0.55);
            // Works as a switch in the sums below: at 1 the abdomen and head lie along x, at 0 the
            // (1 - cuerpo) terms stack them along y. The abdomen's centre is (-12, 0) u in profile
            // and (0, 10) u otherwise, before hover.
            const double cuerpo = lado ? 1 : 0;
            oval(cr, -cuerpo * 12 * u, hover + (1 - cuerpo) * 10 * u, lado ? 13 * u : 9 * u, lado ? 8 * u : 13 * u);
            paint(cr, e.piel, 1.2 * u);
            // The three stripes follow the abdomen's centre: x of -18, -12 and -6 u in profile, or
            // y of 4, 10 and 16 u from the front and back.
            for (int n = -1; n <= 1; ++n) {   // stripes on the abdomen
                if (lado) line(cr, (-12 + n * 6) * u, hover - 7 * u, (-12 + n * 6) * u, hover + 7 * u, e.ropa, 2.5 * u);
                else line(cr, -8 * u, hover + (10 + n * 6) * u, 8 * u, hover + (10 + n * 6) * u, e.ropa, 2.5 * u);
            }
            oval(cr, cuerpo * 6 * u, hover - (1 - cuerpo) * 6 * u, 7 * u, 7 * u);
            paint(cr, e.ropa, 1 * u);
            if (p.cara != Cara::Espalda) eyes(cr, cuerpo * 9 * u, hover - (1 - cuerpo) * 7 * u, lado ? 0 : 3.5 * u, 2.5 * u, {0.9, 0.2, 0.2});
            line(cr, cuerpo * 10 * u, hover - 10 * u, cuerpo * 16 * u + (1 - cuerpo) * 6 * u, hover - 20 * u, e.ropa, 1.2 * u);
            break;
        }
        default: {   // dragon
            if (!lado) for (int k : {-1, 1}) ala(k, 46 * u, 20 * u, e.ropa, 1);
            // The tail is an open curve, stroked and not filled, and comes before the body so that
            // the body covers its root.
            cairo_move_to(cr, lado ? -14 * u : 0, hover + 4 * u);   // tail
            cairo_curve_to(cr, lado ? -30 * u : 6 * u, hover + 6 * u, lado ? -38 * u : -6 * u, hover + 20 * u,
                           lado ? -44 * u : 0, hover + (lado ? 12 : 34) * u);
            setRgb(cr, e.piel);
            cairo_set_line_width(cr, 4 * u);
            cairo_stroke(cr);
            oval(cr, 0, hover, lado ? 20 * u : 12 * u, lado ? 10 * u : 16 * u);
            paint(cr, e.piel, 1.4 * u);
            // The belly patch is drawn in every view and slightly transparent, so the body's
            // colour tints it.
            oval(cr, 0, hover + 3 * u, lado ? 14 * u : 7 * u, lado ? 5 * u : 11 * u);
            setRgb(cr, e.acento, 0.8);
            cairo_fill(cr);
            const double hx = lado ? 22 * u : 0, hy = hover + (p.cara == Cara::Frente ? -14 * u : lado ? -8 * u : -18 * u);
            oval(cr, hx, hy, lado ? 9 * u : 7 * u, 6 * u);
            paint(cr, e.piel, 1.4 * u);
            for (int k : {-1, 1}) {
                cairo_move_to(cr, hx + k * 4 * u - (lado ? 4 * u : 0), hy - 4 * u);
                cairo_line_to(cr, hx + k * 6 * u - (lado ? 10 * u : 0), hy - 13 * u);
                cairo_line_to(cr, hx + k * 1 * u - (lado ? 4 * u : 0), hy - 5 * u);
                paint(cr, kBone, 0.8 * u);
            }
            if (p.cara != Cara::Espalda) eyes(cr, hx + (lado ? 3 * u : 0), hy - 1 * u, lado ? 0 : 3 * u, 1.6 * u, e.acento);
            if (lado) ala(1, 46 * u, 22 * u, e.ropa, 1);
        }
    }
    cairo_restore(cr);
}

// Decides both whether pintarCriatura lays a ground shadow and which painter it calls. A new
// flying plan has to be listed here and given a case in volador, or it is drawn as a dragon there.
bool vuela(Plan p) { return p == Plan::Gargola || p == Plan::Cuervo || p == Plan::Insecto || p == Plan::Dragon; }

void pintarCriatura(cairo_t* cr, const Estilo& e, int frame, double w, double h) {
    // Eight frames make one sequence. Frame 19 gives sequence 2 and fase 3/8: walking left, three
    // eighths through the cycle.
    const int secuencia = frame / 8;   // 0 abajo, 1 derecha, 2 izquierda, 3 arriba
    Pose p;
    p.fase = (frame % 8) / 8.0;
    p.cara = secuencia == 0 ? Cara::Frente : secuencia == 3 ? Cara::Espalda : Cara::Lado;
    // Feet lie 42 u below the centre, so 88 units across the shorter side leave a small margin: a
    // 64x64 frame gives u = 0.73 and feet 30.5 pixels down, out of 32.
    p.u = std::min(w, h) / 88.0;
    // Going by the width would make a figure in a narrow frame tiny. A 48x96 frame gets u = 96 /
    // 105 = 0.91 here in place of 48 / 88 = 0.55.
    if (h > w * 1.5) p.u = h / 105.0;   // tall frames: the tall kinds fill them
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    if (h > w * 1.5) cairo_translate(cr, 0, -h * 0.04);
    // The side views are drawn facing right, and this flips them. It has to follow the move to the
    // frame's centre, so that the mirror axis is the middle of the frame and the figure stays
    // inside it.
    if (secuencia == 2) cairo_scale(cr, -1, 1);
    if (!vuela(e.plan)) {   // feet on a soft shadow
        oval(cr, 0, 42 * p.u, 22 * p.u, 5 * p.u);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
    }
    if (e.plan == Plan::Jabali) jabali(cr, p, e);
    else if (vuela(e.plan)) volador(cr, p, e);
    else erguido(cr, p, e);
    cairo_restore(cr);
}

// A corpse: the creature lying on its side, dulled, over a dark stain. Drawn facing right:
// the game turns it to the creature's last direction.
void pintarCadaver(cairo_t* cr, const Estilo& e, double w, double h) {
    const double s = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The stain goes down before any flip or rotation, so it lies flat in the frame and under the
    // body.
    oval(cr, 0, 0, s * 0.42, s * 0.3);
    cairo_set_source_rgba(cr, 0.35, 0.05, 0.05, 0.45);
    cairo_fill(cr);
    // Works on a copy because e is the style held by the asset's painter. Skin and clothes move 35
    // percent of the way to grey; acento keeps its full colour.
    Estilo apagado = e;
    apagado.piel = mix(e.piel, {0.4, 0.4, 0.4}, 0.35);
    apagado.ropa = mix(e.ropa, {0.35, 0.35, 0.35}, 0.35);
    // Seen from above, a body on its side shows its profile, head to the right, legs limp.
    Pose p;
    p.cara = Cara::Lado;
    // A quarter of the cycle makes the sine 1, the widest stride, so the legs are spread apart.
    p.fase = 0.25;
    p.u = s / 100.0 * (e.plan == Plan::Jabali ? 1 : 0.85);
    if (e.plan == Plan::Jabali) {
        // A boar rolls onto its back, legs up.
        cairo_scale(cr, 1, -1);
        // The boar's body centre lies 20 u below its origin, so this shift brings it close to the
        // middle of the stain. It acts along the flipped axis, since the scale came first.
        cairo_translate(cr, 0, -22 * p.u);
        jabali(cr, p, apagado);
    } else {
        // Upright kinds fall flat: head to the right.
        cairo_rotate(cr, kPi / 2);
        // After the quarter turn the body's up direction points right, so this moves the figure 10
        // u to the right along its own length, not upward.
        cairo_translate(cr, 0, -10 * p.u);
        erguido(cr, p, apagado);
    }
    cairo_restore(cr);
}

// The burning sprite: flames licking upward, 4 frames.
void pintarFuego(cairo_t* cr, int frame, double w, double h) {
    // Four frames cover one full period of the sine, so frame 3 leads back into frame 0 without a
    // jump.
    const double ph = frame / 4.0;
    for (int n = 0; n < 5; ++n) {
        // Five flames stand between 0.2 and 0.8 of the width. Their height moves between 0.2 and
        // 0.7 of the frame, and the n * 0.37 offset keeps them from rising together.
        const double x = w * (0.2 + n * 0.15), alto = h * (0.45 + 0.25 * std::sin((ph + n * 0.37) * 2 * kPi));
        for (int capa = 0; capa < 2; ++capa) {
            // The first layer is the orange flame at full size, the second a yellow core at 0.55
            // of its height on the same base. Reversing the order would bury the core.
            const double k = capa ? 0.55 : 1;
            cairo_move_to(cr, x - w * 0.09 * k, h * 0.9);
            cairo_curve_to(cr, x - w * 0.12 * k, h * 0.9 - alto * 0.5 * k, x + w * 0.03, h * 0.9 - alto * 0.8 * k, x,
                           h * 0.9 - alto * k);
            cairo_curve_to(cr, x + w * 0.06, h * 0.9 - alto * 0.6 * k, x + w * 0.12 * k, h * 0.9 - alto * 0.4 * k,
                           x + w * 0.09 * k, h * 0.9);
            cairo_close_path(cr);
            if (capa) cairo_set_source_rgba(cr, 1, 0.9, 0.3, 0.95);
            else cairo_set_source_rgba(cr, 1, 0.42, 0.08, 0.85);
            cairo_fill(cr);
        }
    }
}

// A flyer's fall: a burst of feathers and dust spreading and fading, 4 frames.
void pintarCaida(cairo_t* cr, int frame, double w, double h) {
    // Starts at 0.25 so the first frame already shows a burst, and reaches 1 on the fourth, where
    // the dust has faded to 0.1 opacity and the feathers to 0.4.
    const double t = (frame + 1) / 4.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    oval(cr, 0, 0, w * (0.15 + 0.3 * t), h * (0.1 + 0.2 * t));
    cairo_set_source_rgba(cr, 0.55, 0.5, 0.45, 0.7 * (1 - t) + 0.1);
    cairo_fill(cr);
    for (int n = 0; n < 8; ++n) {
        // Eight feathers 45 degrees apart, turned by 0.3 so none lies exactly on an axis. They
        // travel from about 0.19 to 0.45 of the width.
        const double a = n * kPi / 4 + 0.3, r = w * (0.1 + 0.35 * t);
        cairo_save(cr);
        // The ring is flattened to 0.7 of its height and sinks by up to a tenth of the frame, so
        // the feathers seem to drop as they spread.
        cairo_translate(cr, std::cos(a) * r, std::sin(a) * r * 0.7 + t * h * 0.1);
        cairo_rotate(cr, a + t * 2);
        oval(cr, 0, 0, w * 0.07, w * 0.025);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.25, 1 - t * 0.6);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void pintarSombra(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Stretches a circle into an ellipse that fills the frame. At 96x48 the radius is 24 and the
    // scale 2 by 1, giving half-axes of 48 and 24. The moves before and after keep the centre in
    // place.
    cairo_scale(cr, w / std::min(w, h), h / std::min(w, h));
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2, 0, 2 * kPi);
    // Set while the scale is in force, because cairo fixes a pattern to the transform current at
    // that moment; the fading therefore stretches with the shape and reaches zero at its edge.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

// A scorched hole with thrown-up earth; a meteor's is deeper, with glowing embers.
void pintarCrater(cairo_t* cr, double w, double h, bool meteoro, int variante) {
    const double s = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, variante * 1.1);
    for (int n = 0; n < 9; ++n) {   // clods around the rim
        // The remainder picks one of three distances, 0.36, 0.41 or 0.46 of the size, so the rim
        // looks uneven while each run draws the same picture. variante shifts the pattern, so the
        // two variants differ.
        const double a = n * 2 * kPi / 9 + variante * 0.4, r = s * (0.36 + 0.05 * ((n * 7 + variante) % 3));
        oval(cr, std::cos(a) * r, std::sin(a) * r, s * 0.06, s * 0.045);
        cairo_set_source_rgba(cr, 0.36, 0.27, 0.18, 0.9);
        cairo_fill(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, s * 0.38);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.08, 0.06, 0.05, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.22, 0.16, 0.1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.22, 0.14, 0);
    // Drawn over the clods, so their inner sides sink into the hole. The gradient is centred on
    // the translated origin and fades out at 0.38, the ellipse's wider half-axis.
    oval(cr, 0, 0, s * 0.38, s * 0.34);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (meteoro)
        for (int n = 0; n < 6; ++n) {
            // Six embers about 60 degrees apart, at distances alternating between 0.12 and 0.24 of
            // the size, which keeps them inside the hole.
            const double a = n * 1.05 + variante, r = s * 0.12 * (1 + n % 2);
            oval(cr, std::cos(a) * r, std::sin(a) * r, s * 0.025, s * 0.025);
            cairo_set_source_rgba(cr, 1, 0.5 + 0.1 * (n % 3), 0.1, 0.9);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Turns the catalogue's sheet description into the manifest's own type of the same name, keeping
// the named ranges with their start and count as given.
SheetLayout layoutOf(const Fabrica::SheetLayout& s) {
    SheetLayout l{s.frameW, s.frameH, s.frames, {}};
    for (auto& q : s.sequences) l.ranges.push_back({q.name, q.start, q.count});
    return l;
}

// Reduces a path to the name that estilos() is keyed by: "a/goblin.png" becomes "goblin". Without
// a slash or a dot the text on that side is kept whole, and just the last dot counts as the start
// of an extension.
std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string n = path.substr(slash == std::string::npos ? 0 : slash + 1);
    auto dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

// Sorts the catalogue's images into three groups: those with a sheet are animated, names ending in
// "_muerto" are corpses, and the rest are shadows. The craters are added at the end from fixed
// names.
void registerBattleAssets(Manifest& m) {
    for (const auto& img : Fabrica::ImagenesCriaturas()) {
        const std::string name = baseName(img.file);
        const auto& est = estilos();
        if (img.sheet) {
            // Since paintFrame is set in each branch below, it paints the frames, and the white
            // colour and Burst silhouette given here do not shape them. e must be used before the
            // next entry is added to m.
            AssetEntry& e = m.sheet(img.file, layoutOf(*img.sheet), rgb(255, 255, 255), Silhouette::Burst);
            if (auto it = est.find(name); it != est.end()) {
                // Copied so that the painter owns its style: it runs later, on worker threads,
                // after this function has returned.
                const Estilo estilo = it->second;
                e.paintFrame = [estilo](cairo_t* cr, int f, double w, double h) { pintarCriatura(cr, estilo, f, w, h); };
            } else if (name.find("quem") != std::string::npos) {
                // Sheets with no style of their own fall into two kinds: a name containing "quem"
                // gets the flames, and any other gets the fall.
                e.paintFrame = pintarFuego;
            } else {
                e.paintFrame = pintarCaida;
            }
        } else if (name.size() > 7 && name.compare(name.size() - 7, 7, "_muerto") == 0) {
            // "_muerto" has 7 letters, so "orco_muerto" leaves "orco". The size check before it
            // keeps the subtraction from wrapping and the kind from being empty.
            const std::string kind = name.substr(0, name.size() - 7);
            const auto info = Fabrica::crearInfoCriatura(kind);
            // A kind without a style still gets a corpse, drawn as a grey goblin.
            const Estilo estilo = est.count(kind) ? est.at(kind) : Estilo{Plan::Goblin, rgb(128, 128, 128), rgb(90, 90, 90), rgb(200, 200, 200)};
            // Lying down, a tall creature is as long as it was high.
            const int lado = std::max(info.ancho, info.alto) > 0 ? std::max(info.ancho, info.alto) : 64;
            // The square takes the longer side, so a creature of 48x96 gets a 96x96 picture; 64
            // stands in when neither size is above zero.
            m.image(img.file, lado, lado, estilo.piel, Silhouette::Corpse).paintFrame =
                [estilo](cairo_t* cr, int, double w, double h) { pintarCadaver(cr, estilo, w, h); };
        } else {   // flyers' shadows
            const bool elipse = name == "elipse";
            m.image(img.file, elipse ? 96 : 64, elipse ? 48 : 64, rgb(0, 0, 0), Silhouette::Shadow).paintFrame =
                [](cairo_t* cr, int, double w, double h) { pintarSombra(cr, w, h); };
        }
    }
    // v goes both into the file name and, captured by value, into the painter as the variant, so
    // each numbered file has its own rotation and rim.
    for (int v = 1; v <= 2; ++v) {
        m.image("Torres/impacto" + std::to_string(v) + ".png", 64, 64, rgb(80, 60, 40), Silhouette::Ground).paintFrame =
            [v](cairo_t* cr, int, double w, double h) { pintarCrater(cr, w, h, false, v); };
        m.image("Torres/meteoritocrater" + std::to_string(v) + ".png", 128, 128, rgb(60, 40, 30), Silhouette::Ground)
            .paintFrame = [v](cairo_t* cr, int, double w, double h) { pintarCrater(cr, w, h, true, v); };
    }
}

}  // namespace

// Constructing this object is what adds the function to the registry list; it runs later, when
// buildManifest is called. Registries with an order below 30 run earlier and win any path they
// share with this one.
const Registration kRegistered{30, "battle", registerBattleAssets};

}  // namespace assetgen
