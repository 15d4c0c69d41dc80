/*
 * Plays one of two breathing tweens on its own object when a pointer comes down, unless a button
 * found in Awake refuses presses.
 */
#include "framework/UIExtensions/UISelectable.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "framework/Extensions/NormalExtensions.h"

namespace Corvane::UIExtensions {

void UISelectable::Load(engine::TemplateContext& context) { BreatheY = context.Bool("BreatheY", BreatheY); }

void UISelectable::Awake() { button_ = gameObject()->GetComponent<engine::Button>(); }

void UISelectable::OnPointerDown(engine::PointerEventData&)
{
    // Without a button the pulse still plays; only a present, non-interactable one stops it.
    if (engine::Button* button = button_.Get(); button && !button->Interactable())
        return;
    if (BreatheY)
        Extensions::NormalExtensions::DOBreatheY(gameObject());
    else
        Extensions::NormalExtensions::DOBreathe(gameObject());
}

} // namespace Corvane::UIExtensions
