/*
 * Gives a scene its back-press handling and its drawing order. OnStart registers the handler and
 * collects the canvases that UpdateLayer numbers; OnDestroy takes the handler out again.
 */
#include "framework/ScenesManager/BaseScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/Inputs/InputManager.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/NavigationEffect.h"

#include <memory>

namespace Corvane::ScenesManager {

// The handler captures this, so it must be removed from the input manager before the scene is
// gone.
BaseScene::BaseScene() : backPress_([this] { return BaseBackPress(); }) {}

bool BaseScene::BaseBackPress()
{
    MySceneManager::Get().Close(std::make_shared<NavigationEffect>());
    return true;
}

void BaseScene::UpdateLayer(int sorting_order)
{
    // Canvases get consecutive orders: 10 with three canvases gives 10, 11 and 12. A vanished
    // canvas leaves a gap. Before OnStart the list is empty and no order is set.
    for (size_t i = 0; i < play_canvas.size(); ++i)
        if (engine::Canvas* canvas = play_canvas[i].Get())
            canvas->sortingOrder = sorting_order + static_cast<int>(i);
    GetEngine().MarkDirty();
}

void BaseScene::OnStart()
{
    // An opener may call OnStart before Start does; the later call must not register the handler
    // or run BaseStart again.
    if (started_)
        return;
    started_ = true;
    if (auto* input = Inputs::InputManager::Get())
        input->InsertAsFirst(backPress_);
    play_canvas.clear();
    for (engine::Canvas* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true))
        play_canvas.emplace_back(canvas);
    BaseStart();
}

void BaseScene::DetachBackPress()
{
    if (auto* input = Inputs::InputManager::Existing())
        input->Remove(backPress_);
}

void BaseScene::Start() { OnStart(); }

void BaseScene::OnDestroy()
{
    // Detached first, so no back press can reach the scene once BaseDestroy has begun its cleanup.
    DetachBackPress();
    BaseDestroy();
}

} // namespace Corvane::ScenesManager
