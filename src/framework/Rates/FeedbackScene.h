#pragma once
// The feedback popup after a rating below five stars: reasons to tick,
// submit and cancel. Submit keeps the rating and the ticked reasons in the
// data folder and offers them as a prepared mail; cancel only closes.
//
//   auto* feedback = scenes.PopupAuto<FeedbackScene>("{0}/FeedbackScene", effect);
//   feedback->Star = 3;
//   feedback->BaseSatrt();
//
// Template keys: "_CancelButton", "_SubmitButton", "Feedbacks" (the reasons'
// ToggleButtons; a reason is named by the object that takes its presses,
// whose text child "label" is what the mail says).
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace Corvane::UIExtensions {
class ToggleButton;
}

namespace Corvane::Rates {

class FeedbackScene : public ScenesManager::BaseScene {
    ENGINE_COMPONENT(FeedbackScene)
public:
    engine::Button* _CancelButton = nullptr;
    engine::Button* _SubmitButton = nullptr;
    std::vector<UIExtensions::ToggleButton*> Feedbacks;
    // The rating that led here, 1 to 4.
    int Star = 0;

    void Load(engine::TemplateContext& context) override;
    void BaseSatrt();

    // The ticked reasons' names, comma-separated, in the template's order.
    std::string TickedReasons() const;

private:
    void Submit();
    std::string MailBody() const;
    bool wired_ = false;
};

} // namespace Corvane::Rates
