#pragma once
// Asks what a changed draw mode means while a Vegas game with moves is under
// way: a new Vegas game with it now, the setting for the next game only, or
// no change. The opener calls BaseStart(callback) right after opening; the
// callback changes the setting.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"

#include <functional>

namespace Corvane {
class LocalizationText;
}

class VegasModeConfirmPopup : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(VegasModeConfirmPopup)
public:
    std::function<void()> Btn_Compelete;
    // Its key is the template's; {0} is the draw count of the game under way, {1} the other.
    Corvane::LocalizationText* title_text = nullptr;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseStart(std::function<void()> btn_Compelete);
    void BaseDestroy() override {}

    void Random_Game_Btn_Click();
    void Continue_Btn_Click();
    void Exit_Btn_Click();

private:
    void SetTitle();
    Corvane::ScenesManager::ButtonBindings clicks_;
};
