// Draws the interface's shared pictures: the start screen's table felt and an
// atlas of rounded panels and buttons with nine-slice borders.
//
//   make_ui_art OUT_DIR     writes OUT_DIR/sprites/{bg_start.png, ui.png, ui.json}
#include "CairoPixels.h"
#include "CairoShapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using contentart::RoundedRect;

// A deterministic hash noise, so the felt has grain without a random seed.
double Grain(int x, int y)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

bool WriteFelt(const std::filesystem::path& path, int w, int h)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    contentart::PaintRadial(cr, w * 0.5, h * 0.42, w * 0.05, w * 0.5, h * 0.5, h * 0.75,
                            {{0, 0.15, 0.52, 0.32}, {0.6, 0.08, 0.38, 0.22}, {1, 0.03, 0.20, 0.12}});
    contentart::AddNoise(s, [](int x, int y) { return (Grain(x, y) - 0.5) * 10; });
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return ok;
}

struct Entry {
    std::string name;
    int x, y, w, h, border;
};

// White shapes: the interface tints them with the image colour.
void DrawPanel(cairo_t* cr, const Entry& e, double radius, bool outlined)
{
    RoundedRect(cr, e.x + 2, e.y + 2, e.w - 4, e.h - 4, radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (outlined) {
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void DrawButton(cairo_t* cr, const Entry& e, double radius)
{
    // A soft top light and a darker lip at the bottom, so the tint reads as a raised key.
    RoundedRect(cr, e.x + 2, e.y + 6, e.w - 4, e.h - 8, radius);
    cairo_set_source_rgba(cr, 0.62, 0.62, 0.62, 1);
    cairo_fill(cr);
    RoundedRect(cr, e.x + 2, e.y + 2, e.w - 4, e.h - 10, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y, 0, e.y + e.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.86, 0.86);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A soft ring of light around a card: strokes of falling strength outwards,
// a bright thin line where the card's edge will be. White: tinted by the image.
void DrawGlow(cairo_t* cr, const Entry& e)
{
    const double inset = 15; // the card sits this far inside the glow
    for (int i = 12; i >= 0; --i) {
        double grow = i * 1.1;
        RoundedRect(cr, e.x + inset - grow, e.y + inset - grow, e.w - 2 * (inset - grow), e.h - 2 * (inset - grow),
                    14 + grow);
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * std::pow(1 - i / 13.0, 2));
        cairo_stroke(cr);
    }
    RoundedRect(cr, e.x + inset, e.y + inset, e.w - 2 * inset, e.h - 2 * inset, 14);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
}

void DrawCircle(cairo_t* cr, const Entry& e)
{
    cairo_arc(cr, e.x + e.w / 2.0, e.y + e.h / 2.0, e.w / 2.0 - 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

bool WriteAtlas(const std::filesystem::path& dir)
{
    const int size = 512;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    std::vector<Entry> entries = {
        {"round_panel", 0, 0, 128, 128, 48},
        {"round_button", 128, 0, 128, 128, 52},
        {"round_outline", 256, 0, 128, 128, 48},
        {"circle", 384, 0, 128, 128, 0},
        {"pill", 0, 128, 256, 96, 46},
        {"white", 256, 128, 16, 16, 0},
        {"hint_guang", 0, 240, 180, 240, 60},
    };
    DrawPanel(cr, entries[0], 40, false);
    DrawButton(cr, entries[1], 44);
    DrawPanel(cr, entries[2], 40, true);
    DrawCircle(cr, entries[3]);
    DrawButton(cr, entries[4], 44);
    cairo_rectangle(cr, entries[5].x, entries[5].y, entries[5].w, entries[5].h);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    DrawGlow(cr, entries[6]);
    bool ok = cairo_surface_write_to_png(s, (dir / "ui.png").c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(s);

    std::ofstream json(dir / "ui.json");
    json << "{\n  \"texture\": \"ui.png\",\n  \"sprites\": {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        auto& e = entries[i];
        json << "    \"" << e.name << "\": {\"rect\": [" << e.x << ", " << e.y << ", " << e.w << ", " << e.h << "]";
        if (e.border > 0)
            json << ", \"border\": [" << e.border << ", " << e.border << ", " << e.border << ", " << e.border << "]";
        json << "}" << (i + 1 < entries.size() ? "," : "") << "\n";
    }
    json << "  }\n}\n";
    return ok && json.good();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ui_art OUT_DIR\n");
        return 2;
    }
    std::filesystem::path sprites = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(sprites);
    if (!WriteFelt(sprites / "bg_start.png", 540, 960) || !WriteAtlas(sprites)) {
        std::fprintf(stderr, "make_ui_art: cannot write into %s\n", sprites.c_str());
        return 1;
    }
    return 0;
}
