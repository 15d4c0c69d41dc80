// The notice that a game can no longer be won, in the running game: it comes
// after the move that loses, its undo goes back to the newest position the
// solver proved winnable, and it never shows for a winnable or won game or
// when the player has switched it off.
#include "GameRun.h"

#include <gtest/gtest.h>

#include "solver/Position.h"
#include "solver/Solver.h"

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kWinnable = "_SOLITAIRE_WINNABLE_DATA";
constexpr int kHeartKing = 25;

// A one-card position from a random game, proved winnable; the king of
// hearts on the waste's top has to wait for the empty pile 8: put there at
// once, it buries what the other king needs, and the game is lost.
std::vector<std::vector<TableCardSpec>> WinnableTable()
{
    return {
        {{13, true}},
        {},
        {},
        {{26, true}},
        {{5, true}, {12, true}, {7, true}, {22, true}, {50, true}, {43, true}, {20, true}, {21, true}, {25, true}},
        {{48, false},
         {8, false},
         {49, false},
         {45, false},
         {2, false},
         {46, false},
         {14, false},
         {9, false},
         {19, false},
         {23, false},
         {31, false},
         {36, false},
         {24, false},
         {10, false},
         {33, false}},
        {{51, true}},
        {{32, false}, {30, true}, {16, true}, {28, true}, {40, true}},
        {},
        {{37, false}, {41, false}, {0, false}, {29, true}},
        {{11, false}, {6, false}, {44, false}, {47, false}, {1, true}, {39, true}},
        {{17, false}, {42, false}, {38, false}, {15, false}, {35, false}, {34, true}},
        {{18, false}, {27, false}, {4, false}, {3, true}},
    };
}

nlohmann::json Record()
{
    return TableRecord(WinnableTable(), {{"score", 40}, {"_SettingData", {{"isAutoHint", false}}}});
}

// The stacks of a stored table as the solver takes them; nothing when it is not one.
std::optional<solver::Position> PositionOf(const std::vector<std::vector<int>>& stacks,
                                           const std::vector<int>& faceDown)
{
    solver::Table table;
    for (int p = 0; p < 7; ++p) {
        table.piles[p] = stacks[6 + p];
        table.faceDown[p] = faceDown[6 + p];
    }
    table.waste = stacks[4];
    table.stock.assign(stacks[5].rbegin(), stacks[5].rend());
    return solver::Position::FromTable(table);
}

std::optional<solver::Position> PositionOf(const nlohmann::json& game)
{
    std::vector<std::vector<int>> stacks(13);
    std::vector<int> faceDown(13, 0);
    for (int stack = 0; stack < 13; ++stack)
        for (int slot : StackSlots(game, stack)) {
            stacks[stack].push_back(game["poker_index_list"][slot]["poker_index"]);
            faceDown[stack] += game["poker_index_list"][slot]["is_face"] ? 0 : 1;
        }
    return PositionOf(stacks, faceDown);
}

solver::SolveStatus Verdict(const std::optional<solver::Position>& position)
{
    solver::Solver solver(solver::DrawMode::kOne, {.maxNodes = 1'000'000});
    return position ? solver.SolvePosition(*position).status : solver::SolveStatus::kUnknown;
}

// On screen: the notice rests above the bottom bar, and hides below the window's edge.
bool NoticeShown(const ScreenDump& dump)
{
    auto rect = dump.Rect("Winnable_Notice");
    return dump.Shows("Winnable_Notice") && rect[1] + rect[3] <= 960 && rect[3] > 0;
}

// The ace of diamonds up first: a step that keeps the game winnable.
std::string AceUp(const nlohmann::json& record)
{
    return "tap Poker_" + std::to_string(SlotOf(record, 39)) + "\nwait 1\n";
}

std::string DragTheKing(const nlohmann::json& record)
{
    return "drag Poker_" + std::to_string(SlotOf(record, kHeartKing)) + " to Stack_8\n";
}

TEST(LostGameNoticeScenario, ALosingMoveShowsTheNoticeAndItsUndoGoesBackToTheWinnablePosition)
{
    auto record = Record();
    ASSERT_EQ(Verdict(PositionOf(record)), solver::SolveStatus::kWon);

    GameRun run;
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(
        run.Run("wait 1.5\n" + AceUp(record) + "dump before.json\n" + DragTheKing(record) +
                "wait 1\ndump lost.json\nscreenshot lost.png\ntap Undo_Winnable_Btn\nwait 1.5\ndump back.json\nquit\n"),
        0)
        << run.Log();
    EXPECT_FALSE(NoticeShown(ScreenDump::Read(run.PathOf("before.json"))));
    auto lost = ScreenDump::Read(run.PathOf("lost.json"));
    EXPECT_TRUE(NoticeShown(lost)) << "within a second of the move";
    EXPECT_TRUE(lost.Shows("Undo_Winnable_Btn"));
    EXPECT_EQ(lost.Text("Winnable_Notice/message"), "This game can no longer be won");
    EXPECT_FALSE(NoticeShown(ScreenDump::Read(run.PathOf("back.json"))));

    auto after = run.Record(kGame).value();
    // Back after the ace, not before it: one step kept in the history.
    EXPECT_EQ(after["recordStep"].size(), 1u);
    EXPECT_LT(after["poker_index_list"][SlotOf(record, 39)]["poker_current_index"], 4) << "the ace stays up";

    // The stored position is where the undo went, and the solver's own verdict on it is a win.
    auto choices = run.Record(kWinnable).value();
    const auto& stored = choices["last_winnable_position"];
    ASSERT_TRUE(stored.is_object()) << choices.dump();
    EXPECT_EQ(stored["steps"], 1);
    EXPECT_EQ(Verdict(PositionOf(stored["stacks"], stored["faceDown"])), solver::SolveStatus::kWon);
    EXPECT_EQ(PositionOf(stored["stacks"], stored["faceDown"])->state.Key(), PositionOf(after)->state.Key());

    // The same as the undo button's own step back.
    GameRun plain;
    plain.SetPref(kGame, record.dump());
    ASSERT_EQ(
        plain.Run("wait 1.5\n" + AceUp(record) + DragTheKing(record) + "wait 1\ntap revoke_Button\nwait 1.5\nquit\n"),
        0)
        << plain.Log();
    auto undone = plain.Record(kGame).value();
    EXPECT_EQ(after["score"], undone["score"]);
    EXPECT_EQ(after["poker_index_list"], undone["poker_index_list"]);
}

TEST(LostGameNoticeScenario, NoNoticeForAWinnableOrWonGameOrWhenSwitchedOffOrClosed)
{
    auto record = Record();
    struct Case {
        const char* name;
        nlohmann::json game;
        nlohmann::json choices;
        std::string script;
        bool mark;
    };
    auto won = TableRecord(OneCardFromAWin(), {});
    const std::vector<Case> cases = {
        {"winnable, drawn on", record, nullptr, "tap Stack_5\nwait 0.5\ntap Stack_5\n", false},
        {"winnable, with the mark", record, {{"isWinnableMark", true}}, "tap Stack_5\nwait 0.5\ntap Stack_5\n", true},
        {"won", won, {{"isWinnableMark", true}}, "tap Poker_" + std::to_string(SlotOf(won, 12)) + "\n", false},
        {"lost, the notice switched off", record, {{"isLostGameNotice", false}}, DragTheKing(record), false},
        {"lost, the notice closed", record, nullptr, DragTheKing(record) + "wait 1\ntap Close_Notice_Btn\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.SetPref(kGame, c.game.dump());
        if (!c.choices.is_null())
            run.SetPref(kWinnable, c.choices.dump());
        ASSERT_EQ(run.Run("wait 1.5\n" + c.script + "wait 1.5\ndump end.json\nquit\n"), 0) << run.Log();
        auto dump = ScreenDump::Read(run.PathOf("end.json"));
        EXPECT_FALSE(NoticeShown(dump));
        EXPECT_EQ(dump.Shows("Winnable_Mark"), c.mark);
        auto after = run.Record(kGame).value();
        if (std::string(c.name).rfind("winnable", 0) == 0) {
            // The premise: the position left on the table is one the solver wins.
            EXPECT_EQ(Verdict(PositionOf(after)), solver::SolveStatus::kWon);
        }
    }
}

TEST(LostGameNoticeScenario, TheNoticeFitsAboveTheBarInEveryShape)
{
    auto record = Record();
    struct Case {
        const char* name;
        std::string resize;
        int width, height;
    };
    const Case cases[] = {
        {"portrait", "", 600, 800},
        {"wide", "resize 960 540\n", 960, 540},
        {"4:3", "resize 1024 768\n", 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.SetPref(kGame, record.dump());
        ASSERT_EQ(run.Run("wait 1.5\n" + DragTheKing(record) + "wait 1\n" + c.resize +
                              "wait 2\ndump shown.json\nscreenshot shown.png\nquit\n",
                          {"--size", "600x800"}),
                  0)
            << run.Log();
        auto dump = ScreenDump::Read(run.PathOf("shown.json"));
        auto notice = dump.Rect("Winnable_Notice");
        auto bar = dump.Rect("Dibu_background_image");
        ASSERT_GT(notice[2], 0);
        EXPECT_GE(notice[0], 0);
        EXPECT_LE(notice[0] + notice[2], c.width);
        EXPECT_GE(notice[1], 0);
        EXPECT_LE(notice[1] + notice[3], bar[1]) << "above the bar";
        for (const char* part : {"Winnable_Notice/message", "Undo_Winnable_Btn", "Winnable_Notice/buttons/New_Game_Btn",
                                 "Close_Notice_Btn"}) {
            auto r = dump.Rect(part);
            EXPECT_TRUE(r[0] >= notice[0] && r[1] >= notice[1] && r[0] + r[2] <= notice[0] + notice[2] &&
                        r[1] + r[3] <= notice[1] + notice[3])
                << part;
        }
    }
}

} // namespace
