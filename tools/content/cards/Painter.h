#pragma once
// Drawing pieces of the card art, each into a box of the current cairo
// context (x, y the box's top-left corner, cairo's y down).
#include "ArtStyle.h"

#include <cairo.h>

#include <string>

#include "CairoShapes.h"

namespace cardart {

// Fonts drawn the same on every machine: grey anti-aliasing, no hinting.
void UseFont(cairo_t* cr, const char* family, cairo_font_weight_t weight);

using contentart::RoundedRect;

// Suit 0 spade, 1 heart, 2 club, 3 diamond; fills the path, in its colour.
void SuitPath(cairo_t* cr, int suit, double x, double y, double size);
void DrawSuit(cairo_t* cr, int suit, double x, double y, double size);
void DrawSuit(cairo_t* cr, int suit, double x, double y, double size, Rgb colour);

// "A", "2".."10", "J", "Q", "K".
std::string RankText(int rank);
// The corner rank in white (the game tints it), centred in the box, digits
// `cap` high; wide texts are narrowed to fit.
void DrawRank(cairo_t* cr, int rank, double x, double y, double w, double h, const char* font = "DejaVu Sans",
              double cap = kRankCap);

// The blank face: white, rounded, with a thin border.
void DrawBlankFace(cairo_t* cr, double x, double y, double w, double h, Rgb border = kBorderGrey,
                   double borderWidth = 1);

// The picture in the middle of a jack, queen or king.
void DrawCourt(cairo_t* cr, int suit, int rank, double x, double y, double w, double h, Rgb colour);
// An ace's centre: a large sign in a thin ring.
void DrawAce(cairo_t* cr, int suit, double x, double y, double size, Rgb colour);

} // namespace cardart
