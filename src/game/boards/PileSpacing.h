#pragma once
// How far apart the cards of a tableau pile lie. At rest a card lies 25 units
// below a face-down card and 73 below a face-up one; a pile that would reach
// past the room it has (the bottom bar, the finish button) closes up, its
// face-down steps first, then its face-up steps, but never so far that the
// corner index of a covered face-up card stops showing.
//
//   PileSteps steps = PileSpacing::Fit(onFaceDown, onFaceUp, room);
//   card->SetLocalPosition({0, -(below->isFace ? steps.faceUp : steps.faceDown)});
#include "game/helpers/GameHelper.h"

struct PileSteps {
    float faceDown; // the step below a face-down card, in card units
    float faceUp;   // the step below a face-up card
};

namespace PileSpacing {

constexpr float kFaceDownStep = -GameHelper::Move_Region_Vertical_Beimian_Offset;
constexpr float kFaceUpStep = -GameHelper::Move_Region_Vertical_Offset;
// Enough of a face-down card to count the pile's hidden cards by.
constexpr float kFaceDownMinStep = 10;
// The top strip of a covered face-up card that every face set's corner index
// (the rank with a suit sign beside it) fits into.
constexpr float kReadableFaceUpStep = 46;

// The steps for a pile with `onFaceDown` cards lying on face-down cards and
// `onFaceUp` on face-up cards, whose steps together may take `room` units.
PileSteps Fit(int onFaceDown, int onFaceUp, float room);

} // namespace PileSpacing
