// The command line and the script driver, as a tester drives them.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

// Starts the built game with short scripts and judges it by its exit code, its log and what it
// leaves in the data folder. The codes told apart are 0 for a clean quit, 1 for a failed start, 2
// for a script that cannot go on and 3 for a data folder already in use. The two-game test keeps
// one process alive in the background and must kill it before the same folder can serve another
// run.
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
    // A plain file stands where a parent folder is needed, so "plain-file/sub" can never be
    // created.
    run.WriteFile("plain-file", "x");
    EXPECT_EQ(run.Run("quit\n", {"--data-dir", run.PathOf("plain-file/sub")}), 1);
    EXPECT_NE(run.Log().find("solitaire:"), std::string::npos) << run.Log();
}

// Every file of a data folder with its size and time of change, but the run's own log and screenshots.
std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>>
FolderState(const std::filesystem::path& dir)
{
    std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> state;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename() != "log.txt" && entry.path().extension() != ".png")
            state[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return state;
}

TEST(AppShellScenario, ASecondGameOnTheSameDataFolderSaysSoAndLeavesItAlone)
{
    GameRun first;
    first.WriteFile("files/tutorial_levels.csv", DealLine({{51, 0}}) + "\n");
    // The long last wait keeps this process holding the folder. The screenshot before it is the
    // sign that start-up is over.
    ASSERT_TRUE(first.Start("wait 2.5\nscreenshot up.png\nwait 600\n", {"--realtime"}));
    bool up = first.WaitFor([&] { return std::filesystem::exists(first.PathOf("up.png")); }, 30);
    // The kill has to come before the assertion, which leaves the test at once when it fails.
    if (!up)
        first.Kill();
    ASSERT_TRUE(up) << first.Log();
    auto before = FolderState(first.DataDir());

    // A move and the quit that saves it, were it let in.
    GameRun second;
    int code = second.Run("wait 2.5\ntap Poker_51\nwait 0.5\nquit\n", {"--data-dir", first.DataDir().string()});
    auto after = FolderState(first.DataDir());
    // Killed only after the second snapshot, so nothing the kill causes can enter the comparison.
    first.Kill();
    EXPECT_EQ(code, 3) << second.Log();
    EXPECT_NE(second.Log().find("already running"), std::string::npos) << second.Log();
    for (auto& [path, was] : after)
        EXPECT_TRUE(before.count(path) && before[path] == was) << path << ": written by the second game";
    EXPECT_EQ(after.size(), before.size());
    auto record = first.Record("_SOLITAIRE_GAME_DATA_2");
    // No record at all is accepted as well: the first game may not have saved yet.
    EXPECT_TRUE(!record || record->value("recordStep", nlohmann::json::array()).empty());

    // The kill let the folder go.
    EXPECT_EQ(first.Run("wait 1\nquit\n"), 0) << first.Log();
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
    // 24 rows of 14 samples make 336 points, of which more than 100 must differ from the corner.
    for (int y = 0; y < 960; y += 40)
        for (int x = 0; x < 540; x += 40) {
            auto p = portrait->GetPixel(x, y);
            differing += p.r != corner.r || p.g != corner.g || p.b != corner.b;
        }
    EXPECT_GT(differing, 100);
}
