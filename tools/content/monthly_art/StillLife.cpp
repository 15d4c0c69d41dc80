/*
 * Paints an indoor scene from back to front: wall, light, table and cloth, then vase, bowl and one
 * small object. PaintStillLife fixes the height of the table first and derives each resting line
 * from it. The objects take a centre x, a base y and a size, and rise from the base by
 * subtracting, since y grows downward. Ball shapes both the fruit and the round ends of the pine
 * stems. Vase draws a varying number of values from the shared Rng, so a change there also alters
 * the bowl and what stands in front.
 */
#include "Painters.h"

#include <cmath>

namespace monthlyart {
namespace {

// A round thing lit from the upper left.
void Ball(cairo_t* cr, double x, double y, double r, Rgb c)
{
    // The small bright circle sits about 0.53 r from the centre with a radius of 0.1 r, so it
    // stays inside the outer circle and the gradient covers the whole ball.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
    Rgb hi = Shade(c, 1.35), lo = Shade(c, 0.65);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours is dropped once the fill is
    // done. The other gradients here follow the same pattern.
    cairo_pattern_destroy(g);
}

// `base` is the y of the foot and base - h that of the mouth. The stems rise up to 0.78 h above
// the mouth, so the whole arrangement can be nearly 1.8 h tall.
void Vase(cairo_t* cr, double x, double base, double h, Rgb c, const Season& season, Rng& rng)
{
    const double w = h * 0.32, neck = h * 0.12;
    // Stems and blooms first, so the vase's mouth covers their ends.
    const int stems = 7 + rng.Below(4);
    for (int i = 0; i < stems; ++i) {
        // The stems fan out around straight up, which is -pi/2. With 7 stems the offsets run from
        // -3 to 3 steps of 0.22, or 0.66 radians to each side, before the small random tilt.
        const double a = -M_PI / 2 + (i - (stems - 1) / 2.0) * 0.22 + rng.Range(-0.08, 0.08);
        const double len = h * rng.Range(0.55, 0.78);
        const double ex = x + std::cos(a) * len, ey = base - h + std::sin(a) * len;
        cairo_move_to(cr, x, base - h * 0.9);
        cairo_curve_to(cr, x, base - h * 1.2, ex, ey + len * 0.3, ex, ey);
        cairo_set_line_width(cr, h * 0.022);
        Set(cr, Shade(season.leaves, 0.8));
        cairo_stroke(cr);
        if (season.foliage == Foliage::Pine) {
            for (int k = 0; k < 8; ++k) {
                // The needles go from t = 0.4 to 0.925 along the straight line from the mouth to
                // the tip, not along the curved stem. At t = 0 the point would be the mouth, at t
                // = 1 the tip.
                const double t = 0.4 + k * 0.075;
                const double px = x + (ex - x) * t, py = (base - h) + (ey - base + h) * t;
                cairo_move_to(cr, px - h * 0.07, py + h * 0.03);
                cairo_line_to(cr, px, py - h * 0.02);
                cairo_line_to(cr, px + h * 0.07, py + h * 0.03);
                cairo_set_line_width(cr, h * 0.014);
                Set(cr, season.leaves);
                cairo_stroke(cr);
            }
            Ball(cr, ex, ey + h * 0.06, h * 0.05, i % 2 ? season.flowerA : season.flowerB);
        } else if (season.foliage == Foliage::Autumn) {
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, ex + rng.Range(-h * 0.06, h * 0.06), ey + rng.Range(-h * 0.06, h * 0.06));
                cairo_rotate(cr, rng.Range(0, M_PI));
                // A unit circle under this scale becomes an ellipse of 0.07 h by 0.035 h. The path
                // outlives the restore, but the source colour is part of the saved state, so the
                // colour has to be set after it.
                cairo_scale(cr, h * 0.07, h * 0.035);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                const Rgb choices[] = {season.leaves, season.flowerA, season.flowerB};
                Set(cr, choices[rng.Below(3)]);
                cairo_fill(cr);
            }
        } else {
            Flower(cr, ex, ey, h * rng.Range(0.09, 0.12), i % 3 == 0 ? season.flowerB : season.flowerA,
                   {0.98, 0.85, 0.3});
        }
    }
    // The outline starts at the left lip, runs down to the foot and climbs the mirrored right
    // side. Each curve's numbers have a twin with the opposite sign, so change them in pairs or
    // the vase leans.
    cairo_move_to(cr, x - neck, base - h);
    cairo_curve_to(cr, x - neck, base - h * 0.7, x - w * 1.1, base - h * 0.6, x - w, base - h * 0.25);
    cairo_curve_to(cr, x - w * 0.9, base - h * 0.05, x - w * 0.6, base, x, base);
    cairo_curve_to(cr, x + w * 0.6, base, x + w * 0.9, base - h * 0.05, x + w, base - h * 0.25);
    cairo_curve_to(cr, x + w * 1.1, base - h * 0.6, x + neck, base - h * 0.7, x + neck, base - h);
    cairo_close_path(cr);
    // The gradient varies only in x. Its highlight at 0.3 of the width keeps the light on the
    // left, as on the balls.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w, 0);
    Rgb hi = Shade(c, 1.3), lo = Shade(c, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The fruit goes first and the bowl over it, hiding the lower parts of the bottom fruit.
void Bowl(cairo_t* cr, double x, double base, double w, const Season& season, Rng& rng)
{
    Rgb fruit[3];
    // Chosen by month and not by foliage: June to August, September to November, and one shared
    // set for winter and spring.
    switch (season.month) {
    case 6:
    case 7:
    case 8:
        fruit[0] = {0.98, 0.85, 0.2};
        fruit[1] = {0.95, 0.55, 0.15};
        fruit[2] = {0.85, 0.2, 0.25};
        break;
    case 9:
    case 10:
    case 11:
        fruit[0] = {0.8, 0.15, 0.12};
        fruit[1] = {0.55, 0.7, 0.2};
        fruit[2] = {0.45, 0.22, 0.5};
        break;
    default:
        fruit[0] = {0.95, 0.55, 0.12};
        fruit[1] = {0.85, 0.2, 0.18};
        fruit[2] = {0.98, 0.85, 0.25};
        break;
    }
    const double r = w * 0.17;
    // Offsets from a point 0.22 w above the base, in units of w. Later balls cover earlier ones,
    // so the order builds the pile from the bottom up. With w = 100 the third ball centres 44
    // above the base.
    const double spots[][2] = {{-0.25, -0.05}, {0.22, -0.06}, {0.0, -0.22}, {-0.1, -0.4}, {0.15, -0.36}};
    // The draw moves each fruit on by one colour or none: i = 4 takes colour 1 or 2, and the
    // remainder keeps the index within the three colours.
    for (int i = 0; i < 5; ++i)
        Ball(cr, x + spots[i][0] * w, base - w * 0.22 + spots[i][1] * w, r * rng.Range(0.9, 1.1),
             fruit[(i + rng.Below(2)) % 3]);
    cairo_move_to(cr, x - w * 0.5, base - w * 0.25);
    cairo_curve_to(cr, x - w * 0.45, base, x + w * 0.45, base, x + w * 0.5, base - w * 0.25);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Rgb bowl = season.snow ? Rgb{0.85, 0.87, 0.92} : Rgb{0.62, 0.4, 0.24};
    Rgb hi = Shade(bowl, 1.25), lo = Shade(bowl, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, bowl.r, bowl.g, bowl.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Candle(cairo_t* cr, double x, double base, double h, Rgb c)
{
    const double w = h * 0.16;
    // The glow is painted over the whole surface but fades to zero opacity at 0.7 h, so nothing
    // changes beyond that. Both stops share one colour, so only the opacity falls. It comes before
    // the candle's body, yet tints the vase and bowl already standing there.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, base - h - h * 0.12, 0, x, base - h - h * 0.12, h * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.85, 0.45, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.45, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_rectangle(cr, x - w / 2, base - h, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Rgb hi = Shade(c, 1.3), lo = Shade(c, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The flame is a drop from 0.28 h above the candle down to 0.02 h above it, around the centre
    // of the glow at 0.12 h.
    cairo_move_to(cr, x, base - h - h * 0.28);
    cairo_curve_to(cr, x + w * 0.4, base - h - h * 0.12, x + w * 0.25, base - h - h * 0.02, x, base - h - h * 0.02);
    cairo_curve_to(cr, x - w * 0.25, base - h - h * 0.02, x - w * 0.4, base - h - h * 0.12, x, base - h - h * 0.28);
    cairo_set_source_rgb(cr, 1, 0.8, 0.3);
    cairo_fill(cr);
}

// Five overlapping ellipses, painted left to right, make the ribs.
void Pumpkin(cairo_t* cr, double x, double base, double w, Rgb c)
{
    const double h = w * 0.62;
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * w * 0.16;
        cairo_save(cr);
        cairo_translate(cr, x + off, base - h / 2);
        // The middle rib is widest and brightest: half-width 0.28 w and shade 1.04 at i = 2,
        // against 0.22 w and 0.8 at i = 0 and 4.
        cairo_scale(cr, w * (0.28 - std::abs(i - 2) * 0.03), h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        Set(cr, Shade(c, 0.8 + (2 - std::abs(i - 2)) * 0.12));
        cairo_fill(cr);
    }
    // The stalk is 0.15 w tall but starts only 0.12 w above the body, so its foot overlaps the top
    // rib and leaves no gap.
    cairo_rectangle(cr, x - w * 0.04, base - h - w * 0.12, w * 0.08, w * 0.15);
    Set(cr, {0.35, 0.42, 0.18});
    cairo_fill(cr);
}

// The order is saucer, handle, body, drink. The body covers the inner ends of the handle, and the
// drink is an ellipse as wide as the body's open top, laid over its straight upper edge.
void Cup(cairo_t* cr, double x, double base, double w, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_scale(cr, w * 0.7, w * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Set(cr, Shade(c, 1.2));
    cairo_fill(cr);
    cairo_set_line_width(cr, w * 0.09);
    cairo_arc(cr, x + w * 0.42, base - w * 0.35, w * 0.18, -M_PI / 2, M_PI / 2);
    Set(cr, c);
    cairo_stroke(cr);
    cairo_move_to(cr, x - w * 0.45, base - w * 0.62);
    cairo_curve_to(cr, x - w * 0.45, base - w * 0.1, x - w * 0.3, base - w * 0.02, x, base - w * 0.02);
    cairo_curve_to(cr, x + w * 0.3, base - w * 0.02, x + w * 0.45, base - w * 0.1, x + w * 0.45, base - w * 0.62);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, base - w * 0.62);
    cairo_scale(cr, w * 0.45, w * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Set(cr, {0.45, 0.28, 0.16});
    cairo_fill(cr);
}

} // namespace

// A table by a wall: a vase of the month's flowers or branches, a bowl of
// fruit and a small seasonal thing in front.
void PaintStillLife(cairo_t* cr, double S, const Season& season, Rng& rng)
{
    // The wallpaper, the table and the bases of the objects all hang on this one value, so the
    // scene moves up or down as a whole.
    const double tableTop = S * rng.Range(0.56, 0.62);
    Set(cr, season.wall);
    cairo_paint(cr);
    // Wallpaper: soft stripes or dots.
    if (rng.Next() < 0.5) {
        // Each stripe is half as wide as the spacing, so stripe and wall take equal shares.
        for (double x = 0; x < S; x += S / 12) {
            cairo_rectangle(cr, x, 0, S / 24, tableTop);
            Set(cr, Shade(season.wall, 1.08), 0.6);
            cairo_fill(cr);
        }
    } else {
        // Rows start at half a step, so y / (S / 10) gives 0.5, 1.5, 2.5 and the cast yields 0, 1,
        // 2. Odd rows shift by S / 20, which staggers the dots.
        for (double y = S / 20; y < tableTop; y += S / 10)
            for (double x = (static_cast<int>(y / (S / 10)) % 2) * S / 20; x < S; x += S / 10) {
                cairo_arc(cr, x, y, S * 0.008, 0, 2 * M_PI);
                Set(cr, Shade(season.wall, 1.2), 0.7);
                cairo_fill(cr);
            }
    }
    // A faint white at the upper left turns into a faint black far from it. It is painted before
    // the table, so it shades only the wall.
    cairo_pattern_t* light = cairo_pattern_create_radial(S * 0.3, S * 0.2, 0, S * 0.3, S * 0.2, S * 0.9);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.95, 0.22);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);

    // The table with a cloth whose edge hangs in soft scallops over the wood.
    Set(cr, {0.42, 0.27, 0.17});
    cairo_rectangle(cr, 0, tableTop, S, S - tableTop);
    cairo_fill(cr);
    const int folds = 7;
    const double hem = S * 0.93, fold = S / folds;
    cairo_move_to(cr, 0, tableTop);
    cairo_line_to(cr, S, tableTop);
    cairo_line_to(cr, S, hem);
    // The path has just reached the right corner, so the scallops run from right to left. The
    // curve sinks three quarters of the way to its control points, to about 0.9525 S, and a strip
    // of wood stays visible below.
    for (int i = folds - 1; i >= 0; --i)
        cairo_curve_to(cr, (i + 0.75) * fold, hem + S * 0.03, (i + 0.25) * fold, hem + S * 0.03, i * fold, hem);
    cairo_close_path(cr);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(0, tableTop, 0, S);
    Rgb c0 = Shade(season.cloth, 1.08), c1 = Shade(season.cloth, 0.78);
    cairo_pattern_add_color_stop_rgb(cloth, 0, c0.r, c0.g, c0.b);
    cairo_pattern_add_color_stop_rgb(cloth, 1, c1.r, c1.g, c1.b);
    cairo_set_source(cr, cloth);
    cairo_fill(cr);
    cairo_pattern_destroy(cloth);
    // The edge of the table top, seen as a soft line through the cloth.
    cairo_rectangle(cr, 0, tableTop, S, S * 0.006);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);

    // Vase and bowl take opposite sides. Their ranges mirror each other, so the centres stay at
    // least 0.32 S apart, and either side costs the same number of draws.
    const bool vaseLeft = rng.Next() < 0.5;
    const double vx = S * (vaseLeft ? rng.Range(0.26, 0.34) : rng.Range(0.66, 0.74));
    const double bx = S * (vaseLeft ? rng.Range(0.66, 0.74) : rng.Range(0.26, 0.34));
    // A lower base means nearer to the viewer, so the objects are painted in the order vase, bowl,
    // front piece. Each shadow goes down just before its object, which then covers part of it.
    const double vaseBase = tableTop + S * 0.08, bowlBase = tableTop + S * 0.12;
    const Rgb vaseColours[] = {{0.22, 0.42, 0.65}, {0.85, 0.82, 0.75}, {0.3, 0.55, 0.5}, {0.72, 0.35, 0.3}};
    Shadow(cr, vx + S * 0.03, vaseBase, S * 0.16, S * 0.03);
    Vase(cr, vx, vaseBase, S * 0.36, vaseColours[rng.Below(4)], season, rng);
    Shadow(cr, bx + S * 0.03, bowlBase, S * 0.21, S * 0.035);
    Bowl(cr, bx, bowlBase, S * 0.38, season, rng);

    const double fx = S * 0.5 + rng.Range(-S * 0.05, S * 0.05), fBase = tableTop + S * 0.25;
    Shadow(cr, fx + S * 0.02, fBase, S * 0.09, S * 0.02);
    // The front piece goes by month: a candle from December to February, a pumpkin in October and
    // November, a cup otherwise, September included.
    if (season.month == 12 || season.month == 1 || season.month == 2)
        Candle(cr, fx, fBase, S * 0.2, season.flowerA);
    else if (season.month == 10 || season.month == 11)
        Pumpkin(cr, fx, fBase, S * 0.2, {0.92, 0.5, 0.12});
    else
        Cup(cr, fx, fBase, S * 0.14, {0.95, 0.95, 0.93});
}

} // namespace monthlyart
