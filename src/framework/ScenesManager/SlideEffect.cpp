#include "framework/ScenesManager/SlideEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <memory>

namespace Corvane::ScenesManager {
namespace {

engine::GameObject* PanelOf(engine::GameObject* screen)
{
    engine::GameObject* panel = screen->Find("Canvas");
    return panel ? panel : screen;
}

engine::CanvasGroup* GroupOf(engine::GameObject* screen)
{
    auto* group = screen->GetComponent<engine::CanvasGroup>();
    return group ? group : screen->AddComponent<engine::CanvasGroup>();
}

// Moves the panel by an offset that follows the tween, on top of whatever
// else places it (the safe-area panels adjust it when they start).
struct Offset {
    engine::Ref<engine::GameObject> panel;
    float applied = 0;

    void Set(float y)
    {
        if (engine::GameObject* p = panel.Get()) {
            engine::Vec2 at = p->AnchoredPosition();
            p->SetAnchoredPosition({at.x, at.y + (y - applied)});
        }
        applied = y;
    }
};

// Shows the panel sliding by `from` to `to`, fading the group from `alphaFrom`
// to `alphaTo`; `done` runs when it ends or is cut short.
void Slide(engine::GameObject* panel, engine::CanvasGroup* group, float from, float to, float alphaFrom, float alphaTo,
           float seconds, engine::Ease ease, std::function<void(Offset&)> done)
{
    auto offset = std::make_shared<Offset>(Offset{engine::Ref<engine::GameObject>(panel)});
    offset->Set(from);
    engine::Ref<engine::CanvasGroup> fade(group);
    group->SetAlpha(alphaFrom);
    engine::DOVirtualFloat(0, 1, seconds,
                           [offset, fade, from, to, alphaFrom, alphaTo](float t) {
                               offset->Set(from + (to - from) * t);
                               if (auto* g = fade.Get())
                                   g->SetAlpha(alphaFrom + (alphaTo - alphaFrom) * t);
                           })
        .SetEase(ease)
        .SetUpdate(true)
        .SetTarget(panel)
        .OnKill([offset, done = std::move(done)] { done(*offset); });
}

} // namespace

void SlideEffect::Open(engine::GameObject* screen, Completion complete)
{
    if (!screen || screen->IsDestroyed())
        return;
    engine::GameObject* panel = PanelOf(screen);
    engine::CanvasGroup* group = GroupOf(screen);
    engine::Ref<engine::CanvasGroup> fade(group);
    // Whatever stops the slide early (a new deal kills every tween) must not leave the popup half-way.
    Slide(panel, group, -kRise, 0, 0, 1, kOpenSeconds, engine::Ease::OutCubic, [fade, complete](Offset& offset) {
        offset.Set(0);
        if (auto* g = fade.Get())
            g->SetAlpha(1);
        if (complete)
            complete();
    });
}

void SlideEffect::Closed(engine::GameObject* screen, Completion complete)
{
    if (!screen || screen->IsDestroyed())
        return;
    engine::GameObject* panel = PanelOf(screen);
    engine::CanvasGroup* group = GroupOf(screen);
    // From now on the popup is only a picture going away.
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::Engine::Get().Tweens().Kill(panel);
    engine::Ref<engine::GameObject> target(screen);
    Slide(panel, group, 0, -kRise, group->Alpha(), 0, kCloseSeconds, engine::Ease::InCubic,
          [target, complete](Offset&) {
              if (engine::GameObject* s = target.Get(); s && !s->IsDestroyed())
                  engine::Engine::Get().Destroy(s);
              if (complete)
                  complete();
          });
}

} // namespace Corvane::ScenesManager
