#pragma once
// What the stand-in ads service shows: its ads and its consent forms, each a
// screen template instantiated over everything else.
//
//   standin_fullscreen_ad   an interstitial or app-open card; its close
//                           button "ad_close_button" shows after a countdown
//   standin_rewarded_ad     a video with a progress bar; "ad_close_button"
//                           closes it at any time, the reward is earned at the end
//   standin_banner          the bottom strip, at full width
//   standin_consent_form, standin_privacy_options
//
// The creatives advertise the game itself (sprites drawn by make_ad_art).
#include "game/ads/AdsService.h"

#include "engine/core/Object.h"

#include <atomic>
#include <mutex>

namespace engine {
class GameObject;
}
class StandInAdsService;

class StandInFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<StandInFullScreenAd> {
public:
    static constexpr double kInterstitialCountdown = 5;
    static constexpr double kAppOpenCountdown = 3;
    static constexpr double kVideoSeconds = 15;

    StandInFullScreenAd(StandInAdsService& service, AdKind kind, int creative)
        : service_(service), kind_(kind), creative_(creative)
    {
    }
    ~StandInFullScreenAd() override;

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void()> rewardEarned) override;
    void SetOnClosed(std::function<void()> closed) override;
    void Destroy() override { destroyed_ = true; }

private:
    void Close();

    StandInAdsService& service_;
    AdKind kind_;
    int creative_;
    std::atomic<bool> shown_ = false;
    std::atomic<bool> destroyed_ = false;
    std::mutex mutex_;
    std::function<void()> closed_;
    engine::Ref<engine::GameObject> screen_;
};

class StandInBanner final : public BannerView, public std::enable_shared_from_this<StandInBanner> {
public:
    StandInBanner(StandInAdsService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}
    ~StandInBanner() override;

    void Load() override;
    void Show() override;
    void Hide() override;
    float GetHeightInPixels() const override { return visible_ && loaded_ ? HeightFor(ScreenWidth(), Dpi()) : 0; }
    void SetOnLoadFailed(std::function<void()> failed) override;
    void SetOnLoaded(std::function<void()> loaded) override;

    // An anchored adaptive banner's height for a portrait screen this wide.
    static float HeightFor(float widthPixels, float dpi);

private:
    static float ScreenWidth();
    static float Dpi();
    void Place();

    StandInAdsService& service_;
    std::string unitId_;
    std::atomic<bool> loaded_ = false;
    std::atomic<bool> visible_ = true;
    std::mutex mutex_;
    std::function<void()> failed_;
    std::function<void()> loaded_notice_;
    engine::Ref<engine::GameObject> screen_;
};

struct StandInConsentForm {
    enum class Kind { Consent, PrivacyOptions };
    static constexpr const char* kPrivacyUrlKey = "privacyPolicyUrl";
    // `chosen` gets "granted", "denied" or "" (closed without a choice), on the main thread.
    static void Open(Kind kind, std::function<void(const std::string& chosen)> chosen,
                     std::function<void(const std::string& url)> openUrl);
};
