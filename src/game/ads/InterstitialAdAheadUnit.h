#pragma once
#include "game/ads/AdUnitBase.h"

// Loaded ahead of need and kept ready: 15 s after it is made, 10 s after each
// close, and every 10 s after a failed load until one comes.
class InterstitialAdAheadUnit final : public AdUnitBase {
public:
    static constexpr double kFirstDelay = 15;
    static constexpr double kAgainDelay = 10;

    explicit InterstitialAdAheadUnit(AdsService& sdk);

    void RequestAd(std::function<void(bool)> callback, const std::string& key) override;
    bool IsReady() const override { return CanShowAd(); }
    bool CanShowAd() const override { return interstitial && interstitial->CanShowAd(); }
    void DestoryAd() override {}
    bool ShowAd(std::function<void()> close, std::function<void(bool)>, std::function<void()>) override;

    std::shared_ptr<FullScreenAd> interstitial;
    OnceEvent<> interstitial_close;

private:
    void RequestAhead(double delay);
    void Load(std::function<void(bool)> callback, const std::string& key);
};
