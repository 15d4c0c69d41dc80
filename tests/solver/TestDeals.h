#pragma once
// Builds deals from a described layout for the tests.
#include <string>
#include <vector>

#include "solver/Deal.h"

namespace solver::test {

// "AS", "TH", "KD": rank A 2-9 T J Q K, suit S H C D.
int CardFromName(const std::string& name);

// piles[p] lists pile p's cards from the bottom up (at most p+1 of them, "?"
// for any card); stock lists cards in draw order. Every slot left open gets
// the remaining cards in rising index order.
Deal MakeDeal(const std::vector<std::vector<std::string>>& piles, const std::vector<std::string>& stock = {});

} // namespace solver::test
