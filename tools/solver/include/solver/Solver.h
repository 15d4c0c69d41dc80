#pragma once
// Klondike solver with full knowledge of the cards (stock order and face-down
// cards included). Depth-first search over positions with an exact visited
// set, so `kLost` means every reachable position was searched.
//
//   solver::Solver solver(solver::DrawMode::kOne, {.maxNodes = 2'000'000});
//   solver::SolveResult r = solver.Solve(deal);
//   if (r.status == solver::SolveStatus::kWon) Print(solver::FormatMoves(r.moves));
#include <cstdint>
#include <vector>

#include "solver/Deal.h"
#include "solver/SearchState.h"
#include "solver/StateKeyTable.h"
#include "solver/TableMove.h"

namespace solver {

enum class DrawMode : std::uint8_t { kOne = 1, kThree = 3 };
enum class SolveStatus : std::uint8_t { kWon, kLost, kUnknown };

struct SolveLimits {
  std::uint64_t maxNodes = 0;  // 0: no limit
  double maxSeconds = 0;       // 0: no limit
  // Leave out moves whose purpose can no longer be served (see GenerateMoves).
  // Off only to cross-check that rule against the plain search.
  bool usePruning = true;
};

struct SolveResult {
  SolveStatus status = SolveStatus::kUnknown;
  std::vector<TableMove> moves;
  std::uint64_t nodes = 0;
};

const char* StatusName(SolveStatus status);

class Solver {
 public:
  Solver(DrawMode draw, SolveLimits limits);
  SolveResult Solve(const Deal& deal);
  std::size_t PeakTableBytes() const { return peakTableBytes_; }
  // True when some card of the position can provably never move.
  static bool HasStuckCard(const SearchState& s);

 private:
  struct Frame {
    SearchState state;
    std::uint32_t pathLen;
    std::uint32_t movesBegin;
    std::uint32_t movesEnd;
    std::uint32_t next;
    std::uint32_t quiet;  // moves since a card last went up or turned face up
  };

  SolveResult Search(const Deal& deal, std::uint64_t maxNodes, double maxSeconds, bool narrow);
  void Autoplay(SearchState& s, std::vector<MacroMove>& path) const;
  bool TryFinish(const SearchState& s, std::vector<MacroMove>& path) const;
  void GenerateMoves(const SearchState& s);
  int Reachable(const SearchState& s, std::uint8_t* out) const;
  bool SafeToFoundation(const SearchState& s, int card) const;
  std::vector<TableMove> Emit(const Deal& deal, const std::vector<MacroMove>& path) const;

  int draw_;
  SolveLimits limits_;
  StateKeyTable table_;
  std::array<std::uint8_t, kStockSize> stockCards_{};
  std::vector<Frame> frames_;
  std::vector<MacroMove> moves_;
  std::size_t peakTableBytes_ = 0;
  bool narrow_ = false;
  bool usePruning_ = true;
  std::uint32_t quietLimit_ = ~0u;

  std::uint64_t narrowPrunes_ = 0;
};

}  // namespace solver
