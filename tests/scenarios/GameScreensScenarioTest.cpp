// The screens around the table, played through the real binary: the win
// popup and its bests, the new-game menu's kinds of game, the statistics and
// their reset.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The preference keys of the game record and the statistics. They have to stay letter for letter
// as the game stores them, odd spelling included, or Record finds nothing.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kStats = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";
// Suits run from 0 to 3 and ranks from 1 to 13, the same numbering as OneCardFromAWin: Card(0, 13)
// is 12 and Card(3, 13) is 51.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr int kKingOfSpades = Card(0, 13);

// Table objects are named by slot, not by card number. The king is card 12 but sits in slot 51 of
// the OneCardFromAWin table, so this gives "tap Poker_51".
std::string TapKing(const nlohmann::json& record)
{
    return "tap Poker_" + std::to_string(SlotOf(record, kKingOfSpades));
}

// Read this after the run has ended. A missing dump comes back empty and would satisfy any check
// that something is not shown, so a test needs a positive check on the same dump beside it.
ScreenDump Screens(const GameRun& run, const std::string& name) { return ScreenDump::Read(run.PathOf(name)); }

struct WinFigures {
    int score, steps;
};

// The figures the game itself ends with: the king's 15 points, its move and the time bonus.
WinFigures Settled(const nlohmann::json& after)
{
    return {after["score"].get<int>(), after["gameStepNumber"].get<int>()};
}

} // namespace

// Starts one tap from a win with no best stored, then compares the three places where the result
// appears: the popup, the statistics and the game record.
TEST(GameScreensScenario, AFirstWinShowsTheRecordsFiguresMarksTimeAndMovesAndEntersTheSameFigures)
{
    GameRun run;
    auto record = TableRecord(
        OneCardFromAWin(), {{"gameTime", 100.0}, {"timeReduceScoreCount", 3}, {"score", 233}, {"gameStepNumber", 30}});
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) + "\nwait 1.5\ndump win.json\nscreenshot win.png\nquit\n"), 0)
        << run.Log();
    auto after = run.Record(kGame).value();
    WinFigures won = Settled(after);
    EXPECT_EQ(won.steps, 31);
    // The bonus is worked out from the stored time, not from the 100 seconds put in, because the
    // clock may have moved on before the win. At exactly 100 seconds it is 6000 and the score
    // 6248; at 100.5 the cast cuts 5970.1 to 5970 and the score is 6218.
    EXPECT_EQ(won.score, 233 + 15 + static_cast<int>(600000.0 / after["gameTime"].get<double>()));

    ScreenDump win = Screens(run, "win.json");
    // An ASSERT, so that a popup that did not open ends the test here with the log, instead of a
    // row of "<absent>" mismatches.
    ASSERT_TRUE(win.Shows("GameWinPopup")) << run.Log();
    EXPECT_EQ(win.Text("score/score_text"), std::to_string(won.score));
    EXPECT_EQ(win.Text("step_number_text"), "31");
    // 100 seconds is one minute and 40 seconds.
    EXPECT_EQ(win.Text("time_number_text"), "01:40");
    EXPECT_EQ(win.Text("time/time_text"), "Time");
    EXPECT_EQ(win.Text("Canvas/Layout/NewGame_Btn/Text"), "New Game");
    // The prepared record holds no record_play values, so this win sets a new best in time, moves
    // and score.
    EXPECT_TRUE(win.Shows("best_play_time"));
    EXPECT_TRUE(win.Shows("best_play_step"));
    EXPECT_TRUE(win.Shows("best_play_score"));

    // What the statistics entered is what the popup showed, the winning move included.
    auto stats = run.Record(kStats).value();
    EXPECT_EQ(stats["_OneCardStats"]["BestScore"], won.score);
    EXPECT_EQ(stats["_OneCardStats"]["LeastStepCount"], 31);
    EXPECT_EQ(after["record_play_score"], won.score);
    EXPECT_EQ(after["record_play_step"], 31);
    // Compared with a tolerance of a millisecond, as the two stored times need not agree to the
    // last digit.
    EXPECT_NEAR(after["record_play_time"].get<double>(), after["gameTime"].get<double>(), 1e-3);
}

// The counterpart of the first win: bests are already stored, and the new result is worse in each
// of the three figures.
TEST(GameScreensScenario, ASlowerWinMarksNothingAndKeepsTheBests)
{
    GameRun run;
    // 300 seconds is slower than 120, and the winning move makes 91 steps against 60. With a bonus
    // of about 2000 and 15 points for the king, the score stays far below 90000.
    auto record = TableRecord(OneCardFromAWin(), {{"gameTime", 300.0},
                                                  {"score", 0},
                                                  {"gameStepNumber", 90},
                                                  {"record_play_time", 120.0},
                                                  {"record_play_step", 60},
                                                  {"record_play_score", 90000}});
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) + "\nwait 1.5\ndump win.json\nquit\n"), 0) << run.Log();
    ScreenDump win = Screens(run, "win.json");
    // Needed before the three negative checks, which would also pass on an empty dump.
    ASSERT_TRUE(win.Shows("GameWinPopup"));
    EXPECT_FALSE(win.Shows("best_play_time"));
    EXPECT_FALSE(win.Shows("best_play_step"));
    EXPECT_FALSE(win.Shows("best_play_score"));
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["record_play_time"], 120.0);
    EXPECT_EQ(after["record_play_step"], 60);
    EXPECT_EQ(after["record_play_score"], 90000);
}

// In Vegas scoring the last card is worth 5 dollars: the balance goes from -57 to -52 and the
// money won from 255 to 260, which is 52 cards at 5 dollars.
TEST(GameScreensScenario, AVegasWinShowsTheBalanceWithItsSignAndEntersTheDollarsOfTheLastCard)
{
    GameRun run;
    auto record = TableRecord(OneCardFromAWin(), {{"gameType", 2},
                                                  {"gameTime", 100.0},
                                                  {"gameStepNumber", 30},
                                                  {"Vegas_Cumulative_Score", -57},
                                                  {"Vegas_Current_Won", 255}});
    run.SetPref(kGame, record.dump());
    // win.json is dumped before the back key and the tap, after_back.json behind both, so the
    // second dump shows whether either of them closed the popup.
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) +
                      "\nwait 1.5\ndump win.json\nkey back\nwait 0.5\n"
                      "press 20 20\nrelease 20 20\nwait 0.5\ndump after_back.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump win = Screens(run, "win.json");
    // The minus sign stands before the dollar sign.
    EXPECT_EQ(win.Text("score/score_text"), "-$52");
    EXPECT_FALSE(win.Shows("best_play_score"));
    EXPECT_FALSE(win.Shows("best_play_time"));
    // Neither the back key nor a tap on the dimmed table beside it closes the win popup.
    EXPECT_TRUE(Screens(run, "after_back.json").Shows("GameWinPopup"));
    auto stats = run.Record(kStats).value();
    EXPECT_EQ(stats["_VegasModeStats"]["TotalMoneyWonBack"], 260);
    // No statistics were stored beforehand, so the count starts at zero and this win makes it 1.
    EXPECT_EQ(stats["_VegasModeStats"]["VictoryGameCount"], 1);
    auto after = run.Record(kGame).value();
    // The largest int stands for "no best yet". The prepared record left the field out, so finding
    // this value shows that the win did not enter its own 31 steps.
    EXPECT_EQ(after["record_play_step"], 2147483647) << "a Vegas win changes no best";
}

// One run goes through the win, the menu and three kinds of deal, so each deal starts from what
// the one before left behind. The order matters to the balance checked at the end.
TEST(GameScreensScenario, TheWinPopupLeadsToTheMenuWhoseButtonsDealEachKind)
{
    GameRun run;
    auto record = TableRecord(OneCardFromAWin(), {{"gameTime", 100.0}, {"gameStepNumber", 30}});
    run.SetPref(kGame, record.dump());
    // A new deal gets 3 seconds before the next dump or tap, an opening popup half a second. A
    // dump taken too early would show the screen before it.
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) +
                      "\nwait 1.5\n"
                      "tap NewGame_Btn\nwait 0.5\ndump menu.json\n"
                      "tap Vegas_Game_Btn\nwait 3\ndump vegas.json\n"
                      "tap new_button\nwait 0.5\ndump vegas_menu.json\n"
                      "tap winningGame_Btn\nwait 3\ndump winnable.json\n"
                      "tap new_button\nwait 0.5\ntap Random_Game_Btn\nwait 3\ndump random.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump menu = Screens(run, "menu.json");
    ASSERT_TRUE(menu.Shows("NewGamePopup")) << run.Log();
    EXPECT_FALSE(menu.Shows("GameWinPopup")) << "the menu covers the win popup";
    // After a win in a standard game the same cards may be dealt again; the Vegas menu further
    // down has the same button switched off.
    EXPECT_EQ((*menu.Find("restartGame_Btn"))["interactable"], true);

    ScreenDump vegas = Screens(run, "vegas.json");
    EXPECT_FALSE(vegas.Shows("NewGamePopup")) << "a chosen game closes every popup";
    EXPECT_FALSE(vegas.Shows("GameWinPopup"));
    // This game had no Vegas balance before, so the score is the 52 dollar stake alone: 0 - 52 =
    // -52.
    EXPECT_EQ(vegas.Text("tip_information/score_text"), "Score: -$52");
    EXPECT_EQ(vegas.Text("game_type_text"), "Vegas Scoring");
    // A Vegas deal is not played again for free.
    EXPECT_EQ((*Screens(run, "vegas_menu.json").Find("restartGame_Btn"))["interactable"], false);
    // Left before a move, the Vegas stake came back.
    EXPECT_EQ(Screens(run, "winnable.json").Text("game_type_text"), "Winnable Deal");
    EXPECT_EQ(Screens(run, "random.json").Text("game_type_text"), "Random Deal");
    auto after = run.Record(kGame).value();
    // The last deal chosen was the random one, whose type is stored as 0; the Vegas record above
    // used 2.
    EXPECT_EQ(after["gameType"], 0);
    // The stake of 52 was taken at the Vegas deal and returned on leaving it unplayed, which
    // brings the balance back to 0.
    EXPECT_EQ(after["Vegas_Cumulative_Score"], 0);
    EXPECT_EQ(after["gameStepNumber"], 0);
}

// Both runs share one data folder, so the second goes on with the deal that the first one stored.
TEST(GameScreensScenario, ReplayDealsTheSameCardsAgainFromTheStart)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    auto dealt = run.Record(kGame).value();
    // The tap on Stack_5 changes the table before the replay. Without it the comparison would hold
    // even if restartGame_Btn did nothing.
    ASSERT_EQ(run.Run("wait 1\ntap Stack_5\nwait 0.5\ntap new_button\nwait 0.5\ntap restartGame_Btn\nwait 3\nquit\n"),
              0)
        << run.Log();
    auto replayed = run.Record(kGame).value();
    // Compares the whole list, so the stacks, links and face-up flags have to match as well as the
    // cards.
    EXPECT_EQ(replayed["poker_index_list"], dealt["poker_index_list"]);
    EXPECT_EQ(replayed["gameStepNumber"], 0);
    EXPECT_TRUE(replayed["recordStep"].empty());
}

// The stored figures are chosen so that each format shows: 3725 seconds is 1 hour, 2 minutes and 5
// seconds, 65 seconds is 01:05, and 3 wins in 8 games are 37.50%.
TEST(GameScreensScenario, TheStatisticsShowTheStoredRecordInEachTabAndReset)
{
    GameRun run;
    nlohmann::json stats = {
        {"_OneCardStats",
         {{"TotalTime", 3725.0},
          {"VictoryGameCount", 3},
          {"GameCount", 8},
          {"BestScore", 5120},
          {"LeastStepCount", 84},
          {"BestGameTime", 65.0}}},
        {"_ThreeCardStats",
         {{"TotalTime", 59.0},
          {"VictoryGameCount", 0},
          {"GameCount", 1},
          {"BestScore", 0},
          {"LeastStepCount", 0},
          {"BestGameTime", 0.0}}},
        {"_VegasModeStats",
         {{"VictoryGameCount", 1}, {"GameCount", 3}, {"TotalMoneyWonBack", 95}, {"VegasCumulativeHighestScore", -61}}}};
    run.SetPref(kStats, stats.dump());
    // In this menu Theme_Btn is the button that opens the statistics, whatever its name suggests.
    // Each tab is dumped before the next tap, and the reset is pressed on the Vegas tab.
    ASSERT_EQ(run.Run("wait 3\ntap new_button\nwait 0.5\ntap Theme_Btn\nwait 0.5\ndump one.json\n"
                      "tap Three_Card_Button\nwait 0.3\ndump three.json\n"
                      "tap Vegas_Button\nwait 0.3\ndump vegas.json\nscreenshot vegas.png\n"
                      "tap Reset_Button\nwait 0.3\ndump reset.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump one = Screens(run, "one.json");
    ASSERT_TRUE(one.Shows("StatisticsPopup")) << run.Log();
    // The _light child is shown only on the chosen tab's button, so it tells which tab is open.
    EXPECT_TRUE(one.Shows("One_Card_Button/_light"));
    EXPECT_FALSE(one.Shows("Three_Card_Button/_light"));
    EXPECT_EQ(one.Text("Game_Times_Text"), "8");
    EXPECT_EQ(one.Text("Victory_Times_Text"), "3 (37.50%)");
    EXPECT_EQ(one.Text("Best_Score_Text"), "5120");
    EXPECT_EQ(one.Text("Least_Step_Text"), "84");
    EXPECT_EQ(one.Text("Best_Time_Text"), "01:05");
    EXPECT_EQ(one.Text("Total_Time_Text"), "01:02:05");
    // The card tabs and the Vegas tab use separate layouts, and only the one in use is shown.
    EXPECT_FALSE(one.Shows("Vegas_Layout"));

    ScreenDump three = Screens(run, "three.json");
    EXPECT_TRUE(three.Shows("Three_Card_Button/_light"));
    EXPECT_FALSE(three.Shows("One_Card_Button/_light"));
    // No wins in one game has to give a plain zero percentage.
    EXPECT_EQ(three.Text("Victory_Times_Text"), "0 (0.00%)");
    // Below an hour the time has no hours part, unlike 01:02:05 on the first tab.
    EXPECT_EQ(three.Text("Total_Time_Text"), "00:59");

    ScreenDump vegas = Screens(run, "vegas.json");
    EXPECT_FALSE(vegas.Shows("Card_Layout"));
    EXPECT_EQ(vegas.Text("Vegas_Game_Times_Text"), "3");
    EXPECT_EQ(vegas.Text("Vegas_Victory_Times_Text"), "1 (33.33%)");
    // The cost is not stored but follows from the games played: 3 games at 52 dollars make 156.
    // The 95 dollars won are shown beside it, not subtracted.
    EXPECT_EQ(vegas.Text("Vegas_Total_Cost"), "$156");
    EXPECT_EQ(vegas.Text("Vegas_Total_Won"), "$95");
    EXPECT_EQ(vegas.Text("Vegas_Cumulative_Highest_Score"), "-$61");

    ScreenDump reset = Screens(run, "reset.json");
    EXPECT_EQ(reset.Text("Vegas_Game_Times_Text"), "0");
    EXPECT_EQ(reset.Text("Vegas_Victory_Times_Text"), "0 (0.00%)");
    auto cleared = run.Record(kStats).value();
    // The reset was pressed on the Vegas tab, yet the one-card group has to be cleared too.
    EXPECT_EQ(cleared["_OneCardStats"]["GameCount"], 0);
    EXPECT_EQ(cleared["_VegasModeStats"]["GameCount"], 0);
    // The reset reaches beyond the statistics: the Vegas balance lives in the game record and goes
    // to 0 as well.
    EXPECT_EQ(run.Record(kGame).value()["Vegas_Cumulative_Score"], 0);
}

// Follows one Vegas game through a reset before the first move and then a look at the same button
// after a move.
TEST(GameScreensScenario, AResetDuringAVegasGameLeavesItsStakePaidAndAMoveLocksTheReset)
{
    GameRun run;
    // Close_Btn leaves the statistics and Exit the menu beneath, so table.json sees the table
    // itself. The later tap on Stack_5 is the first move of this game.
    ASSERT_EQ(
        run.Run("wait 3\ntap new_button\nwait 0.5\ntap Vegas_Game_Btn\nwait 3\n"
                "tap new_button\nwait 0.5\ntap Theme_Btn\nwait 0.5\ndump before.json\n"
                "tap Reset_Button\nwait 0.3\ntap Close_Btn\nwait 0.3\ntap Exit\nwait 0.5\ndump table.json\n"
                "tap Stack_5\nwait 0.5\ntap new_button\nwait 0.5\ntap Theme_Btn\nwait 0.5\ndump moved.json\nquit\n"),
        0)
        << run.Log();
    ScreenDump before = Screens(run, "before.json");
    EXPECT_TRUE(before.Shows("Vegas_Button/_light")) << "a Vegas game opens on the Vegas tab";
    EXPECT_EQ((*before.Find("Reset_Button"))["interactable"], true);
    // The balance is cleared but the running game has still cost its stake, so the table shows 0 -
    // 52 and not 0.
    EXPECT_EQ(Screens(run, "table.json").Text("tip_information/score_text"), "Score: -$52");
    EXPECT_EQ((*Screens(run, "moved.json").Find("Reset_Button"))["interactable"], false);
}

// Seeds both records with values that no real game would store, then checks the shown texts, and
// after the win also what the game wrote back.
TEST(GameScreensScenario, AbsurdStoredFiguresShowAsSaneTextAndAreStoredSound)
{
    GameRun run;
    // Negative counts, more wins than games, a NaN (stored as null) and a negative time, the largest int.
    nlohmann::json stats = {
        {"_OneCardStats",
         {{"TotalTime", nullptr},
          {"VictoryGameCount", 9},
          {"GameCount", 4},
          {"BestScore", 2147483647},
          {"LeastStepCount", -3},
          {"BestGameTime", -20.0}}},
        {"_ThreeCardStats", {{"GameCount", -2147483647 - 1}, {"VictoryGameCount", -5}}},
        {"_VegasModeStats", {{"GameCount", 2147483647}, {"VegasCumulativeHighestScore", -2147483647 - 1}}}};
    run.SetPref(kStats, stats.dump());
    // The three bests here are a null, a negative step count and a negative score, so the win has
    // to be judged without a usable best.
    auto record = TableRecord(
        OneCardFromAWin(),
        {{"gameTime", 100.0}, {"record_play_time", nullptr}, {"record_play_step", -4}, {"record_play_score", -9}});
    run.SetPref(kGame, record.dump());
    // The statistics are opened through the settings this time. The two close taps take away both
    // popups, so that the tap on the king reaches the table.
    ASSERT_EQ(run.Run("wait 1\ntap set_button\nwait 0.5\ntap Statistics_Button\nwait 0.5\ndump one.json\n"
                      "tap Three_Card_Button\nwait 0.3\ndump three.json\ntap Vegas_Button\nwait 0.3\ndump vegas.json\n"
                      "tap Close_Btn\nwait 0.3\ntap Close_Button\nwait 0.3\n" +
                      TapKing(record) + "\nwait 1.5\ndump win.json\nquit\n"),
              0)
        << run.Log();
    for (const char* name : {"one.json", "three.json", "vegas.json", "win.json"}) {
        std::string texts = Screens(run, name).AllTexts();
        SCOPED_TRACE(name + std::string(":\n") + texts);
        // An empty dump contains none of the wrong pieces either, so without this check a missing
        // file would pass.
        EXPECT_FALSE(texts.empty());
        // Pieces of text that give away a raw value: both ends of the int range, a broken
        // floating-point number, a count of -1 before its percentage, and a negative percentage
        // after the bracket.
        for (const char* wrong : {"-2147483648", "2147483647", "nan", "inf", "-1 ", "(-"})
            EXPECT_EQ(texts.find(wrong), std::string::npos) << wrong;
    }
    ScreenDump one = Screens(run, "one.json");
    // 9 wins in 4 games are cut down to the number of games, giving 4 of 4, not 225%.
    EXPECT_EQ(one.Text("Victory_Times_Text"), "4 (100.00%)");
    // The null time counts as zero.
    EXPECT_EQ(one.Text("Total_Time_Text"), "00:00");
    // A best that could not be read is no best: the first win beats it.
    ScreenDump win = Screens(run, "win.json");
    EXPECT_TRUE(win.Shows("best_play_time"));
    EXPECT_TRUE(win.Shows("best_play_step"));

    auto stored = run.Record(kStats).value();
    for (const char* group : {"_OneCardStats", "_ThreeCardStats"}) {
        SCOPED_TRACE(group);
        // The three-card group was stored with two members only, so these checks also need the
        // game to have written the others.
        const auto& g = stored[group];
        // Read as long long, so that a stored number outside the int range is compared at its real
        // value instead of being cut to fit.
        EXPECT_GE(g["GameCount"].get<long long>(), 0);
        EXPECT_LE(g["VictoryGameCount"].get<long long>(), g["GameCount"].get<long long>());
        EXPECT_GE(g["LeastStepCount"].get<long long>(), 0);
        EXPECT_TRUE(g["TotalTime"].is_number());
        EXPECT_GE(g["BestGameTime"].get<double>(), 0);
        // Strictly less: the one-card score went in as the largest int and must not come back
        // unchanged.
        EXPECT_LT(g["BestScore"].get<long long>(), 2147483647);
    }
    EXPECT_LT(stored["_VegasModeStats"]["GameCount"].get<long long>(), 2147483647);
    auto game = run.Record(kGame).value();
    EXPECT_TRUE(game["record_play_time"].is_number());
    // The -4 put in has to be replaced by the real step count of the win.
    EXPECT_GT(game["record_play_step"].get<long long>(), 0);
}
