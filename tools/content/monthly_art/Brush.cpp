/*
 * Supplies the building blocks of a scene, from a repeatable number source to sky, land, plants
 * and weather, all painted with Cairo straight onto the caller's context. Nothing is kept between
 * calls except the state of the caller's Rng, so the order of calls decides what covers what.
 * Pieces that take an Rng advance it, which means that adding or dropping a draw shifts the
 * numbers that later pieces receive. Tree chooses between two private painters by the season's
 * foliage, and Set and Shade handle colour for most of the others.
 */
#include "Brush.h"

#include "CairoShapes.h"

#include <algorithm>
#include <cmath>

namespace monthlyart {

double Rng::Next()
{
    // The state moves by a fixed odd step and only the local copy is scrambled, as in SplitMix64,
    // so equal seeds give equal sequences and the state passes through all 2^64 values before it
    // repeats.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the result can be 0 but stays below 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

void Set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb Shade(Rgb c, double f)
{
    // Up to 1 the factor scales towards black. Above 1 the excess becomes the share of white, so
    // 1.25 asks for a mix of 0.25, and 2 or more is capped at 1.
    if (f <= 1)
        return {c.r * f, c.g * f, c.b * f};
    const double t = std::min(f - 1, 1.0);
    return themeart::Mix(c, {1, 1, 1}, t);
}

void Sky(cairo_t* cr, double size, double horizon, const Season& season)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(g, 0, season.skyTop.r, season.skyTop.g, season.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, season.skyLow.r, season.skyLow.g, season.skyLow.b);
    cairo_set_source(cr, g);
    // The two extra pixels take the lower colour, since a gradient extends its end colour, and
    // they keep a seam from showing where the land or sea begins.
    cairo_rectangle(cr, 0, 0, size, horizon + 2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Sun(cairo_t* cr, double x, double y, double r, const Season& season)
{
    // The glow fades to nothing at four radii. It is painted before the disc, which then covers
    // its bright centre.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 4);
    cairo_pattern_add_color_stop_rgba(glow, 0, season.sun.r, season.sun.g, season.sun.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, season.sun.r, season.sun.g, season.sun.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r * 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    Set(cr, season.sun);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Stars(cairo_t* cr, double size, double horizon, Rng& rng)
{
    for (int i = 0; i < 140; ++i) {
        const double x = rng.Range(0, size), y = rng.Range(0, horizon * 0.9);
        const double r = rng.Range(0.6, 2.0);
        // Stars dim towards the horizon: the last factor is 1 at the top and 0.46 at the lowest
        // possible star, where y is 0.9 of the horizon.
        cairo_set_source_rgba(cr, 1, 1, 0.92, rng.Range(0.4, 0.95) * (1 - y / horizon * 0.6));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Cloud(cairo_t* cr, double x, double y, double w, Rng& rng, double alpha)
{
    // Drawn opaque in a group and laid on at once, so overlapping puffs do not show.
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Four to six puffs, so the division by puffs - 1 below cannot be by zero.
    const int puffs = 4 + rng.Below(3);
    for (int i = 0; i < puffs; ++i) {
        const double t = static_cast<double>(i) / (puffs - 1);
        const double px = x - w * 0.38 + t * w * 0.76;
        // The sine makes the middle puffs largest: before the random factor, the radius is 0.13 w
        // at both ends and up to 0.24 w in the centre.
        const double r = w * (0.13 + 0.11 * std::sin(t * M_PI)) * rng.Range(0.85, 1.15);
        cairo_arc(cr, px, y - r * 0.5, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    contentart::RoundedRect(cr, x - w / 2, y - w * 0.1, w, w * 0.1, w * 0.05);
    cairo_fill(cr);
    // A faint grey underside.
    cairo_pattern_t* under = cairo_pattern_create_linear(0, y - w * 0.25, 0, y);
    cairo_pattern_add_color_stop_rgba(under, 0, 0.8, 0.84, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(under, 1, 0.8, 0.84, 0.9, 0.8);
    cairo_set_source(cr, under);
    // ATOP tints only what the puffs already cover. With OVER, the paint would also lay grey on
    // the empty part of the group.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(under);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Ridge(cairo_t* cr, double size, double base, double amplitude, double frequency, unsigned seed, Rgb top,
           Rgb bottom, bool snowCaps)
{
    auto height = [&](double x) {
        // Smaller y is higher. Noise of 0.3 lands on base, more rises above it and less dips
        // below: with amplitude 100, noise of 0.8 puts the edge 80 pixels above base.
        return base - amplitude * (themeart::Fractal(x / size * frequency, 0.5, 4, seed) - 0.3) * 1.6;
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, size);
    for (double x = 0; x <= size; x += 4)
        cairo_line_to(cr, x, height(x));
    cairo_line_to(cr, size, size);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - amplitude, 0, size);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    if (!snowCaps) {
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        return;
    }
    // The outline must survive this fill because it becomes the clip for the snow.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Snow down to a wavy line below each peak.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= size; x += 4) {
        // The snow line lies about 0.4 amplitude above base and wavers by at most 0.1 amplitude.
        // The shape fills everything from the picture's top down to it, and the clip keeps only
        // the part on land, so lower stretches of the ridge stay bare.
        const double line = base - amplitude * 0.4 + amplitude * 0.06 * std::sin(x * 0.045 + seed) +
                            amplitude * 0.04 * std::sin(x * 0.13 + seed * 3);
        cairo_line_to(cr, x, line);
    }
    cairo_line_to(cr, size, 0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.97, 0.98, 1, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

void Pine(cairo_t* cr, double x, double ground, double h, const Season& season)
{
    Set(cr, {0.35, 0.24, 0.16});
    cairo_rectangle(cr, x - h * 0.04, ground - h * 0.15, h * 0.08, h * 0.16);
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers are stacked from the bottom up, each narrower, lighter and overlapping the one
        // below. Measured from the ground they span 0.12 to 0.54 h, 0.38 to 0.80 h and 0.64 to
        // 1.06 h, so the tip ends slightly above h.
        const double bottom = ground - h * (0.12 + tier * 0.26);
        const double w = h * (0.42 - tier * 0.1);
        const double top = bottom - h * 0.42;
        cairo_move_to(cr, x - w, bottom);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + w, bottom);
        cairo_close_path(cr);
        Set(cr, Shade(season.leaves, 0.85 + tier * 0.1));
        cairo_fill(cr);
        if (season.snow) {
            // At 0.2 h below the tip the tier is about 0.476 w to each side, so a half-width of
            // 0.45 w keeps the snow inside the slopes.
            cairo_move_to(cr, x - w * 0.45, top + h * 0.2);
            cairo_line_to(cr, x, top);
            cairo_line_to(cr, x + w * 0.45, top + h * 0.2);
            cairo_curve_to(cr, x + w * 0.2, top + h * 0.15, x - w * 0.2, top + h * 0.24, x - w * 0.45, top + h * 0.2);
            cairo_set_source_rgba(cr, 0.97, 0.98, 1, 0.95);
            cairo_fill(cr);
        }
    }
}

void Leafy(cairo_t* cr, double x, double ground, double h, const Season& season, Rng& rng)
{
    Set(cr, {0.38, 0.26, 0.17});
    cairo_move_to(cr, x - h * 0.05, ground);
    cairo_line_to(cr, x - h * 0.025, ground - h * 0.55);
    cairo_line_to(cr, x + h * 0.025, ground - h * 0.55);
    cairo_line_to(cr, x + h * 0.05, ground);
    cairo_close_path(cr);
    cairo_fill(cr);
    Rgb crown = season.leaves;
    if (season.foliage == Foliage::Autumn) {
        const Rgb choices[] = {season.leaves, season.flowerA, season.flowerB};
        // One colour is picked for the whole crown. Only autumn trees use up this draw.
        crown = choices[rng.Below(3)];
    }
    const double cy = ground - h * 0.68, r = h * 0.3;
    for (int i = 0; i < 7; ++i) {
        // Seven puffs are about 0.9 radians apart and the jitter is at most 0.5, so they keep
        // their order around the ring.
        const double a = i * 2 * M_PI / 7 + rng.Range(0, 0.5);
        const double px = x + std::cos(a) * r * 0.55, py = cy + std::sin(a) * r * 0.45;
        cairo_arc(cr, px, py, r * rng.Range(0.5, 0.65), 0, 2 * M_PI);
        // With y pointing down, a sine of -1 is the top of the crown: the factor runs from 1.05
        // there to 0.8 at the bottom, as if lit from above.
        Set(cr, Shade(crown, 0.8 + 0.25 * (1 - std::sin(a)) / 2));
        cairo_fill(cr);
    }
    cairo_arc(cr, x - r * 0.2, cy - r * 0.25, r * 0.45, 0, 2 * M_PI);
    Set(cr, Shade(crown, 1.12));
    cairo_fill(cr);
    if (season.foliage == Foliage::Blossom)
        for (int i = 0; i < 16; ++i) {
            // The distance is drawn evenly, not by area, so blossoms crowd towards the middle of
            // the crown.
            const double a = rng.Range(0, 2 * M_PI), d = rng.Range(0, r * 0.9);
            cairo_arc(cr, x + std::cos(a) * d, cy + std::sin(a) * d * 0.8, r * 0.09, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.78, 0.86, 0.95);
            cairo_fill(cr);
        }
}

} // namespace

void Tree(cairo_t* cr, double x, double ground, double h, const Season& season, Rng& rng)
{
    // Pine takes no random numbers, so a pine leaves the generator where it was. Any other foliage
    // goes to Leafy.
    if (season.foliage == Foliage::Pine)
        Pine(cr, x, ground, h, season);
    else
        Leafy(cr, x, ground, h, season, rng);
}

void Flower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb heart)
{
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        // Petals reach 0.07 r short of the centre, and the heart of radius 0.32 r, painted last,
        // closes that gap.
        cairo_arc(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.48, 0, 2 * M_PI);
        Set(cr, petals);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.32, 0, 2 * M_PI);
    Set(cr, heart);
    cairo_fill(cr);
}

void Snowfall(cairo_t* cr, double size, Rng& rng, int flakes)
{
    for (int i = 0; i < flakes; ++i) {
        const double r = rng.Range(1.2, 4.2);
        cairo_arc(cr, rng.Range(0, size), rng.Range(0, size), r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.55, 0.95));
        cairo_fill(cr);
    }
}

void Shadow(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Scaling turns the unit circle into an ellipse, so w and h are half the shadow's width and
    // height. Neither may be 0, because Cairo puts the context in an error state for a matrix it
    // cannot invert.
    cairo_scale(cr, w, h);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

} // namespace monthlyart
