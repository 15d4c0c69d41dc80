#pragma once
#include "game/ads/AdUnitBase.h"

#include <atomic>

// The reward is reported 0.2 s after the video closed: earned only when the
// viewer watched it to the end.
class RewardedAdUnit final : public AdUnitBase {
public:
    static constexpr double kRewardDelay = 0.2;

    explicit RewardedAdUnit(AdsService& sdk) : AdUnitBase(sdk, "rewardedAdV2") {}

    void RequestAd(std::function<void(bool)> callback, const std::string& key) override;
    bool IsReady() const override { return true; }
    bool CanShowAd() const override { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }
    void DestoryAd() override;
    bool ShowAd(std::function<void()> close, std::function<void(bool)> reward, std::function<void()> click) override;

    std::shared_ptr<FullScreenAd> rewardBasedVideo;
    std::shared_ptr<std::atomic<bool>> completed = std::make_shared<std::atomic<bool>>(false);
    OnceEvent<bool> reward_event;
};
