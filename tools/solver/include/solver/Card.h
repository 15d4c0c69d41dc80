#pragma once
// Card index helpers: suit = index / 13 (spade, heart, club, diamond), rank = index % 13 + 1.
#include <array>
#include <cstdint>

namespace solver {

constexpr int kCardCount = 52;
constexpr int kPileCount = 7;
constexpr int kStockSize = 24;
constexpr int kWasteStack = 4;
constexpr int kStockStack = 5;
constexpr int kFirstPileStack = 6;

// Looked up rather than divided: the search asks for them in its inner loops.
struct CardFacts {
    std::array<std::uint8_t, kCardCount> suit{};
    std::array<std::uint8_t, kCardCount> rank{};
    constexpr CardFacts()
    {
        for (int c = 0; c < kCardCount; ++c) {
            suit[c] = static_cast<std::uint8_t>(c / 13);
            rank[c] = static_cast<std::uint8_t>(c % 13 + 1);
        }
    }
};
inline constexpr CardFacts kCardFacts;

constexpr int SuitOf(int card) { return kCardFacts.suit[card]; }
constexpr int RankOf(int card) { return kCardFacts.rank[card]; }
constexpr bool IsRed(int card) { return (SuitOf(card) & 1) != 0; }
constexpr int CardOf(int suit, int rank) { return suit * 13 + rank - 1; }
// True when `upper` may lie on `lower` in a tableau pile.
constexpr bool FitsOnPile(int upper, int lower)
{
    return RankOf(upper) + 1 == RankOf(lower) && IsRed(upper) != IsRed(lower);
}

} // namespace solver
