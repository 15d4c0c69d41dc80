/*
 * Paints the atlas's shapes in white and greys, each at the coordinates of the entry it is given.
 * Tinting multiplies the pixels, so white takes the full tint and grey a darker shade of it. Most
 * outlines sit a little inside the entry to leave room for smooth edges. The painters set their
 * own source and leave no path behind, but line widths stay set on the context.
 */
#include "UiShapes.h"

#include "CairoShapes.h"
#include "IconPen.h"

#include <cmath>

namespace uiart {

using contentart::RoundedRect;

void DrawPanel(cairo_t* cr, const AtlasEntry& e, double radius, Outline outline)
{
    RoundedRect(cr, e.x + 2, e.y + 2, e.w - 4, e.h - 4, radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (outline == Outline::Stroked) {
        // The line is centred on a path 2 inside the entry, so it reaches 1 beyond it; DrawAtlas
        // clips that off.
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void DrawButton(cairo_t* cr, const AtlasEntry& e, double radius)
{
    // A soft top light and a darker lip at the bottom, so the tint reads as a raised key.
    RoundedRect(cr, e.x + 2, e.y + 6, e.w - 4, e.h - 8, radius);
    cairo_set_source_rgba(cr, 0.62, 0.62, 0.62, 1);
    cairo_fill(cr);
    // The face ends at 8 above the entry's bottom and the grey lip at 2 above, which leaves 6
    // units of lip showing.
    RoundedRect(cr, e.x + 2, e.y + 2, e.w - 4, e.h - 10, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y, 0, e.y + e.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.86, 0.86);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A soft ring of light around a card: strokes of falling strength outwards,
// a bright thin line where the card's edge will be.
void DrawGlow(cairo_t* cr, const AtlasEntry& e)
{
    const double inset = 15; // the card sits this far inside the glow
    // Goes from the outermost stroke in, 1.1 apart and 2.2 wide, so neighbours overlap by half.
    // Strength rises from about 0.005 at i = 12 to 0.9 at i = 0. The widest stroke lies 1.8 inside
    // the entry and still fits with its half width of 1.1.
    for (int i = 12; i >= 0; --i) {
        double grow = i * 1.1;
        RoundedRect(cr, e.x + inset - grow, e.y + inset - grow, e.w - 2 * (inset - grow), e.h - 2 * (inset - grow),
                    14 + grow);
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * std::pow(1 - i / 13.0, 2));
        cairo_stroke(cr);
    }
    RoundedRect(cr, e.x + inset, e.y + inset, e.w - 2 * inset, e.h - 2 * inset, 14);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

void DrawCircle(cairo_t* cr, const AtlasEntry& e)
{
    // The radius comes from the width alone, so the entry should be square.
    cairo_arc(cr, e.x + e.w / 2.0, e.y + e.h / 2.0, e.w / 2.0 - 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void DrawSquare(cairo_t* cr, const AtlasEntry& e)
{
    cairo_rectangle(cr, e.x, e.y, e.w, e.h);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void DrawHeader(cairo_t* cr, const AtlasEntry& e, double radius)
{
    const double left = e.x + 2, right = e.x + e.w - 2, top = e.y + 2, bottom = e.y + e.h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, bottom);
    // cairo_arc draws a line from the current point to its start, which supplies the left side
    // here and the top edge at the next arc.
    cairo_arc(cr, left + radius, top + radius, radius, M_PI, 1.5 * M_PI);
    cairo_arc(cr, right - radius, top + radius, radius, -M_PI / 2, 0);
    cairo_line_to(cr, right, bottom);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void DrawBadge(cairo_t* cr, const AtlasEntry& e)
{
    const double cx = e.x + e.w / 2.0, cy = e.y + 50;
    cairo_set_source_rgba(cr, 0.76, 0.76, 0.76, 1);
    // The tails come first so that the rosette covers their upper ends. Each path is turned by the
    // matrix but filled after the restore, which keeps it.
    for (double tilt : {18.0, -18.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 2);
        cairo_rotate(cr, Deg(tilt));
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, 12, 0);
        cairo_line_to(cr, 12, 62);
        cairo_line_to(cr, 0, 53);
        cairo_line_to(cr, -12, 62);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_fill(cr);
    }

    const int steps = 360;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // The radius swings between 36.8 and 43.2 eighteen times a turn, giving 18 scallops of 20
        // steps each.
        const double r = 40 + 3.2 * std::cos(18 * a);
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);

    cairo_save(cr);
    // Cuts a see-through ring from radius 30.5 to 33.5, which the disc below then meets exactly.
    // The restore brings back normal painting; otherwise the disc and star would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, 32, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_arc(cr, cx, cy, 30.5, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 30, 0, cy + 30);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.94, 0.94, 0.94);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.82, 0.82);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    StarPath(cr, cx, cy + 2, 18, 7.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

} // namespace uiart
