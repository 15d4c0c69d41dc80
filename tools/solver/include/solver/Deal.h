#pragma once
// A deal: the card index of each of the 52 card slots, in slot order.
//
//   solver::Deal deal = ...;
//   std::string line = solver::FormatDeal(deal);   // "12,5,...,40"
#include <array>
#include <cstdint>
#include <string>

namespace solver {

using Deal = std::array<std::uint8_t, 52>;

std::string FormatDeal(const Deal& deal);

// Slot of the pile card at `depth` (0 = bottom) of pile `pile` (0..6).
int PileSlot(int pile, int depth);
// Slot of the stock card drawn `order`-th (0 = first drawn, slot 23).
int StockSlot(int order);

} // namespace solver
