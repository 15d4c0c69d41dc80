/*
 * Draws two mock calendar months side by side, one on cream and one on green, and a narrow strip
 * of crowns, medals and spinners at the right. The layout is shared: Month takes its ground's
 * colours from a Look, so the two differ in tints alone. One set of crown surfaces is made first
 * and used by both months and the strip. Backgrounds are painted before what lies on them, since
 * later drawing covers earlier.
 */
#include "CalendarSheet.h"

#include "Crowns.h"
#include "IconPen.h"
#include "SheetPen.h"

#include <string>

namespace uiart {
namespace {

constexpr Tint kCopper{1.0, 0.6, 0.0, 1};
constexpr Tint kMedalGold{1.0, 0.945, 0.0, 1};
constexpr Tint kHalfGrey{0.5, 0.5, 0.5, 1};

// Both tables below fill this by position, so a member added or moved here must be added or moved
// in each of them. Since all members are Tints, a mix-up would still compile.
struct Look {
    Tint cell, disabled, filler, number, dimNumber, fillerNumber, arrowButton, arrow, medalDark, track, accent;
};

const Look kOnCream{{1, 1, 1, 1},
                    {0.90, 0.87, 0.80, 1},
                    {0.90, 0.87, 0.80, 0.45},
                    kGreen,
                    {0.55, 0.52, 0.46, 1},
                    {0.70, 0.67, 0.60, 1},
                    kGreen,
                    kWhite,
                    {0.0, 0.0, 0.0, 0.22},
                    {0.0, 0.0, 0.0, 0.12},
                    kGreen};
const Look kOnGreen{
    kCream, {1, 1, 1, 0.22},       {1, 1, 1, 0.08},       kGreen, {1, 1, 1, 0.65}, {1, 1, 1, 0.35}, {1, 1, 1, 0.16},
    kWhite, {0.0, 0.0, 0.0, 0.30}, {0.0, 0.0, 0.0, 0.25}, kWhite};

void Centred(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Tint tint,
             bool bold = false)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
    // Centres the inked box, not the advance width. With an ink width of 20 and a bearing of 2, a
    // centre of 100 starts the text at 88 and the ink covers 90 to 110.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
    cairo_show_text(cr, text.c_str());
}

void Rotated(cairo_t* cr, const Atlas& atlas, const std::string& name, Tint tint, double cx, double cy, double size,
             double degrees)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, Deg(degrees));
    // The origin is now the sprite's centre, so drawing from minus half the size turns it about
    // its own middle.
    Sprite(cr, atlas, name, tint, -size / 2, -size / 2, size, size);
    cairo_restore(cr);
}

enum class Won { No, OnTheDay, Later };

// Members are initialised in the order they are declared, so gold has to stay above grey, which is
// tinted from it.
struct Crowns {
    SurfacePtr gold = DrawCrown(CrownMetal::Gold);
    SurfacePtr pewter = DrawCrown(CrownMetal::Pewter);
    SurfacePtr grey = Tinted(gold.get(), kHalfGrey);
};

// December, weeks from Monday: the month opens on a Tuesday and today is the 25th.
Won DayWon(int day)
{
    // The 12 days here and the 4 below make the 16 that Month writes as "16 / 31" and uses for the
    // bar's length; change them together. A day must not be in both lists, as this one is searched
    // first.
    static const int onTheDay[] = {1, 2, 4, 5, 8, 9, 10, 14, 17, 18, 21, 24};
    static const int later[] = {3, 11, 15, 22};
    for (int d : onTheDay)
        if (d == day)
            return Won::OnTheDay;
    for (int d : later)
        if (d == day)
            return Won::Later;
    return Won::No;
}

// Lays out one month from its top left corner (x, y). Only the width is passed in; the vertical
// offsets are fixed and reach down to y + 840, where the Play button ends.
void Month(cairo_t* cr, const Atlas& atlas, const Crowns& crowns, const Look& look, double x, double y, double w)
{
    const double button = 60;
    Sprite(cr, atlas, "circle", look.arrowButton, x + 24, y + 20, button, button);
    Sprite(cr, atlas, "icon_arrow_left", look.arrow, x + 34, y + 30, 40, 40);
    Sprite(cr, atlas, "circle", look.arrowButton, x + w - 24 - button, y + 20, button, button);
    Sprite(cr, atlas, "icon_arrow_right", look.arrow, x + w - 24 - button + 10, y + 30, 40, 40);
    Centred(cr, "December 2026", x + w / 2, y + 60, 28, look.accent, true);

    const Tint medals[] = {kCopper, kWhite, kMedalGold, look.medalDark};
    for (int i = 0; i < 4; ++i)
        Sprite(cr, atlas, "medal_star", medals[i], x + w / 2 - 176 + i * 96 + 16, y + 100, 64, 64);
    const double barX = x + 70, barW = w - 140, barY = y + 184;
    NineSliced(cr, atlas, "bar_track", look.track, barX, barY, barW, 24);
    NineSliced(cr, atlas, "bar_fill", kGold, barX, barY, barW * 16 / 31, 24);
    Centred(cr, "16 / 31", x + w / 2, barY + 52, 18, look.accent);

    const char* weekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // Seven cells and six gaps take 524, so a width of 560 leaves 18 on each side.
    const double cell = 68, gap = 8, gridX = x + (w - 7 * cell - 6 * gap) / 2, gridY = y + 290;
    for (int c = 0; c < 7; ++c)
        Centred(cr, weekdays[c], gridX + c * (cell + gap) + cell / 2, gridY - 12, 16, look.fillerNumber);
    for (int slot = 0; slot < 42; ++slot) {
        const int day = slot; // Monday 30 November is slot 0
        const double cx = gridX + (slot % 7) * (cell + gap), cy = gridY + (slot / 7) * (cell + gap);
        const bool filler = day < 1 || day > 31;
        const bool future = !filler && day > 25;
        // Slot 0 shows 30, slots 1 to 31 show themselves, and slots 32 to 41 show 1 to 10 of the
        // next month.
        const int shown = day < 1 ? 30 : day > 31 ? day - 31 : day;
        NineSliced(cr, atlas, "cell", filler ? look.filler : future ? look.disabled : look.cell, cx, cy, cell, cell);
        // Only slot 0 can show 30 as a filler, so it is the one filler with a crown. Days after
        // the 25th never reach DayWon.
        const Won won = filler ? (shown == 30 ? Won::OnTheDay : Won::No) : future ? Won::No : DayWon(day);
        const Tint number = filler ? look.fillerNumber : future ? look.dimNumber : look.number;
        if (won == Won::No) {
            Centred(cr, std::to_string(shown), cx + cell / 2, cy + cell / 2 + 8, 22, number, !filler && !future);
        } else {
            // A won day has a smaller number near the top to make room for the crown, which takes
            // 28 to 63 of the cell's 68.
            Centred(cr, std::to_string(shown), cx + cell / 2, cy + 22, 15, number, !filler);
            // A filler's crown is grey however the day was won, so this test comes before the one
            // for the metal.
            cairo_surface_t* crown = filler                 ? crowns.grey.get()
                                     : won == Won::OnTheDay ? crowns.gold.get()
                                                            : crowns.pewter.get();
            // 42 by 35 keeps the 96 to 80 proportion of the crown surface.
            Scaled(cr, crown, cx + cell / 2 - 21, cy + 28, 42, 35);
        }
        // Drawn after the cell and in the same rectangle, so the ring lies on the cell's rim.
        if (day == 25)
            NineSliced(cr, atlas, "cell_ring", kGold, cx, cy, cell, cell);
    }

    const double playY = gridY + 6 * (cell + gap) + 10;
    NineSliced(cr, atlas, "round_button", kGold, x + w / 2 - 150, playY, 300, 84);
    Centred(cr, "Play", x + w / 2, playY + 50, 28, kGreen, true);
    Rotated(cr, atlas, "spinner", look.accent, x + w - 64, playY + 40, 48, 0);
}

} // namespace

void DrawCalendarSheet(cairo_t* cr, const Atlas& atlas, double x, double y, double width)
{
    const Crowns crowns;
    // The months cover 16 to 576 and 600 to 1160 from x. Everything stays within 920 below y,
    // which the caller has to leave free.
    const double w = 560, h = 920;
    NineSliced(cr, atlas, "round_panel", kCream, x + 16, y, w, h);
    Month(cr, atlas, crowns, kOnCream, x + 16, y, w);
    cairo_rectangle(cr, x + 600, y, w, h);
    cairo_set_source_rgb(cr, kGreen.r, kGreen.g, kGreen.b);
    cairo_fill(cr);
    Month(cr, atlas, crowns, kOnGreen, x + 600, y, w);

    // The side strip: the crowns at full size, the medals' tints and the
    // spinner's turn, each on both grounds.
    const double sx = x + 1184, sw = width - 16 - (x + 1184);
    NineSliced(cr, atlas, "round_panel", kCream, sx, y, sw, h / 2 - 8);
    cairo_rectangle(cr, sx, y + h / 2, sw, h / 2);
    cairo_set_source_rgb(cr, kGreen.r, kGreen.g, kGreen.b);
    cairo_fill(cr);
    for (int ground = 0; ground < 2; ++ground) {
        // The upper half starts 16 below y and the lower one 460 further down, so both grounds
        // show the same items at the same offsets.
        const double gy = y + ground * h / 2 + 16;
        const Look& look = ground == 0 ? kOnCream : kOnGreen;
        Scaled(cr, crowns.gold.get(), sx + 12, gy, kCrownWidth, kCrownHeight);
        Scaled(cr, crowns.pewter.get(), sx + 12, gy + 90, kCrownWidth, kCrownHeight);
        Scaled(cr, crowns.grey.get(), sx + 12, gy + 180, kCrownWidth, kCrownHeight);
        Sprite(cr, atlas, "medal_star", kCopper, sx + 120, gy, 72, 72);
        Sprite(cr, atlas, "medal_star", kWhite, sx + 120, gy + 80, 72, 72);
        Sprite(cr, atlas, "medal_star", kMedalGold, sx + 120, gy + 160, 72, 72);
        Sprite(cr, atlas, "medal_star", look.medalDark, sx + 120, gy + 240, 72, 72);
        Rotated(cr, atlas, "spinner", look.accent, sx + 60, gy + 380, 72, 0);
        // Half of the 45 degrees between two dots, so the turned spinner's dots fall between the
        // places of the unturned one's.
        Rotated(cr, atlas, "spinner", look.accent, sx + 150, gy + 380, 72, 22.5);
    }
}

} // namespace uiart
