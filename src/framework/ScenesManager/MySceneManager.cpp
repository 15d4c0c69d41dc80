/*
 * Keeps the open screens as one ordered list and makes, covers, uncovers and closes them. Both
 * ways of opening check that the template can be made, deal with the screens already there, then
 * share MakeScene; a navigation closes the old screens, a popup pauses the one it covers. An
 * object can be destroyed without the stack being told, so dead entries are dropped before the
 * list is counted or its top is taken.
 */
#include "framework/ScenesManager/MySceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ScenesManager/BackgroundController.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"

#include <nlohmann/json.hpp>

namespace Corvane::ScenesManager {
namespace {

constexpr std::string_view kOrientationSlot = "{0}";

} // namespace

std::string MySceneManager::FillOrientation(std::string_view name)
{
    std::string filled(name);
    if (filled.find(kOrientationSlot) == std::string::npos)
        return filled;
    auto* orientation = ScreenOrientations::ScreenOrientationManager::Get();
    const std::string_view side = ScreenOrientations::FolderName(
        orientation ? orientation->corvaneOrientation() : ScreenOrientations::CorvaneOrientation::Portrait);
    // The search goes on after the inserted text: in landscape "{0}/a_{0}" becomes
    // "Horizontal/a_Horizontal", and what was filled in is not scanned again.
    for (size_t at = filled.find(kOrientationSlot); at != std::string::npos;
         at = filled.find(kOrientationSlot, at + side.size()))
        filled.replace(at, kOrientationSlot.size(), side);
    return filled;
}

// ---- Making screens ---------------------------------------------------------------

bool MySceneManager::HasTemplate(std::string_view name)
{
    return engine::Engine::Exists() && engine::Engine::Get().Templates().Exists(name);
}

bool MySceneManager::CanMake(Source source) const
{
    if (!engine::Engine::Exists())
        return false;
    if (source.loaded)
        return source.loaded->is_object();
    return HasTemplate(source.name);
}

BaseScene* MySceneManager::MakeScene(Source source, const Effect& effect, Taker take)
{
    engine::Engine& world = engine::Engine::Get();
    engine::GameObject* object = source.loaded ? world.Templates().InstantiateJson(*source.loaded, source.name, nullptr)
                                               : world.Templates().Instantiate(source.name);
    if (!object)
        return nullptr;
    object->SetAsLastSibling();
    if (effect)
        effect->Open(object);
    BaseScene* scene = take(object);
    // Listed before OnStart, so a BaseStart that opens a popup finds this screen on top and puts
    // the popup above it.
    play_scenes.emplace_back(scene);
    scene->OnStart();
    return scene;
}

void MySceneManager::DropDeadScenes()
{
    std::erase_if(play_scenes, [](const engine::Ref<BaseScene>& scene) {
        BaseScene* live = scene.Get();
        // A destroyed object stays until the end of the frame, so a reference that still resolves
        // is not enough.
        return !live || live->gameObject()->IsDestroyed();
    });
}

// ---- The stack --------------------------------------------------------------------

BaseScene* MySceneManager::NavigationFrom(Source source, Effect effect, Taker take)
{
    // Checked first: a missing template must not take the open screens with it.
    if (!CanMake(source)) {
        engine::LogWarning("screen ", source.name, " has no template; the screens stay as they are");
        return nullptr;
    }
    DropDeadScenes();
    // The loop walks a copy because OnPause is the screen's own code and may change the list.
    auto scenes = play_scenes;
    for (auto& ref : scenes) {
        BaseScene* scene = ref.Get();
        if (!scene)
            continue;
        scene->OnPause(false);
        // Made at the first old screen and then reused. With an empty stack and no effect given it
        // stays null, and MakeScene skips Open.
        if (!effect)
            effect = std::make_shared<NavigationEffect>();
        scene->DetachBackPress();
        effect->Closed(scene->gameObject());
    }
    play_scenes.clear();
    UpdateLayer();
    return MakeScene(source, effect, take);
}

BaseScene* MySceneManager::PopupFrom(Source source, Effect effect, Taker take)
{
    if (!CanMake(source)) {
        engine::LogWarning("popup ", source.name, " has no template; nothing opened");
        return nullptr;
    }
    DropDeadScenes();
    if (!effect)
        effect = std::make_shared<NavigationEffect>();
    if (BaseScene* top = GetTopScene())
        top->OnPause(true);
    // The base screen stays on view under every popup.
    if (play_scenes.size() >= 2)
        effect->Hide(GetTopScene()->gameObject());
    BaseScene* scene = MakeScene(source, effect, take);
    UpdateLayer();
    return scene;
}

void MySceneManager::Close(Effect effect)
{
    DropDeadScenes();
    if (play_scenes.size() <= 1)
        return;
    if (!effect)
        effect = std::make_shared<NavigationEffect>();
    // DropDeadScenes has just run, so the last entry is live and needs no null test.
    BaseScene* top = play_scenes.back().Get();
    play_scenes.pop_back();
    top->DetachBackPress();
    effect->Closed(top->gameObject());
    // Mirrors the test in PopupFrom. With a base and popups A and B, opening B hid A; closing B
    // leaves two entries, so A is shown again. When one entry is left it is the base screen, which
    // was not hidden.
    if (play_scenes.size() > 1)
        effect->Show(GetTopScene()->gameObject());
    if (BaseScene* uncovered = GetTopScene())
        uncovered->OnPause(false);
    UpdateLayer();
}

void MySceneManager::CloseAll(Effect effect)
{
    while (SceneCount() > 1)
        Close(effect);
}

int MySceneManager::SceneCount()
{
    DropDeadScenes();
    return static_cast<int>(play_scenes.size());
}

BaseScene* MySceneManager::GetTopScene()
{
    DropDeadScenes();
    return play_scenes.empty() ? nullptr : play_scenes.back().Get();
}

// The base screen takes 10, each popup 10 more, and the backdrop lies just under the top one.
void MySceneManager::UpdateLayer()
{
    BackgroundController* backdrop = BackgroundController::Get();
    // Without a popup no orders are handed out: a lone base screen gets its 10 when the first
    // popup opens over it.
    if (play_scenes.size() < 2) {
        if (backdrop)
            backdrop->SetActive(false);
        return;
    }
    if (backdrop)
        backdrop->SetActive(true);
    int order = 0;
    for (auto& ref : play_scenes)
        if (BaseScene* scene = ref.Get()) {
            // A base and two popups get 10, 20 and 30, with the backdrop at 29. Since layer i adds
            // i, a screen has room for nine layers: the base may use 10 to 18 before it meets a
            // backdrop at 19.
            order += 10;
            scene->UpdateLayer(order);
        }
    if (backdrop)
        backdrop->UpdateLayer(order - 1);
}

} // namespace Corvane::ScenesManager
