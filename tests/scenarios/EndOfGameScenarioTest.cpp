// The automatic finish, the score's floor, the undo guard, saving across a
// hard kill, and a damaged saved table.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
// Suit 0 is spades and 1 hearts; in the tables below 2 is black and 3 red. The heart two, for
// example, is Card(1, 2) = 14.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

// Both ranks are included, and the cards go from the bottom of the stack to the top: Cards(1, 1,
// 13) has the ace lowest and the king on top.
std::vector<TableCardSpec> Cards(int suit, int fromRank, int toRank, bool faceUp = true)
{
    std::vector<TableCardSpec> cards;
    for (int rank = fromRank; rank <= toRank; ++rank)
        cards.push_back({Card(suit, rank), faceUp});
    return cards;
}

// Aces and twos on the foundations, the rest face up: kings to threes in
// alternating colours on four piles, so every card can be collected.
std::vector<std::vector<TableCardSpec>> NearlyWon()
{
    // A table's stacks are numbered 0 to 3 for the foundations, 4 for the waste, 5 for the stock
    // and 6 to 12 for the piles. Waste and stock are empty here, and piles 10 to 12 are not
    // listed.
    std::vector<std::vector<TableCardSpec>> stacks = {
        Cards(0, 1, 2), Cards(1, 1, 2), Cards(2, 1, 2), Cards(3, 1, 2), {}, {}};
    // Odd ranks take the first suit and even ranks the second, so a pile runs from the first
    // suit's king to its three. Calling it with a pair of suits both ways round uses each of their
    // cards from three to king exactly once: 4 piles of 11 cards, and 8 on the foundations, make
    // 52.
    auto descending = [](int first, int second) {
        std::vector<TableCardSpec> pile;
        for (int rank = 13; rank >= 3; --rank)
            pile.push_back({Card(rank % 2 ? first : second, rank), true});
        return pile;
    };
    stacks.push_back(descending(0, 1)); // K♠ Q♥ J♠ ...
    stacks.push_back(descending(1, 0)); // K♥ Q♠ ...
    stacks.push_back(descending(2, 3));
    stacks.push_back(descending(3, 2));
    return stacks;
}

int StackSize(const nlohmann::json& record, int stack) { return static_cast<int>(StackSlots(record, stack).size()); }

// The nearly won table whose last step put the heart two up from the waste.
nlohmann::json NearlyWonAfterTheHeartTwo()
{
    auto record = TableRecord(NearlyWon(), {});
    // One step that fits the table: the heart two is the top card of its foundation, and stack 4,
    // the waste, is where it came from. The table has to exist first, because the step names the
    // card by its slot.
    record["recordStep"] = {{{"poker_index", SlotOf(record, Card(1, 2))},
                             {"poker_move_old_index", 4},
                             {"old_parent_is_face", true},
                             {"FanPaiNumber", 1}}};
    return record;
}

} // namespace

// The planted time and penalty count belong together: the score loses points every 30 seconds, so
// 4 penalties are paid at 120 s and the next is due at 150 s. The finish ends before 130 s, so no
// penalty enters the expected score.
TEST(EndOfGameScenario, TheAutomaticFinishWinsWithTheTimeBonusAndEntersTheStatistics)
{
    GameRun run;
    run.SetPref(kGame,
                TableRecord(NearlyWon(),
                            {{"gameTime", 120.0}, {"timeReduceScoreCount", 4}, {"score", 100}, {"gameStepNumber", 40}})
                    .dump());
    ASSERT_EQ(run.Run("wait 1\ntap Auto_Win_Button\nwait 6\nscreenshot finished.png\nquit\n"), 0) << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["gameState"], 5);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(StackSize(record, f), 13);
    // 44 cards from the piles: the four kings 15 each, the others 10 each; then the bonus of the final time.
    double time = record["gameTime"];
    EXPECT_GT(time, 120.0);
    EXPECT_LT(time, 130.0);
    // The cards bring 100 + 60 + 400 = 560. The bonus is cut to a whole number and uses the time
    // saved in the record, so the check does not depend on how long the flights took: at 125 s it
    // would be 4800, for a total of 5360.
    int expected = 100 + 4 * 15 + 40 * 10 + static_cast<int>(600000.0 / time);
    EXPECT_EQ(record["score"], expected);
    EXPECT_EQ(record["gameStepNumber"], 40 + 44);
    EXPECT_EQ(record["WinCount"], 1);
    auto stats = run.Record("_SOLITAIRE_STATS_DTAT_FILE_NAME_2").value();
    EXPECT_EQ(stats["_OneCardStats"]["VictoryGameCount"], 1);
    EXPECT_EQ(stats["_OneCardStats"]["BestScore"], expected);
}

TEST(EndOfGameScenario, ATurnDuringTheAutomaticFinishKeepsOneWonGameAndNoHistoryToDrop)
{
    GameRun run;
    // The finish leaves nothing of the last step to take back.
    auto record = NearlyWonAfterTheHeartTwo();
    run.SetPref(kGame, record.dump());
    // The window changes its size half a second into the finish, while cards are still being
    // collected, and the remaining 6 seconds let the finish run to its end.
    ASSERT_EQ(run.Run("wait 1\ntap Auto_Win_Button\nwait 0.5\nresize 1024 768\nwait 6\nquit\n"), 0) << run.Log();
    EXPECT_EQ(run.Log().find("undo history does not fit"), std::string::npos) << run.Log();
    auto after = run.Record(kGame).value();
    // The planted step must be gone. If it were kept, it would describe a move on a table that no
    // longer exists, and loading it would log the message checked above.
    EXPECT_EQ(after["recordStep"].size(), 0u);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(StackSize(after, f), 13);
    // The win is counted once in the table's record and once in the statistics, even though the
    // layout changed in between.
    EXPECT_EQ(after["WinCount"], 1);
    auto stats = run.Record("_SOLITAIRE_STATS_DTAT_FILE_NAME_2").value();
    EXPECT_EQ(stats["_OneCardStats"]["VictoryGameCount"], 1);
}

// The planted step matters: with an empty history there would be nothing to undo and the test
// could not tell a refusal from an undo without effect. Both the step and the links of the table
// must come back unchanged.
TEST(EndOfGameScenario, UndoIsRefusedWhileTheAutomaticFinishIsOffered)
{
    GameRun run;
    auto record = NearlyWonAfterTheHeartTwo();
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\ntap revoke_Button\nwait 0.5\nquit\n"), 0) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["recordStep"].size(), 1u);
    EXPECT_EQ(after["poker_index_list"], record["poker_index_list"]);
}

TEST(EndOfGameScenario, TheScoreIsShownAsZeroAfterPenaltiesAndGainsStartFromZero)
{
    GameRun run;
    // The ace of spades waits in the waste; the rest lies still.
    std::vector<std::vector<TableCardSpec>> stacks(13);
    // The table is a full deck: 1 card in the waste, 13 in the stock, 13 each on piles 6 and 7
    // with only the top card face up, and 12 on pile 8. The foundations are empty, so the ace has
    // a place to go.
    stacks[4] = {{Card(0, 1), true}};
    stacks[5] = Cards(1, 1, 13, false);
    stacks[6] = Cards(2, 1, 13, false);
    stacks[6].back().faceUp = true;
    stacks[7] = Cards(3, 1, 13, false);
    stacks[7].back().faceUp = true;
    stacks[8] = Cards(0, 2, 13);
    run.SetPref(kGame, TableRecord(stacks, {{"score", 3}, {"gameTime", 0.0}}).dump());
    // Starting at 0, 61 seconds pass the penalties at 30 and 60 but not the one at 90. Two
    // deductions from a score of 3 would go below zero if nothing held it there.
    ASSERT_EQ(run.Run("wait 61\nquit\n"), 0) << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["timeReduceScoreCount"], 2);
    EXPECT_EQ(after["score"], 0);

    // The waste's ace of spades to a foundation scores 15 from 0.
    ASSERT_EQ(run.Run("wait 1\ntap " + std::string("Poker_0") + "\nwait 0.5\nquit\n"), 0) << run.Log();
    after = run.Record(kGame).value();
    // Exactly 15 shows that no debt was carried along below the floor; a hidden negative score
    // would leave less. The second run lasts under 2 seconds, so the third penalty is not due yet.
    EXPECT_EQ(after["score"], 15);
}

TEST(EndOfGameScenario, AMoveInFlightAtPauseSurvivesAHardKill)
{
    GameRun run;
    // DealLine fixes the card of the named slot. Slot 51 is the single card of pile 6, so the ace
    // of spades lies open there and one tap sends it to a foundation.
    std::string deal = DealLine({{51, Card(0, 1)}});
    run.WriteFile("files/tutorial_levels.csv", deal + "\n");
    // Two frames after the tap the card is still on its way when the pause arrives. The long wait
    // in real time keeps the process alive, so that it ends by the kill and not by a normal exit
    // that could save as well.
    ASSERT_TRUE(run.Start("wait 2.5\ntap Poker_51\nframes 2\npause\nwait 600\n", {"--realtime"}));
    // The record may not exist yet, or may have no history, and both count as not saved. The kill
    // comes before the assertion so that a failed wait leaves no process running.
    bool saved = run.WaitFor(
        [&] {
            auto record = run.Record(kGame);
            return record && record->value("recordStep", nlohmann::json::array()).size() == 1;
        },
        30);
    run.Kill();
    ASSERT_TRUE(saved) << run.Log();

    ASSERT_EQ(run.Run("wait 1\nscreenshot back.png\nquit\n"), 0) << run.Log();
    auto record = run.Record(kGame).value();
    // The saved table already has the ace on its target, foundation 0, although the flight was
    // never finished on screen.
    EXPECT_EQ(StackSlots(record, 0), std::vector<int>{51});
    EXPECT_EQ(record["recordStep"].size(), 1u);
    EXPECT_EQ(record["gameState"], 2);
    // And the move can still be taken back after the restart.
    ASSERT_EQ(run.Run("wait 1\ntap revoke_Button\nwait 0.5\nquit\n"), 0) << run.Log();
    record = run.Record(kGame).value();
    EXPECT_EQ(StackSlots(record, 6), std::vector<int>{51});
}

TEST(EndOfGameScenario, MovesDrawsAndUndoSinceTheLastPauseSurviveAHardKill)
{
    std::string deal = DealLine({{51, Card(0, 1)}});
    // A move, two draws and an undo, then no save point of the app at all.
    std::string steps = "wait 2.5\ntap Poker_51\nwait 0.5\ntap reFlop_Button\nwait 0.5\ntap reFlop_Button\nwait 0.5\n"
                        "tap revoke_Button\nwait 0.5\n";
    // A run that quits normally supplies the expected record, and the killed run with the same
    // steps must match it. The move and two draws make three steps, and the undo takes one back,
    // which leaves two.
    GameRun quit;
    quit.WriteFile("files/tutorial_levels.csv", deal + "\n");
    ASSERT_EQ(quit.Run(steps + "quit\n"), 0) << quit.Log();
    auto expected = quit.Record(kGame).value();
    ASSERT_EQ(expected["recordStep"].size(), 2u) << "the move and one draw";

    GameRun run;
    run.WriteFile("files/tutorial_levels.csv", deal + "\n");
    // The screenshot serves as a signal: its file appears only after the steps before it have run,
    // so the kill cannot come too early. The script has no pause and no quit before that point.
    ASSERT_TRUE(run.Start(steps + "screenshot steps-done.png\nwait 600\n", {"--realtime"}));
    bool done = run.WaitFor([&] { return std::filesystem::exists(run.PathOf("steps-done.png")); }, 30);
    run.Kill();
    ASSERT_TRUE(done) << run.Log();
    auto killed = run.Record(kGame);
    ASSERT_TRUE(killed) << "nothing saved before the kill";
    // These fields describe the table and its history. The game time is not compared, since one
    // run follows the simulated clock and the other real time.
    for (const char* field : {"poker_index_list", "recordStep", "gameStepNumber", "score", "gameState"})
        EXPECT_EQ((*killed)[field], expected[field]) << field;

    // The restarted game goes on from that table.
    ASSERT_EQ(run.Run("wait 1\nquit\n"), 0) << run.Log();
    auto restarted = run.Record(kGame).value();
    EXPECT_EQ(restarted["poker_index_list"], expected["poker_index_list"]);
    EXPECT_EQ(restarted["recordStep"], expected["recordStep"]);
}

TEST(EndOfGameScenario, ACardHeldAtPauseIsSavedInItsPile)
{
    GameRun run;
    // Slot 51 is the only card of pile 6, so once the five is lifted the pile is empty. The script
    // never releases it, which leaves the card in the hand when the pause saves.
    std::string deal = DealLine({{51, Card(0, 5)}});
    run.WriteFile("files/tutorial_levels.csv", deal + "\n");
    // Pick the five up from pile 6 (window point of its centre) and hold it over the middle of the table.
    ASSERT_TRUE(run.Start("wait 2.5\npress 39 265\nmove 80 300\nmove 150 400\nmove 200 500\npause\nwait 600\n",
                          {"--realtime"}));
    bool saved = run.WaitFor([&] { return run.Record(kGame).has_value(); }, 30);
    run.Kill();
    ASSERT_TRUE(saved) << run.Log();
    ASSERT_EQ(run.Run("wait 1\nscreenshot back.png\nquit\n"), 0) << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(StackSlots(record, 6), std::vector<int>{51});
    auto picture = run.Picture("back.png");
    ASSERT_TRUE(picture);
    // The point lies within the card's place on pile 6. A sum above 600 out of 765 means nearly
    // white, which is the card's face and not the table behind it.
    auto p = picture->GetPixel(8, 305);
    EXPECT_GT(p.r + p.g + p.b, 600) << "the five lies on pile 6";
}

TEST(EndOfGameScenario, ADamagedSavedTableDealsANewGameAndKeepsThePlayersOtherData)
{
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
    };
    // Each case breaks one rule of the saved links. In poker_index_list the 52 cards come first
    // and the 13 stacks follow at 52 + stack, so 52 + 12 is pile 12, which is empty in this table,
    // and 99 lies beyond the last entry, 64.
    std::vector<Case> cases = {
        {"a loop", [](nlohmann::json& r) { r["poker_index_list"][30]["poker_child_index"] = 29; }},
        {"a duplicate card",
         [](nlohmann::json& r) { r["poker_index_list"][3]["poker_index"] = r["poker_index_list"][4]["poker_index"]; }},
        {"a card on two piles", [](nlohmann::json& r) { r["poker_index_list"][52 + 12]["poker_child_index"] = 0; }},
        {"a link out of range", [](nlohmann::json& r) { r["poker_index_list"][10]["poker_parent_index"] = 99; }},
    };
    for (auto& c : cases) {
        GameRun run;
        // The win count, the cumulative score and the game type have values of their own here, so
        // that a reset to defaults would show. They share a record with the damaged links and must
        // outlive them.
        auto record = TableRecord(NearlyWon(), {{"WinCount", 7}, {"Vegas_Cumulative_Score", 123}, {"gameType", 1}});
        c.damage(record);
        run.SetPref(kGame, record.dump());
        ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << c.what << "\n" << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_EQ(after["WinCount"], 7) << c.what;
        EXPECT_EQ(after["Vegas_Cumulative_Score"], 123) << c.what;
        EXPECT_EQ(after["gameType"], 1) << c.what;
        EXPECT_EQ(after["gameState"], 0) << c.what; // a new deal, ready to play
        int cards = 0;
        for (int stack = 0; stack < 13; ++stack)
            cards += StackSize(after, stack);
        EXPECT_EQ(cards, 52) << c.what;
        // A new deal puts 1 + 2 + ... + 7 = 28 cards on the piles, which leaves 24 in the stock.
        // The planted table had an empty stock, so this also shows that it was replaced.
        EXPECT_EQ(StackSize(after, 5), 24) << c.what;
        EXPECT_NE(run.Log().find("saved table is damaged"), std::string::npos) << c.what;
    }
}

TEST(EndOfGameScenario, ATableWithAStockCardFaceUpIsDamagedAndAnUndoHistoryThatDoesNotFitIsDropped)
{
    // The spade three lies in the stock; the heart two, on its foundation, came from the waste.
    auto table = [](bool stockFaceUp) {
        auto stacks = NearlyWon();
        // Pile 6 ends in the spade three. Moving that card to the stock keeps the deck complete,
        // so a face-up stock card is the only thing wrong with the table.
        stacks[6].pop_back();
        stacks[5] = {{Card(0, 3), stockFaceUp}};
        return stacks;
    };
    auto stepOf = [](const nlohmann::json& record, int from) {
        return nlohmann::json{{"poker_index", SlotOf(record, Card(1, 2))},
                              {"poker_move_old_index", from},
                              {"old_parent_is_face", true},
                              {"FanPaiNumber", 0}};
    };
    {
        GameRun run;
        run.SetPref(kGame, TableRecord(table(true), {{"WinCount", 7}}).dump());
        ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_NE(run.Log().find("saved table is damaged"), std::string::npos);
        EXPECT_EQ(StackSize(after, 5), 24) << "a new deal";
        EXPECT_EQ(after["WinCount"], 7);
    }
    struct Case {
        int from;
        bool kept;
    };
    // Only the waste fits as the heart two's origin. Stack 1 is the foundation it lies on now, a
    // stock card has to pass through the waste first, and pile 6 ends in the heart four, on which
    // a heart two cannot lie.
    for (Case c : {Case{4, true}, Case{1, false}, Case{5, false}, Case{6, false}}) {
        GameRun run;
        auto record = TableRecord(table(false), {});
        record["recordStep"] = nlohmann::json::array({stepOf(record, c.from)});
        run.SetPref(kGame, record.dump());
        ASSERT_EQ(run.Run("wait 1\nquit\n"), 0) << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_EQ(run.Log().find("saved table is damaged"), std::string::npos) << c.from;
        // A history that does not fit costs only the history: the cards stay where they were, and
        // the table is not reported as damaged.
        EXPECT_EQ(StackSlots(after, 1), StackSlots(record, 1)) << c.from << ": the table stays";
        EXPECT_EQ(StackSlots(after, 5), StackSlots(record, 5)) << c.from;
        EXPECT_EQ(after["recordStep"].size(), c.kept ? 1u : 0u) << c.from;
        EXPECT_EQ(run.Log().find("undo history does not fit") == std::string::npos, c.kept) << c.from;
    }
}

TEST(EndOfGameScenario, TheBackKeyAsksBeforeLeavingAndOkLeavesWithTheGameSaved)
{
    // The cancelled dialog must leave the game running, since the second back key has to open the
    // dialog again. The script has no quit of its own, so the exit code 0 comes from leaving
    // through "ok".
    GameRun run;
    run.WriteFile("files/tutorial_levels.csv", DealLine({{51, Card(0, 1)}}) + "\n");
    // After "dialog ok" the app has quit: the line after it must never run.
    ASSERT_EQ(run.Run("wait 2.5\ntap Poker_51\nwait 0.5\nkey back\ndialog cancel\nwait 0.5\n"
                      "key back\ndialog ok\ntap no_such_thing\n"),
              0)
        << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(StackSlots(record, 0), std::vector<int>{51});
    EXPECT_EQ(record["gameStepNumber"], 1);
}

// The slots named in the deal are the open cards of the seven piles. Apart from the black seven
// they are all red, so no queen fits on a king and no jack on a queen, and the red six on pile 12
// has just one target.
TEST(EndOfGameScenario, AHintGhostFliesToItsTarget)
{
    GameRun run;
    // The only move: the red six on pile 12 onto the black seven on pile 6.
    run.WriteFile("files/tutorial_levels.csv", DealLine({{51, Card(0, 7)},
                                                         {24, Card(1, 6)},
                                                         {49, Card(3, 13)},
                                                         {46, Card(1, 13)},
                                                         {42, Card(3, 12)},
                                                         {37, Card(1, 12)},
                                                         {31, Card(3, 11)}}) +
                                                   "\n");
    // The picture is taken late in the ghost's flight, when it has reached the target but has not
    // yet disappeared.
    ASSERT_EQ(run.Run("wait 2.5\ntap hint_button\nwait 0.78\nscreenshot ghost.png\nquit\n"), 0) << run.Log();
    auto picture = run.Picture("ghost.png");
    ASSERT_TRUE(picture);
    // The ghost with its yellow glow now covers the place below the seven of spades (pile 6, x 39).
    auto yellowish = [&](int x0, int y0, int x1, int y1) {
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = picture->GetPixel(x, y);
                // Strong red and green with little blue is yellow; the blue limit keeps the white
                // of the cards out of the count. Each matching pixel adds 1.
                found += p.r > 200 && p.g > 160 && p.b < 140;
            }
        return found;
    };
    EXPECT_GT(yellowish(0, 240, 90, 380), 20) << "glow at pile 6";
    // Together the two counts show movement: a glow that only lit up the source card, or stayed
    // behind there, would leave yellow at pile 12.
    EXPECT_EQ(yellowish(470, 300, 540, 400), 0) << "no glow left at pile 12";
}
