/*
 * Plays Klondike by simple rules, choosing at random among equally ranked moves. One function
 * lists the useful moves on a table in ranked steps. The game loop keeps the first step that still
 * has a move and picks from it by the seeded generator, drawing from the stock or turning the
 * waste over when no move is taken. Both address stacks by number: 0 to 3 are the foundations, 4
 * the waste, 5 the stock and 6 to 12 the piles.
 */
#include "solver/SimplePlayer.h"

#include "solver/Rng.h"

namespace solver {

namespace {

using Stack = std::vector<Replayer::Card>;

// Cards run suit by suit from the ace, so 12 gives 13 (a king) and 13 gives 1 (the next suit's
// ace).
int RankOfCard(int card) { return card % 13 + 1; }
// Suits 1 and 3 are red: card 20 gives 20 / 13 = 1, which is odd.
bool RedCard(int card) { return (card / 13) % 2 == 1; }

// Index of the face-up card nearest the pile's base, or -1 when the pile is empty or wholly face
// down.
int LowestFaceUp(const Stack& pile)
{
    for (std::size_t i = 0; i < pile.size(); ++i) {
        if (pile[i].faceUp)
            return static_cast<int>(i);
    }
    return -1;
}

bool FitsSomeFoundation(const Replayer& table, int card)
{
    for (int f = 0; f < 4; ++f) {
        if (Replayer::FitsFoundation(card, table.Stack(f)))
            return true;
    }
    return false;
}

int FoundationTotal(const Replayer& table)
{
    int total = 0;
    for (int f = 0; f < 4; ++f)
        total += static_cast<int>(table.Stack(f).size());
    return total;
}

int FaceDownTotal(const Replayer& table)
{
    int total = 0;
    for (int p = 6; p <= 12; ++p) {
        for (const auto& c : table.Stack(p))
            total += c.faceUp ? 0 : 1;
    }
    return total;
}

} // namespace

// Hints come out in rising step order, 1 to 3. PlaySimpleGame stops at the first change of step,
// so a hint added out of order would be lost to it.
std::vector<Hint> TableHints(const Replayer& table)
{
    std::vector<Hint> hints;
    // Indexed by stack number. An ace could fit several empty foundations; marking its pile keeps
    // that to one hint.
    bool used[13] = {};
    for (int t = 0; t < 4; ++t) {
        for (int p = 6; p <= 12; ++p) {
            const Stack& pile = table.Stack(p);
            if (used[p] || pile.empty())
                continue;
            if (Replayer::FitsFoundation(pile.back().index, table.Stack(t))) {
                hints.push_back({{p, t, 1}, 1});
                used[p] = true;
            }
        }
    }
    for (int p = 6; p <= 12; ++p) {
        const Stack& target = table.Stack(p);
        for (int q = 6; q <= 12; ++q) {
            const Stack& source = table.Stack(q);
            if (q == p || source.empty())
                continue;
            int lowest = LowestFaceUp(source);
            if (lowest < 0)
                continue;
            // A face-up run falls by one rank a card, so only one of its cards can fit.
            int need = target.empty() ? 13 : RankOfCard(target.back().index) - 1;
            // Ranks fall by one per index, so the wanted card's place follows from the lowest one.
            // With a 9 at index 2 and a 7 as target, need is 6 and i = 2 + 9 - 6 = 5. A result
            // outside the run means no card of that rank is there.
            int i = lowest + RankOfCard(source[lowest].index) - need;
            if (i >= lowest && i < static_cast<int>(source.size())) {
                int card = source[i].index;
                // The index came from rank alone; colour is still to be checked.
                if (!Replayer::FitsPile(card, target))
                    continue;
                int count = static_cast<int>(source.size()) - i;
                if (i != lowest) {
                    // Splitting a run is worthwhile only if the card it uncovers can go up at
                    // once.
                    if (FitsSomeFoundation(table, source[i - 1].index))
                        hints.push_back({{q, p, count}, 2});
                } else if (!(target.empty() && i == 0)) {
                    // The whole run moves, except from the base of its pile to an empty one, which
                    // would merely swap the two piles.
                    hints.push_back({{q, p, count}, 2});
                }
            }
        }
        for (int f = 0; f < 4; ++f) {
            const Stack& foundation = table.Stack(f);
            if (foundation.empty())
                continue;
            int top = foundation.back().index;
            if (!Replayer::FitsPile(top, target))
                continue;
            for (int k = 6; k <= 12; ++k) {
                const Stack& other = table.Stack(k);
                if (k == p || other.empty())
                    continue;
                int g = other[LowestFaceUp(other)].index;
                // A card comes down only to receive another pile's run: a red 6 returns to a black
                // 7 if a black 5 heads a run elsewhere.
                if (RankOfCard(g) + 1 == RankOfCard(top) && RedCard(g) != RedCard(top)) {
                    hints.push_back({{f, p, 1}, 2});
                    break;
                }
            }
        }
    }
    const Stack& waste = table.Stack(4);
    if (!waste.empty()) {
        int w = waste.back().index;
        for (int f = 0; f < 4; ++f) {
            if (Replayer::FitsFoundation(w, table.Stack(f))) {
                hints.push_back({{4, f, 1}, 3});
                break;
            }
        }
        if (RankOfCard(w) == 13) {
            for (int p = 6; p <= 12; ++p) {
                if (table.Stack(p).empty()) {
                    hints.push_back({{4, p, 1}, 3});
                    // Empty piles are interchangeable, so one hint is enough for a king.
                    break;
                }
            }
        } else {
            for (int p = 6; p <= 12; ++p) {
                if (!table.Stack(p).empty() && Replayer::FitsPile(w, table.Stack(p)))
                    hints.push_back({{4, p, 1}, 3});
            }
        }
    }
    return hints;
}

PlayerOutcome PlaySimpleGame(const Deal& deal, int drawCount, std::uint64_t seed, const PlayerLimits& limits)
{
    Replayer table(deal, drawCount);
    Rng rng(seed);
    PlayerOutcome outcome;
    // Matches no real stack, so the first turn rules out no hint.
    TableMove last{-1, -1, 0};
    int recycles = 0;
    int quietMoves = 0;
    int lastFound = 0;
    int lastDown = FaceDownTotal(table);
    while (outcome.moves < limits.maxMoves && !table.Won()) {
        std::vector<Hint> hints;
        // After too many quiet moves the hints are ignored, which forces a draw or a recycle and
        // stops cards being shuffled among the piles.
        if (quietMoves < limits.movesWithoutProgress) {
            for (const Hint& h : TableHints(table)) {
                // Bars only the exact reverse of the move just made; a draw in between lifts the
                // bar.
                if (h.move.from == last.to && h.move.to == last.from && h.move.count == last.count)
                    continue;
                if (!hints.empty() && h.step != hints.front().step)
                    break;
                hints.push_back(h);
            }
        }
        TableMove move;
        if (!hints.empty()) {
            move = hints[rng.Below(static_cast<std::uint32_t>(hints.size()))].move;
            ++quietMoves;
        } else if (!table.Stack(5).empty()) {
            move = {5, 4, 1};
            quietMoves = 0;
        } else if (!table.Stack(4).empty() && recycles < limits.recyclesWithoutProgress) {
            move = {4, 5, 1};
            ++recycles;
            quietMoves = 0;
        } else {
            break;
        }
        // A refused move ends the game uncounted. Every other pass adds one to the moves, so
        // maxMoves bounds the loop.
        if (!table.Apply(move, nullptr))
            break;
        ++outcome.moves;
        last = move;
        int found = FoundationTotal(table);
        int down = FaceDownTotal(table);
        if (found > lastFound || down < lastDown || move.from == 4) {
            recycles = 0;
            quietMoves = 0;
        }
        // Progress is measured against the previous move, not the best position so far.
        lastFound = found;
        lastDown = down;
    }
    // Read from the table, since the move that reaches maxMoves may also be the winning one.
    outcome.won = table.Won();
    outcome.foundationCards = FoundationTotal(table);
    return outcome;
}

} // namespace solver
