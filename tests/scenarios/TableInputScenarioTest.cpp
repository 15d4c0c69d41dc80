// Input that comes quicker or stranger than a move at a time: fast taps on
// the stock, a doubled back press, the app sent away in the middle of a game.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<int> Ints(const nlohmann::json& list, const char* member)
{
    std::vector<int> values;
    for (auto& entry : list)
        values.push_back(entry[member]);
    return values;
}

std::string Repeat(const std::string& lines, int times)
{
    std::string script;
    for (int i = 0; i < times; ++i)
        script += lines;
    return script;
}

} // namespace

TEST(TableInputScenario, FastTapsOnTheStockEachDrawInTheirOrderUpToThreeWaiting)
{
    // Slots 23, 22, ... are the stock from the top; Poker_0, its bottom card, marks the stock's place.
    struct Case {
        const char* what;
        int drawMode;
        std::string taps;
        int draws;
    };
    std::vector<Case> cases = {
        {"ten taps at ten a second", 0, Repeat("tap Poker_0\nframes 4\n", 10), 10},
        {"six taps within one flight: the first draws, three wait, two are too many", 0, Repeat("tap Poker_0\n", 6), 4},
        {"three-card draws, four taps within one flight", 1, Repeat("tap Poker_0\n", 4), 4},
    };
    for (const Case& c : cases) {
        GameRun run;
        run.SetPref(kGame, nlohmann::json{{"currentGameDrawCardType", c.drawMode},
                                          {"_SettingData", {{"_DrawCardType", c.drawMode}}}}
                               .dump());
        ASSERT_EQ(run.Run("wait 2.5\n" + c.taps + "wait 1\nquit\n"), 0) << c.what << "\n" << run.Log();
        auto record = run.Record(kGame).value();
        int cardsPerDraw = c.drawMode ? 3 : 1;
        std::vector<int> waste, firstOfEachDraw;
        for (int i = 0; i < c.draws * cardsPerDraw; ++i)
            waste.push_back(23 - i);
        for (int i = 0; i < c.draws; ++i)
            firstOfEachDraw.push_back(23 - cardsPerDraw * i);
        EXPECT_EQ(StackSlots(record, 4), waste) << c.what;
        EXPECT_EQ(Ints(record["recordStep"], "poker_index"), firstOfEachDraw) << c.what;
        EXPECT_EQ(record["gameStepNumber"], c.draws) << c.what;
        EXPECT_EQ(record["gameState"], 2) << c.what;
    }
}

TEST(TableInputScenario, ATapOnACardWhileADrawFliesIsStillIgnored)
{
    GameRun run;
    // The ace of spades on pile 6 would go to a foundation; tapped during the draw's flight it stays.
    run.WriteFile("files/tutorial_levels.csv", DealLine({{51, 0}}) + "\n");
    ASSERT_EQ(run.Run("wait 2.5\ntap Poker_0\ntap Poker_51\nwait 1\nquit\n"), 0) << run.Log();
    auto record = run.Record(kGame).value();
    EXPECT_EQ(StackSlots(record, 6), std::vector<int>{51});
    EXPECT_EQ(StackSlots(record, 4), std::vector<int>{23});
    EXPECT_EQ(record["recordStep"].size(), 1u);
}

TEST(TableInputScenario, ATapOnTheRecycleButtonWhileTheLastCardFliesRecyclesWhenItLands)
{
    constexpr int kSpade = 0, kHeart = 13, kClub = 26, kDiamond = 39; // card = suit base + rank - 1
    std::vector<std::vector<TableCardSpec>> stacks(13);
    stacks[0] = {{kSpade, true}};
    for (int rank = 1; rank <= 13; ++rank) {
        stacks[1].push_back({kHeart + rank - 1, true});
        stacks[3].push_back({kDiamond + rank - 1, true});
    }
    for (int rank = 1; rank <= 4; ++rank)
        stacks[2].push_back({kClub + rank - 1, true});
    stacks[4] = {{kSpade + 2, true}, {kSpade + 3, true}, {kSpade + 4, true}};
    stacks[5] = {{kSpade + 5, false}};
    stacks[6] = {{kSpade + 1, false}, {kClub + 4, true}};
    for (int rank = 7; rank <= 13; ++rank)
        stacks[7].push_back({kSpade + rank - 1, rank == 13});
    for (int rank = 6; rank <= 13; ++rank)
        stacks[8].push_back({kClub + rank - 1, rank == 13});
    auto record = TableRecord(stacks, {{"score", 50}});
    GameRun run;
    run.SetPref(kGame, record.dump());
    int six = SlotOf(record, kSpade + 5), five = SlotOf(record, kSpade + 4), four = SlotOf(record, kSpade + 3),
        three = SlotOf(record, kSpade + 2);
    ASSERT_EQ(run.Run("wait 1\ntap Poker_" + std::to_string(six) + "\ntap reFlop_Button\nwait 1\nquit\n"), 0)
        << run.Log();
    auto after = run.Record(kGame).value();
    // The draw, the recycle and the recycle's own draw, each with its entry; the stock's order is restored.
    EXPECT_EQ(Ints(after["recordStep"], "poker_index"), (std::vector<int>{six, 52, three}));
    EXPECT_EQ(StackSlots(after, 4), std::vector<int>{three});
    EXPECT_EQ(StackSlots(after, 5), (std::vector<int>{six, five, four}));
    EXPECT_EQ(after["gameStepNumber"], 3);
    EXPECT_EQ(after["score"], 45);
}

TEST(TableInputScenario, TwoQuickBackPressesAskOnceAndALaterOneAsksAgain)
{
    GameRun run;
    // Two presses two frames apart; then, once answered, the key asks again.
    ASSERT_EQ(run.Run("wait 2.5\nkey back\nkey back\nwait 0.5\ndialog cancel\nwait 0.5\n"
                      "key back\ndialog cancel\nwait 0.5\nquit\n"),
              0)
        << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "waiting for an answer"), 2) << run.Log();
}

TEST(TableInputScenario, WhileTheAppIsAwayTheClockThePenaltyAndTheHintCountdownStandStill)
{
    GameRun run;
    // A game in play whose first hint is the waste's ace of spades; the automatic hint comes after 15 s.
    // Pile 6: the two of spades face down under the five of clubs; every other card is in the stock.
    std::vector<std::vector<TableCardSpec>> stacks(13);
    stacks[4] = {{0, true}};
    stacks[6] = {{1, false}, {26 + 4, true}};
    for (int card = 2; card < 52; ++card)
        if (card != 26 + 4)
            stacks[5].push_back({card, false});
    run.SetPref(kGame, TableRecord(stacks, {{"score", 50}, {"gameTime", 0.0}}).dump());
    // 10 s of play, 40 s away, then the glow is looked for twice, half its breath apart.
    ASSERT_EQ(run.Run("wait 10\npause\nwait 40\nresume\nwait 1\nscreenshot back1.png\nwait 0.6\nscreenshot back2.png\n"
                      "wait 4\nscreenshot later1.png\nwait 0.6\nscreenshot later2.png\nquit\n"),
              0)
        << run.Log();
    auto record = run.Record(kGame).value();
    double played = record["gameTime"];
    EXPECT_GT(played, 15.0);
    EXPECT_LT(played, 17.0) << "40 s away are not play";
    EXPECT_EQ(record["timeReduceScoreCount"], 0);
    EXPECT_EQ(record["score"], 50);

    // The ghost's glow over the waste (the ace rests at the waste's left place).
    auto glow = [&](const std::string& name) {
        auto picture = run.Picture(name);
        EXPECT_TRUE(picture) << name;
        int found = 0;
        for (int y = 60; y < 230 && picture; ++y)
            for (int x = 290; x < 470; ++x) {
                auto p = picture->GetPixel(x, y);
                found += p.r > 200 && p.g > 160 && p.b < 140;
            }
        return found;
    };
    EXPECT_EQ(std::max(glow("back1.png"), glow("back2.png")), 0) << "the countdown had 5 s left when the app went away";
    EXPECT_GT(std::max(glow("later1.png"), glow("later2.png")), 50) << "and it ran out 5 s after the return";
}
