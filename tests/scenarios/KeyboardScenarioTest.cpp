// The table and its popups played as on a desktop: a whole game by keys
// alone, the keys standing for the bar's buttons and the stock, the
// double-click, the right-click, and the keys on a popup.
#include "GameRun.h"

#include "solver/DealParser.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

// The portrait table's places as Left and Right go through them: the
// foundations, the waste and the stock along the top, then the piles.
constexpr int kReadingOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

int OrderOf(int stack)
{
    for (int i = 0; i < 13; ++i)
        if (kReadingOrder[i] == stack)
            return i;
    return 0;
}

// Follows the solver's moves on a plain copy of the table and writes the
// keys a player would press for each, keeping track of the focus.
class KeyWriter {
public:
    KeyWriter(const std::vector<int>& deal, int draw) : draw_(draw)
    {
        for (int slot = 0; slot < 24; ++slot)
            stacks_[5].push_back(deal[slot]);
        int slot = 51;
        for (int pile = 0; pile < 7; ++pile)
            for (int k = 0; k <= pile; ++k, --slot)
                stacks_[6 + pile].push_back(deal[slot]);
    }

    std::string Apply(const solver::TableMove& m)
    {
        std::ostringstream out;
        if (m.from == 5 || (m.from == 4 && m.to == 5)) {
            out << "key Space\n"; // a draw, or the recycle that draws at once
            if (m.from == 4)
                while (!stacks_[4].empty()) {
                    stacks_[5].push_back(stacks_[4].back());
                    stacks_[4].pop_back();
                }
            for (int i = 0; i < draw_ && !stacks_[5].empty(); ++i) {
                stacks_[4].push_back(stacks_[5].back());
                stacks_[5].pop_back();
            }
        } else {
            Go(out, m.from);
            for (int i = 1; i < m.count; ++i)
                out << "key Up\n"; // down the run to its first card
            out << "key Enter\n";
            Go(out, m.to);
            out << "key Enter\n";
            auto& from = stacks_[m.from];
            stacks_[m.to].insert(stacks_[m.to].end(), from.end() - m.count, from.end());
            from.erase(from.end() - m.count, from.end());
        }
        out << "wait 0.4\n";
        return out.str();
    }

private:
    void Go(std::ostringstream& out, int stack)
    {
        int steps = (OrderOf(stack) - OrderOf(focus_) + 13) % 13;
        for (int i = 0; i < steps; ++i)
            out << "key Right\n";
        focus_ = stack;
    }

    int draw_;
    int focus_ = 6; // where the first arrow shows the ring
    std::vector<int> stacks_[13];
};

std::string FirstTutorialDeal()
{
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR) + "/content/files/tutorial_levels.csv");
    std::string line;
    std::getline(in, line);
    return line;
}

// The table's cards as the stored record holds them, with the figures a step changes.
nlohmann::json TableFacts(const nlohmann::json& record)
{
    nlohmann::json facts;
    for (const char* key : {"poker_index_list", "recordStep", "score", "gameStepNumber", "gameState"})
        facts[key] = record[key];
    return facts;
}

// The window-pixel centre of an object a dump saw.
std::string CentreOf(const ScreenDump& dump, const std::string& name)
{
    auto r = dump.Rect(name);
    return std::to_string(r[0] + r[2] / 2) + " " + std::to_string(r[1] + r[3] / 2);
}

// Every card not listed goes face down into the stock.
std::vector<std::vector<TableCardSpec>> WithTheRestInTheStock(std::vector<std::vector<TableCardSpec>> stacks)
{
    stacks.resize(13);
    std::vector<bool> used(52);
    for (auto& stack : stacks)
        for (auto& c : stack)
            used[c.card] = true;
    for (int card = 0; card < 52; ++card)
        if (!used[card])
            stacks[5].push_back({card, false});
    return stacks;
}

std::vector<int> CardsOf(const nlohmann::json& record, int stack)
{
    std::vector<int> cards;
    for (int slot : StackSlots(record, stack))
        cards.push_back(record["poker_index_list"][slot]["poker_index"]);
    return cards;
}

} // namespace

TEST(KeyboardScenario, TheKeysAloneWinTheFirstDealInBothDrawModes)
{
    auto parsed = solver::ParseDeal(FirstTutorialDeal());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    for (int draw : {1, 3}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        solver::Solver solver(draw == 1 ? solver::DrawMode::kOne : solver::DrawMode::kThree, {.maxSeconds = 20});
        auto solution = solver.Solve(parsed.deal);
        ASSERT_EQ(solution.status, solver::SolveStatus::kWon);

        KeyWriter writer(std::vector<int>(parsed.deal.begin(), parsed.deal.end()), draw);
        std::string script = "wait 2.5\nkey Right\n"; // the first arrow only shows the ring, on the first pile
        for (auto& move : solution.moves)
            script += writer.Apply(move);
        script += "wait 1\nquit\n";

        GameRun run;
        if (draw == 3)
            run.SetPref(kGame, R"({"currentGameDrawCardType":1,"_SettingData":{"_DrawCardType":1}})");
        ASSERT_EQ(run.Run(script), 0) << run.Log();
        auto record = run.Record(kGame).value();
        EXPECT_EQ(record["gameState"], 5); // won, the celebration over
        EXPECT_EQ(record["WinCount"], 1);
        for (int foundation = 0; foundation < 4; ++foundation)
            EXPECT_EQ(StackSlots(record, foundation).size(), 13u) << "foundation " << foundation;
        auto stats = run.Record("_SOLITAIRE_STATS_DTAT_FILE_NAME_2").value();
        EXPECT_EQ((draw == 1 ? stats["_OneCardStats"] : stats["_ThreeCardStats"])["VictoryGameCount"], 1);
    }
}

TEST(KeyboardScenario, KeysForTheStockAndTheBarDoWhatTheirTapsDo)
{
    const std::string deal = FirstTutorialDeal() + "\n";
    struct Case {
        const char* name;
        std::string keys, taps;
        size_t undoEntries;
    };
    const Case cases[] = {
        {"draws and an undo", "key Space\nwait 0.4\nkey d\nwait 0.4\nkey Ctrl+Z\n",
         "tap Poker_0\nwait 0.4\ntap Poker_0\nwait 0.4\ntap revoke_Button\n", 1},
        // Pile 7's eight of hearts (Poker_49) onto pile 10's nine of clubs (Poker_37).
        {"a pick-up and a put-down as a drag",
         "key Right\nkey Right\nkey Enter\nkey Right\nkey Right\nkey Right\nkey Enter\n", "drag Poker_49 to Poker_37\n",
         1},
        // The jack of spades will not go on the eight of hearts; Esc puts it back, and the eight goes instead.
        {"a put-down the rules refuse, then Esc",
         "key Right\nkey Enter\nkey Right\nkey Enter\nkey Esc\nkey Enter\nkey Right\nkey Right\nkey Right\nkey Enter\n",
         "drag Poker_49 to Poker_37\n", 1},
        {"undo, hint and draw under a popup do nothing", "key n\nwait 0.6\nkey Ctrl+Z\nkey h\nkey Space\n",
         "tap new_button\nwait 0.6\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json after[2];
        for (int i = 0; i < 2; ++i) {
            GameRun run;
            run.WriteFile("files/tutorial_levels.csv", deal);
            ASSERT_EQ(run.Run("wait 2.5\n" + (i == 0 ? c.keys : c.taps) + "wait 1\nquit\n"), 0) << run.Log();
            after[i] = TableFacts(run.Record(kGame).value());
        }
        EXPECT_EQ(after[0], after[1]);
        EXPECT_EQ(after[1]["recordStep"].size(), c.undoEntries);
    }
    // H shows the first hint: the ace of diamonds on pile 8 glows.
    GameRun run;
    run.WriteFile("files/tutorial_levels.csv", deal);
    ASSERT_EQ(run.Run("wait 2.5\nkey h\nwait 0.2\ndump hint.json\nquit\n"), 0) << run.Log();
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("hint.json")).Shows("poker_parent/Poker_46_hint"));
}

TEST(KeyboardScenario, ADoubleClickSendsACardUpAndItsSecondClickMakesNoMoveOfItsOwn)
{
    // The waste's two of spades goes up on its ace; under it waits the queen of
    // hearts, which a tap would put on the king of spades.
    auto stacks = WithTheRestInTheStock({{{Card(kSpade, 1), true}},
                                         {},
                                         {},
                                         {},
                                         {{Card(kHeart, 12), true}, {Card(kSpade, 2), true}},
                                         {},
                                         {{Card(kSpade, 13), true}}});
    auto record = TableRecord(stacks, {{"gameState", 2}});
    const std::string two = "Poker_" + std::to_string(SlotOf(record, Card(kSpade, 2)));
    std::string at;
    {
        GameRun look;
        look.SetPref(kGame, record.dump());
        ASSERT_EQ(look.Run("wait 1\ndump table.json\nquit\n"), 0) << look.Log();
        at = CentreOf(ScreenDump::Read(look.PathOf("table.json")), two);
    }
    struct Case {
        const char* name;
        std::string clicks;
        std::vector<int> pile;
    };
    const std::vector<Case> cases = {
        {"the script's double-click", "doubleclick " + at + "\n", {Card(kSpade, 13)}},
        {"a second click after the flight",
         "press " + at + "\nrelease " + at + "\nwait 0.3\npress " + at + "\nrelease " + at + "\n",
         {Card(kSpade, 13)}},
        {"two taps",
         "press " + at + "\nrelease " + at + "\nwait 0.7\npress " + at + "\nrelease " + at + "\n",
         {Card(kSpade, 13), Card(kHeart, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.SetPref(kGame, record.dump());
        ASSERT_EQ(run.Run("wait 1\n" + c.clicks + "wait 1\nquit\n"), 0) << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_EQ(CardsOf(after, 0), (std::vector<int>{Card(kSpade, 1), Card(kSpade, 2)}));
        EXPECT_EQ(CardsOf(after, 6), c.pile);
        EXPECT_EQ(after["recordStep"].size(), c.pile.size());
    }
}

TEST(KeyboardScenario, ARightClickSendsUpEveryCardThatCanSafelyGoAndNoOther)
{
    // The aces go up and then the twos, each once the other colour's aces are
    // up; the threes of spades and hearts would fit but wait: the two of
    // diamonds and the two of clubs are not up yet.
    auto stacks = WithTheRestInTheStock({{{Card(kSpade, 1), true}},
                                         {{Card(kHeart, 1), true}},
                                         {},
                                         {},
                                         {},
                                         {},
                                         {{Card(kSpade, 2), true}},
                                         {{Card(kHeart, 2), true}},
                                         {{Card(kDiamond, 1), true}},
                                         {{Card(kClub, 3), true}, {Card(kClub, 1), true}},
                                         {{Card(kDiamond, 2), true}, {Card(kSpade, 3), true}},
                                         {{Card(kHeart, 3), true}}});
    GameRun run;
    run.SetPref(kGame, TableRecord(stacks, {{"gameState", 2}, {"score", 0}}).dump());
    ASSERT_EQ(run.Run("wait 1\nrightclick 270 700\nwait 3\nquit\n"), 0) << run.Log();
    auto after = run.Record(kGame).value();
    std::vector<std::vector<int>> up;
    for (int f = 0; f < 4; ++f)
        up.push_back(CardsOf(after, f));
    EXPECT_EQ(up, (std::vector<std::vector<int>>{{Card(kSpade, 1), Card(kSpade, 2)},
                                                 {Card(kHeart, 1), Card(kHeart, 2)},
                                                 {Card(kDiamond, 1)},
                                                 {Card(kClub, 1)}}));
    EXPECT_EQ(CardsOf(after, 9), std::vector<int>{Card(kClub, 3)});
    EXPECT_EQ(CardsOf(after, 10), (std::vector<int>{Card(kDiamond, 2), Card(kSpade, 3)}));
    EXPECT_EQ(CardsOf(after, 11), std::vector<int>{Card(kHeart, 3)});
    // Each a tap's move: its undo entry, its step and its points (10 a card, 5 for each of three piles emptied).
    EXPECT_EQ(after["recordStep"].size(), 4u);
    EXPECT_EQ(after["gameStepNumber"], 4);
    EXPECT_EQ(after["score"], 4 * 10 + 3 * 5);
}

TEST(KeyboardScenario, KeysOnAPopupMoveAmongItsButtonsAndPressTheOneInFocus)
{
    // The new-game menu's buttons in reading order: the close button, then the random deal, ...
    struct Case {
        const char* name;
        std::string keys;
        bool dealt;
    };
    const Case cases[] = {
        {"Tab shows the close button, Tab the next, Shift+Tab goes back",
         "key Tab\nkey Tab\nwait 0.7\n"
         "screenshot button_focus.png\nkey Shift+Tab\n",
         false},
        {"Down shows the close button, Down the random deal", "key Down\nkey Down\n", true},
        {"Up shows the last button, Down wraps round to the first, Right the random deal",
         "key Up\nkey Down\nkey Right\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.WriteFile("files/tutorial_levels.csv", FirstTutorialDeal() + "\n");
        ASSERT_EQ(run.Run("wait 2.5\nkey Right\nscreenshot card_focus.png\nkey n\nwait 1\ndump open.json\n"
                          "screenshot no_focus.png\n" +
                          c.keys + "key Enter\nwait 1\ndump after.json\nquit\n"),
                  0)
            << run.Log();
        EXPECT_TRUE(ScreenDump::Read(run.PathOf("open.json")).Shows("Random_Game_Btn"));
        EXPECT_FALSE(ScreenDump::Read(run.PathOf("after.json")).Shows("Random_Game_Btn"));
        auto record = run.Record(kGame).value();
        std::vector<int> onTable;
        for (int slot = 0; slot < 52; ++slot)
            onTable.push_back(record["poker_index_list"][slot]["poker_index"]);
        EXPECT_EQ(onTable != Numbers(FirstTutorialDeal()), c.dealt);
        EXPECT_EQ(record["gameType"], 0);
        if (auto focused = run.Picture("button_focus.png")) {
            // The ring's line runs a few pixels above the button's top edge, blue on the popup's cream.
            auto button = ScreenDump::Read(run.PathOf("open.json")).Rect("Random_Game_Btn");
            const int x = static_cast<int>(button[0] + button[2] / 2), y = static_cast<int>(button[1]) - 7;
            auto ring = focused->GetPixel(x, y), bare = run.Picture("no_focus.png")->GetPixel(x, y);
            EXPECT_GT(ring.b, ring.r + 100);
            EXPECT_LT(bare.b, bare.r);
            // And under the first pile's card on the green table, where the first arrow showed it.
            auto card = ScreenDump::Read(run.PathOf("open.json")).Rect("Poker_51");
            auto below =
                run.Picture("card_focus.png")
                    ->GetPixel(static_cast<int>(card[0] + card[2] / 2), static_cast<int>(card[1] + card[3]) + 3);
            EXPECT_GT(below.b, below.g + 60);
        }
    }
}

TEST(KeyboardScenario, SpaceOnTheEmptyStockRecyclesAndTheRecordCountsTheVegasRecyclesLeft)
{
    // A three-card Vegas game with the stock drawn out: four cards in the waste.
    std::vector<std::vector<TableCardSpec>> stacks(13);
    for (int rank = 1; rank <= 4; ++rank)
        stacks[4].push_back({Card(kClub, rank + 8), true});
    // The other cards lie on the piles, so that the stock is empty; the bottom
    // ones face down, so that no automatic finish (which bars the undo) is offered.
    std::vector<std::vector<TableCardSpec>> laid(13);
    laid[4] = stacks[4];
    int pile = 6;
    for (int card = 0; card < 52; ++card)
        if (card < Card(kClub, 9) || card > Card(kClub, 12)) {
            laid[pile].push_back({card, !laid[pile].empty()});
            pile = pile == 12 ? 6 : pile + 1;
        }
    auto record = TableRecord(laid, {{"gameState", 2},
                                     {"gameType", 2},
                                     {"currentGameDrawCardType", 1},
                                     {"_SettingData", {{"_DrawCardType", 1}}},
                                     {"ThreePokerClickFlopCount", 2}});
    struct Case {
        const char* name;
        std::string script;
        int recyclesLeft;
        size_t wasteAfter;
    };
    const Case cases[] = {
        {"Space", "key Space\n", 1, 3},
        {"the recycle button", "tap reFlop_Button\n", 1, 3},
        {"Space, then Ctrl+Z twice", "key Space\nwait 0.5\nkey Ctrl+Z\nwait 0.5\nkey Ctrl+Z\n", 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.SetPref(kGame, record.dump());
        ASSERT_EQ(run.Run("wait 1\n" + c.script + "wait 1\nquit\n"), 0) << run.Log();
        auto after = run.Record(kGame).value();
        EXPECT_EQ(after["ThreePokerClickFlopCount"], c.recyclesLeft);
        EXPECT_EQ(StackSlots(after, 4).size(), c.wasteAfter);
    }
}

TEST(KeyboardScenario, APressHeldOnAFaceDownCardsEdgeMovesNothing)
{
    GameRun run;
    run.WriteFile("files/tutorial_levels.csv", FirstTutorialDeal() + "\n");
    // Pile 12's first card, face down: the strip of it left showing above the next. The press is held,
    // then dragged past the threshold.
    ASSERT_EQ(run.Run("wait 2.5\ndump table.json\nquit\n"), 0) << run.Log();
    auto strip = ScreenDump::Read(run.PathOf("table.json")).Rect("Poker_30");
    const std::string at = std::to_string(strip[0] + strip[2] / 2) + " " + std::to_string(strip[1] + 6);
    GameRun held;
    held.WriteFile("files/tutorial_levels.csv", FirstTutorialDeal() + "\n");
    ASSERT_EQ(held.Run("wait 2.5\ndump before.json\npress " + at + "\nwait 1\ndump pressed.json\nmove " +
                       std::to_string(strip[0] + 40) + " " + std::to_string(strip[1] + 90) +
                       "\nwait 0.5\ndump dragged.json\nrelease " + std::to_string(strip[0] + 40) + " " +
                       std::to_string(strip[1] + 90) + "\nwait 0.5\ndump after.json\nquit\n"),
              0)
        << held.Log();
    ScreenDump before = ScreenDump::Read(held.PathOf("before.json"));
    for (const char* name : {"pressed.json", "dragged.json", "after.json"}) {
        ScreenDump now = ScreenDump::Read(held.PathOf(name));
        for (int slot = 0; slot < 52; ++slot) {
            std::string card = "Poker_" + std::to_string(slot);
            EXPECT_EQ(now.Rect(card), before.Rect(card)) << name << " " << card;
            EXPECT_EQ(now.Sprite(card + "/background_image"), before.Sprite(card + "/background_image"))
                << name << " " << card;
        }
        EXPECT_EQ(now.Shows("DropHighlight"), false) << name;
    }
    EXPECT_TRUE(held.Record(kGame).value()["recordStep"].empty());
}
