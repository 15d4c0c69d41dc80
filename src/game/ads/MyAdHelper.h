#pragma once
// The only door to ads. Until the ad units exist no ad is shown: every action
// runs exactly once, at once, as it must when no ad is shown.
#include <functional>

class MyAdHelper {
public:
    static void RecoverBanner();
    static void ShowInterstitialAd(std::function<void()> action);
};
