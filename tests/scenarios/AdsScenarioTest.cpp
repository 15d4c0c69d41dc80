// The ad policy in the running game against the stand-in ads service, with
// the remote settings served by the project's content server.
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The preference that holds the game's record; tests seed it before a run and read it back
// afterwards.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A player with wins and games behind them.
void ReturningPlayer(GameRun& run) { run.SetPref(kGame, R"({"WinCount": 4, "PlayCount": 3, "BannerTicks": 0})"); }

// Runs the script in real time against a content server handing out `remote`.
int RunServed(GameRun& run, const std::string& remote, const std::string& script, std::vector<std::string> args,
              std::unique_ptr<ContentServerProcess>& server)
{
    // Written before the server starts, because the server is given the path of this file.
    run.WriteFile("remote_config.json", remote);
    // The server goes into the caller's pointer, so it is still there when the run is over. The
    // tests declare that pointer after their GameRun, and it is therefore destroyed first.
    server = std::make_unique<ContentServerProcess>(
        run.DataDir(), run.DataDir(), std::vector<std::string>{"--remote-config", run.PathOf("remote_config.json")});
    // Callers compare the result with 0, so a server that did not start fails the test before the
    // game is launched.
    if (!server->Running())
        return -1;
    // No app-open ad at the start, which would cover the table the script drives.
    args.insert(args.end(), {"--realtime", "--content-server", server->Base(), "--ads-fill", "appopen=0"});
    // The arguments added above follow the caller's own, so appopen=0 comes after a general
    // "all=1".
    return run.Run(script, args);
}

// Opens the new-game menu and deals a random game, then looks at the screens.
constexpr const char* kDealAndLook = "wait 2.5\ntap new_button\nwait 0.4\ntap Random_Game_Btn\nwait 0.1\n"
                                     "dump asked.json\nwait 1.2\ndump later.json\nscreenshot later.png\nwait 1\nquit\n";

TEST(AdsScenario, ANewGameShowsAnInterstitialOnlyWhenTheRemoteRulesAllowIt)
{
    struct Case {
        const char* remote;
        bool interstitial;
    };
    // The player has 4 wins. A threshold of 3 is met and one of 5 is not. In the last case the
    // threshold of 0 is met, so the interval of 600 is what holds the ad back.
    const Case cases[] = {
        {R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 3})", true},
        {R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 5})", false},
        {R"({"interstitialAdIntervals": 600, "interstitialAdWithWinNumber": 0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        GameRun run;
        ReturningPlayer(run);
        std::unique_ptr<ContentServerProcess> server;
        // The ad takes 0.5 s to load. The first dump comes 0.1 s after the tap, while the loading
        // overlay is up, and the second 1.2 s later, when the ad itself covers the screen.
        ASSERT_EQ(RunServed(run, c.remote, kDealAndLook,
                            {"--ads-fill", "all=1", "--ads-delay", "interstitial=0.5", "--ads-fill", "banner=0"},
                            server),
                  0)
            << run.Log();
        ScreenDump asked = ScreenDump::Read(run.PathOf("asked.json"));
        ScreenDump later = ScreenDump::Read(run.PathOf("later.json"));
        EXPECT_EQ(asked.Shows("loading_interstitial_scene"), c.interstitial);
        EXPECT_EQ(later.Shows("standin_fullscreen_ad"), c.interstitial);
        // The new game is dealt once either way: at once, or when the ad reports its close.
        EXPECT_EQ(Occurrences(run.Log(), "[LogEvent]</color> play_solitaire"), 1) << run.Log();
        // The record started at 3 games, so 4 means that the new game was counted once.
        EXPECT_EQ(run.Record(kGame).value()["PlayCount"], 4);
    }
}

TEST(AdsScenario, AWinShowsItsPopupAfterTheInterstitialOnlyWhenTheRemoteRulesAllowIt)
{
    struct Case {
        const char* remote;
        bool interstitial;
    };
    // The record holds 3 wins and the one made here is the fourth. A threshold of 4 is therefore
    // met only if the new win is counted before the rule is asked.
    const Case cases[] = {
        {R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 4})", true},
        {R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 10})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        GameRun run;
        auto record = TableRecord(OneCardFromAWin(), {{"WinCount", 3}, {"PlayCount", 3}, {"gameStepNumber", 30}});
        run.SetPref(kGame, record.dump());
        std::unique_ptr<ContentServerProcess> server;
        // Tapping card 12 finishes the game. The table's objects are named by slot and not by
        // card, so the slot is looked up in the record.
        const std::string script = "wait 2.5\ntap Poker_" + std::to_string(SlotOf(record, 12)) +
                                   "\nwait 1.6\ndump during.json\nwait 2.5\ndump after.json\nquit\n";
        ASSERT_EQ(
            RunServed(run, c.remote, script,
                      {"--ads-fill", "interstitial=1", "--ads-delay", "interstitial=0.3", "--ads-fill", "banner=0"},
                      server),
            0)
            << run.Log();
        ScreenDump during = ScreenDump::Read(run.PathOf("during.json"));
        // Either screen counts, because the dump may fall before or after the change from the
        // loading overlay to the ad.
        EXPECT_EQ(during.Shows("standin_fullscreen_ad") || during.Shows("loading_interstitial_scene"), c.interstitial);
        // With an ad the popup opens behind it once the ad reports its close (1 s after it appeared at the latest).
        if (!c.interstitial) {
            EXPECT_TRUE(during.Shows("GameWinPopup"));
        }
        // By this second dump the popup must be there in both cases, with the ad gone or without
        // one.
        EXPECT_TRUE(ScreenDump::Read(run.PathOf("after.json")).Shows("GameWinPopup"));
        EXPECT_EQ(run.Record(kGame).value()["WinCount"], 4);
    }
}

TEST(AdsScenario, ALoadThatFailsKeepsTheOverlayTwoSecondsHoldingBackKeyAndTurnsThenDealsOnce)
{
    GameRun run;
    ReturningPlayer(run);
    std::unique_ptr<ContentServerProcess> server;
    // A tablet, so that a wider window would turn the table.
    const std::string script =
        "wait 2.5\ntap new_button\nwait 0.4\ntap Random_Game_Btn\nwait 0.2\n"
        "key back\nresize 1024 768\nwait 1.2\ndump during.json\n"
        "wait 1.5\ndump after.json\nwait 1.5\nkey back\nwait 0.2\ndialog cancel\nwait 0.3\nquit\n";
    // The fill of 0 makes the load fail after 0.3 s. Counted from the tap that deals, during.json
    // is taken at about 1.4 s and after.json at about 2.9 s, on either side of the two seconds the
    // overlay stays.
    ASSERT_EQ(RunServed(run, R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 1})", script,
                        {"--size", "768x1024", "--ads-fill", "interstitial=0", "--ads-delay", "interstitial=0.3",
                         "--ads-fill", "banner=0"},
                        server),
              0)
        << run.Log();
    ScreenDump during = ScreenDump::Read(run.PathOf("during.json"));
    EXPECT_TRUE(during.Shows("loading_interstitial_scene"));
    EXPECT_FALSE(during.Shows("root_background/button_skip")) << "the skip button waits 3 s";
    // The overlay must have gone by itself, as the script taps nothing to close it.
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("after.json")).Shows("loading_interstitial_scene"));
    EXPECT_EQ(Occurrences(run.Log(), "[LogEvent]</color> play_solitaire"), 1) << run.Log();
    // The back key during the overlay asked nothing; the one after it asked once. The
    // turn held during the overlay came once it had gone.
    EXPECT_EQ(Occurrences(run.Log(), "[Device] alert"), 1) << run.Log();
    const size_t dealt = run.Log().find("play_solitaire");
    const size_t turned = run.Log().find("table screen Horizontal_4_3/PlayScene");
    // Must stop the test here: npos is the largest size_t, so a turn missing from the log would
    // pass the comparison below.
    ASSERT_NE(turned, std::string::npos) << run.Log();
    EXPECT_GT(turned, dealt);
}

TEST(AdsScenario, TheSkipButtonShowsAfterTheRemoteDelayAndDealsOnce)
{
    GameRun run;
    ReturningPlayer(run);
    std::unique_ptr<ContentServerProcess> server;
    // The remote delay is 2 s. The dumps come 1.8 s and 2.2 s after the tap that deals, just
    // before and just after the button is due. The last wait of 3 s gives a second deal time to
    // reach the log if one were started.
    const std::string script = "wait 2.5\ntap new_button\nwait 0.4\ntap Random_Game_Btn\nwait 1.8\ndump early.json\n"
                               "wait 0.4\ndump skip.json\nscreenshot overlay.png\ntap button_skip\nwait 0.3\n"
                               "dump after.json\nwait 3\nquit\n";
    // A load of 30 s outlasts the script, so the overlay can end by the skip button but not by the
    // ad arriving. The remote value is sent as the text "2" and not as a number.
    ASSERT_EQ(RunServed(run, R"({"interstitialAdIntervals": 0, "interstitialAdWithLoading": "2"})", script,
                        {"--ads-fill", "interstitial=1", "--ads-delay", "interstitial=30", "--ads-fill", "banner=0"},
                        server),
              0)
        << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("early.json")).Shows("root_background/button_skip"));
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("skip.json")).Shows("root_background/button_skip"));
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    // Skipping must remove the overlay without bringing up an ad in its place.
    EXPECT_FALSE(after.Shows("loading_interstitial_scene"));
    EXPECT_FALSE(after.Shows("standin_fullscreen_ad"));
    EXPECT_EQ(Occurrences(run.Log(), "[LogEvent]</color> play_solitaire"), 1) << run.Log();
}

TEST(AdsScenario, TheConsentFormShowsOnlyWhereRequiredAndTheChoiceIsKept)
{
    GameRun run;
    // The privacy link is tapped before consent is given, so opening it must leave the form in
    // place for the second tap.
    ASSERT_EQ(run.Run("wait 3\nscreenshot consent.png\ndump consent.json\ntap privacy_policy_button\nwait 0.2\n"
                      "tap consent_button\nwait 0.5\n"
                      "dump after.json\nquit\n",
                      {"--consent-required", "yes"}),
              0)
        << run.Log();
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("consent.json")).Shows("standin_consent_form"));
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("after.json")).Shows("standin_consent_form"));
    // The choice is stored as a preference, which is what the second start on the same GameRun
    // finds.
    EXPECT_EQ(run.Pref("standin_ads_consent"), "granted");
    EXPECT_EQ(Occurrences(run.Log(), "[Ads] opening https://vellumtide.example.com/privacy in the browser"), 1)
        << run.Log();
    // Asked once: the next start goes straight on.
    ASSERT_EQ(run.Run("wait 3\ndump again.json\nquit\n", {"--consent-required", "yes"}), 0) << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("again.json")).Shows("standin_consent_form"));
    // A separate run has no stored choice, so the form is missing here because it is not required.
    // Ads are filled to show that they do not bring it up either.
    GameRun elsewhere;
    ASSERT_EQ(elsewhere.Run("wait 3\ndump none.json\nquit\n", {"--ads-fill", "all=1"}), 0) << elsewhere.Log();
    EXPECT_FALSE(ScreenDump::Read(elsewhere.PathOf("none.json")).Shows("standin_consent_form"));
}

// Plays 25 stock taps and reads the event log back: a player with 2 games has the moves logged,
// one with 4 has none.
TEST(AdsScenario, TheEventLogTellsTheMovesOfTheFirstGames)
{
    struct Case {
        int playCount;
        bool logged;
    };
    for (Case c : {Case{2, true}, Case{4, false}}) {
        GameRun run;
        run.SetPref(kGame, R"({"PlayCount": )" + std::to_string(c.playCount) + "}");
        std::string script = "wait 3\n";
        for (int i = 0; i < 25; ++i)
            script += "tap reFlop_Button\nwait 0.3\n";
        ASSERT_EQ(run.Run(script + "quit\n"), 0) << run.Log();
        std::ifstream in(run.PathOf("files/analytics/events.jsonl"));
        std::vector<nlohmann::json> steps;
        std::vector<std::string> names;
        // The log holds one JSON object to a line, so each line is parsed by itself.
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            names.push_back(event["name"]);
            if (event["name"] == "GameStep")
                steps.push_back(event["parameters"]);
        }
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "realtime_start");
        // Read back from the record after the run, so the expected level follows whatever the game
        // stored and not the seeded number.
        const int level = run.Record(kGame).value()["PlayCount"];
        if (!c.logged) {
            EXPECT_TRUE(steps.empty());
            continue;
        }
        // Stops here if there are too few events, since the checks below index up to steps[19].
        ASSERT_GE(steps.size(), 20u);
        // Moves 1 to 19 are logged one by one, so steps[i] carries the value i + 1.
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(steps[i], (nlohmann::json{{"value", i + 1}, {"level", level}})) << i;
        EXPECT_EQ(steps[19]["value"], 20);
        // After move 20 just the tens may follow: a value of 21 would fail here, 30 would pass.
        for (size_t i = 20; i < steps.size(); ++i)
            EXPECT_EQ(steps[i]["value"].get<int>() % 10, 0);
    }
}

} // namespace

TEST(AdsScenario, ATableRebuiltByATurnWhileItsNewGameInterstitialShowsKeepsItsGameAndPlaysOn)
{
    GameRun run;
    ReturningPlayer(run);
    std::unique_ptr<ContentServerProcess> server;
    // The ad is up before the turns; a tablet, so that the wider window turns the table.
    const std::string script = "wait 2.5\ntap new_button\nwait 0.4\ntap Random_Game_Btn\nwait 0.6\ndump during.json\n"
                               "resize 1024 768\nwait 1.2\nresize 768 1024\nwait 6\ntry tap ad_close_button\nwait 1\n"
                               "dump after.json\n"
                               "try tap stock\nwait 1\nquit\n";
    // The ad loads in 0.3 s and the first dump is taken 0.6 s after the tap, so the ad is under
    // way before the window is widened and then set back.
    ASSERT_EQ(RunServed(run, R"({"interstitialAdIntervals": 0, "interstitialAdWithWinNumber": 1})", script,
                        {"--size", "768x1024", "--ads-fill", "interstitial=1", "--ads-delay", "interstitial=0.3",
                         "--ads-fill", "banner=0"},
                        server),
              0)
        << run.Log();
    ScreenDump during = ScreenDump::Read(run.PathOf("during.json"));
    EXPECT_TRUE(during.Shows("standin_fullscreen_ad") || during.Shows("loading_interstitial_scene"));
    // Shows that the table really was rebuilt for the wide window; without a turn the checks below
    // would say nothing about it.
    EXPECT_NE(run.Log().find("table screen Horizontal_4_3/PlayScene"), std::string::npos) << run.Log();
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    EXPECT_FALSE(after.Shows("standin_fullscreen_ad"));
    // A card on the screen after both turns and the ad's close shows that the table has its game
    // again.
    EXPECT_TRUE(after.Shows("Poker_0"));
    EXPECT_TRUE(run.Record(kGame).has_value());
}
