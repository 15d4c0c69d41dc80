// The game against the project's content server: the themes it does not ship
// arrive in the background after the table opens, and a downloaded table
// background shows once chosen.
#include "GameRun.h"
#include "../game/ContentServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

const fs::path kServerContent = fs::path(SOLITAIRE_EXE).parent_path() / "server-content";

TEST(ThemeDownloadScenario, UnshippedThemesArriveAfterStartAndADownloadedBackgroundShows)
{
    if (!fs::exists(kServerContent / "themeConfig.json"))
        GTEST_SKIP() << "no theme art at " << kServerContent << " (build the theme_catalogue target)";
    GameRun run;
    ContentServerProcess server(kServerContent, run.DataDir());
    ASSERT_TRUE(server.Running());

    const fs::path files = run.DataDir() / "files";
    const std::vector<std::string> expected = {"themeConfig.json", "theme/background/walnut.jpg",
                                               "theme/background/walnut_small.jpg", "theme/background/mosaic_small.png",
                                               "theme/cardbackground/tartan.png", "theme/cardfront/four_colour.json",
                                               "theme/background/aurora.jpg"};
    auto arrived = [&] {
        return std::all_of(expected.begin(), expected.end(), [&](const std::string& name) { return fs::exists(files / name); });
    };
    // Real time, so the loopback transfers have the wall-clock time they need;
    // the game is stopped once everything has arrived.
    ASSERT_TRUE(run.Start("wait 120\nquit\n", {"--realtime", "--content-server", server.Base()}));
    const bool all = run.WaitFor(arrived, 90);
    run.Kill();
    for (const std::string& name : expected)
        EXPECT_TRUE(fs::exists(files / name)) << name;
    ASSERT_TRUE(all) << run.Log();
    // Shipped files are not fetched again.
    for (const auto& seen : server.Seen("address"))
        EXPECT_NE(seen["path"], "theme/background/felt.jpg");

    // Walnut is the third table background; the next start shows it without the server.
    run.SetPref("_SOLITAIRE_GAME_DATA_2", R"({"desktop_background_index": 2})");
    ASSERT_EQ(run.Run("wait 1\nscreenshot walnut.png\nquit\n"), 0) << run.Log();
    auto picture = run.Picture("walnut.png");
    ASSERT_TRUE(picture);
    // Below the tableau: wood, warm and dark, not the shipped green felt.
    auto p = picture->GetPixel(picture->Width() / 2, picture->Height() * 3 / 4);
    EXPECT_GT(p.r, p.g) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    EXPECT_GT(p.g, p.b) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    EXPECT_LT(p.r, 140);
}

} // namespace
