/*
 * Keeps an interstitial in stock by loading on a timer, which each close and each failed load sets
 * again. Loads asked for through RequestAd share the same path but are not retried here.
 */
#include "game/ads/InterstitialAdAheadUnit.h"

InterstitialAdAheadUnit::InterstitialAdAheadUnit(AdsService& sdk) : AdUnitBase(sdk, "interstitialV2")
{
    RequestAhead(kFirstDelay);
}

void InterstitialAdAheadUnit::RequestAhead(double delay)
{
    // Dropped at once, so CanShowAd is false until the new ad has come.
    interstitial = nullptr;
    OnMain(
        [this] {
            Load(
                [this](bool success) {
                    if (!success)
                        RequestAhead(kAgainDelay);
                },
                "");
        },
        delay);
}

void InterstitialAdAheadUnit::RequestAd(std::function<void(bool)> callback, const std::string& key)
{
    Load(std::move(callback), key);
}

void InterstitialAdAheadUnit::Load(std::function<void(bool)> callback, const std::string& key)
{
    sdk_.Load(AdKind::Interstitial, IdFor(key), [this, alive = alive_, callback](std::shared_ptr<FullScreenAd> ad) {
        if (!*alive)
            return;
        OnMain([this, ad, callback] {
            // On failure `ad` is null and replaces whatever was held.
            interstitial = ad;
            if (callback)
                callback(ad != nullptr);
        });
    });
}

bool InterstitialAdAheadUnit::ShowAd(std::function<void()> close, std::function<void(bool)>, std::function<void()>)
{
    return ShowFullScreen(
        interstitial, interstitial_close,
        [this, close = std::move(close)] {
            if (close)
                close();
            // An ad can be shown only once, so the next load is scheduled from the close action.
            RequestAhead(kAgainDelay);
        },
        false);
}
