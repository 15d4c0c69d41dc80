#include "framework/ScenesManager/NavigationEffect.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace Corvane::ScenesManager {
namespace {

// What would go with the object if it were destroyed now: its tweens, silently.
void StopTweens(engine::TweenManager& tweens, engine::GameObject* object)
{
    for (size_t i = 0; i < object->ChildCount(); ++i)
        StopTweens(tweens, object->Child(i));
    for (auto& component : object->Components())
        tweens.KillTarget(component.get());
    tweens.KillTarget(object);
}

} // namespace

void NavigationEffect::Open(engine::GameObject* /*screen*/, Completion /*complete*/) {}

void NavigationEffect::Show(engine::GameObject* screen, Completion /*complete*/)
{
    if (screen)
        screen->SetActive(true);
}

void NavigationEffect::Hide(engine::GameObject* screen, Completion /*complete*/)
{
    if (screen)
        screen->SetActive(false);
}

void NavigationEffect::Closed(engine::GameObject* screen, Completion /*complete*/)
{
    if (!screen || screen->IsDestroyed())
        return;
    // Gone at once: hidden, untouchable and still (its routines stop with it,
    // its tweens here). The object itself goes at the end of the frame, since
    // the call may come from one of its own buttons.
    engine::Engine& world = engine::Engine::Get();
    screen->SetActive(false);
    StopTweens(world.Tweens(), screen);
    world.Destroy(screen);
}

} // namespace Corvane::ScenesManager
