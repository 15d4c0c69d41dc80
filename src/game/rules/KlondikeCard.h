#pragma once
// A card's identity, 0 to 51: suit = index / 13 in the order of PokerSuit,
// rank = index % 13 + 1 (1 ace, 11 jack, 12 queen, 13 king).
//
//   KlondikeCard::Rank(51);                      // 13, the diamond king
//   KlondikeCard::DiffersInColour(0, 14);        // spade ace, heart two: true
#include "game/datas/GameEnums.h"

class KlondikeCard {
public:
    static constexpr int kCount = 52;
    // "No card" wherever a card slot or card index is expected.
    static constexpr int kNone = 52;
    static constexpr int kAce = 1;
    static constexpr int kKing = 13;

    static constexpr bool IsCard(int index) { return index >= 0 && index < kCount; }
    static constexpr PokerSuit Suit(int index) { return static_cast<PokerSuit>(index / 13); }
    static constexpr int Rank(int index) { return index % 13 + 1; }
    static constexpr bool IsRed(int index) { return (index / 13) % 2 == 1; }
    static constexpr bool DiffersInColour(int a, int b) { return IsRed(a) != IsRed(b); }
    static constexpr int Of(PokerSuit suit, int rank) { return static_cast<int>(suit) * 13 + rank - 1; }
};
