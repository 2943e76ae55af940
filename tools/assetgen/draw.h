#pragma once
#include <cairo.h>

#include "manifest.h"

namespace assetgen {
// The brushes every registry paints with, kept in one place so a fix reaches all the art.
void setRgb(cairo_t* cr, Rgb c, double a = 1);
Rgb darker(Rgb c, double f = 0.55);
Rgb lighter(Rgb c, double t = 0.45);
// Corners are clamped to half the shorter side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Joins the current path, as cairo_arc does.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Starts a sub-path of its own.
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double x, double y, double r);
// Fills the current path with a top-to-bottom gradient and keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a = 1);
// Strokes the current path with round caps and joins.
void strokeRound(cairo_t* cr, Rgb c, double width, double a = 1);

// The forgotten hero: a ghost centred on the origin, s across. The spell's icon and the hero
// it calls up at its first level are this one figure.
void fantasma(cairo_t* cr, double s, Rgb c);

// Draws an image or a whole sheet; the caller destroys the surface.
cairo_surface_t* drawAsset(const AssetEntry& e);
}  // namespace assetgen
