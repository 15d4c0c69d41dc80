// Draws the card art into a content folder:
//
//   make_card_art OUT_DIR [--contact DIR]
//
//   OUT_DIR/theme/cardfront/classic.json        the card face package
//   OUT_DIR/theme/cardbackground/blue.png       the card back
//   OUT_DIR/theme/background/felt.jpg           the table background
//   OUT_DIR/theme/background/felt_small.jpg     its reduced copy (a third)
//   OUT_DIR/sprites/{dk,dk_kong,reflop_on,reflop_off}.png
//
// --contact also writes card_contact.png (cards at the game's size) and
// card_contact_phone.png (75 pixels wide) into DIR, read back from the
// package just written. The output is the same on every run.
#include "ContactSheet.h"
#include "FacePackage.h"
#include "TableArt.h"

#include <algorithm>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace cardart;

namespace {

bool Check(bool ok, const fs::path& path)
{
    if (!ok)
        std::fprintf(stderr, "make_card_art: cannot write %s\n", path.c_str());
    return ok;
}

Surface ReadPng(const fs::path& path)
{
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return s;
}

bool WriteContact(const fs::path& out, const fs::path& dir, cairo_surface_t* table)
{
    auto faces = ReadPackage(out / "theme/cardfront/classic.json");
    Surface back = ReadPng(out / "theme/cardbackground/blue.png");
    std::vector<Surface> markers;
    for (const char* name : {"dk", "dk_kong", "reflop_on", "reflop_off"})
        markers.push_back(ReadPng(out / "sprites" / (std::string(name) + ".png")));
    ContactArt art{back.get(), table, {}};
    for (const Surface& m : markers)
        art.markers.push_back(m.get());
    if (!faces || !back || std::find(art.markers.begin(), art.markers.end(), nullptr) != art.markers.end()) {
        std::fprintf(stderr, "make_card_art: cannot read the art back\n");
        return false;
    }
    Surface full = MakeContactSheet(*faces, art, 1.0);
    Surface phone = MakeContactSheet(*faces, art, 0.5);
    return Check(WritePng(full.get(), dir / "card_contact.png"), dir / "card_contact.png") &&
           Check(WritePng(phone.get(), dir / "card_contact_phone.png"), dir / "card_contact_phone.png");
}

bool Run(const fs::path& out, const char* contactDir)
{
    FaceSet faces = MakeClassicFaces();
    Surface thumbnail = MakeThumbnail(faces);
    Surface back = MakeCardBack();
    Surface table = MakeTableBackground();
    Surface tableSmall = Reduced(table.get(), 3);

    bool ok = true;
    auto put = [&](bool written, const fs::path& path) { ok = Check(written, path) && ok; };
    put(WritePackage(out / "theme/cardfront/classic.json", faces, thumbnail.get()), out / "theme/cardfront/classic.json");
    put(WritePng(back.get(), out / "theme/cardbackground/blue.png"), out / "theme/cardbackground/blue.png");
    put(WriteJpeg(table.get(), out / "theme/background/felt.jpg", 90), out / "theme/background/felt.jpg");
    put(WriteJpeg(tableSmall.get(), out / "theme/background/felt_small.jpg", 90), out / "theme/background/felt_small.jpg");
    put(WritePng(MakeEmptyPlace("A").get(), out / "sprites/dk.png"), out / "sprites/dk.png");
    put(WritePng(MakeEmptyPlace("K").get(), out / "sprites/dk_kong.png"), out / "sprites/dk_kong.png");
    put(WritePng(MakeRecycle(true).get(), out / "sprites/reflop_on.png"), out / "sprites/reflop_on.png");
    put(WritePng(MakeRecycle(false).get(), out / "sprites/reflop_off.png"), out / "sprites/reflop_off.png");
    if (ok && contactDir)
        ok = WriteContact(out, contactDir, table.get());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact")) {
        std::fprintf(stderr, "usage: make_card_art OUT_DIR [--contact DIR]\n");
        return 2;
    }
    bool ok = Run(argv[1], argc == 4 ? argv[3] : nullptr);
    // Every surface is gone now; releasing the font caches lets the leak
    // checker of a sanitizer build see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
