#pragma once
// Card index helpers: suit = index / 13 (spade, heart, club, diamond), rank = index % 13 + 1.
#include <cstdint>

namespace solver {

constexpr int kCardCount = 52;
constexpr int kPileCount = 7;
constexpr int kStockSize = 24;
constexpr int kWasteStack = 4;
constexpr int kStockStack = 5;
constexpr int kFirstPileStack = 6;

constexpr int SuitOf(int card) { return card / 13; }
constexpr int RankOf(int card) { return card % 13 + 1; }
constexpr bool IsRed(int card) { return (SuitOf(card) & 1) != 0; }
constexpr int CardOf(int suit, int rank) { return suit * 13 + rank - 1; }
// True when `upper` may lie on `lower` in a tableau pile.
constexpr bool FitsOnPile(int upper, int lower) {
  return RankOf(upper) + 1 == RankOf(lower) && IsRed(upper) != IsRed(lower);
}

}  // namespace solver
