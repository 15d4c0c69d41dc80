/*
 * Defines the on-demand interstitial unit, which holds at most one ad and leaves its loading to
 * the caller's requests.
 */
#pragma once
#include "game/ads/AdUnitBase.h"

// Loaded when needed.
class InterstitialAdUnit final : public AdUnitBase {
public:
    explicit InterstitialAdUnit(AdsService& sdk) : AdUnitBase(sdk, "interstitialV2") {}

    void RequestAd(std::function<void(bool)> callback, const std::string& key) override;
    // Permits a request at any time; CanShowAd is the test for a loaded ad.
    bool IsReady() const override { return true; }
    bool CanShowAd() const override { return interstitial && interstitial->CanShowAd(); }
    void DestoryAd() override;
    bool ShowAd(std::function<void()> close, std::function<void(bool)>, std::function<void()>) override
    {
        return ShowFullScreen(interstitial, interstitial_close, std::move(close), false);
    }

    std::shared_ptr<FullScreenAd> interstitial;
    OnceEvent<> interstitial_close;
};
