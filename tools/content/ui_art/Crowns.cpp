#include "Crowns.h"

#include "CairoShapes.h"

#include <cairo.h>

#include <cmath>

namespace uiart {
namespace {

struct Rgb {
    double r, g, b;
};

struct Metal {
    Rgb light, mid, deep, outline, band, gem, gemSide;
};

// Light enough that a half-grey tint still reads as metal.
Metal Colours(CrownMetal metal)
{
    if (metal == CrownMetal::Gold)
        return {{1.0, 0.93, 0.55},  {1.0, 0.78, 0.25},  {0.90, 0.58, 0.10}, {0.56, 0.31, 0.03},
                {0.96, 0.68, 0.16}, {0.86, 0.16, 0.20}, {0.13, 0.62, 0.46}};
    return {{0.97, 0.98, 0.99}, {0.83, 0.85, 0.88}, {0.64, 0.67, 0.71}, {0.33, 0.36, 0.40},
            {0.74, 0.76, 0.80}, {0.52, 0.63, 0.78}, {0.62, 0.70, 0.80}};
}

void Source(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The crown's body: three points over a band, as one closed path.
void BodyPath(cairo_t* cr)
{
    cairo_move_to(cr, 17, 60);
    cairo_line_to(cr, 10, 24);
    cairo_line_to(cr, 31, 42);
    cairo_line_to(cr, 48, 15);
    cairo_line_to(cr, 65, 42);
    cairo_line_to(cr, 86, 24);
    cairo_line_to(cr, 79, 60);
    cairo_close_path(cr);
}

// Fills the current path lit from the top (light, `middle` at `at`, deep) and outlines it.
void FillLitAndOutline(cairo_t* cr, double top, double bottom, double at, Rgb middle, const Metal& m)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, m.light.r, m.light.g, m.light.b);
    cairo_pattern_add_color_stop_rgb(g, at, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(g, 1, m.deep.r, m.deep.g, m.deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, m.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, Rgb outline)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Source(cr, colour);
    cairo_fill_preserve(cr);
    Source(cr, outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A glint on the upper left.
    cairo_arc(cr, cx - rx * 0.35, cy - ry * 0.38, std::min(rx, ry) * 0.32, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

void Ball(cairo_t* cr, double cx, double cy, double r, const Metal& m)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.45, m.light.r, m.light.g, m.light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, m.mid.r, m.mid.g, m.mid.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, m.outline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace

SurfacePtr DrawCrown(CrownMetal metal)
{
    const Metal m = Colours(metal);
    SurfacePtr s = NewSurface(kCrownWidth, kCrownHeight);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // A soft shadow below, so the crown stands on a light cell as on a dark one.
    cairo_save(cr);
    cairo_translate(cr, 48, 74);
    cairo_scale(cr, 38, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_fill(cr);

    BodyPath(cr);
    FillLitAndOutline(cr, 15, 60, 0.55, m.mid, m);

    // A shine down the left of the middle point.
    cairo_move_to(cr, 47, 24);
    cairo_line_to(cr, 36, 42);
    cairo_line_to(cr, 33, 54);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    for (double x : {10.0, 86.0})
        Ball(cr, x, 22, 5, m);
    Ball(cr, 48, 12, 6, m);

    // The band, with a bright top edge.
    contentart::RoundedRect(cr, 13, 54, 70, 17, 4);
    FillLitAndOutline(cr, 54, 71, 0.35, m.band, m);

    Gem(cr, 48, 62.5, 6.5, 5, m.gem, m.outline);
    Gem(cr, 28, 62.5, 4, 3.5, m.gemSide, m.outline);
    Gem(cr, 68, 62.5, 4, 3.5, m.gemSide, m.outline);

    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace uiart
