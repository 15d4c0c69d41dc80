#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

namespace solver {

namespace {

struct Scored {
  MacroMove move;
  int score;
};

constexpr int kNoSlot = -1;

}  // namespace

const char* StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::kWon:
      return "won";
    case SolveStatus::kLost:
      return "lost";
    case SolveStatus::kUnknown:
      return "unknown";
  }
  return "unknown";
}

Solver::Solver(DrawMode draw, SolveLimits limits) : draw_(static_cast<int>(draw)), limits_(limits) {}

// A card may go up without losing any win when every card of rank r-2 or
// lower and both opposite-colour cards of rank r-1 are already up: nothing can
// ever be laid on it again, and none of those foundation cards ever needs to
// come back down. In draw three a talon card is never played automatically,
// since taking it out of the talon changes which cards later draws reach.
bool Solver::SafeToFoundation(const SearchState& s, int card) const {
  int suit = SuitOf(card);
  int rank = RankOf(card);
  if (s.found[suit] + 1 != rank) return false;
  return s.found[suit ^ 1] >= rank - 1 && s.found[suit ^ 3] >= rank - 1 && s.found[suit ^ 2] >= rank - 2;
}

void Solver::Autoplay(SearchState& s, std::vector<MacroMove>& path) const {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int p = 0; p < kPileCount; ++p) {
      while (s.len[p] > 0 && SafeToFoundation(s, s.Top(p))) {
        MacroMove m{MacroKind::kPileToFoundation, static_cast<std::uint8_t>(p), 0, 1, 0};
        s.Apply(m, stockCards_);
        path.push_back(m);
        changed = true;
      }
    }
    if (draw_ != 1) continue;
    for (int i = 0; i < s.talonLen;) {
      if (!SafeToFoundation(s, stockCards_[s.talon[i]])) {
        ++i;
        continue;
      }
      MacroMove m{MacroKind::kTalonToFoundation, 0, 0, 1, static_cast<std::uint8_t>(i + 1)};
      s.Apply(m, stockCards_);
      path.push_back(m);
      changed = true;
    }
  }
}

// Waste sizes at which the waste's top can be played, starting with the
// current one and following draws and recycles until they repeat.
int Solver::Reachable(const SearchState& s, std::uint8_t* out) const {
  int n = s.talonLen;
  int count = 0;
  std::uint32_t seen = 0;
  if (s.pos > 0) {
    out[count++] = s.pos;
    seen |= 1u << s.pos;
  }
  int q = s.pos;
  while (n > 0) {
    q = q == n ? std::min(draw_, n) : std::min(q + draw_, n);
    if (seen & (1u << q)) break;
    seen |= 1u << q;
    out[count++] = static_cast<std::uint8_t>(q);
  }
  return count;
}

// With no face-down card left the game is usually a matter of sending cards
// up; try that greedily before searching on.
bool Solver::TryFinish(const SearchState& start, std::vector<MacroMove>& path) const {
  if (start.FaceDownTotal() != 0) return false;
  SearchState s = start;
  std::size_t mark = path.size();
  std::uint8_t reach[kStockSize + 1];
  while (!s.Won()) {
    bool moved = false;
    for (int p = 0; p < kPileCount && !moved; ++p) {
      if (s.len[p] > 0 && s.CanTakeToFoundation(s.Top(p))) {
        MacroMove m{MacroKind::kPileToFoundation, static_cast<std::uint8_t>(p), 0, 1, 0};
        s.Apply(m, stockCards_);
        path.push_back(m);
        moved = true;
      }
    }
    if (moved) continue;
    int n = Reachable(s, reach);
    for (int i = 0; i < n && !moved; ++i) {
      if (s.CanTakeToFoundation(stockCards_[s.talon[reach[i] - 1]])) {
        MacroMove m{MacroKind::kTalonToFoundation, 0, 0, 1, reach[i]};
        s.Apply(m, stockCards_);
        path.push_back(m);
        moved = true;
      }
    }
    if (!moved) {
      path.resize(mark);
      return false;
    }
  }
  return true;
}

void Solver::GenerateMoves(const SearchState& s) {
  Scored list[160];
  int n = 0;
  auto add = [&](MacroKind kind, int from, int to, int count, int talonPos, int score) {
    list[n++] = Scored{MacroMove{kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                 static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(talonPos)},
                       score};
  };
  int firstEmpty = -1;
  for (int p = 0; p < kPileCount; ++p) {
    if (s.len[p] == 0) {
      firstEmpty = p;
      break;
    }
  }
  int minFound = std::min(std::min(s.found[0], s.found[1]), std::min(s.found[2], s.found[3]));

  for (int src = 0; src < kPileCount; ++src) {
    if (s.len[src] == 0) continue;
    int top = s.Top(src);
    if (s.CanTakeToFoundation(top)) {
      bool flips = s.len[src] - 1 == s.down[src] && s.down[src] > 0;
      add(MacroKind::kPileToFoundation, src, 0, 1, 0, flips ? 100 : 90);
    }
    for (int j = s.down[src]; j < s.len[src]; ++j) {
      int card = s.pile[src][j];
      int count = s.len[src] - j;
      bool lowest = j == s.down[src];
      int score;
      if (lowest && s.down[src] > 0) {
        score = 80 + s.down[src];
      } else if (lowest) {
        score = 30;
      } else {
        score = s.CanTakeToFoundation(s.pile[src][j - 1]) ? 70 : 10;
      }
      if (RankOf(card) == 13) {
        // A king already at the bottom of its pile gains nothing by moving to another empty pile.
        if (firstEmpty >= 0 && j > 0) add(MacroKind::kPileToPile, src, firstEmpty, count, 0, score);
        continue;
      }
      for (int dst = 0; dst < kPileCount; ++dst) {
        if (dst == src || s.len[dst] == 0) continue;
        if (FitsOnPile(card, s.Top(dst))) add(MacroKind::kPileToPile, src, dst, count, 0, score);
      }
    }
  }

  std::uint8_t reach[kStockSize + 1];
  int reachCount = Reachable(s, reach);
  for (int i = 0; i < reachCount; ++i) {
    int tp = reach[i];
    int card = stockCards_[s.talon[tp - 1]];
    if (s.CanTakeToFoundation(card)) add(MacroKind::kTalonToFoundation, 0, 0, 1, tp, 85);
    if (RankOf(card) == 13) {
      if (firstEmpty >= 0) add(MacroKind::kTalonToPile, 0, firstEmpty, 1, tp, 55);
      continue;
    }
    for (int dst = 0; dst < kPileCount; ++dst) {
      if (s.len[dst] > 0 && FitsOnPile(card, s.Top(dst))) add(MacroKind::kTalonToPile, 0, dst, 1, tp, 60);
    }
  }

  // Cards up to one rank above the lowest foundation never need to come down
  // again: nothing that could be laid on them is still in play.
  for (int suit = 0; suit < 4; ++suit) {
    int rank = s.found[suit];
    if (rank == 0 || rank <= minFound + 1) continue;
    int card = CardOf(suit, rank);
    if (rank == 13) {
      if (firstEmpty >= 0) add(MacroKind::kFoundationToPile, suit, firstEmpty, 1, 0, 5);
      continue;
    }
    for (int dst = 0; dst < kPileCount; ++dst) {
      if (s.len[dst] > 0 && FitsOnPile(card, s.Top(dst))) add(MacroKind::kFoundationToPile, suit, dst, 1, 0, 5);
    }
  }

  std::stable_sort(list, list + n, [](const Scored& a, const Scored& b) { return a.score > b.score; });
  for (int i = 0; i < n; ++i) moves_.push_back(list[i].move);
}

SolveResult Solver::Solve(const Deal& deal) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  for (int i = 0; i < kStockSize; ++i) stockCards_[i] = deal[StockSlot(i)];
  table_.Clear();
  frames_.clear();
  moves_.clear();
  SolveResult result;
  std::vector<MacroMove> path;
  const bool keyPos = draw_ != 1;

  SearchState root = SearchState::FromDeal(deal);
  Autoplay(root, path);
  auto won = [&](SolveResult& r) {
    r.status = SolveStatus::kWon;
    r.moves = Emit(deal, path);
    peakTableBytes_ = std::max(peakTableBytes_, table_.MemoryBytes());
    return r;
  };
  if (root.Won() || TryFinish(root, path)) return won(result);
  table_.Insert(root.Key(keyPos));
  result.nodes = 1;
  frames_.push_back(Frame{root, static_cast<std::uint32_t>(path.size()), 0, 0, 0});
  GenerateMoves(root);
  frames_.back().movesEnd = static_cast<std::uint32_t>(moves_.size());

  while (!frames_.empty()) {
    Frame& f = frames_.back();
    if (f.next == f.movesEnd) {
      moves_.resize(f.movesBegin);
      frames_.pop_back();
      continue;
    }
    const MacroMove m = moves_[f.next++];
    SearchState s = f.state;
    path.resize(f.pathLen);
    path.push_back(m);
    s.Apply(m, stockCards_);
    Autoplay(s, path);
    if (s.Won() || TryFinish(s, path)) return won(result);
    if (!table_.Insert(s.Key(keyPos))) continue;
    ++result.nodes;
    if (limits_.maxNodes && result.nodes >= limits_.maxNodes) break;
    if (limits_.maxSeconds > 0 && (result.nodes & 1023) == 0) {
      std::chrono::duration<double> spent = Clock::now() - started;
      if (spent.count() >= limits_.maxSeconds) break;
    }
    std::uint32_t begin = static_cast<std::uint32_t>(moves_.size());
    GenerateMoves(s);
    frames_.push_back(Frame{s, static_cast<std::uint32_t>(path.size()), begin,
                            static_cast<std::uint32_t>(moves_.size()), begin});
  }
  peakTableBytes_ = std::max(peakTableBytes_, table_.MemoryBytes());
  result.status = frames_.empty() ? SolveStatus::kLost : SolveStatus::kUnknown;
  return result;
}

std::vector<TableMove> Solver::Emit(const Deal& deal, const std::vector<MacroMove>& path) const {
  std::vector<TableMove> out;
  SearchState s = SearchState::FromDeal(deal);
  int slotOfSuit[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  int nextSlot = 0;
  auto slotFor = [&](int suit) {
    if (slotOfSuit[suit] == kNoSlot) slotOfSuit[suit] = nextSlot++;
    return slotOfSuit[suit];
  };
  for (const MacroMove& m : path) {
    switch (m.kind) {
      case MacroKind::kPileToFoundation:
        out.push_back({kFirstPileStack + m.from, slotFor(SuitOf(s.Top(m.from))), 1});
        break;
      case MacroKind::kPileToPile:
        out.push_back({kFirstPileStack + m.from, kFirstPileStack + m.to, m.count});
        break;
      case MacroKind::kFoundationToPile:
        out.push_back({slotFor(m.from), kFirstPileStack + m.to, 1});
        break;
      case MacroKind::kTalonToFoundation:
      case MacroKind::kTalonToPile: {
        while (s.pos != m.talonPos) {
          if (s.pos == s.talonLen) {
            out.push_back({kWasteStack, kStockStack, 1});
            s.pos = static_cast<std::uint8_t>(std::min<int>(draw_, s.talonLen));
          } else {
            out.push_back({kStockStack, kWasteStack, 1});
            s.pos = static_cast<std::uint8_t>(std::min<int>(s.pos + draw_, s.talonLen));
          }
        }
        if (m.kind == MacroKind::kTalonToFoundation) {
          out.push_back({kWasteStack, slotFor(SuitOf(stockCards_[s.talon[m.talonPos - 1]])), 1});
        } else {
          out.push_back({kWasteStack, kFirstPileStack + m.to, 1});
        }
        break;
      }
    }
    s.Apply(m, stockCards_);
  }
  return out;
}

}  // namespace solver
