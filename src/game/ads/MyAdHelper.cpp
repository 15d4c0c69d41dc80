#include "game/ads/MyAdHelper.h"

void MyAdHelper::RecoverBanner() {}

void MyAdHelper::ShowInterstitialAd(std::function<void()> action)
{
    if (action)
        action();
}
