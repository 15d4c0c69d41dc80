#pragma once
// The bar with the score (or the Vegas balance), the moves and the time.
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Text;
}

class GameControl;

class TipInformationManage : public engine::Component {
    ENGINE_COMPONENT(TipInformationManage)
public:
    engine::Text* time_text = nullptr;
    engine::Text* score_text = nullptr;
    engine::Text* step_text = nullptr;

    void Load(engine::TemplateContext& context) override;
    void Start() override;
    void OnDestroy() override;
    // Back from the background the language may have changed.
    void OnApplicationPause(bool paused) override;

    void UpdateAllUI();
    void UpdateScoreUI();
    void UpdateGameStepUI();
    void UpdateGameTimeUI();
    // The score shows every change of the table's score from now on.
    void Follow(GameControl& table);
    void SetGameStep();

private:
    std::string scoreKey_ = "score_text";
    std::string stepKey_ = "step_text";
    std::string shownTime_;
    GameControl* followed_ = nullptr;
    int subscription_ = 0;
};
