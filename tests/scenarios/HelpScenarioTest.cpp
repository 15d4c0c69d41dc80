// The help pages through the real binary: paging with previous, next and the
// dots, the last page's button closing the popups beneath, and the tutorial
// offered after a deal once a run until its showings are used up.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";

bool Interactable(const ScreenDump& screen, const std::string& name)
{
    const nlohmann::json* object = screen.Find(name);
    return object && object->value("interactable", false);
}

// The page shown: the one illustration and the one lit dot, or -1 when they disagree.
int ShownPage(const ScreenDump& screen)
{
    int page = -1;
    for (int i = 0; i < 6; ++i) {
        bool picture = screen.Shows("help_image_" + std::to_string(i + 1));
        bool lit = screen.Shows("point_" + std::to_string(i) + "/_light");
        bool plain = screen.Shows("point_" + std::to_string(i) + "/_default");
        if (picture != lit || lit == plain)
            return -1;
        if (picture) {
            if (page != -1)
                return -1;
            page = i;
        }
    }
    return page;
}

} // namespace

TEST(HelpScenario, PagesStepBothWaysAndTheLastPagesButtonClosesTheSettingsBeneath)
{
    GameRun run;
    std::string script =
        "wait 3\ntap set_button\nwait 0.5\ntap Help_Btn\nwait 0.5\ndump p0.json\nscreenshot help_1.png\n"
        "tap left_button\nwait 0.3\ndump p0_again.json\n";
    for (int page = 1; page < 6; ++page)
        script += "tap right_button\nwait 0.3\ndump p" + std::to_string(page) + ".json\nscreenshot help_" +
                  std::to_string(page + 1) + ".png\n";
    script += "tap left_button\nwait 0.3\ndump back.json\ntap right_button\nwait 0.3\ntap right_button\nwait 1\n"
              "dump closed.json\nquit\n";
    ASSERT_EQ(run.Run(script), 0) << run.Log();

    ScreenDump first = ScreenDump::Read(run.PathOf("p0.json"));
    ASSERT_TRUE(first.Shows("Help_Part_Pop")) << run.Log();
    EXPECT_EQ(ShownPage(first), 0);
    EXPECT_FALSE(Interactable(first, "left_button"));
    EXPECT_EQ(first.Text("right__button_text"), "Next");
    EXPECT_EQ(first.Text("content_text").rfind("Drag or tap a card", 0), 0u) << first.Text("content_text");
    EXPECT_EQ(ShownPage(ScreenDump::Read(run.PathOf("p0_again.json"))), 0) << "previous on the first page stays";

    std::string seen;
    for (int page = 1; page < 6; ++page) {
        SCOPED_TRACE(page);
        ScreenDump shown = ScreenDump::Read(run.PathOf("p" + std::to_string(page) + ".json"));
        EXPECT_EQ(ShownPage(shown), page);
        EXPECT_TRUE(Interactable(shown, "left_button"));
        EXPECT_EQ(shown.Text("right__button_text"), page == 5 ? "Let's Play!" : "Next");
        EXPECT_EQ(seen.find(shown.Text("content_text")), std::string::npos) << "each page has its own tip";
        seen += shown.Text("content_text") + "\n";
    }
    ScreenDump back = ScreenDump::Read(run.PathOf("back.json"));
    EXPECT_EQ(ShownPage(back), 4);
    EXPECT_EQ(back.Text("right__button_text"), "Next");

    ScreenDump closed = ScreenDump::Read(run.PathOf("closed.json"));
    EXPECT_FALSE(closed.Shows("Help_Part_Pop"));
    EXPECT_FALSE(closed.Shows("SetPopup")) << "the start-playing button closes the popups beneath too";
    EXPECT_TRUE(closed.Shows("Poker_51"));
}

TEST(HelpScenario, TheTutorialComesAfterTheFirstDealOfARunUntilFiveShowingsAreUsedTheSettingsOnesIncluded)
{
    GameRun run;
    run.tutorial = true;
    // First run: the tutorial after the deal, none after a second deal, one more showing from the settings.
    ASSERT_EQ(run.Run("wait 3\ndump dealt.json\ntap Close_Btn\nwait 0.5\ntap new_button\nwait 0.5\n"
                      "tap Random_Game_Btn\nwait 3\ndump second_deal.json\ntap set_button\nwait 0.5\ntap Help_Btn\n"
                      "wait 0.5\ndump from_settings.json\nquit\n"),
              0)
        << run.Log();
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("dealt.json")).Shows("Help_Part_Pop")) << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("second_deal.json")).Shows("Help_Part_Pop"));
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("from_settings.json")).Shows("Help_Part_Pop"));
    EXPECT_EQ(run.Record(kGame).value()["is_tip_help_count"], 3);

    // A restored table is no deal. Three more runs' deals show it and use the
    // rest; the run after that deals without it.
    for (int restart = 1; restart <= 4; ++restart) {
        SCOPED_TRACE(restart);
        ASSERT_EQ(run.Run("wait 2\ndump restored.json\ntap new_button\nwait 0.5\ntap Random_Game_Btn\nwait 3\n"
                          "dump dealt.json\nquit\n"),
                  0)
            << run.Log();
        EXPECT_FALSE(ScreenDump::Read(run.PathOf("restored.json")).Shows("Help_Part_Pop"));
        EXPECT_EQ(ScreenDump::Read(run.PathOf("dealt.json")).Shows("Help_Part_Pop"), restart <= 3);
        EXPECT_EQ(run.Record(kGame).value()["is_tip_help_count"], restart <= 3 ? 3 - restart : 0);
    }
}
