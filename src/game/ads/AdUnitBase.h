#pragma once
// One kind of ad over the ads SDK. The SDK answers on its own threads; a unit
// moves every answer to the main thread before it touches its state or calls
// back. The identifier of the SDK's ad unit is the configuration value of a
// key (PlatformStringHelper), the unit's default key when none is given.
#include "game/ads/AdsService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdUnitBase {
public:
    AdUnitBase(AdsService& sdk, std::string defaultKey) : sdk_(sdk), defaultKey_(std::move(defaultKey)) {}
    virtual ~AdUnitBase() { *alive_ = false; }
    AdUnitBase(const AdUnitBase&) = delete;
    AdUnitBase& operator=(const AdUnitBase&) = delete;

    virtual void DestoryRequestAd() {}
    virtual void RequestAd(std::function<void(bool success)> callback, const std::string& key) = 0;
    virtual bool IsReady() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void DestoryAd() = 0;
    virtual bool ShowAd(std::function<void()> close, std::function<void(bool earned)> reward,
                        std::function<void()> click) = 0;
    virtual float GetHeightInPixels() const { return 0; }

protected:
    // A listener list that is emptied as it is raised, so each listener runs once.
    template <typename... Args> struct OnceEvent {
        std::vector<std::function<void(Args...)>> listeners;
        void Only(std::function<void(Args...)> listener)
        {
            listeners.clear();
            listeners.push_back(std::move(listener));
        }
        void Raise(Args... args)
        {
            auto raised = std::move(listeners);
            listeners.clear();
            for (auto& listener : raised)
                if (listener)
                    listener(args...);
        }
    };

    std::string IdFor(const std::string& key) const;
    // Runs `action` on the main thread after `delay` real seconds, unless the unit is gone by then.
    void OnMain(std::function<void()> action, double delay = 0) const;
    // Interstitial and app-open ads: the close action runs once, when the
    // player closes the ad or 1 s after it appeared, whichever is first.
    bool ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, OnceEvent<>& closeEvent, std::function<void()> close,
                        bool dropOnClose);

    AdsService& sdk_;
    std::string defaultKey_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
