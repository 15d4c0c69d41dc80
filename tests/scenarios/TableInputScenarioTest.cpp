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

} // namespace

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
