// The three table screens: which one a window's shape opens, where the
// player's hand puts the stock and the undo button, and how a change of the
// window's shape replaces the screen without losing the game.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string Tap(int x, int y)
{
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "press " + at + "\nrelease " + at + "\n";
}

// Fifty cards in the stock and a pile with a face-down card, so the
// automatic finish (which locks the undo) stays away.
nlohmann::json StockTable(bool rightHand)
{
    std::vector<std::vector<TableCardSpec>> stacks(13);
    for (int card = 0; card < 50; ++card)
        stacks[5].push_back({card, false});
    stacks[12] = {{50, false}, {51, true}};
    return TableRecord(stacks, {{"_SettingData", {{"isRightHand", rightHand}}}});
}

struct HandCase {
    const char* size;
    const char* turn; // a script line turning the window after start, or ""
    bool rightHand;
    const char* screen;
    int stockX, stockY; // the stock's centre in window pixels
    int undoX, undoY;   // the undo button's centre
};

} // namespace

TEST(LayoutScenario, TheWindowShapePicksTheTableAndTheHandPutsStockAndUndoOnItsSide)
{
    // The stock sits at the top corner on the hand's side, undo at that end of the bar.
    // Only a tablet-shaped screen turns; turned wide, it shows the wide table.
    const HandCase cases[] = {
        {"540x960", "", true, "Vertical/PlayScene", 501, 137, 478, 910},
        {"540x960", "", false, "Vertical/PlayScene", 39, 137, 62, 910},
        {"600x800", "wait 2\nresize 960 540\n", true, "Horizontal/PlayScene", 854, 102, 772, 502},
        {"600x800", "wait 2\nresize 960 540\n", false, "Horizontal/PlayScene", 106, 102, 188, 502},
        {"1024x768", "", true, "Horizontal_4_3/PlayScene", 860, 168, 890, 718},
        {"1024x768", "", false, "Horizontal_4_3/PlayScene", 164, 168, 134, 718},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(std::string(c.size) + c.turn + (c.rightHand ? " right hand" : " left hand"));
        GameRun run;
        run.SetPref(kGame, StockTable(c.rightHand).dump());
        ASSERT_EQ(run.Run(std::string(c.turn) + "wait 2\n" + Tap(c.stockX, c.stockY) +
                              "wait 1\nscreenshot drawn.png\n" + Tap(c.undoX, c.undoY) + "wait 1\nquit\n",
                          {"--size", c.size}),
                  0)
            << run.Log();
        EXPECT_EQ(CountOf(run.Log(), "table screen " + std::string(c.screen)), 1) << run.Log();
        auto record = run.Record(kGame).value();
        EXPECT_EQ(record["gameStepNumber"], 2) << "a draw and its undo, each counting one";
        EXPECT_TRUE(StackSlots(record, 4).empty());
        EXPECT_EQ(StackSlots(record, 5).size(), 50u);
        EXPECT_TRUE(record["recordStep"].empty());
    }
}

TEST(LayoutScenario, TurningATabletMidGameKeepsTheGameOnTheWideTable)
{
    // The ace of spades tops pile 6; after it goes up, the stock's top card is slot 23.
    std::string deal = DealLine({{51, Card(0, 1)}});
    struct Played {
        nlohmann::json record;
        std::string log;
        std::optional<engine::ImageData> end;
    };
    auto play = [&](const std::string& turn) {
        GameRun run;
        run.WriteFile("files/tutorial_levels.csv", deal + "\n");
        EXPECT_EQ(run.Run("wait 2.5\ntap Poker_51\nwait 1\n" + turn +
                              "wait 1\ntap Poker_23\nwait 1\nscreenshot end.png\nquit\n",
                          {"--size", "600x800"}),
                  0)
            << run.Log();
        return Played{run.Record(kGame).value_or(nlohmann::json::object()), run.Log(), run.Picture("end.png")};
    };
    Played kept = play("");
    Played turned = play("resize 960 540\n");

    EXPECT_EQ(CountOf(kept.log, "table screen "), 1);
    EXPECT_EQ(CountOf(turned.log, "table screen Vertical/PlayScene"), 1) << turned.log;
    EXPECT_EQ(CountOf(turned.log, "table screen Horizontal/PlayScene"), 1) << turned.log;
    EXPECT_EQ(turned.record["poker_index_list"], kept.record["poker_index_list"]);
    EXPECT_EQ(turned.record["score"], kept.record["score"]);
    EXPECT_EQ(turned.record["gameStepNumber"], kept.record["gameStepNumber"]);
    EXPECT_EQ(turned.record["recordStep"], kept.record["recordStep"]);
    EXPECT_EQ(StackSlots(turned.record, 0), std::vector<int>{51});
    EXPECT_EQ(StackSlots(turned.record, 4), std::vector<int>{23});

    // On the wide table the foundations stand two by two at the left: the ace's
    // white face on the first place, the empty marker on the second.
    ASSERT_TRUE(turned.end);
    ASSERT_EQ(turned.end->Width(), 960);
    auto ace = turned.end->GetPixel(40, 140), empty = turned.end->GetPixel(117, 140);
    EXPECT_GT(ace.r + ace.g + ace.b, 600);
    EXPECT_LT(empty.r + empty.g + empty.b, 500);
}

TEST(LayoutScenario, TurningDuringTheDealWaitsForTheDealAndAPhoneNeverTurns)
{
    struct Case {
        const char* start;
        const char* resize;
        int screensOpened;
    };
    for (Case c : {Case{"768x1024", "1024 768", 2}, Case{"768x1024", "700 1000", 1}, Case{"540x960", "960 540", 1}}) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.resize);
        GameRun run;
        // The deal is still flying 0.8 s after start.
        ASSERT_EQ(run.Run("wait 0.8\nresize " + std::string(c.resize) + "\nwait 3\nquit\n", {"--size", c.start}), 0)
            << run.Log();
        EXPECT_EQ(CountOf(run.Log(), "table screen "), c.screensOpened) << run.Log();
        auto record = run.Record(kGame).value();
        EXPECT_EQ(record["PlayCount"], 0) << "a deal cut short by the turn is not a game played";
        EXPECT_EQ(record["gameState"], 0) << "the deal has landed: Ready";
        EXPECT_EQ(StackSlots(record, 5).size(), 24u);
        for (int pile = 6; pile <= 12; ++pile) {
            auto slots = StackSlots(record, pile);
            ASSERT_EQ(static_cast<int>(slots.size()), pile - 5) << "pile " << pile;
            EXPECT_TRUE(record["poker_index_list"][slots.back()]["is_face"]) << "pile " << pile;
        }
    }
}

TEST(LayoutScenario, ATabletTurnsToLandscapeAndBackWithinASecondEachWay)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\nresize 1024 768\nwait 1\nscreenshot wide.png\nresize 768 1024\nwait 1\nquit\n",
                      {"--size", "768x1024"}),
              0)
        << run.Log();
    const std::string& log = run.Log();
    size_t first = log.find("table screen Vertical/PlayScene");
    size_t turned = log.find("table screen Horizontal_4_3/PlayScene");
    size_t back = log.find("table screen Vertical/PlayScene", first + 1);
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(turned, std::string::npos) << log;
    ASSERT_NE(back, std::string::npos) << log;
    EXPECT_LT(first, turned);
    EXPECT_LT(turned, back);
    auto wide = run.Picture("wide.png");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->Width(), 1024);
}

TEST(LayoutScenario, ALandscapeWindowTakesTheTableOfItsShapeWhenItCrossesTheRatio)
{
    // A tablet turned wide, then made 4:3, then wide again, a second and a half apart each.
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\nresize 1280 720\nwait 1.5\nresize 1024 768\nwait 1.5\nscreenshot square.png\n"
                      "resize 1600 900\nwait 1.5\nquit\n",
                      {"--size", "768x1024"}),
              0)
        << run.Log();
    const std::string& log = run.Log();
    std::vector<std::string> opened;
    for (size_t at = log.find("table screen "); at != std::string::npos; at = log.find("table screen ", at + 1))
        opened.push_back(log.substr(at + 13, log.find_first_of(" \n", at + 13) - at - 13));
    EXPECT_EQ(opened, (std::vector<std::string>{"Vertical/PlayScene", "Horizontal/PlayScene",
                                                "Horizontal_4_3/PlayScene", "Horizontal/PlayScene"}))
        << log;
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["gameState"], 0) << "the dealt game stays, untouched";
    EXPECT_EQ(StackSlots(record, 5).size(), 24u);
    auto square = run.Picture("square.png");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Width(), 1024);
}

TEST(LayoutScenario, AWindowReshapedDuringTheDealShowsTheDealingTableScaledToFitUntilItIsDown)
{
    GameRun run;
    ASSERT_EQ(
        run.Run("wait 0.8\nresize 1024 768\nwait 0.2\nscreenshot dealing.png\nwait 3\nscreenshot dealt.png\nquit\n",
                {"--size", "768x1024"}),
        0)
        << run.Log();
    auto dealing = run.Picture("dealing.png"), dealt = run.Picture("dealt.png");
    ASSERT_TRUE(dealing && dealt);
    ASSERT_EQ(dealing->Width(), 1024);
    auto felt = [](engine::ImageData::Pixel p) { return p.g > 80 && p.g > p.r + 40 && p.g > p.b + 20; };
    auto bare = [](engine::ImageData::Pixel p) { return p.r + p.g + p.b < 30; };
    // The portrait table, 576 pixels wide in the middle of the window: bare sides, the felt and the bar between.
    for (int y : {300, 500, 740}) {
        EXPECT_TRUE(bare(dealing->GetPixel(100, y))) << y;
        EXPECT_TRUE(bare(dealing->GetPixel(924, y))) << y;
    }
    EXPECT_TRUE(felt(dealing->GetPixel(512, 500)));
    EXPECT_TRUE(felt(dealing->GetPixel(240, 500)));
    EXPECT_FALSE(felt(dealing->GetPixel(512, 740))) << "the bottom bar";
    // Dealt, the 4:3 table fills the window.
    EXPECT_EQ(CountOf(run.Log(), "table screen Horizontal_4_3/PlayScene"), 1) << run.Log();
    for (int x : {100, 512, 924})
        EXPECT_TRUE(felt(dealt->GetPixel(x, 500))) << x;
}
