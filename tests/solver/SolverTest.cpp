#include <gtest/gtest.h>

#include "TestDeals.h"
#include "solver/DealGenerator.h"
#include "solver/Replayer.h"
#include "solver/Solver.h"

namespace {

using solver::DrawMode;
using solver::SolveStatus;

constexpr DrawMode kModes[] = {DrawMode::kOne, DrawMode::kThree};

TEST(Solver, WinsReplayLegallyInBothDrawModes) {
  int wins = 0;
  for (DrawMode mode : kModes) {
    solver::Solver solver(mode, {300'000, 0});
    for (std::uint64_t n = 0; n < 8; ++n) {
      solver::Deal deal = solver::GenerateDeal(777, n);
      solver::SolveResult r = solver.Solve(deal);
      if (r.status != SolveStatus::kWon) continue;
      ++wins;
      EXPECT_EQ(solver::CheckSolution(deal, static_cast<int>(mode), r.moves), "") << "deal " << n;
    }
  }
  // Most random deals are won within this budget; a broken search wins none.
  EXPECT_GE(wins, 10);
}

TEST(Solver, SameDealSameAnswer) {
  solver::Deal deal = solver::GenerateDeal(777, 3);
  for (DrawMode mode : kModes) {
    solver::SolveResult a = solver::Solver(mode, {300'000, 0}).Solve(deal);
    solver::Solver reused(mode, {300'000, 0});
    reused.Solve(solver::GenerateDeal(777, 4));
    solver::SolveResult b = reused.Solve(deal);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.nodes, b.nodes);
  }
}

TEST(Solver, ProvesALossWhenACardCanNeverMove) {
  // The heart two lies on both black threes and on the heart ace: it can
  // never move, so the ace never reaches a foundation.
  solver::Deal deal = solver::test::MakeDeal({{}, {}, {}, {}, {}, {}, {"AH", "3S", "3C", "2H", "?", "?", "?"}});
  for (DrawMode mode : kModes) {
    solver::SolveResult r = solver::Solver(mode, {1000, 0}).Solve(deal);
    EXPECT_EQ(r.status, SolveStatus::kLost);
  }
}

TEST(Solver, ProvesALossByExhaustingTheGame) {
  // Every ace lies under a king at the bottom of a pile with the other
  // kings face down, so a handful of positions is all there is.
  solver::Deal deal = solver::test::MakeDeal(
      {{"5D"}, {"KS", "4C"}, {"KH", "AS", "4H"}, {"KC", "AH", "?", "4D"}, {"KD", "AC", "?", "?", "4S"}, {"AD", "?", "?", "?", "?", "?"}},
      {"QS", "QH", "QC", "QD", "JS", "JH", "JC", "JD", "TS", "TH", "TC", "TD", "9S", "9H", "9C", "9D", "8S", "8H",
       "8C", "8D", "7S", "7H", "7C", "7D"});
  for (DrawMode mode : kModes) {
    solver::SolveResult r = solver::Solver(mode, {100'000, 0}).Solve(deal);
    EXPECT_EQ(r.status, SolveStatus::kLost) << static_cast<int>(mode);
    EXPECT_FALSE(solver::Solver::HasStuckCard(solver::SearchState::FromDeal(deal)));
  }
}

TEST(Solver, SaysUnknownWhenTheNodeLimitIsHit) {
  int unknown = 0;
  for (std::uint64_t n = 0; n < 4; ++n) {
    solver::SolveResult r = solver::Solver(DrawMode::kThree, {5, 0}).Solve(solver::GenerateDeal(777, n));
    EXPECT_NE(r.status, SolveStatus::kLost);
    unknown += r.status == SolveStatus::kUnknown;
  }
  EXPECT_GE(unknown, 3);
}

}  // namespace
