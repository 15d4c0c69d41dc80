#pragma once
// The search's compact position. The stock and waste are kept as one talon:
// the cards still there in draw order, with `pos` of them turned (the waste is
// talon[0..pos), its top talon[pos-1]). Talon entries are stock-order numbers
// (0 = first drawn), so the key can say which stock cards remain as a bit mask.
#include <array>
#include <cstdint>

#include "solver/Card.h"
#include "solver/Deal.h"

namespace solver {

enum class MacroKind : std::uint8_t {
  kPileToFoundation,
  kPileToPile,
  kTalonToFoundation,
  kTalonToPile,
  kFoundationToPile,
};

// One search step. Talon steps name `talonPos`, the waste size at which the
// card is the waste's top; the draws and recycles to get there are implied.
struct MacroMove {
  MacroKind kind = MacroKind::kPileToPile;
  std::uint8_t from = 0;   // pile, or suit for kFoundationToPile
  std::uint8_t to = 0;     // pile, unused for foundation targets
  std::uint8_t count = 1;  // cards moved between piles
  std::uint8_t talonPos = 0;
};

struct StateKey {
  std::array<std::uint64_t, 4> words{};
  bool operator==(const StateKey&) const = default;
};

class SearchState {
 public:
  static constexpr int kMaxPile = 20;

  static SearchState FromDeal(const Deal& deal);

  void Apply(const MacroMove& move, const std::array<std::uint8_t, kStockSize>& stockCards);
  StateKey Key(int drawCount) const;
  int FoundationTotal() const { return found[0] + found[1] + found[2] + found[3]; }
  bool Won() const { return FoundationTotal() == kCardCount; }
  int FaceDownTotal() const;
  int Top(int p) const { return len[p] ? pile[p][len[p] - 1] : -1; }
  bool CanTakeToFoundation(int card) const { return found[SuitOf(card)] + 1 == RankOf(card); }
  void RemoveTalonAt(int index);

  std::array<std::array<std::uint8_t, kMaxPile>, kPileCount> pile{};
  std::array<std::uint8_t, kPileCount> len{};
  std::array<std::uint8_t, kPileCount> down{};
  std::array<std::uint8_t, 4> found{};
  std::array<std::uint8_t, kStockSize> talon{};
  std::uint8_t talonLen = 0;
  std::uint8_t pos = 0;
  std::array<std::uint32_t, kPileCount> codes{};  // PileCode of each pile, kept up to date

 private:
  void PopPile(int p, int count);
  std::uint32_t PileCode(int p) const;
};

}  // namespace solver
