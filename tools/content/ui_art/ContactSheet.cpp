/*
 * Builds one tall picture of the atlas and writes it as a PNG. Sections go from top to bottom at
 * fixed heights: pictograms, the other entries, stretched shapes beside a mock popup, then the
 * calendar. Nearly everything is read from the atlas by name and tinted as it is drawn; the
 * switches are drawn afresh as surfaces of their own. Since the heights don't follow the content,
 * a section that grows has to have the ones below it moved.
 */
#include "ContactSheet.h"

#include "CalendarSheet.h"
#include "SheetPen.h"
#include "Switches.h"

#include <cairo.h>

#include <algorithm>
#include <string>

namespace uiart {
namespace {

// Returns pointers into atlas.entries, in atlas order. They hold only while the atlas lives and
// its entries are not added to or moved.
std::vector<const AtlasEntry*> Icons(const Atlas& atlas)
{
    std::vector<const AtlasEntry*> icons;
    for (const AtlasEntry& e : atlas.entries)
        if (e.name.rfind("icon_", 0) == 0)
            icons.push_back(&e);
    return icons;
}

// A mock popup: a header band on a panel, two tabs, rows of figures with
// their pictograms and a new-best mark, and the switches.
void MockPopup(cairo_t* cr, const Atlas& atlas, double x, double y)
{
    const double w = 420;
    NineSliced(cr, atlas, "round_panel", {0.08, 0.27, 0.17, 1}, x, y, w, 560);
    NineSliced(cr, atlas, "header", {0.05, 0.19, 0.12, 1}, x, y, w, 96);
    Sprite(cr, atlas, "icon_stats", kWhite, x + 24, y + 28, 40, 40);
    Label(cr, "Statistics", x + 76, y + 58, 24, kWhite);
    Sprite(cr, atlas, "icon_close", kWhite, x + w - 64, y + 28, 40, 40);

    NineSliced(cr, atlas, "tab", {1, 1, 1, 0.16}, x + 20, y + 112, 180, 64);
    NineSliced(cr, atlas, "tab", {1, 1, 1, 0.06}, x + 220, y + 112, 180, 64);
    Label(cr, "Draw 1", x + 70, y + 152, 20, kWhite);
    Label(cr, "Draw 3", x + 270, y + 152, 20, {1, 1, 1, 0.6});
    NineSliced(cr, atlas, "tab_line", kGold, x + 70, y + 164, 80, 8);

    const char* names[] = {"icon_time", "icon_moves", "icon_score", "icon_trophy"};
    const char* figures[] = {"02:41", "118", "4 560", "23"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 64 high with 10 between them. The fourth ends at 482, just above the switches
        // at 500.
        const double ry = y + 196 + i * 74;
        NineSliced(cr, atlas, "row", {1, 1, 1, 0.08}, x + 20, ry, w - 40, 64);
        Sprite(cr, atlas, names[i], kWhite, x + 36, ry + 12, 40, 40);
        Label(cr, figures[i], x + 92, ry + 42, 24, kWhite);
        if (i < 2)
            Sprite(cr, atlas, "best_badge", kGold, x + 200, ry + 12, 40, 40);
    }
    SurfacePtr on = DrawSwitch(SwitchState::On), off = DrawSwitch(SwitchState::Off);
    const double sy = y + 500;
    Sprite(cr, atlas, "icon_sound", kWhite, x + 36, sy - 4, 40, 40);
    Scaled(cr, on.get(), x + w - 120, sy, 66, 38);
    Sprite(cr, atlas, "icon_hand", kWhite, x + 150, sy - 4, 40, 40);
    Scaled(cr, off.get(), x + 210, sy, 66, 38);
}

} // namespace

bool WriteContactSheet(const Atlas& atlas, const std::filesystem::path& out)
{
    // The calendar, the lowest section, starts at 1700 and is 920 high, so it ends at 2620 and
    // leaves a margin.
    const int width = 1400, height = 2740;
    SurfacePtr sheet = NewSurface(width, height);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, kFelt.r, kFelt.g, kFelt.b);
    cairo_paint(cr);

    std::vector<const AtlasEntry*> icons = Icons(atlas);
    // Full size, with names.
    for (size_t i = 0; i < icons.size(); ++i) {
        // Thirteen to a row end at 1360 of the 1400. Two rows fit above the small icons at 276,
        // and the 52 px step below also has room for 26.
        const double x = 16 + (i % 13) * 104, y = 16 + (i / 13) * 124;
        // The half pixel puts the 1 px line on whole pixels, and 97 leaves the 96 px icon just
        // inside the frame.
        cairo_rectangle(cr, x - 0.5, y - 0.5, 97, 97);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Sprite(cr, atlas, icons[i]->name, kWhite, x, y, 96, 96);
        // Cuts off "icon_", which Icons has made sure is there.
        Label(cr, icons[i]->name.substr(5), x + 2, y + 112, 12);
    }
    // At 40 and 28 px on the felt, and at 40 px dark on a white panel.
    double y = 276;
    for (size_t i = 0; i < icons.size(); ++i)
        Sprite(cr, atlas, icons[i]->name, kWhite, 16 + i * 52, y, 40, 40);
    // The extra 6 is half of 40 - 28, so each small icon is centred under the larger one above it.
    for (size_t i = 0; i < icons.size(); ++i)
        Sprite(cr, atlas, icons[i]->name, kWhite, 22 + i * 52, y + 52, 28, 28);
    NineSliced(cr, atlas, "row", kWhite, 8, y + 96, width - 16, 64);
    for (size_t i = 0; i < icons.size(); ++i)
        Sprite(cr, atlas, icons[i]->name, kFelt, 16 + i * 52, y + 108, 40, 40);

    // Every other entry at full size.
    y = 460;
    double x = 16;
    for (const AtlasEntry& e : atlas.entries) {
        if (e.name.rfind("icon_", 0) == 0)
            continue;
        const bool gold =
            e.name == "round_button" || e.name == "pill" || e.name == "best_badge" || e.name == "medal_star";
        // Tested before drawing, so an entry that would pass the right margin opens the next row
        // instead. The row step is fixed, so an entry and its label have to fit within 270.
        if (x + e.w > width - 16) {
            x = 16;
            y += 270;
        }
        Sprite(cr, atlas, e.name, gold ? kGold : kWhite, x, y, e.w, e.h);
        Label(cr, e.name, x, y + e.h + 18, 13);
        x += e.w + 24;
    }
    // The switches are not atlas entries; they go where the loop left x and y. The same two
    // surfaces are scaled down again further on.
    SurfacePtr on = DrawSwitch(SwitchState::On), off = DrawSwitch(SwitchState::Off);
    Scaled(cr, on.get(), x, y, kSwitchWidth, kSwitchHeight);
    Scaled(cr, off.get(), x, y + 90, kSwitchWidth, kSwitchHeight);
    Label(cr, "switch_open / close", x, y + 186, 13);

    // Stretched: the bordered shapes at the sizes the popups use them.
    y = 1040;
    NineSliced(cr, atlas, "round_button", kGold, 16, y, 300, 88);
    NineSliced(cr, atlas, "tab", kWhite, 16, y + 110, 240, 80);
    NineSliced(cr, atlas, "tab_line", kWhite, 16, y + 210, 200, 12);
    NineSliced(cr, atlas, "row", kWhite, 16, y + 240, 360, 64);
    NineSliced(cr, atlas, "header", kWhite, 16, y + 330, 360, 110);
    NineSliced(cr, atlas, "round_panel", {0.85, 0.85, 0.85, 1}, 16, y + 440, 360, 180);
    Scaled(cr, on.get(), 400, y + 110, 66, 38);
    Scaled(cr, off.get(), 480, y + 110, 66, 38);
    NineSliced(cr, atlas, "round_panel", kWhite, 400, y + 170, 200, 80);
    // The panel is 80 high and the switch 38, so 21 above it centres it.
    Scaled(cr, on.get(), 420, y + 191, 66, 38);
    Scaled(cr, off.get(), 510, y + 191, 66, 38);
    Sprite(cr, atlas, "best_badge", kGold, 620, y + 110, 40, 40);
    Sprite(cr, atlas, "best_badge", kGold, 680, y + 110, 60, 60);

    MockPopup(cr, atlas, 830, 1040 - 40);

    DrawCalendarSheet(cr, atlas, 0, 1700, width);

    // The context goes first; the surface stays alive through sheet and is freed on return. A
    // failed write is reported only through the result.
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
    return ok;
}

} // namespace uiart
