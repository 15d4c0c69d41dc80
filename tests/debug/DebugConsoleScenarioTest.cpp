// The debug console of a development build, driven through the real binary:
// how it opens, and what each of its test actions leaves in the stored
// records or on the screen.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Store keys of the player's record and of the statistics. They must match the game's own spelling
// letter for letter, or Record finds nothing.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kStats = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";
const std::vector<std::string> kConsole = {"--debug-console"};

// Opens the settings view on one of its groups.
std::string OpenGroup(const std::string& group)
{
    // The wait lets the table come up before the first tap. The text ends in a newline, so a test
    // can append its own steps directly.
    return "wait 2\ntap SettingButton\ntap " + group + "/group_button\n";
}

bool Usable(const ScreenDump& screen, const std::string& name)
{
    // An object that is not in the dump counts as not usable, the same as one that is there but
    // takes no input.
    const nlohmann::json* object = screen.Find(name);
    return object && object->value("interactable", false);
}

// What the table shows of its cards (where each lies and its picture), as
// one text: differs between deals.
std::string TableFaces(const std::string& dumpFile)
{
    std::ifstream in(dumpFile);
    nlohmann::json objects = nlohmann::json::parse(in, nullptr, false);
    // Each card adds "path=sprite;", so the text changes when a card moves to another parent as
    // well as when it shows another picture.
    std::string faces;
    for (const auto& object : objects)
        // A hint's flying copy of a card ("Poker_N_hint") comes and goes on its own.
        if (object.value("path", "").find("/Poker_") != std::string::npos && object.contains("sprite") &&
            object.value("path", "").find("_hint") == std::string::npos)
            faces += object["path"].get<std::string>() + "=" + object["sprite"].get<std::string>() + ";";
    return faces;
}

} // namespace

// The first run has no switch, so the label appears only after F12; the second press hides it and
// the third brings it back. The second run has the switch and must show the console with no key
// pressed.
TEST(DebugConsoleScenario, TheSwitchOpensItOnceTheTableIsUpAndF12ShowsAndHidesIt)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 2\ndump closed.json\nhotkey F12\nwait 0.2\ndump open.json\nhotkey F12\ndump hidden.json\n"
                      "hotkey F12\ndump again.json\nquit\n"),
              0)
        << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("closed.json")).Shows("render_rate_label")) << "closed without the switch";
    ScreenDump open = ScreenDump::Read(run.PathOf("open.json"));
    EXPECT_TRUE(open.Shows("render_rate_label"));
    // rfind with position 0 matches only at the start, so this asks for a text beginning with
    // "FPS: ", whatever number follows.
    EXPECT_EQ(open.Text("render_rate_label/Text").rfind("FPS: ", 0), 0u) << open.Text("render_rate_label/Text");
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("hidden.json")).Shows("render_rate_label"));
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("again.json")).Shows("render_rate_label"));

    GameRun opened;
    ASSERT_EQ(opened.Run("wait 2\ndump open.json\nquit\n", kConsole), 0) << opened.Log();
    EXPECT_TRUE(ScreenDump::Read(opened.PathOf("open.json")).Shows("DebugerCanvas/SettingButton"));
}

TEST(DebugConsoleScenario, WinningTheGameFromTheConsoleEntersTheWinAndShowsThePopup)
{
    GameRun run;
    // The popup comes some time after the win is entered, so the screen is dumped only after a
    // long wait.
    ASSERT_EQ(run.Run(OpenGroup("Game") + "tap LevelCompleted\nwait 20\ndump won.json\nquit\n", kConsole), 0)
        << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["gameState"], 5);
    EXPECT_EQ(record["WinCount"], 1);
    // The win must be counted twice over: in the player's record and in the statistics kept under
    // their own key.
    EXPECT_EQ(run.Record(kStats).value()["_OneCardStats"]["VictoryGameCount"], 1);
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("won.json")).Shows("Canvas/Layout/NewGame_Btn"));
}

TEST(DebugConsoleScenario, TheWinCountTakesANumberAndRefusesAnythingElseWithTheFieldReset)
{
    // The valid 12 goes in first and the refused entries follow. Finding 12 in the record at the
    // end shows that none of them overwrote it.
    GameRun run;
    std::string script = OpenGroup("Game") + "type WinCount 12\n";
    // Letters, a negative, a number beyond a 32-bit int (the largest is 2147483647), a fraction,
    // an exponent and nothing at all.
    const std::vector<std::string> bad = {"abc", "-3", "99999999999", "4.5", "1e3", ""};
    for (size_t i = 0; i < bad.size(); ++i)
        script += "type WinCount " + bad[i] + "\ndump bad_" + std::to_string(i) + ".json\n";
    // The three timer entries share one dump, which shows the field as the last of them, 1000000,
    // left it.
    script += "type GameTimer zero\ntype GameTimer -1\ntype GameTimer 1000000\ndump timer.json\nquit\n";
    ASSERT_EQ(run.Run(script, kConsole), 0) << run.Log();
    EXPECT_EQ(run.Record(kGame).value()["WinCount"], 12);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(ScreenDump::Read(run.PathOf("bad_" + std::to_string(i) + ".json")).Text("WinCount/Text"), "")
            << '"' << bad[i] << '"';
    EXPECT_EQ(ScreenDump::Read(run.PathOf("timer.json")).Text("GameTimer/Text"), "");
    EXPECT_NE(run.Log().find("WinCount refused \"abc\""), std::string::npos) << run.Log();
}

TEST(DebugConsoleScenario, TheClockMovedOnADayLetsTheCalendarOfferTheNewDay)
{
    GameRun run;
    // SettingButton toggles the console's view: it is closed to reach theme_button, opened again
    // to type into Days, and closed once more before the calendar is reopened. The clock starts on
    // 20 March, so one day on makes it the 21st.
    ASSERT_EQ(run.Run(OpenGroup("Clock") +
                          "tap SettingButton\ntap theme_button\nwait 0.6\ndump before.json\n"
                          "key back\nwait 0.6\ntap SettingButton\ntype Days 1\ntap SettingButton\ntap theme_button\n"
                          "wait 0.6\ndump after.json\nquit\n",
                      {"--debug-console", "--clock", "2024-03-20T10:00:00"}),
              0)
        << run.Log();
    ScreenDump before = ScreenDump::Read(run.PathOf("before.json"));
    EXPECT_TRUE(Usable(before, "day_20"));
    EXPECT_FALSE(Usable(before, "day_21"));
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    EXPECT_TRUE(Usable(after, "day_21"));
    EXPECT_TRUE(after.Shows("day_21/light")) << "the new day is today";
    // Only one day was added, so the 22nd must still be out of reach.
    EXPECT_FALSE(Usable(after, "day_22"));
}

TEST(DebugConsoleScenario, ResettingThePlayerStoresAFreshRecordAndDealsItsTable)
{
    GameRun run;
    // The seeded counts are all different from those of a new player, so a reset that skipped one
    // of them would show.
    nlohmann::json record = TableRecord(OneCardFromAWin(), {{"WinCount", 7}, {"PlayCount", 9}, {"booster_magic", 5}});
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run(OpenGroup("Game") + "tap CleanGameDebug\nwait 3\nquit\n", kConsole), 0) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["WinCount"], 0);
    EXPECT_EQ(after["PlayCount"], 0);
    ASSERT_EQ(after["poker_index_list"].size(), 65u) << "the new table is dealt and saved";
    int onFoundations = 0;
    // Piles 0 to 3 are the foundations. Each comparison adds 1 for a card lying there, so a fresh
    // deal must give 0, while the seeded table would give nearly all 52.
    for (int card = 0; card < 52; ++card)
        onFoundations += after["poker_index_list"][card]["poker_current_index"].get<int>() < 4;
    EXPECT_EQ(onFoundations, 0) << "the old table, one card from a win, is not carried over";
}

TEST(DebugConsoleScenario, TheMonthlyProgressGivesTheEventsPiecesAndLevels)
{
    GameRun run;
    // The first press gives two pieces and three levels. The second, with "x" for the piece, must
    // change nothing, so the checks below still expect the first result.
    ASSERT_EQ(run.Run(OpenGroup("Monthly") + "wait 2\ntype piece 2\ntype levels 3\ntap MonthlyButton\nwait 0.5\n"
                                             "type piece x\ntap MonthlyButton\nwait 0.5\nquit\n",
                      {"--debug-console", "--clock", "2025-02-11T10:00:00"}),
              0)
        << run.Log();
    auto record = run.Record(kGame).value();
    ASSERT_TRUE(record["monthly_activity_data"].is_object()) << record.dump();
    EXPECT_EQ(record["monthly_activity_data"]["identifier"], "monthly_2025_02");
    EXPECT_EQ(record["monthly_activity_data"]["puzzle_index"], 2);
    // Asking for 3 levels completes levels 1 to 3, counted from 1.
    EXPECT_EQ(record["monthly_activity_data"]["level_completed"], nlohmann::json::array({1, 2, 3}));
    // A set counts different pieces: two rewards for the same puzzle_index would give 1 and fail
    // the check for 2. Rewards of other months are passed over.
    std::set<int> rewarded;
    for (auto& reward : record["monthly_activity_reward_datas"])
        if (reward["identifier"] == "monthly_2025_02")
            rewarded.insert(reward.value("puzzle_index", -1));
    EXPECT_EQ(rewarded.size(), 2u) << record["monthly_activity_reward_datas"].dump();
}

TEST(DebugConsoleScenario, TheRobotPlayerDealsAWinnableGameEveryFiveSecondsUntilItIsStopped)
{
    GameRun run;
    // Deals are due 5, 10 and 15 s after the tap: the table is looked at half
    // a second before each and two and a half seconds after, once it lies still.
    std::string script = OpenGroup("Game") + "dump deal_0.json\ntap RobotPlayer\n";
    // Counted from the tap, the dumps fall at 4.5 and 7.5 s, then 9.5 and 12.5 s, then 14.5 and
    // 17.5 s, on either side of the deals at 5, 10 and 15 s.
    for (int i = 1; i <= 3; ++i)
        script += std::string(i == 1 ? "wait 4.5" : "wait 2") + "\ndump before_" + std::to_string(i) +
                  ".json\nwait 3\ndump deal_" + std::to_string(i) + ".json\n";
    // The second tap stops the robot at about 17.5 s, before the deal due at 20 s. Six more
    // seconds reach 23.5 s, so a robot still running would have changed the table.
    ASSERT_EQ(run.Run(script + "tap RobotPlayer\nwait 6\ndump stopped.json\nquit\n", kConsole), 0) << run.Log();
    std::set<std::string> tables;
    for (int i = 0; i <= 3; ++i) {
        std::string deal = TableFaces(run.PathOf("deal_" + std::to_string(i) + ".json"));
        // Two empty texts would compare equal, so an empty table must end the test here.
        ASSERT_FALSE(deal.empty());
        // A card whose path still goes through poker_parent has not reached its pile, and the dump
        // was taken too early.
        EXPECT_EQ(deal.find("/poker_parent/"), std::string::npos) << "deal " << i << " lies on its piles";
        tables.insert(deal);
        if (i > 0) {
            // Compared inside EXPECT_TRUE, so a failure prints the short message and not two long
            // table texts.
            EXPECT_TRUE(TableFaces(run.PathOf("before_" + std::to_string(i) + ".json")) ==
                        TableFaces(run.PathOf("deal_" + std::to_string(i - 1) + ".json")))
                << "nothing dealt before " << i * 5 << " s";
        }
    }
    // deal_0 is the table before the robot starts; with three deals after it, four different texts
    // are expected.
    EXPECT_EQ(tables.size(), 4u) << "a new deal after each 5 s";
    EXPECT_TRUE(TableFaces(run.PathOf("stopped.json")) == TableFaces(run.PathOf("deal_3.json")))
        << "no deal once stopped";
    EXPECT_EQ(run.Record(kGame).value()["gameType"], 1) << "winnable";
}

TEST(DebugConsoleScenario, ALanguageOfTheListRelocalizesTheTextsOnScreenAtOnce)
{
    GameRun run;
    // There is no wait between a language tap and its dump: the texts must have changed by then.
    ASSERT_EQ(run.Run(OpenGroup("Language") + "dump english.json\ntap German\ndump german.json\ntap English\n"
                                              "dump back.json\nquit\n",
                      kConsole),
              0)
        << run.Log();
    std::string english = ScreenDump::Read(run.PathOf("english.json")).AllTexts();
    std::string german = ScreenDump::Read(run.PathOf("german.json")).AllTexts();
    EXPECT_NE(english.find("Random Deal"), std::string::npos);
    // The bar's labels (localized texts) and the mode line the table fills in code.
    for (const char* shown : {"Tagesspiel", "Zufälliges Spiel", "Punkte"})
        EXPECT_NE(german.find(shown), std::string::npos) << shown;
    EXPECT_EQ(german.find("Random Deal"), std::string::npos);
    // Switching back must restore each text exactly, so a single label left in German fails here.
    EXPECT_EQ(ScreenDump::Read(run.PathOf("back.json")).AllTexts(), english);
}

// The console's list has no Korean; the font library's tests switch a Latin text to Korean.
TEST(DebugConsoleScenario, ALatinStartSwitchedToJapaneseOrChineseDrawsItsTextsAsAStartInThatLanguage)
{
    struct Case {
        std::string button, locale;
    };
    for (const Case& c :
         {Case{"Japanese", "ja-JP"}, Case{"ChineseSimplified", "zh-CN"}, Case{"ChineseTraditional", "zh-TW"}}) {
        SCOPED_TRACE(c.button);
        GameRun switched;
        // The language is changed while the game runs, then F12 hides the console so that the
        // picture holds only the game's own screen.
        ASSERT_EQ(switched.Run(OpenGroup("Language") + "tap " + c.button +
                                   "\nhotkey F12\nwait 0.5\n"
                                   "screenshot table.png\nquit\n",
                               kConsole),
                  0)
            << switched.Log();
        // The reference run starts in the language and has no console at all.
        GameRun started;
        ASSERT_EQ(started.Run("wait 3\nscreenshot table.png\nquit\n", {"--language", c.locale}), 0) << started.Log();
        auto a = switched.Picture("table.png");
        auto b = started.Picture("table.png");
        // Both pictures must exist before they are read; a failed screenshot ends the test here.
        ASSERT_TRUE(a && b);
        // The texts of the top and the bottom bar, glyph for glyph (the cards between may glow with a hint).
        int differing = 0, inked = 0;
        // Two bands of 100 rows, 0 to 99 and 860 to 959, cut short if the picture is lower than
        // that.
        for (int y : {0, 860})
            for (int row = y; row < y + 100 && row < b->Height(); ++row)
                for (int x = 0; x < b->Width(); ++x) {
                    differing += !(a->GetPixel(x, row) == b->GetPixel(x, row));
                    // Counts bright pixels of the reference. Without this, two bands with no text
                    // in them would be equal and pass.
                    inked += b->GetPixel(x, row).r > 200 && b->GetPixel(x, row).g > 200;
                }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 500) << "white glyphs on the bars";
        EXPECT_EQ(switched.Log().find("fonts:"), std::string::npos) << switched.Log();
    }
}

TEST(DebugConsoleScenario, TheLogAndSettingsViewsOpenOverTheTable)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 2\ntap DebugButton\ntap LogTypeButton\ntap LogTypeButton\ntap SettingButton\n"
                      "tap Game/group_button\nwait 0.3\nscreenshot console.png\ndump console.json\nquit\n",
                      kConsole),
              0)
        << run.Log();
    // Both views must be open together: row_0 belongs to the log list and LevelCompleted to the
    // Game group of the settings.
    ScreenDump screen = ScreenDump::Read(run.PathOf("console.json"));
    EXPECT_TRUE(screen.Shows("DebugView/list/row_0"));
    EXPECT_TRUE(screen.Shows("LevelCompleted"));
    EXPECT_TRUE(run.Picture("console.png").has_value());
}

TEST(DebugConsoleScenario, ThePhotoButtonsDeleteThePlayersPhotosAndNothingElse)
{
    struct Case {
        std::string button;
        std::vector<std::string> deleted, kept;
    };
    // Each button has its own photo. The background photo goes together with its small copy, while
    // the other button's files must stay.
    const Case cases[] = {
        {"PokerCamera",
         {"files/PickCardImage.png"},
         {"files/PickDesktopImage.jpg", "files/PickDesktopImage_small.jpg"}},
        {"BackgroundCamera",
         {"files/PickDesktopImage.jpg", "files/PickDesktopImage_small.jpg"},
         {"files/PickCardImage.png"}},
    };
    for (const Case& c : cases) {
        // A fresh run for each button, so that files deleted in one case cannot affect the next.
        GameRun run;
        for (const char* photo :
             {"files/PickCardImage.png", "files/PickDesktopImage.jpg", "files/PickDesktopImage_small.jpg"})
            run.WriteFile(photo, "not read by this test");
        ASSERT_EQ(run.Run(OpenGroup("Theme") + "tap " + c.button + "\nquit\n", kConsole), 0) << run.Log();
        for (const std::string& file : c.deleted)
            EXPECT_FALSE(std::filesystem::exists(run.PathOf(file))) << c.button << " " << file;
        for (const std::string& file : c.kept)
            EXPECT_TRUE(std::filesystem::exists(run.PathOf(file))) << c.button << " " << file;
    }
}

TEST(DebugConsoleScenario, TheClockLabelShowsTheAppClockMovedByTheFieldsAndTheResetPutsItBack)
{
    GameRun run;
    // 10:00 plus 2 hours and 90 minutes is 13:30; had the -1 been taken, it would be 12:30. The
    // waits of 1.1 s give the label time to be rewritten before each dump.
    ASSERT_EQ(run.Run(OpenGroup("Clock") + "dump start.json\ntype Hours 2\ntype Minutes 90\ntype Hours -1\nwait 1.1\n"
                                           "dump moved.json\ntap SystemTimeButton\nwait 1.1\ndump reset.json\nquit\n",
                      {"--debug-console", "--clock", "2024-03-20T10:00:00"}),
              0)
        << run.Log();
    auto shown = [&](const char* file) {
        // Fifteen characters stop at the tens of minutes, so "13:3" fits any time from 13:30 to
        // 13:39 and the seconds the run takes do not matter.
        return ScreenDump::Read(run.PathOf(file)).Text("SystemTime/Text").substr(0, 15);
    };
    EXPECT_EQ(shown("start.json"), "2024-03-20 10:0");
    EXPECT_EQ(shown("moved.json"), "2024-03-20 13:3")
        << "two hours and ninety minutes on; the negative hour is refused";
    EXPECT_EQ(shown("reset.json"), "2024-03-20 10:0");
}

TEST(DebugConsoleScenario, TheBoosterButtonPlaysACardToAFoundationAndTheRestartKeepsTheTable)
{
    GameRun run;
    // The restart comes after the booster's card has landed, so the record read at the end is that
    // of the reopened table.
    ASSERT_EQ(run.Run(OpenGroup("Game") + "tap StartMagic\nwait 2\ntap ApplicationRestart\nwait 2\nquit\n", kConsole),
              0)
        << run.Log();
    auto record = run.Record(kGame).value();
    int onFoundations = 0;
    // Counts cards on piles 0 to 3; exactly one is expected, the card the booster played.
    for (int card = 0; card < 52; ++card)
        onFoundations += record["poker_index_list"][card]["poker_current_index"].get<int>() < 4;
    EXPECT_EQ(onFoundations, 1) << "one card went up and the restarted table kept it";
    EXPECT_EQ(record["booster_magic"], 1) << "the new player's two boosters, one used";
    size_t opened = 0;
    // Each search starts one character past the last match, so every opening in the log is counted
    // once.
    for (size_t at = run.Log().find("table screen Vertical/PlayScene"); at != std::string::npos;
         at = run.Log().find("table screen Vertical/PlayScene", at + 1))
        ++opened;
    EXPECT_EQ(opened, 2u) << "opened at start and again by the restart";
}
