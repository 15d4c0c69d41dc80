#include "solver/DealGrader.h"

#include "solver/DealGenerator.h"
#include "solver/SimplePlayer.h"

namespace solver {

DealGrade GradeDeal(const Deal& deal, std::uint64_t dealSeed) {
  DealGrade grade;
  for (int game = 0; game < kGradeGames; ++game) {
    PlayerOutcome o = PlaySimpleGame(deal, 1, DeriveSeed(dealSeed, static_cast<std::uint64_t>(game), 7));
    grade.wins += o.won ? 1 : 0;
    grade.foundationCards += o.foundationCards;
    grade.moves += o.moves;
  }
  return grade;
}

}  // namespace solver
