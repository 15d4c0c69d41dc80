#pragma once
// Shapes and fills the content makers share.
#include <cairo.h>

#include <cmath>
#include <initializer_list>

namespace contentart {

// A rectangle with round corners of radius r, as a new closed sub-path.
inline void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

struct ColourStop {
    double offset, r, g, b;
};

// Paints everything with a radial gradient from the circle (x0, y0, r0) to
// the circle (x1, y1, r1).
inline void PaintRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                        std::initializer_list<ColourStop> stops)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    for (const ColourStop& stop : stops)
        cairo_pattern_add_color_stop_rgb(g, stop.offset, stop.r, stop.g, stop.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

} // namespace contentart
