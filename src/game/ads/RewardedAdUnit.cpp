/*
 * Keeps one rewarded video at a time: a request drops the held ad and stores whatever the load
 * returns, and after the video closes the caller hears whether the reward was earned.
 */
#include "game/ads/RewardedAdUnit.h"

void RewardedAdUnit::RequestAd(std::function<void(bool)> callback, const std::string& key)
{
    DestoryAd();
    sdk_.Load(AdKind::Rewarded, IdFor(key), [this, alive = alive_, callback](std::shared_ptr<FullScreenAd> ad) {
        if (!*alive)
            return;
        OnMain([this, ad, callback] {
            DestoryAd();
            rewardBasedVideo = ad;
            if (callback)
                callback(ad != nullptr);
        });
    });
}

void RewardedAdUnit::DestoryAd()
{
    if (rewardBasedVideo) {
        rewardBasedVideo->SetOnClosed(nullptr);
        rewardBasedVideo->Destroy();
    }
    rewardBasedVideo = nullptr;
}

bool RewardedAdUnit::ShowAd(std::function<void()>, std::function<void(bool)> reward, std::function<void()>)
{
    if (!CanShowAd())
        return false;
    *completed = false;
    reward_event.Only(std::move(reward));
    rewardBasedVideo->SetOnClosed([this] {
        OnMain(
            [this] {
                // The flag is read and cleared in one step, because the video may set it from
                // another thread.
                bool earned = completed->exchange(false);
                reward_event.Raise(earned);
            },
            kRewardDelay);
    });
    // The video's callback shares the flag itself and not this unit, so it stays valid however
    // late it comes.
    std::shared_ptr<std::atomic<bool>> done = completed;
    rewardBasedVideo->Show([done] { *done = true; });
    return true;
}
