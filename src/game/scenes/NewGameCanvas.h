#pragma once
// The new-game menu: a random, winnable or Vegas game, a replay of the deal
// on the table, the daily calendar and the statistics. Which button calls
// which handler is the template's "clicks".
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"
#include "game/datas/GameEnums.h"

namespace engine {
class Button;
}

class NewGameCanvas : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(NewGameCanvas)
public:
    engine::Button* restartGame_Btn = nullptr;
    engine::Button* winningGame_Btn = nullptr;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    void BaseDestroy() override {}

    void Random_Game_Btn_Click();
    void Winning_Game_Btn_Click();
    void Vegas_Game_Btn_Click();
    void Btn_Restart_Game_Click();
    void Challenge_Game_Btn_Click();
    // Opens the statistics.
    void Theme_Btn_Click();
    void Click_Exit();

private:
    void StartChosenGame(GameType type);
    Corvane::ScenesManager::ButtonBindings clicks_;
};
