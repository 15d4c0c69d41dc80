#pragma once
// The rating popup: five stars, a label for the chosen rating and a rate
// button that waits for a star. Five stars run the opener's action and open
// the store page; fewer open the feedback popup instead.
//
//   RateScene::Show([] { /* remember that the player rated */ });
//
// Template keys: "_DesLabel", "_CloseButton", "_RateButton", "stars" (the
// ToggleButtons, lowest first), "_Labels" (one object per star).
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Corvane::UIExtensions {
class ToggleButton;
}

namespace Corvane::Rates {

class RateScene : public ScenesManager::BaseScene {
    ENGINE_COMPONENT(RateScene)
public:
    engine::GameObject* _DesLabel = nullptr;
    engine::Button* _CloseButton = nullptr;
    engine::Button* _RateButton = nullptr;
    std::vector<UIExtensions::ToggleButton*> stars;
    std::vector<engine::GameObject*> _Labels;

    // Opens "{0}/RateScene" and starts it with the action; null when it cannot be made.
    static RateScene* Show(std::function<void()> action);

    using BaseScene::OnStart;
    void OnStart(std::function<void()> action);
    void Load(engine::TemplateContext& context) override;

    int StarCount() const { return _StarCount; }

private:
    void UpdateStar(int star);
    void Rate();

    std::function<void()> action_;
    int _StarCount = 0;
};

} // namespace Corvane::Rates
