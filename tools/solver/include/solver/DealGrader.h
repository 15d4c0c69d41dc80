#pragma once
// How a deal plays for a person: the simple player (SimplePlayer.h) plays a
// fixed number of games of it in draw one, each seeded from the deal's own
// seed, and the grade is the share of those games it wins. Ties are broken by
// the mean number of cards it got to the foundations.
#include <cstdint>

#include "solver/Deal.h"

namespace solver {

constexpr int kGradeGames = 32;

struct DealGrade {
  int wins = 0;             // of kGradeGames
  int foundationCards = 0;  // summed over the games
  int moves = 0;            // summed over the games
  double WinShare() const { return static_cast<double>(wins) / kGradeGames; }
  double MeanFoundation() const { return static_cast<double>(foundationCards) / kGradeGames; }
  // Easier first: more wins, then more cards up, then fewer moves.
  bool EasierThan(const DealGrade& o) const {
    if (wins != o.wins) return wins > o.wins;
    if (foundationCards != o.foundationCards) return foundationCards > o.foundationCards;
    return moves < o.moves;
  }
};

DealGrade GradeDeal(const Deal& deal, std::uint64_t dealSeed);

}  // namespace solver
