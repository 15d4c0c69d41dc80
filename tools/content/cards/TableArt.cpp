/*
 * Draws the table's markers, each on its own transparent ARGB32 surface: a card-sized outline with
 * a letter, and a round button with a circular arrow. Each maker opens a cairo context, destroys
 * it when done and flushes the surface, so the caller receives ownership of finished pixels.
 */
#include "TableArt.h"

#include "Painter.h"

#include <cmath>

namespace cardart {
namespace {

Surface NewSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

} // namespace

Surface MakeEmptyPlace(const char* letter)
{
    const double w = kCardW, h = kCardH;
    Surface s = NewSurface(kCardW, kCardH);
    cairo_t* cr = cairo_create(s.get());
    RoundedRect(cr, 2, 2, w - 4, h - 4, 10.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    UseFont(cr, "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 80);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    // Centres the letter's ink, not its advance box, by taking the bearings off as well.
    cairo_move_to(cr, w / 2 - (e.x_bearing + e.width / 2), h / 2 - (e.y_bearing + e.height / 2));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_show_text(cr, letter);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

Surface MakeRecycle(bool on)
{
    constexpr int size = 120;
    const double c = size / 2.0;
    const double alpha = on ? 0.95 : 0.32;
    Surface s = NewSurface(size, size);
    cairo_t* cr = cairo_create(s.get());
    cairo_arc(cr, c, c, 54, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, on ? 0.18 : 0.10);
    cairo_fill(cr);

    // The arrow runs clockwise from the top and ends in a head near its start.
    const double r = 32;
    const double start = -M_PI / 2 + 0.55;
    // The sweep is 1.35 radians short of a full turn, about 283 degrees, which leaves room for the
    // head.
    const double end = start + 2 * M_PI - 1.35;
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, c, c, r, start, end);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_stroke(cr);

    const double ex = c + r * std::cos(end), ey = c + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end); // direction of travel
    const double nx = std::cos(end), ny = std::sin(end);  // outward
    // The tip lies 17 beyond the arc's end and the base 3 behind it, 15 to each side, so the head
    // covers the line's round cap.
    cairo_move_to(cr, ex + tx * 17, ey + ty * 17);
    cairo_line_to(cr, ex + nx * 15 - tx * 3, ey + ny * 15 - ty * 3);
    cairo_line_to(cr, ex - nx * 15 - tx * 3, ey - ny * 15 - ty * 3);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace cardart
