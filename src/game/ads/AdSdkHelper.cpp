/*
 * Starts the ads SDK and forwards each ad operation to the unit for its kind. StartInitialized
 * runs two steps side by side, SDK start and consent, and ends once both flags are set; the units
 * are made on the main thread in the first of them. Until then requests are dropped and shows do
 * nothing or answer false. SDK callbacks hold a copy of alive_ and go through OnMain, so an answer
 * that arrives after destruction is ignored. interstitial_showing and openAd_showing keep new ads
 * back for a configured interval after one has closed.
 */
#include "game/ads/AdSdkHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/MainThreadQueue.h"
#include "framework/Helpers/PlatformStringHelper.h"
#include "game/ads/InterstitialAdAheadUnit.h"
#include "game/ads/InterstitialAdUnit.h"
#include "game/ads/MyAdHelper.h"
#include "game/ads/StandInAdScreens.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"

AdSdkHelper::AdSdkHelper(std::unique_ptr<AdsService> sdk, int deviceMemoryMb)
    : sdk_(std::move(sdk)), deviceMemoryMb_(deviceMemoryMb)
{
}

// Members are destroyed in reverse order of declaration, which would take sdk_ before the units;
// the explicit resets turn that round.
AdSdkHelper::~AdSdkHelper()
{
    *alive_ = false;
    // The units before the SDK they hold on to.
    interstitialUnit.reset();
    rewardedUnit.reset();
    bannerUnit.reset();
    appOpenUnit.reset();
}

// The flag is captured by value because `this` may be gone when the queue reaches the action;
// actions may therefore capture `this`.
void AdSdkHelper::OnMain(std::function<void()> action, double delay)
{
    std::shared_ptr<bool> alive = alive_;
    engine::Engine::Get().MainQueue().PostDelayed(delay, [alive, action = std::move(action)] {
        if (*alive)
            action();
    });
}

engine::Routine AdSdkHelper::StartInitialized()
{
    // The queue exists on the main thread before any SDK callback needs it.
    engine::Engine::Get().MainQueue().Post([] {});
    // Decided before Initialize is called. The limit itself counts as low: 1124 MB disables
    // mediation, 1125 MB does not.
    if (deviceMemoryMb_ <= kMediationMemoryMb)
        sdk_->DisableMediationInitialization();
    std::shared_ptr<bool> alive = alive_;
    sdk_->Initialize([this, alive] {
        if (!*alive)
            return;
        UpdateAdMuted();
        OnMain([this] {
            appOpenUnit = std::make_unique<AppOpenAdUnit>(*sdk_);
            bannerUnit = std::make_unique<BannerAdUnit>(*sdk_);
            bannerUnit->heightChanged = [] {
                if (MyAdHelper::bannerChanged)
                    MyAdHelper::bannerChanged();
            };
            if (AnalyticsHelper::GetIntValue("AdAhead") >= 1)
                interstitialUnit = std::make_unique<InterstitialAdAheadUnit>(*sdk_);
            else
                interstitialUnit = std::make_unique<InterstitialAdUnit>(*sdk_);
            rewardedUnit = std::make_unique<RewardedAdUnit>(*sdk_);
            initializeWithLoading = true;
            // interstitial_showing starts true, so the first interstitial also waits one full
            // interval after the SDK has started.
            OnMain([this] { interstitial_showing = false; }, AnalyticsHelper::GetFloatValue("interstitialAdIntervals"));
        });
    });
    sdk_->SetMediationConsent(true, true, 0, 0);
    sdk_->RequestConsentInfoUpdate(false, [this, alive](bool error) {
        if (!*alive)
            return;
        OnMain([this, error] {
            // A failed consent update counts as finished; otherwise the wait below would never
            // end.
            if (error) {
                initializeWithGDPR = true;
                return;
            }
            sdk_->LoadAndShowConsentFormIfRequired([this, alive = alive_] {
                if (*alive)
                    OnMain([this] { initializeWithGDPR = true; });
            });
        });
    });
    co_await engine::WaitUntil([this] { return initializeWithLoading && initializeWithGDPR; });
}

bool AdSdkHelper::IsInterstitialReady()
{
    return interstitialUnit && !interstitial_showing && interstitialUnit->IsReady();
}

void AdSdkHelper::RequestInterstitialAd(std::function<void(bool)> callback, const std::string& key)
{
    if (interstitialUnit)
        interstitialUnit->RequestAd(std::move(callback), key);
}

engine::Routine AdSdkHelper::WaitFor(AdUnitBase* unit, std::string key)
{
    if (!unit || unit->CanShowAd())
        co_return;
    auto pending = std::make_shared<bool>(true);
    // Either result ends the wait; the caller finds out with CanShowAd whether an ad came. The
    // flag is shared because the answer may come after this routine has been stopped.
    unit->RequestAd([pending](bool) { *pending = false; }, key);
    const bool* waiting = pending.get();
    co_await engine::WaitUntil([waiting] { return !*waiting; });
}

engine::Routine AdSdkHelper::WaitingInterstitialAd(std::string key)
{
    return WaitFor(interstitialUnit.get(), std::move(key));
}

void AdSdkHelper::DestroyInterstitialAd()
{
    if (interstitialUnit)
        interstitialUnit->DestoryAd();
}

bool AdSdkHelper::ShowInterstitialAd(std::function<void()> close, std::function<void()> click)
{
    if (!interstitialUnit)
        return false;
    bool shown = interstitialUnit->ShowAd(
        [this, close = std::move(close)] {
            if (close)
                close();
            // Counts from the close action, which the unit runs about 1 s after the ad appeared at
            // the latest: an interval of 60 frees the next interstitial after some 61 s.
            OnMain([this] { interstitial_showing = false; }, AnalyticsHelper::GetFloatValue("interstitialAdIntervals"));
        },
        nullptr, std::move(click));
    if (shown)
        interstitial_showing = true;
    return shown;
}

void AdSdkHelper::RequestRewardVideo(std::function<void(bool)> callback, const std::string& key)
{
    if (rewardedUnit)
        rewardedUnit->RequestAd(std::move(callback), key);
}

engine::Routine AdSdkHelper::WaitingRewardVideo(std::string key) { return WaitFor(rewardedUnit.get(), std::move(key)); }

bool AdSdkHelper::ShowRewardVideo(std::function<void()> close, std::function<void(bool)> reward)
{
    return rewardedUnit && rewardedUnit->ShowAd(std::move(close), std::move(reward), nullptr);
}

void AdSdkHelper::DestroyRewardVideo()
{
    if (rewardedUnit)
        rewardedUnit->DestoryAd();
}

void AdSdkHelper::ShowBanner()
{
    if (bannerUnit)
        bannerUnit->RequestAd(nullptr, "");
}

// The unit only hides its view, so IsBannerReady stays true and ShowBanner can bring the same view
// back.
void AdSdkHelper::DestroyBanner()
{
    if (bannerUnit)
        bannerUnit->DestoryAd();
}

void AdSdkHelper::ShowAppOpenAd()
{
    if (!appOpenUnit)
        return;
    openAd_showing = appOpenUnit->ShowAd(
        [this] { OnMain([this] { openAd_showing = false; }, AnalyticsHelper::GetFloatValue("openAdWithIntervals")); },
        nullptr, nullptr);
}

void AdSdkHelper::DestroyAppOpenAd()
{
    if (appOpenUnit)
        appOpenUnit->DestoryAd();
}

void AdSdkHelper::RequestAppOpenAd(std::function<void(bool)> callback)
{
    if (appOpenUnit)
        appOpenUnit->RequestAd(std::move(callback), "");
}

void AdSdkHelper::OpenPrivacyPolicy()
{
    std::string url = Corvane::Helpers::PlatformStringHelper::GetString(StandInConsentForm::kPrivacyUrlKey);
    engine::Log("[Ads] opening the privacy policy ", url);
    sdk_->OpenUrl(url);
}

void AdSdkHelper::ShowPrivacyOptionsForm()
{
    // Until the consent step has finished, the policy page opens in place of the form; a form
    // error ends there too.
    if (!initializeWithGDPR) {
        OpenPrivacyPolicy();
        return;
    }
    std::shared_ptr<bool> alive = alive_;
    sdk_->ShowPrivacyOptionsForm([this, alive](bool error) {
        if (*alive && error)
            OnMain([this] { OpenPrivacyPolicy(); });
    });
}

void AdSdkHelper::UpdateAdMuted() { sdk_->SetAllMuted(!GameData::Get()._SettingData.isSound); }

// The old unit's destructor clears its flag, so its outstanding answers are dropped; the new one
// schedules its first load itself.
void AdSdkHelper::DebugInterstitialAd() { interstitialUnit = std::make_unique<InterstitialAdAheadUnit>(*sdk_); }
