#pragma once
// Colours and sizes shared by the card art. Card units: a card is 150 x 210,
// y up from its centre; one sheet pixel is one unit except the blank face,
// which the game draws 1.5 times larger.
#include <cairo.h>

namespace cardart {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kRed{198 / 255.0, 40 / 255.0, 40 / 255.0};    // #c62828
constexpr Rgb kBlack{33 / 255.0, 33 / 255.0, 33 / 255.0};   // #212121
constexpr Rgb kGold{0.86, 0.64, 0.16};
constexpr Rgb kGoldDark{0.55, 0.38, 0.05};
constexpr Rgb kSteel{0.80, 0.83, 0.87};
constexpr Rgb kBorderGrey{0.70, 0.70, 0.70};

constexpr int kCardW = 150, kCardH = 210;
constexpr int kFaceW = 100, kFaceH = 140;     // blank face in sheet pixels
constexpr double kFaceScale = 1.5;

constexpr int kRankW = 72, kRankH = 62;       // corner rank frames
constexpr double kRankCap = 52;               // ink height of the digits
constexpr int kSmallSuit = 44;                // corner suit sign
constexpr int kBigSuit = 84;                  // centre sign of the number cards
constexpr int kAceSuit = 104;                 // centre sign of the aces
constexpr int kCourtW = 122, kCourtH = 128;   // court pictures

// Positions from the card's centre, y up. The corner pieces sit in the top
// 73 units, the part of a card that stays visible under the next card of a
// tableau pile.
constexpr double kRankX = -29, kRankY = 68;
constexpr double kSuitX = 43, kSuitY = 68;
constexpr double kCentreX = 0, kCentreY = -38;
constexpr double kCourtY = -36;

inline void SetRgb(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

inline Rgb SuitColour(int suit) { return suit % 2 ? kRed : kBlack; }

} // namespace cardart
