#include "game/ads/MyAdHelper.h"

engine::Routine MyAdHelper::StartInitialized() { co_return; }

void MyAdHelper::ShowAppOpenAd() {}

void MyAdHelper::RecoverBanner() {}

void MyAdHelper::ShowInterstitialAd(std::function<void()> action)
{
    if (action)
        action();
}

float MyAdHelper::GetHeightInPixels() { return bannerHeightPixels_; }

void MyAdHelper::SetHeightInPixels(float pixels) { bannerHeightPixels_ = pixels > 0 ? pixels : 0; }
