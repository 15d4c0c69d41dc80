/*
 * Creates the banner on the first request and afterwards only shows or hides that same view,
 * reporting loads through heightChanged.
 */
#include "game/ads/BannerAdUnit.h"

void BannerAdUnit::RequestAd(std::function<void(bool)>, const std::string& key)
{
    running = true;
    if (bannerView) {
        bannerView->Show();
        return;
    }
    bannerView = sdk_.CreateBanner(IdFor(key));
    std::weak_ptr<BannerView> banner = bannerView;
    bannerView->SetOnLoadFailed([this, banner] {
        // Each failed load schedules one more try 30 s later, even while the banner is hidden.
        OnMain(
            [banner] {
                if (auto again = banner.lock())
                    again->Load();
            },
            kReloadSeconds);
    });
    bannerView->SetOnLoaded([this] {
        OnMain([this] {
            if (heightChanged)
                heightChanged();
        });
    });
    bannerView->Load();
}

void BannerAdUnit::DestoryAd()
{
    if (bannerView)
        bannerView->Hide();
    running = false;
}
