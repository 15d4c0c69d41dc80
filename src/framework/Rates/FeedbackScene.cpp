/*
 * Turns the ticked reasons into two outputs on submit: a comma-separated list of object names for
 * the stored RateData, and readable lines for a mail. Both walk Feedbacks in order and skip null
 * or unticked entries. The opener sets Star and calls BaseSatrt, which connects the buttons.
 */
#include "framework/Rates/FeedbackScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Rates/RateData.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "framework/UIExtensions/ToggleButton.h"

#include <memory>

namespace Corvane::Rates {

using ScenesManager::MySceneManager;
using ScenesManager::SlideEffect;

namespace {
// The object that takes the reason's presses names it and holds its label.
engine::GameObject* Row(const UIExtensions::ToggleButton* reason)
{
    // Falls back to the toggle's own object when no separate press target is set.
    return reason->_selectTransform ? reason->_selectTransform : reason->gameObject();
}
} // namespace

void FeedbackScene::Load(engine::TemplateContext& c)
{
    c.RefComponent("_CancelButton", _CancelButton);
    c.RefComponent("_SubmitButton", _SubmitButton);
    c.RefComponents("Feedbacks", Feedbacks);
}

void FeedbackScene::BaseSatrt()
{
    // A second call would add the listeners again, and one press would then submit twice.
    if (wired_)
        return;
    wired_ = true;
    if (_CancelButton)
        _CancelButton->AddListener([] { MySceneManager::Get().Close(std::make_shared<SlideEffect>()); });
    if (_SubmitButton)
        _SubmitButton->AddListener([this] { Submit(); });
}

std::string FeedbackScene::TickedReasons() const
{
    std::string reasons;
    for (const UIExtensions::ToggleButton* reason : Feedbacks) {
        if (!reason || !reason->IsOn())
            continue;
        if (!reasons.empty())
            reasons += ',';
        // Object names become stored data here, so renaming a reason's object in the template
        // changes what later lines say.
        reasons += Row(reason)->Name();
    }
    return reasons;
}

std::string FeedbackScene::MailBody() const
{
    // A rating of 3 gives "3 / 5" as the first line.
    std::string body = std::to_string(Star) + " / 5\n";
    for (const UIExtensions::ToggleButton* reason : Feedbacks) {
        if (!reason || !reason->IsOn())
            continue;
        engine::GameObject* label = Row(reason)->Find("label");
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        // A row without a "label" child or a Text on it is listed by its object name.
        body += "- " + (text ? text->GetText() : Row(reason)->Name()) + "\n";
    }
    return body + Helpers::PlatformHelper::GetPlatformString() + "\n";
}

void FeedbackScene::Submit()
{
    RateData data(Star, TickedReasons());
    // The result is not checked: a failed write is logged by Append, and the mail and the close
    // still follow.
    RateData::Append(engine::Current().persistentDataPath.string(), data);
    Helpers::PlatformHelper::OnSendMail("Solitaire feedback", MailBody());
    MySceneManager::Get().Close(std::make_shared<SlideEffect>());
}

} // namespace Corvane::Rates
