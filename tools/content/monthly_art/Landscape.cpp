/*
 * Paints a landscape from back to front: sky, sun, ridges, an optional lake, two hills with their
 * trees, then flowers or fallen leaves and snow. Each layer hides the lower part of the one
 * behind, so the order matters. Heights derive from one random horizon, and the lake, when there
 * is one, also decides where the hills begin. One generator feeds all the random choices, while
 * seed shapes the ridges.
 */
#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace monthlyart {

// Mountains behind rolling hills, a lake some of the time, trees on the
// hills and, in the growing months, flowers in the grass.
void PaintLandscape(cairo_t* cr, double S, const Season& season, Rng& rng, unsigned seed)
{
    const double horizon = S * rng.Range(0.46, 0.56);
    // The sky runs on below the horizon because the low ridge has its base 0.04 S beneath it and
    // can dip further.
    Sky(cr, S, horizon + S * 0.1, season);
    const bool night = season.month == 12;
    if (night)
        Stars(cr, S, horizon, rng);
    Sun(cr, S * rng.Range(0.2, 0.8), S * rng.Range(0.12, 0.3), S * (night ? 0.045 : 0.055), season);
    if (!night)
        for (int i = 0, n = 2 + rng.Below(3); i < n; ++i)
            Cloud(cr, S * rng.Range(0.1, 0.9), S * rng.Range(0.08, 0.32), S * rng.Range(0.18, 0.32), rng,
                  rng.Range(0.55, 0.85));

    // A snowy season always has peaks and skips the draw.
    const bool peaks = season.snow || rng.Next() < 0.6;
    if (peaks)
        Ridge(cr, S, horizon - S * 0.02, S * 0.28, 3.0, seed, Shade(season.far, 1.05), season.far, true);
    // The offset seed gives this ridge a different outline from the peaks behind it.
    Ridge(cr, S, horizon + S * 0.04, S * 0.08, 2.0, seed + 7, Shade(season.far, 1.15), Shade(season.mid, 0.9), false);

    const bool lake = rng.Next() < 0.45;
    double lakeTop = horizon + S * 0.1, lakeBottom = lakeTop + S * 0.12;
    if (lake) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, lakeTop, 0, lakeBottom);
        Rgb w = season.snow ? Shade(season.water, 1.3) : season.water;
        cairo_pattern_add_color_stop_rgb(g, 0, w.r, w.g, w.b);
        Rgb d = Shade(w, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_set_source(cr, g);
        // The water goes on 0.05 S past lakeBottom, which is exactly how far the first hill's edge
        // can dip below its base, so no gap opens between them.
        cairo_rectangle(cr, 0, lakeTop, S, lakeBottom - lakeTop + S * 0.05);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 26; ++i) {
            const double y = rng.Range(lakeTop + 6, lakeBottom), x = rng.Range(0, S), w2 = rng.Range(20, 70);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w2, y);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_stroke(cr);
        }
    }

    // Two rolling hills, the nearer lower and brighter.
    const double hillBase = lake ? lakeBottom : horizon + S * 0.16;
    std::vector<double> tops;
    for (int layer = 0; layer < 2; ++layer) {
        // The second hill sits 0.14 S lower and is painted later, so it also covers the feet of
        // the far trees where they meet.
        const double base = hillBase + layer * S * 0.14;
        const double phase = rng.Range(0, 6.28), waves = rng.Range(1.2, 2.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, S);
        for (double x = 0; x <= S; x += 4)
            cairo_line_to(cr, x, base - S * 0.05 * std::sin(x / S * waves * M_PI + phase));
        cairo_line_to(cr, S, S);
        cairo_close_path(cr);
        Rgb top = layer == 0 ? season.mid : season.near;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, base - S * 0.06, 0, S);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        Rgb bottom = Shade(top, 0.82);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);

        // Trees stand on this hill's edge, smaller on the far one.
        const int trees = 3 + rng.Below(4);
        for (int i = 0; i < trees; ++i) {
            const double x = S * rng.Range(0.03, 0.97);
            // Same curve as the hill's outline above, so the two must change together. The extra
            // 0.01 S sinks the trunk a little into the ground.
            const double ground = base - S * 0.05 * std::sin(x / S * waves * M_PI + phase) + S * 0.01;
            Tree(cr, x, ground, S * (layer == 0 ? rng.Range(0.1, 0.15) : rng.Range(0.2, 0.3)), season, rng);
        }
        tops.push_back(base);
    }

    if (!season.snow && season.foliage != Foliage::Autumn)
        for (int i = 0; i < 90; ++i) {
            // tops.back() is the nearer hill's base. Its edge dips at most 0.05 S below that, so
            // starting 0.08 S below keeps flowers off the edge.
            const double y = rng.Range(tops.back() + S * 0.08, S * 0.98);
            // Flowers grow towards the viewer: with S = 1000, one at y = 800 has a radius of 15.6.
            const double r = S * 0.006 + (y / S) * S * 0.012;
            Flower(cr, rng.Range(0, S), y, r, rng.Next() < 0.5 ? season.flowerA : season.flowerB, {1, 0.9, 0.35});
        }
    if (season.foliage == Foliage::Autumn)
        for (int i = 0; i < 60; ++i) {
            const double y = rng.Range(tops.back() + S * 0.06, S);
            Set(cr, rng.Next() < 0.5 ? season.flowerA : season.flowerB, 0.85);
            cairo_save(cr);
            cairo_translate(cr, rng.Range(0, S), y);
            // Half a turn covers every direction, because an ellipse looks the same after 180
            // degrees.
            cairo_rotate(cr, rng.Range(0, M_PI));
            cairo_scale(cr, S * 0.012, S * 0.006);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    if (season.snow)
        Snowfall(cr, S, rng, 120);
}

} // namespace monthlyart
