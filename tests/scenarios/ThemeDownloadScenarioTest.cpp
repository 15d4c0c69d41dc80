// The game against the project's content server: the themes it does not ship
// arrive in the background after the table opens, a downloaded table
// background shows once chosen, and a picker tile waits for its download.
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

const fs::path kServerContent = fs::path(SOLITAIRE_EXE).parent_path() / "server-content";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ThemeDownloadScenario, UnshippedThemesArriveAfterStartAndADownloadedBackgroundShows)
{
    if (!fs::exists(kServerContent / "themeConfig.json"))
        GTEST_SKIP() << "no theme art at " << kServerContent << " (build the theme_catalogue target)";
    GameRun run;
    ContentServerProcess server(kServerContent, run.DataDir());
    ASSERT_TRUE(server.Running());

    const fs::path files = run.DataDir() / "files";
    const std::vector<std::string> expected = {"themeConfig.json",
                                               "theme/background/walnut.jpg",
                                               "theme/background/walnut_small.jpg",
                                               "theme/background/mosaic_small.png",
                                               "theme/cardbackground/tartan.png",
                                               "theme/cardfront/four_colour.json",
                                               "theme/background/aurora.jpg"};
    auto arrived = [&] {
        return std::all_of(expected.begin(), expected.end(),
                           [&](const std::string& name) { return fs::exists(files / name); });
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

TEST(ThemeDownloadScenario, ADownloadedBackTileWaitsForItsPictureAndTakesTapsOnlyOnceItHasArrived)
{
    if (!fs::exists(kServerContent / "themeConfig.json"))
        GTEST_SKIP() << "no theme art at " << kServerContent << " (build the theme_catalogue target)";
    GameRun run;
    // The server's catalogue is already here; tartan, the sixth back, is not.
    run.WriteFile("files/themeConfig.json", ReadAll(kServerContent / "themeConfig.json"));
    const std::string open = "wait 3\ntap set_button\nwait 0.5\ntap Theme_Btn\nwait 2\n";
    const std::string tile = "Card_Bg_Content/tile_5";
    {
        // Its address is asked for and never answered.
        ContentServerProcess server(kServerContent, run.DataDir(),
                                    {"--hang", "always", "--only", "theme/cardbackground/tartan"});
        ASSERT_TRUE(server.Running());
        ASSERT_EQ(run.Run(open + "dump waiting.json\nscreenshot waiting.png\ntap " + tile +
                              "\nwait 0.5\ndump tapped.json\nwait 4\nquit\n",
                          {"--realtime", "--content-server", server.Base()}),
                  0)
            << run.Log();
        ScreenDump waiting = ScreenDump::Read(run.PathOf("waiting.json"));
        ASSERT_TRUE(waiting.Shows(tile)) << run.Log();
        EXPECT_TRUE(waiting.Shows(tile + "/Loading_image"));
        EXPECT_FALSE(waiting.Shows("Card_Bg_Content/tile_0/Loading_image")) << "a shipped back shows at once";
        ScreenDump tapped = ScreenDump::Read(run.PathOf("tapped.json"));
        EXPECT_TRUE(tapped.Shows(tile + "/Loading_image"));
        EXPECT_FALSE(tapped.Shows(tile + "/Select_image"));
        EXPECT_TRUE(tapped.Shows("Card_Bg_Content/tile_0/Select_image"));
        EXPECT_EQ(run.Record("_SOLITAIRE_GAME_DATA_2").value()["card_background_index"], 0);
        // Slow builds reach it late in the queue of unshipped themes, but within the run.
        bool asked = false;
        for (const auto& seen : server.Seen("address"))
            asked = asked || (seen["path"] == "theme/cardbackground/tartan.png" && seen["answer"] == "hang");
        EXPECT_TRUE(asked);
    }
    // A scratch folder of its own, so that the port it prints is not read from the first one's.
    fs::create_directories(run.DataDir() / "second-server");
    ContentServerProcess server(kServerContent, run.DataDir() / "second-server");
    ASSERT_TRUE(server.Running());
    // The other unshipped themes queue before it: give the transfers their time.
    ASSERT_EQ(run.Run(open + "wait 3\nscreenshot arrived.png\ndump arrived.json\ntap " + tile +
                          "\nwait 0.5\ndump chosen.json\nquit\n",
                      {"--realtime", "--content-server", server.Base()}),
              0)
        << run.Log();
    ScreenDump arrived = ScreenDump::Read(run.PathOf("arrived.json"));
    EXPECT_FALSE(arrived.Shows(tile + "/Loading_image")) << run.Log();
    ScreenDump chosen = ScreenDump::Read(run.PathOf("chosen.json"));
    EXPECT_TRUE(chosen.Shows(tile + "/Select_image"));
    EXPECT_EQ(chosen.Sprite("Stack_5/Poker_0/background_image"), "theme/cardbackground/tartan.png");
    EXPECT_EQ(run.Record("_SOLITAIRE_GAME_DATA_2").value()["card_background_index"], 5);
}

} // namespace
