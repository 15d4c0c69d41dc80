#pragma once
// What the game needs of a mobile ads SDK and its consent service. Answers
// and notices may come on any thread (as a real SDK's do); the ad units move
// them to the main thread. StandInAdsService is the project's own service
// behind this interface; a real SDK goes behind it the same way.
#include <functional>
#include <memory>
#include <string>

enum class AdKind { Banner, Interstitial, AppOpen, Rewarded };

// A loaded interstitial, app-open or rewarded ad.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Loaded, not shown yet, and not expired.
    virtual bool CanShowAd() const = 0;
    // Main thread. `rewardEarned` (rewarded ads only) is called once the
    // viewer has watched to the end.
    virtual void Show(std::function<void()> rewardEarned) = 0;
    // The notice that the ad has closed; setting it replaces the one before.
    virtual void SetOnClosed(std::function<void()> closed) = 0;
    virtual void Destroy() = 0;
};

// An anchored adaptive banner at the bottom of the screen, at full width.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual void SetOnLoadFailed(std::function<void()> failed) = 0;
    virtual void SetOnLoaded(std::function<void()> loaded) = 0;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void Initialize(std::function<void()> started) = 0;
    virtual void DisableMediationInitialization() = 0;
    virtual void SetAllMuted(bool muted) = 0;
    // The consent flags handed to the mediation networks.
    virtual void SetMediationConsent(bool userConsent, bool doNotSell, int gdprConsent, int personalisedAds) = 0;

    virtual void Load(AdKind kind, const std::string& unitId,
                      std::function<void(std::shared_ptr<FullScreenAd> ad)> answer) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;

    // `answer` gets true on an error.
    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, std::function<void(bool error)> answer) = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void()> dismissed) = 0;
    virtual void ShowPrivacyOptionsForm(std::function<void(bool error)> done) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};
