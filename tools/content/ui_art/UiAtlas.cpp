/*
 * Builds one texture from a hand-placed table of shapes and a computed grid of pictograms, and
 * writes it out with a json index. Each shape is drawn on a scratch surface at its final
 * coordinates and copied in through a clip, while pictograms are drawn at the origin and moved to
 * their cell. Each picture's entry is recorded as it is placed, so the index follows the drawing
 * order. The rectangles are not checked against each other, so a new one has to be fitted in by
 * hand.
 */
#include "UiAtlas.h"

#include "CairoShapes.h"
#include "CalendarShapes.h"
#include "IconPen.h"
#include "UiIcons.h"
#include "UiShapes.h"

#include <cairo.h>

#include <fstream>

namespace uiart {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kAtlasHeight = 1280;
// The pictograms fill a grid below the shapes; every position is even, so
// the renderer's half-size copy keeps each one whole.
constexpr int kIconTop = 512;
// With 96 unit pictograms this is 5 columns. Six rows end at 512 + 6 * 96 = 1088, so 30 fit; a
// 31st would run into the shapes that start at 1096.
constexpr int kIconColumns = kAtlasWidth / kIconSize;

// The entry serves twice: it tells the painter where to draw and is then stored in the atlas as it
// stands.
struct Shape {
    AtlasEntry entry;
    void (*draw)(cairo_t* cr, const AtlasEntry& e);
};

void Panel(cairo_t* cr, const AtlasEntry& e) { DrawPanel(cr, e, 40, Outline::Filled); }
void PanelOutline(cairo_t* cr, const AtlasEntry& e) { DrawPanel(cr, e, 40, Outline::Stroked); }
void Button(cairo_t* cr, const AtlasEntry& e) { DrawButton(cr, e, 44); }
void Tab(cairo_t* cr, const AtlasEntry& e) { DrawPanel(cr, e, 30, Outline::Filled); }
void Row(cairo_t* cr, const AtlasEntry& e) { DrawPanel(cr, e, 18, Outline::Filled); }
void Header(cairo_t* cr, const AtlasEntry& e) { DrawHeader(cr, e, 40); }

void TabLine(cairo_t* cr, const AtlasEntry& e)
{
    contentart::RoundedRect(cr, e.x + 1, e.y + 1, e.w - 2, e.h - 2, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// The last number is the nine-slice border, which has to cover the whole rounded corner. A
// round_panel needs its inset of 2 plus radius 40, within 48; a round_button's face ends 8 above
// the bottom with radius 44, hence 52.
std::vector<Shape> Shapes()
{
    return {
        {{"round_panel", 0, 0, 128, 128, 48}, Panel},
        {{"round_button", 128, 0, 128, 128, 52}, Button},
        {{"round_outline", 256, 0, 128, 128, 48}, PanelOutline},
        {{"circle", 384, 0, 128, 128, 0}, DrawCircle},
        {{"pill", 0, 128, 256, 96, 46}, Button},
        {{"white", 256, 128, 16, 16, 0}, DrawSquare},
        {{"hint_guang", 0, 240, 180, 240, 60}, DrawGlow},
        {{"tab", 276, 128, 160, 96, 36}, Tab},
        {{"tab_line", 440, 128, 64, 12, 6}, TabLine},
        {{"row", 184, 240, 128, 64, 22}, Row},
        {{"header", 184, 308, 128, 128, 48}, Header},
        {{"best_badge", 316, 240, 120, 120, 0}, DrawBadge},
        {{"medal_star", 316, 364, 120, 120, 0}, DrawMedalStar},
        {{"bar_track", 440, 144, 64, 24, 12}, DrawBarTrack},
        {{"bar_fill", 440, 172, 64, 24, 12}, DrawBarFill},
        // Below the pictograms' grid, which has room left for a row more.
        {{"cell", 0, 1096, 96, 96, 28}, DrawCell},
        {{"cell_ring", 100, 1096, 96, 96, 30}, DrawCellRing},
        {{"spinner", 200, 1096, 96, 96, 0}, DrawSpinner},
    };
}

} // namespace

Atlas DrawAtlas()
{
    Atlas atlas{NewSurface(kAtlasWidth, kAtlasHeight), {}};
    cairo_t* cr = cairo_create(atlas.surface.get());
    for (const Shape& shape : Shapes()) {
        // Drawn apart and copied in by its rectangle alone: a stroke on the
        // edge would otherwise show as a hairline along a neighbour.
        const AtlasEntry& e = shape.entry;
        // As large as the atlas, so painters use atlas coordinates and the copy needs no offset.
        SurfacePtr scratch = NewSurface(kAtlasWidth, kAtlasHeight);
        cairo_t* scratchCr = cairo_create(scratch.get());
        shape.draw(scratchCr, e);
        cairo_destroy(scratchCr);
        // Without the save and restore, each clip would narrow the one before and later shapes
        // would vanish.
        cairo_save(cr);
        cairo_rectangle(cr, e.x, e.y, e.w, e.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, scratch.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        atlas.entries.push_back(shape.entry);
    }
    std::vector<Icon> icons = AllIcons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // Fills row by row: index 7 goes to column 2, row 1, which is (192, 608). Border 0 marks
        // it as not sliced.
        AtlasEntry e{icons[i].name,
                     static_cast<int>(i % kIconColumns) * kIconSize,
                     kIconTop + static_cast<int>(i / kIconColumns) * kIconSize,
                     kIconSize,
                     kIconSize,
                     0};
        SurfacePtr icon = DrawIcon(icons[i]);
        cairo_set_source_surface(cr, icon.get(), e.x, e.y);
        cairo_paint(cr);
        atlas.entries.push_back(e);
    }
    cairo_destroy(cr);
    cairo_surface_flush(atlas.surface.get());
    return atlas;
}

// The directory must exist already. The json is written even when the png fails, and the result is
// true only if both went well. Names go in unescaped, so they must hold no quotes or backslashes.
bool WriteAtlas(const Atlas& atlas, const std::filesystem::path& dir)
{
    bool ok = cairo_surface_write_to_png(atlas.surface.get(), (dir / "ui.png").c_str()) == CAIRO_STATUS_SUCCESS;
    std::ofstream json(dir / "ui.json");
    json << "{\n  \"texture\": \"ui.png\",\n  \"sprites\": {\n";
    for (size_t i = 0; i < atlas.entries.size(); ++i) {
        const AtlasEntry& e = atlas.entries[i];
        json << "    \"" << e.name << "\": {\"rect\": [" << e.x << ", " << e.y << ", " << e.w << ", " << e.h << "]";
        if (e.border > 0)
            json << ", \"border\": [" << e.border << ", " << e.border << ", " << e.border << ", " << e.border << "]";
        json << "}" << (i + 1 < atlas.entries.size() ? "," : "") << "\n";
    }
    json << "  }\n}\n";
    return ok && json.good();
}

} // namespace uiart
