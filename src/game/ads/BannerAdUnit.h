/*
 * Defines the banner unit, whose view outlives hiding: `running` records whether it is meant to be
 * on screen.
 */
#pragma once
#include "game/ads/AdUnitBase.h"

class BannerAdUnit final : public AdUnitBase {
public:
    static constexpr double kReloadSeconds = 30;

    explicit BannerAdUnit(AdsService& sdk) : AdUnitBase(sdk, "bannerView") {}

    void DestoryRequestAd() override { DestoryAd(); }
    void RequestAd(std::function<void(bool)> callback, const std::string& key) override;
    bool IsReady() const override { return true; }
    // Asks whether the view exists, not whether it has loaded or is visible.
    bool CanShowAd() const override { return bannerView != nullptr; }
    void DestoryAd() override;
    bool ShowAd(std::function<void()>, std::function<void(bool)>, std::function<void()>) override { return false; }
    // A hidden banner takes no room, so it reports 0.
    float GetHeightInPixels() const override { return bannerView && running ? bannerView->GetHeightInPixels() : 0; }

    std::shared_ptr<BannerView> bannerView;
    bool running = false;
    // On the main thread, whenever the banner's height may have changed.
    std::function<void()> heightChanged;
};
