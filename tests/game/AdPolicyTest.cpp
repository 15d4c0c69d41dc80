// The ad policy over an ads SDK that the test answers by hand: which ads the
// rules allow, the loading overlay and its skip button, the held keys, and
// each caller's action running exactly once whatever the ad does.
#include "AdFakes.h"
#include "LooseFileFolders.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/ui/Button.h"
#include "framework/Inputs/InputManager.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "game/RegisterGameComponents.h"
#include "game/ads/AdSdkHelper.h"
#include "game/ads/MyAdHelper.h"
#include "game/ads/StandInAdsOptions.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/DateTicks.h"

namespace {

using Corvane::Inputs::InputManager;
using Corvane::ScreenOrientations::ScreenOrientationManager;

// Fixture for the ad rules, with a fake SDK, settings that let ads through and a player who meets
// them. A test changes the one setting it is about, calls MyAdHelper as the game would, and steps
// time with Run. The ad helper, the settings and the game data are static, so they are set or
// cleared around each test.
class AdPolicyTest : public LooseFileTest {
protected:
    AdPolicyTest()
    {
        services.assets = &content;
        engine::Assets::Get().Clear();
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        AnalyticsHelper::Shutdown();
        // Settings are kept as strings. The loading entries are the seconds before the overlay
        // gives up or offers to skip: 3 for interstitials and app open ads, 5 for rewarded videos.
        AnalyticsHelper::remote_config_defaults = {{"interstitialAdWithWinNumber", "1"},
                                                   {"interstitialAdWithLoading", "3"},
                                                   {"interstitialAdIntervals", "0"},
                                                   {"rewardAdWithLoading", "5"},
                                                   {"AdAhead", "0"},
                                                   {"openAdWithIntervals", "30"},
                                                   {"openAdWithMemorySize", "1024"},
                                                   {"openAdWithWinNumber", "1"},
                                                   {"openAdWithPlayNumber", "2"},
                                                   {"openAdWithLoading", "3"}};
        // Both counts lie above the limits set here, 1 win and 2 games, so a test that lowers one
        // of them meets that rule alone.
        GameData::Get().WinCount = 5;
        GameData::Get().PlayCount = 9;
    }
    ~AdPolicyTest() override
    {
        // The static helper owns the fake SDK, so this call ends the life of the object that sdk
        // points to.
        MyAdHelper::Shutdown();
        AnalyticsHelper::remote_config_defaults.clear();
        engine::Assets::Get().Clear();
    }

    // Starts the ads over the fake SDK and lets the start report arrive.
    void StartAds(int memoryMb = 4096)
    {
        // Ownership goes to the ad helper and the test keeps a plain pointer. It is valid until
        // MyAdHelper::Shutdown, after which StartAds has to be called again before sdk is used.
        auto owned = std::make_unique<FakeAdsService>();
        sdk = owned.get();
        started = engine.Routines().Start(MyAdHelper::StartInitialized(std::move(owned), memoryMb));
        // The routine must already have passed its callback to Initialize when Start returns,
        // since calling an empty std::function would throw.
        sdk->start();
        Run(0.1);
    }
    void Run(double seconds)
    {
        // The small margin absorbs rounding in the summed steps. Without it a sum just below the
        // target would add a frame: 0.1 s has to be 6 frames, not 7.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            Step(1.0 / 60);
    }
    // The cast is unchecked and the pointer is dereferenced, so baseHelper must already hold an
    // AdSdkHelper, as it does after StartAds.
    AdSdkHelper& Wrapper() { return static_cast<AdSdkHelper&>(*MyAdHelper::baseHelper); }
    engine::GameObject* Overlay() { return engine.FindRoot(MyAdHelper::kLoadingScene); }
    engine::GameObject* Skip()
    {
        // Gives null both when there is no overlay and when its button is still hidden, so a null
        // result alone does not show that the overlay has gone.
        engine::GameObject* overlay = Overlay();
        engine::GameObject* skip = overlay ? overlay->Find("root_background/button_skip") : nullptr;
        return skip && skip->ActiveInHierarchy() ? skip : nullptr;
    }
    // While the overlay is up, its name stands in two busy lists, for the back key and for screen
    // turning. Both must be taken and released together, so a difference between them fails the
    // test here.
    bool KeysHeld()
    {
        auto& input = InputManager::Get()->busys;
        auto& turns = ScreenOrientationManager::Get()->busys;
        bool back = std::find(input.begin(), input.end(), MyAdHelper::kLoadingScene) != input.end();
        bool turn = std::find(turns.begin(), turns.end(), MyAdHelper::kLoadingScene) != turns.end();
        EXPECT_EQ(back, turn);
        return back && turn;
    }

    engine::DirectoryAssetProvider content{{SOLITAIRE_SOURCE_DIR "/content"}};
    FakeAdsService* sdk = nullptr;
    engine::RoutineHandle started;
    int actions = 0;
    std::vector<bool> rewards;
};

TEST_F(AdPolicyTest, AnInterstitialThatMayNotShowRunsTheActionAtOnceWithoutAnOverlay)
{
    struct Case {
        const char* what;
        bool startAds;
        int winCount;
        const char* intervals;
        const char* ahead;
    };
    // Each row blocks the ad for one reason. The pause row works because only 0.1 s of its 60 s
    // has passed since the start, and in the last row the first load ahead has not even been asked
    // for.
    const Case cases[] = {
        {"before the ads started", false, 5, "0", "0"},
        {"below the wins needed", true, 0, "0", "0"},
        {"in the pause after the start", true, 5, "60", "0"},
        {"loaded ahead but nothing loaded yet", true, 5, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the helper of the previous row, so that the first row really runs without one and
        // the later rows start with fresh timers.
        MyAdHelper::Shutdown();
        AnalyticsHelper::remote_config_defaults["interstitialAdIntervals"] = c.intervals;
        AnalyticsHelper::remote_config_defaults["AdAhead"] = c.ahead;
        GameData::Get().WinCount = c.winCount;
        if (c.startAds)
            StartAds();
        actions = 0;
        MyAdHelper::ShowInterstitialAd([this] { ++actions; });
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(MyAdHelper::fullAd_showing);
        // sdk points to a live service only if this row has started the ads.
        if (sdk && c.startAds) {
            EXPECT_EQ(sdk->Open(AdKind::Interstitial), 0);
        }
    }
}

TEST_F(AdPolicyTest, ALoadThatFailsAfterAFewTenthsKeepsTheOverlayUntilTwoSecondsThenRunsTheActionOnce)
{
    StartAds();
    MyAdHelper::ShowInterstitialAd([this] { ++actions; });
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(KeysHeld());
    // The skip button stays hidden until the loading delay of 3 s is over.
    EXPECT_EQ(Skip(), nullptr);
    Run(0.3);
    sdk->Fail(AdKind::Interstitial);
    // This reaches 1.9 s, still inside the two seconds the overlay is held. The next 0.2 s crosses
    // that mark.
    Run(1.6);
    EXPECT_EQ(actions, 0);
    EXPECT_NE(Overlay(), nullptr);
    EXPECT_TRUE(KeysHeld());
    Run(0.2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(KeysHeld());
    EXPECT_FALSE(MyAdHelper::fullAd_showing);
    // Long enough for a leftover timer to run the action a second time, if there were one.
    Run(5);
    EXPECT_EQ(actions, 1);
}

TEST_F(AdPolicyTest, ARequestThatNeverAnswersShowsSkipAfterTheDelayAndALateAnswerChangesNothing)
{
    StartAds();
    MyAdHelper::ShowInterstitialAd([this] { ++actions; });
    // 2.9 s is just short of the 3 s delay and the next step ends at 3.1 s, so the button has to
    // appear between the two.
    Run(2.9);
    EXPECT_EQ(Skip(), nullptr);
    Run(0.2);
    engine::GameObject* skip = Skip();
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->GetComponent<engine::Button>()->Press());
    // The action runs inside the press itself; taking down the overlay may need some frames more.
    EXPECT_EQ(actions, 1);
    Run(0.1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(KeysHeld());
    // The skipped request is still open in the fake SDK, so it can be answered now. The ad must
    // not appear over a game that has already gone on.
    auto late = sdk->Fill(AdKind::Interstitial);
    Run(3);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(late->shown);
}

TEST_F(AdPolicyTest, AShownInterstitialRunsTheActionOnceWhateverItsCloseDoes)
{
    struct Case {
        const char* what;
        std::vector<double> closesAt; // seconds after the ad appeared
        double actionAt;
    };
    // The action is due at the close or one second after the ad appeared, whichever comes first.
    // An ad kept open for 30 s, or one whose close is never reported, therefore cannot hold up the
    // game.
    const Case cases[] = {
        {"the close is never reported", {}, 1.0},
        {"closed at once", {0.2}, 0.2},
        {"the close reported twice", {0.2, 0.4}, 0.2},
        {"kept open for 30 s", {30}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyAdHelper::Shutdown();
        StartAds();
        actions = 0;
        MyAdHelper::ShowInterstitialAd([this] { ++actions; });
        Run(0.5);
        auto ad = sdk->Fill(AdKind::Interstitial);
        // A filled load shows its ad within one frame. The two-second hold applies to the failed
        // load, not to this one.
        Run(1.0 / 60);
        ASSERT_TRUE(ad->shown);
        // The viewer's closes, frame by frame; the action is due at actionAt.
        double clock = 0;
        size_t nextClose = 0;
        for (; clock < 1.2; clock += 1.0 / 60) {
            // Reports the closes that have come due by this frame, which may be none.
            while (nextClose < c.closesAt.size() && c.closesAt[nextClose] <= clock)
                ad->Close(), ++nextClose;
            Step(1.0 / 60);
            // Around the due time 0.05 s is left unchecked on each side, three frames, since the
            // action may land a frame early or late.
            if (clock < c.actionAt - 0.05) {
                EXPECT_EQ(actions, 0) << clock;
            }
            if (clock > c.actionAt + 0.05) {
                EXPECT_EQ(actions, 1) << clock;
            }
        }
        // The overlay and its keys go half a second after the ad appeared.
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(KeysHeld());
        Run(2);
        // One more close after the action has run, the first one at all for the rows that had
        // none. It must not run the action again.
        ad->Close();
        Run(0.2);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(AdPolicyTest, ARewardedVideoReportsWhetherItWasWatchedToTheEndOnceAfterItCloses)
{
    struct Case {
        const char* what;
        bool watched;
        int closes;
    };
    const Case cases[] = {
        {"closed early", false, 1}, {"watched to the end", true, 1}, {"close reported twice", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyAdHelper::Shutdown();
        StartAds();
        rewards.clear();
        MyAdHelper::ShowRewardedVideoAd([this](bool earned) { rewards.push_back(earned); });
        Run(0.4);
        auto video = sdk->Fill(AdKind::Rewarded);
        Run(1.0 / 60);
        ASSERT_TRUE(video->shown);
        // The reward notice comes before the close, and the result is judged by whether it had
        // arrived when the ad closed.
        if (c.watched)
            video->WatchToTheEnd();
        for (int i = 0; i < c.closes; ++i)
            video->Close();
        // The result is held back for 0.2 s after the close: nothing at 0.1 s, one entry at 0.3 s.
        // A second close must not add another entry.
        Run(0.1);
        EXPECT_TRUE(rewards.empty()) << "reported 0.2 s after the close";
        Run(0.2);
        EXPECT_EQ(rewards, std::vector<bool>{c.watched});
        Run(2);
        EXPECT_EQ(rewards.size(), 1u);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(KeysHeld());
    }
}

TEST_F(AdPolicyTest, NoRewardedVideoGivesNoRewardOnceWithTheNotice)
{
    // No ads have been started, so the answer is false within the call itself, together with a
    // toast.
    MyAdHelper::ShowRewardedVideoAd([this](bool earned) { rewards.push_back(earned); });
    EXPECT_EQ(rewards, std::vector<bool>{false}) << "before the ads started";
    EXPECT_NE(engine.FindRoot("toast_message_ui"), nullptr);

    StartAds();
    rewards.clear();
    MyAdHelper::ShowRewardedVideoAd([this](bool earned) { rewards.push_back(earned); });
    Run(0.3);
    sdk->Fail(AdKind::Rewarded);
    // As with interstitials, a quick failure is held until two seconds: 1.9 s here, 2.1 s after
    // the next step.
    Run(1.6);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(KeysHeld());
    Run(0.2);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_FALSE(KeysHeld());

    // Skipped while the request hangs: false at the tap, and the late video is never shown.
    rewards.clear();
    MyAdHelper::ShowRewardedVideoAd([this](bool earned) { rewards.push_back(earned); });
    // Rewarded videos offer the skip button after 5 s, by their own setting.
    Run(5.1);
    ASSERT_NE(Skip(), nullptr);
    Skip()->GetComponent<engine::Button>()->Press();
    auto late = sdk->Fill(AdKind::Rewarded);
    Run(1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_FALSE(late->shown);
}

TEST_F(AdPolicyTest, TheBannerRulesDecideInTheirOrder)
{
    AnalyticsHelper::remote_config_defaults.insert({{"bannerWithMemorySize", "1024"},
                                                    {"bannerWithScreenHeight", "800"},
                                                    {"bannerWithGraphicsDeviceName", "Mali-400,Adreno 3"},
                                                    {"bannerWithProcessorType", "ARMv7"},
                                                    {"bannerAdWithWinNumber", "1"},
                                                    {"bannerAdWithNewPlayer", "0"},
                                                    {"bannerAdWithDaily", "2"}});
    const int64_t today = DateTicks::FromDate(2024, 3, 20, 10);
    // A device that passes each device rule: enough memory, a long enough screen, and names that
    // contain no listed entry. "Adreno 640" does not contain "Adreno 3".
    MyAdHelper::Device phone{2048, 1920, "Adreno 640", "AArch64 Processor", false};
    GameData::Get().WinCount = 3;
    // Only 35 hours lie between the two moments, yet the two-day rule lets the banner through, so
    // days are not counted as full spans of 24 hours.
    GameData::Get().BannerTicks = DateTicks::FromDate(2024, 3, 18, 23);
    EXPECT_TRUE(MyAdHelper::BannerRulesAllow(phone, today));

    struct Case {
        const char* what;
        std::function<void(MyAdHelper::Device&)> change;
        bool allowed;
    };
    // List entries match anywhere in the name, so "ARM Mali-400 MP" is caught by "Mali-400".
    // Limits are minimums: 799 falls short of 800 and 1000 of 1024.
    const Case cases[] = {
        {"less memory", [](auto& d) { d.memoryMb = 1000; }, false},
        {"a short screen", [](auto& d) { d.longerSidePixels = 799; }, false},
        {"a listed graphics device", [](auto& d) { d.graphicsDeviceName = "ARM Mali-400 MP"; }, false},
        {"a listed processor", [](auto& d) { d.processorType = "ARMv7 Processor rev 4"; }, false},
        {"a device the lists do not name", [](auto& d) { d.graphicsDeviceName = "Adreno 640"; }, true},
    };
    for (const Case& c : cases) {
        // Changing a fresh copy keeps one row's change out of the next, so each row fails by its
        // own rule.
        MyAdHelper::Device device = phone;
        c.change(device);
        EXPECT_EQ(MyAdHelper::BannerRulesAllow(device, today), c.allowed) << c.what;
    }
    // One empty entry is found in every name.
    AnalyticsHelper::remote_config_defaults["bannerWithGraphicsDeviceName"] = ",";
    EXPECT_FALSE(MyAdHelper::BannerRulesAllow(phone, today));
    AnalyticsHelper::remote_config_defaults.erase("bannerWithGraphicsDeviceName");
    EXPECT_TRUE(MyAdHelper::BannerRulesAllow(phone, today)) << "an absent list is no rule";

    struct Player {
        const char* what;
        int wins;
        int newPlayerSetting;
        bool bannerPlayer;
        int daysAgo;
        bool allowed;
    };
    // The new player setting has three meanings here: -1 refuses everybody, 1 asks for the banner
    // flag, and 0 asks for an age of at least two days. The flagged player passes and the
    // unflagged one fails with the same wins and age.
    const Player players[] = {
        {"too few wins", 0, 0, false, 5, false},
        {"nobody", 3, -1, true, 5, false},
        {"flagged players only", 3, 1, false, 5, false},
        {"a flagged player", 3, 1, true, 5, true},
        {"too new", 3, 0, false, 1, false},
        {"just old enough", 3, 0, false, 2, true},
    };
    for (const Player& p : players) {
        GameData::Get().WinCount = p.wins;
        GameData::Get().IsBannerPlayer = p.bannerPlayer;
        GameData::Get().BannerTicks = today - p.daysAgo * DateTicks::kTicksPerDay;
        AnalyticsHelper::remote_config_defaults["bannerAdWithNewPlayer"] = std::to_string(p.newPlayerSetting);
        EXPECT_EQ(MyAdHelper::BannerRulesAllow(phone, today), p.allowed) << p.what;
    }
}

TEST_F(AdPolicyTest, ABannerStaysOnceItExistsAndAFailedLoadIsTriedAgainEveryThirtySeconds)
{
    EXPECT_FALSE(MyAdHelper::BannerVisibility()) << "before the ads started";
    StartAds();
    GameData::Get().WinCount = 0;
    AnalyticsHelper::remote_config_defaults["bannerAdWithWinNumber"] = "1";
    EXPECT_FALSE(MyAdHelper::BannerVisibility());
    // Called on the wrapper, this skips the rules, which still refuse at 0 wins. Once a banner
    // exists, BannerVisibility answers true without them.
    Wrapper().ShowBanner();
    ASSERT_TRUE(sdk->banner);
    EXPECT_TRUE(MyAdHelper::BannerVisibility()) << "the banner exists";
    EXPECT_EQ(sdk->banner->loads, 1);
    sdk->banner->onFailed();
    // The retry falls between 29.9 s and 30.1 s after the failure. A second failure starts the
    // same wait again, so retries go on, and the rising count on one object shows that the banner
    // is loaded again and not replaced.
    Run(29.9);
    EXPECT_EQ(sdk->banner->loads, 1);
    Run(0.2);
    EXPECT_EQ(sdk->banner->loads, 2);
    sdk->banner->onFailed();
    Run(30.1);
    EXPECT_EQ(sdk->banner->loads, 3);
    // Hidden, it keeps the banner object and gives the panels no room.
    EXPECT_EQ(MyAdHelper::GetHeightInPixels(), 81);
    // Despite its name, this call only hides the banner. Recovering brings the same object back,
    // so the height returns to 81 while the load count stays at 3.
    MyAdHelper::DestroyBanner();
    EXPECT_EQ(MyAdHelper::GetHeightInPixels(), 0);
    MyAdHelper::RecoverBanner();
    EXPECT_EQ(MyAdHelper::GetHeightInPixels(), 81);
    EXPECT_EQ(sdk->banner->loads, 3);
}

TEST_F(AdPolicyTest, AnAppOpenAdIsShownOnlyWhenItLoadsInTime)
{
    StartAds();
    MyAdHelper::ShowAppOpenAd();
    // Two frames, to let the request reach the SDK.
    Run(1.0 / 30);
    ASSERT_EQ(sdk->Open(AdKind::AppOpen), 1);
    // Past the 3 s allowed for loading. The late ad is destroyed unseen, and as nothing was shown,
    // no pause begins: the next call may ask again at once.
    Run(3.2);
    auto late = sdk->Fill(AdKind::AppOpen);
    Run(0.1);
    EXPECT_FALSE(late->shown);
    EXPECT_TRUE(late->destroyed);

    MyAdHelper::ShowAppOpenAd();
    Run(1.0 / 30);
    Run(1);
    auto quick = sdk->Fill(AdKind::AppOpen);
    Run(0.1);
    EXPECT_TRUE(quick->shown);
    // Shown, and within the pause after its close: no other is asked for.
    quick->Close();
    Run(0.1);
    MyAdHelper::ShowAppOpenAd();
    Run(0.1);
    EXPECT_EQ(sdk->Open(AdKind::AppOpen), 0);
    // With the 0.2 s already run since the close, this passes the 30 s pause, so a new request
    // goes out.
    Run(30);
    MyAdHelper::ShowAppOpenAd();
    Run(0.1);
    EXPECT_EQ(sdk->Open(AdKind::AppOpen), 1);
}

TEST_F(AdPolicyTest, AnAppOpenAdIsNotAskedForByThePlayersTheRulesLeaveOut)
{
    struct Case {
        const char* what;
        int memoryMb, wins, plays;
        bool fullAd;
    };
    // The limits are 1024 MB, 1 win and 2 games. The first three rows miss one limit each; the
    // last meets them all but finds a full-screen ad running.
    const Case cases[] = {
        {"little memory", 1000, 5, 9, false},
        {"too few wins", 4096, 0, 9, false},
        {"too few games", 4096, 5, 1, false},
        {"a full-screen ad running", 4096, 5, 9, true},
    };
    StartAds();
    for (const Case& c : cases) {
        StandInAdsOptions::Current().deviceMemoryMb = c.memoryMb;
        GameData::Get().WinCount = c.wins;
        GameData::Get().PlayCount = c.plays;
        MyAdHelper::fullAd_showing = c.fullAd;
        MyAdHelper::ShowAppOpenAd();
        Run(0.1);
        EXPECT_EQ(sdk->Open(AdKind::AppOpen), 0) << c.what;
    }
    // The options and the flag are static and outlive the test, so both are put back for the tests
    // that follow.
    StandInAdsOptions::Current() = StandInAdsOptions();
    MyAdHelper::fullAd_showing = false;
}

TEST_F(AdPolicyTest, InterstitialsLoadedAheadAreReadyOnlyWhileOneIsLoaded)
{
    AnalyticsHelper::remote_config_defaults["AdAhead"] = "1";
    StartAds();
    EXPECT_FALSE(Wrapper().IsInterstitialReady());
    // The first load ahead waits about 15 s after the start, so nothing is open yet; the next 0.2
    // s brings the request.
    Run(14.9);
    EXPECT_EQ(sdk->Open(AdKind::Interstitial), 0);
    Run(0.2);
    ASSERT_EQ(sdk->Open(AdKind::Interstitial), 1);
    sdk->Fail(AdKind::Interstitial);
    Run(10.1);
    ASSERT_EQ(sdk->Open(AdKind::Interstitial), 1) << "a failed load is tried again after 10 s";
    auto ad = sdk->Fill(AdKind::Interstitial);
    Run(0.1);
    EXPECT_TRUE(Wrapper().IsInterstitialReady());
    MyAdHelper::ShowInterstitialAd([this] { ++actions; });
    // The ad is already loaded, so it appears without any further answer from the SDK.
    Run(0.1);
    EXPECT_TRUE(ad->shown);
    ad->Close();
    Run(0.1);
    EXPECT_EQ(actions, 1);
    // A shown ad is used up, and readiness returns only with the next load.
    EXPECT_FALSE(Wrapper().IsInterstitialReady());
    Run(10.1);
    EXPECT_EQ(sdk->Open(AdKind::Interstitial), 1) << "the next one is loaded 10 s after the close";
}

TEST_F(AdPolicyTest, MediationNetworksStartOnlyWithEnoughMemory)
{
    StartAds(1024);
    EXPECT_TRUE(sdk->mediationDisabled);
    // Without this the second start would meet the helper of the first. StartAds then points sdk
    // at a new fake whose flag is false again.
    MyAdHelper::Shutdown();
    StartAds(2048);
    EXPECT_FALSE(sdk->mediationDisabled);
}

TEST_F(AdPolicyTest, ThePrivacyButtonOpensThePolicyPageUntilTheFormCanShow)
{
    auto owned = std::make_unique<FakeAdsService>();
    sdk = owned.get();
    // StartAds is not used, because the first call must come while the helper exists but its start
    // routine has not run.
    MyAdHelper::baseHelper = std::make_unique<AdSdkHelper>(std::move(owned), 4096);
    MyAdHelper::ShowPrivacyOptionsForm();
    EXPECT_EQ(sdk->opened.size(), 1u) << "before the consent step has ended";
    engine.Routines().Start(MyAdHelper::baseHelper->StartInitialized());
    sdk->start();
    Run(0.1);
    // The fake answers without an error, so the page is not opened again and the count stays at 1.
    MyAdHelper::ShowPrivacyOptionsForm();
    Run(0.1);
    EXPECT_EQ(sdk->opened.size(), 1u) << "the form showed";
    sdk->privacyFormError = true;
    MyAdHelper::ShowPrivacyOptionsForm();
    Run(0.1);
    EXPECT_EQ(sdk->opened.size(), 2u) << "the form failed";
}

TEST_F(AdPolicyTest, AdsPlayMutedExactlyWhileTheGameSoundIsOff)
{
    StartAds();
    GameData::Get()._SettingData.isSound = false;
    MyAdHelper::UpdateAdMuted();
    EXPECT_TRUE(sdk->muted);
    GameData::Get()._SettingData.isSound = true;
    MyAdHelper::UpdateAdMuted();
    EXPECT_FALSE(sdk->muted);
}

} // namespace
