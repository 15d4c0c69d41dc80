// The command line and the script driver, as a tester drives them.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(AppShellScenario, AnUnknownCommandStopsTheRunNamingItsLine)
{
    GameRun run;
    EXPECT_EQ(run.Run("wait 0.1\n# a comment\nfly away\nquit\n"), 2);
    EXPECT_NE(run.Log().find("script.txt:3: unknown command \"fly\""), std::string::npos) << run.Log();
}

TEST(AppShellScenario, APathThatNamesNothingStopsTheRun)
{
    GameRun run;
    EXPECT_EQ(run.Run("wait 2\ntap no_such_button\n"), 2);
    EXPECT_NE(run.Log().find(":2: \"no_such_button\" names nothing"), std::string::npos) << run.Log();
}

TEST(AppShellScenario, ADataFolderThatCannotBeMadeIsAClearErrorAtStart)
{
    GameRun run;
    run.WriteFile("plain-file", "x");
    EXPECT_EQ(run.Run("quit\n", {"--data-dir", run.PathOf("plain-file/sub")}), 1);
    EXPECT_NE(run.Log().find("solitaire:"), std::string::npos) << run.Log();
}

TEST(AppShellScenario, ADamagedStoreIsMovedAsideAndTheGameStarts)
{
    GameRun run;
    run.WriteFile("prefs.sqlite3", "this is not a database at all, only text");
    EXPECT_EQ(run.Run("wait 2.5\nquit\n"), 0) << run.Log();
    bool movedAside = false;
    for (auto& entry : std::filesystem::directory_iterator(run.DataDir()))
        movedAside |= entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
    EXPECT_TRUE(run.Record("_SOLITAIRE_GAME_DATA_2").has_value());
}

TEST(AppShellScenario, ScreenshotsAreWrittenAndShowTheScreen)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 2.5\nscreenshot shot.png\nresize 960 540\nscreenshot wide.png\nquit\n"), 0) << run.Log();
    auto portrait = run.Picture("shot.png");
    auto landscape = run.Picture("wide.png");
    ASSERT_TRUE(portrait && landscape);
    EXPECT_EQ(portrait->Width(), 540);
    EXPECT_EQ(portrait->Height(), 960);
    EXPECT_EQ(landscape->Width(), 960);
    EXPECT_EQ(landscape->Height(), 540);
    // Not a blank picture: the table has many colours.
    auto corner = portrait->GetPixel(5, 5);
    int differing = 0;
    for (int y = 0; y < 960; y += 40)
        for (int x = 0; x < 540; x += 40) {
            auto p = portrait->GetPixel(x, y);
            differing += p.r != corner.r || p.g != corner.g || p.b != corner.b;
        }
    EXPECT_GT(differing, 100);
}
