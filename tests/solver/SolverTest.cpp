#include <gtest/gtest.h>

#include "TestDeals.h"
#include "solver/DealGenerator.h"
#include "solver/Replayer.h"
#include "solver/Solver.h"

namespace {

using solver::DrawMode;
using solver::SolveStatus;

constexpr DrawMode kModes[] = {DrawMode::kOne, DrawMode::kThree};

TEST(Solver, WinsReplayLegallyInBothDrawModes)
{
    int wins = 0;
    for (DrawMode mode : kModes) {
        solver::Solver solver(mode, {300'000, 0});
        for (std::uint64_t n = 0; n < 8; ++n) {
            solver::Deal deal = solver::GenerateDeal(777, n);
            solver::SolveResult r = solver.Solve(deal);
            if (r.status != SolveStatus::kWon)
                continue;
            ++wins;
            EXPECT_EQ(solver::CheckSolution(deal, static_cast<int>(mode), r.moves), "") << "deal " << n;
        }
    }
    // Most random deals are won within this budget; a broken search wins none.
    EXPECT_GE(wins, 10);
}

TEST(Solver, SameDealSameAnswer)
{
    solver::Deal deal = solver::GenerateDeal(777, 3);
    for (DrawMode mode : kModes) {
        solver::SolveResult a = solver::Solver(mode, {300'000, 0}).Solve(deal);
        solver::Solver reused(mode, {300'000, 0});
        reused.Solve(solver::GenerateDeal(777, 4));
        solver::SolveResult b = reused.Solve(deal);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.moves, b.moves);
        EXPECT_EQ(a.nodes, b.nodes);
    }
}

TEST(Solver, ProvesALossWhenACardCanNeverMove)
{
    // The heart two lies on both black threes and on the heart ace: it can
    // never move, so the ace never reaches a foundation.
    solver::Deal deal = solver::test::MakeDeal({{}, {}, {}, {}, {}, {}, {"AH", "3S", "3C", "2H", "?", "?", "?"}});
    for (DrawMode mode : kModes) {
        solver::SolveResult r = solver::Solver(mode, {1000, 0}).Solve(deal);
        EXPECT_EQ(r.status, SolveStatus::kLost);
    }
}

TEST(Solver, ProvesALossWhenCardsBlockEachOther)
{
    // The heart five lies on the heart four and the spade six; the club six is
    // under the diamond seven and eight, and the eight's parents (both black
    // nines) lie under the heart five. Neither five nor eight can ever leave,
    // though no card is blocked by its own pile alone.
    solver::Deal deal = solver::test::MakeDeal({{}, {}, {"6C", "7D", "8D"}, {}, {"9S", "9C", "4H", "6S", "5H"}});
    EXPECT_TRUE(solver::Solver::HasStuckCard(solver::SearchState::FromDeal(deal)));
    for (DrawMode mode : kModes) {
        EXPECT_EQ(solver::Solver(mode, {1000, 0}).Solve(deal).status, SolveStatus::kLost);
    }
    // The same piles with the eight's own predecessor on top of it free both.
    solver::Deal freed = solver::test::MakeDeal({{}, {}, {"6C", "8D", "7D"}, {}, {"9S", "9C", "4H", "6S", "5H"}});
    EXPECT_FALSE(solver::Solver::HasStuckCard(solver::SearchState::FromDeal(freed)));
}

TEST(Solver, ProvesALossByExhaustingTheGame)
{
    // A random deal that no card blocks for good, lost in both draw modes
    // within a few thousand positions.
    solver::Deal deal = solver::GenerateDeal(777, 190);
    EXPECT_FALSE(solver::Solver::HasStuckCard(solver::SearchState::FromDeal(deal)));
    for (DrawMode mode : kModes) {
        solver::SolveResult r = solver::Solver(mode, {100'000, 0}).Solve(deal);
        EXPECT_EQ(r.status, SolveStatus::kLost) << static_cast<int>(mode);
        EXPECT_GT(r.nodes, 100u);
        // Visited sets too small for the game forget positions and search them
        // again; the loss is still proved.
        solver::SolveResult small = solver::Solver(mode, {.maxNodes = 1'000'000, .maxTableBytes = 8192}).Solve(deal);
        EXPECT_EQ(small.status, SolveStatus::kLost) << static_cast<int>(mode);
        EXPECT_GT(small.nodes, r.nodes);
    }
}

TEST(Solver, EachSearchAloneAgreesWithTheWhole)
{
    // A search that claims a loss it did not prove, or a win the replayer
    // refuses, shows up as a disagreement on some of these deals.
    int losses = 0;
    for (DrawMode mode : kModes) {
        const int draw = static_cast<int>(mode);
        for (std::uint64_t n = 0; n < 60; ++n) {
            solver::Deal deal = solver::GenerateDeal(99, n);
            solver::SolveResult whole = solver::Solver(mode, {100'000, 0}).Solve(deal);
            losses += whole.status == SolveStatus::kLost;
            for (int k = 0; k < solver::Solver::SearchCount(mode); ++k) {
                solver::SolveResult alone = solver::Solver(mode, {.maxNodes = 100'000, .onlySearch = k}).Solve(deal);
                if (alone.status == SolveStatus::kWon) {
                    EXPECT_NE(whole.status, SolveStatus::kLost) << "deal " << n << " search " << k;
                    EXPECT_EQ(solver::CheckSolution(deal, draw, alone.moves), "") << "deal " << n << " search " << k;
                } else if (alone.status == SolveStatus::kLost) {
                    EXPECT_NE(whole.status, SolveStatus::kWon) << "deal " << n << " search " << k;
                }
            }
        }
    }
    EXPECT_GE(losses, 4);
}

TEST(Solver, ANarrowedSearchThatRunsOutProvesNoLoss)
{
    // The narrowed searches send cards up before that is proved safe. These
    // lost deals of the benchmark's set they search out in a few dozen
    // positions, leaving nothing else out; the loss must come from a full search.
    struct Case {
        DrawMode mode;
        std::uint64_t deal;
        int narrowed; // searches 0..narrowed-1 are the narrowed ones
    };
    for (const Case& c : {Case{DrawMode::kThree, 9, 3}, Case{DrawMode::kThree, 88, 3}, Case{DrawMode::kOne, 190, 4}}) {
        solver::Deal deal = solver::GenerateDeal(c.mode == DrawMode::kOne ? 777 : 20240601, c.deal);
        EXPECT_EQ(solver::Solver(c.mode, {.maxNodes = 100'000}).Solve(deal).status, SolveStatus::kLost) << c.deal;
        for (int k = 0; k < c.narrowed; ++k) {
            solver::SolveResult r = solver::Solver(c.mode, {.maxNodes = 100'000, .onlySearch = k}).Solve(deal);
            EXPECT_EQ(r.status, SolveStatus::kUnknown) << c.deal << " search " << k;
        }
    }
}

TEST(Solver, NarrowedSearchesSendCardsUpEarlyAndWinQuickly)
{
    // A draw one deal of the benchmark's set that no search wins within
    // 1,000,000 positions while every search sends cards up only when that is
    // proved safe.
    solver::Deal deal = solver::GenerateDeal(20240601, 1);
    solver::SolveResult r = solver::Solver(DrawMode::kOne, {.maxNodes = 600'000}).Solve(deal);
    ASSERT_EQ(r.status, SolveStatus::kWon);
    EXPECT_EQ(solver::CheckSolution(deal, 1, r.moves), "");
}

TEST(Solver, TriesTalonCardsInTheTalonsOrderAndWinsQuickly)
{
    // Deals that took millions of positions (249 of seed 4242 in draw three:
    // unknown after 11 million) while talon cards were tried from the waste's
    // top on, so that the talon's last cards went to the piles first.
    struct Case {
        DrawMode mode;
        std::uint64_t seed;
        std::uint64_t deal;
        std::uint64_t positions;
    };
    for (const Case& c : {Case{DrawMode::kThree, 4242, 249, 5'000}, Case{DrawMode::kThree, 20240601, 16, 300'000},
                          Case{DrawMode::kOne, 4242, 280, 20'000}}) {
        solver::Deal deal = solver::GenerateDeal(c.seed, c.deal);
        solver::SolveResult r = solver::Solver(c.mode, {.maxNodes = c.positions}).Solve(deal);
        ASSERT_EQ(r.status, SolveStatus::kWon) << c.deal;
        EXPECT_EQ(solver::CheckSolution(deal, static_cast<int>(c.mode), r.moves), "") << c.deal;
    }
}

TEST(Solver, LeavesTalonCardsForLaterAndWinsQuickly)
{
    // Draw one deals of the benchmark's set that every search which puts talon
    // cards on the piles first searched for hundreds of thousands of positions
    // (81: millions).
    for (std::uint64_t n : {81u, 116u, 193u}) {
        solver::Deal deal = solver::GenerateDeal(20240601, n);
        solver::SolveResult r = solver::Solver(DrawMode::kOne, {.maxNodes = 100'000}).Solve(deal);
        ASSERT_EQ(r.status, SolveStatus::kWon) << n;
        EXPECT_EQ(solver::CheckSolution(deal, 1, r.moves), "") << n;
    }
}

TEST(Solver, SendsTalonCardsUpLateInOneDrawThreeSearchAndWinsQuickly)
{
    // Draw three deals that every search sending talon cards up first took
    // 196,000 to 613,000 positions to win: such a card, taken out of the talon
    // early, led them into lines lost only through the talon's new order.
    struct Case {
        std::uint64_t seed;
        std::uint64_t deal;
    };
    for (const Case& c : {Case{4242, 64}, Case{20240601, 65}, Case{20240601, 185}}) {
        solver::Deal deal = solver::GenerateDeal(c.seed, c.deal);
        solver::SolveResult r = solver::Solver(DrawMode::kThree, {.maxNodes = 50'000}).Solve(deal);
        ASSERT_EQ(r.status, SolveStatus::kWon) << c.seed << " " << c.deal;
        EXPECT_EQ(solver::CheckSolution(deal, 3, r.moves), "") << c.seed << " " << c.deal;
    }
}

TEST(Solver, SaysUnknownWhenTheNodeLimitIsHit)
{
    int unknown = 0;
    for (std::uint64_t n = 0; n < 4; ++n) {
        solver::SolveResult r = solver::Solver(DrawMode::kThree, {5, 0}).Solve(solver::GenerateDeal(777, n));
        EXPECT_NE(r.status, SolveStatus::kLost);
        unknown += r.status == SolveStatus::kUnknown;
    }
    EXPECT_GE(unknown, 3);
}

} // namespace
