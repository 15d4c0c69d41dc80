#include "game/ads/MyAdHelper.h"

#include "engine/core/Log.h"

engine::Routine MyAdHelper::StartInitialized() { co_return; }

void MyAdHelper::ShowAppOpenAd() {}

void MyAdHelper::DestroyBanner() {}
void MyAdHelper::RecoverBanner() {}

void MyAdHelper::ShowInterstitialAd(std::function<void()> action)
{
    if (action)
        action();
}

void MyAdHelper::UpdateAdMuted() {}

void MyAdHelper::ShowPrivacyOptionsForm() { engine::Log("[Ads] no consent service yet: no privacy options form to show"); }

float MyAdHelper::GetHeightInPixels() { return bannerHeightPixels_; }

void MyAdHelper::SetHeightInPixels(float pixels) { bannerHeightPixels_ = pixels > 0 ? pixels : 0; }
