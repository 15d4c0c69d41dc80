/*
 * Loads one app-open ad at a time: a request drops the held ad, and the answer is stored on the
 * main thread before the callback runs.
 */
#include "game/ads/AppOpenAdUnit.h"

void AppOpenAdUnit::RequestAd(std::function<void(bool)> callback, const std::string& key)
{
    OnMain([this, callback, key] {
        DestoryAd();
        sdk_.Load(AdKind::AppOpen, IdFor(key), [this, alive = alive_, callback](std::shared_ptr<FullScreenAd> ad) {
            if (!*alive)
                return;
            OnMain([this, ad, callback] {
                openAppAd = ad;
                if (callback)
                    callback(ad != nullptr);
            });
        });
    });
}

void AppOpenAdUnit::DestoryAd()
{
    if (openAppAd)
        openAppAd->Destroy();
    // A close action still waiting is discarded with its ad.
    openAppAd_close.listeners.clear();
    openAppAd = nullptr;
}
