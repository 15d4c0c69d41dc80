/*
 * Paints the table backgrounds, each in a function that returns a finished surface of W by H
 * pixels, and pairs those functions with file names in Backgrounds, where none of them is run yet.
 * Walnut and Aurora compute every pixel through Fill; the others draw with cairo. Their irregular
 * detail comes from Hash and Fractal with fixed seeds, so changing a seed or a coordinate scale
 * changes the picture. Grain goes on last, after the cairo context is gone, so that no later
 * drawing covers it.
 */
#include "Backgrounds.h"

#include "CairoPixels.h"
#include "CairoShapes.h"

#include <algorithm>
#include <cmath>

namespace themeart {
namespace {

constexpr int W = kTableW, H = kTableH;

// Gives 0 up to e0, 1 from e1 on and an S-curve between: Smooth(0, 3, 1.5) is 0.5. The two edges
// must differ, or the division has no meaning.
double Smooth(double e0, double e1, double x)
{
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Writes every pixel from `colour(x, y)`, opaque.
template <typename F> void Fill(cairo_surface_t* s, F&& colour)
{
    // Cairo must finish its own drawing before the pixels are written directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < W; ++x) {
            Rgb c = colour(x, y);
            // Clamping matters because summed light can pass 1, and the excess would spill into
            // the neighbouring channel. Adding 0.5 rounds, so 0.5 becomes 128.
            auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            row[x] = 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

Surface Felt()
{
    Surface s = NewSurface(W, H);
    cairo_t* cr = cairo_create(s.get());
    contentart::PaintRadial(cr, W * 0.5, H * 0.40, W * 0.08, W * 0.5, H * 0.5, H * 0.72,
                            {{0, 0.13, 0.50, 0.31}, {0.55, 0.08, 0.39, 0.23}, {1, 0.03, 0.21, 0.12}});
    cairo_destroy(cr);
    // Fine grain plus a faint diagonal weave, like felt.
    contentart::AddNoise(s.get(), [](int x, int y) { return (Hash(x, y) - 0.5) * 9 + std::sin((x + y) * 0.9) * 1.2; });
    return s;
}

// Navy velvet with a tone-on-tone lattice of small diamonds.
Surface Midnight()
{
    Surface s = NewSurface(W, H);
    cairo_t* cr = cairo_create(s.get());
    contentart::PaintRadial(cr, W * 0.5, H * 0.38, W * 0.1, W * 0.5, H * 0.5, H * 0.75,
                            {{0, 0.13, 0.24, 0.45}, {0.6, 0.07, 0.14, 0.30}, {1, 0.03, 0.06, 0.15}});

    const double step = 72;
    cairo_set_line_width(cr, 2);
    for (int row = 0; row * step / 2 < H + step; ++row)
        for (int col = 0; col * step < W + step; ++col) {
            // Rows are half a step apart and odd ones shift sideways by 36 pixels, which staggers
            // the diamonds. The loops run past the right and bottom edges so the pattern isn't cut
            // short there.
            double cx = col * step + (row % 2 ? step / 2 : 0), cy = row * step / 2;
            cairo_move_to(cr, cx, cy - 9);
            cairo_line_to(cr, cx + 6, cy);
            cairo_line_to(cr, cx, cy + 9);
            cairo_line_to(cr, cx - 6, cy);
            cairo_close_path(cr);
        }
    // All the diamonds form one path, so a single fill gives them the same faint tint.
    cairo_set_source_rgba(cr, 0.55, 0.68, 1.0, 0.07);
    cairo_fill(cr);
    // Darkening follows the lattice so that the diamonds dim towards the corners along with the
    // cloth.
    Vignette(cr, W, H, 0.35);
    cairo_destroy(cr);
    AddGrain(s.get(), 7, 11);
    return s;
}

// Five walnut planks running top to bottom, with their joints.
Surface Walnut()
{
    Surface s = NewSurface(W, H);
    const Rgb dark{0.20, 0.11, 0.06}, light{0.42, 0.26, 0.15};
    constexpr int kPlank = 216;
    Fill(s.get(), [&](int x, int y) {
        const int plank = x / kPlank;
        // Bend uses this seed and the next two, fibre the two after those. A stride of 7 therefore
        // keeps the planks from sharing noise.
        const unsigned seed = 40 + plank * 7;
        // Position within the plank, with the grain slid along by 377 for each one: x = 500 falls
        // in plank 2 at u = 68, and v is y + 754.
        const double u = x - plank * kPlank, v = y + plank * 377;
        // Rings bent by low noise, fibres from noise stretched along the plank.
        const double bend = Fractal(u * 0.008, v * 0.0012, 3, seed) * 9;
        // Unbent, a ring is about 57 pixels wide; the bend can push it by several whole turns,
        // which makes the grain wander.
        const double ring = 0.5 + 0.5 * std::sin(u * 0.11 + bend * 3.1);
        const double fibre = Fractal(u * 0.35, v * 0.006, 2, seed + 3);
        // Fibre is centred on 0.5, so it both darkens and lightens. Together the terms run from 0
        // to 0.85.
        double t = 0.25 + ring * 0.35 + (fibre - 0.5) * 0.5;
        t *= 0.85 + 0.3 * Hash(plank, 0, 5); // each plank its own shade
        Rgb c = Mix(dark, light, std::clamp(t, 0.0, 1.0));
        // Grooves between the planks and a butt joint somewhere along each.
        const double edge = std::min(u, kPlank - 1 - u);
        // Distance from the middle of each 1400-pixel stretch. The slide in v moves the joint from
        // plank to plank: y = 700 on the first, y = 323 on the second.
        const double joint = std::abs(std::fmod(v, 1400.0) - 700);
        // The groove takes up to 55 % of the light and the joint up to 45 %, so where they cross
        // the shade reaches 0 but doesn't go below it.
        double shade = 1 - 0.55 * (1 - Smooth(0, 3, edge)) - 0.45 * (1 - Smooth(0, 2.5, joint));
        // The darkening towards the corners is worked out here for each pixel, in place of a
        // Vignette call.
        shade *= 1 - 0.35 * Smooth(0.35, 0.75, std::hypot((x - W * 0.5) / W, (y - H * 0.45) / H));
        return Rgb{c.r * shade, c.g * shade, c.b * shade};
    });
    AddGrain(s.get(), 5, 12);
    return s;
}

// An evening sky over layered hills.
Surface Dusk()
{
    Surface s = NewSurface(W, H);
    cairo_t* cr = cairo_create(s.get());
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.09, 0.08, 0.22);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.22, 0.14, 0.34);
    cairo_pattern_add_color_stop_rgb(sky, 0.70, 0.48, 0.24, 0.34);
    cairo_pattern_add_color_stop_rgb(sky, 0.80, 0.70, 0.38, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.70, 0.38, 0.30);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Glow of the set sun behind the hills.
    cairo_pattern_t* glow = cairo_pattern_create_radial(W * 0.62, H * 0.80, 10, W * 0.62, H * 0.80, W * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.78, 0.50, 0.55);
    // The outer stop is fully clear, so the glow has no visible rim. It is painted before the
    // hills, which then cover its lower part.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.60, 0.40, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    for (int i = 0; i < 220; ++i) {
        // The power crowds stars towards the top: a hash of 0.5 lands at about 0.33 of the star
        // zone, which itself ends at 55 % of the height.
        double x = Hash(i, 1, 21) * W, y = std::pow(Hash(i, 2, 21), 1.6) * H * 0.55;
        double r = 0.8 + Hash(i, 3, 21) * 1.8;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The random part of the brightness shrinks to nothing at the bottom of the zone, so stars
        // fade towards the horizon.
        cairo_set_source_rgba(cr, 1, 0.97, 0.92, 0.25 + 0.5 * Hash(i, 4, 21) * (1 - y / (H * 0.55)));
        cairo_fill(cr);
    }

    struct Layer {
        double base, amplitude;
        Rgb colour;
        unsigned seed;
    };
    // Listed from back to front. Each range starts lower and is darker and flatter than the one
    // before, and later ones paint over earlier ones.
    const Layer layers[] = {
        {0.74, 120, {0.34, 0.20, 0.33}, 31}, {0.80, 100, {0.22, 0.13, 0.25}, 32}, {0.87, 80, {0.13, 0.08, 0.17}, 33}};
    for (const Layer& l : layers) {
        cairo_move_to(cr, 0, H);
        for (int x = 0; x <= W; x += 6) {
            // Noise is moved to run from -1 to 1 before scaling, so the first ridge strays at most
            // 120 pixels from its base line. The fixed second coordinate reads one line through
            // the noise.
            double y = H * l.base - (Fractal(x * 0.0025, 0.5, 4, l.seed) - 0.5) * 2 * l.amplitude;
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        SetRgb(cr, l.colour);
        cairo_fill(cr);
    }
    Vignette(cr, W, H, 0.3);
    cairo_destroy(cr);
    AddGrain(s.get(), 5, 13);
    return s;
}

// Teal low-poly triangles; flat colours keep the PNG small.
Surface Mosaic()
{
    Surface s = NewSurface(W, H);
    cairo_t* cr = cairo_create(s.get());
    constexpr double kCell = 135;
    // These count points, one more than the cells. The grid is then squeezed to fit the picture,
    // making cells slightly smaller than kCell.
    const int cols = static_cast<int>(W / kCell) + 2, rows = static_cast<int>(H / kCell) + 2;
    auto point = [&](int i, int j) {
        // Points on the left and right borders keep their x, so no gap opens at the edge. Inner
        // ones move by up to about 47 pixels.
        double jx = (i == 0 || i == cols - 1) ? 0 : (Hash(i, j, 51) - 0.5) * kCell * 0.7;
        double jy = (j == 0 || j == rows - 1) ? 0 : (Hash(i, j, 52) - 0.5) * kCell * 0.7;
        return std::pair<double, double>{i * kCell * W / ((cols - 1) * kCell) + jx,
                                         j * kCell * H / ((rows - 1) * kCell) + jy};
    };
    const Rgb top{0.17, 0.50, 0.53}, bottom{0.05, 0.22, 0.28};
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            // The same indices always give the same point, so neighbouring cells agree on shared
            // corners without a stored grid.
            auto a = point(i, j), b = point(i + 1, j), c = point(i, j + 1), d = point(i + 1, j + 1);
            const bool flip = Hash(i, j, 53) > 0.5;
            // The flip chooses the diagonal: a to d when set, b to c otherwise. Either way the two
            // triangles cover the cell exactly.
            const std::pair<double, double> tris[2][3] = {{a, b, flip ? d : c}, {flip ? a : b, d, c}};
            for (int t = 0; t < 2; ++t) {
                double cx = (tris[t][0].first + tris[t][1].first + tris[t][2].first) / 3;
                double cy = (tris[t][0].second + tris[t][1].second + tris[t][2].second) / 3;
                // The blend leans mostly on height, so colours deepen from the top left to the
                // bottom right.
                double along = std::clamp((cx / W) * 0.35 + (cy / H) * 0.65, 0.0, 1.0);
                Rgb colour = Mix(top, bottom, along);
                double centre = std::hypot((cx - W * 0.5) / W, (cy - H * 0.42) / H);
                // Doubling i and adding t gives each triangle its own hash, for a shade between
                // 0.93 and 1.07 before the corners are darkened.
                double k = (0.93 + Hash(i * 2 + t, j, 54) * 0.14) * (1 - 0.25 * Smooth(0.2, 0.7, centre));
                cairo_move_to(cr, tris[t][0].first, tris[t][0].second);
                cairo_line_to(cr, tris[t][1].first, tris[t][1].second);
                cairo_line_to(cr, tris[t][2].first, tris[t][2].second);
                cairo_close_path(cr);
                SetRgb(cr, {colour.r * k, colour.g * k, colour.b * k});
                // The path is kept so that the stroke below can follow the same outline.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr); // closes the hairline gaps between neighbours
            }
        }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

// Northern lights: curtains rising from wavy lines over a night sky.
Surface Aurora()
{
    Surface s = NewSurface(W, H);
    struct Band {
        double base, amplitude, wave, phase, height;
        Rgb low, high;
        double strength;
    };
    const Band bands[] = {{0.40, 90, 0.0042, 0.7, 260, {0.22, 0.88, 0.60}, {0.30, 0.45, 0.85}, 0.55},
                          {0.58, 70, 0.0055, 2.1, 200, {0.20, 0.80, 0.55}, {0.55, 0.35, 0.80}, 0.40},
                          {0.26, 60, 0.0035, 4.0, 180, {0.25, 0.70, 0.75}, {0.45, 0.30, 0.70}, 0.30}};
    Fill(s.get(), [&](int x, int y) {
        double t = static_cast<double>(y) / H;
        Rgb c = Mix({0.02, 0.05, 0.11}, {0.04, 0.14, 0.20}, t);
        for (const Band& b : bands) {
            // The band's phase also picks its line through the noise, so the curtains don't all
            // bend alike.
            double curve = H * b.base + b.amplitude * std::sin(x * b.wave + b.phase) +
                           (Fractal(x * 0.004, b.phase, 3, 60) - 0.5) * 120;
            double d = curve - y; // above the curve when positive
            // Light fades slowly upwards, over the band's height, and quickly below the curve,
            // over 45 pixels. Both sides equal 1 on the curve itself, so there is no seam.
            double falloff = d >= 0 ? std::exp(-d / b.height) : std::exp(d / 45);
            // Noise varies much faster across than down, which draws it out into upright rays.
            // Their strength stays between 0.55 and 1.
            double rays = 0.55 + 0.45 * Fractal(x * 0.035 + b.phase * 10, y * 0.0015, 2, 61);
            double k = falloff * rays * b.strength;
            // The upper colour is reached at two and a half heights above the curve, 650 pixels
            // for the first band.
            Rgb tint = Mix(b.low, b.high, std::clamp(d / (b.height * 2.5), 0.0, 1.0));
            c = {c.r + tint.r * k, c.g + tint.g * k, c.b + tint.b * k};
        }
        double star = Hash(x, y, 62);
        // About 7 pixels in 10000 pass. The blend runs from 0.35 to about 0.98 over that narrow
        // range, so stars differ in brightness and stay within the mix.
        if (star > 0.9993)
            c = Mix(c, {1, 1, 1}, 0.35 + (star - 0.9993) * 900);
        double edge = std::hypot((x - W * 0.5) / W, (y - H * 0.45) / H);
        double v = 1 - 0.35 * Smooth(0.3, 0.75, edge);
        // A dark ridge of hills grounds the sky.
        double ridge = H * 0.88 - Fractal(x * 0.003, 7.5, 4, 63) * 160;
        // The ridge comes after lights and stars so that it hides them, and its edge is softened
        // over 3 pixels.
        if (y > ridge)
            c = Mix(c, {0.01, 0.03, 0.05}, Smooth(ridge, ridge + 3, y));
        return Rgb{c.r * v, c.g * v, c.b * v};
    });
    AddGrain(s.get(), 4, 14);
    return s;
}

} // namespace

std::vector<Background> Backgrounds()
{
    return {{"felt.jpg", Felt}, {"midnight.jpg", Midnight}, {"walnut.jpg", Walnut},
            {"dusk.jpg", Dusk}, {"mosaic.png", Mosaic},     {"aurora.jpg", Aurora}};
}

} // namespace themeart
