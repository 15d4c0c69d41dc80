#pragma once
// Draws a card's face from the face set in use into the card's four picture
// slots. The card object (Poker) calls it with its own slots:
//
//   SetFace_Texture(PokerFaceImages::Find(*card), index);   // face up
//   SetBlack_Texture(PokerFaceImages::Find(*card), back);   // face down
//
// With no set in use, or one whose sheet could not be read, the built-in
// faces are drawn instead (one log line). A frame the set lacks leaves its
// slot empty.
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

// The card template's image parts.
struct PokerFaceImages {
    engine::Image* number_image = nullptr;     // corner rank, tinted red or black
    engine::Image* small_suit_image = nullptr; // corner suit sign
    engine::Image* big_suit_image = nullptr;   // centre picture
    engine::Image* background_image = nullptr; // the card's base: blank face or back

    // The children of `card` named after the fields; background_image falls
    // back to the card's own Image when it has no such child.
    static PokerFaceImages Find(const engine::GameObject& card);
};

void SetFace_Texture(const PokerFaceImages& images, int index);
