/*
 * Load and Awake both lead to Wire, which runs once and hooks the button; from then on each press
 * goes through Press to SetState.
 */
#include "framework/UIExtensions/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Corvane::UIExtensions {

void ToggleButton::Load(engine::TemplateContext& context)
{
    SpriteOn = context.SpriteValue("SpriteOn");
    SpriteOff = context.SpriteValue("SpriteOff");
    context.RefObject("_selectTransform", _selectTransform);
    fromTemplate_ = true;
    context.Later([this] { Wire(); });
}

void ToggleButton::Wire()
{
    // A second listener on the button would flip the state twice per press, leaving it unchanged.
    if (wired_)
        return;
    wired_ = true;
    if (!_selectTransform)
        _selectTransform = gameObject();
    image_ = gameObject()->GetComponent<engine::Image>();
    auto* button = _selectTransform->GetComponent<engine::Button>();
    if (!button)
        button = _selectTransform->AddComponent<engine::Button>();
    button->AddListener([this] { Press(); });
    SetState(isOn_);
}

void ToggleButton::Press()
{
    // The state changes before the event, so listeners read the new IsOn; calling SetState
    // directly raises nothing.
    SetState(!isOn_);
    onChanged.Invoke();
}

void ToggleButton::SetState(bool state)
{
    isOn_ = state;
    if (image_ && (state ? SpriteOn : SpriteOff))
        image_->SetSprite(state ? SpriteOn : SpriteOff);
}

} // namespace Corvane::UIExtensions
