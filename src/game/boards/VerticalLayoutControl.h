#pragma once
// The portrait table's hand layout. The top row's groups (the foundations,
// the waste with the stock) are siblings under a horizontal layout; for each
// hand the template lists the rectangles to bring to the front of their
// siblings, one after the other, so the last one listed ends up first. The
// stacks, and the cards lying on them, move with their groups.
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
