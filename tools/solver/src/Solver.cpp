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

// Per card: the two cards it fits on (-1 for a king) and the two that fit on
// it (none for an ace), so the move generator needs no arithmetic on ranks.
struct CardTables {
    std::array<std::int8_t, kCardCount> parentA{};
    std::array<std::int8_t, kCardCount> parentB{};
    std::array<std::uint64_t, kCardCount> takers{};
    constexpr CardTables()
    {
        for (int c = 0; c < kCardCount; ++c) {
            int rank = RankOf(c), suit = SuitOf(c);
            parentA[c] = static_cast<std::int8_t>(rank == 13 ? -1 : CardOf(suit ^ 1, rank + 1));
            parentB[c] = static_cast<std::int8_t>(rank == 13 ? -1 : CardOf(suit ^ 3, rank + 1));
            takers[c] = rank == 1 ? 0 : (1ULL << CardOf(suit ^ 1, rank - 1) | 1ULL << CardOf(suit ^ 3, rank - 1));
        }
    }
};
constexpr CardTables kCards;
constexpr std::uint64_t kKings = 1ULL << 12 | 1ULL << 25 | 1ULL << 38 | 1ULL << 51;
constexpr std::uint32_t kNoQuietLimit = ~0u;

// A card may go up without losing any win when every card of rank r-2 or
// lower and both opposite-colour cards of rank r-1 are already up: nothing can
// ever be laid on it again, and none of those foundation cards ever needs to
// come back down. In draw three a talon card is never played automatically,
// since taking it out of the talon changes which cards later draws reach.
// With `slack` 1 (narrowed searches only) a card goes up one rank earlier,
// while a card that could lie on it may still be in play: that is not proved
// safe, so a search with slack proves no loss.
inline bool SafeToFoundation(const SearchState& s, int card, int slack)
{
    int suit = SuitOf(card);
    int rank = RankOf(card) - slack;
    if (s.found[suit] + 1 != RankOf(card))
        return false;
    return s.found[suit ^ 1] >= rank - 1 && s.found[suit ^ 3] >= rank - 1 && s.found[suit ^ 2] >= rank - 2;
}

// Bit per card that may go up at once.
inline std::uint64_t SafeCards(const SearchState& s, int slack)
{
    std::uint64_t safe = 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (s.found[suit] < 13 && SafeToFoundation(s, CardOf(suit, s.found[suit] + 1), slack)) {
            safe |= 1ULL << CardOf(suit, s.found[suit] + 1);
        }
    }
    return safe;
}

// Narrowed searches run beside the full one, each for its share of every
// slice. They leave out moves which rarely help (part of a run moved
// without freeing a card for a foundation, a foundation card brought down),
// and most of them also any line with more than 1, 2 or 4 moves in a row
// that neither put a card up nor turn one face up; each finds wins the
// others miss, and most wins far sooner. They also send cards up one rank
// earlier than is proved safe, so a narrowed search that ends proves no loss:
// its share goes to the others. In draw three a draw-one search runs as well: draw one can play
// every card draw three can, in the same order, so a deal lost in draw one
// is lost in draw three. In draw one a second full search puts talon cards
// on piles only after the moves among the piles: a talon card can still be
// played later, while on a pile it covers what lay there. It wins at once
// some deals that the others search for millions of positions; its share is
// small so that the others still find their wins within the same budget. In
// draw three a second full search sends talon cards up only after the moves
// that turn or free a card and the talon cards put on piles: a card taken
// out of the talon shifts which cards every later draw reaches, and sent up
// first (even an ace) it led the others into lines lost only through the
// talon, which took them hundreds of thousands of positions to search out. The
// shares were set from runs of each search alone over the benchmark's deals
// (bench/solver/shares.py replays the turns).
struct Pass {
    int draw;
    bool narrow;
    bool relaxed;
    std::uint32_t quietLimit;
    double weight;
    bool talonLate = false;
    bool upLate = false;
};
constexpr Pass kDrawOne[] = {{1, true, false, 1, 0.1},
                             {1, true, false, 2, 0.3},
                             {1, true, false, 4, 0.05},
                             {1, true, false, kNoQuietLimit, 0.05},
                             {1, false, false, kNoQuietLimit, 0.48},
                             {1, false, false, kNoQuietLimit, 0.02, true}};
constexpr Pass kDrawThree[] = {{3, true, false, 1, 0.2},
                               {3, true, false, 2, 0.1},
                               {3, true, false, 4, 0.2},
                               {3, false, false, kNoQuietLimit, 0.3},
                               {1, false, true, kNoQuietLimit, 0.15},
                               {3, false, false, kNoQuietLimit, 0.05, false, true}};

inline bool ChangesFoundations(const MacroMove& m)
{
    return m.kind == MacroKind::kPileToFoundation || m.kind == MacroKind::kTalonToFoundation ||
           m.kind == MacroKind::kFoundationToPile;
}

} // namespace

int Solver::SearchCount(DrawMode draw)
{
    return static_cast<int>(draw == DrawMode::kOne ? std::size(kDrawOne) : std::size(kDrawThree));
}

const char* StatusName(SolveStatus status)
{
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
    : draw_(static_cast<int>(draw)), limits_(limits), usePruning_(limits.usePruning)
{
}

void Solver::Autoplay(SearchState& s, std::vector<MacroMove>& path, int draw, int slack) const
{
    while (true) {
        std::uint64_t safe = SafeCards(s, slack);
        if (safe == 0)
            return;
        MacroMove m{MacroKind::kPileToFoundation, 0, 0, 1, 0};
        bool found = false;
        for (int p = 0; p < kPileCount && !found; ++p) {
            if (s.len[p] > 0 && (safe >> s.Top(p) & 1)) {
                m.from = static_cast<std::uint8_t>(p);
                found = true;
            }
        }
        if (!found && draw == 1 && (safe & s.talonMask)) {
            for (int i = 0; i < s.talonLen && !found; ++i) {
                if (safe >> stockCards_[s.talon[i]] & 1) {
                    m = MacroMove{MacroKind::kTalonToFoundation, 0, 0, 1, static_cast<std::uint8_t>(i + 1)};
                    found = true;
                }
            }
        }
        if (!found)
            return;
        s.Apply(m, stockCards_);
        path.push_back(m);
    }
}

// Waste sizes at which the waste's top can be played, starting with the
// current one and following draws and recycles until they repeat.
int Solver::Reachable(const SearchState& s, std::uint8_t* out, int draw) const
{
    int n = s.talonLen;
    int count = 0;
    std::uint32_t seen = 0;
    if (s.pos > 0) {
        out[count++] = s.pos;
        seen |= 1u << s.pos;
    }
    int q = s.pos;
    while (n > 0) {
        q = q == n ? std::min(draw, n) : std::min(q + draw, n);
        if (seen & (1u << q))
            break;
        seen |= 1u << q;
        out[count++] = static_cast<std::uint8_t>(q);
    }
    return count;
}

// With no face-down card left the game is usually a matter of sending cards
// up; try that greedily before searching on.
bool Solver::TryFinish(const SearchState& start, std::vector<MacroMove>& path, int draw) const
{
    if (start.FaceDownTotal() != 0)
        return false;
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
        if (moved)
            continue;
        int n = Reachable(s, reach, draw);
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
// takes part can already move there: it is face up in a pile, in the talon
// where the draws reach it, or a foundation card that may come down.
// - part of a run moved off card e: e must be able to go up, or take a card
//   (other than the run's own base) that can take part, or go onto the top
//   card of a pile;
// - a pile emptied: some king that can take part must be face up above
//   other cards, in the talon or up;
// - a talon card (draw one) put on a pile: some card that could then lie on
//   it must be able to take part;
// - a foundation card put on a pile: the same, or the card under it on the
//   foundation must be one that may come down.
// A foundation card may come down when one of these holds for it; cards up
// to one rank above the lowest foundation never do. In draw three a talon card is always allowed, since its place in
// the talon matters.
void Solver::GenerateMoves(Run& run, const SearchState& s)
{
    Scored list[160];
    int n = 0;
    auto add = [&](MacroKind kind, int from, int to, int count, int talonPos, int score) {
        list[n++] = Scored{MacroMove{kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                     static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(talonPos)},
                           score};
    };
    // One pass over the piles: the first empty one, the pile whose top card
    // is c (topPile[c], else -1), the cards that fit on some top (a king: when
    // a pile is empty), and the face-up cards with nothing under them.
    int firstEmpty = -1;
    std::int8_t topPile[kCardCount];
    std::fill(topPile, topPile + kCardCount, static_cast<std::int8_t>(-1));
    std::uint64_t targets = 0;
    std::uint64_t bottoms = 0;
    for (int p = 0; p < kPileCount; ++p) {
        if (s.len[p] == 0) {
            if (firstEmpty < 0)
                firstEmpty = p;
            continue;
        }
        int top = s.pile[p][s.len[p] - 1];
        topPile[top] = static_cast<std::int8_t>(p);
        targets |= kCards.takers[top];
        if (s.down[p] == 0)
            bottoms |= 1ULL << s.pile[p][0];
    }
    if (firstEmpty >= 0)
        targets |= kKings;
    int minFound = std::min(std::min(s.found[0], s.found[1]), std::min(s.found[2], s.found[3]));
    const std::uint64_t nextUp = s.NextUp();
    // Which cards may take part in what a move prepares: those face up in a
    // pile or in the talon where the draws reach them now, and the foundation
    // cards that may have to come down. Cards up to one rank above the lowest foundation never come down
    // again: nothing that could be laid on them is still in play. Another one
    // comes down only for a card to lie on it that is face up in a pile, in the
    // talon or itself such a foundation card, or to let the card under it come
    // down for the same reasons.
    // A king waits for an empty pile when it is face up above other cards, in
    // the talon or such a foundation card.
    const std::uint64_t faceUp = s.faceUpMask;
    bool kingWaiting = (faceUp & ~bottoms & kKings) != 0;
    std::uint8_t reach[kStockSize + 1];
    const int reachCount = Reachable(s, reach, run.draw);
    std::uint64_t talonReach = 0;
    for (int i = 0; i < reachCount; ++i)
        talonReach |= 1ULL << stockCards_[s.talon[reach[i] - 1]];
    const std::uint64_t inPlay = faceUp | talonReach;
    std::uint64_t needed = 0;
    const int maxFound = std::max(std::max(s.found[0], s.found[1]), std::max(s.found[2], s.found[3]));
    for (int r = minFound + 2; r <= maxFound; ++r) {
        for (int suit = 0; suit < 4; ++suit) {
            if (s.found[suit] < r)
                continue;
            int card = CardOf(suit, r);
            if ((kCards.takers[card] & (inPlay | needed)) || (needed >> (card - 1) & 1))
                needed |= 1ULL << card;
        }
    }
    std::uint64_t around = inPlay | needed;
    if ((talonReach | needed) & kKings)
        kingWaiting = true;
    // `except` is a mask of the card to leave out, or 0.
    auto takerAround = [&](int card, std::uint64_t except) { return (kCards.takers[card] & around & ~except) != 0; };
    // The rule above is sound; with it switched off the narrowed pass still
    // uses it, as a heuristic.
    const bool narrow = run.narrow;
    auto skip = [&] {
        if (usePruning_)
            return true;
        if (!narrow)
            return false;
        ++run.prunes;
        return true;
    };
    // A card fits on the two cards of the other colour one rank higher.
    auto forEachTarget = [&](int card, auto&& f) {
        if (kCards.parentA[card] < 0)
            return;
        int a = topPile[kCards.parentA[card]];
        int b = topPile[kCards.parentB[card]];
        if (a >= 0 && b >= 0 && b < a)
            std::swap(a, b);
        if (a >= 0)
            f(a);
        if (b >= 0)
            f(b);
    };

    // Somewhere to go on the piles: a top card it fits on, for a king an empty
    // pile. Checked first, so that a move which could not be made anyway does
    // not count as left out.
    auto hasTarget = [&](int card) { return (targets >> card & 1) != 0; };

    for (int src = 0; src < kPileCount; ++src) {
        if (s.len[src] == 0)
            continue;
        int top = s.Top(src);
        if (nextUp >> top & 1) {
            bool flips = s.len[src] - 1 == s.down[src] && s.down[src] > 0;
            add(MacroKind::kPileToFoundation, src, 0, 1, 0, flips ? 100 : 90);
        }
        for (int j = s.down[src]; j < s.len[src]; ++j) {
            int card = s.pile[src][j];
            // A king already at the bottom of its pile gains nothing by moving to another empty pile.
            if (!hasTarget(card) || (j == 0 && RankOf(card) == 13))
                continue;
            int count = s.len[src] - j;
            bool lowest = j == s.down[src];
            int score;
            if (lowest && s.down[src] > 0) {
                score = 80 + s.down[src];
            } else if (lowest) {
                score = 30;
                if (!kingWaiting && skip())
                    continue;
            } else {
                int exposed = s.pile[src][j - 1];
                bool upNow = (nextUp >> exposed & 1) != 0;
                score = upNow ? 70 : 10;
                if (narrow && !upNow) {
                    ++run.prunes;
                    continue;
                }
                if (!upNow && kCards.parentA[exposed] >= 0 && !takerAround(exposed, 1ULL << card)) {
                    bool ontoTop = topPile[kCards.parentA[exposed]] >= 0 || topPile[kCards.parentB[exposed]] >= 0;
                    if (!ontoTop && skip())
                        continue;
                }
            }
            if (RankOf(card) == 13) {
                add(MacroKind::kPileToPile, src, firstEmpty, count, 0, score);
                continue;
            }
            forEachTarget(card, [&](int dst) {
                if (dst != src)
                    add(MacroKind::kPileToPile, src, dst, count, 0, score);
            });
        }
    }

    // Talon cards in the talon's order, not from the waste's top on: that way
    // round the talon's last cards came first, and lines that had put them on
    // the piles before the earlier ones were searched for millions of positions.
    const bool talonLate = run.talonLate;
    std::uint8_t inOrder[kStockSize + 1];
    std::copy(reach, reach + reachCount, inOrder);
    std::sort(inOrder, inOrder + reachCount);
    for (int i = 0; i < reachCount; ++i) {
        int tp = inOrder[i];
        int card = stockCards_[s.talon[tp - 1]];
        if (nextUp >> card & 1)
            add(MacroKind::kTalonToFoundation, 0, 0, 1, tp, run.upLate ? 50 : 85);
        if (!hasTarget(card))
            continue;
        if (run.draw == 1 && !takerAround(card, 0) && skip())
            continue;
        if (RankOf(card) == 13) {
            add(MacroKind::kTalonToPile, 0, firstEmpty, 1, tp, talonLate ? 19 : 55);
            continue;
        }
        forEachTarget(card, [&](int dst) { add(MacroKind::kTalonToPile, 0, dst, 1, tp, talonLate ? 20 : 60); });
    }

    for (int suit = 0; suit < 4; ++suit) {
        int rank = s.found[suit];
        if (rank == 0 || rank <= minFound + 1)
            continue;
        int card = CardOf(suit, rank);
        if (!hasTarget(card))
            continue;
        if (narrow) {
            ++run.prunes;
            continue;
        }
        if (!(needed >> card & 1) && skip())
            continue;
        if (rank == 13) {
            add(MacroKind::kFoundationToPile, suit, firstEmpty, 1, 0, 5);
            continue;
        }
        forEachTarget(card, [&](int dst) { add(MacroKind::kFoundationToPile, suit, dst, 1, 0, 5); });
    }

    // Stable insertion sort: the lists are short.
    for (int i = 1; i < n; ++i) {
        Scored x = list[i];
        int j = i;
        for (; j > 0 && list[j - 1].score < x.score; --j)
            list[j] = list[j - 1];
        list[j] = x;
    }
    for (int i = 0; i < n; ++i)
        run.moves.push_back(list[i].move);
}

// A card in a pile that is face down or the lowest face-up one has to leave
// the pile before anything under it shows, and it can leave only to the
// foundation (its predecessor up first) or onto a parent that is then the top
// of a pile (kings: an empty pile). So it may leave only when every such card
// above it may, and when its predecessor may leave its pile or one of its
// parents may come to the top: not under it, and every such card above that
// one may leave. Cards in the talon, on a foundation or face up above the
// lowest face-up card count as free. The smallest set closed under this rule
// holds every card that can ever leave; a card outside it never goes up.
bool Solver::HasStuckCard(const SearchState& s)
{
    int pileOf[kCardCount];
    int depthOf[kCardCount];
    std::fill(pileOf, pileOf + kCardCount, -1);
    for (int p = 0; p < kPileCount; ++p) {
        for (int d = 0; d < s.len[p]; ++d) {
            pileOf[s.pile[p][d]] = p;
            depthOf[s.pile[p][d]] = d;
        }
    }
    // freeAbove[p]: the lowest depth in pile p from which every card that has
    // to leave can leave; the set only grows, so this only falls.
    int freeAbove[kPileCount];
    for (int p = 0; p < kPileCount; ++p)
        freeAbove[p] = s.len[p] == 0 ? 0 : s.down[p] + 1;
    // True when `card` can come to the top of a pile or leave its pile (as
    // `mustLeave` asks) before the card at depth d of pile p has left.
    auto reachable = [&](int card, int p, int d, bool mustLeave) {
        int q = pileOf[card];
        if (q < 0)
            return true;
        int e = depthOf[card];
        if (q == p && e < d)
            return false;
        if (e > s.down[q])
            return true;
        return freeAbove[q] <= (mustLeave ? e : e + 1);
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int p = 0; p < kPileCount; ++p) {
            int d = freeAbove[p] - 1;
            if (d < 0)
                continue;
            int card = s.pile[p][d];
            int rank = RankOf(card), suit = SuitOf(card);
            bool free = rank == 1 || rank == 13 || s.found[suit] >= rank - 1 || reachable(card - 1, p, d, true) ||
                        reachable(kCards.parentA[card], p, d, false) || reachable(kCards.parentB[card], p, d, false);
            if (free) {
                freeAbove[p] = d;
                changed = true;
            }
        }
    }
    for (int p = 0; p < kPileCount; ++p) {
        if (freeAbove[p] > 0)
            return true;
    }
    return false;
}

std::vector<MacroMove> Solver::MovesAt(const Deal& deal, const SearchState& s)
{
    for (int i = 0; i < kStockSize; ++i)
        stockCards_[i] = deal[StockSlot(i)];
    Run& run = runs_[0];
    run.draw = draw_;
    run.narrow = false;
    run.talonLate = false;
    run.upLate = false;
    run.moves.clear();
    GenerateMoves(run, s);
    return run.moves;
}

SolveResult Solver::Solve(const Deal& deal)
{
    for (int i = 0; i < kStockSize; ++i)
        stockCards_[i] = deal[StockSlot(i)];
    return SolveFrom(SearchState::FromDeal(deal));
}

SolveResult Solver::SolveFrom(const SearchState& root)
{
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    SolveResult result;
    if (usePruning_ && HasStuckCard(root)) {
        result.status = SolveStatus::kLost;
        return result;
    }
    const Pass* passes = draw_ == 1 ? kDrawOne : kDrawThree;
    runCount_ = draw_ == 1 ? std::size(kDrawOne) : std::size(kDrawThree);
    // Slices start small so that an easy deal is not held up by the searches
    // that do not find its win first.
    constexpr std::uint64_t kSlice = 20000;
    std::uint64_t slice = 1000;
    auto totalNodes = [&] {
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < runCount_; ++i)
            n += runs_[i].nodes;
        return n;
    };
    auto win = [&](const Run& run) {
        result.status = SolveStatus::kWon;
        result.moves = Emit(root, run.path);
        result.nodes = totalNodes();
        result.search = static_cast<int>(&run - runs_.data());
        return result;
    };
    for (std::size_t i = 0; i < runCount_; ++i)
        runs_[i].nodes = 0;
    for (std::size_t i = 0; i < runCount_; ++i) {
        Run& run = runs_[i];
        run.draw = passes[i].draw;
        run.narrow = passes[i].narrow;
        run.relaxed = passes[i].relaxed;
        run.quietLimit = passes[i].quietLimit;
        run.weight = passes[i].weight;
        run.talonLate = passes[i].talonLate;
        run.upLate = passes[i].upLate;
        run.slack = run.narrow ? 1 : 0;
        run.active = false;
        run.table.SetMaxSlots(static_cast<std::size_t>(run.weight * static_cast<double>(limits_.maxTableBytes)) /
                              sizeof(StateKey));
        if (limits_.onlySearch >= 0 && static_cast<std::size_t>(limits_.onlySearch) != i)
            continue;
        if (Start(run, root) == SolveStatus::kWon) {
            if (!run.relaxed)
                return win(run);
            run.active = false;
            result.search = static_cast<int>(i);
        }
    }
    while (true) {
        double activeWeight = 0;
        for (std::size_t i = 0; i < runCount_; ++i)
            activeWeight += runs_[i].active ? runs_[i].weight : 0;
        if (activeWeight == 0)
            break;
        for (std::size_t i = 0; i < runCount_; ++i) {
            Run& run = runs_[i];
            if (!run.active)
                continue;
            std::uint64_t budget =
                static_cast<std::uint64_t>(static_cast<double>(slice) * run.weight / activeWeight) + 1;
            if (limits_.maxNodes)
                budget = std::min(budget, limits_.maxNodes - std::min(limits_.maxNodes, totalNodes()));
            if (budget == 0)
                break;
            SolveStatus status = Advance(run, budget);
            peakTableBytes_ = std::max(peakTableBytes_, run.table.MemoryBytes());
            if (status == SolveStatus::kWon) {
                if (!run.relaxed)
                    return win(run);
                run.active = false;
                result.search = static_cast<int>(i);
            } else if (status == SolveStatus::kLost) {
                if (!run.narrow || (run.prunes == 0 && run.slack == 0)) {
                    result.status = SolveStatus::kLost;
                    result.nodes = totalNodes();
                    result.search = static_cast<int>(i);
                    return result;
                }
                run.active = false;
                result.search = static_cast<int>(i);
            }
        }
        slice = std::min(slice * 2, kSlice);
        result.nodes = totalNodes();
        if (limits_.maxNodes && result.nodes >= limits_.maxNodes)
            break;
        if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed))
            break;
        if (limits_.maxSeconds > 0) {
            std::chrono::duration<double> spent = Clock::now() - started;
            if (spent.count() >= limits_.maxSeconds)
                break;
        }
    }
    result.status = SolveStatus::kUnknown;
    return result;
}

SolveStatus Solver::Start(Run& run, const SearchState& start)
{
    run.table.Clear();
    run.frames.clear();
    run.children.Reset(1u << 14);
    run.childPaths.clear();
    run.moves.clear();
    run.path.clear();
    run.nodes = 0;
    run.prunes = 0;
    run.active = true;
    SearchState root = start;
    Autoplay(root, run.path, run.draw, run.slack);
    if (root.Won() || TryFinish(root, run.path, run.draw))
        return SolveStatus::kWon;
    run.table.Insert(root.Key(), root.TurnedIndex(run.draw), StateKeyTable::Hash(root.Key()));
    run.nodes = 1;
    return Expand(run, root, 0, nullptr) ? SolveStatus::kWon : SolveStatus::kUnknown;
}

// Makes the children of s and keeps them as a frame, marking the new ones.
// True on a win (run.path then ends with it).
// `last` is the move that made s when it was its only change (nothing went
// up after it, no card turned): then undoing it leads back to the position
// before, which the visited set already holds, so it is not made at all.
bool Solver::Expand(Run& run, const SearchState& s, std::uint32_t quiet, const MacroMove* last)
{
    std::size_t movesBegin = run.moves.size();
    GenerateMoves(run, s);
    const std::uint64_t parentSafe = SafeCards(s, run.slack);
    Frame f{static_cast<std::uint32_t>(run.path.size()), static_cast<std::uint32_t>(run.children.size()), 0,
            static_cast<std::uint32_t>(run.children.size()), static_cast<std::uint32_t>(run.childPaths.size())};
    for (std::size_t k = movesBegin; k < run.moves.size(); ++k) {
        const MacroMove m = run.moves[k];
        if (last && Undoes(m, *last))
            continue;
        std::uint32_t pathBegin = static_cast<std::uint32_t>(run.childPaths.size());
        Child& c = run.children.PushBack();
        c.state = s;
        run.childPaths.push_back(m);
        c.state.Apply(m, stockCards_);
        // With the foundations as in s the cards safe to send up are s's, and s
        // has none on top of a pile (nor, in draw one, in the talon): only the
        // piles the move touched can show one.
        bool autoplay = ChangesFoundations(m);
        if (!autoplay && parentSafe) {
            int from = m.kind == MacroKind::kPileToPile ? c.state.Top(m.from) : -1;
            int to = c.state.Top(m.to);
            autoplay = (from >= 0 && (parentSafe >> from & 1)) || (parentSafe >> to & 1);
        }
        if (autoplay)
            Autoplay(c.state, run.childPaths, run.draw, run.slack);
        if (c.state.Won() || TryFinish(c.state, run.childPaths, run.draw)) {
            run.path.insert(run.path.end(), run.childPaths.begin() + pathBegin, run.childPaths.end());
            return true;
        }
        bool progress = c.state.FoundationTotal() > s.FoundationTotal() || c.state.FaceDownTotal() < s.FaceDownTotal();
        c.quiet = progress ? 0 : quiet + 1;
        if (run.narrow && c.quiet > run.quietLimit) {
            ++run.prunes;
            run.children.PopBack();
            run.childPaths.resize(pathBegin);
            continue;
        }
        c.pathBegin = pathBegin;
        c.pathEnd = static_cast<std::uint32_t>(run.childPaths.size());
        c.pure = c.pathEnd == pathBegin + 1 && c.state.FaceDownTotal() == s.FaceDownTotal();
        c.key = c.state.Key();
        c.hash = StateKeyTable::Hash(c.key);
        c.turned = static_cast<std::uint8_t>(c.state.TurnedIndex(run.draw));
        run.table.Prefetch(c.hash);
    }
    run.moves.resize(movesBegin);
    f.childEnd = static_cast<std::uint32_t>(run.children.size());
    for (std::uint32_t i = f.childBegin; i < f.childEnd; ++i) {
        Child& c = run.children[i];
        c.fresh = run.table.Insert(c.key, c.turned, c.hash);
        run.nodes += c.fresh;
    }
    run.frames.push_back(f);
    return false;
}

bool Solver::Undoes(const MacroMove& m, const MacroMove& last)
{
    switch (last.kind) {
    case MacroKind::kPileToPile:
        return m.kind == MacroKind::kPileToPile && m.from == last.to && m.to == last.from && m.count == last.count;
    case MacroKind::kFoundationToPile:
        return m.kind == MacroKind::kPileToFoundation && m.from == last.to;
    default:
        return false;
    }
}

SolveStatus Solver::Advance(Run& run, std::uint64_t budget)
{
    std::uint64_t limit = run.nodes + budget;
    while (!run.frames.empty()) {
        Frame& f = run.frames.back();
        if (f.next == f.childEnd) {
            run.children.Shrink(f.childBegin);
            run.childPaths.resize(f.childPathsBegin);
            run.frames.pop_back();
            continue;
        }
        const Child& c = run.children[f.next++];
        if (!c.fresh)
            continue;
        if (run.nodes >= limit) {
            --f.next;
            return SolveStatus::kUnknown;
        }
        run.path.resize(f.pathLen);
        run.path.insert(run.path.end(), run.childPaths.begin() + c.pathBegin, run.childPaths.begin() + c.pathEnd);
        SearchState s = c.state;
        const MacroMove last = run.childPaths[c.pathBegin];
        if (Expand(run, s, c.quiet, c.pure ? &last : nullptr))
            return SolveStatus::kWon;
    }
    return SolveStatus::kLost;
}

std::vector<TableMove> Solver::Emit(const SearchState& root, const std::vector<MacroMove>& path) const
{
    std::vector<TableMove> out;
    SearchState s = root;
    // Suits already up keep the first slots, in suit order.
    int slotOfSuit[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    int nextSlot = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (root.found[suit] > 0)
            slotOfSuit[suit] = nextSlot++;
    auto slotFor = [&](int suit) {
        if (slotOfSuit[suit] == kNoSlot)
            slotOfSuit[suit] = nextSlot++;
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

} // namespace solver
