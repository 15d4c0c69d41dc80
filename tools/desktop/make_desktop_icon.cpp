// Draws the desktop icon from the game's own card art: the ace of spades
// fanned over a card back on a tile of the table's felt.
//
//   make_desktop_icon OUT_DIR NAME     writes OUT_DIR/hicolor/SxS/apps/NAME.png for each size
//   make_desktop_icon --sheet FILE.png every size side by side, to look over
#include "CairoShapes.h"
#include "CardBacks.h"
#include "FaceSet.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr double kUnit = 512; // drawn in a 512 box, scaled to each size

void Felt(cairo_t* cr)
{
    contentart::RoundedRect(cr, 16, 16, kUnit - 32, kUnit - 32, 96);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    contentart::PaintRadial(cr, kUnit * 0.5, kUnit * 0.4, 20, kUnit * 0.5, kUnit * 0.5, kUnit * 0.62,
                            {{0, 0.15, 0.52, 0.32}, {0.7, 0.08, 0.38, 0.22}, {1, 0.04, 0.24, 0.14}});
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// A card of cardart's size centred at (cx, cy), turned by `degrees`.
template <typename Paint> void Card(cairo_t* cr, double cx, double cy, double degrees, double scale, Paint paint)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    const double w = cardart::kCardW * scale, h = cardart::kCardH * scale;
    contentart::RoundedRect(cr, -w / 2 + 6, -h / 2 + 10, w, h, 14 * scale);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
    cairo_fill(cr);
    paint(w, h);
    cairo_restore(cr);
}

void DrawIcon(cairo_t* cr, int size)
{
    static const cardart::FaceSet faces = cardart::MakeFaces(cardart::ClassicStyle());
    static const themeart::Surface back = themeart::CardBacks().front().make();
    cairo_save(cr);
    cairo_scale(cr, size / kUnit, size / kUnit);
    Felt(cr);
    // Small icons show one large card: two would be a blur at 16 pixels.
    const bool small = size <= 32;
    const double scale = small ? 2.0 : 1.62;
    if (!small) {
        Card(cr, 206, 262, -14, scale, [&](double w, double h) {
            cairo_surface_t* s = back.get();
            cairo_save(cr);
            cairo_translate(cr, -w / 2, -h / 2);
            cairo_scale(cr, w / cairo_image_surface_get_width(s), h / cairo_image_surface_get_height(s));
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        });
    }
    Card(cr, small ? 256 : 300, small ? 256 : 254, small ? 0 : 10, scale,
         [&](double, double) { cardart::DrawFace(cr, faces, 0, 0, 0, scale); });
    cairo_restore(cr);
}

bool Write(cairo_surface_t* s, const std::filesystem::path& path)
{
    if (cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS)
        return true;
    std::fprintf(stderr, "make_desktop_icon: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--sheet") {
        int width = 0;
        for (int size : kSizes)
            width += size + 16;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 512 + 32);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_paint(cr);
        double x = 8;
        for (int size : kSizes) {
            cairo_save(cr);
            cairo_translate(cr, x, 16);
            DrawIcon(cr, size);
            cairo_restore(cr);
            x += size + 16;
        }
        cairo_destroy(cr);
        bool ok = Write(sheet, argv[2]);
        cairo_surface_destroy(sheet);
        return ok ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_desktop_icon OUT_DIR NAME | --sheet FILE.png\n");
        return 2;
    }
    for (int size : kSizes) {
        auto dir =
            std::filesystem::path(argv[1]) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        DrawIcon(cr, size);
        cairo_destroy(cr);
        bool ok = Write(s, dir / (std::string(argv[2]) + ".png"));
        cairo_surface_destroy(s);
        if (!ok)
            return 1;
    }
    return 0;
}
