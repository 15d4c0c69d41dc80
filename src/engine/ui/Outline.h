#pragma once
// A Shadow drawn four times, moved diagonally by ±effectDistance, which rings
// the graphic in effectColor. Template keys as Shadow's.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
    ENGINE_COMPONENT(Outline)

protected:
    void AddOffsets(std::vector<Vec2>& offsets) const override;
};

} // namespace engine
