/*
 * Checks how a won game is compared with the player's best time, steps and score. Each case builds
 * a finished game, plants the earlier bests and calls GameWinPop::UpdateBests, which returns the
 * marks and updates the same record in place.
 */
#include "game/datas/GameData.h"
#include "game/scenes/GameWinPop.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Leaves the bests at their constructor values, which mean none yet.
GameData Won(GameType type, float time, int steps, int score)
{
    GameData game;
    game.gameType = type;
    game.gameTime = time;
    game.gameStepNumber = steps;
    game.score = score;
    return game;
}

TEST(GameWinPopBests, EachFigureIsMarkedOnlyWhenItStrictlyBeatsItsBest)
{
    struct Case {
        const char* what;
        float time;
        int steps, score;
        float bestTime;
        int bestSteps, bestScore;
        bool markTime, markSteps, markScore;
    };
    constexpr float kNoTime = std::numeric_limits<float>::max();
    constexpr int kNoSteps = std::numeric_limits<int>::max();
    // A tie earns no mark. That is why a first win with 0 points marks time and steps but not
    // score: the best score starts at 0, while the other two start at the largest value.
    const Case cases[] = {
        {"first win", 95, 120, 4500, kNoTime, kNoSteps, 0, true, true, true},
        {"first win without points", 95, 120, 0, kNoTime, kNoSteps, 0, true, true, false},
        {"exactly the bests", 95, 120, 4500, 95, 120, 4500, false, false, false},
        {"better in every way", 80, 100, 5000, 95, 120, 4500, true, true, true},
        {"slower, longer, lower", 300, 150, 1000, 95, 120, 4500, false, false, false},
        {"only faster", 60, 150, 1000, 95, 120, 4500, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData game = Won(GameType::Random_Game, c.time, c.steps, c.score);
        game.record_play_time = c.bestTime;
        game.record_play_step = c.bestSteps;
        game.record_play_score = c.bestScore;
        GameWinPop::BestMarks marks = GameWinPop::UpdateBests(game);
        EXPECT_EQ(marks.time, c.markTime);
        EXPECT_EQ(marks.step, c.markSteps);
        EXPECT_EQ(marks.score, c.markScore);
        // Each best moves on its own, so a win that is only faster keeps the old steps and score.
        EXPECT_EQ(game.record_play_time, std::min(c.time, c.bestTime));
        EXPECT_EQ(game.record_play_step, std::min(c.steps, c.bestSteps));
        EXPECT_EQ(game.record_play_score, std::max(c.score, c.bestScore));
    }
}

TEST(GameWinPopBests, AVegasWinNeitherMarksNorChangesTheBests)
{
    // These figures would beat all three empty bests, so only the game type can be what keeps them
    // out.
    GameData game = Won(GameType::Vegas_Game, 10, 80, 9000);
    GameWinPop::BestMarks marks = GameWinPop::UpdateBests(game);
    EXPECT_FALSE(marks.time || marks.step || marks.score);
    EXPECT_EQ(game.record_play_time, std::numeric_limits<float>::max());
    EXPECT_EQ(game.record_play_step, std::numeric_limits<int>::max());
    EXPECT_EQ(game.record_play_score, 0);
}

} // namespace
