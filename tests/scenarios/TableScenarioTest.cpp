// A player at the table: taps, drags, draws, recycles and undoes, checked
// through the game record the app stores when it quits.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr int kNone = 52;

// Card indexes: suit * 13 + rank - 1 (spade, heart, club, diamond).
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr int kSpade = 0, kHeart = 1, kClub = 2, kDiamond = 3;

const nlohmann::json& Entry(const nlohmann::json& record, int slot) { return record["poker_index_list"][slot]; }

// The first table ever deals tutorial deal 0; a copy in the data folder wins over the shipped table.
nlohmann::json PlayTutorialDeal(GameRun& run, const std::string& deal, const std::string& moves)
{
    run.WriteFile("files/tutorial_levels.csv", deal + "\n");
    EXPECT_EQ(run.Run("wait 2.5\n" + moves + "\nwait 1\nscreenshot end.png\nquit\n"), 0) << run.Log();
    auto record = run.Record(kGame);
    EXPECT_TRUE(record.has_value()) << run.Log();
    return record.value_or(nlohmann::json::object());
}

std::vector<TableCardSpec> Suit(int suit, int fromRank, int toRank)
{
    std::vector<TableCardSpec> cards;
    for (int rank = fromRank; rank <= toRank; ++rank)
        cards.push_back({Card(suit, rank), true});
    return cards;
}

} // namespace

TEST(TableScenario, ATapSendsAnAceToAFoundationWithItsScoreMoveAndLinks)
{
    GameRun run;
    auto record = PlayTutorialDeal(run, DealLine({{51, Card(kSpade, 1)}}), "tap Poker_51");
    EXPECT_EQ(record["score"], 15); // tableau to foundation 10, the pile emptied by a card other than a king 5
    EXPECT_EQ(record["gameStepNumber"], 1);
    EXPECT_EQ(record["gameState"], 2);
    EXPECT_EQ(StackSlots(record, 0), std::vector<int>{51});
    EXPECT_TRUE(StackSlots(record, 6).empty());
    EXPECT_EQ(Entry(record, 51)["poker_parent_index"], kNone);
    ASSERT_EQ(record["recordStep"].size(), 1u);
    EXPECT_EQ(record["recordStep"][0]["poker_index"], 51);
    EXPECT_EQ(record["recordStep"][0]["poker_move_old_index"], 6);
    EXPECT_EQ(record["PlayCount"], 0); // the first deal is not counted until the next one
}

TEST(TableScenario, ARefusedDropFliesBackAndChangesNothing)
{
    GameRun run;
    // A five of spades dragged onto a nine of hearts.
    auto record =
        PlayTutorialDeal(run, DealLine({{51, Card(kSpade, 5)}, {49, Card(kHeart, 9)}}), "drag Poker_51 to Poker_49");
    EXPECT_EQ(StackSlots(record, 6), std::vector<int>{51});
    EXPECT_EQ(StackSlots(record, 7), (std::vector<int>{50, 49}));
    EXPECT_EQ(record["score"], 0);
    EXPECT_EQ(record["gameStepNumber"], 0);
    EXPECT_TRUE(record["recordStep"].empty());
    // The card is back on its pile on screen too: the pile's place shows a card face, not the empty marker.
    auto picture = run.Picture("end.png");
    ASSERT_TRUE(picture);
    auto p = picture->GetPixel(8, 305); // beside the five's big spade
    EXPECT_GT(p.r + p.g + p.b, 600) << "pile 6 should show the white face of the five";
}

TEST(TableScenario, ADropOverTwoAcceptingPilesGoesToTheNearerOne)
{
    // A six of hearts held between two black sevens (piles 9 and 10).
    std::string deal = DealLine({{51, Card(kHeart, 6)}, {42, Card(kSpade, 7)}, {37, Card(kClub, 7)}});
    struct Case {
        int offsetX;
        int expectedPile;
    };
    for (Case c : {Case{50, 10}, Case{25, 9}}) {
        GameRun run;
        auto record =
            PlayTutorialDeal(run, deal, "drag Poker_51 to Poker_42 offset " + std::to_string(c.offsetX) + " 6");
        auto pile = StackSlots(record, c.expectedPile);
        ASSERT_FALSE(pile.empty());
        EXPECT_EQ(pile.back(), 51) << "offset " << c.offsetX;
        EXPECT_EQ(record["gameStepNumber"], 1);
    }
}

TEST(TableScenario, ThreeCardDrawWithTwoCardsLeftMovesBoth)
{
    GameRun run;
    // Everything on the foundations but the diamond queen and king, still in the stock.
    auto record = TableRecord({Suit(kSpade, 1, 13),
                               Suit(kHeart, 1, 13),
                               Suit(kClub, 1, 13),
                               Suit(kDiamond, 1, 11),
                               {},
                               {{Card(kDiamond, 13), false}, {Card(kDiamond, 12), false}}},
                              {{"currentGameDrawCardType", 1}, {"_SettingData", {{"_DrawCardType", 1}}}});
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\ntap Poker_51\nwait 1\nscreenshot end.png\nquit\n"), 0) << run.Log();
    auto after = run.Record(kGame).value();
    int queen = SlotOf(after, Card(kDiamond, 12)), king = SlotOf(after, Card(kDiamond, 13));
    EXPECT_EQ(StackSlots(after, 4), (std::vector<int>{queen, king}));
    EXPECT_TRUE(StackSlots(after, 5).empty());
    EXPECT_TRUE(Entry(after, queen)["is_face"]);
    EXPECT_TRUE(Entry(after, king)["is_face"]);
    ASSERT_EQ(after["recordStep"].size(), 1u);
    EXPECT_EQ(after["recordStep"][0]["poker_index"], queen);
    EXPECT_EQ(after["recordStep"][0]["FanPaiNumber"], 2);
    EXPECT_EQ(after["gameStepNumber"], 1);
}

TEST(TableScenario, ARecycleAndItsUndoInAThreeCardVegasGame)
{
    GameRun run;
    std::vector<std::vector<TableCardSpec>> stacks = {Suit(kSpade, 1, 13),  Suit(kHeart, 1, 13),  Suit(kClub, 1, 13),
                                                      Suit(kDiamond, 1, 1), Suit(kDiamond, 2, 6), {}};
    // A face-down card in the tableau keeps the automatic finish (which disables undo) away.
    stacks.push_back({{Card(kDiamond, 13), false}, {Card(kDiamond, 7), true}});
    for (int rank = 8; rank <= 12; ++rank)
        stacks.push_back({{Card(kDiamond, rank), true}});
    auto record = TableRecord(stacks, {{"gameType", 2},
                                       {"currentGameDrawCardType", 1},
                                       {"ThreePokerClickFlopCount", 2},
                                       {"Vegas_Cumulative_Score", -52}});
    run.SetPref(kGame, record.dump());
    auto waste = StackSlots(record, 4);
    ASSERT_EQ(run.Run("wait 1\ntap reFlop_Button\nwait 1\nscreenshot recycled.png\n"
                      "tap revoke_Button\nwait 1\ntap revoke_Button\nwait 1\nquit\n"),
              0)
        << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(StackSlots(after, 4), waste);
    EXPECT_TRUE(StackSlots(after, 5).empty());
    EXPECT_EQ(after["ThreePokerClickFlopCount"], 2);
    EXPECT_TRUE(after["recordStep"].empty());
    EXPECT_EQ(after["gameStepNumber"], 4); // the recycle counts two, each undo one
    EXPECT_EQ(after["Vegas_Cumulative_Score"], -52);
    EXPECT_EQ(after["score"], 0);
    for (int slot : waste)
        EXPECT_TRUE(Entry(after, slot)["is_face"]);
}

TEST(TableScenario, TheUndoOfAMoveThatTurnedACardTurnsItBack)
{
    GameRun run;
    // The seven of hearts on pile 7 goes onto the eight of spades on pile 6, uncovering slot 50.
    auto record = PlayTutorialDeal(run, DealLine({{51, Card(kSpade, 8)}, {49, Card(kHeart, 7)}}),
                                   "tap Poker_49\nwait 1\ntap revoke_Button");
    EXPECT_EQ(StackSlots(record, 7), (std::vector<int>{50, 49}));
    EXPECT_EQ(StackSlots(record, 6), std::vector<int>{51});
    EXPECT_FALSE(Entry(record, 50)["is_face"]);
    EXPECT_TRUE(Entry(record, 49)["is_face"]);
    EXPECT_EQ(record["gameStepNumber"], 2);
    EXPECT_EQ(record["score"], 0); // 5 for the turn, -15 for the undo; the score is never below 0
    EXPECT_TRUE(record["recordStep"].empty());
}

TEST(TableScenario, AfterTheUndoOfAMoveOffTheWasteTheFanIsTheOneTheDrawsShow)
{
    // The stock's top cards are slots 23, 22, 21, ...; the waste's top after the draws leaves it and comes back.
    struct Case {
        const char* what;
        int drawMode;
        int draws;
        std::string deal;
        std::string move;
    };
    std::vector<Case> cases = {
        {"one-card, to a pile", 0, 4, DealLine({{20, Card(kHeart, 5)}, {51, Card(kSpade, 6)}}),
         "drag Poker_20 to Poker_51"},
        {"one-card, to a foundation", 0, 4, DealLine({{20, Card(kSpade, 1)}}), "tap Poker_20"},
        {"three-card, to a pile", 1, 2, DealLine({{18, Card(kHeart, 5)}, {51, Card(kSpade, 6)}}),
         "drag Poker_18 to Poker_51"},
    };
    // The top row (foundations, waste, stock), below the score and above the piles.
    auto topRowDiffers = [](const engine::ImageData& a, const engine::ImageData& b) {
        int differing = 0;
        for (int y = 80; y < 200; ++y)
            for (int x = 0; x < a.Width(); ++x) {
                auto p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        return differing;
    };
    for (const Case& c : cases) {
        std::string draws;
        int cardsPerDraw = c.drawMode ? 3 : 1;
        for (int i = 0; i < c.draws; ++i)
            draws += "tap Poker_" + std::to_string(23 - cardsPerDraw * i) + "\nwait 0.5\n";
        auto record =
            nlohmann::json{{"currentGameDrawCardType", c.drawMode}, {"_SettingData", {{"_DrawCardType", c.drawMode}}}};

        GameRun undone;
        undone.SetPref(kGame, record.dump());
        undone.WriteFile("files/tutorial_levels.csv", c.deal + "\n");
        ASSERT_EQ(undone.Run("wait 2.5\n" + draws + c.move +
                             "\nwait 0.5\ntap revoke_Button\nwait 1\nscreenshot fan.png\nquit\n"),
                  0)
            << c.what << "\n"
            << undone.Log();
        auto after = undone.Record(kGame).value();
        ASSERT_EQ(after["recordStep"].size(), static_cast<size_t>(c.draws))
            << c.what << ": the move was made and undone";

        GameRun drawn;
        drawn.SetPref(kGame, record.dump());
        drawn.WriteFile("files/tutorial_levels.csv", c.deal + "\n");
        ASSERT_EQ(drawn.Run("wait 2.5\n" + draws + "wait 1\nscreenshot fan.png\nquit\n"), 0) << c.what << "\n"
                                                                                             << drawn.Log();

        auto a = undone.Picture("fan.png"), b = drawn.Picture("fan.png");
        ASSERT_TRUE(a && b) << c.what;
        EXPECT_LT(topRowDiffers(*a, *b), 100) << c.what;
    }
}

TEST(TableScenario, TheUndoButtonLooksDimmedExactlyWhileItCannotBeUsed)
{
    // Everything on the foundations but the king of diamonds, face up on pile 6: the finish button shows.
    std::vector<std::vector<TableCardSpec>> finishing = {
        Suit(kSpade, 1, 13),         Suit(kHeart, 1, 13), Suit(kClub, 1, 13), Suit(kDiamond, 1, 12), {}, {},
        {{Card(kDiamond, 13), true}}};
    nlohmann::json oneEntry = {
        {{"poker_index", 51}, {"poker_move_old_index", 3}, {"old_parent_is_face", true}, {"FanPaiNumber", 1}}};
    struct Case {
        const char* what;
        std::optional<nlohmann::json> record;
        std::string script;
        bool usable;
    };
    std::vector<Case> cases = {
        {"a fresh deal", std::nullopt, "wait 2.5", false},
        {"after a move", std::nullopt, "wait 2.5\ntap Poker_51\nwait 1", true},
        {"after the move is undone", std::nullopt, "wait 2.5\ntap Poker_51\nwait 1\ntap revoke_Button\nwait 1", false},
        {"while the finish button shows", TableRecord(finishing, {{"recordStep", oneEntry}}), "wait 1", false},
    };
    // White pixels of the icon and the label in a bar button's place (portrait, right hand: undo rightmost).
    auto whiteIn = [](const engine::ImageData& picture, int x0, int x1) {
        int found = 0;
        for (int y = 865; y < 955; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = picture.GetPixel(x, y);
                found += p.r + p.g + p.b > 600;
            }
        return found;
    };
    for (const Case& c : cases) {
        GameRun run;
        run.WriteFile("files/tutorial_levels.csv", DealLine({{51, Card(kSpade, 1)}}) + "\n");
        if (c.record)
            run.SetPref(kGame, c.record->dump());
        ASSERT_EQ(run.Run(c.script + "\nscreenshot bar.png\nquit\n"), 0) << c.what << "\n" << run.Log();
        auto picture = run.Picture("bar.png");
        ASSERT_TRUE(picture) << c.what;
        EXPECT_GT(whiteIn(*picture, 335, 410), 100) << c.what << ": the hint button beside it is lit";
        if (c.usable)
            EXPECT_GT(whiteIn(*picture, 440, 530), 100) << c.what;
        else
            EXPECT_EQ(whiteIn(*picture, 440, 530), 0) << c.what;
    }
}

TEST(TableScenario, AHeldCardLightsThePileItWouldGoToAndTheLightGoesOnRelease)
{
    // A six of hearts from pile 6 held over the gap between piles 9 and 10, nearer pile 9.
    struct Case {
        const char* what;
        std::string deal;
        int pile;
    };
    std::vector<Case> cases = {
        {"both take it: the nearer", DealLine({{51, Card(kHeart, 6)}, {42, Card(kSpade, 7)}, {37, Card(kClub, 7)}}), 9},
        {"only the farther takes it", DealLine({{51, Card(kHeart, 6)}, {42, Card(kSpade, 6)}, {37, Card(kClub, 7)}}),
         10},
    };
    // The light's pale blue, in a strip just outside a top card's edge (pile 9's left, pile 10's right).
    auto lit = [](const engine::ImageData& picture, int x0, int x1) {
        int found = 0;
        for (int y = 260; y < 350; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = picture.GetPixel(x, y);
                found += p.g > 150 && p.g > p.r + 50 && p.b > 170; // not the felt, a face or a back
            }
        return found;
    };
    auto litAnywhere = [&](const engine::ImageData& picture) { return lit(picture, 0, picture.Width()); };
    for (const Case& c : cases) {
        GameRun run;
        run.WriteFile("files/tutorial_levels.csv", c.deal + "\n");
        ASSERT_EQ(run.Run("wait 2.5\npress 39 265\nmove 100 280\nmove 200 300\nmove 290 306\nscreenshot over.png\n"
                          "move 150 330\nscreenshot refused.png\nmove 290 306\nrelease 290 306\nwait 0.5\n"
                          "screenshot dropped.png\nquit\n"),
                  0)
            << c.what << "\n"
            << run.Log();
        auto over = run.Picture("over.png"), refused = run.Picture("refused.png"), dropped = run.Picture("dropped.png");
        ASSERT_TRUE(over && refused && dropped) << c.what;
        int left9 = lit(*over, 222, 232), right10 = lit(*over, 385, 395);
        if (c.pile == 9) {
            EXPECT_GT(left9, 30) << c.what;
            EXPECT_EQ(right10, 0) << c.what;
        } else {
            EXPECT_EQ(left9, 0) << c.what;
            EXPECT_GT(right10, 30) << c.what;
        }
        EXPECT_EQ(litAnywhere(*refused), 0) << c.what << ": over the queen and nine of diamonds nothing takes it";
        EXPECT_EQ(litAnywhere(*dropped), 0) << c.what;
        auto record = run.Record(kGame).value();
        ASSERT_FALSE(StackSlots(record, c.pile).empty());
        EXPECT_EQ(StackSlots(record, c.pile).back(), 51) << c.what << ": the drop went where the light was";
    }
}
