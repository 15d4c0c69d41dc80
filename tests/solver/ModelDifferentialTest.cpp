// The solver keeps its own fast copy of the rules (the replayer that checks
// every solution, and the simple player's hint order). Random games played on
// both side by side, position by position: the same cards in the same places,
// the same set of legal moves, and the same hints in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/KlondikeGame.h"
#include "game/rules/KlondikeHints.h"
#include "solver/Replayer.h"
#include "solver/Rng.h"
#include "solver/SimplePlayer.h"

namespace {

using Moves = std::set<std::tuple<int, int, int>>;

solver::Deal RandomDeal(solver::Rng& rng) {
  solver::Deal deal;
  std::iota(deal.begin(), deal.end(), 0);
  for (int i = 51; i > 0; --i) std::swap(deal[i], deal[rng.Below(static_cast<std::uint32_t>(i + 1))]);
  return deal;
}

solver::TableMove AsTableMove(const KlondikeGame& game, int from, int position, int to) {
  return {from, to, game.Count(from) - position};
}

Moves ModelMoves(const KlondikeGame& game) {
  Moves moves;
  for (int from = 0; from < KlondikeStacks::kCount; ++from)
    for (int position = 0; position < game.Count(from); ++position)
      for (int to = 0; to < KlondikeStacks::kCount; ++to)
        if (game.CanMove(from, position, to)) moves.insert({from, to, game.Count(from) - position});
  if (game.Count(KlondikeStacks::kStock) > 0) moves.insert({5, 4, 1});
  if (game.CanRecycle()) moves.insert({4, 5, 1});
  return moves;
}

// Apply refuses without changing the table, so only an accepted move needs a fresh copy.
Moves ReplayerMoves(const solver::Replayer& table) {
  Moves moves;
  solver::Replayer probe = table;
  for (int from = 0; from < 13; ++from) {
    int most = std::max<int>(1, static_cast<int>(table.Stack(from).size()));
    for (int to = 0; to < 13; ++to)
      for (int count = 1; count <= most; ++count)
        if (probe.Apply({from, to, count}, nullptr)) {
          moves.insert({from, to, count});
          probe = table;
        }
  }
  return moves;
}

std::vector<solver::TableMove> ModelHints(const KlondikeGame& game) {
  std::vector<solver::TableMove> hints;
  for (const Poker_Hint& hint : KlondikeHints::Hint_CC(game.Snapshot()).hints) {
    std::optional<CardPlace> place = game.FindSlot(hint.poker_index);
    if (!place) return {};
    hints.push_back(AsTableMove(game, place->stack, place->position, hint.poker_stack_index));
  }
  return hints;
}

std::vector<solver::TableMove> PlayerHints(const solver::Replayer& table) {
  std::vector<solver::TableMove> hints;
  for (const solver::Hint& hint : solver::TableHints(table)) hints.push_back(hint.move);
  return hints;
}

bool SameTable(const KlondikeGame& game, const solver::Replayer& table) {
  for (int stack = 0; stack < 13; ++stack) {
    const auto& ours = game.stacks[stack];
    const auto& theirs = table.Stack(stack);
    if (ours.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < ours.size(); ++i)
      if (ours[i].card != theirs[i].index || ours[i].faceUp != theirs[i].faceUp) return false;
  }
  return true;
}

void Apply(KlondikeGame& game, const solver::TableMove& move) {
  if (move.from == KlondikeStacks::kStock || move.to == KlondikeStacks::kStock) {
    game.TapStock();
    return;
  }
  game.Move(move.from, game.Count(move.from) - move.count, move.to);
}

struct Figures {
  int games = 0;
  long positions = 0;
  long legalMoves = 0;
  long hints = 0;
  int won = 0;
};

// Most turns take one of the hints, so games reach deep and won positions;
// the rest draw or take any legal move.
Figures PlayRandomGames(int drawCount, int games, std::uint64_t seed) {
  Figures figures;
  solver::Rng rng(seed);
  Draw_Card_Type drawType = drawCount == 3 ? Draw_Card_Type::Three_Card : Draw_Card_Type::One_Card;
  for (int g = 0; g < games; ++g) {
    solver::Deal deal = RandomDeal(rng);
    std::array<int, 52> slots{};
    std::copy(deal.begin(), deal.end(), slots.begin());
    KlondikeGame game = KlondikeGame::Deal(slots, GameType::Random_Game, drawType);
    solver::Replayer table(deal, drawCount);
    for (int turn = 0; turn < 200 && !game.IsWon(); ++turn) {
      ++figures.positions;
      if (!SameTable(game, table)) {
        ADD_FAILURE() << "tables differ, game " << g << " turn " << turn;
        return figures;
      }
      Moves legal = ModelMoves(game);
      if (legal != ReplayerMoves(table)) {
        ADD_FAILURE() << "legal moves differ, game " << g << " turn " << turn;
        return figures;
      }
      std::vector<solver::TableMove> hints = ModelHints(game);
      if (hints != PlayerHints(table)) {
        ADD_FAILURE() << "hints differ, game " << g << " turn " << turn;
        return figures;
      }
      figures.legalMoves += static_cast<long>(legal.size());
      figures.hints += static_cast<long>(hints.size());
      if (legal.empty()) break;
      solver::TableMove move;
      if (!hints.empty() && rng.Below(4) != 0) {
        move = hints[rng.Below(static_cast<std::uint32_t>(hints.size()))];
      } else if (game.Count(KlondikeStacks::kStock) > 0 && rng.Below(2) == 0) {
        move = {5, 4, 1};
      } else {
        auto it = legal.begin();
        std::advance(it, rng.Below(static_cast<std::uint32_t>(legal.size())));
        move = {std::get<0>(*it), std::get<1>(*it), std::get<2>(*it)};
      }
      Apply(game, move);
      if (!table.Apply(move, nullptr)) {
        ADD_FAILURE() << "the replayer refused " << solver::FormatMove(move) << ", game " << g;
        return figures;
      }
    }
    figures.won += game.IsWon() ? 1 : 0;
    ++figures.games;
  }
  return figures;
}

class ModelAgreesWithSolver : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgreesWithSolver, InEveryPositionOfTwoThousandRandomGames) {
  Figures f = PlayRandomGames(GetParam(), 2000, 0x5eed0000u + static_cast<unsigned>(GetParam()));
  EXPECT_EQ(f.games, 2000);
  RecordProperty("positions", std::to_string(f.positions));
  std::printf("draw %d: %d games, %ld positions, %ld legal moves, %ld hints, %d won\n", GetParam(), f.games,
              f.positions, f.legalMoves, f.hints, f.won);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, ModelAgreesWithSolver, ::testing::Values(1, 3));

}  // namespace
