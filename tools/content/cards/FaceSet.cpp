/*
 * Draws the parts of a style's cards onto one sheet and composes whole cards from them. Pieces
 * lists the parts with name, size and drawing callback; MakeFaces places them, paints them and
 * fills in the layout; DrawFace then finds frames by name and paints them through PaintFrame. The
 * names tie these steps together, and one without a frame is skipped silently, so a renamed part
 * must be changed wherever its name is built. A card's index is suit * 13 + rank - 1.
 */
#include "FaceSet.h"

#include "Painter.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace cardart {

// The order defines the suit numbers. Odd ones must be the red suits, because DrawFace picks the
// rank's tint by suit % 2.
const char* const kSuitNames[4] = {"spade", "heart", "club", "diamond"};

namespace {

// The name becomes the key in the frame table and must be unique, or a later piece would take over
// the entry. draw receives the top-left corner of the frame on the sheet.
struct Piece {
    std::string name;
    int w, h;
    std::function<void(cairo_t*, double x, double y)> draw;
};

// A white sign on a rounded tile of the suit's colour.
void DrawSuitTile(cairo_t* cr, int suit, double x, double y, double size, Rgb colour)
{
    RoundedRect(cr, x + 1, y + 1, size - 2, size - 2, size * 0.2);
    SetRgb(cr, colour);
    cairo_fill(cr);
    const double inner = size * 0.70;
    // Centres the sign, then lowers it by 2% of the tile. For a tile of 34 the sign is 23.8 wide
    // and starts 5.1 from the left and 5.78 from the top.
    DrawSuit(cr, suit, x + (size - inner) / 2, y + (size - inner) / 2 + size * 0.02, inner, Rgb{1, 1, 1});
}

// The callbacks hold st by reference, so the style must outlive the returned pieces. Suit and rank
// are captured by value because the loop variables are gone when draw runs.
std::vector<Piece> Pieces(const FaceStyle& st)
{
    std::vector<Piece> pieces;
    for (int rank = 1; rank <= 13; ++rank)
        pieces.push_back({std::to_string(rank), st.rankW, st.rankH, [rank, &st](cairo_t* cr, double x, double y) {
                              DrawRank(cr, rank, x, y, st.rankW, st.rankH, st.rankFont, st.rankCap);
                          }});
    for (int suit = 0; suit < 4; ++suit)
        pieces.push_back(
            {std::string(kSuitNames[suit]) + "1", kCornerW, kCornerH, [suit, &st](cairo_t* cr, double x, double y) {
                 // The frame's top-left corner is the card's (-75, 105).
                 for (const Sign& sign : {st.beside, st.below}) {
                     // Turns a centre with y up into a top-left corner with y down. The large
                     // print sign {53, 80, 36} gets left = 53 + 75 - 18 = 110 and top = 105 - 80 -
                     // 18 = 7 within the frame.
                     double left = x + sign.x + kCardW / 2.0 - sign.size / 2;
                     double top = y + (kCardH / 2.0 - sign.y) - sign.size / 2;
                     if (st.suitTiles)
                         DrawSuitTile(cr, suit, left, top, sign.size, st.suitColours[suit]);
                     else
                         DrawSuit(cr, suit, left, top, sign.size, st.suitColours[suit]);
                 }
             }});
    for (int suit = 0; suit < 4; ++suit)
        pieces.push_back({kSuitNames[suit], st.bigSuit, st.bigSuit, [suit, &st](cairo_t* cr, double x, double y) {
                              // Drawn one pixel smaller on each side, which keeps soft edges
                              // inside the frame's clip.
                              DrawSuit(cr, suit, x + 1, y + 1, st.bigSuit - 2, st.suitColours[suit]);
                          }});
    for (int suit = 0; suit < 4; ++suit)
        pieces.push_back({std::string(kSuitNames[suit]) + "_1", st.aceSuit, st.aceSuit,
                          [suit, &st](cairo_t* cr, double x, double y) {
                              DrawAce(cr, suit, x, y, st.aceSuit, st.suitColours[suit]);
                          }});
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 11; rank <= 13; ++rank)
            pieces.push_back({std::string(kSuitNames[suit]) + "_" + std::to_string(rank), kCourtW, kCourtH,
                              [suit, rank, &st](cairo_t* cr, double x, double y) {
                                  DrawCourt(cr, suit, rank, x, y, kCourtW, kCourtH, st.suitColours[suit]);
                              }});
    // Stored at 100 x 140 and enlarged by kFaceScale when DrawFace paints it.
    pieces.push_back({"poker_back", kFaceW, kFaceH, [&st](cairo_t* cr, double x, double y) {
                          DrawBlankFace(cr, x, y, kFaceW, kFaceH, st.border, st.borderWidth);
                      }});
    return pieces;
}

} // namespace

FaceStyle ClassicStyle()
{
    FaceStyle st;
    st.file = "classic.json";
    return st;
}

FaceStyle LargePrintStyle()
{
    // As large as the corner strips allow: condensed digits let the rank grow
    // without "10" running out of the fan's strip.
    FaceStyle st;
    st.file = "large_print.json";
    st.rankFont = "DejaVu Sans Condensed";
    st.rankCap = 39;
    st.rankW = 48;
    st.beside = {53, 80, 36};
    st.below = {-50, 40, 31};
    st.bigSuit = 100;
    st.aceSuit = 112;
    st.suitColours[0] = st.suitColours[2] = Rgb{0, 0, 0};
    st.suitColours[1] = st.suitColours[3] = Rgb{0.80, 0.0, 0.0};
    st.border = Rgb{0.35, 0.35, 0.35};
    st.borderWidth = 1.6;
    // Ranks are tinted from the layout and signs are drawn from suitColours, so both need the same
    // values for a card's rank and signs to match.
    st.layout.red = st.suitColours[1];
    st.layout.black = st.suitColours[0];
    st.layout.bottomCenter = {0, -40};
    return st;
}

FaceStyle FourColourStyle()
{
    // The rank frames are shared by all suits and take only two tints, so the
    // ranks are one dark ink and the colour lives in the signs.
    FaceStyle st;
    st.file = "four_colour.json";
    st.suitColours[0] = Rgb{0.13, 0.13, 0.13};
    st.suitColours[1] = Rgb{0.80, 0.12, 0.12};
    st.suitColours[2] = Rgb{0.08, 0.50, 0.18};
    st.suitColours[3] = Rgb{0.10, 0.36, 0.78};
    st.suitTiles = true;
    st.beside = {53, 80, 34};
    st.below = {-50, 42, 30};
    st.layout.red = st.layout.black = Rgb{0.13, 0.13, 0.13};
    return st;
}

FaceSet MakeFaces(const FaceStyle& style)
{
    constexpr int kSheetW = 1024;
    constexpr int kPad = 2; // transparent gap so filtering never bleeds between frames
    std::vector<Piece> pieces = Pieces(style);

    FaceSet faces;
    faces.layout = style.layout;
    int x = kPad, y = kPad, shelf = 0;
    for (const Piece& p : pieces) {
        // Fills shelves from left to right. In large print the 13 ranks bring x to 652 and two
        // corner frames to 956; the third would need 956 + 150 + 2, more than 1024, and opens a
        // new shelf. A piece must fit into one row by itself, as it is not split or shrunk.
        if (x + p.w + kPad > kSheetW) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        faces.frames[p.name] = {x, y, p.w, p.h};
        x += p.w + kPad;
        shelf = std::max(shelf, p.h);
    }
    // The height is known only after the last piece is placed, which is why placing and painting
    // are separate passes.
    const int sheetH = y + shelf + kPad;

    faces.sheet.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetW, sheetH));
    cairo_t* cr = cairo_create(faces.sheet.get());
    for (const Piece& p : pieces) {
        const Frame& f = faces.frames[p.name];
        cairo_save(cr);
        // The clip keeps a drawing from spilling into neighbouring frames; cairo_restore lifts it
        // for the next piece.
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_clip(cr);
        p.draw(cr, f.x, f.y);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(faces.sheet.get());

    // Courts keep their distance of kCourtY - kCentreY = -2 from the style's own centre, so the
    // large print centre at -40 puts them at -42.
    const double courtY = style.layout.bottomCenter.y + (kCourtY - kCentreY);
    for (int suit = 0; suit < 4; ++suit) {
        // Aces and courts replace the plain centre sign. The king of hearts, for example, is index
        // 13 + 13 - 1 = 25 and uses "heart_13".
        faces.layout.specials[suit * 13] = {std::string(kSuitNames[suit]) + "_1", style.layout.bottomCenter};
        for (int rank = 11; rank <= 13; ++rank)
            faces.layout.specials[suit * 13 + rank - 1] = {std::string(kSuitNames[suit]) + "_" + std::to_string(rank),
                                                           {kCentreX, courtY}};
    }
    return faces;
}

namespace {

void PaintFrame(cairo_t* cr, const FaceSet& faces, const std::string& name, double cx, double cy, double scale,
                double frameScale, const Rgb* tint)
{
    auto it = faces.frames.find(name);
    if (it == faces.frames.end())
        return;
    const Frame& f = it->second;
    double k = scale * frameScale;
    cairo_save(cr);
    // (cx, cy) is the frame's centre on the target. The blank face at scale 1 has k = 1.5, so it
    // covers 150 x 210 and starts at cx - 75, cy - 105.
    cairo_translate(cr, cx - f.w * k / 2, cy - f.h * k / 2);
    cairo_scale(cr, k, k);
    // Without this clip the paint below would put the rest of the sheet around the frame.
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(faces.sheet.get());
    cairo_matrix_t m;
    // A pattern matrix maps target coordinates to sheet coordinates, so the offset is positive:
    // (0, 0) here reads the sheet at (f.x, f.y).
    cairo_matrix_init_translate(&m, f.x, f.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    if (tint) {
        // The sheet's ranks are white: multiplying by the tint is painting the
        // tint through their alpha.
        SetRgb(cr, *tint);
        cairo_mask(cr, pattern);
    } else {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

} // namespace

// Paints from back to front: blank face, centre picture, rank, corner signs. index must be 0 to
// 51, since index / 13 selects from the four suit names; 24 gives suit 1 and rank 12, the queen of
// hearts.
void DrawFace(cairo_t* cr, const FaceSet& faces, int index, double cx, double cy, double scale)
{
    const int suit = index / 13;
    const Layout& layout = faces.layout;
    // Layout positions have y up from the card's centre while cairo's y runs down, hence the
    // minus.
    auto at = [&](Position p, auto&& paint) { paint(cx + p.x * scale, cy - p.y * scale); };

    PaintFrame(cr, faces, "poker_back", cx, cy, scale, kFaceScale, nullptr);
    auto special = layout.specials.find(index);
    std::string centre = special != layout.specials.end() ? special->second.path : kSuitNames[suit];
    Position centrePos = special != layout.specials.end() ? special->second.pos : layout.bottomCenter;
    at(centrePos, [&](double x, double y) { PaintFrame(cr, faces, centre, x, y, scale, 1, nullptr); });
    const Rgb& tint = suit % 2 ? layout.red : layout.black;
    at(layout.leftTop,
       [&](double x, double y) { PaintFrame(cr, faces, std::to_string(index % 13 + 1), x, y, scale, 1, &tint); });
    // No tint here: the corner frame was drawn in its suit's colour, unlike the white ranks.
    at(layout.rightTop, [&](double x, double y) {
        PaintFrame(cr, faces, std::string(kSuitNames[suit]) + "1", x, y, scale, 1, nullptr);
    });
}

} // namespace cardart
