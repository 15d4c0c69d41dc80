#pragma once
// A simple model of a person: each turn it asks for the table's hints, in the
// table's hint order, and plays one of the hints of the first kind found
// (tableau to foundation; tableau moves and foundation cards brought down;
// the waste), picking at random among hints of that kind. With no hint it
// draws, or recycles an empty stock. It never looks ahead, does not undo the
// move it just made, and gives up after a few recycles without progress.
//
//   solver::PlayerOutcome o = solver::PlaySimpleGame(deal, 1, seed);
#include <cstdint>
#include <vector>

#include "solver/Deal.h"
#include "solver/Replayer.h"
#include "solver/TableMove.h"

namespace solver {

struct Hint {
    TableMove move;
    int step; // 1 tableau to foundation, 2 tableau and foundation-down, 3 waste
};

struct PlayerLimits {
    int recyclesWithoutProgress = 2;
    int movesWithoutProgress = 60;
    int maxMoves = 2000;
};

struct PlayerOutcome {
    bool won = false;
    int foundationCards = 0;
    int moves = 0;
};

// The table's hints for the current position, in the table's order (no
// stock hint: the player draws when this is empty).
std::vector<Hint> TableHints(const Replayer& table);

PlayerOutcome PlaySimpleGame(const Deal& deal, int drawCount, std::uint64_t seed, const PlayerLimits& limits = {});

} // namespace solver
