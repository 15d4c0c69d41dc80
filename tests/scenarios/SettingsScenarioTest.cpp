// The settings screen through the real binary: every switch changes its
// setting, the table where it shows it, and survives a restart; the draw
// mode during a Vegas game asks first.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Taps the switches of the settings popup in scripted runs and compares the dumped screen with the
// stored record. The first test flips every switch in kSwitches once and starts the game again on
// the same GameRun, whose data folder carries the settings over. The others follow the draw mode,
// which is kept twice: as the setting for games to come and as the mode of the game on the table.
// Whether a tap changes both, asks first or changes only the setting depends on the game being
// played.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
// Keep the spelling as it is: the key has to match the stored one letter for letter for Record to
// find the statistics.
constexpr const char* kStats = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";

// Object names of the buttons, used both to tap them and to find their pictures in a dump. A
// switch added here also needs its first state in the onAtFirst condition below if it starts off.
const char* const kSwitches[] = {"Three_Poker_Button",         "Right_Hand_Button",   "Time_Score_Step_Button",
                                 "Auto_Hint_Button",           "Notification_Button", "Sound_Button",
                                 "Celebrate_Animation_Button", "Booster_Magic_Button"};

// Taps each switch exactly once, as a second tap would turn it back. The settings popup must
// already be open.
std::string TapEverySwitch()
{
    std::string script;
    for (const char* name : kSwitches)
        script += std::string("tap ") + name + "\nwait 0.1\n";
    return script;
}

// The picture belongs to a child named switch under the button: switch_open stands for on,
// switch_close for off.
std::string SwitchPicture(const ScreenDump& screen, const char* name)
{
    return screen.Sprite(std::string(name) + "/switch");
}

} // namespace

TEST(SettingsScenario, EverySwitchFlipsItsSettingChangesTheTableAtOnceAndSurvivesARestart)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\ntap set_button\nwait 0.5\ndump before.json\n" + TapEverySwitch() +
                      "dump after.json\nscreenshot settings.png\nquit\n"),
              0)
        << run.Log();
    ScreenDump before = ScreenDump::Read(run.PathOf("before.json"));
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    ASSERT_TRUE(after.Shows("SetPopup")) << run.Log();
    // A new player: draw one, right hand, bar shown, hints, notifications, sound, no skipping, the wand on.
    for (const char* name : kSwitches) {
        SCOPED_TRACE(name);
        // Three switches start off. Right_Hand_Button runs against its name: it is off while
        // isRightHand is true, and turning it on stores false.
        bool onAtFirst = std::string(name) != "Three_Poker_Button" && std::string(name) != "Right_Hand_Button" &&
                         std::string(name) != "Celebrate_Animation_Button";
        EXPECT_EQ(SwitchPicture(before, name), onAtFirst ? "switch_open" : "switch_close");
        EXPECT_EQ(SwitchPicture(after, name), onAtFirst ? "switch_close" : "switch_open");
    }
    // The table followed at once: the bar is gone and the stock moved to the left hand's side.
    EXPECT_TRUE(before.Shows("tip_information"));
    EXPECT_FALSE(after.Shows("tip_information"));
    // 270 is half of the 540 pixel wide window, so the left edge of the stock passes from the
    // right half to the left half.
    EXPECT_GT(before.Rect("Stack_5")[0], 270);
    EXPECT_LT(after.Rect("Stack_5")[0], 270);
    EXPECT_TRUE(after.Text("Version_text").rfind("V1.", 0) == 0) << after.Text("Version_text");

    auto record = run.Record(kGame).value();
    const auto& set = record["_SettingData"];
    // 0 stands for drawing one card and 1 for drawing three.
    EXPECT_EQ(set["_DrawCardType"], 1);
    EXPECT_EQ(record["currentGameDrawCardType"], 1) << "outside Vegas the game on the table takes the draw mode";
    EXPECT_EQ(set["isRightHand"], false);
    EXPECT_EQ(set["isTipInformation"], false);
    EXPECT_EQ(set["isAutoHint"], false);
    EXPECT_EQ(set["isNotification"], false);
    EXPECT_EQ(set["isSound"], false);
    EXPECT_EQ(set["SkipCelebrateAnimation"], true);
    // This one is stored the other way round, true when the switch is off, and in the record
    // itself instead of in _SettingData.
    EXPECT_EQ(record["booster_magic_disable"], true);

    // The same GameRun is run again without touching its record, so what shows now can only come
    // from what the first run saved.
    ASSERT_EQ(run.Run("wait 1\ntap set_button\nwait 0.5\ndump restarted.json\nquit\n"), 0) << run.Log();
    ScreenDump restarted = ScreenDump::Read(run.PathOf("restarted.json"));
    for (const char* name : kSwitches)
        EXPECT_EQ(SwitchPicture(restarted, name), SwitchPicture(after, name)) << name;
    EXPECT_FALSE(restarted.Shows("tip_information"));
    EXPECT_LT(restarted.Rect("Stack_5")[0], 270);
}

TEST(SettingsScenario, TheDrawModeDuringAVegasGameWithMovesAsksAndEachAnswerDoesItsOwn)
{
    struct Case {
        const char* answer;
        // `setting` is the stored choice for later games, `gameDraw` the mode of the game on the
        // table and `steps` its count of moves. The tap on the stock before the question makes
        // that count 1; a new game starts at 0.
        int setting, gameDraw, steps;
        bool newGame;
    };
    const Case cases[] = {
        {"Exit_Btn", 0, 0, 1, false},       // nothing changes
        {"Continue_Btn", 1, 0, 1, false},   // the next game draws three; this one goes on
        {"Random_Game_Btn", 1, 1, 0, true}, // a new Vegas game drawing three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameRun run;
        ASSERT_EQ(
            run.Run(std::string("wait 3\ntap new_button\nwait 0.5\ntap Vegas_Game_Btn\nwait 3\ntap Stack_5\nwait 0.5\n"
                                "tap set_button\nwait 0.5\ntap Three_Poker_Button\nwait 0.5\ndump asked.json\n"
                                "tap ") +
                    c.answer + "\nwait 3\ndump answered.json\nquit\n"),
            0)
            << run.Log();
        ScreenDump asked = ScreenDump::Read(run.PathOf("asked.json"));
        ASSERT_TRUE(asked.Shows("VegasModeConfirmPopup")) << run.Log();
        EXPECT_EQ(asked.Text("title_text"), "Switch from Draw 1 to Draw 3?");
        ScreenDump answered = ScreenDump::Read(run.PathOf("answered.json"));
        EXPECT_FALSE(answered.Shows("VegasModeConfirmPopup"));
        EXPECT_EQ(answered.Shows("SetPopup"), !c.newGame) << "a new game closes every popup";
        // The switch can only be looked up while the settings popup is still open, which it is not
        // after a new game.
        if (!c.newGame) {
            EXPECT_EQ(answered.Sprite("Three_Poker_Button/switch"), c.setting ? "switch_open" : "switch_close");
        }
        auto record = run.Record(kGame).value();
        EXPECT_EQ(record["_SettingData"]["_DrawCardType"], c.setting);
        EXPECT_EQ(record["currentGameDrawCardType"], c.gameDraw);
        // The game type stays Vegas after each answer, so the new game is a Vegas game as well.
        EXPECT_EQ(record["gameType"], 2);
        EXPECT_EQ(record["gameStepNumber"], c.steps);
        if (c.newGame) {
            // The game left with a move was entered; its stake stays paid and the new one is paid too.
            EXPECT_EQ(run.Record(kStats).value()["_VegasModeStats"]["GameCount"], 1);
            // Two stakes of 52 and nothing won: 0 - 52 - 52 = -104. GameCount is 1 because only
            // the abandoned game has been entered, not the one just dealt.
            EXPECT_EQ(record["Vegas_Cumulative_Score"], -104);
        }
    }
}

// Continue_Btn leaves the setting at 1 while the game goes on with 0. The second tap brings the
// setting back to 0, in line with the game again, so no question comes although the game has a
// move.
TEST(SettingsScenario, AfterAcceptingForTheNextGameASecondTapPutsTheSettingBackWithoutAsking)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\ntap new_button\nwait 0.5\ntap Vegas_Game_Btn\nwait 3\ntap Stack_5\nwait 0.5\n"
                      "tap set_button\nwait 0.5\ntap Three_Poker_Button\nwait 0.5\ntap Continue_Btn\nwait 0.5\n"
                      "tap Three_Poker_Button\nwait 0.5\ndump second.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump second = ScreenDump::Read(run.PathOf("second.json"));
    EXPECT_FALSE(second.Shows("VegasModeConfirmPopup"));
    EXPECT_EQ(second.Sprite("Three_Poker_Button/switch"), "switch_close");
    EXPECT_EQ(run.Record(kGame).value()["_SettingData"]["_DrawCardType"], 0);
}

// The same script as in the tests above but without the tap on Stack_5. With no move made, the
// setting and the game on the table both take the new mode and no popup comes.
TEST(SettingsScenario, InAVegasGameWithoutAMoveTheDrawModeChangesAtOnce)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\ntap new_button\nwait 0.5\ntap Vegas_Game_Btn\nwait 3\n"
                      "tap set_button\nwait 0.5\ntap Three_Poker_Button\nwait 0.5\ndump changed.json\nquit\n"),
              0)
        << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("changed.json")).Shows("VegasModeConfirmPopup"));
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["_SettingData"]["_DrawCardType"], 1);
    EXPECT_EQ(record["currentGameDrawCardType"], 1);
}

TEST(SettingsScenario, TheDrawModeSwitchedMidGameDrawsThreeCardsOnTheTableAndInTheRecord)
{
    GameRun run;
    // The first tap on the stock comes before the switch and draws one card. The popup is closed
    // before the other two, so that they reach the table.
    ASSERT_EQ(
        run.Run("wait 3\ntap Stack_5\nwait 0.6\ntap set_button\nwait 0.5\ntap Three_Poker_Button\nwait 0.3\n"
                "tap Close_Button\nwait 0.6\ntap Stack_5\nwait 0.6\ntap Stack_5\nwait 0.6\ndump drawn.json\nquit\n"),
        0)
        << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["currentGameDrawCardType"], 1);
    const std::vector<int> waste = StackSlots(record, 4);
    // 1 + 3 + 3 = 7 cards on the waste, stack 4. The stock, stack 5, holds 24 cards after the
    // deal, so 24 - 7 = 17 remain.
    EXPECT_EQ(waste.size(), 7u) << "one card, then two draws of three";
    EXPECT_EQ(StackSlots(record, 5).size(), 17u);
    // Every waste card has left the stock on the screen too, so a tap on the stock reaches the stock.
    ScreenDump drawn = ScreenDump::Read(run.PathOf("drawn.json"));
    const long stockX = drawn.Rect("Stack_5")[0];
    for (int slot : waste) {
        const auto rect = drawn.Rect("Poker_" + std::to_string(slot));
        // The width is checked first, because a card without a size on the screen could differ
        // from stockX and prove nothing about where it lies.
        ASSERT_GT(rect[2], 0) << slot;
        EXPECT_NE(rect[0], stockX) << slot;
    }
}
