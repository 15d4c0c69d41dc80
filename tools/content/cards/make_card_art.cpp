// Draws the card face sets and the table's markers:
//
//   make_card_art OUT_DIR SERVER_DIR [--contact DIR]
//
//   SERVER_DIR/theme/cardfront/{classic,large_print,four_colour}.json   the face packages
//   OUT_DIR/sprites/{dk,dk_kong,reflop_on,reflop_off}.png
//
// The content server serves SERVER_DIR; the theme catalogue's shipped
// entries are copied from there into the app (tools/content/theme_art).
// --contact also writes NAME_contact.png (cards at the game's size) and
// NAME_contact_phone.png (75 pixels wide) for each face set into DIR, read
// back from the package just written. The output is the same on every run.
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

bool WriteContact(const fs::path& package, const fs::path& out, const fs::path& dir, const std::string& stem)
{
    auto faces = ReadPackage(package);
    std::vector<Surface> markers;
    for (const char* name : {"dk", "dk_kong", "reflop_on", "reflop_off"})
        markers.push_back(ReadPng(out / "sprites" / (std::string(name) + ".png")));
    ContactArt art;
    for (const Surface& m : markers)
        art.markers.push_back(m.get());
    if (!faces || std::find(art.markers.begin(), art.markers.end(), nullptr) != art.markers.end()) {
        std::fprintf(stderr, "make_card_art: cannot read the art back\n");
        return false;
    }
    Surface full = MakeContactSheet(*faces, art, 1.0);
    Surface phone = MakeContactSheet(*faces, art, 0.5);
    const fs::path fullPath = dir / (stem + "_contact.png"), phonePath = dir / (stem + "_contact_phone.png");
    return Check(WritePng(full.get(), fullPath), fullPath) && Check(WritePng(phone.get(), phonePath), phonePath);
}

bool Run(const fs::path& out, const fs::path& server, const char* contactDir)
{
    bool ok = true;
    auto put = [&](bool written, const fs::path& path) { ok = Check(written, path) && ok; };
    put(WritePng(MakeEmptyPlace("A").get(), out / "sprites/dk.png"), out / "sprites/dk.png");
    put(WritePng(MakeEmptyPlace("K").get(), out / "sprites/dk_kong.png"), out / "sprites/dk_kong.png");
    put(WritePng(MakeRecycle(true).get(), out / "sprites/reflop_on.png"), out / "sprites/reflop_on.png");
    put(WritePng(MakeRecycle(false).get(), out / "sprites/reflop_off.png"), out / "sprites/reflop_off.png");
    for (const FaceStyle& style : {ClassicStyle(), LargePrintStyle(), FourColourStyle()}) {
        FaceSet faces = MakeFaces(style);
        Surface thumbnail = MakeThumbnail(faces);
        const fs::path package = server / "theme/cardfront" / style.file;
        put(WritePackage(package, faces, thumbnail.get()), package);
        if (ok && contactDir)
            ok = WriteContact(package, out, contactDir, fs::path(style.file).stem());
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--contact")) {
        std::fprintf(stderr, "usage: make_card_art OUT_DIR SERVER_DIR [--contact DIR]\n");
        return 2;
    }
    bool ok = Run(argv[1], argv[2], argc == 5 ? argv[4] : nullptr);
    // Every surface is gone now; releasing the font caches lets the leak
    // checker of a sanitizer build see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
