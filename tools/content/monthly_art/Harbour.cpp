/*
 * Paints a bay from back to front, each layer covering part of the earlier ones: sky, sun, sea,
 * headland with lighthouse, boats, shore, gulls and snow. The horizon is drawn from the generator
 * first and places the sun, sea, headland and boats. The season gives the colours, and December
 * turns the scene to night. All random choices share one generator, so a draw added or removed
 * early on changes what follows, while seed only shifts the shoreline's wave.
 */
#include "Painters.h"

#include <cmath>

namespace monthlyart {
namespace {

void Boat(cairo_t* cr, double x, double y, double s, Rgb sail, bool flip)
{
    // Mirrors the two sails about the mast at x. The hull ignores it, and y is the level of the
    // deck.
    const double d = flip ? -1 : 1;
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_line_to(cr, x + s * 0.5, y);
    cairo_line_to(cr, x + s * 0.38, y + s * 0.16);
    cairo_line_to(cr, x - s * 0.4, y + s * 0.16);
    cairo_close_path(cr);
    Set(cr, {0.45, 0.25, 0.17});
    cairo_fill(cr);
    // The lower limit keeps the masts of small boats visible: at s = 40 the scaled width would be
    // 1, so 1.5 is used.
    cairo_set_line_width(cr, std::max(1.5, s * 0.025));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - s * 0.85);
    Set(cr, {0.3, 0.22, 0.16});
    cairo_stroke(cr);
    cairo_move_to(cr, x + d * s * 0.03, y - s * 0.82);
    cairo_curve_to(cr, x + d * s * 0.3, y - s * 0.55, x + d * s * 0.42, y - s * 0.3, x + d * s * 0.44, y - s * 0.08);
    cairo_line_to(cr, x + d * s * 0.03, y - s * 0.08);
    cairo_close_path(cr);
    Set(cr, sail);
    cairo_fill(cr);
    cairo_move_to(cr, x - d * s * 0.03, y - s * 0.6);
    cairo_line_to(cr, x - d * s * 0.3, y - s * 0.1);
    cairo_line_to(cr, x - d * s * 0.03, y - s * 0.1);
    cairo_close_path(cr);
    Set(cr, Shade(sail, 0.9));
    cairo_fill(cr);
}

// `beam` is +1 to shine to the right, -1 to the left.
void Lighthouse(cairo_t* cr, double x, double base, double h, bool night, double beam)
{
    const double wb = h * 0.13, wt = h * 0.085;
    for (int band = 0; band < 5; ++band) {
        // Five bands share the lower 0.8 h. Each starts at the height and width where the last one
        // ended, so the sides run straight, and the even bands put red at both foot and top.
        const double y0 = base - h * 0.8 * band / 5, y1 = base - h * 0.8 * (band + 1) / 5;
        const double w0 = wb + (wt - wb) * band / 5, w1 = wb + (wt - wb) * (band + 1) / 5;
        cairo_move_to(cr, x - w0, y0);
        cairo_line_to(cr, x - w1, y1);
        cairo_line_to(cr, x + w1, y1);
        cairo_line_to(cr, x + w0, y0);
        cairo_close_path(cr);
        if (band % 2)
            Set(cr, {0.96, 0.95, 0.92});
        else
            Set(cr, {0.78, 0.18, 0.16});
        cairo_fill(cr);
    }
    // The gallery, lamp and roof fill the remaining 0.2 h above this level.
    const double top = base - h * 0.8;
    Set(cr, {0.2, 0.2, 0.24});
    cairo_rectangle(cr, x - wt * 1.25, top - h * 0.03, wt * 2.5, h * 0.03);
    cairo_fill(cr);
    Set(cr, night ? Rgb{1, 0.92, 0.55} : Rgb{0.98, 0.9, 0.6});
    cairo_rectangle(cr, x - wt * 0.75, top - h * 0.12, wt * 1.5, h * 0.09);
    cairo_fill(cr);
    cairo_move_to(cr, x - wt * 1.0, top - h * 0.12);
    cairo_line_to(cr, x, top - h * 0.2);
    cairo_line_to(cr, x + wt * 1.0, top - h * 0.12);
    cairo_close_path(cr);
    Set(cr, {0.2, 0.2, 0.24});
    cairo_fill(cr);
    if (night) {
        // The beam starts at the middle of the lamp and widens to 0.42 h. Its gradient reaches
        // full transparency exactly at the far side, so no edge shows there, and the sign of beam
        // turns both shape and gradient.
        cairo_move_to(cr, x, top - h * 0.075);
        cairo_line_to(cr, x + beam * h * 1.6, top - h * 0.3);
        cairo_line_to(cr, x + beam * h * 1.6, top + h * 0.12);
        cairo_close_path(cr);
        cairo_pattern_t* fade = cairo_pattern_create_linear(x, 0, x + beam * h * 1.6, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.7, 0.4);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
}

} // namespace

// A bay under the month's sky: a headland with its lighthouse, sailing
// boats, a beach or rocks in front, gulls overhead.
void PaintHarbour(cairo_t* cr, double S, const Season& season, Rng& rng, unsigned seed)
{
    const double horizon = S * rng.Range(0.48, 0.56);
    // Night adds stars and the lighthouse beam, and leaves out clouds and gulls.
    const bool night = season.month == 12;
    Sky(cr, S, horizon, season);
    if (night)
        Stars(cr, S, horizon, rng);
    // The sun's centre is at least 0.1 S above the horizon and its radius is 0.05 S, so the disc
    // stays clear of the water.
    const double sunX = S * rng.Range(0.25, 0.75), sunY = horizon - S * rng.Range(0.1, 0.26);
    Sun(cr, sunX, sunY, S * 0.05, season);
    if (!night)
        for (int i = 0, n = 1 + rng.Below(3); i < n; ++i)
            Cloud(cr, S * rng.Range(0.1, 0.9), S * rng.Range(0.08, 0.3), S * rng.Range(0.2, 0.3), rng, 0.75);

    // The sea, darker towards the viewer, with the sun's path on it.
    Rgb sea = season.snow ? Shade(season.water, 1.1) : season.water;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, S);
    Rgb light = Shade(sea, 1.25), deep = Shade(sea, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, horizon, S, S - horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 40; ++i) {
        const double t = rng.Next();
        // Squaring t crowds the glints near the horizon: t = 0.5 lies only a quarter of the way
        // down their range. The same t makes nearer glints wider, thicker, more scattered and
        // fainter.
        const double y = horizon + 4 + t * t * (S * 0.35);
        const double w = S * (0.01 + 0.05 * t) * rng.Range(0.6, 1.4);
        Set(cr, season.sun, 0.5 * (1 - t * 0.5));
        cairo_rectangle(cr, sunX - w / 2 + rng.Range(-S * 0.02, S * 0.02) * (1 + t * 2), y, w, 2 + t * 3);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 70; ++i) {
        const double t = rng.Next();
        const double y = horizon + 8 + t * (S - horizon);
        // Ripples grow towards the viewer through the same t that places them: half-width goes
        // from 0.01 to 0.04 S and opacity from 0.25 to 0.45.
        const double x = rng.Range(0, S), w = S * (0.01 + 0.03 * t);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - w * 0.3, x + w / 2, y - w * 0.3, x + w, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25 + 0.2 * t);
        cairo_stroke(cr);
    }

    // The headland on one side, the lighthouse on its top.
    const bool left = rng.Next() < 0.5;
    // Headland points are measured inwards from the chosen picture edge, so one path serves both
    // sides: with S = 1000, a distance of 0.2 S means x = 200 on the left and 800 on the right.
    const double dir = left ? 1 : -1, edge = left ? 0 : S;
    const double headTop = horizon - S * rng.Range(0.1, 0.16);
    // It runs down into the beach, so no edge of it floats on the water.
    cairo_move_to(cr, edge, S);
    cairo_line_to(cr, edge, headTop);
    cairo_curve_to(cr, edge + dir * S * 0.2, headTop - S * 0.02, edge + dir * S * 0.3, headTop + S * 0.04,
                   edge + dir * S * 0.42, horizon + S * 0.04);
    cairo_curve_to(cr, edge + dir * S * 0.46, horizon + S * 0.12, edge + dir * S * 0.3, horizon + S * 0.2,
                   edge + dir * S * 0.22, S);
    cairo_close_path(cr);
    const Rgb rock = season.snow ? Rgb{0.5, 0.52, 0.58} : Rgb{0.48, 0.44, 0.4};
    cairo_pattern_t* face = cairo_pattern_create_linear(edge + dir * S * 0.4, headTop, edge, S);
    const Rgb lit = Shade(rock, 1.15), dark = Shade(rock, 0.6);
    cairo_pattern_add_color_stop_rgb(face, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(face, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Reuses the control points of the headland's upper curve, so the strip follows the crest.
    // Change both curves together, or the cover will come away from the rock.
    cairo_move_to(cr, edge, headTop);
    cairo_curve_to(cr, edge + dir * S * 0.2, headTop - S * 0.02, edge + dir * S * 0.3, headTop + S * 0.04,
                   edge + dir * S * 0.36, horizon + S * 0.0);
    cairo_line_to(cr, edge, headTop + S * 0.05);
    cairo_close_path(cr);
    // Snow takes precedence over the autumn colour.
    Set(cr, season.snow ? Rgb{0.95, 0.96, 0.99} : season.foliage == Foliage::Autumn ? season.mid : season.leaves);
    cairo_fill(cr);
    // The foot is sunk slightly below headTop, and passing dir as the beam makes it shine away
    // from the picture's edge, over the bay.
    Lighthouse(cr, edge + dir * S * 0.14, headTop + S * 0.005, S * 0.26, night, dir);

    // Boats further out are smaller and higher.
    const Rgb sails[] = {{0.98, 0.97, 0.93}, season.flowerA, season.flowerB};
    for (int i = 0, n = 2 + rng.Below(2); i < n; ++i) {
        // Each boat gets its own slice of depth, in rising order: with two boats, t is 0.1 to 0.4
        // and then 0.6 to 0.9. Nearer boats are therefore painted later and cover further ones.
        const double t = (i + rng.Range(0.2, 0.8)) / n;
        // Keeps the boats in the half of the picture away from the headland.
        const double x = left ? S * rng.Range(0.5, 0.9) : S * rng.Range(0.1, 0.5);
        Boat(cr, x, horizon + S * (0.03 + 0.22 * t), S * (0.07 + 0.14 * t), sails[rng.Below(3)], rng.Next() < 0.5);
    }

    // Sand, or snowy rocks in winter, along the bottom.
    const double shore = S * rng.Range(0.84, 0.9);
    cairo_move_to(cr, 0, S);
    for (double x = 0; x <= S; x += 6)
        cairo_line_to(cr, x, shore + S * 0.025 * std::sin(x / S * 5 + seed) + S * 0.03 * (x / S));
    cairo_line_to(cr, S, S);
    cairo_close_path(cr);
    Set(cr, season.snow ? Rgb{0.93, 0.95, 0.98} : Rgb{0.93, 0.84, 0.64});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double x = rng.Range(0, S), r = S * rng.Range(0.02, 0.05);
        cairo_save(cr);
        cairo_translate(cr, x, shore + S * 0.05);
        cairo_scale(cr, r * 1.4, r);
        // With y pointing down, these angles give the upper half of the circle, and the fill
        // closes it with a flat foot. The path keeps its stretched shape after the restore, since
        // Cairo transforms points as they are added.
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        Set(cr, {0.45, 0.43, 0.42});
        cairo_fill(cr);
    }

    cairo_set_line_width(cr, S * 0.004);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0, n = night ? 0 : 3 + rng.Below(3); i < n; ++i) {
        // Gulls stay at least 0.1 S above the horizon. As the horizon is at 0.48 S or lower in the
        // picture, the upper limit is never below 0.38 and the range stays in order.
        const double x = S * rng.Range(0.1, 0.9), y = S * rng.Range(0.1, horizon / S - 0.1),
                     w = S * rng.Range(0.015, 0.03);
        cairo_move_to(cr, x - w, y);
        // The two wings are mirrored curves that meet at x, y.
        cairo_curve_to(cr, x - w * 0.6, y - w * 0.5, x - w * 0.2, y - w * 0.4, x, y);
        cairo_curve_to(cr, x + w * 0.2, y - w * 0.4, x + w * 0.6, y - w * 0.5, x + w, y);
        cairo_set_source_rgba(cr, 0.2, 0.22, 0.28, 0.85);
        cairo_stroke(cr);
    }
    if (season.snow)
        Snowfall(cr, S, rng, 90);
}

} // namespace monthlyart
