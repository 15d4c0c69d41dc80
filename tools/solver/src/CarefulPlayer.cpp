/*
 * Plays one whole game as an attentive person might, using Replayer for the rules and TableHints
 * for the candidate moves. The main loop asks Choose for a move, scored on what it does at once
 * and, unless it turns a card, half of what it opens next. Failing that it draws, then recycles,
 * then takes back an earlier choice, and otherwise gives up. Positions already reached go into a
 * hash set so that Choose does not lead back to them.
 */
#include "solver/CarefulPlayer.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "solver/Rng.h"

namespace solver {

namespace {

constexpr int kTurnWorth = 100;
constexpr int kEmptyWorth = 30;
constexpr int kUpWorth = 20;
constexpr int kWasteWorth = 10;
constexpr int kDownWorth = -15;
// A person does not weigh moves exactly; this much chance is added to each.
constexpr std::uint32_t kWhim = 60;

int FoundationTotal(const Replayer& table)
{
    int total = 0;
    for (int f = 0; f < 4; ++f)
        total += static_cast<int>(table.Stack(f).size());
    return total;
}

// Hashes the stacks card by card, face state included. The 0xff closing a stack differs from any
// card value (at most 51 * 2 + 1 = 103), so a card that moves over a stack boundary changes the
// key.
std::uint64_t PositionKey(const Replayer& table)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (int s = 0; s < 13; ++s) {
        for (const Replayer::Card& c : table.Stack(s))
            h = (h ^ static_cast<std::uint64_t>(c.index * 2 + c.faceUp)) * 1099511628211ULL;
        h = (h ^ 0xffULL) * 1099511628211ULL;
    }
    return h;
}

// What a move does at once, judged from the face-up cards only.
struct Effect {
    int worth = 0;
    bool turns = false;
};

// Example: a single card lifted off three face-down ones gives i = 3 and scores 103; if it goes to
// a foundation, 20 more make 123. Splitting a face-up run scores nothing for the source.
Effect EffectOf(const Replayer& table, const TableMove& m)
{
    Effect e;
    if (m.from >= 6) {
        const auto& source = table.Stack(m.from);
        int i = static_cast<int>(source.size()) - m.count;
        if (i > 0 && !source[i - 1].faceUp) {
            e.turns = true;
            e.worth += kTurnWorth + i; // i cards are face down under the moving ones
        } else if (i == 0) {
            e.worth += kEmptyWorth;
        }
    }
    if (m.to < 4)
        e.worth += kUpWorth;
    if (m.from == 4 && m.to >= 6)
        e.worth += kWasteWorth;
    if (m.from < 4)
        e.worth += kDownWorth;
    return e;
}

bool Reverses(const TableMove& a, const TableMove& b) { return a.from == b.to && a.to == b.from && a.count == b.count; }

struct Choice {
    TableMove move;
    bool turns = false;
};

std::optional<Choice> Choose(const Replayer& table, const std::unordered_set<std::uint64_t>& seen,
                             const std::vector<TableMove>& excluded, Rng& rng)
{
    int best = 0;
    std::vector<Choice> ties;
    for (const Hint& h : TableHints(table)) {
        if (std::find(excluded.begin(), excluded.end(), h.move) != excluded.end())
            continue;
        Replayer after = table;
        if (!after.Apply(h.move, nullptr) || seen.count(PositionKey(after)))
            continue;
        Effect e = EffectOf(table, h.move);
        int worth = e.worth;
        // Looking ahead after a turn would use the card just turned up, which the player has not
        // seen yet. For other moves half the best follow-up counts: taking a card off a foundation
        // (-15) to allow a turn worth 103 gives -15 + 51 = 36.
        if (!e.turns) {
            int next = 0;
            for (const Hint& f : TableHints(after)) {
                if (Reverses(f.move, h.move))
                    continue;
                next = std::max(next, EffectOf(after, f.move).worth);
            }
            worth += next / 2;
        }
        // Tested before the whim is added, so chance cannot make a pointless move playable.
        if (worth <= 0)
            continue;
        worth += static_cast<int>(rng.Below(kWhim));
        if (worth < best)
            continue;
        if (worth > best)
            ties.clear();
        best = worth;
        ties.push_back({h.move, e.turns});
    }
    if (ties.empty())
        return std::nullopt;
    return ties[rng.Below(static_cast<std::uint32_t>(ties.size()))];
}

// The table before a choice, with what had been tried there; restoring it lets Choose pick
// something else.
struct Mark {
    Replayer table;
    std::vector<TableMove> tried;
    int recycles;
    int quietMoves;
};

} // namespace

PlayerOutcome PlayCarefulGame(const Deal& deal, int drawCount, std::uint64_t seed, const CarefulLimits& limits)
{
    Replayer table(deal, drawCount);
    Rng rng(seed);
    PlayerOutcome outcome;
    std::unordered_set<std::uint64_t> seen{PositionKey(table)};
    std::vector<Mark> marks;
    std::vector<TableMove> excluded;
    int undos = limits.undos;
    int recycles = 0;
    int quietMoves = 0;
    int lastFound = 0;
    while (outcome.moves < limits.game.maxMoves && !table.Won()) {
        std::optional<Choice> choice;
        if (quietMoves < limits.game.movesWithoutProgress)
            choice = Choose(table, seen, excluded, rng);
        TableMove move;
        if (choice) {
            move = choice->move;
            if (choice->turns) {
                marks.clear(); // what the card is cannot be forgotten
            } else {
                // excluded still holds what earlier undos brought back for this position, so
                // repeated undos here add up instead of offering a move again.
                std::vector<TableMove> tried = excluded;
                tried.push_back(move);
                marks.push_back({table, std::move(tried), recycles, quietMoves});
                if (static_cast<int>(marks.size()) > limits.undoDepth)
                    marks.erase(marks.begin());
            }
            ++quietMoves;
        } else if (!table.Stack(5).empty()) {
            move = {5, 4, 1};
            quietMoves = 0;
        } else if (!table.Stack(4).empty() && recycles < limits.game.recyclesWithoutProgress) {
            move = {4, 5, 1};
            ++recycles;
            quietMoves = 0;
        } else if (undos > 0 && !marks.empty()) {
            // Moves taken back stay counted in outcome.moves and their positions stay in seen; the
            // falling undo count keeps this branch from looping for good.
            --undos;
            Mark mark = std::move(marks.back());
            marks.pop_back();
            table = std::move(mark.table);
            excluded = std::move(mark.tried);
            recycles = mark.recycles;
            quietMoves = mark.quietMoves;
            // Without this the higher total of the abandoned line could hide progress made after
            // the undo.
            lastFound = FoundationTotal(table);
            continue;
        } else {
            break;
        }
        if (!table.Apply(move, nullptr))
            break;
        excluded.clear();
        ++outcome.moves;
        seen.insert(PositionKey(table));
        int found = FoundationTotal(table);
        if (found > lastFound || (choice && choice->turns) || move.from == 4) {
            recycles = 0;
            quietMoves = 0;
        }
        lastFound = found;
    }
    outcome.won = table.Won();
    outcome.foundationCards = FoundationTotal(table);
    return outcome;
}

} // namespace solver
