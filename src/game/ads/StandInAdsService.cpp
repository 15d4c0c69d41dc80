/*
 * Answers ad and consent requests the way a network SDK would: it rolls an outcome, then hands the
 * caller's callback to Later. Load, Initialize and the consent calls all end there, so their
 * callbacks run on the service's thread and are dropped once the service is destroyed. The shared
 * alive_ flag carries that rule into delayed jobs and open forms. RequestConsentInfoUpdate has to
 * be called before ShowPrivacyOptionsForm, which otherwise reports an error.
 */
#include "game/ads/StandInAdsService.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/StandInAdScreens.h"

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// works because options_ is declared before random_.
StandInAdsService::StandInAdsService(engine::MainThreadQueue& answers, StandInAdsOptions options)
    : options_(std::move(options)), random_(options_.seed), worker_(answers)
{
}

StandInAdsService::~StandInAdsService()
{
    *alive_ = false;
    // The flag is cleared before the stop, so a delayed answer that still fires finds it false and
    // leaves the worker alone.
    worker_.Stop();
}

void StandInAdsService::Later(double delay, std::function<void()> job)
{
    // The delay runs on the main clock, so a headless run sees the timings a
    // window does. The answer itself comes on the service's thread, and the
    // main thread waits for that quick step so that whatever it posts is due
    // by the next frame.
    std::shared_ptr<bool> alive = alive_;
    worker_.Answer(
        [this, alive, job = std::move(job)] {
            if (*alive)
                worker_.RunAndWait(job);
        },
        delay);
}

std::pair<bool, double> StandInAdsService::Roll(AdKind kind)
{
    const StandInAdsOptions::Load& load = options_.For(kind);
    std::lock_guard lock(rollMutex_);
    // With a fill of 0.9 a draw of 0.85 gets an ad and 0.95 does not; a fill of 0 never does.
    bool fills = std::uniform_real_distribution<double>(0, 1)(random_) < load.fill;
    // Drawn even when the load fails, so each call takes both draws and a failure also arrives
    // after a delay. minDelay must not exceed maxDelay.
    double delay = std::uniform_real_distribution<double>(load.minDelay, load.maxDelay)(random_);
    return {fills, delay};
}

void StandInAdsService::Initialize(std::function<void()> started) { Later(0.3, std::move(started)); }

void StandInAdsService::Load(AdKind kind, const std::string& unitId,
                             std::function<void(std::shared_ptr<FullScreenAd>)> answer)
{
    // Plain names: a lambda may not capture a structured binding under C++20 clang.
    const auto roll = Roll(kind);
    bool fills = roll.first;
    const double delay = roll.second;
    // An empty identifier is no ad unit: the network refuses the load.
    if (unitId.empty())
        fills = false;
    // Failed loads use up a number too, so the ads that do arrive may skip some.
    int creative = creative_++;
    Later(delay, [this, kind, fills, creative, answer = std::move(answer)] {
        answer(fills ? std::make_shared<StandInFullScreenAd>(*this, kind, creative) : nullptr);
    });
}

std::shared_ptr<BannerView> StandInAdsService::CreateBanner(const std::string& unitId)
{
    return std::make_shared<StandInBanner>(*this, unitId);
}

void StandInAdsService::RequestConsentInfoUpdate(bool, std::function<void(bool)> answer)
{
    // Set at once, not when the answer arrives 0.2 s later. The update itself never fails: the
    // answer is false, meaning no error.
    consentInfoUpdated_ = true;
    Later(0.2, [answer = std::move(answer)] { answer(false); });
}

void StandInAdsService::LoadAndShowConsentFormIfRequired(std::function<void()> dismissed)
{
    engine::PrefsStore* prefs = engine::Current().prefs;
    bool chosen = prefs && prefs->Get(kConsentKey).has_value();
    if (!options_.consentRequired || chosen) {
        // With no form to show, the caller is still answered through Later, never from inside this
        // call.
        Later(0, std::move(dismissed));
        return;
    }
    std::shared_ptr<bool> alive = alive_;
    StandInConsentForm::Open(
        StandInConsentForm::Kind::Consent,
        [this, alive, dismissed](const std::string& choice) {
            // The choice is stored before the alive check, so it is kept even if the service has
            // gone. An empty choice stores nothing but still counts as dismissed.
            if (engine::PrefsStore* store = engine::Current().prefs; store && !choice.empty())
                store->Set(kConsentKey, choice);
            if (*alive)
                Later(0, dismissed);
        },
        [this](const std::string& url) { OpenUrl(url); });
}

void StandInAdsService::ShowPrivacyOptionsForm(std::function<void(bool)> done)
{
    // Without an earlier consent update the form stays closed and the caller gets true, an error.
    if (!consentInfoUpdated_) {
        Later(0, [done = std::move(done)] { done(true); });
        return;
    }
    std::shared_ptr<bool> alive = alive_;
    StandInConsentForm::Open(
        StandInConsentForm::Kind::PrivacyOptions,
        [this, alive, done](const std::string& choice) {
            if (engine::PrefsStore* store = engine::Current().prefs; store && !choice.empty())
                store->Set(kConsentKey, choice);
            if (*alive)
                Later(0, [done] { done(false); });
        },
        [this](const std::string& url) { OpenUrl(url); });
}

void StandInAdsService::OpenUrl(const std::string& url)
{
    engine::Log("[Ads] opening ", url, " in the browser");
    engine::DeviceServices* device = engine::Current().device;
    if (!device || !device->OpenUrl(url))
        engine::LogWarning("[Ads] the page ", url, " could not be opened");
}
