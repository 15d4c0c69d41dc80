/*
 * Plays generated deals with the careful player and compares the outcomes with a second game on
 * the same deal: same seed, other seed, the simple player, or no undos. Deals and seeds are fixed,
 * so a changed count points to changed generator or player code, not to chance. The last test
 * covers the grader, which sums up many such games for one deal.
 */
#include <gtest/gtest.h>

#include "solver/CarefulPlayer.h"
#include "solver/DealGenerator.h"
#include "solver/DealGrader.h"
#include "solver/SimplePlayer.h"

namespace {

TEST(CarefulPlayer, GamesAreReproducibleFromTheirSeed)
{
    bool seedsDiffer = false;
    for (std::uint64_t n = 0; n < 20; ++n) {
        solver::Deal deal = solver::GenerateDeal(77, n);
        solver::PlayerOutcome a = solver::PlayCarefulGame(deal, 1, 5);
        solver::PlayerOutcome b = solver::PlayCarefulGame(deal, 1, 5);
        EXPECT_EQ(a.won, b.won);
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_EQ(a.foundationCards, b.foundationCards);
        solver::PlayerOutcome c = solver::PlayCarefulGame(deal, 1, 6);
        seedsDiffer = seedsDiffer || c.moves != a.moves;
    }
    // One differing move count among the 20 deals is enough; two seeds may well play a given deal
    // alike.
    EXPECT_TRUE(seedsDiffer) << "the seed should change how it plays";
}

TEST(CarefulPlayer, WinsMoreOftenThanTheSimplePlayer)
{
    int careful = 0, simple = 0, carefulUp = 0, simpleUp = 0;
    for (std::uint64_t n = 0; n < 300; ++n) {
        solver::Deal deal = solver::GenerateDeal(2024, n);
        for (std::uint64_t game = 0; game < 4; ++game) {
            // Both players get the same deal and the same seed, and each of the 1200 games has its
            // own derived seed.
            std::uint64_t seed = solver::DeriveSeed(3, n, game);
            solver::PlayerOutcome c = solver::PlayCarefulGame(deal, 1, seed);
            solver::PlayerOutcome s = solver::PlaySimpleGame(deal, 1, seed);
            careful += c.won;
            simple += s.won;
            carefulUp += c.foundationCards;
            simpleUp += s.foundationCards;
        }
    }
    // Wins may tie, but the cards brought to the foundations must be strictly more. The last check
    // keeps 0 wins against 0 from passing.
    EXPECT_GE(careful, simple);
    EXPECT_GT(carefulUp, simpleUp);
    EXPECT_GT(careful, 0);
}

TEST(CarefulPlayer, TakesMovesBackSparingly)
{
    solver::CarefulLimits noUndo;
    noUndo.undos = 0;
    int games = 0, changed = 0;
    for (std::uint64_t n = 0; n < 300; ++n) {
        solver::Deal deal = solver::GenerateDeal(2024, n);
        for (std::uint64_t game = 0; game < 4; ++game, ++games) {
            std::uint64_t seed = solver::DeriveSeed(9, n, game);
            // Counts the games whose number of moves changes once undos are switched off.
            changed +=
                solver::PlayCarefulGame(deal, 1, seed).moves != solver::PlayCarefulGame(deal, 1, seed, noUndo).moves;
        }
    }
    EXPECT_GT(changed, 0) << "it never takes a move back";
    // With 1200 games the limit is 120, so at most 119 may differ.
    EXPECT_LT(changed, games / 10);
}

TEST(DealGrader, AGradeIsAPropertyOfTheDealAndCanStopEarly)
{
    solver::Deal deal = solver::GenerateDeal(2024, 3);
    solver::DealGrade a = solver::GradeDeal(deal);
    solver::DealGrade b = solver::GradeDeal(deal);
    EXPECT_EQ(a.careful.wins, b.careful.wins);
    EXPECT_EQ(a.simple.wins, b.simple.wins);
    EXPECT_EQ(a.careful.games, solver::kGradeGames);
    // The callback returns true to go on; it turns false at 5 games played, which ends the grading
    // there.
    solver::PlayerGrade cut =
        solver::GradeCareful(deal, solver::GradeSeed(deal), [](int, int played) { return played < 5; });
    EXPECT_EQ(cut.games, 5);
    EXPECT_NE(solver::GradeSeed(deal), solver::GradeSeed(solver::GenerateDeal(2024, 4)));
}

} // namespace
