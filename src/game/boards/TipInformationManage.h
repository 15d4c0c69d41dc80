#pragma once
// The bar with the score (or the Vegas balance), the moves and the time.
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Text;
}

class TipInformationManage : public engine::Component {
    ENGINE_COMPONENT(TipInformationManage)
public:
    engine::Text* time_text = nullptr;
    engine::Text* score_text = nullptr;
    engine::Text* step_text = nullptr;

    void Load(engine::TemplateContext& context) override;
    void Start() override;
    // Back from the background the language may have changed.
    void OnApplicationPause(bool paused) override;

    void UpdateAllUI();
    void UpdateScoreUI();
    void UpdateGameStepUI();
    void UpdateGameTimeUI();
    void SetGameScore(int score);
    void SetGameStep();

private:
    std::string scoreKey_ = "score_text";
    std::string stepKey_ = "step_text";
    std::string shownTime_;
};
