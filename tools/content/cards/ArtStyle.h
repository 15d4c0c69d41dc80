#pragma once
// Colours and sizes shared by the card art. Card units: a card is 150 x 210,
// y up from its centre; one sheet pixel is one unit except the blank face,
// which the game draws 1.5 times larger.
#include <cairo.h>

namespace cardart {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kRed{198 / 255.0, 40 / 255.0, 40 / 255.0};  // #c62828
constexpr Rgb kBlack{33 / 255.0, 33 / 255.0, 33 / 255.0}; // #212121
constexpr Rgb kGold{0.86, 0.64, 0.16};
constexpr Rgb kGoldDark{0.55, 0.38, 0.05};
constexpr Rgb kSteel{0.80, 0.83, 0.87};
constexpr Rgb kBorderGrey{0.70, 0.70, 0.70};

constexpr int kCardW = 150, kCardH = 210;
constexpr int kFaceW = 100, kFaceH = 140; // blank face in sheet pixels
constexpr double kFaceScale = 1.5;

constexpr int kRankW = 46, kRankH = 44;     // corner rank frames
constexpr double kRankCap = 36;             // ink height of the digits
constexpr int kBigSuit = 84;                // centre sign of the number cards
constexpr int kAceSuit = 104;               // centre sign of the aces
constexpr int kCourtW = 122, kCourtH = 124; // court pictures

// Positions from the card's centre, y up.
//
// The corner index must read in the narrowest strips the table shows of a
// covered card: the top 46 units of a squeezed tableau card (the game's
// readable step) and the left 50 units of a waste card under the fan's next
// one. So the rank sits in the top-left corner inside both, with one suit
// sign beside it (read in the top strip) and one below it (read in the left
// strip); both signs share the corner frame, which spans the card's width.
constexpr double kReadableTop = 105 - 46; // a squeezed card shows y from here up
constexpr double kFanRight = -75 + 50;    // a fanned waste card shows x up to here
constexpr double kRankX = -50, kRankY = 82;
constexpr int kCornerW = 150, kCornerH = 80;
constexpr double kCornerX = 0, kCornerY = 105 - kCornerH / 2.0;
constexpr double kCentreX = 0, kCentreY = -38;
constexpr double kCourtY = -40;

// A corner sign by its centre and side, in card units.
struct Sign {
    double x, y, size;
};
constexpr Sign kSignBeside{54, 80, 32};
constexpr Sign kSignBelow{-50, 42.5, 29};

inline void SetRgb(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

inline Rgb SuitColour(int suit) { return suit % 2 ? kRed : kBlack; }

} // namespace cardart
