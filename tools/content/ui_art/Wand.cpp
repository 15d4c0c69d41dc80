/*
 * Draws the wand, a sparkle and a round glow in their final colours, each on a new clear surface
 * that the caller owns. All three are built from a radial glow that fades to nothing, and the
 * first two add a star on top of it. Painting runs from back to front, since later fills cover
 * earlier ones. Each context is destroyed and the surface flushed before it is returned.
 */
#include "Wand.h"

#include "CairoShapes.h"

#include <cairo.h>

#include <cmath>
#include <initializer_list>

namespace uiart {

namespace {

// Alternates between the outer and inner radius, starting straight up and turning by pi / points
// each step. Five points give 10 corners, 36 degrees apart. It only leaves a closed path; the
// caller fills or strokes it.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Offset 0 is the inner circle of the gradient and 1 the outer; the colour is not multiplied by
// alpha.
struct Stop {
    double offset, r, g, b, a;
};

// A radial glow with transparency, fading out at r1.
void Glow(cairo_t* cr, double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const Stop& stop : stops)
        cairo_pattern_add_color_stop_rgba(g, stop.offset, stop.r, stop.g, stop.b, stop.a);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(g);
}

} // namespace

SurfacePtr DrawWand()
{
    const double w = kWandWidth, h = kWandHeight, cx = w / 2;
    const double stickTop = 96, stickW = 18;
    SurfacePtr s = NewSurface(kWandWidth, kWandHeight);
    cairo_t* cr = cairo_create(s.get());

    // A halo behind the star.
    Glow(cr, cx, 52, 4, 58, {{0, 1, 0.93, 0.55, 0.85}, {1, 1, 0.85, 0.3, 0}});

    // The stick: ebony with a highlight down its left edge, a silver band at each end.
    contentart::RoundedRect(cr, cx - stickW / 2, stickTop, stickW, h - stickTop - 6, stickW / 2);
    cairo_pattern_t* wood = cairo_pattern_create_linear(cx - stickW / 2, 0, cx + stickW / 2, 0);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.36, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(wood, 0.35, 0.20, 0.10, 0.26);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.08, 0.04, 0.10);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // One band starts 2 below the stick's top, at 98, the other at 316, and each is 16 high. They
    // are 2 wider than the stick on both sides, so they stand out as rings; the stick itself ends
    // at 354.
    for (double y : {stickTop + 2, h - 44}) {
        contentart::RoundedRect(cr, cx - stickW / 2 - 2, y, stickW + 4, 16, 4);
        cairo_pattern_t* band = cairo_pattern_create_linear(cx - stickW / 2, 0, cx + stickW / 2, 0);
        cairo_pattern_add_color_stop_rgb(band, 0, 0.95, 0.95, 0.98);
        cairo_pattern_add_color_stop_rgb(band, 1, 0.55, 0.57, 0.64);
        cairo_set_source(cr, band);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
    }

    // The star, gold with a lighter face and a dark rim.
    StarPath(cr, cx, 52, 46, 19, 5);
    // The inner circle is shifted up and left of the star's centre, which puts the highlight
    // there.
    cairo_pattern_t* gold = cairo_pattern_create_radial(cx - 8, 40, 2, cx, 52, 46);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.98, 0.78);
    cairo_pattern_add_color_stop_rgb(gold, 0.6, 1, 0.80, 0.22);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.86, 0.55, 0.08);
    cairo_set_source(cr, gold);
    // Keeps the star's path so that the rim can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_source_rgba(cr, 0.55, 0.32, 0.02, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

SurfacePtr DrawSparkle()
{
    const double c = kSparkleSize / 2.0;
    SurfacePtr s = NewSurface(kSparkleSize, kSparkleSize);
    cairo_t* cr = cairo_create(s.get());
    Glow(cr, c, c, 1, c, {{0, 1, 1, 1, 0.9}, {0.4, 1, 1, 1, 0.25}, {1, 1, 1, 1, 0}});
    // An outer radius of 23 against an inner one of 3.5 gives four thin rays.
    StarPath(cr, c, c, c - 1, 3.5, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

SurfacePtr DrawMagicGlow()
{
    const double c = kMagicGlowSize / 2.0;
    SurfacePtr s = NewSurface(kMagicGlowSize, kMagicGlowSize);
    cairo_t* cr = cairo_create(s.get());
    // Alpha reaches 0 at radius 100, just where the surface ends, so no cut edge shows.
    Glow(cr, c, c, 4, c, {{0, 1, 0.95, 0.6, 0.95}, {0.45, 1, 0.82, 0.3, 0.55}, {1, 1, 0.7, 0.15, 0}});
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace uiart
