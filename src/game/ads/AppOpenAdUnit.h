/*
 * Defines the app-open unit, which holds one loaded ad and shows it through the shared full-screen
 * path.
 */
#pragma once
#include "game/ads/AdUnitBase.h"

class AppOpenAdUnit final : public AdUnitBase {
public:
    explicit AppOpenAdUnit(AdsService& sdk) : AdUnitBase(sdk, "AppOpenAd") {}

    void RequestAd(std::function<void(bool)> callback, const std::string& key) override;
    /* Only says that a request may be made; CanShowAd tells whether an ad is loaded. */
    bool IsReady() const override { return true; }
    bool CanShowAd() const override { return openAppAd && openAppAd->CanShowAd(); }
    void DestoryAd() override;
    bool ShowAd(std::function<void()> close, std::function<void(bool)>, std::function<void()>) override
    {
        return ShowFullScreen(openAppAd, openAppAd_close, std::move(close), true);
    }

    std::shared_ptr<FullScreenAd> openAppAd;
    OnceEvent<> openAppAd_close;
};
