// Draws the help pages' illustrations.
//
//   make_help_art OUT_DIR      writes OUT_DIR/sprites/help_1.png ... help_6.png
#include "HelpScenes.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Renders pages 0 to kPages - 1 in turn and saves each as a PNG in the sprites folder, creating
// that folder and its parents if needed. The first failed write ends the run with code 1 and
// leaves earlier pictures in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_help_art OUT_DIR\n");
        return 2;
    }
    std::filesystem::path sprites = std::filesystem::path(argv[1]) / "sprites";
    std::filesystem::create_directories(sprites);
    for (int page = 0; page < helpart::kPages; ++page) {
        helpart::Surface s = helpart::DrawPage(page);
        // Pages count from 0 but file names from 1, so page 0 becomes help_1.png.
        std::filesystem::path path = sprites / ("help_" + std::to_string(page + 1) + ".png");
        if (cairo_surface_write_to_png(s.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_help_art: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
