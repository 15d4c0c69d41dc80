#pragma once
// A careful model of a person, beside the simple one (SimplePlayer.h). It
// weighs every hint the table offers by what it does: turning a face-down
// card counts most (the pile with most face-down cards first), then emptying
// a pile, putting a card up and playing a waste card; bringing a card down
// from a foundation counts against. A move that turns no card is also worth
// half of the best move after it, one move ahead; a move that turns a card
// is not looked past, since the card is unknown until it shows. A person
// does not weigh moves exactly, so each worth gets a little chance from the
// seed. It draws when no move is worth playing, never plays into a position
// it has had before, and gives up like the simple player. Before giving up
// it may take back its last moves since the last card it turned, and try
// another move there, a few times a game.
//   solver::PlayerOutcome o = solver::PlayCarefulGame(deal, 1, seed);
#include <cstdint>

#include "solver/Deal.h"
#include "solver/SimplePlayer.h"

namespace solver {

struct CarefulLimits {
    PlayerLimits game;
    int undos = 3;     // take-backs a game
    int undoDepth = 8; // how many recent moves it keeps in mind for them
};

PlayerOutcome PlayCarefulGame(const Deal& deal, int drawCount, std::uint64_t seed, const CarefulLimits& limits = {});

} // namespace solver
