/*
 * Paints a square patchwork. PaintQuilt picks an even grid and two different season colours, fills
 * each square with cloth, weave and ring, and leaves the middle to Motif, which picks a snowflake,
 * leaf, sun or flower from the season. Seams and stitches run across the whole quilt, so they come
 * last, when no later square can cover them. The random values are drawn from the caller's Rng in
 * a fixed order, so adding or moving one draw changes what follows it in the picture.
 */
#include "Painters.h"

#include <cmath>

namespace monthlyart {
namespace {

// The six arms and their branches gather in one path and are stroked once at the end, so width,
// cap and colour are set a single time. The round caps reach 0.06 r past the tips.
void Snowflake(cairo_t* cr, double x, double y, double r, Rgb c)
{
    cairo_set_line_width(cr, r * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, c);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3, ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + ca * r, y + sa * r);
        // Two pairs of side branches leave each arm at 45 degrees. With r = 100 they start 45 and
        // 72 from the centre and are 25 long, so the outer pair ends about 90 along the arm, short
        // of its tip.
        for (double t : {0.45, 0.72}) {
            const double px = x + ca * r * t, py = y + sa * r * t, b = r * 0.25;
            for (double side : {-1.0, 1.0}) {
                const double a2 = a + side * M_PI / 4;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + std::cos(a2) * b, py + std::sin(a2) * b);
            }
        }
    }
    cairo_stroke(cr);
}

// Drawn upright around the origin and then placed by the transform, which the restore undoes
// before the next motif. The stalk runs to 1.2 r, past the blade's end at r, so the leaf needs
// more room than its radius.
void Leaf(cairo_t* cr, double x, double y, double r, Rgb c, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 0.8, -r * 0.4, r * 0.6, r * 0.6, 0, r);
    cairo_curve_to(cr, -r * 0.6, r * 0.6, -r * 0.8, -r * 0.4, 0, -r);
    Set(cr, c);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -r * 0.8);
    cairo_line_to(cr, 0, r * 1.2);
    cairo_set_line_width(cr, r * 0.08);
    Set(cr, Shade(c, 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Twelve rays stand 30 degrees apart with their feet at 0.55 r, while the disc stops at 0.5 r, so
// a thin ring of the background shows between them.
void SunMotif(cairo_t* cr, double x, double y, double r, Rgb c)
{
    Set(cr, c);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, x + std::cos(a - 0.14) * r * 0.55, y + std::sin(a - 0.14) * r * 0.55);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a + 0.14) * r * 0.55, y + std::sin(a + 0.14) * r * 0.55);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The order of the tests decides: snow comes before foliage, and foliage before the month. With
// the season table, December to February get snowflakes, October and November leaves, June to
// August suns beside flowers, and the remaining months flowers. `which` tells the two cloths
// apart, and only the leaf uses `angle`.
void Motif(cairo_t* cr, double x, double y, double r, const Season& season, int which, double angle)
{
    const Rgb a = season.flowerA, b = season.flowerB;
    if (season.snow) {
        Snowflake(cr, x, y, r, which ? Rgb{0.97, 0.98, 1} : Shade(a, 1.1));
    } else if (season.foliage == Foliage::Autumn) {
        Leaf(cr, x, y, r * 0.9, which ? a : b, angle);
    } else if (season.month >= 6 && season.month <= 8) {
        if (which)
            SunMotif(cr, x, y, r, a);
        else
            Flower(cr, x, y, r * 0.8, b, {0.98, 0.9, 0.4});
    } else {
        Flower(cr, x, y, r * 0.85, which ? a : b, which ? Rgb{0.98, 0.9, 0.4} : a);
    }
}

} // namespace

// A patchwork quilt: squares of two cloths in a checker, each sewn with the
// month's motif, stitches along every seam.
void PaintQuilt(cairo_t* cr, double S, const Season& season, Rng& rng)
{
    const int n = 4 + rng.Below(2) * 2;
    const double cell = S / n;
    const Rgb cloths[] = {season.cloth, season.wall, Shade(season.water, 1.2), Shade(season.mid, 1.1)};
    const int first = rng.Below(4);
    // The step of 1 to 3 never comes back to `first`, so the two cloths differ: first = 3 with a
    // draw of 2 gives (3 + 1 + 2) % 4 = 2.
    const int second = (first + 1 + rng.Below(3)) % 4;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const bool odd = (row + col) % 2;
            Set(cr, cloths[odd ? second : first]);
            cairo_rectangle(cr, col * cell, row * cell, cell, cell);
            cairo_fill(cr);
            // A faint weave on the cloth.
            cairo_set_line_width(cr, 1);
            // The weave is spaced in pixels and does not scale with S. For S = 864 and n = 6 a
            // cell is 144 wide and gets 18 threads, at 4, 12 and so on to 140.
            for (double t = 4; t < cell; t += 8) {
                cairo_move_to(cr, col * cell + t, row * cell);
                cairo_line_to(cr, col * cell + t, row * cell + cell);
            }
            cairo_set_source_rgba(cr, 0, 0, 0, 0.04);
            cairo_stroke(cr);
            const double cx = col * cell + cell / 2, cy = row * cell + cell / 2;
            // A ring inside every square, the motif in its middle.
            cairo_arc(cr, cx, cy, cell * 0.42, 0, 2 * M_PI);
            Set(cr, Shade(cloths[odd ? second : first], odd ? 0.9 : 1.1));
            cairo_fill(cr);
            // The angle is drawn for each square even when the motif ignores it, so the number of
            // draws depends on n alone.
            Motif(cr, cx, cy, cell * 0.3, season, odd, rng.Range(-0.6, 0.6));
        }
    // Seams and stitches.
    cairo_set_line_width(cr, S * 0.004);
    // Seams lie between squares only, hence 1 to n - 1.
    for (int i = 1; i < n; ++i) {
        cairo_move_to(cr, i * cell, 0);
        cairo_line_to(cr, i * cell, S);
        cairo_move_to(cr, 0, i * cell);
        cairo_line_to(cr, S, i * cell);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_stroke(cr);
    const double dash[] = {S * 0.012, S * 0.008};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, S * 0.003);
    // This loop includes both outer edges. At i = 0 the line at -off falls outside the picture and
    // only the one at +off shows, which gives the border a single row of stitches.
    for (int i = 0; i <= n; ++i) {
        const double off = cell * 0.07;
        for (double d : {i * cell - off, i * cell + off}) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d, S);
            cairo_move_to(cr, 0, d);
            cairo_line_to(cr, S, d);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    // The context belongs to the caller, which goes on drawing with it, so the dash must not stay
    // set.
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace monthlyart
