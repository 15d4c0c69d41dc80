/*
 * Awaits the ad start with the banner callback already set, so a banner that changes during it
 * still re-lays the table; GameControl is looked up anew each time and skipped when null.
 */
#include "game/helpers/MyGameHelper.h"

#include "game/ads/MyAdHelper.h"
#include "game/scenes/GameControl.h"

engine::Routine MyGameHelper::StartInitialized()
{
    co_await engine::WaitForSeconds(1.0);
    MyAdHelper::bannerChanged = [] {
        if (GameControl* table = GameControl::Get())
            table->UpdateLayouts();
    };
    co_await MyAdHelper::StartInitialized();
    MyAdHelper::ShowAppOpenAd();
    co_await engine::NextFrame();
    MyAdHelper::RecoverBanner();
    co_await engine::NextFrame();
    // The banner may have changed the room the panels have.
    if (GameControl* table = GameControl::Get())
        table->UpdateLayouts();
}
