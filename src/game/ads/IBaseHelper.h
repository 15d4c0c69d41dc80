/*
 * Separates the ad rules from the SDK wrapper behind an abstract interface. For an interstitial or
 * rewarded ad the order is Ready, Destroy, Waiting, CanShowAd, then Show, as the waiting calls
 * only report that a request has ended, not that it succeeded.
 */
#pragma once
// All the ad policy sees of the ads wrapper. Every operation on a unit does
// nothing, or answers false or 0, while the unit does not exist yet.
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

class IBaseHelper {
public:
    virtual ~IBaseHelper() = default;

    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialCanShowAd() = 0;
    virtual void RequestInterstitialAd(std::function<void(bool)> callback, const std::string& key) = 0;
    virtual engine::Routine WaitingInterstitialAd(std::string key) = 0;
    virtual void DestroyInterstitialAd() = 0;
    // False means that no ad appeared and `close` will not run.
    virtual bool ShowInterstitialAd(std::function<void()> close, std::function<void()> click) = 0;

    virtual bool IsVideoAdReady() = 0;
    virtual bool IsVideoAdCanShowAd() = 0;
    virtual void RequestRewardVideo(std::function<void(bool)> callback, const std::string& key) = 0;
    virtual engine::Routine WaitingRewardVideo(std::string key) = 0;
    virtual bool ShowRewardVideo(std::function<void()> close, std::function<void(bool)> reward) = 0;
    virtual void DestroyRewardVideo() = 0;

    virtual float GetHeightInPixels() = 0;
    virtual bool IsBannerReady() = 0;
    virtual void ShowBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual bool IsAppOpenAdReady() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void DestroyAppOpenAd() = 0;
    virtual void RequestAppOpenAd(std::function<void(bool)> callback) = 0;

    // Ends when both the SDK start and the consent step are over; the other calls may be made
    // before that.
    virtual engine::Routine StartInitialized() = 0;
    virtual void ShowPrivacyOptionsForm() = 0;
    virtual void UpdateAdMuted() = 0;
    virtual void DebugInterstitialAd() = 0;
};
