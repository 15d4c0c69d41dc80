#pragma once
// The portrait table's hand layout: the top row's groups are reordered so
// the stock sits on the side of the player's hand.
#include "game/boards/HandLayoutControl.h"

#include <vector>

namespace engine {
class GameObject;
}

class VerticalLayoutControl : public HandLayoutControl {
    ENGINE_COMPONENT(VerticalLayoutControl)
public:
    std::vector<engine::GameObject*> LeftRectTransforms;
    std::vector<engine::GameObject*> RightRectTransforms;

    void Load(engine::TemplateContext& context) override;
    void SetLeftRight() override;
};
