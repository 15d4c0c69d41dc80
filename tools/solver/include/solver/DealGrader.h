#pragma once
// How a deal plays for a person: a player model plays a fixed number of
// games of it in draw one, each seeded from the grade seed, and the grade is
// the share of those games it wins. The careful player (CarefulPlayer.h)
// sets the tiers; the simple one (SimplePlayer.h) is kept for comparison.
#include <cstdint>
#include <functional>

#include "solver/Deal.h"

namespace solver {

constexpr int kGradeGames = 32;

struct PlayerGrade {
    int games = 0; // played; fewer than kGradeGames when cut short
    int wins = 0;
    int foundationCards = 0; // summed over the games
    int moves = 0;           // summed over the games
    double WinShare() const { return static_cast<double>(wins) / kGradeGames; }
    double MeanFoundation() const { return static_cast<double>(foundationCards) / kGradeGames; }
};

struct DealGrade {
    PlayerGrade careful;
    PlayerGrade simple;
    // Easier first: more careful wins, more simple wins, more cards up, fewer moves.
    bool EasierThan(const DealGrade& o) const;
};

// The grade is a property of the deal: its games are seeded from its cards.
std::uint64_t GradeSeed(const Deal& deal);

// Stops early once goOn(wins, gamesPlayed) is false.
PlayerGrade GradeCareful(const Deal& deal, std::uint64_t seed, const std::function<bool(int, int)>& goOn = {});
PlayerGrade GradeSimple(const Deal& deal, std::uint64_t seed);
DealGrade GradeDeal(const Deal& deal);

} // namespace solver
