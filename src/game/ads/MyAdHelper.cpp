/*
 * Decides when ads are shown and runs interstitial and rewarded ads over a loading overlay. Such a
 * call passes its gates, opens the overlay, and starts two routines that share a Flow: one loads
 * and shows the ad, the other reveals a skip button after a delay. Whichever of ad, failure or
 * skip comes first takes the caller's action out of the Flow. fullAd_showing is raised with the
 * overlay, lowered just before that action, and keeps app-open ads away. Banners follow their own
 * device, progress and date rules. StartInitialized makes baseHelper; before that, calls go on
 * without an ad.
 */
#include "game/ads/MyAdHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/PrefsStore.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/MemoryStringExtensions.h"
#include "framework/Helpers/EmptyScript.h"
#include "framework/Inputs/InputManager.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "game/ads/AdSdkHelper.h"
#include "game/ads/StandInAdsOptions.h"
#include "game/ads/StandInAdsService.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/DateTicks.h"

#include <algorithm>

namespace {

using Corvane::Inputs::InputManager;
using Corvane::ScreenOrientations::CorvaneOrientation;
using Corvane::ScreenOrientations::ScreenOrientationManager;

// One interstitial or rewarded request, from its call until its action has run.
struct Flow {
    std::function<void(bool)> action;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> skip;
    // False once the player has skipped; a request that resumes afterwards stops there.
    bool valid = true;
    double start = 0;
    double skipDelay = 0;
    engine::RoutineHandle skipTimer;

    void Run(bool earned)
    {
        // Taken out before the call, so an action that leads back here cannot run a second time.
        if (auto run = std::exchange(action, nullptr))
            run(earned);
    }
};

double Now() { return engine::Engine::Get().Time().unscaledTime; }

void HoldKeys()
{
    if (auto* input = InputManager::Get())
        input->AppendKey(MyAdHelper::kLoadingScene);
    if (auto* orientations = ScreenOrientationManager::Get())
        orientations->AppendKey(MyAdHelper::kLoadingScene);
}

// Undoes HoldKeys. CloseOverlay can run twice for one flow, when an ad looked loaded but did not
// show, so removing a key twice has to stay harmless.
void ReleaseKeys()
{
    if (auto* input = InputManager::Existing())
        input->RemoveKey(MyAdHelper::kLoadingScene);
    if (auto* orientations = ScreenOrientationManager::Get())
        orientations->RemoveKey(MyAdHelper::kLoadingScene);
}

void CloseOverlay(Flow& flow)
{
    ReleaseKeys();
    if (engine::GameObject* overlay = flow.overlay.Get())
        engine::Engine::Get().Destroy(overlay);
    flow.overlay = nullptr;
}

void Toast(const char* key)
{
    Corvane::Extensions::MemoryStringExtensions::showAsToast(Corvane::LocalizationHelper::GetText(key),
                                                             "toast_message_ui");
}

void After(double delay, std::function<void()> action)
{
    engine::Engine::Get().MainQueue().PostDelayed(std::max(0.0, delay), std::move(action));
}

engine::Routine SkipTimer(std::shared_ptr<Flow> flow, std::function<void()> skip)
{
    co_await engine::WaitForSecondsRealtime(flow->skipDelay);
    engine::GameObject* button = flow->skip.Get();
    if (!button)
        co_return;
    if (auto* tap = button->GetComponent<engine::Button>()) {
        tap->RemoveAllListeners();
        tap->AddListener(skip);
    }
    button->SetActive(true);
}

// Steps 2 to 6 of both full-screen kinds: the overlay with its skip timer.
std::shared_ptr<Flow> OpenOverlay(std::function<void(bool)> action, double skipDelay)
{
    auto flow = std::make_shared<Flow>();
    flow->action = std::move(action);
    flow->skipDelay = skipDelay;
    MyAdHelper::fullAd_showing = true;
    HoldKeys();
    engine::GameObject* overlay = engine::Engine::Get().Templates().Instantiate(MyAdHelper::kLoadingScene);
    flow->overlay = overlay;
    if (overlay) {
        flow->skip = overlay->Find("root_background/button_skip");
        if (engine::GameObject* skip = flow->skip.Get())
            skip->SetActive(false);
        if (engine::GameObject* label = overlay->Find("root_background/message_label"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(Corvane::LocalizationHelper::GetText("Loading"));
        // A component that serves to own the flow's routines; Holder finds it again.
        overlay->AddComponent<Corvane::Helpers::EmptyScript>();
    } else {
        engine::LogWarning("[Ads] no ", MyAdHelper::kLoadingScene, " template; the ad is prepared without an overlay");
    }
    flow->start = Now();
    return flow;
}

engine::Component* Holder(const Flow& flow)
{
    engine::GameObject* overlay = flow.overlay.Get();
    return overlay ? overlay->GetComponent<Corvane::Helpers::EmptyScript>() : nullptr;
}

// Stops the timer as well as hiding the button: a timer still running would show it again over an
// ad that is about to appear.
void HideSkip(Flow& flow)
{
    if (engine::Component* holder = Holder(flow))
        holder->StopRoutine(flow.skipTimer);
    if (engine::GameObject* skip = flow.skip.Get())
        skip->SetActive(false);
}

engine::Routine InterstitialRequest(std::shared_ptr<Flow> flow)
{
    co_await MyAdHelper::baseHelper->WaitingInterstitialAd("");
    if (!flow->valid)
        co_return;
    HideSkip(*flow);
    IBaseHelper* ads = MyAdHelper::baseHelper.get();
    if (ads->IsInterstitialCanShowAd()) {
        // The overlay stays for kOverlayAfterShow seconds, covering the game while the ad comes
        // up.
        After(MyAdHelper::kOverlayAfterShow, [flow] { CloseOverlay(*flow); });
        // The unit runs this action at the close or 1 s after the ad appeared, so the game may go
        // on beneath a long ad.
        bool shown = ads->ShowInterstitialAd(
            [flow] {
                MyAdHelper::fullAd_showing = false;
                flow->Run(false);
            },
            nullptr);
        if (shown)
            co_return;
    }
    // No ad appeared: the overlay stays until it has been up for kLeastOverlay seconds, so a quick
    // failure does not make it flash. If that were 2, a failure 0.5 s after the start would wait
    // 1.5 s more, and one after 3 s not at all.
    After(flow->start + MyAdHelper::kLeastOverlay - Now(), [flow] {
        MyAdHelper::fullAd_showing = false;
        flow->Run(false);
        CloseOverlay(*flow);
        if (MyAdHelper::baseHelper)
            MyAdHelper::baseHelper->DestroyInterstitialAd();
    });
}

engine::Routine RewardedRequest(std::shared_ptr<Flow> flow)
{
    co_await MyAdHelper::baseHelper->WaitingRewardVideo("");
    if (!flow->valid)
        co_return;
    HideSkip(*flow);
    IBaseHelper* ads = MyAdHelper::baseHelper.get();
    if (ads->IsVideoAdCanShowAd()) {
        After(MyAdHelper::kOverlayAfterShow, [flow] { CloseOverlay(*flow); });
        // The caller's action waits for the unit's reward answer, which also says whether the
        // reward was earned, so no close action is passed.
        bool shown = ads->ShowRewardVideo(nullptr, [flow](bool earned) {
            MyAdHelper::fullAd_showing = false;
            flow->Run(earned);
        });
        if (shown)
            co_return;
    }
    After(flow->start + MyAdHelper::kLeastOverlay - Now(), [flow] {
        MyAdHelper::fullAd_showing = false;
        Toast("reward_video_no_ready");
        CloseOverlay(*flow);
        flow->Run(false);
    });
}

// Starts the skip timer and the request on the overlay, so both end with it.
void Run(const std::shared_ptr<Flow>& flow, engine::Routine request, std::function<void()> skip)
{
    engine::Component* holder = Holder(*flow);
    // Without an overlay there is no skip button; the request runs on the engine's own scheduler.
    if (!holder) {
        engine::Engine::Get().Routines().Start(std::move(request));
        return;
    }
    // The timer starts first, so its handle is stored before the request can reach HideSkip.
    flow->skipTimer = holder->StartRoutine(SkipTimer(flow, std::move(skip)));
    holder->StartRoutine(std::move(request));
}

// The skip button of either full-screen kind: the caller's action runs unrewarded and the ad is dropped.
std::function<void()> SkipFlow(const std::shared_ptr<Flow>& flow, void (IBaseHelper::*destroy)())
{
    return [weak = std::weak_ptr<Flow>(flow), destroy] {
        auto skipped = weak.lock();
        if (!skipped)
            return;
        // Cleared before the action, since the action may open a new flow that sets the flag
        // again.
        MyAdHelper::fullAd_showing = false;
        skipped->Run(false);
        skipped->valid = false;
        CloseOverlay(*skipped);
        if (MyAdHelper::baseHelper)
            (MyAdHelper::baseHelper.get()->*destroy)();
    };
}

// True if a comma-separated entry occurs in the name, with case and spaces counting. For "abc,de"
// and the name "xxde", "abc" fails, begin moves to 4 and "de" matches. Without a list the answer
// is false.
bool ContainsAny(const std::string& name, const std::optional<std::string>& list)
{
    if (!list)
        return false;
    size_t begin = 0;
    while (true) {
        size_t comma = list->find(',', begin);
        std::string entry = list->substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        if (name.find(entry) != std::string::npos)
            return true;
        if (comma == std::string::npos)
            return false;
        begin = comma + 1;
    }
}

} // namespace

engine::Routine MyAdHelper::StartInitialized()
{
    StandInAdsOptions options = StandInAdsOptions::Current();
    if (engine::PrefsStore* prefs = engine::Current().prefs)
        if (auto stored = prefs->Get(StandInAdsOptions::kDebugKey))
            options = StandInAdsOptions::WithDebugSetting(options, *stored);
    return StartInitialized(std::make_unique<StandInAdsService>(engine::Engine::Get().MainQueue(), options),
                            options.deviceMemoryMb);
}

// baseHelper exists before its units do, so queries made during start-up reach a helper that
// answers false or 0.
engine::Routine MyAdHelper::StartInitialized(std::unique_ptr<AdsService> sdk, int deviceMemoryMb)
{
    baseHelper = std::make_unique<AdSdkHelper>(std::move(sdk), deviceMemoryMb);
    co_await baseHelper->StartInitialized();
}

void MyAdHelper::Shutdown()
{
    baseHelper.reset();
    fullAd_showing = false;
}

// Runs the action at once when there is no helper, too few wins or no ready unit; otherwise after
// the ad, the failure or the skip. With interstitialAdWithWinNumber at 3, two wins go straight on
// and three may bring an ad.
void MyAdHelper::ShowInterstitialAd(std::function<void()> action)
{
    const int needed = AnalyticsHelper::GetIntValue("interstitialAdWithWinNumber");
    if (!baseHelper || GameData::Get().WinCount < needed || !baseHelper->IsInterstitialReady()) {
        if (action)
            action();
        return;
    }
    // Clears a leftover ad so that the request loads a fresh one. The ahead unit ignores this, and
    // its loaded ad is shown without a new load.
    baseHelper->DestroyInterstitialAd();
    auto flow = OpenOverlay(
        [action = std::move(action)](bool) {
            if (action)
                action();
        },
        AnalyticsHelper::GetFloatValue("interstitialAdWithLoading"));
    Run(flow, InterstitialRequest(flow), SkipFlow(flow, &IBaseHelper::DestroyInterstitialAd));
}

// The action gets true only when the unit reports the reward as earned; a missing unit, a failed
// load or a skip gives false.
void MyAdHelper::ShowRewardedVideoAd(std::function<void(bool)> action)
{
    if (!baseHelper || !baseHelper->IsVideoAdReady()) {
        Toast("reward_video_no_ready");
        if (action)
            action(false);
        return;
    }
    baseHelper->DestroyRewardVideo();
    auto flow = OpenOverlay(std::move(action), AnalyticsHelper::GetFloatValue("rewardAdWithLoading"));
    Run(flow, RewardedRequest(flow), SkipFlow(flow, &IBaseHelper::DestroyRewardVideo));
}

void MyAdHelper::ShowAppOpenAd()
{
    if (fullAd_showing)
        return;
    if (CurrentDevice().memoryMb < AnalyticsHelper::GetIntValue("openAdWithMemorySize"))
        return;
    GameData& data = GameData::Get();
    if (!baseHelper || data.WinCount < AnalyticsHelper::GetIntValue("openAdWithWinNumber") ||
        !baseHelper->IsAppOpenAdReady() || data.PlayCount < AnalyticsHelper::GetIntValue("openAdWithPlayNumber"))
        return;
    const double asked = Now();
    baseHelper->RequestAppOpenAd([asked](bool success) {
        if (!success || !baseHelper)
            return;
        // An ad that took too long is dropped, not shown late: with a limit of 5, one loaded after
        // 4.9 s is shown and one after 5 s is destroyed.
        if (Now() - asked < AnalyticsHelper::GetFloatValue("openAdWithLoading"))
            baseHelper->ShowAppOpenAd();
        else
            baseHelper->DestroyAppOpenAd();
    });
}

MyAdHelper::Device MyAdHelper::CurrentDevice()
{
    const StandInAdsOptions& options = StandInAdsOptions::Current();
    Device device;
    device.memoryMb = options.deviceMemoryMb;
    device.graphicsDeviceName = options.graphicsDeviceName;
    device.processorType = options.processorType;
    if (engine::Engine::Exists()) {
        engine::Vec2 screen = engine::Engine::Get().ScreenSize();
        device.longerSidePixels = static_cast<int>(std::max(screen.x, screen.y));
    }
    if (auto* orientations = ScreenOrientationManager::Get())
        device.landscape = orientations->corvaneOrientation() == CorvaneOrientation::Landscape;
    return device;
}

// Each rule can refuse the banner on its own. The minimums are inclusive, so a value equal to the
// limit passes.
bool MyAdHelper::BannerRulesAllow(const Device& device, int64_t today)
{
    if (device.memoryMb < AnalyticsHelper::GetIntValue("bannerWithMemorySize"))
        return false;
    if (device.longerSidePixels < AnalyticsHelper::GetIntValue("bannerWithScreenHeight"))
        return false;
    if (ContainsAny(device.graphicsDeviceName, AnalyticsHelper::GetStringValue("bannerWithGraphicsDeviceName")))
        return false;
    if (ContainsAny(device.processorType, AnalyticsHelper::GetStringValue("bannerWithProcessorType")))
        return false;
    const GameData& data = GameData::Get();
    if (data.WinCount < AnalyticsHelper::GetIntValue("bannerAdWithWinNumber"))
        return false;
    // Negative turns banners off for all players, 0 allows everyone, and a positive value only
    // those marked IsBannerPlayer.
    const int newPlayer = AnalyticsHelper::GetIntValue("bannerAdWithNewPlayer");
    if (newPlayer < 0 || (newPlayer > 0 && !data.IsBannerPlayer))
        return false;
    // Counts changes of date, not hours: from 23:00 one evening to 01:00 the next morning is 1
    // day, which meets a bannerAdWithDaily of 1.
    const int64_t days = (DateTicks::DateOf(today) - DateTicks::DateOf(data.BannerTicks)) / DateTicks::kTicksPerDay;
    return days >= AnalyticsHelper::GetIntValue("bannerAdWithDaily");
}

bool MyAdHelper::BannerVisibility()
{
    Device device = CurrentDevice();
    if (device.landscape || !baseHelper)
        return false;
    // Once the view exists the rules are no longer consulted, so a banner already started is not
    // lost when a setting changes. Landscape still hides it.
    if (baseHelper->IsBannerReady())
        return true;
    return BannerRulesAllow(device, DateTicks::Now());
}

void MyAdHelper::RecoverBanner()
{
    if (!baseHelper)
        return;
    if (BannerVisibility())
        baseHelper->ShowBanner();
    else
        baseHelper->DestroyBanner();
}

void MyAdHelper::DestroyBanner()
{
    if (baseHelper)
        baseHelper->DestroyBanner();
}

float MyAdHelper::GetHeightInPixels() { return baseHelper ? baseHelper->GetHeightInPixels() : 0; }

void MyAdHelper::ShowPrivacyOptionsForm()
{
    if (baseHelper)
        baseHelper->ShowPrivacyOptionsForm();
    else
        engine::Log("[Ads] the ads have not started; no privacy options yet");
}

// Needed after a change of the sound setting, which the helper otherwise reads only when the SDK
// has started.
void MyAdHelper::UpdateAdMuted()
{
    if (baseHelper)
        baseHelper->UpdateAdMuted();
}

void MyAdHelper::DebugInterstitialAd()
{
    if (baseHelper)
        baseHelper->DebugInterstitialAd();
}
