/*
 * Declares the state the ads wrapper works with: the SDK object, four unit pointers and the flags
 * that gate them. The pointers are null until the SDK has started, which is why the inline queries
 * test them first. Ready and CanShowAd are different questions: the first asks whether a flow for
 * that ad may begin now, the second whether a loaded ad can be shown.
 */
#pragma once
// The ads SDK and its consent service behind IBaseHelper: starts the SDK,
// runs the consent step, makes one unit per kind of ad, and turns the SDK's
// answers into calls on the main thread.
#include "game/ads/AdUnitBase.h"
#include "game/ads/AppOpenAdUnit.h"
#include "game/ads/BannerAdUnit.h"
#include "game/ads/IBaseHelper.h"
#include "game/ads/RewardedAdUnit.h"

#include <memory>

class AdSdkHelper final : public IBaseHelper {
public:
    // Below this much memory the mediation networks are not started.
    static constexpr int kMediationMemoryMb = 1124;

    AdSdkHelper(std::unique_ptr<AdsService> sdk, int deviceMemoryMb);
    ~AdSdkHelper() override;

    // True also before the first ad: cleared one interval after the SDK start, and again one
    // interval after each close.
    bool interstitial_showing = true;
    bool openAd_showing = false;
    // Set when the consent step has ended, with or without an error.
    bool initializeWithGDPR = false;
    bool initializeWithLoading = false;
    // Held by the base type because the AdAhead setting picks one of two classes.
    std::unique_ptr<AdUnitBase> interstitialUnit;
    std::unique_ptr<RewardedAdUnit> rewardedUnit;
    std::unique_ptr<BannerAdUnit> bannerUnit;
    std::unique_ptr<AppOpenAdUnit> appOpenUnit;

    bool IsInterstitialReady() override;
    bool IsInterstitialCanShowAd() override { return interstitialUnit && interstitialUnit->CanShowAd(); }
    void RequestInterstitialAd(std::function<void(bool)> callback, const std::string& key) override;
    engine::Routine WaitingInterstitialAd(std::string key) override;
    void DestroyInterstitialAd() override;
    bool ShowInterstitialAd(std::function<void()> close, std::function<void()> click) override;

    bool IsVideoAdReady() override { return rewardedUnit && rewardedUnit->IsReady(); }
    bool IsVideoAdCanShowAd() override { return rewardedUnit && rewardedUnit->CanShowAd(); }
    void RequestRewardVideo(std::function<void(bool)> callback, const std::string& key) override;
    engine::Routine WaitingRewardVideo(std::string key) override;
    bool ShowRewardVideo(std::function<void()> close, std::function<void(bool)> reward) override;
    void DestroyRewardVideo() override;

    float GetHeightInPixels() override { return bannerUnit ? bannerUnit->GetHeightInPixels() : 0; }
    // True from the first ShowBanner on, whether or not the banner has loaded or is hidden.
    bool IsBannerReady() override { return bannerUnit && bannerUnit->CanShowAd(); }
    void ShowBanner() override;
    void DestroyBanner() override;

    bool IsAppOpenAdReady() override { return appOpenUnit && !openAd_showing && appOpenUnit->IsReady(); }
    void ShowAppOpenAd() override;
    void DestroyAppOpenAd() override;
    void RequestAppOpenAd(std::function<void(bool)> callback) override;

    engine::Routine StartInitialized() override;
    void ShowPrivacyOptionsForm() override;
    void UpdateAdMuted() override;
    void DebugInterstitialAd() override;

    AdsService& Sdk() { return *sdk_; }

private:
    static engine::Routine WaitFor(AdUnitBase* unit, std::string key);
    void OnMain(std::function<void()> action, double delay = 0);
    void OpenPrivacyPolicy();

    std::unique_ptr<AdsService> sdk_;
    int deviceMemoryMb_;
    // Shared with callbacks in flight; the destructor writes false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
