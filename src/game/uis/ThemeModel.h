#pragma once
// One tile of the theme picker: a card back, a face set or a table
// background of the catalogue (index 0, 1, ...) or the player's photo
// (index -1). It shows a waiting sign until its thumbnail is on screen and
// takes taps only from then on.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine
class PokerThemeConfig;

class ThemeModel : public engine::Component {
    ENGINE_COMPONENT(ThemeModel)
public:
    std::shared_ptr<PokerThemeConfig> pokerThemeConfig;
    engine::Image* Bg_image = nullptr;
    engine::GameObject* Select_image = nullptr;
    engine::GameObject* Loading_image = nullptr;
    engine::Button* Click_button = nullptr;
    bool start_running = false;
    int index = 0;
    std::string string_type;
    std::shared_ptr<engine::Sprite> thumbnail_sprite;
    std::function<void(int)> call_back;

    void Load(engine::TemplateContext& context) override;
    void StartModel(int index, std::string string_type, std::function<void(int)> call_back);
    void UpdateSelected(int select_index);
    // Shows the waiting sign again (a photo being made into this tile's kind).
    void ShowLoading(bool loading);

    engine::Routine StartPokerBackground();
    engine::Routine StartPokerFront();
    engine::Routine StartPlayBackground();

    void OnDestroy() override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& picture);
    void Click();
};
