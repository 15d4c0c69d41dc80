// The script driver's robot commands: `try tap` passes over what is not on
// screen, and `play` clears a popup before it plays and then moves cards.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomPlayScenario, TryTapSkipsWhatIsNotThereAndTapsWhatIs)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\ntry tap No_Such_Button\ntry tap new_button\nwait 0.6\ndump menu.json\nquit\n"), 0)
        << run.Log();
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("menu.json")).Shows("NewGamePopup"));
}

TEST(RandomPlayScenario, PlayClosesAPopupThenMovesCards)
{
    GameRun run;
    std::string script = "wait 3\ntap set_button\nwait 0.6\n";
    for (int i = 0; i < 4; ++i)
        script += "play " + std::to_string(i) + "\n";
    script += "dump closed.json\n";
    for (int i = 0; i < 20; ++i)
        script += "play " + std::to_string(100 + i) + "\n";
    script += "quit\n";
    ASSERT_EQ(run.Run(script), 0) << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("closed.json")).Shows("SetPopup"));
    auto game = run.Record("_SOLITAIRE_GAME_DATA_2");
    ASSERT_TRUE(game);
    EXPECT_GE((*game)["gameStepNumber"].get<int>(), 10);
}

TEST(RandomPlayScenario, PlayWantsASeed)
{
    GameRun run;
    EXPECT_EQ(run.Run("wait 3\nplay\nquit\n"), 2);
    EXPECT_NE(run.Log().find("usage: play SEED"), std::string::npos) << run.Log();
}

} // namespace
