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
constexpr std::uint32_t kNoQuietLimit = ~0u;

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

Solver::Solver(DrawMode draw, SolveLimits limits)
    : draw_(static_cast<int>(draw)), limits_(limits), usePruning_(limits.usePruning) {}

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
  while (true) {
    std::uint64_t safe = 0;
    for (int suit = 0; suit < 4; ++suit) {
      if (s.found[suit] < 13 && SafeToFoundation(s, CardOf(suit, s.found[suit] + 1))) {
        safe |= 1ULL << CardOf(suit, s.found[suit] + 1);
      }
    }
    if (safe == 0) return;
    MacroMove m{MacroKind::kPileToFoundation, 0, 0, 1, 0};
    bool found = false;
    for (int p = 0; p < kPileCount && !found; ++p) {
      if (s.len[p] > 0 && (safe >> s.Top(p) & 1)) {
        m.from = static_cast<std::uint8_t>(p);
        found = true;
      }
    }
    for (int i = 0; draw_ == 1 && i < s.talonLen && !found; ++i) {
      if (safe >> stockCards_[s.talon[i]] & 1) {
        m = MacroMove{MacroKind::kTalonToFoundation, 0, 0, 1, static_cast<std::uint8_t>(i + 1)};
        found = true;
      }
    }
    if (!found) return;
    s.Apply(m, stockCards_);
    path.push_back(m);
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

// Moves that only prepare something are kept only when what they prepare is
// still possible. A winning line can always be rearranged so that such a move
// comes just before the move that profits from it, and the card that then
// takes part is already face up in a pile, in the talon or on a foundation:
// - part of a run moved off card e: e must be able to go up, or take a card
//   (other than the run's own base) that is face up, in the talon or up, or
//   go onto a face-up card;
// - a pile emptied: some king must be face up above other cards, in the
//   talon or up;
// - a talon card (draw one) or a foundation card put on a pile: some card
//   that could then lie on it must be face up, in the talon or up.
// In draw three a talon card is always allowed, since its place in the talon
// matters.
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
  // Where each card is: face up in a pile, in the talon, up on a foundation.
  bool faceUp[kCardCount] = {};
  bool around[kCardCount] = {};
  for (int p = 0; p < kPileCount; ++p) {
    for (int j = s.down[p]; j < s.len[p]; ++j) faceUp[s.pile[p][j]] = around[s.pile[p][j]] = true;
  }
  for (int i = 0; i < s.talonLen; ++i) around[stockCards_[s.talon[i]]] = true;
  for (int suit = 0; suit < 4; ++suit) {
    for (int r = 1; r <= s.found[suit]; ++r) around[CardOf(suit, r)] = true;
  }
  auto takerAround = [&](int card, int except) {
    int rank = RankOf(card);
    if (rank == 1) return false;
    int suit = SuitOf(card);
    int a = CardOf(suit ^ 1, rank - 1), b = CardOf(suit ^ 3, rank - 1);
    return (a != except && around[a]) || (b != except && around[b]);
  };
  bool kingWaiting = false;
  for (int p = 0; p < kPileCount && !kingWaiting; ++p) {
    for (int j = std::max<int>(1, s.down[p]); j < s.len[p]; ++j) {
      if (RankOf(s.pile[p][j]) == 13) kingWaiting = true;
    }
  }
  for (int i = 0; i < s.talonLen && !kingWaiting; ++i) kingWaiting = RankOf(stockCards_[s.talon[i]]) == 13;
  for (int suit = 0; suit < 4 && !kingWaiting; ++suit) kingWaiting = s.found[suit] == 13;
  // The rule above is sound; with it switched off the narrowed pass still
  // uses it, as a heuristic.
  auto skip = [&] {
    if (usePruning_) return true;
    if (!narrow_) return false;
    ++narrowPrunes_;
    return true;
  };
  // topPile[c]: the pile whose top card is c, else -1. A card fits on the two
  // cards of the other colour one rank higher.
  std::int8_t topPile[kCardCount];
  std::fill(topPile, topPile + kCardCount, static_cast<std::int8_t>(-1));
  for (int p = 0; p < kPileCount; ++p) {
    if (s.len[p] > 0) topPile[s.Top(p)] = static_cast<std::int8_t>(p);
  }
  auto forEachTarget = [&](int card, auto&& f) {
    int rank = RankOf(card);
    if (rank == 13) return;
    int suit = SuitOf(card);
    int a = topPile[CardOf(suit ^ 1, rank + 1)];
    int b = topPile[CardOf(suit ^ 3, rank + 1)];
    if (a >= 0 && b >= 0 && b < a) std::swap(a, b);
    if (a >= 0) f(a);
    if (b >= 0) f(b);
  };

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
        if (!kingWaiting && skip()) continue;
      } else {
        int exposed = s.pile[src][j - 1];
        bool upNow = s.CanTakeToFoundation(exposed);
        score = upNow ? 70 : 10;
        if (narrow_ && !upNow) {
          ++narrowPrunes_;
          continue;
        }
        if (!upNow && RankOf(exposed) != 13 && !takerAround(exposed, card)) {
          int rank = RankOf(exposed), suit = SuitOf(exposed);
          bool ontoFaceUp = faceUp[CardOf(suit ^ 1, rank + 1)] || faceUp[CardOf(suit ^ 3, rank + 1)];
          if (!ontoFaceUp && skip()) continue;
        }
      }
      if (RankOf(card) == 13) {
        // A king already at the bottom of its pile gains nothing by moving to another empty pile.
        if (firstEmpty >= 0 && j > 0) add(MacroKind::kPileToPile, src, firstEmpty, count, 0, score);
        continue;
      }
      forEachTarget(card, [&](int dst) {
        if (dst != src) add(MacroKind::kPileToPile, src, dst, count, 0, score);
      });
    }
  }

  std::uint8_t reach[kStockSize + 1];
  int reachCount = Reachable(s, reach);
  for (int i = 0; i < reachCount; ++i) {
    int tp = reach[i];
    int card = stockCards_[s.talon[tp - 1]];
    if (s.CanTakeToFoundation(card)) add(MacroKind::kTalonToFoundation, 0, 0, 1, tp, 85);
    if (draw_ == 1 && !takerAround(card, -1) && skip()) continue;
    if (RankOf(card) == 13) {
      if (firstEmpty >= 0) add(MacroKind::kTalonToPile, 0, firstEmpty, 1, tp, 55);
      continue;
    }
    forEachTarget(card, [&](int dst) { add(MacroKind::kTalonToPile, 0, dst, 1, tp, 60); });
  }

  // Cards up to one rank above the lowest foundation never need to come down
  // again: nothing that could be laid on them is still in play.
  for (int suit = 0; suit < 4; ++suit) {
    int rank = s.found[suit];
    if (rank == 0 || rank <= minFound + 1) continue;
    if (narrow_) {
      ++narrowPrunes_;
      continue;
    }
    int card = CardOf(suit, rank);
    if (!takerAround(card, -1) && skip()) continue;
    if (rank == 13) {
      if (firstEmpty >= 0) add(MacroKind::kFoundationToPile, suit, firstEmpty, 1, 0, 5);
      continue;
    }
    forEachTarget(card, [&](int dst) { add(MacroKind::kFoundationToPile, suit, dst, 1, 0, 5); });
  }

  std::stable_sort(list, list + n, [](const Scored& a, const Scored& b) { return a.score > b.score; });
  for (int i = 0; i < n; ++i) moves_.push_back(list[i].move);
}

bool Solver::HasStuckCard(const SearchState& s) {
  int pileOf[kCardCount];
  int depthOf[kCardCount];
  std::fill(pileOf, pileOf + kCardCount, -1);
  for (int p = 0; p < kPileCount; ++p) {
    for (int d = 0; d < s.len[p]; ++d) {
      pileOf[s.pile[p][d]] = p;
      depthOf[s.pile[p][d]] = d;
    }
  }
  // buriedBelow[p]: cards of pile p at depth below this are buried for good.
  int buriedBelow[kPileCount] = {};
  auto unreachable = [&](int card, int p, int depth) {
    int q = pileOf[card];
    if (q < 0) return false;
    return (q == p && depthOf[card] < depth) || depthOf[card] < buriedBelow[q];
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int p = 0; p < kPileCount; ++p) {
      for (int d = s.len[p] - 1; d > buriedBelow[p]; --d) {
        int card = s.pile[p][d];
        int rank = RankOf(card), suit = SuitOf(card);
        if (rank == 13 || rank == 1 || s.found[suit] >= rank - 1) continue;
        if (!unreachable(CardOf(suit, rank - 1), p, d)) continue;
        if (!unreachable(CardOf(suit ^ 1, rank + 1), p, d)) continue;
        if (!unreachable(CardOf(suit ^ 3, rank + 1), p, d)) continue;
        buriedBelow[p] = d;
        changed = true;
        break;
      }
    }
  }
  for (int p = 0; p < kPileCount; ++p) {
    if (buriedBelow[p] > 0) return true;
  }
  return false;
}

SolveResult Solver::Solve(const Deal& deal) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  for (int i = 0; i < kStockSize; ++i) stockCards_[i] = deal[StockSlot(i)];
  if (HasStuckCard(SearchState::FromDeal(deal))) {
    SolveResult lost;
    lost.status = SolveStatus::kLost;
    return lost;
  }
  // First narrowed searches that leave out moves which rarely help (part of
  // a run moved without freeing a card for a foundation, a foundation card
  // brought down), the first of them also any line with more than two moves in
  // a row that neither put a card up nor turn one face up. They find most wins
  // sooner. Their exhaustion proves a loss only when they left nothing out;
  // otherwise the full search follows with the remaining half of the budget.
  struct Pass {
    std::uint32_t quietLimit;
    double share;
  };
  constexpr Pass kPasses[] = {{2, 0.35}, {kNoQuietLimit, 0.15}};
  std::uint64_t used = 0;
  for (const Pass& pass : kPasses) {
    std::uint64_t nodes = limits_.maxNodes ? std::max<std::uint64_t>(1, limits_.maxNodes * pass.share) : 0;
    double seconds = limits_.maxSeconds > 0 ? limits_.maxSeconds * pass.share : 0;
    quietLimit_ = pass.quietLimit;
    SolveResult r = Search(deal, nodes, seconds, /*narrow=*/true);
    used += r.nodes;
    r.nodes = used;
    if (r.status == SolveStatus::kWon) return r;
    if (r.status == SolveStatus::kLost && narrowPrunes_ == 0) return r;
  }
  std::chrono::duration<double> spent = Clock::now() - started;
  std::uint64_t restNodes = limits_.maxNodes ? limits_.maxNodes - std::min(used, limits_.maxNodes - 1) : 0;
  double restSeconds = limits_.maxSeconds > 0 ? std::max(1e-3, limits_.maxSeconds - spent.count()) : 0;
  SolveResult full = Search(deal, restNodes, restSeconds, /*narrow=*/false);
  full.nodes += used;
  return full;
}

SolveResult Solver::Search(const Deal& deal, std::uint64_t maxNodes, double maxSeconds, bool narrow) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  narrow_ = narrow;
  narrowPrunes_ = 0;
  table_.Clear();
  frames_.clear();
  moves_.clear();
  SolveResult result;
  std::vector<MacroMove> path;

  SearchState root = SearchState::FromDeal(deal);
  Autoplay(root, path);
  auto won = [&](SolveResult& r) {
    r.status = SolveStatus::kWon;
    r.moves = Emit(deal, path);
    peakTableBytes_ = std::max(peakTableBytes_, table_.MemoryBytes());
    return r;
  };
  if (root.Won() || TryFinish(root, path)) return won(result);
  table_.Insert(root.Key(draw_));
  result.nodes = 1;
  frames_.push_back(Frame{root, static_cast<std::uint32_t>(path.size()), 0, 0, 0, 0});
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
    bool progress = s.FoundationTotal() > f.state.FoundationTotal() || s.FaceDownTotal() < f.state.FaceDownTotal();
    std::uint32_t quiet = progress ? 0 : f.quiet + 1;
    if (narrow && quiet > quietLimit_) {
      ++narrowPrunes_;
      continue;
    }
    if (!table_.Insert(s.Key(draw_))) continue;
    ++result.nodes;
    if (maxNodes && result.nodes >= maxNodes) break;
    if (maxSeconds > 0 && (result.nodes & 1023) == 0) {
      std::chrono::duration<double> spent = Clock::now() - started;
      if (spent.count() >= maxSeconds) break;
    }
    std::uint32_t begin = static_cast<std::uint32_t>(moves_.size());
    GenerateMoves(s);
    frames_.push_back(Frame{s, static_cast<std::uint32_t>(path.size()), begin,
                            static_cast<std::uint32_t>(moves_.size()), begin, quiet});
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
