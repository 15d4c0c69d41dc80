#pragma once
// The 4:3 landscape table's hand layout: the foundations and the stock with
// the waste stand in columns at the two upper corners, the stock on the side
// of the player's hand, and the tableau between them at a smaller scale so
// the longest pile fits above the bottom bar without squeezing.
#include "engine/core/Math.h"
#include "game/boards/HandLayoutControl.h"

namespace engine {
class GameObject;
}

class Horizontal_4_3LayoutControl : public HandLayoutControl {
    ENGINE_COMPONENT(Horizontal_4_3LayoutControl)
public:
    // The stock with the waste.
    engine::GameObject* ClosePokerRectTransform = nullptr;
    // The foundations.
    engine::GameObject* LicensingPokerRectTransform = nullptr;
    // The tableau.
    engine::GameObject* CenterPokerRectTransform = nullptr;

    static constexpr engine::Vec2 kTablePosition{0, -70};
    static constexpr float kColumnTop = -130;
    static constexpr float kCenterScale = 0.85f;

    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void SetLeftRight() override;
};
