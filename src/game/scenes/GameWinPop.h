#pragma once
// The result of a won game: score (or the Vegas balance), time and moves,
// each marked when it is a new personal best, and the way on to the next
// game. Neither the back key nor the backdrop closes it.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/ButtonBindings.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
namespace Corvane {
class LocalizationText;
}
class GameData;

class GameWinPop : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(GameWinPop)
public:
    Corvane::LocalizationText* time_text = nullptr;
    engine::Text* time_number_text = nullptr;
    Corvane::LocalizationText* step_text = nullptr;
    engine::Text* step_number_text = nullptr;
    engine::Text* score_text = nullptr;
    engine::GameObject* best_play_time = nullptr;
    engine::GameObject* best_play_step = nullptr;
    engine::GameObject* best_play_score = nullptr;

    void Load(engine::TemplateContext& context) override;
    void BaseStart() override;
    bool BaseBackPress() override { return true; }
    void BaseDestroy() override {}

    void Newgame_Btn_Click();
    void Close_Btn_Click();

    // Which figures of a won game beat the player's bests; updates the bests.
    // A Vegas game neither marks nor changes them.
    struct BestMarks {
        bool time = false, step = false, score = false;
    };
    static BestMarks UpdateBests(GameData& game);

private:
    Corvane::ScenesManager::ButtonBindings clicks_;
};
