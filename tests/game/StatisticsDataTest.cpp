/*
 * Checks how won and abandoned games are added to the one-card, three-card and Vegas totals, and
 * how those totals pass through the key-value store. Get hands out one shared object loaded from
 * the store, Save writes it back and flushes, and ForgetLoaded drops the loaded copy so that the
 * next Get reads the store again. Tests of the counting rules work on local objects instead,
 * without loading or saving. Tests that need a stored record must put it in the store before their
 * first Get.
 */
#include "GameTestSupport.h"

namespace {

class StatisticsDataTest : public GameServicesTest {};

// Leaves the Vegas amounts and IsRecordStatsData at their defaults; tests that depend on them set
// them on the returned game.
GameData Game(GameType type, Draw_Card_Type draw, int steps, float time, int score = 0)
{
    GameData game;
    game.gameType = type;
    game.currentGameDrawCardType = draw;
    game.gameStepNumber = steps;
    game.gameTime = time;
    game.score = score;
    return game;
}

TEST_F(StatisticsDataTest, NothingStoredGivesZerosAndWritesNothing)
{
    StatisticsData& stats = StatisticsData::Get();
    EXPECT_EQ(stats._OneCardStats, NormalStats{});
    EXPECT_EQ(stats._ThreeCardStats, NormalStats{});
    EXPECT_EQ(stats._VegasModeStats, VegasStats{});
    // Zero here means that no win has been entered yet, so the first win has to replace it rather
    // than lose to it as a smaller count.
    EXPECT_EQ(stats._OneCardStats.LeastStepCount, 0);
    EXPECT_FALSE(store.HasKey(StatisticsData::STATS_DTAT_FILE_NAME));
}

TEST_F(StatisticsDataTest, StoredTextHasTheThreeGroupsInOrder)
{
    StatisticsData stats;
    // The order is total time, wins, games, best score, fewest moves, best time. 95.5 is exact in
    // binary, so it prints alike from a float or a double.
    stats._OneCardStats = {95.5, 1, 2, 300, 80, 95.5f};
    stats._VegasModeStats = {1, 3, 45, -37};
    // The whole text is compared, so key order and number form count too: a zero time is written
    // 0.0, a zero count 0.
    EXPECT_EQ(engine::OrderedJson(stats).dump(),
              R"({"_OneCardStats":{"TotalTime":95.5,"VictoryGameCount":1,"GameCount":2,"BestScore":300,)"
              R"("LeastStepCount":80,"BestGameTime":95.5},)"
              R"("_ThreeCardStats":{"TotalTime":0.0,"VictoryGameCount":0,"GameCount":0,"BestScore":0,)"
              R"("LeastStepCount":0,"BestGameTime":0.0},)"
              R"("_VegasModeStats":{"VictoryGameCount":1,"GameCount":3,"TotalMoneyWonBack":45,)"
              R"("VegasCumulativeHighestScore":-37}})");
}

TEST_F(StatisticsDataTest, SaveFlushesAtOnceAndReadsBack)
{
    StatisticsData& stats = StatisticsData::Get();
    stats._ThreeCardStats.GameCount = 4;
    stats.Save();
    EXPECT_EQ(store.FlushCount(), 1);
    ASSERT_TRUE(store.FlushedValues().count(std::string(StatisticsData::STATS_DTAT_FILE_NAME)));

    // Without this, Get would return the object just changed in memory and the check would say
    // nothing about the store.
    StatisticsData::ForgetLoaded();
    EXPECT_EQ(StatisticsData::Get()._ThreeCardStats.GameCount, 4);

    StatisticsData::Clear();
    EXPECT_EQ(StatisticsData::Get()._ThreeCardStats.GameCount, 0);
    // Still the one flush from Save: clearing doesn't force another.
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST_F(StatisticsDataTest, AnUnreadableRecordReadsAsEmptyAndIsKeptAside)
{
    // One field of the wrong type makes the whole record unreadable. The original text is then
    // copied under the same key with ".corrupt" added.
    store.Set(StatisticsData::STATS_DTAT_FILE_NAME, R"({"_OneCardStats":{"GameCount":"two"}})");
    EXPECT_EQ(StatisticsData::Get()._OneCardStats.GameCount, 0);
    EXPECT_EQ(store.GetString(std::string(StatisticsData::STATS_DTAT_FILE_NAME) + ".corrupt"),
              R"({"_OneCardStats":{"GameCount":"two"}})");
}

TEST_F(StatisticsDataTest, WinsAreEnteredInTheGroupOfTheirKindAndDrawMode)
{
    struct Case {
        const char* name;
        GameType type;
        Draw_Card_Type draw;
        NormalStats one;
        NormalStats three;
        VegasStats vegas;
    };
    // A normal win of 95 seconds, 80 moves and 420 points gives {95, 1, 1, 420, 80, 95}: the time
    // is both total and best. The draw mode picks the group except for Vegas, which has its own
    // even with one card, and for challenge games, which enter none.
    const Case cases[] = {
        {"random one-card", GameType::Random_Game, Draw_Card_Type::One_Card, {95, 1, 1, 420, 80, 95}, {}, {}},
        {"winnable three-card", GameType::Winning_Game, Draw_Card_Type::Three_Card, {}, {95, 1, 1, 420, 80, 95}, {}},
        {"monthly three-card", GameType::Monthly_Game, Draw_Card_Type::Three_Card, {}, {95, 1, 1, 420, 80, 95}, {}},
        {"vegas", GameType::Vegas_Game, Draw_Card_Type::One_Card, {}, {}, {1, 1, 35, 0}},
        {"challenge", GameType::Challenge_Game, Draw_Card_Type::One_Card, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsData stats;
        GameData game = Game(c.type, c.draw, 80, 95, 420);
        // Set for every kind, so the other rows also show that these amounts stay out of the
        // normal groups. In the Vegas row 35 is added to the money won back, while the balance of
        // -17 is below the starting 0 and leaves the highest at 0.
        game.Vegas_Current_Won = 35;
        game.Vegas_Cumulative_Score = -17;

        stats.EnterWin(game);

        EXPECT_EQ(stats._OneCardStats, c.one);
        EXPECT_EQ(stats._ThreeCardStats, c.three);
        EXPECT_EQ(stats._VegasModeStats, c.vegas);
        // Holds for the challenge game as well: it is marked as entered although no group changed.
        EXPECT_TRUE(game.IsRecordStatsData);
    }
}

TEST_F(StatisticsDataTest, LaterWinsKeepTheBestsAndImproveThem)
{
    StatisticsData stats;
    GameData first = Game(GameType::Random_Game, Draw_Card_Type::One_Card, 100, 200, 300);
    stats.EnterWin(first);
    GameData slower = Game(GameType::Random_Game, Draw_Card_Type::One_Card, 120, 260, 250);
    stats.EnterWin(slower);
    // Times add up, 200 + 260 = 460, but the slower win has a lower score, more moves and a longer
    // time, so all three bests stay with the first.
    EXPECT_EQ(stats._OneCardStats, (NormalStats{460, 2, 2, 300, 100, 200}));

    GameData better = Game(GameType::Random_Game, Draw_Card_Type::One_Card, 90, 150, 500);
    stats.EnterWin(better);
    // Now each best is beaten, and the total grows to 460 + 150 = 610.
    EXPECT_EQ(stats._OneCardStats, (NormalStats{610, 3, 3, 500, 90, 150}));
}

TEST_F(StatisticsDataTest, GamesLeftForANewDealAreEnteredOnlyWhenPlayedAndNotYetEntered)
{
    struct Case {
        const char* name;
        GameType type;
        int steps;
        bool alreadyEntered;
        NormalStats three;
        VegasStats vegas;
    };
    // A game left after a move adds its time and one game, but no win and no best, hence {95, 0,
    // 1, 0, 0, 0}. Without a move, or if already entered, it adds nothing. A monthly game counts
    // when won but not when left.
    const Case cases[] = {
        {"random after 10 moves", GameType::Random_Game, 10, false, {95, 0, 1, 0, 0, 0}, {}},
        {"winnable after 10 moves", GameType::Winning_Game, 10, false, {95, 0, 1, 0, 0, 0}, {}},
        {"random without a move", GameType::Random_Game, 0, false, {}, {}},
        {"random already entered", GameType::Random_Game, 10, true, {}, {}},
        {"vegas lost", GameType::Vegas_Game, 10, false, {}, {0, 1, 20, 0}},
        {"vegas without a move", GameType::Vegas_Game, 0, false, {}, {}},
        {"challenge", GameType::Challenge_Game, 10, false, {}, {}},
        {"monthly", GameType::Monthly_Game, 10, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsData stats;
        // Fixes the starting balance, so that the -32 below is a fall and the expected highest
        // stays 0.
        stats._VegasModeStats.VegasCumulativeHighestScore = 0;
        GameData game = Game(c.type, Draw_Card_Type::Three_Card, c.steps, 95);
        game.IsRecordStatsData = c.alreadyEntered;
        game.Vegas_Current_Won = 20;
        game.Vegas_Cumulative_Score = -32;

        stats.EnterLeftGame(game);

        EXPECT_EQ(stats._ThreeCardStats, c.three);
        EXPECT_EQ(stats._OneCardStats, NormalStats{});
        EXPECT_EQ(stats._VegasModeStats, c.vegas);
    }
}

TEST_F(StatisticsDataTest, TheVegasHighestBalanceOnlyRises)
{
    VegasStats vegas;
    GameData game;
    game.Vegas_Cumulative_Score = 48;
    // The flag says whether the game was won: both calls add a game, the first also a win. The
    // balance rises to 48, and the later 12 doesn't lower it.
    StatisticsData::RecordVegasStats(vegas, true, game);
    game.Vegas_Cumulative_Score = 12;
    StatisticsData::RecordVegasStats(vegas, false, game);
    EXPECT_EQ(vegas, (VegasStats{1, 2, 0, 48}));
}

TEST_F(StatisticsDataTest, ImpossibleStoredFiguresAreBroughtIntoRangeOnceAndSoundOnesAreKept)
{
    // The one-card group is damaged throughout except for its game count, the three-card group is
    // sound and must come back unchanged, and the Vegas group mixes both. The JSON library writes
    // null for a float that isn't finite, which is how a null time can get into a record.
    store.Set(StatisticsData::STATS_DTAT_FILE_NAME,
              R"({"_OneCardStats":{"TotalTime":null,"VictoryGameCount":9,"GameCount":4,"BestScore":2147483647,)"
              R"("LeastStepCount":-3,"BestGameTime":-20},)"
              R"("_ThreeCardStats":{"TotalTime":95.5,"VictoryGameCount":2,"GameCount":7,"BestScore":3100,)"
              R"("LeastStepCount":88,"BestGameTime":140},)"
              R"("_VegasModeStats":{"VictoryGameCount":-1,"GameCount":-2147483648,"TotalMoneyWonBack":5,)"
              R"("VegasCumulativeHighestScore":-2147483648}})");
    StatisticsData& stats = StatisticsData::Get();
    EXPECT_EQ(stats._OneCardStats.TotalTime, 0);
    EXPECT_EQ(stats._OneCardStats.GameCount, 4);
    // Wins can't exceed games, so 9 wins in 4 games become 4.
    EXPECT_EQ(stats._OneCardStats.VictoryGameCount, 4);
    // The exact limit is left open: it must be positive yet below the largest int, so that adding
    // to it can't overflow.
    EXPECT_GT(stats._OneCardStats.BestScore, 0);
    EXPECT_LT(stats._OneCardStats.BestScore, 2147483647);
    EXPECT_EQ(stats._OneCardStats.LeastStepCount, 0);
    EXPECT_EQ(stats._OneCardStats.BestGameTime, 0);
    EXPECT_EQ(stats._ThreeCardStats, (NormalStats{95.5, 2, 7, 3100, 88, 140}));
    EXPECT_EQ(stats._VegasModeStats.GameCount, 0);
    EXPECT_EQ(stats._VegasModeStats.VictoryGameCount, 0);
    EXPECT_EQ(stats._VegasModeStats.TotalMoneyWonBack, 5);
    EXPECT_GT(stats._VegasModeStats.VegasCumulativeHighestScore, -2147483647);
    // One line covers the whole load, though two groups needed correcting.
    EXPECT_EQ(LogLinesContaining("statistics held impossible figures"), 1);
    // A game entered next still counts without overflow, and the store takes a sound record.
    stats._OneCardStats.BestScore += 1;
    stats.Save();
    // A time that still wasn't finite would show up here as null.
    EXPECT_EQ(store.Get(StatisticsData::STATS_DTAT_FILE_NAME)->find("null"), std::string::npos);
}

} // namespace
