// The rules of a player's progress through the puzzles of one event.
#include "game/helpers/MonthlyProgress.h"

#include <gtest/gtest.h>

namespace {

using Entered = MonthlyProgress::Entered;

// `remain` is the number of a won piece still waiting to be entered, with 0 for none. `puzzle`
// counts from 0.
MonthlyActivityData Progress(std::vector<int> won, int remain, int puzzle = 0)
{
    MonthlyActivityData data;
    data.identifier = "2025_01";
    data.level_completed = std::move(won);
    data.remain_level = remain;
    data.puzzle_index = puzzle;
    return data;
}

TEST(MonthlyProgress, EnteringAWonLevel)
{
    // `won` and `puzzle` are the state expected afterwards. Piece 5 completes the nine, so the
    // list empties and the puzzle moves from 0 to 1. A full list with nothing waiting also moves
    // on, from 1 to 2, but reports Counted. A full list whose last piece waits again moves on just
    // once.
    struct Case {
        const char* what;
        MonthlyActivityData before;
        int pieces;
        Entered entered;
        std::vector<int> won;
        int puzzle;
    } cases[] = {
        {"a first piece", Progress({}, 3), 9, Entered::Piece, {3}, 0},
        {"the same piece twice is entered once", Progress({3}, 3), 9, Entered::Piece, {3}, 0},
        {"the last piece collects", Progress({1, 2, 3, 4, 6, 7, 8, 9}, 5), 9, Entered::Collected, {}, 1},
        {"nothing waiting", Progress({1, 2}, 0), 9, Entered::Nothing, {1, 2}, 0},
        {"a whole puzzle not yet counted", Progress({1, 2, 3, 4}, 0, 1), 4, Entered::Counted, {}, 2},
        {"a repeated last piece still collects", Progress({1, 2, 3, 4}, 4), 4, Entered::Collected, {}, 1},
    };
    for (Case& c : cases) {
        // EnterWonLevel changes the record it is given, so it works on a copy.
        MonthlyActivityData data = c.before;
        EXPECT_EQ(MonthlyProgress::EnterWonLevel(data, c.pieces), c.entered) << c.what;
        EXPECT_EQ(data.level_completed, c.won) << c.what;
        EXPECT_EQ(data.puzzle_index, c.puzzle) << c.what;
        // The waiting piece is used up in each outcome, so calling again cannot enter it a second
        // time.
        EXPECT_EQ(data.remain_level, 0) << c.what;
    }
}

TEST(MonthlyProgress, ARecordNamingPuzzlesOrPiecesThatDoNotExistDoesNotFit)
{
    // Sides 2 and 3 mean puzzles of 4 and 9 pieces. Index 2, one past the last puzzle, stands for
    // everything collected and fits only while no pieces are listed. Waiting piece 10 is refused
    // because puzzle 1 ends at 9.
    const std::vector<int> sides = {2, 3};
    struct Case {
        const char* what;
        MonthlyActivityData data;
        bool fits;
    } cases[] = {
        {"fresh", Progress({}, 0), true},
        {"pieces of the first puzzle", Progress({1, 4}, 2), true},
        {"all collected", Progress({}, 0, 2), true},
        {"a puzzle past the last", Progress({}, 0, 3), false},
        {"a negative puzzle", Progress({}, 0, -1), false},
        {"piece 5 of four", Progress({5}, 0), false},
        {"piece 0", Progress({0}, 0), false},
        {"a waiting piece past the end", Progress({}, 10, 1), false},
        {"pieces after all are collected", Progress({1}, 0, 2), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyProgress::FitsPuzzles(c.data, sides), c.fits) << c.what;
}

} // namespace
