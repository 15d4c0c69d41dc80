/*
 * Grades a deal by letting the careful and the simple player each play up to kGradeGames draw-one
 * games on it and adding up the results. In GradeDeal the game seeds come from the cards, the game
 * number and a stream per player, so a grade does not depend on where the deal came from.
 */
#include "solver/DealGrader.h"

#include <tuple>

#include "solver/CarefulPlayer.h"
#include "solver/DealGenerator.h"
#include "solver/SimplePlayer.h"

namespace solver {

namespace {

constexpr std::uint64_t kSimpleStream = 7;
constexpr std::uint64_t kCarefulStream = 8;

void Add(PlayerGrade& grade, const PlayerOutcome& o)
{
    ++grade.games;
    grade.wins += o.won ? 1 : 0;
    grade.foundationCards += o.foundationCards;
    grade.moves += o.moves;
}

} // namespace

// Careful wins count first; the move total is negated so that fewer moves rank as easier. Equal
// grades give false both ways.
bool DealGrade::EasierThan(const DealGrade& o) const
{
    auto key = [](const DealGrade& g) {
        return std::make_tuple(g.careful.wins, g.simple.wins, g.careful.foundationCards + g.simple.foundationCards,
                               -(g.careful.moves + g.simple.moves));
    };
    return key(*this) > key(o);
}

std::uint64_t GradeSeed(const Deal& deal)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t card : deal)
        h = (h ^ card) * 1099511628211ULL;
    return h;
}

PlayerGrade GradeCareful(const Deal& deal, std::uint64_t seed, const std::function<bool(int, int)>& goOn)
{
    PlayerGrade grade;
    for (int game = 0; game < kGradeGames; ++game) {
        // Asked before each game, so stopping early leaves grade.games below kGradeGames.
        if (goOn && !goOn(grade.wins, grade.games))
            break;
        Add(grade, PlayCarefulGame(deal, 1, DeriveSeed(seed, static_cast<std::uint64_t>(game), kCarefulStream)));
    }
    return grade;
}

PlayerGrade GradeSimple(const Deal& deal, std::uint64_t seed)
{
    PlayerGrade grade;
    for (int game = 0; game < kGradeGames; ++game) {
        Add(grade, PlaySimpleGame(deal, 1, DeriveSeed(seed, static_cast<std::uint64_t>(game), kSimpleStream)));
    }
    return grade;
}

DealGrade GradeDeal(const Deal& deal)
{
    std::uint64_t seed = GradeSeed(deal);
    return {GradeCareful(deal, seed), GradeSimple(deal, seed)};
}

} // namespace solver
