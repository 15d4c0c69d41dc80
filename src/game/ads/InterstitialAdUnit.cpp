/*
 * Loads an interstitial on request, replacing the one held, and hands the result to the caller on
 * the main thread.
 */
#include "game/ads/InterstitialAdUnit.h"

void InterstitialAdUnit::RequestAd(std::function<void(bool)> callback, const std::string& key)
{
    DestoryAd();
    sdk_.Load(AdKind::Interstitial, IdFor(key), [this, alive = alive_, callback](std::shared_ptr<FullScreenAd> ad) {
        if (!*alive)
            return;
        OnMain([this, ad, callback] {
            // Two requests may overlap; the ad from the earlier answer is destroyed here.
            DestoryAd();
            interstitial = ad;
            if (callback)
                callback(ad != nullptr);
        });
    });
}

void InterstitialAdUnit::DestoryAd()
{
    interstitial_close.listeners.clear();
    if (interstitial)
        interstitial->Destroy();
    interstitial = nullptr;
}
