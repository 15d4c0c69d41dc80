// The magic booster in the running game: the card it takes, the turn-up of
// the card it uncovers, its points and the undo after it, the video offer
// through the stand-in rewarded ad, and the button's glow.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Writes a hand-built table into the game's stored record, plays a script of timed taps on it, and
// compares the record saved at the end with dumps of the screen taken on the way. In the record,
// stacks 0 to 3 are the foundations, 4 holds the drawn cards, 5 is the stock and 6 to 12 are the
// piles. The record must be stored before the run, since the game reads it at start. Dumps show
// what was on screen at one moment, while the record shows only the state at the quit.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";

// Ranks count from 1 for the ace, so cards run from 0 to 51: the 5♣ is 2 * 13 + 5 - 1 = 30 and the
// K♦ is 51.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// The listed stacks as given; every card not listed lies face down in `rest`.
std::vector<std::vector<TableCardSpec>> FullTable(std::vector<std::vector<TableCardSpec>> stacks, int rest)
{
    // Callers may list fewer stacks; the missing ones become empty.
    stacks.resize(13);
    std::set<int> used;
    for (auto& stack : stacks)
        for (auto& c : stack)
            used.insert(c.card);
    std::vector<TableCardSpec> others;
    for (int card = 0; card < 52; ++card)
        if (!used.count(card))
            others.push_back({card, false});
    // The unlisted cards go in front, in ascending order, so cards listed for this stack stay on
    // its top end. With nothing listed there, the highest unlisted card is on top, which in
    // AcesTable is the K♦.
    stacks[rest].insert(stacks[rest].begin(), others.begin(), others.end());
    return stacks;
}

// The ace of hearts face down in the stock; the ace of spades face up on
// the 5♣ face down, the other aces and the 2♥ face up on piles of their own.
std::vector<std::vector<TableCardSpec>> AcesTable()
{
    std::vector<std::vector<TableCardSpec>> stacks(13);
    stacks[6] = {{Card(kClub, 5), false}, {Card(kSpade, 1), true}};
    stacks[7] = {{Card(kHeart, 2), true}};
    stacks[8] = {{Card(kClub, 1), true}};
    stacks[9] = {{Card(kDiamond, 1), true}};
    // The ace of hearts is left out above on purpose: being unlisted, it is put face down in the
    // stock along with the other 46 unlisted cards.
    return FullTable(stacks, 5);
}

// The index is a slot of poker_index_list, not a card number; SlotOf finds the slot of a card in a
// given record.
bool FaceUp(const nlohmann::json& record, int slot) { return record["poker_index_list"][slot]["is_face"]; }

// The initialized flag keeps the game from adding its first-table grant, so the count given here
// is the one the run starts with.
nlohmann::json Boosters(int count) { return {{"booster_magic", count}, {"booster_magic_initialized", true}}; }

TEST(BoosterScenario, TakesAFaceDownCardFirstTurnsUpWhatItUncoversAndScores)
{
    struct Case {
        const char* name;
        nlohmann::json fields;
        int score, dollars, won;
    };
    const std::vector<Case> cases = {
        // 15 for the stock's ace, 10 for the pile's.
        {"standard", {{"gameType", 0}, {"score", 7}}, 7 + 25, 100, 3},
        // $5 a card to the balance, nothing to the money won back.
        {"vegas", {{"gameType", 2}, {"score", 7}}, 7, 110, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        auto record = TableRecord(AcesTable(), Boosters(2));
        // The case's own fields overwrite those of the built record, and the two Vegas sums are
        // then set alike for both modes. Standard play must leave 100 and 3 as they are, while
        // Vegas adds 2 * $5 to the 100.
        for (auto& [key, value] : c.fields.items())
            record[key] = value;
        record["Vegas_Cumulative_Score"] = 100;
        record["Vegas_Current_Won"] = 3;
        run.SetPref(kGame, record.dump());
        // A draw first, a step the undo could take back.
        ASSERT_EQ(run.Run("wait 2\ntap reFlop_Button\nwait 0.5\ndump before.json\ntap magic_button\nwait "
                          "0.5\nscreenshot wand.png\nwait 1.5\n"
                          "dump first.json\ntap magic_button\nwait 2.2\ndump second.json\n"
                          "tap revoke_Button\nwait 0.5\ntap magic_button\nwait 0.6\ndump offer.json\n"
                          "screenshot offer.png\nquit\n"),
                  0)
            << run.Log();
        auto after = run.Record(kGame).value();
        // Slots are looked up in the record that was stored. They remain valid for the saved one
        // because play moves slots between stacks and leaves each card in its slot.
        const int heartAce = SlotOf(record, Card(kHeart, 1)), spadeAce = SlotOf(record, Card(kSpade, 1));
        const int club5 = SlotOf(record, Card(kClub, 5));
        EXPECT_EQ(StackSlots(after, 0), std::vector<int>{heartAce}) << "the face-down ace goes first";
        EXPECT_EQ(StackSlots(after, 1), std::vector<int>{spadeAce});
        EXPECT_TRUE(FaceUp(after, heartAce));
        EXPECT_EQ(StackSlots(after, 6), std::vector<int>{club5});
        EXPECT_TRUE(FaceUp(after, club5));
        EXPECT_EQ(after["booster_magic"], 0);
        EXPECT_EQ(after["score"], c.score);
        EXPECT_EQ(after["Vegas_Cumulative_Score"], c.dollars);
        EXPECT_EQ(after["Vegas_Current_Won"], c.won);
        // The one step is the draw at the start of the script.
        EXPECT_EQ(after["gameStepNumber"], 1) << "the booster counts no move";
        // Undo after a booster takes nothing back: the history is gone and the button unusable.
        EXPECT_TRUE(after["recordStep"].empty());
        EXPECT_EQ(StackSlots(after, 4), std::vector<int>{SlotOf(record, Card(kDiamond, 13))}) << "the draw stays";

        auto before = ScreenDump::Read(run.PathOf("before.json"));
        EXPECT_EQ(before.Text("magic_button/number_background/label"), "2");
        const nlohmann::json* undoBefore = before.Find("revoke_Button");
        // A missing button must end the test here, before the pointer is used.
        ASSERT_NE(undoBefore, nullptr);
        EXPECT_EQ((*undoBefore)["interactable"], true);
        EXPECT_EQ(ScreenDump::Read(run.PathOf("first.json")).Text("magic_button/number_background/label"), "1");
        auto second = ScreenDump::Read(run.PathOf("second.json"));
        EXPECT_FALSE(second.Shows("magic_button/number_background")) << "no badge once none is left";
        const nlohmann::json* undo = second.Find("revoke_Button");
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ((*undo)["interactable"], false);
        EXPECT_TRUE(ScreenDump::Read(run.PathOf("offer.json")).Shows("MagicVideoPopup/Canvas/Layout/button_watch"));
    }
}

TEST(BoosterScenario, TheCardItUncoversTurnsUpHalfASecondAfterTheLift)
{
    GameRun run;
    std::vector<std::vector<TableCardSpec>> stacks(13);
    stacks[6] = {{Card(kClub, 5), false}, {Card(kSpade, 1), true}};
    stacks[7] = {{Card(kHeart, 1), true}};
    stacks[8] = {{Card(kClub, 1), true}};
    stacks[9] = {{Card(kDiamond, 1), true}};
    // All four aces are face up this time, so no face-down ace comes first and the single booster
    // goes to the ace of spades, the one card that lies on another.
    auto record = TableRecord(FullTable(stacks, 5), Boosters(1));
    run.SetPref(kGame, record.dump());
    // The lift is at 0.9 s, the turn-up at 1.4 s.
    ASSERT_EQ(run.Run("wait 2\ntap magic_button\nwait 1.2\nquit\n"), 0) << run.Log();
    auto lifted = run.Record(kGame).value();
    const int club5 = SlotOf(record, Card(kClub, 5));
    EXPECT_EQ(StackSlots(lifted, 0), std::vector<int>{SlotOf(record, Card(kSpade, 1))});
    EXPECT_FALSE(FaceUp(lifted, club5)) << "not yet turned 0.3 s after the lift";
}

// Black tops only and no ace in sight: no draw ever offers a useful move.
std::vector<std::vector<TableCardSpec>> StuckTable()
{
    std::vector<std::vector<TableCardSpec>> stacks(13);
    // Building down needs alternating colours, so no black top can go on another, and the kings
    // have no empty pile to move to.
    const int tops[] = {Card(kSpade, 13), Card(kSpade, 12), Card(kSpade, 11), Card(kSpade, 10),
                        Card(kClub, 13),  Card(kClub, 12),  Card(kClub, 11)};
    for (int pile = 0; pile < 7; ++pile)
        stacks[6 + pile] = {{tops[pile], true}};
    // These three cards are the whole stock and are black too, so none fits on a black top. Their
    // number also sets the length of a round of taps below.
    stacks[5] = {{Card(kSpade, 8), false}, {Card(kClub, 8), false}, {Card(kSpade, 7), false}};
    // The remaining 42 cards go under the last pile, where they cannot be drawn.
    return FullTable(stacks, 12);
}

TEST(BoosterScenario, GlowsAfterTheSecondFruitlessRecycleUnlessSwitchedOff)
{
    struct Case {
        const char* name;
        bool disabledInRecord;
        const char* before;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"on", false, "", true},
        {"off in the record", true, "", false},
        {"switched off on the settings screen", false,
         "tap set_button\nwait 0.6\ntap Booster_Magic_Button\nwait 0.2\ntap Close_Button\nwait 0.6\n", false},
    };
    // Three taps draw the three stock cards and the fourth turns them back into the stock, so each
    // round is exactly one recycle.
    const std::string round = "tap reFlop_Button\nwait 0.4\ntap reFlop_Button\nwait 0.4\ntap reFlop_Button\nwait 0.4\n"
                              "tap reFlop_Button\nwait 0.4\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        auto fields = Boosters(2);
        fields["booster_magic_disable"] = c.disabledInRecord;
        run.SetPref(kGame, TableRecord(StuckTable(), fields).dump());
        // The settings steps come before the first round, so the switch is already off when the
        // second recycle would start the glow.
        ASSERT_EQ(run.Run("wait 2\n" + std::string(c.before) + round + "dump one.json\n" + round +
                          "dump two.json\nscreenshot glow.png\nquit\n"),
                  0)
            << run.Log();
        auto one = ScreenDump::Read(run.PathOf("one.json"));
        auto two = ScreenDump::Read(run.PathOf("two.json"));
        // Without a dump to look in, the expectations that something is not shown would prove
        // nothing.
        ASSERT_FALSE(two.Empty());
        EXPECT_FALSE(one.Shows("magic_button/light_background")) << "one recycle is not yet stuck";
        // Switching the booster off hides the whole button, not just its glow.
        EXPECT_EQ(two.Shows("magic_button"), c.shown);
        EXPECT_EQ(two.Shows("magic_button/light_background"), c.shown);
        // The third case starts with the flag false and must end with it true, which shows that
        // the settings screen's choice is saved.
        EXPECT_EQ(run.Record(kGame).value()["booster_magic_disable"], !c.shown);
    }
}

TEST(BoosterScenario, ARewardedVideoGivesTwoBoostersAndUsesOneOnlyWhenWatchedToTheEnd)
{
    struct Case {
        const char* name;
        const char* watch;
        int boosters;
        bool moved;
    };
    // Watching to the end gives two boosters and spends one at once, hence 1 left and a moved ace.
    // Closing early gives none and moves nothing.
    const std::vector<Case> cases = {
        {"closed early", "wait 3\n", 0, false},
        {"watched to the end", "wait 16\n", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        auto record = TableRecord(AcesTable(), Boosters(0));
        run.SetPref(kGame, record.dump());
        // Both cases share the script up to the video and differ only in how long they wait before
        // closing it.
        std::string script = "wait 3\ntap magic_button\nwait 0.6\ndump offer.json\nscreenshot offer.png\n"
                             "tap button_watch\nwait 1.5\ndump video.json\n" +
                             std::string(c.watch) + "tap ad_close_button\nwait 3\nquit\n";
        // The fill is set to 0 for all ads and then to 1 for rewarded ones, so the order of the
        // two options matters.
        ASSERT_EQ(run.Run(script, {"--realtime", "--ads-fill", "all=0", "--ads-fill", "rewarded=1", "--ads-delay",
                                   "rewarded=0.2"}),
                  0)
            << run.Log();
        EXPECT_TRUE(ScreenDump::Read(run.PathOf("offer.json")).Shows("MagicVideoPopup/Canvas/Layout/button_cancel"));
        EXPECT_TRUE(ScreenDump::Read(run.PathOf("video.json")).Shows("ad_close_button")) << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_EQ(after["booster_magic"], c.boosters);
        const int heartAce = SlotOf(record, Card(kHeart, 1));
        // Compares the outcome with the expected flag, so one line covers both cases: a foundation
        // that does not hold just this ace counts as not moved.
        EXPECT_EQ(StackSlots(after, 0) == std::vector<int>{heartAce}, c.moved);
    }
}

TEST(BoosterScenario, TheFirstTableGrantsTwoBoostersOnce)
{
    GameRun run;
    // No record is stored beforehand, so this is the first start on an empty data folder.
    ASSERT_EQ(run.Run("wait 3\ndump first.json\nquit\n"), 0) << run.Log();
    EXPECT_EQ(ScreenDump::Read(run.PathOf("first.json")).Text("magic_button/number_background/label"), "2");
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["booster_magic"], 2);
    EXPECT_EQ(record["booster_magic_initialized"], true);

    // Spent down to none, the next start grants nothing.
    record["booster_magic"] = 0;
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 2\ndump again.json\nquit\n"), 0) << run.Log();
    EXPECT_EQ(run.Record(kGame).value()["booster_magic"], 0);
    auto again = ScreenDump::Read(run.PathOf("again.json"));
    EXPECT_TRUE(again.Shows("magic_button"));
    EXPECT_FALSE(again.Shows("magic_button/number_background"));
}

} // namespace
