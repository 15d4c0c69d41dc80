/*
 * Pulses the glow picture from a routine while glowing_ reports the state. Starting stops any
 * earlier run first, so two routines never fade the same image, and both ways of ending hide the
 * picture and clear glowing_.
 */
#include "game/boards/LightMagicControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Image.h"
#include "framework/ScenesManager/MySceneManager.h"

void LightMagicControl::Load(engine::TemplateContext& c) { c.RefObject("light_background", light_background); }

void LightMagicControl::StartLightMagic()
{
    StopLightMagic();
    if (!gameObject()->ActiveInHierarchy() || !light_background)
        return;
    // Set before the routine starts, so the routine's own reset comes later even if a popup is
    // already open.
    glowing_ = true;
    routine_ = StartRoutine(LightMagic());
}

void LightMagicControl::StopLightMagic()
{
    StopRoutine(routine_);
    glowing_ = false;
    if (!light_background)
        return;
    // The fades run apart from the routine, so stopping the routine alone would leave the current
    // one going.
    if (auto* image = light_background->GetComponent<engine::Image>())
        engine::Engine::Get().Tweens().Kill(image);
    light_background->SetActive(false);
}

engine::Routine LightMagicControl::LightMagic()
{
    light_background->SetActive(true);
    auto* image = light_background->GetComponent<engine::Image>();
    // Ten rounds of two 0.25 s halves make 5 s; a popup is noticed only between rounds, so up to
    // 0.5 s late.
    for (int i = 0; i < 10; ++i) {
        // A popup covers the bar: the glow ends rather than costing frames unseen.
        if (Corvane::ScenesManager::MySceneManager::Get().SceneCount() > 1)
            break;
        if (image)
            engine::DOFade(image, 0.8f, 0.25f).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.25);
        if (image)
            engine::DOFade(image, 1.0f, 0.25f).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.25);
    }
    light_background->SetActive(false);
    glowing_ = false;
}
