// Start-up as the player sees it: the loading screen fills its bar while the
// content loads and is gone once the table shows; the theme bundle follows
// the player, the remote setting and the screen's shape.
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Pixels of the bar's amber along the bar's middle row (a 540x960 window).
int AmberAlongTheBar(const engine::ImageData& picture)
{
    int amber = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        auto p = picture.GetPixel(x, 747);
        if (p.r > 220 && p.g > 160 && p.g < 220 && p.b < 110)
            ++amber;
    }
    return amber;
}

} // namespace

TEST(StartUpScenario, TheLoadingBarGrowsWhileContentLoadsAndIsGoneWhenTheTableShows)
{
    GameRun run;
    // Each loading step waits a second, so the screen can be caught twice.
    run.SetPref("debug_slow_start", "1");
    ASSERT_EQ(
        run.Run("wait 0.5\nscreenshot early.png\nwait 2.5\nscreenshot later.png\nwait 5\nscreenshot table.png\nquit\n"),
        0)
        << run.Log();
    auto early = run.Picture("early.png"), later = run.Picture("later.png"), table = run.Picture("table.png");
    ASSERT_TRUE(early && later && table);
    EXPECT_GT(AmberAlongTheBar(*early), 5);
    EXPECT_GT(AmberAlongTheBar(*later), AmberAlongTheBar(*early) + 40);
    EXPECT_EQ(AmberAlongTheBar(*table), 0);
    EXPECT_EQ(Occurrences(run.Log(), "table screen Vertical/PlayScene"), 1) << run.Log();
}

TEST(StartUpScenario, TheThemeBundleFollowsThePlayerTheRemoteSettingAndTheScreen)
{
    struct Case {
        const char* size;
        const char* remote; // the content server's remote-config document, or nullptr
        const char* bundle;
    };
    const Case cases[] = {
        {"540x960", R"({"game_theme_2026": 1})", "classic_2026.assetbundle"},
        {"540x960", R"({"game_theme_2026": "2"})", "classic_2026.assetbundle"},
        {"540x960", R"({"game_theme_2026": 0})", "classic.assetbundle"},
        {"540x960", nullptr, "classic.assetbundle"},
        // Where landscape is offered the classic theme is always taken.
        {"768x1024", R"({"game_theme_2026": 1})", "classic.assetbundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + (c.remote ? c.remote : "no remote settings"));
        GameRun run;
        std::vector<std::string> args = {"--size", c.size};
        std::unique_ptr<ContentServerProcess> server;
        if (c.remote) {
            run.WriteFile("remote_config.json", c.remote);
            server = std::make_unique<ContentServerProcess>(
                run.DataDir(), run.DataDir(),
                std::vector<std::string>{"--remote-config", run.PathOf("remote_config.json")});
            ASSERT_TRUE(server->Running());
            // Start-up pauses, on the wall clock, so the fetch has answered before the theme is chosen.
            run.SetPref("debug_slow_start", "0.5");
            args.insert(args.end(), {"--realtime", "--content-server", server->Base()});
        }
        ASSERT_EQ(run.Run(c.remote ? "wait 3\nquit\n" : "wait 1\nquit\n", args), 0) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), std::string("[Assetbundle] ") + c.bundle + " opened"), 1) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), "assetbundle opened"), 3) << run.Log();
    }
}

TEST(StartUpScenario, TheFirstLaunchIsLoggedAsAnInstallOnce)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics][LogEvent]</color> install_player"), 1) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics][LogEvent]</color> realtime_start"), 1) << run.Log();
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics][LogEvent]</color> install_player"), 0) << run.Log();
}

namespace {

// The shipped content with a plain settings popup added to the packaged resources.
std::filesystem::path ContentWithASettingsPopup(const GameRun& run)
{
    namespace fs = std::filesystem;
    fs::path built = fs::path(SOLITAIRE_EXE).parent_path() / "content";
    fs::path copy = run.PathOf("content-with-popup");
    fs::create_directories(copy);
    for (const char* part : {"files", "resources"})
        fs::copy(built / part, copy / part, fs::copy_options::recursive);
    const char* popup = R"({"name": "SetPopup",
        "components": [{"component": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
        "children": [{"name": "panel", "rect": {"anchor": [0.5, 0.5], "size": [800, 600]},
                      "components": [{"component": "Image", "color": "#f4efe2"}]}]})";
    for (const char* folder : {"Vertical", "Horizontal"}) {
        fs::create_directories(copy / "resources/templates" / folder);
        std::ofstream(copy / "resources/templates" / folder / "SetPopup.json") << popup;
    }
    return copy;
}

} // namespace

TEST(StartUpScenario, ATabletDoesNotTurnUnderAPopupAndTurnsOnceItCloses)
{
    for (bool closeThePopup : {false, true}) {
        SCOPED_TRACE(closeThePopup ? "popup closed by the back key" : "popup left open");
        GameRun run;
        std::string content = ContentWithASettingsPopup(run).string();
        std::string script = "wait 3\ntap set_button\nwait 0.5\nresize 1024 768\nwait 1.5\n";
        if (closeThePopup)
            script += "key back\nwait 1\n";
        ASSERT_EQ(run.Run(script + "quit\n", {"--size", "768x1024", "--content", content}), 0) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), "table screen Vertical/PlayScene"), 1) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), "table screen Horizontal_4_3/PlayScene"), closeThePopup ? 1 : 0) << run.Log();
    }
}
