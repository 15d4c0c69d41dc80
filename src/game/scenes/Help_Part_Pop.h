#pragma once
// The help pages: six illustrated tips with page dots, previous and next.
// The last page's next button starts playing: it closes this popup and every
// popup beneath it. Each opening uses up one of the tutorial's showings.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
namespace Corvane::UIExtensions {
class TransformComplex;
}

class Help_Part_Pop : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(Help_Part_Pop)
public:
    engine::Text* content_text = nullptr;
    engine::Text* right__button_text = nullptr;
    engine::Button* left_button = nullptr;
    engine::Button* right_button = nullptr;
    std::vector<Corvane::UIExtensions::TransformComplex*> point_image_list;
    std::vector<engine::GameObject*> help_image_list;
    int current_display_index = 0;
    std::vector<std::string> content_text_list;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseDestroy() override {}

    void Refresh_Content_Text();
    void Set_Content_Text();
    void Set_Left_Right_Click();
    void Update_Point_UI();
    void Left_Btn_Click();
    void Right_Btn_Click();
    void Toggle_Btn_Click() {}
    void Close_Btn_Click();

    // The texts follow a language changed while the app was away; the page stays.
    void OnApplicationPause(bool paused) override;

private:
    Corvane::ScenesManager::ButtonBindings clicks_;
};
