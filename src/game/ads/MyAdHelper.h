#pragma once
// The only door to ads. It decides from the player's record and the remote
// settings whether an interstitial, a rewarded video, an app-open ad or the
// banner may show, covers the screen with a loading overlay (with a skip
// button) while a full-screen ad is prepared, holds the back key and the
// screen's rotation meanwhile, and runs each caller's action exactly once,
// whatever the ad does. Until StartInitialized no ad is shown: the actions
// run at once (a rewarded one with false).
#include "game/ads/AdsService.h"
#include "game/ads/IBaseHelper.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

class MyAdHelper {
public:
    static constexpr const char* kLoadingScene = "loading_interstitial_scene";
    static constexpr double kOverlayAfterShow = 0.5;
    static constexpr double kLeastOverlay = 2.0;

    static inline bool fullAd_showing = false;
    static inline std::unique_ptr<IBaseHelper> baseHelper;
    // Called when a banner has loaded, so the panels that leave room for it lay out again.
    static inline std::function<void()> bannerChanged;

    // Makes the ads wrapper over the stand-in ads service of this run.
    static engine::Routine StartInitialized();
    // The same over the given SDK (tests).
    static engine::Routine StartInitialized(std::unique_ptr<AdsService> sdk, int deviceMemoryMb);
    // Drops the wrapper (and stops the SDK's thread); before the engine goes.
    static void Shutdown();

    static void ShowInterstitialAd(std::function<void()> action);
    static void ShowRewardedVideoAd(std::function<void(bool earned)> action);
    static void ShowAppOpenAd();
    static bool BannerVisibility();
    static void RecoverBanner();
    static void DestroyBanner();
    static float GetHeightInPixels();
    static void ShowPrivacyOptionsForm();
    static void UpdateAdMuted();
    static void DebugInterstitialAd();

    // What the banner rules read of the device.
    struct Device {
        int memoryMb = 0;
        int longerSidePixels = 0;
        std::string graphicsDeviceName;
        std::string processorType;
        bool landscape = false;
    };
    static Device CurrentDevice();
    // The banner rules after the wrapper's own answers (rules 4 to 10).
    static bool BannerRulesAllow(const Device& device, int64_t today);
};
