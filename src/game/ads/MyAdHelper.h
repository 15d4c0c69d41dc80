#pragma once
// The only door to ads. Until the ad units exist no ad is shown: every action
// runs exactly once, at once, as it must when no ad is shown.
#include "engine/routine/Routine.h"

#include <functional>

class MyAdHelper {
public:
    // Brings the ad service up; ends at once while there is none.
    static engine::Routine StartInitialized();
    // The ad policy decides whether an app-open ad shows; with no ad units none does.
    static void ShowAppOpenAd();
    static void DestroyBanner();
    static void RecoverBanner();
    static void ShowInterstitialAd(std::function<void()> action);
    // Brings the ads' sound in line with the player's sound setting.
    static void UpdateAdMuted();
    // The consent service's privacy options form.
    static void ShowPrivacyOptionsForm();
    // The banner's height in screen pixels; 0 while no banner is shown.
    static float GetHeightInPixels();
    // The banner unit reports its height when it loads or goes away.
    static void SetHeightInPixels(float pixels);

private:
    static inline float bannerHeightPixels_ = 0;
};
