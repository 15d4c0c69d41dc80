#pragma once
// A card face set as the art tool holds it: the sheet, its frames and the
// layout, the same content a face package carries.
#include "ArtStyle.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

namespace cardart {

struct Frame {
    int x = 0, y = 0, w = 0, h = 0; // sheet pixels from the top-left
};

struct Position {
    double x = 0, y = 0; // card units from the centre, y up
};

struct Special {
    std::string path;
    Position pos;
};

struct Layout {
    Rgb red = kRed;
    Rgb black = kBlack;
    Position leftTop{kRankX, kRankY};
    Position rightTop{kCornerX, kCornerY}; // the corner frame with both signs
    Position bottomCenter{kCentreX, kCentreY};
    std::map<int, Special> specials; // by card index
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct FaceSet {
    Surface sheet;
    std::map<std::string, Frame> frames;
    Layout layout;
};

extern const char* const kSuitNames[4]; // "spade", "heart", "club", "diamond"

// What sets one face set apart from another.
struct FaceStyle {
    std::string file; // the package's name under theme/cardfront/
    const char* rankFont = "DejaVu Sans";
    double rankCap = kRankCap;
    int rankW = kRankW, rankH = kRankH;
    Sign beside = kSignBeside, below = kSignBelow; // the corner signs
    int bigSuit = kBigSuit, aceSuit = kAceSuit;
    Rgb suitColours[4] = {kBlack, kRed, kBlack, kRed};
    // The corner signs as white signs on tiles of the suit's colour, which
    // carry the colour even where a sign itself is small.
    bool suitTiles = false;
    Rgb border = kBorderGrey;
    double borderWidth = 1;
    Layout layout;
};

// Classic; large print (big corner ranks and signs); four colours (spades
// black, hearts red, clubs green, diamonds blue).
FaceStyle ClassicStyle();
FaceStyle LargePrintStyle();
FaceStyle FourColourStyle();

// A face set: ranks, suit signs, centre pictures, aces and court pictures,
// and the blank face, packed into one sheet.
FaceSet MakeFaces(const FaceStyle& style);

// Draws card `index` (0..51) face up, centred on (cx, cy) in the context's
// pixels, `scale` pixels per card unit, composed as the game composes it.
void DrawFace(cairo_t* cr, const FaceSet& faces, int index, double cx, double cy, double scale);

} // namespace cardart
