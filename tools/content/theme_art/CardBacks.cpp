/*
 * Draws eight card backs with cairo, each on a new surface of 150 x 210. Each design is a function
 * that hands a panel painter to Back, which draws the white card, runs the painter inside a clip
 * and puts the thin inner line on top. The painters share one cairo context, so order matters: a
 * later shape covers an earlier one, and a path stays current until a plain fill, stroke or clip
 * uses it up. CardBacks pairs the functions with file names, and nothing is drawn until a caller
 * runs one.
 */
#include "CardBacks.h"

#include "CairoShapes.h"

#include <cmath>

using contentart::RoundedRect;

namespace themeart {
namespace {

// Doubles, so the divisions below keep their fractions. The panel runs from 7 to 143 across and 7
// to 203 down, with the middle at (75, 105).
constexpr double W = kBackW, H = kBackH;
constexpr double kInset = 7;
constexpr double kPanelX = kInset, kPanelY = kInset, kPanelW = W - 2 * kInset, kPanelH = H - 2 * kInset;
constexpr double kCx = W / 2, kCy = H / 2;

// Only builds the path; the caller fills or strokes it. Corners alternate between the two radii,
// and y grows downwards, so the start angle of -pi/2 puts the first point at the top. With 4
// points there are 8 corners, 45 degrees apart.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0)
{
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -M_PI / 2 + turn + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Uses up the current path, so the next shape starts from an empty one.
void Fill(cairo_t* cr, Rgb c, double alpha = 1)
{
    SetRgb(cr, c, alpha);
    cairo_fill(cr);
}

// Paints everything the clip lets through, so it relies on the clip set in Back to stay inside the
// panel.
void VerticalGradient(cairo_t* cr, Rgb top, Rgb bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kPanelY, 0, kPanelY + kPanelH);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so ours is
    // released here.
    cairo_pattern_destroy(g);
}

// The white card, then `panel` clipped to the inset panel, then the inner line.
Surface Back(const std::function<void(cairo_t*)>& panel, Rgb line = {1, 1, 1}, double lineAlpha = 0.65)
{
    Surface s = NewSurface(kBackW, kBackH);
    cairo_t* cr = cairo_create(s.get());
    // The half-pixel offset makes the 1 wide rim cover whole pixels: a line centred on 0.5 fills 0
    // to 1, and one on 149.5 fills 149 to 150.
    RoundedRect(cr, 0.5, 0.5, W - 1, H - 1, 10.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.70, 0.70, 0.70);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Restoring drops the clip and any line width or fill rule the painter set. The path is not
    // part of the saved state, so a painter must end with a call that uses its path up.
    cairo_save(cr);
    RoundedRect(cr, kPanelX, kPanelY, kPanelW, kPanelH, 6);
    cairo_clip(cr);
    panel(cr);
    cairo_restore(cr);

    // Drawn after the panel so that no design covers it. It starts at 11.5 and measures 127 x 187.
    RoundedRect(cr, kInset + 4.5, kInset + 4.5, kPanelW - 9, kPanelH - 9, 4);
    SetRgb(cr, line, lineAlpha);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Completes pending drawing, so the pixels can be read directly from the returned surface.
    cairo_surface_flush(s.get());
    return s;
}

// A blue lattice of slanted lines behind a round medallion with a gold and white star.
Surface Blue()
{
    return Back([](cairo_t* cr) {
        VerticalGradient(cr, {0.13, 0.34, 0.66}, {0.07, 0.20, 0.45});
        cairo_set_source_rgba(cr, 0.55, 0.72, 1.0, 0.28);
        cairo_set_line_width(cr, 1.2);
        // Each line shifts 147 sideways on its way down, so the starts run well past both card
        // edges to fill the corners. All lines go into one stroke: the crossings then keep the
        // same alpha instead of growing brighter.
        for (double d = -H; d < W + H; d += 13) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + H * 0.7, H);
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d - H * 0.7, H);
        }
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 31, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.08, 0.21, 0.47);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 26, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Both stars start at the top, so the four white points lie on every second gold point.
        Star(cr, kCx, kCy, 22, 6, 8);
        Fill(cr, {0.86, 0.64, 0.16});
        Star(cr, kCx, kCy, 13, 4, 4);
        Fill(cr, {1, 1, 1});
    });
}

// Red with small checks on the diagonal and a white rosette.
Surface Crimson()
{
    return Back([](cairo_t* cr) {
        VerticalGradient(cr, {0.72, 0.12, 0.14}, {0.50, 0.06, 0.09});
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, M_PI / 4);
        const double step = 9;
        // The grid reaches 180 from the middle each way, and a panel corner is only about 119
        // away, so the turned checks leave no gap. Negative sums work too: an odd one gives -1,
        // which is not 0.
        for (int i = -20; i < 20; ++i)
            for (int j = -20; j < 20; ++j)
                if ((i + j) % 2 == 0)
                    cairo_rectangle(cr, i * step, j * step, step, step);
        // The squares were turned as they were added to the path, so the rotation can go before
        // the fill.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.13);
        cairo_fill(cr);

        cairo_arc(cr, kCx, kCy, 34, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.55, 0.07, 0.10);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4 + M_PI / 8;
            cairo_save(cr);
            cairo_translate(cr, kCx + std::cos(a) * 16, kCy + std::sin(a) * 16);
            cairo_rotate(cr, a);
            // A unit circle becomes a petal 12 long and 5.5 wide on each side of its centre. Set
            // 16 from the middle, it spans 4 to 28 and stays inside the disc of 34. The scale is
            // undone before the stroke, or the outline would be stretched as well.
            cairo_scale(cr, 12, 5.5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 1, 0.93, 0.90, 0.92);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.55, 0.07, 0.10);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // Radius 6 covers the inner ends of the petals, which begin at 4.
        cairo_arc(cr, kCx, kCy, 6, 0, 2 * M_PI);
        Fill(cr, {0.90, 0.70, 0.25});
    });
}

// Green with interlaced rings and a gold lozenge.
Surface Emerald()
{
    return Back([](cairo_t* cr) {
        VerticalGradient(cr, {0.07, 0.46, 0.32}, {0.03, 0.28, 0.19});
        cairo_set_line_width(cr, 1.1);
        const double step = 16;
        for (double y = 0; y < H + step; y += step)
            for (double x = 0; x < W + step; x += step) {
                // Starts a separate ring; without it cairo would join the end of the last arc to
                // this one with a straight line. The radius of 11.52 is more than half the step of
                // 16, so neighbouring rings cross.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, step * 0.72, 0, 2 * M_PI);
            }
        cairo_set_source_rgba(cr, 0.70, 1.0, 0.85, 0.22);
        cairo_stroke(cr);

        // Leaves a closed diamond as the current path, with rx and ry as half its width and
        // height.
        auto lozenge = [&](double rx, double ry) {
            cairo_move_to(cr, kCx, kCy - ry);
            cairo_line_to(cr, kCx + rx, kCy);
            cairo_line_to(cr, kCx, kCy + ry);
            cairo_line_to(cr, kCx - rx, kCy);
            cairo_close_path(cr);
        };
        lozenge(36, 52);
        cairo_set_source_rgb(cr, 0.03, 0.30, 0.20);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.90, 0.74, 0.30);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        lozenge(27, 40);
        cairo_set_source_rgba(cr, 0.90, 0.74, 0.30, 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Star(cr, kCx, kCy, 17, 7, 4);
        Fill(cr, {0.90, 0.74, 0.30});
        cairo_arc(cr, kCx, kCy, 4, 0, 2 * M_PI);
        Fill(cr, {0.03, 0.30, 0.20});
    });
}

// Black and gold: two fans of rays meeting at the middle.
Surface Deco()
{
    const Rgb gold{0.85, 0.69, 0.33};
    // Back runs the painter before it returns, so capturing the local colour by reference holds.
    // The inner line is gold here instead of the default white.
    return Back(
        [&](cairo_t* cr) {
            VerticalGradient(cr, {0.10, 0.10, 0.11}, {0.05, 0.05, 0.06});
            cairo_set_line_width(cr, 1.2);
            // Side -1 hangs a fan from y = 11 and side 1 raises one from y = 199. The middle ray
            // (i = 6) is 120 long and ends at 131 or 79, just on the edges of the dark square
            // drawn later.
            for (int side : {-1, 1}) {
                const double oy = side < 0 ? kPanelY + 4 : kPanelY + kPanelH - 4;
                for (int i = 0; i <= 12; ++i) {
                    double a = M_PI * (0.15 + 0.7 * i / 12.0);
                    cairo_move_to(cr, kCx, oy);
                    cairo_line_to(cr, kCx + std::cos(a) * 120, oy - side * std::sin(a) * 120);
                }
                for (double r : {30.0, 52.0, 74.0}) {
                    cairo_new_sub_path(cr);
                    // Angles grow clockwise on screen, so the first range bulges down and the
                    // second up. Both match the outermost rays of their fan.
                    if (side < 0)
                        cairo_arc(cr, kCx, oy, r, 0.15 * M_PI, 0.85 * M_PI);
                    else
                        cairo_arc(cr, kCx, oy, r, 1.15 * M_PI, 1.85 * M_PI);
                }
            }
            SetRgb(cr, gold, 0.55);
            cairo_stroke(cr);
            // The upright and the turned square are filled as one path. They wind the same way, so
            // the default fill rule fills their overlap too and gives a solid eight-pointed plate
            // that hides the ray ends.
            cairo_rectangle(cr, kCx - 26, kCy - 26, 52, 52);
            cairo_save(cr);
            cairo_translate(cr, kCx, kCy);
            cairo_rotate(cr, M_PI / 4);
            cairo_rectangle(cr, -20, -20, 40, 40);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_translate(cr, kCx, kCy);
            cairo_rotate(cr, M_PI / 4);
            // The fill used up the path, so the turned square is added again for its gold outline.
            cairo_rectangle(cr, -20, -20, 40, 40);
            cairo_rectangle(cr, -13, -13, 26, 26);
            cairo_restore(cr);
            SetRgb(cr, gold);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            cairo_arc(cr, kCx, kCy, 6, 0, 2 * M_PI);
            Fill(cr, gold);
        },
        gold, 0.9);
}

// A night of small stars around a crescent moon.
Surface Starry()
{
    return Back([](cairo_t* cr) {
        VerticalGradient(cr, {0.20, 0.13, 0.42}, {0.08, 0.05, 0.22});
        for (int i = 0; i < 46; ++i) {
            // The second argument of Hash differs for x, y, size and brightness, so each gets its
            // own value for the same star.
            double x = kPanelX + Hash(i, 1, 71) * kPanelW, y = kPanelY + Hash(i, 2, 71) * kPanelH;
            // Keeps the middle free for the moon, so fewer than 46 stars may appear.
            if (std::hypot(x - kCx, y - kCy) < 38)
                continue;
            // A hash of 0.8 gives size 3.38, which is over 3.2 and draws a four-pointed star with
            // radii of about 5.1 and 1.5. Smaller sizes become dots.
            double size = 1.3 + Hash(i, 3, 71) * 2.6;
            if (size > 3.2)
                Star(cr, x, y, size * 1.5, size * 0.45, 4);
            else {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, size * 0.55, 0, 2 * M_PI);
            }
            cairo_set_source_rgba(cr, 1, 0.95, 0.80, 0.5 + 0.5 * Hash(i, 4, 71));
            cairo_fill(cr);
        }
        cairo_pattern_t* glow = cairo_pattern_create_radial(kCx, kCy, 20, kCx, kCy, 50);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.92, 0.70, 0.30);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.92, 0.70, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        // The crescent: a disc with a second, shifted disc cut out of it.
        cairo_save(cr);
        cairo_arc(cr, kCx, kCy, 24, 0, 2 * M_PI);
        cairo_clip(cr);
        // Under the even-odd rule the rectangle counts once and the shifted disc inside it twice,
        // so the disc stays unfilled. The clip trims the rest to the moon, leaving the crescent
        // thickest at the lower left.
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_new_sub_path(cr);
        cairo_arc(cr, kCx + 11, kCy - 6, 20, 0, 2 * M_PI);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Fill(cr, {1.0, 0.88, 0.55});
        cairo_restore(cr);
    });
}

// A tartan of green, navy, red and yellow threads.
Surface Tartan()
{
    return Back([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.08, 0.30, 0.18);
        cairo_paint(cr);
        struct Stripe {
            double at, width;
            Rgb colour;
            double alpha;
        };
        // Offsets and widths within one repeat of 48, painted in this order.
        const Stripe sett[] = {{0, 18, {0.06, 0.10, 0.28}, 0.75},
                               {24, 3, {0.80, 0.10, 0.12}, 0.85},
                               {30, 2, {0.95, 0.80, 0.25}, 0.75},
                               {36, 3, {0.80, 0.10, 0.12}, 0.85}};
        const double repeat = 48;
        // Upright stripes first, then level ones at 0.65 of their alpha, so the upright colours
        // show through at the crossings: navy drops from 0.75 to about 0.49. The height bounds
        // both directions, and the clip cuts off what passes the right edge.
        for (int pass = 0; pass < 2; ++pass)
            for (double base = -repeat; base < H + repeat; base += repeat)
                for (const Stripe& s : sett) {
                    if (pass == 0)
                        cairo_rectangle(cr, base + s.at, 0, s.width, H);
                    else
                        cairo_rectangle(cr, 0, base + s.at + 10, W, s.width);
                    SetRgb(cr, s.colour, s.alpha * (pass ? 0.65 : 1));
                    cairo_fill(cr);
                }
        // Twill: fine diagonal threads over everything.
        cairo_set_line_width(cr, 0.8);
        // Lines at 45 degrees move right by the full height, so they must start that far left of
        // the card to reach its lower left corner.
        for (double d = -H; d < W + H; d += 3) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + H, H);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_stroke(cr);
    });
}

// Rows of overlapping wave scales.
Surface Waves()
{
    return Back([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.05, 0.20, 0.36);
        cairo_paint(cr);
        const double r = 15;
        // 210 / 7.5 gives 28 rows, and four more carry the pattern past the bottom edge.
        const int rows = static_cast<int>(H / (r * 0.5)) + 4;
        for (int row = 0; row < rows; ++row) {
            const double y = row * r * 0.5;
            // Odd rows move by half the spacing of 30, so each scale sits between two of the row
            // above. Rows are painted downwards, each covering the lower part of those before it.
            const double shift = row % 2 ? r : 0;
            for (double x = -2 * r + shift; x < W + 2 * r; x += 2 * r) {
                // From the largest ring to the smallest, with radii 15, 11.4, 7.8 and 4.2, since
                // each opaque ring covers the middle of the last. Even rings are blue, odd ones
                // nearly white.
                for (int ring = 0; ring < 4; ++ring) {
                    double rr = r - ring * 3.6;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                    cairo_line_to(cr, x + rr, y + r);
                    cairo_line_to(cr, x - rr, y + r);
                    cairo_close_path(cr);
                    if (ring % 2 == 0)
                        cairo_set_source_rgb(cr, 0.07 + 0.05 * ring, 0.33 + 0.08 * ring, 0.50 + 0.06 * ring);
                    else
                        cairo_set_source_rgb(cr, 0.88, 0.95, 0.97);
                    cairo_fill(cr);
                }
            }
        }
        cairo_arc(cr, kCx, kCy, 26, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.05, 0.20, 0.36);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.88, 0.95, 0.97);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 12, 0, 2 * M_PI);
        Fill(cr, {0.96, 0.55, 0.25});
    });
}

// Warm rays from the middle around a cream sun.
Surface Amber()
{
    return Back([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.86, 0.45, 0.10);
        cairo_paint(cr);
        const int rays = 24;
        // Every second slice of 15 degrees is drawn, giving 12 rays over the darker base. Their
        // length of 200 puts the straight outer ends beyond the panel corners.
        for (int i = 0; i < rays; i += 2) {
            double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
            cairo_move_to(cr, kCx, kCy);
            cairo_line_to(cr, kCx + std::cos(a0) * 200, kCy + std::sin(a0) * 200);
            cairo_line_to(cr, kCx + std::cos(a1) * 200, kCy + std::sin(a1) * 200);
            cairo_close_path(cr);
        }
        cairo_set_source_rgb(cr, 0.95, 0.58, 0.16);
        cairo_fill(cr);
        // Clear up to 30 from the middle and darkest at 120, about where the panel corners lie.
        cairo_pattern_t* shade = cairo_pattern_create_radial(kCx, kCy, 30, kCx, kCy, 120);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0.5, 0.15, 0, 0);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.5, 0.15, 0, 0.45);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
        Star(cr, kCx, kCy, 34, 24, 12);
        cairo_set_source_rgb(cr, 1.0, 0.93, 0.78);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.62, 0.25, 0.05);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 15, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.93, 0.45, 0.10);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.62, 0.25, 0.05);
        cairo_stroke(cr);
    });
}

} // namespace

// Each name is joined to theme/cardbackground by the art tool, and Ship refuses a catalogue entry
// whose file is absent, so renaming one here means changing the catalogues too.
std::vector<CardBack> CardBacks()
{
    return {{"blue.png", Blue},     {"crimson.png", Crimson}, {"emerald.png", Emerald}, {"deco.png", Deco},
            {"starry.png", Starry}, {"tartan.png", Tartan},   {"waves.png", Waves},     {"amber.png", Amber}};
}

} // namespace themeart
