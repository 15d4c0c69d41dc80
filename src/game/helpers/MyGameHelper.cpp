#include "game/helpers/MyGameHelper.h"

#include "engine/core/GameObject.h"
#include "game/ads/MyAdHelper.h"
#include "game/boards/HandLayoutControl.h"
#include "game/scenes/GameControl.h"

namespace {

void RelayOut(engine::GameObject* object)
{
    for (auto& component : object->Components())
        if (auto* updater = dynamic_cast<LayoutUpdater*>(component.get()))
            updater->UpdateLayout();
    for (auto& child : object->Children())
        RelayOut(child.get());
}

} // namespace

engine::Routine MyGameHelper::StartInitialized()
{
    co_await engine::WaitForSeconds(1.0);
    co_await MyAdHelper::StartInitialized();
    MyAdHelper::ShowAppOpenAd();
    co_await engine::NextFrame();
    MyAdHelper::RecoverBanner();
    co_await engine::NextFrame();
    // The banner may have changed the room the panels have.
    if (GameControl* table = GameControl::Get())
        RelayOut(table->gameObject());
}
