#pragma once
// A game under way as the search takes it: the piles with their face-down
// cards, the waste and the stock (the talon) and, implied, the foundations.
//
//   solver::Table table;            // card indices, bottom first
//   table.piles[3] = {7, 20, 33};   // two face down, the 8 of clubs face up
//   table.faceDown[3] = 2;
//   if (auto position = solver::Position::FromTable(table)) solver.SolvePosition(*position);
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/SearchState.h"

namespace solver {

struct Table {
    std::array<std::vector<int>, kPileCount> piles; // bottom first
    std::array<int, kPileCount> faceDown{};         // how many at the bottom of each pile lie face down
    std::vector<int> waste;                         // bottom first, the top last
    std::vector<int> stock;                         // the next card drawn first
};

struct Position {
    SearchState state;
    std::array<std::uint8_t, kStockSize> stockCards{}; // card of each stock-order number

    // Nothing when the table is not one play can reach in a form the search
    // tells apart: a card missing or twice, a foundation that is not built up
    // from its ace, more face-down cards in a pile than it was dealt, more
    // than 24 cards in the talon, or a pile too tall.
    static std::optional<Position> FromTable(const Table& table);
};

} // namespace solver
