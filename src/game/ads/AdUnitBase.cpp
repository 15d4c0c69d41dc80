/*
 * Finds the identifier for a key, moves actions to the main thread and shows full-screen ads whose
 * close action runs at most once.
 */
#include "game/ads/AdUnitBase.h"

#include "engine/core/Engine.h"
#include "engine/routine/MainThreadQueue.h"
#include "framework/Helpers/PlatformStringHelper.h"

std::string AdUnitBase::IdFor(const std::string& key) const
{
    return Corvane::Helpers::PlatformStringHelper::GetString(key.empty() ? defaultKey_ : key);
}

void AdUnitBase::OnMain(std::function<void()> action, double delay) const
{
    std::shared_ptr<bool> alive = alive_;
    engine::Engine::Get().MainQueue().PostDelayed(delay, [alive, action = std::move(action)] {
        if (*alive)
            action();
    });
}

bool AdUnitBase::ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, OnceEvent<>& closeEvent,
                                std::function<void()> close, bool dropOnClose)
{
    if (!ad || !ad->CanShowAd())
        return false;
    closeEvent.Only(std::move(close));
    OnceEvent<>* event = &closeEvent;
    // The ad stores this handler, so a strong pointer here would make it own itself.
    std::weak_ptr<FullScreenAd> shown = ad;
    ad->SetOnClosed([this, event, shown, dropOnClose] {
        OnMain([event, shown, dropOnClose] {
            if (auto closed = shown.lock(); closed && dropOnClose)
                closed->Destroy();
            event->Raise();
        });
    });
    ad->Show(nullptr);
    // Raises the event if no close notice came within a second; after an earlier close the list is
    // already empty. This path does not destroy the ad.
    OnMain([event] { event->Raise(); }, 1.0);
    return true;
}
