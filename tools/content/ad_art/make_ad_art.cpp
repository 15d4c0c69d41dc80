// Draws the stand-in ads' creatives: three picture cards, without words (the
// ad screens set their headlines), that show the game's daily challenge (a
// calendar with crowns), monthly event (a picture of puzzle pieces, some won)
// and themes (fanned card backs over table swatches).
//
//   make_ad_art OUT_DIR     writes OUT_DIR/sprites/ad_card_{daily,monthly,themes}.png
#include "CairoShapes.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Both are in pixels, and the pictures' coordinates are laid out for this size.
constexpr int kW = 820;
constexpr int kH = 900;

struct Rgb {
    double r, g, b;
};

// Sets only the source colour; the path is painted by the fill or stroke that follows.
void Fill(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void Backdrop(cairo_t* cr, Rgb inner, Rgb outer)
{
    // The outer radius is 720, more than the roughly 609 from the centre to a corner, so the
    // gradient spans the whole card.
    contentart::PaintRadial(cr, kW * 0.5, kH * 0.4, 40, kW * 0.5, kH * 0.5, kH * 0.8,
                            {{0, inner.r, inner.g, inner.b}, {1, outer.r, outer.g, outer.b}});
}

// s is half the width. The outline reaches 0.7 s above cy but only 0.5 s below it, so a caller
// that wants it to look centred has to shift it down a little.
void Crown(cairo_t* cr, double cx, double cy, double s, Rgb gold)
{
    cairo_move_to(cr, cx - s, cy + s * 0.5);
    cairo_line_to(cr, cx - s, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx + s, cy - s * 0.4);
    cairo_line_to(cr, cx + s, cy + s * 0.5);
    cairo_close_path(cr);
    Fill(cr, gold);
    cairo_fill(cr);
}

void Daily(cairo_t* cr)
{
    Backdrop(cr, {0.16, 0.48, 0.32}, {0.04, 0.2, 0.12});
    // A calendar page: a header band and a 7 x 5 grid, the won days crowned.
    const double x = 90, y = 150, w = 640, h = 620;
    contentart::RoundedRect(cr, x, y, w, h, 36);
    Fill(cr, {0.98, 0.96, 0.9});
    cairo_fill(cr);
    contentart::RoundedRect(cr, x, y, w, 120, 36);
    // The plain rectangle squares off the header's lower corners, where it meets the page. Both
    // shapes go into one path and are filled together.
    cairo_rectangle(cr, x, y + 60, w, 60);
    Fill(cr, {0.85, 0.25, 0.22});
    cairo_fill(cr);
    for (double ringX : {x + 150, x + w - 150}) {
        contentart::RoundedRect(cr, ringX - 14, y - 40, 28, 80, 14);
        Fill(cr, {0.3, 0.3, 0.32});
        cairo_fill(cr);
    }
    // Seven columns share the page's width less a margin of 30 on each side, about 82.9 each. Rows
    // are 88 apart with tiles 76 high, so the last row ends at 730, above the page's lower edge at
    // 770.
    const double cell = (w - 60) / 7;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            const int day = row * 7 + col;
            const double cx = x + 30 + col * cell + cell / 2, cy = y + 150 + row * 88 + 40;
            contentart::RoundedRect(cr, cx - cell / 2 + 6, cy - 38, cell - 12, 76, 12);
            // Days count from 0. Days 3, 8 and 13 get no crown, which leaves gaps in the row of
            // wins; day 17 is today, highlighted but not yet won.
            const bool won = day < 17 && day % 5 != 3;
            const bool today = day == 17;
            Fill(cr, today ? Rgb{1, 0.78, 0.25} : Rgb{0.9, 0.88, 0.82});
            cairo_fill(cr);
            if (won)
                Crown(cr, cx, cy + 4, 24, {0.93, 0.68, 0.15});
        }
}

void Monthly(cairo_t* cr)
{
    Backdrop(cr, {0.35, 0.3, 0.62}, {0.1, 0.08, 0.25});
    // A landscape picture in a 4 x 4 grid of pieces; the pieces not yet won are veiled.
    const double x = 110, y = 160, s = 150;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const double px = x + col * s, py = y + row * s;
            // Only the upper two rows use the sky colour, so t is 0 or 1/3 there; the lower rows
            // are green and change with the column.
            const double t = row / 3.0;
            Rgb sky{0.45 + 0.4 * t, 0.6 + 0.2 * t, 0.95 - 0.3 * t};
            // Pieces are 6 smaller than their spacing, so the backdrop shows through as the lines
            // between them.
            cairo_rectangle(cr, px, py, s - 6, s - 6);
            Fill(cr, row < 2 ? sky : Rgb{0.25 + 0.1 * col, 0.55, 0.3});
            cairo_fill(cr);
            // Pieces 2, 5, 8, 11 and 14 are not won. Their picture is painted first and veiled at
            // 0.82, so it still shows faintly.
            const bool won = (row * 4 + col) % 3 != 2;
            if (!won) {
                cairo_rectangle(cr, px, py, s - 6, s - 6);
                Fill(cr, {0.12, 0.1, 0.2}, 0.82);
                cairo_fill(cr);
                cairo_arc(cr, px + s / 2 - 3, py + s / 2 - 3, 18, 0, 2 * M_PI);
                Fill(cr, {1, 1, 1}, 0.35);
                cairo_fill(cr);
            }
        }
    // The sun over the hills.
    cairo_arc(cr, x + 430, y + 120, 55, 0, 2 * M_PI);
    Fill(cr, {1, 0.85, 0.35}, 0.9);
    cairo_fill(cr);
}

void Themes(cairo_t* cr)
{
    Backdrop(cr, {0.55, 0.32, 0.18}, {0.2, 0.1, 0.05});
    // Table swatches behind, card backs fanned in front.
    const Rgb swatches[] = {{0.1, 0.45, 0.28}, {0.12, 0.16, 0.35}, {0.45, 0.28, 0.15}, {0.45, 0.2, 0.45}};
    for (int i = 0; i < 4; ++i) {
        // The swatches are 160 wide and 175 apart, so the fourth ends at 755 and stays on the
        // card.
        contentart::RoundedRect(cr, 70 + i * 175, 120, 160, 220, 20);
        Fill(cr, swatches[i]);
        cairo_fill(cr);
    }
    const Rgb backs[] = {{0.15, 0.3, 0.7}, {0.7, 0.15, 0.2}, {0.1, 0.5, 0.35}, {0.85, 0.6, 0.15}, {0.2, 0.2, 0.3}};
    for (int i = 0; i < 5; ++i) {
        // Without save and restore, each card's shift and rotation would add to those of the card
        // before.
        cairo_save(cr);
        cairo_translate(cr, kW / 2.0, kH - 120);
        // The pivot lies below the cards, which are drawn 200 to 470 above it, so turning from
        // -0.44 to 0.44 radians spreads them like a hand. Later cards overlap earlier ones.
        cairo_rotate(cr, (i - 2) * 0.22);
        contentart::RoundedRect(cr, -95, -470, 190, 270, 18);
        Fill(cr, {0.98, 0.98, 0.96});
        cairo_fill(cr);
        contentart::RoundedRect(cr, -82, -457, 164, 244, 12);
        Fill(cr, backs[i]);
        cairo_fill(cr);
        for (int d = 0; d < 4; ++d) {
            cairo_arc(cr, 0, -335, 20 + d * 16, 0, 2 * M_PI);
            Fill(cr, {1, 1, 1}, 0.25);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

// The clip is set before drawing, so the picture gets rounded corners and the area outside them
// stays transparent. Returns false when the PNG cannot be written; the surface is released either
// way.
bool Write(const std::filesystem::path& path, void (*draw)(cairo_t*))
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(surface);
    contentart::RoundedRect(cr, 0, 0, kW, kH, 48);
    cairo_clip(cr);
    draw(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ad_art OUT_DIR\n");
        return 2;
    }
    std::filesystem::path sprites = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(sprites);
    // The first failure skips the remaining pictures, and those already written stay. Exit code 1
    // means a failed write, 2 a wrong call.
    if (!Write(sprites / "ad_card_daily.png", Daily) || !Write(sprites / "ad_card_monthly.png", Monthly) ||
        !Write(sprites / "ad_card_themes.png", Themes)) {
        std::fprintf(stderr, "make_ad_art: cannot write into %s\n", sprites.c_str());
        return 1;
    }
    return 0;
}
