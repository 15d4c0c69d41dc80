// Turning the device rebuilds the table screen; animations of the old cards
// that are still running must end with them, not call into them afterwards
// (the sanitizer build reports such a call).
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

const char* kGame = "_SOLITAIRE_GAME_DATA_2";

TEST(TurnMidAnimationScenario, TurningWhileACardFlipsOrTheDealRunsLeavesAPlayableTable)
{
    // The ace of spades face up on the two of spades, face down; the rest in the stock.
    std::vector<std::vector<TableCardSpec>> stacks(13);
    stacks[6] = {{1, false}, {0, true}};
    for (int card = 2; card < 52; ++card)
        stacks[5].push_back({card, false});
    GameRun run;
    auto record = TableRecord(stacks, {});
    run.SetPref(kGame, record.dump());
    const std::string ace = "Poker_" + std::to_string(SlotOf(record, 0));
    // The ace goes up and the two starts to flip; the turn comes mid-flip.
    // Then a new game, turned back in the middle of its deal.
    ASSERT_EQ(run.Run("wait 1\ntap " + ace +
                          "\nresize 1024 768\nwait 1\ntap new_button\nwait 0.6\n"
                          "tap Random_Game_Btn\nwait 0.3\nresize 768 1024\nwait 3\ntap Stack_5\nwait 1\nquit\n",
                      {"--size", "768x1024"}),
              0)
        << run.Log();
    auto after = run.Record(kGame);
    ASSERT_TRUE(after);
    EXPECT_GE((*after)["gameStepNumber"].get<int>(), 1) << "the new table took no draw";
}

} // namespace
