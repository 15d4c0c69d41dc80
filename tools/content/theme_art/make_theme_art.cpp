// Draws the table backgrounds and card backs, and ships the catalogue's
// first entries with the app:
//
//   make_theme_art art SERVER_DIR [--contact FILE.png]
//       SERVER_DIR/theme/background/NAME.EXT and NAME_small.EXT (a third of each side)
//       SERVER_DIR/theme/cardbackground/NAME.png
//       --contact: every background and back on one sheet, for looking at
//   make_theme_art ship SHIPPED_CATALOGUE SERVER_CATALOGUE SERVER_DIR FILES_DIR
//       checks the two catalogues against each other and the art, and copies
//       the shipped entries from SERVER_DIR into FILES_DIR
//
// The content server serves SERVER_DIR; FILES_DIR is the app's packaged-files
// folder. The output is the same on every run.
#include "Backgrounds.h"
#include "CardBacks.h"
#include "Catalogue.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace fs = std::filesystem;
using namespace themeart;

namespace {

bool Put(bool written, const fs::path& path)
{
    if (!written)
        std::fprintf(stderr, "make_theme_art: cannot write %s\n", path.c_str());
    return written;
}

bool WritePicture(cairo_surface_t* s, const fs::path& path)
{
    return Put(path.extension() == ".png" ? WritePng(s, path) : WriteJpeg(s, path, 88), path);
}

bool Art(const fs::path& serverDir, const char* contact)
{
    bool ok = true;
    std::vector<Surface> smalls, backs;
    for (const Background& b : Backgrounds()) {
        Surface full = b.make();
        Surface small = Reduced(full.get(), 3);
        const fs::path path = serverDir / "theme/background" / b.file;
        ok = WritePicture(full.get(), path) && ok;
        ok = WritePicture(small.get(), serverDir / SmallName("theme/background/" + b.file)) && ok;
        smalls.push_back(std::move(small));
    }
    for (const CardBack& b : CardBacks()) {
        Surface back = b.make();
        ok = WritePicture(back.get(), serverDir / "theme/cardbackground" / b.file) && ok;
        backs.push_back(std::move(back));
    }
    if (!contact || !ok)
        return ok;

    // Backgrounds in a row at a third, the backs below them at full size.
    const int gap = 16, smallW = kTableW / 3, smallH = kTableH / 3;
    const int width = std::max(gap + static_cast<int>(smalls.size()) * (smallW + gap), gap + 8 * (2 * kBackW + gap));
    const int height = gap + smallH + gap + 2 * kBackH + gap;
    Surface sheet = NewSurface(width, height);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    for (size_t i = 0; i < smalls.size(); ++i) {
        cairo_set_source_surface(cr, smalls[i].get(), gap + i * (smallW + gap), gap);
        cairo_paint(cr);
    }
    for (size_t i = 0; i < backs.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, gap + i * (2 * kBackW + gap), gap + smallH + gap);
        cairo_scale(cr, 2, 2); // twice the size, to see the detail
        cairo_set_source_surface(cr, backs[i].get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return Put(WritePng(sheet.get(), contact), contact);
}

bool ShipFiles(const fs::path& shippedCatalogue, const fs::path& serverCatalogue, const fs::path& serverDir,
               const fs::path& filesDir)
{
    auto shipped = ReadCatalogue(shippedCatalogue);
    auto server = ReadCatalogue(serverCatalogue);
    return shipped && server && Ship(*shipped, *server, serverDir, filesDir);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    bool ok = false;
    if (mode == "art" && (argc == 3 || (argc == 5 && std::string(argv[3]) == "--contact")))
        ok = Art(argv[2], argc == 5 ? argv[4] : nullptr);
    else if (mode == "ship" && argc == 6)
        ok = ShipFiles(argv[2], argv[3], argv[4], argv[5]);
    else {
        std::fprintf(stderr, "usage: make_theme_art art SERVER_DIR [--contact FILE.png]\n"
                             "       make_theme_art ship SHIPPED_CATALOGUE SERVER_CATALOGUE SERVER_DIR FILES_DIR\n");
        return 2;
    }
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
