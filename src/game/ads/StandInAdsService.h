#pragma once
// The project's own ads and consent services, behind AdsService. It starts
// on its own thread, loads each kind after the configured delay with the
// configured fill rate (StandInAdsOptions), and answers on its thread, as a
// network SDK does. Its ads are real screens (StandInAdScreens): a banner
// strip at the bottom, full-screen interstitial and app-open cards with a
// close button after a countdown, and a rewarded video whose reward is
// earned only at the end of its progress bar. The consent form shows only
// where it is required (--consent-required yes); the choice is stored.
#include "game/ads/AdsService.h"
#include "game/ads/StandInAdsOptions.h"
#include "game/services/ServiceWorker.h"

#include <atomic>
#include <mutex>
#include <random>

class StandInAdsService final : public AdsService {
public:
    static constexpr const char* kConsentKey = "standin_ads_consent";

    StandInAdsService(engine::MainThreadQueue& answers, StandInAdsOptions options);
    ~StandInAdsService() override;

    void Initialize(std::function<void()> started) override;
    void DisableMediationInitialization() override { mediationDisabled_ = true; }
    void SetAllMuted(bool muted) override { muted_ = muted; }
    void SetMediationConsent(bool, bool, int, int) override { mediationConsentSet_ = true; }

    void Load(AdKind kind, const std::string& unitId,
              std::function<void(std::shared_ptr<FullScreenAd>)> answer) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;

    void RequestConsentInfoUpdate(bool underAgeOfConsent, std::function<void(bool error)> answer) override;
    void LoadAndShowConsentFormIfRequired(std::function<void()> dismissed) override;
    void ShowPrivacyOptionsForm(std::function<void(bool error)> done) override;
    void OpenUrl(const std::string& url) override;

    bool Muted() const { return muted_; }
    bool MediationDisabled() const { return mediationDisabled_; }
    // Posts `job` to the service's thread after `delay` seconds of the main clock.
    void Later(double delay, std::function<void()> job);
    // Whether a load of this kind gets an ad, and how long it takes.
    std::pair<bool, double> Roll(AdKind kind);

private:
    StandInAdsOptions options_;
    std::atomic<bool> muted_ = false;
    bool mediationDisabled_ = false;
    bool mediationConsentSet_ = false;
    bool consentInfoUpdated_ = false;
    std::mutex rollMutex_;
    std::mt19937 random_;
    int creative_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ServiceWorker worker_;
};
