/*
 * Creates the shared backdrop on demand and turns taps on it into closing the top popup. Get
 * caches the component and its canvas in the static references that later calls and UpdateLayer
 * use. The object starts inactive, and callers show it with SetActive and place it with
 * UpdateLayer.
 */
#include "framework/ScenesManager/BackgroundController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/NavigationEffect.h"

namespace Corvane::ScenesManager {

BackgroundController* BackgroundController::Get()
{
    // An object already marked destroyed is passed over, so a new backdrop is made instead of
    // reusing a dying one.
    if (BackgroundController* live = controller.Get(); live && !live->gameObject()->IsDestroyed())
        return live;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::Engine& world = engine::Engine::Get();
    engine::GameObject* object = world.Templates().Instantiate(kTemplate);
    if (!object) {
        // The flag limits the warning, not the attempt: each later call tries the template again.
        static bool warned = false;
        if (!warned)
            engine::LogWarning("no ", kTemplate, " template: popups open without a backdrop");
        warned = true;
        return nullptr;
    }
    auto* made = object->GetComponent<BackgroundController>();
    if (!made)
        made = object->AddComponent<BackgroundController>();
    // Both references are replaced together, so UpdateLayer does not keep addressing the canvas of
    // an earlier backdrop.
    controller = made;
    main_canvas = object->GetComponentInChildren<engine::Canvas>(true);
    // Nothing is dimmed until a popup opens.
    object->SetActive(false);
    return made;
}

void BackgroundController::Load(engine::TemplateContext& c) { c.RefComponent("button", button); }

void BackgroundController::Awake()
{
    if (!button)
        button = gameObject()->GetComponentInChildren<engine::Button>(true);
    // The flag keeps the listener single; two of them would let one tap close two popups.
    if (button && !bound_) {
        button->AddListener([this] { OnButtonClick(); });
        bound_ = true;
    }
}

void BackgroundController::SetActive(bool active) { gameObject()->SetActive(active); }

void BackgroundController::UpdateLayer(int sortingOrder)
{
    if (engine::Canvas* canvas = main_canvas.Get()) {
        canvas->sortingOrder = sortingOrder;
        GetEngine().MarkDirty();
    }
}

void BackgroundController::OnButtonClick()
{
    MySceneManager& scenes = MySceneManager::Get();
    BaseScene* top = scenes.GetTopScene();
    // The bottom scene is never closed by a tap: with two scenes open the top one goes, with one
    // left nothing happens.
    if (scenes.SceneCount() > 1 && top && !top->IsLockScene)
        scenes.Close(std::make_shared<NavigationEffect>());
}

} // namespace Corvane::ScenesManager
