#pragma once
// The settings: ten switches bound to the player's settings, the doors to
// the statistics, help, themes, collection and privacy options, quit and the
// app's version. A switch changes its setting at once and, where the table
// shows it, the table too; the record is saved by its own save points.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class GameControl;

class SetCanvas : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(SetCanvas)
public:
    engine::Button* Three_Poker_Button = nullptr;
    engine::Button* Right_Hand_Button = nullptr;
    engine::Button* Time_Score_Step_Button = nullptr;
    engine::Button* Auto_Hint_Button = nullptr;
    engine::Button* Notification_Button = nullptr;
    engine::Button* Celebrate_Animation_Button = nullptr;
    engine::Button* Sound_Button = nullptr;
    engine::Button* Booster_Magic_Button = nullptr;
    engine::Button* Lost_Game_Notice_Button = nullptr;
    engine::Button* Winnable_Mark_Button = nullptr;
    engine::GameObject* Statistics_Canvas = nullptr;
    engine::Text* Version_text = nullptr;
    GameControl* gameControl = nullptr;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseDestroy() override {}

    void Three_Poker_Button_Click();
    void Right_Hand_Button_Click();
    void Time_Score_Step_Button_Click();
    void Sound_Button_Click();
    void AutoHint_Btn_Click();
    void Celebrate_Animation_Btn_Click();
    void Notification_Btn_Click();
    void Booster_Magic_Button_Click();
    void Lost_Game_Notice_Btn_Click();
    void Winnable_Mark_Btn_Click();
    void Statistics_Button_Click();
    void Help_Btn_Click();
    void Theme_Btn_Click();
    void MonthlyActivity_Button_Click();
    void Privacy();
    void Quit_Button_Click();
    void Close_Button_Click();

    // Every switch's picture from its setting.
    void RefreshSwitches();

private:
    Corvane::ScenesManager::ButtonBindings clicks_;
};
