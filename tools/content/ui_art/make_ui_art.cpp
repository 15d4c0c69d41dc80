// Draws the interface's shared pictures: the start screen's table felt, the
// settings' switch, the calendar's crowns, the booster's wand, and an atlas of white shapes and
// pictograms (nine-slice borders in its json) that the interface tints.
//
//   make_ui_art OUT_DIR             writes OUT_DIR/sprites/{bg_start.png, switch_open.png,
//                                   switch_close.png, crown.png, crown_1.png, magic_wand.png,
//                                   magic_sparkle.png, magic_glow.png, ui.png, ui.json}
//   make_ui_art --sheet FILE.png    a contact sheet of all of it, to look over
#include "CairoPixels.h"
#include "CairoShapes.h"
#include "ContactSheet.h"
#include "Crowns.h"
#include "Switches.h"
#include "UiAtlas.h"
#include "Wand.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// A deterministic hash noise, so the felt has grain without a random seed.
double Grain(int x, int y)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

bool WriteFelt(const std::filesystem::path& path, int w, int h)
{
    uiart::SurfacePtr s = uiart::NewSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    contentart::PaintRadial(cr, w * 0.5, h * 0.42, w * 0.05, w * 0.5, h * 0.5, h * 0.75,
                            {{0, 0.15, 0.52, 0.32}, {0.6, 0.08, 0.38, 0.22}, {1, 0.03, 0.20, 0.12}});
    contentart::AddNoise(s.get(), [](int x, int y) { return (Grain(x, y) - 0.5) * 10; });
    cairo_destroy(cr);
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteSwitch(const std::filesystem::path& path, uiart::SwitchState state)
{
    uiart::SurfacePtr s = uiart::DrawSwitch(state);
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WritePng(const std::filesystem::path& path, const uiart::SurfacePtr& s)
{
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteCrown(const std::filesystem::path& path, uiart::CrownMetal metal)
{
    uiart::SurfacePtr s = uiart::DrawCrown(metal);
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--sheet") == 0) {
        if (!uiart::WriteContactSheet(uiart::DrawAtlas(), argv[2])) {
            std::fprintf(stderr, "make_ui_art: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ui_art OUT_DIR | make_ui_art --sheet FILE.png\n");
        return 2;
    }
    std::filesystem::path sprites = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(sprites);
    if (!WriteFelt(sprites / "bg_start.png", 540, 960) ||
        !WriteSwitch(sprites / "switch_open.png", uiart::SwitchState::On) ||
        !WriteSwitch(sprites / "switch_close.png", uiart::SwitchState::Off) ||
        !WriteCrown(sprites / "crown.png", uiart::CrownMetal::Gold) ||
        !WriteCrown(sprites / "crown_1.png", uiart::CrownMetal::Pewter) ||
        !WritePng(sprites / "magic_wand.png", uiart::DrawWand()) ||
        !WritePng(sprites / "magic_sparkle.png", uiart::DrawSparkle()) ||
        !WritePng(sprites / "magic_glow.png", uiart::DrawMagicGlow()) ||
        !uiart::WriteAtlas(uiart::DrawAtlas(), sprites)) {
        std::fprintf(stderr, "make_ui_art: cannot write into %s\n", sprites.c_str());
        return 1;
    }
    return 0;
}
