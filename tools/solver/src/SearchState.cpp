#include "solver/SearchState.h"

#include <algorithm>

namespace solver {

SearchState SearchState::FromDeal(const Deal& deal) {
  SearchState s;
  for (int p = 0; p < kPileCount; ++p) {
    for (int d = 0; d <= p; ++d) s.pile[p][d] = deal[PileSlot(p, d)];
    s.len[p] = static_cast<std::uint8_t>(p + 1);
    s.down[p] = static_cast<std::uint8_t>(p);
  }
  for (int i = 0; i < kStockSize; ++i) s.talon[i] = static_cast<std::uint8_t>(i);
  s.talonLen = kStockSize;
  for (int p = 0; p < kPileCount; ++p) s.codes[p] = s.PileCode(p);
  return s;
}

int SearchState::FaceDownTotal() const {
  int total = 0;
  for (int p = 0; p < kPileCount; ++p) total += down[p];
  return total;
}

void SearchState::PopPile(int p, int count) {
  len[p] = static_cast<std::uint8_t>(len[p] - count);
  if (len[p] == down[p] && down[p] > 0) --down[p];
}

void SearchState::RemoveTalonAt(int index) {
  for (int i = index; i + 1 < talonLen; ++i) talon[i] = talon[i + 1];
  --talonLen;
  pos = static_cast<std::uint8_t>(index);
}

void SearchState::Apply(const MacroMove& m, const std::array<std::uint8_t, kStockSize>& stockCards) {
  switch (m.kind) {
    case MacroKind::kPileToFoundation: {
      int card = pile[m.from][len[m.from] - 1];
      ++found[SuitOf(card)];
      PopPile(m.from, 1);
      codes[m.from] = PileCode(m.from);
      return;
    }
    case MacroKind::kPileToPile: {
      int start = len[m.from] - m.count;
      for (int i = 0; i < m.count; ++i) pile[m.to][len[m.to] + i] = pile[m.from][start + i];
      len[m.to] = static_cast<std::uint8_t>(len[m.to] + m.count);
      PopPile(m.from, m.count);
      codes[m.from] = PileCode(m.from);
      codes[m.to] = PileCode(m.to);
      return;
    }
    case MacroKind::kTalonToFoundation: {
      int card = stockCards[talon[m.talonPos - 1]];
      ++found[SuitOf(card)];
      RemoveTalonAt(m.talonPos - 1);
      return;
    }
    case MacroKind::kTalonToPile: {
      int card = stockCards[talon[m.talonPos - 1]];
      pile[m.to][len[m.to]++] = static_cast<std::uint8_t>(card);
      RemoveTalonAt(m.talonPos - 1);
      codes[m.to] = PileCode(m.to);
      return;
    }
    case MacroKind::kFoundationToPile: {
      int card = CardOf(m.from, found[m.from]);
      --found[m.from];
      pile[m.to][len[m.to]++] = static_cast<std::uint8_t>(card);
      codes[m.to] = PileCode(m.to);
      return;
    }
  }
}

// 28 bits: [origin+1:3][face-down count:3][base card+1:6][run length-1:4][suit bits:12].
// Face-down cards are known from the pile of origin and their count; a face-up
// run is fixed by its base card and, for each later card, which of the two
// suits of its colour it has. A pile without face-down cards has no origin, so
// such piles compare equal wherever they stand.
std::uint32_t SearchState::PileCode(int p) const {
  if (len[p] == 0) return 0;
  std::uint32_t code = down[p] ? static_cast<std::uint32_t>(((p + 1) << 3) | down[p]) : 0u;
  int base = down[p];
  std::uint32_t run = static_cast<std::uint32_t>(len[p] - base);
  std::uint32_t bits = 0;
  for (std::uint32_t k = 1; k < run; ++k) bits |= static_cast<std::uint32_t>(SuitOf(pile[p][base + k]) >> 1) << (k - 1);
  return code << 22 | static_cast<std::uint32_t>(pile[p][base] + 1) << 16 | (run - 1) << 12 | bits;
}

StateKey SearchState::Key(int drawCount) const {
  std::array<std::uint32_t, kPileCount> sorted = codes;
  std::sort(sorted.begin(), sorted.end());
  std::uint32_t mask = 0;
  for (int i = 0; i < talonLen; ++i) mask |= 1u << talon[i];
  StateKey key;
  auto w = [&](int i) { return static_cast<std::uint64_t>(sorted[i]); };
  key.words[0] = w(0) | w(1) << 28 | static_cast<std::uint64_t>(found[0] | found[1] << 4) << 56;
  key.words[1] = w(2) | w(3) << 28 | static_cast<std::uint64_t>(found[2] | found[3] << 4) << 56;
  key.words[2] = w(4) | w(5) << 28;
  // The turned count matters only through the cards the draws can reach. In
  // draw one that is every card. Otherwise a count that is a multiple of the
  // draw, or the whole talon, reaches the same cards as a fresh pass after a
  // recycle, so those share 0.
  std::uint64_t turned = 0;
  if (drawCount > 1 && pos % drawCount != 0 && pos != talonLen) turned = pos;
  key.words[3] = w(6) | static_cast<std::uint64_t>(mask) << 28 | turned << 52;
  return key;
}

}  // namespace solver
