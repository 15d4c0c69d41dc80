/*
 * Paints white and light grey shapes, each into the rectangle of the atlas entry it is given, so
 * that one tint per use can colour them later. Position comes from the entry's corner or centre,
 * but the star, the dots and the line widths are fixed in pixels and don't grow with the entry.
 * Each function leaves the path empty, while the source colour, line width and line join it set
 * stay on the context.
 */
#include "CalendarShapes.h"

#include "CairoShapes.h"
#include "IconPen.h"

#include <cmath>

namespace uiart {

using contentart::RoundedRect;

// A star with its point up reaches further above its centre than below, so the centre is moved
// down 4. The rim then runs from 52 above the entry's middle to about 50 below it.
void DrawMedalStar(cairo_t* cr, const AtlasEntry& e)
{
    const double cx = e.x + e.w / 2.0, cy = e.y + e.h / 2.0 + 4;
    const double outer = 56, inner = 24;
    // The rim: the star with its tips softened by a round-joined stroke.
    StarPath(cr, cx, cy, outer - 4, inner - 1.5);
    cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 1);
    // Half of the 8 px stroke lies outside the path, which brings tips drawn at radius 52 out to
    // 56.
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    // Inside the rim, two facets to each point, lit by how they face the light.
    const double facetOuter = outer - 11, facetInner = inner - 3.5;
    const double light = Deg(-125);
    for (int i = 0; i < 5; ++i) {
        const double tip = Deg(-90 + 72 * i);
        for (int side : {-1, 1}) {
            const double notch = tip + side * Deg(36);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + facetOuter * std::cos(tip), cy + facetOuter * std::sin(tip));
            cairo_line_to(cr, cx + facetInner * std::cos(notch), cy + facetInner * std::sin(notch));
            cairo_close_path(cr);
            // The y axis points down, so -125 degrees is up and to the left. On the top point the
            // left facet is 15 degrees off the light and gets about 0.94, the right one is 85
            // degrees off and gets about 0.87.
            const double facing = std::cos(tip + side * Deg(50) - light);
            const double v = 0.86 + 0.08 * facing;
            cairo_set_source_rgba(cr, v, v, v, 1);
            cairo_fill(cr);
        }
    }

    // A glint on the lit face of the top point.
    cairo_save(cr);
    cairo_translate(cr, cx - 4.5, cy - 25);
    cairo_rotate(cr, Deg(-75));
    cairo_scale(cr, 8, 1.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the fill undoes only the transform; the ellipse already in the path keeps
    // its shape.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void DrawCell(cairo_t* cr, const AtlasEntry& e)
{
    RoundedRect(cr, e.x + 2, e.y + 2, e.w - 4, e.h - 4, kCellRadius);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void DrawCellRing(cairo_t* cr, const AtlasEntry& e)
{
    // The stroke is centred on its path: an inset of 5 and a radius of 17 put its outer edge at 2
    // and 20, the same as DrawCell.
    const double width = 6, inset = 2 + width / 2;
    RoundedRect(cr, e.x + inset, e.y + inset, e.w - 2 * inset, e.h - 2 * inset, kCellRadius - width / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void DrawSpinner(cairo_t* cr, const AtlasEntry& e)
{
    const double cx = e.x + e.w / 2.0, cy = e.y + e.h / 2.0;
    for (int i = 0; i < 8; ++i) {
        // k runs from 1/8 at the top dot to 1 at the upper left, so alpha goes from 0.23 to 1 and
        // the radius from about 6.9 to 9.5.
        const double a = Deg(-90 + 45 * i), k = (i + 1) / 8.0;
        cairo_arc(cr, cx + 33 * std::cos(a), cy + 33 * std::sin(a), 6.5 + 3 * k, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12 + 0.88 * k);
        cairo_fill(cr);
    }
}

void DrawBarTrack(cairo_t* cr, const AtlasEntry& e)
{
    // Darker along the top, as if sunk in.
    RoundedRect(cr, e.x, e.y, e.w, e.h, e.h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y, 0, e.y + e.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.82, 0.82, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void DrawBarFill(cairo_t* cr, const AtlasEntry& e)
{
    RoundedRect(cr, e.x, e.y, e.w, e.h, e.h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y, 0, e.y + e.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.96, 0.96, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.80, 0.80);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace uiart
