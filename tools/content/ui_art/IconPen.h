#pragma once
// The one pen every pictogram is drawn with: white, 7 px, round caps and
// joins, on a 96 x 96 surface whose edges stay clear by about 8 px.
#include <cairo.h>

#include <cmath>

namespace uiart {

constexpr int kIconSize = 96;
constexpr double kStroke = 7;

inline double Deg(double degrees) { return degrees * M_PI / 180; }

inline void Stroke(cairo_t* cr)
{
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, kStroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

inline void Fill(cairo_t* cr)
{
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr);
}

inline void Dot(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Fill(cr);
}

inline void Ring(cairo_t* cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Stroke(cr);
}

// An open arrow head whose tip is (x, y), pointing along angle.
inline void Chevron(cairo_t* cr, double x, double y, double angle, double size)
{
    const double spread = Deg(42);
    cairo_move_to(cr, x - size * std::cos(angle - spread), y - size * std::sin(angle - spread));
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x - size * std::cos(angle + spread), y - size * std::sin(angle + spread));
    Stroke(cr);
}

enum class Inside { Keep, Clear };

// Clears a margin of gap pixels around the current path (and its inside, if
// asked), keeping the path, so what is drawn next reads as lying on top.
inline void ClearAround(cairo_t* cr, double gap, Inside inside)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, kStroke + 2 * gap);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    if (inside == Inside::Clear)
        cairo_fill_preserve(cr);
    cairo_restore(cr);
}

// A four-pointed sparkle with pinched sides, filled.
inline void Sparkle(cairo_t* cr, double cx, double cy, double r)
{
    const double k = r * 0.16;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
    Fill(cr);
}

// A five-pointed star, point up, as a closed path.
inline void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = Deg(-90 + 36 * i);
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace uiart
