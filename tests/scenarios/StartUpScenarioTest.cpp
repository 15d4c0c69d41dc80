// Start-up as the player sees it: the loading screen fills its bar while the
// content loads and is gone once the table shows; the theme bundle follows
// the player, the remote setting and the screen's shape.
#include "GameRun.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(run.Run("wait 0.5\nscreenshot early.png\nwait 2.5\nscreenshot later.png\nwait 5\nscreenshot table.png\nquit\n"), 0)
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
        const char* remote; // remote_config.json, or nullptr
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
        if (c.remote)
            run.WriteFile("remote_config.json", c.remote);
        ASSERT_EQ(run.Run("wait 1\nquit\n", {"--size", c.size}), 0) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), std::string("[Assetbundle] ") + c.bundle + " opened"), 1) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), "assetbundle opened"), 3) << run.Log();
    }
}

TEST(StartUpScenario, TheFirstLaunchIsLoggedAsAnInstallOnce)
{
    GameRun run;
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics] install_player"), 1) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics] realtime_start"), 1) << run.Log();
    ASSERT_EQ(run.Run("wait 3\nquit\n"), 0) << run.Log();
    EXPECT_EQ(Occurrences(run.Log(), "[Analytics] install_player"), 0) << run.Log();
}
