/*
 * Runs the rating popup from the first star press to the follow-up. Show opens the popup and
 * passes the action to OnStart, which connects the controls. A star press goes to UpdateStar,
 * which records the choice and unlocks the rate button; Rate then closes the popup and branches on
 * the rating.
 */
#include "framework/Rates/RateScene.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Rates/FeedbackScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "framework/UIExtensions/ToggleButton.h"

#include <memory>
#include <utility>

namespace Corvane::Rates {
namespace {
constexpr int kFullRating = 5;
}

using ScenesManager::MySceneManager;
using ScenesManager::SlideEffect;

RateScene* RateScene::Show(std::function<void()> action)
{
    auto* scene = MySceneManager::Get().PopupAuto<RateScene>("{0}/RateScene", std::make_shared<SlideEffect>());
    if (scene)
        scene->OnStart(std::move(action));
    return scene;
}

void RateScene::Load(engine::TemplateContext& c)
{
    c.RefObject("_DesLabel", _DesLabel);
    c.RefComponent("_CloseButton", _CloseButton);
    c.RefComponent("_RateButton", _RateButton);
    c.RefComponents("stars", stars);
    c.RefObjects("_Labels", _Labels);
}

// Meant to run once per popup, as Show does; another call would add the listeners again.
void RateScene::OnStart(std::function<void()> action)
{
    action_ = std::move(action);
    // The index is captured by value, so each listener keeps its own star's position after the
    // loop ends.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i])
            stars[i]->onChanged.AddListener([this, i] { UpdateStar(i); });
    if (_CloseButton)
        _CloseButton->AddListener([] { MySceneManager::Get().Close(std::make_shared<SlideEffect>()); });
    if (_RateButton) {
        // Locked until UpdateStar runs, because _StarCount starts at 0 and would otherwise count
        // as a one-star rating.
        _RateButton->SetInteractable(false);
        _RateButton->AddListener([this] { Rate(); });
    }
    for (engine::GameObject* label : _Labels)
        if (label)
            label->SetActive(false);
}

// The argument is a zero-based index. Pressing the third star passes 2: stars 0 to 2 are set on,
// the label at index 2 is shown, and Rate later computes 3.
void RateScene::UpdateStar(int star)
{
    _StarCount = star;
    for (int j = 0; j < static_cast<int>(stars.size()); ++j)
        if (stars[j])
            stars[j]->SetState(j <= star);
    for (int j = 0; j < static_cast<int>(_Labels.size()); ++j)
        if (_Labels[j])
            _Labels[j]->SetActive(j == star);
    if (_RateButton)
        _RateButton->SetInteractable(true);
    if (_DesLabel)
        _DesLabel->SetActive(false);
}

void RateScene::Rate()
{
    // Taken before the close: the popup's object goes at the end of the frame.
    const int rating = _StarCount + 1;
    // Moved into a local so that it can still be called after Close without touching the popup's
    // member.
    std::function<void()> action = std::move(action_);
    // Closed before the feedback popup opens, so this Close applies to the rating popup and not to
    // the new one.
    MySceneManager::Get().Close(std::make_shared<SlideEffect>());
    if (rating >= kFullRating) {
        if (action)
            action();
        Helpers::PlatformHelper::OnRateUs();
        return;
    }
    auto* feedback =
        MySceneManager::Get().PopupAuto<FeedbackScene>("{0}/FeedbackScene", std::make_shared<SlideEffect>());
    // Without a feedback popup the rating is not stored, since storing happens in its Submit.
    if (!feedback)
        return;
    feedback->Star = rating;
    feedback->BaseSatrt();
}

} // namespace Corvane::Rates
