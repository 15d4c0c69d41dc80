/*
 * The ad code under test receives these objects through the interfaces they implement, while the
 * test keeps a pointer to the same objects to read flags and fire callbacks. A load passes its
 * callback to FakeAdsService, where it waits in a queue; Fill or Fail takes it out and calls it
 * with a FakeAd or null. The consent and privacy calls are answered at once inside the call, from
 * flags that the test sets beforehand.
 */
#pragma once
// Stand-ins for the ad tests. StubBaseHelper answers every question of the
// ad policy with no ad and a fixed banner height. FakeAdsService is an ads
// SDK that the test answers by hand: loads wait until the test fills or
// fails them, and a shown ad closes (once or twice) when the test says so.
#include "game/ads/AdsService.h"
#include "game/ads/IBaseHelper.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Callbacks passed to the request and show methods are dropped without being called, so a caller
// that waits for one gets no answer. The routines end as soon as they run.
class StubBaseHelper final : public IBaseHelper {
public:
    explicit StubBaseHelper(float bannerHeight) : height(bannerHeight) {}
    float height;

    bool IsInterstitialReady() override { return false; }
    bool IsInterstitialCanShowAd() override { return false; }
    void RequestInterstitialAd(std::function<void(bool)>, const std::string&) override {}
    engine::Routine WaitingInterstitialAd(std::string) override { co_return; }
    void DestroyInterstitialAd() override {}
    bool ShowInterstitialAd(std::function<void()>, std::function<void()>) override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsVideoAdCanShowAd() override { return false; }
    void RequestRewardVideo(std::function<void(bool)>, const std::string&) override {}
    engine::Routine WaitingRewardVideo(std::string) override { co_return; }
    bool ShowRewardVideo(std::function<void()>, std::function<void(bool)>) override { return false; }
    void DestroyRewardVideo() override {}
    float GetHeightInPixels() override { return height; }
    // A height of 0 therefore also stands for having no banner.
    bool IsBannerReady() override { return height > 0; }
    void ShowBanner() override {}
    void DestroyBanner() override {}
    bool IsAppOpenAdReady() override { return false; }
    void ShowAppOpenAd() override {}
    void DestroyAppOpenAd() override {}
    void RequestAppOpenAd(std::function<void(bool)>) override {}
    engine::Routine StartInitialized() override { co_return; }
    void ShowPrivacyOptionsForm() override {}
    void UpdateAdMuted() override {}
    void DebugInterstitialAd() override {}
};

// One full-screen ad whose state is open to the test. The callbacks stay stored after they fire,
// which is what lets a test report the same close twice.
class FakeAd final : public FullScreenAd {
public:
    // An ad is good for one showing: once shown or destroyed it refuses.
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show(std::function<void()> rewardEarned) override
    {
        shown = true;
        earn = std::move(rewardEarned);
    }
    void SetOnClosed(std::function<void()> closed) override { onClosed = std::move(closed); }
    void Destroy() override { destroyed = true; }

    // What the viewer does; the notices come as the SDK's would.
    void WatchToTheEnd()
    {
        // Before Show, or when Show was given an empty function, there is nothing to call, and
        // calling an empty std::function would throw.
        if (earn)
            earn();
    }
    void Close()
    {
        if (onClosed)
            onClosed();
    }

    bool shown = false;
    bool destroyed = false;
    std::function<void()> earn;
    std::function<void()> onClosed;
};

// Counts its loads and reports a height only while visible. It starts visible, so the height is 81
// even before Show is called.
class FakeBanner final : public BannerView {
public:
    void Load() override { ++loads; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    float GetHeightInPixels() const override { return visible ? 81 : 0; }
    void SetOnLoadFailed(std::function<void()> failed) override { onFailed = std::move(failed); }
    void SetOnLoaded(std::function<void()> loaded) override { onLoaded = std::move(loaded); }
    std::function<void()> onLoaded;
    int loads = 0;
    bool visible = true;
    std::function<void()> onFailed;
};

class FakeAdsService final : public AdsService {
public:
    // A load that has not been answered yet; the answer takes null for a failed load.
    struct PendingLoad {
        AdKind kind;
        std::string unitId;
        std::function<void(std::shared_ptr<FullScreenAd>)> answer;
    };

    // The start report is only stored. The test calls it by hand to decide when the SDK counts as
    // started.
    void Initialize(std::function<void()> started) override { start = std::move(started); }
    void DisableMediationInitialization() override { mediationDisabled = true; }
    void SetAllMuted(bool isMuted) override { muted = isMuted; }
    void SetMediationConsent(bool, bool, int, int) override {}
    void Load(AdKind kind, const std::string& unitId,
              std::function<void(std::shared_ptr<FullScreenAd>)> answer) override
    {
        loads.push_back({kind, unitId, std::move(answer)});
    }
    // The service keeps the latest banner too, so the test can reach its counters and callbacks; a
    // further call replaces that pointer.
    std::shared_ptr<BannerView> CreateBanner(const std::string&) override
    {
        banner = std::make_shared<FakeBanner>();
        return banner;
    }
    // The flag passed on means an error, so the default of false is a consent step that went well.
    void RequestConsentInfoUpdate(bool, std::function<void(bool)> answer) override { answer(consentError); }
    void LoadAndShowConsentFormIfRequired(std::function<void()> dismissed) override { dismissed(); }
    void ShowPrivacyOptionsForm(std::function<void(bool)> done) override { done(privacyFormError); }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }

    // Answers the oldest open load of a kind: an ad, or none.
    std::shared_ptr<FakeAd> Fill(AdKind kind)
    {
        // The ad is shared with the test, which can still read its flags after the ad code has let
        // go of it.
        auto ad = std::make_shared<FakeAd>();
        Answer(kind, ad);
        return ad;
    }
    void Fail(AdKind kind) { Answer(kind, nullptr); }
    // Counts the loads of one kind that still wait for an answer. A load the ad code has given up
    // on stays in the count until Fill or Fail takes it.
    int Open(AdKind kind) const
    {
        int n = 0;
        for (const auto& load : loads)
            n += load.kind == kind ? 1 : 0;
        return n;
    }

    std::function<void()> start;
    std::deque<PendingLoad> loads;
    std::shared_ptr<FakeBanner> banner;
    std::vector<std::string> opened;
    bool mediationDisabled = false;
    bool muted = false;
    bool consentError = false;
    bool privacyFormError = false;

private:
    // Takes the first match from the front, which is the oldest as new loads go to the back. If no
    // load of that kind is open, nothing happens.
    void Answer(AdKind kind, std::shared_ptr<FullScreenAd> ad)
    {
        for (auto it = loads.begin(); it != loads.end(); ++it)
            if (it->kind == kind) {
                // The callback is moved out and its entry erased before the call, because the
                // callback may ask for another load, and adding to the deque would invalidate the
                // iterator.
                auto answer = std::move(it->answer);
                loads.erase(it);
                answer(std::move(ad));
                return;
            }
    }
};
