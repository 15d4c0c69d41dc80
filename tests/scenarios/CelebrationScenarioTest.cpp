// The win celebration through the real binary: its stages and then the win
// popup, the skip setting, each choreography forced in turn, and a table
// that takes taps, a pause, a resize or a quit in the middle of one.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Starts from a table that lacks one king for a win, taps that king and follows the celebration
// through dumps taken at fixed times. A forced choreography number makes those times meaningful,
// since each one moves the cards on its own schedule. In the saved record gameState is 4 while the
// cards celebrate and 5 once the win is complete; the win popup belongs to the second. The win is
// also counted in a separate statistics record, so the tests can tell a repeated or lost win from
// a single one.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kStats = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";
// Cards are numbered in blocks of 13 per suit, spades first, so the king is 0 * 13 + 13 - 1 = 12.
constexpr int kKingOfSpades = 12;
constexpr const char* kWinPopup = "Canvas/Layout/NewGame_Btn";

nlohmann::json OneTapFromAWin(const nlohmann::json& fields = nlohmann::json::object())
{
    nlohmann::json all = {{"gameTime", 100.0}, {"gameStepNumber", 30}};
    // The caller's fields win over the two defaults. A nested object such as _SettingData replaces
    // a whole value and is not merged into it.
    all.update(fields);
    return TableRecord(OneCardFromAWin(), all);
}

std::string TapKing(const nlohmann::json& record)
{
    // Card objects are named after their slot in the record, not after the card number, so the
    // slot has to be looked up first.
    return "tap Poker_" + std::to_string(SlotOf(record, kKingOfSpades));
}

// The centre of a card in a dump, in window pixels.
struct Point {
    double x, y;
};
Point CardCentre(const ScreenDump& dump, int slot)
{
    auto r = dump.Rect("Poker_" + std::to_string(slot));
    // The rectangle is left, top, width and height: a card at left 230 that is 80 wide has its
    // centre at x = 270.
    return {r[0] + r[2] / 2.0, r[1] + r[3] / 2.0};
}

// The card slots of the four foundations of a won OneCardFromAWin table.
std::vector<int> FoundationSlots(const nlohmann::json& record)
{
    std::vector<int> slots;
    // Taken pile by pile, 13 slots each, so entries 0 to 25 of a won table belong to piles 0 and
    // 1. The first celebration test relies on this order.
    for (int pile = 0; pile < 4; ++pile)
        for (int slot : StackSlots(record, pile))
            slots.push_back(slot);
    return slots;
}

TEST(CelebrationScenario, AWinGathersScattersAndSweepsTheCardsAndThenOpensTheWinPopup)
{
    GameRun run;
    auto record = OneTapFromAWin();
    run.SetPref(kGame, record.dump());
    // The win waits 0.2 s after the king's move: the gather starts about 0.2 s after the tap.
    std::string script = "wait 1\n" + TapKing(record) +
                         "\nwait 2.3\ndump gathered.json\nscreenshot gathered.png"
                         "\nwait 0.75\ndump scattered.json\nscreenshot scattered.png"
                         "\nwait 3.5\ndump swept.json\nscreenshot swept.png\nquit\n";
    ASSERT_EQ(run.Run(script, {"--celebration", "1"}), 0) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["gameState"], 5);
    EXPECT_EQ(after["WinCount"], 1);

    ScreenDump gathered = ScreenDump::Read(run.PathOf("gathered.json"));
    ScreenDump scattered = ScreenDump::Read(run.PathOf("scattered.json"));
    ScreenDump swept = ScreenDump::Read(run.PathOf("swept.json"));
    EXPECT_FALSE(gathered.Shows(kWinPopup));
    EXPECT_FALSE(scattered.Shows(kWinPopup));
    EXPECT_TRUE(swept.Shows(kWinPopup));

    std::vector<int> slots = FoundationSlots(after);
    // The loops below index up to 51, so a smaller list must stop the test here.
    ASSERT_EQ(slots.size(), 52u);
    // Piles 0 and 1 have reached the centre of the 540 x 960 window by then.
    for (int i = 0; i < 26; ++i) {
        Point at = CardCentre(gathered, slots[i]);
        EXPECT_NEAR(at.x, 270, 1) << "card " << i;
        EXPECT_NEAR(at.y, 480, 1) << "card " << i;
    }
    // Scattered over the screen between the bands kept free at the bottom and the top.
    int apart = 0;
    for (int i = 0; i < 52; ++i) {
        Point at = CardCentre(scattered, slots[i]);
        // A target on the window's edge reads half a pixel out in the dump's whole-pixel rectangle.
        EXPECT_GE(at.x, -1);
        EXPECT_LT(at.x, 541);
        // The bands are given for a height of 1280 and scaled to the 960 of the window: 200
        // becomes 150 at the top and 300 becomes 225 at the bottom, so y may run from 149 to 736
        // with the pixel of tolerance.
        EXPECT_GE(at.y, 200.0 / 1280 * 960 - 1);
        EXPECT_LE(at.y, 960 - 300.0 / 1280 * 960 + 1);
        // A card may by chance be sent close to the centre, so more than 40 of the 52 have to be
        // over 20 pixels away, not all of them.
        apart += std::hypot(at.x - 270, at.y - 480) > 20 ? 1 : 0;
    }
    EXPECT_GT(apart, 40);
    // All on the stock's place, face down.
    Point stock = CardCentre(swept, slots[0]);
    for (int i = 0; i < 52; ++i) {
        Point at = CardCentre(swept, slots[i]);
        EXPECT_NEAR(at.x, stock.x, 1);
        EXPECT_NEAR(at.y, stock.y, 1);
    }
    EXPECT_LT(stock.y, 300) << "the stock is at the top of the table";
}

TEST(CelebrationScenario, WithTheSkipSettingTheWinPopupComesAtOnceAndNoCardMoves)
{
    GameRun run;
    // No choreography is forced in this test, so celebrations are enabled for the run and the
    // setting alone has to account for their absence.
    run.celebrations = true;
    auto record = OneTapFromAWin({{"_SettingData", {{"SkipCelebrateAnimation", true}}}});
    run.SetPref(kGame, record.dump());
    // The first dump comes only 0.6 s after the tap, well before a choreography could have ended.
    // The second, 2 s later, would reveal cards that start moving late.
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) + "\nwait 0.6\ndump skipped.json\nwait 2\ndump later.json\nquit\n"),
              0)
        << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["gameState"], 5);
    EXPECT_EQ(after["WinCount"], 1);
    EXPECT_EQ(run.Log().find("celebration "), std::string::npos) << "no choreography was started";
    ScreenDump skipped = ScreenDump::Read(run.PathOf("skipped.json"));
    ScreenDump later = ScreenDump::Read(run.PathOf("later.json"));
    EXPECT_TRUE(skipped.Shows(kWinPopup));
    std::vector<int> slots = FoundationSlots(after);
    ASSERT_EQ(slots.size(), 52u);
    for (int slot : slots) {
        Point a = CardCentre(skipped, slot), b = CardCentre(later, slot);
        // Compared exactly, without tolerance, because the cards must not move at all.
        EXPECT_EQ(a.x, b.x) << "slot " << slot;
        EXPECT_EQ(a.y, b.y) << "slot " << slot;
        EXPECT_LT(a.y, 300) << "slot " << slot << " lies on its foundation at the top";
    }
}

// Three moments of each choreography, in seconds after the winning tap.
struct Forced {
    int number;
    // Must ascend and stay below 13, because the script turns them into waits by subtraction.
    double moments[3];
};

// GoogleTest finds this function by the argument's type and uses it to describe the parameter in
// its messages.
void PrintTo(const Forced& c, std::ostream* os) { *os << "choreography " << c.number; }

class EachForcedCelebration : public ::testing::TestWithParam<Forced> {};

TEST_P(EachForcedCelebration, MovesTheCardsAndEndsWithOneWinAndTheWinPopup)
{
    const Forced& c = GetParam();
    GameRun run;
    auto record = OneTapFromAWin();
    run.SetPref(kGame, record.dump());
    std::string number = std::to_string(c.number);
    std::string script = "wait 1\n" + TapKing(record) + "\n";
    // Time already spent since the tap. Choreography 2 with moments 2, 5 and 9 gives waits of 2, 3
    // and 4 s, and then 13 - 9 = 4 s before the last dump.
    double at = 0;
    for (int i = 0; i < 3; ++i) {
        std::string name = "celebration_" + number + "_" + std::to_string(i);
        script +=
            "wait " + std::to_string(c.moments[i] - at) + "\ndump " + name + ".json\nscreenshot " + name + ".png\n";
        at = c.moments[i];
    }
    script += "wait " + std::to_string(13 - at) + "\ndump end.json\nquit\n";
    ASSERT_EQ(run.Run(script, {"--celebration", number}), 0) << run.Log();
    EXPECT_NE(run.Log().find("celebration " + number), std::string::npos) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["gameState"], 5);
    EXPECT_EQ(after["WinCount"], 1) << "the callback ran once";
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("end.json")).Shows(kWinPopup));

    std::vector<int> slots = FoundationSlots(after);
    ASSERT_EQ(slots.size(), 52u);
    // Compares moment 0 with 1 and 1 with 2. The popup is ruled out only for the earlier dump of
    // each pair, so nothing is said about it at the third moment.
    for (int i = 0; i + 1 < 3; ++i) {
        ScreenDump a = ScreenDump::Read(run.PathOf("celebration_" + number + "_" + std::to_string(i) + ".json"));
        ScreenDump b = ScreenDump::Read(run.PathOf("celebration_" + number + "_" + std::to_string(i + 1) + ".json"));
        EXPECT_FALSE(a.Shows(kWinPopup));
        int moved = 0;
        for (int slot : slots) {
            Point p = CardCentre(a, slot), q = CardCentre(b, slot);
            // Counts the cards that shifted by more than 10 pixels. More than 10 such cards are
            // needed, so a choreography may rest some of them between two moments.
            moved += std::hypot(p.x - q.x, p.y - q.y) > 10 ? 1 : 0;
        }
        EXPECT_GT(moved, 10) << "between moments " << i << " and " << i + 1;
    }
}

// The last argument names each case after its choreography, and such names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CelebrationScenario, EachForcedCelebration,
                         ::testing::Values(Forced{1, {2.0, 3.2, 5.0}}, Forced{2, {2.0, 5.0, 9.0}},
                                           Forced{3, {1.2, 3.5, 6.3}}, Forced{4, {2.0, 4.0, 6.0}},
                                           Forced{5, {0.5, 2.0, 4.5}}, Forced{6, {2.0, 6.0, 9.5}}),
                         [](const auto& info) { return "Choreography" + std::to_string(info.param.number); });

TEST(CelebrationScenario, AForcedCelebrationThatDoesNotExistIsRefusedAtStart)
{
    // Covers numbers on both sides of the range, a word, and "OFF", which shows that the accepted
    // "off" is case-sensitive.
    for (const char* value : {"0", "7", "12", "two", "OFF"}) {
        GameRun run;
        EXPECT_EQ(run.Run("quit\n", {"--celebration", value}), 2) << value;
        EXPECT_NE(run.Log().find("--celebration wants 1 to 6 or off"), std::string::npos) << value;
    }
}

TEST(CelebrationScenario, TapsAPauseAndAResizeDuringACelebrationLeaveOneWin)
{
    GameRun run;
    auto record = OneTapFromAWin();
    run.SetPref(kGame, record.dump());
    // All the disturbances follow within about two seconds of the celebration's start, and the
    // final 12 s leave time for it to finish after the resize.
    std::string script = "wait 1\n" + TapKing(record) +
                         "\nwait 1\ntap Poker_3\npress 270 480\nrelease 270 480\ntap Poker_40\nkey back\ndialog cancel"
                         "\npause\nwait 1\nresume\nresize 600 1000\nwait 12\ndump end.json\nquit\n";
    ASSERT_EQ(run.Run(script, {"--celebration", "2"}), 0) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["gameState"], 5);
    EXPECT_EQ(after["WinCount"], 1);
    for (int pile = 0; pile < 4; ++pile)
        EXPECT_EQ(StackSlots(after, pile).size(), 13u);
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("end.json")).Shows(kWinPopup));
    // The statistics are kept apart from WinCount, so a win handled twice would show in at least
    // one of them.
    EXPECT_EQ(run.Record(kStats).value()["_OneCardStats"]["VictoryGameCount"], 1);
}

TEST(CelebrationScenario, AQuitDuringACelebrationLeavesAWonGameThatTheNextStartFollowsWithANewDeal)
{
    GameRun run;
    auto record = OneTapFromAWin();
    run.SetPref(kGame, record.dump());
    // Choreography 6 is still moving cards 9.5 s after the tap, so a quit after 2 s falls in the
    // middle of it.
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) + "\nwait 2\nquit\n", {"--celebration", "6"}), 0) << run.Log();
    auto saved = run.Record(kGame).value();
    EXPECT_EQ(saved["gameState"], 4) << "saved while celebrating";
    // The win is entered in the statistics before the celebration ends, which is why the count
    // below is already 1.
    EXPECT_EQ(saved["IsRecordStatsData"], true);
    for (int pile = 0; pile < 4; ++pile) {
        std::vector<int> slots = StackSlots(saved, pile);
        ASSERT_EQ(slots.size(), 13u);
        for (int slot : slots)
            EXPECT_EQ(saved["poker_index_list"][slot]["is_face"], true);
    }
    EXPECT_EQ(run.Record(kStats).value()["_OneCardStats"]["VictoryGameCount"], 1);

    // Uses the same run object and so the same stored record, this time without forcing a
    // celebration.
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    auto next = run.Record(kGame).value();
    EXPECT_EQ(next["gameState"], 0) << "a new deal, ready to play";
    EXPECT_EQ(StackSlots(next, 0).size(), 0u);
    // A fresh deal puts 28 cards on the seven piles and leaves 52 - 28 = 24 in the stock.
    EXPECT_EQ(StackSlots(next, 5).size(), 24u);
    EXPECT_EQ(run.Record(kStats).value()["_OneCardStats"]["VictoryGameCount"], 1) << "the win counts once";
}

} // namespace
