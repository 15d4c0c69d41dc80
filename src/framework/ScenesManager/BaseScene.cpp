#include "framework/ScenesManager/BaseScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"

namespace Corvane::ScenesManager {

bool BaseScene::BaseBackPress()
{
    engine::Engine& e = GetEngine();
    e.Destroy(gameObject());
    return true;
}

void BaseScene::UpdateLayer(int sorting_order)
{
    for (size_t i = 0; i < play_canvas.size(); ++i)
        if (play_canvas[i]) {
            play_canvas[i]->sortingOrder = sorting_order + static_cast<int>(i);
            if (!play_canvas[i]->IsRoot())
                play_canvas[i]->overrideSorting = true;
        }
    GetEngine().MarkDirty();
}

void BaseScene::OnStart()
{
    if (started_)
        return;
    started_ = true;
    play_canvas = gameObject()->GetComponentsInChildren<engine::Canvas>(true);
    // The newest screen hears the back key first.
    backListener_ = GetEngine().Input().AddBackKeyListener([this] { return BaseBackPress(); });
    BaseStart();
}

// Until a screen stack opens it, a screen starts itself with its first frame.
void BaseScene::Start() { OnStart(); }

void BaseScene::OnDestroy()
{
    if (backListener_)
        GetEngine().Input().RemoveBackKeyListener(backListener_);
    BaseDestroy();
}

} // namespace Corvane::ScenesManager
