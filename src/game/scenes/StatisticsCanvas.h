/*
 * Declares a scene that shows one group of figures at a time. Load fills the public references,
 * BaseStart binds the click handlers, and from then on a tab click runs through the private
 * Select. The type stored there decides which figures Set_Text_Value writes.
 */
#pragma once
// The player's statistics on three tabs (draw one, draw three, Vegas) and
// their reset.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
namespace Corvane::UIExtensions {
class TransformComplex;
}

// The tab being shown. OneCard and ThreeCard use the same texts with different figures; Vegas has
// texts of its own.
enum class StatsType { OneCard = 0, ThreeCard = 1, Vegas = 2 };

class StatisticsCanvas : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(StatisticsCanvas)
public:
    // The first six texts serve both card tabs and are rewritten when the player moves between
    // them.
    engine::Text* Game_Times_Text = nullptr;
    engine::Text* Victory_Times_Text = nullptr;
    engine::Text* Best_Score_Text = nullptr;
    engine::Text* Least_Step_Text = nullptr;
    engine::Text* Best_Time_Text = nullptr;
    engine::Text* Total_Time_Text = nullptr;
    engine::Text* Vegas_Game_Times_Text = nullptr;
    engine::Text* Vegas_Victory_Times_Text = nullptr;
    engine::Text* Vegas_Total_Cost = nullptr;
    engine::Text* Vegas_Total_Won = nullptr;
    engine::Text* Vegas_Cumulative_Highest_Score = nullptr;
    // Select makes one of the two layouts active and the other inactive.
    engine::GameObject* Card_Layout = nullptr;
    engine::GameObject* Vegas_Layout = nullptr;
    Corvane::UIExtensions::TransformComplex* One_Card_Button = nullptr;
    Corvane::UIExtensions::TransformComplex* Three_Card_Button = nullptr;
    Corvane::UIExtensions::TransformComplex* Vegas_Button = nullptr;
    // Whether it takes clicks is decided once, when BaseStart runs.
    engine::Button* Reset_Button = nullptr;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseDestroy() override {}

    void One_Card_Btn_Click();
    void Three_Card_Btn_Click();
    void Vegas_Btn_Click();
    void Reset_Button_Click();
    void Close_Btn_Click();

    StatsType CurrentType() const { return _current_select_Type; }

private:
    void Select(StatsType type);
    void Set_Text_Value();

    // Changed by Select alone, before the texts are rewritten.
    StatsType _current_select_Type = StatsType::OneCard;
    Corvane::ScenesManager::ButtonBindings clicks_;
};
