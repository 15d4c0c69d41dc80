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
