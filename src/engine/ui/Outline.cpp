/*
 * Adds the four sign combinations of the effect distance to the offsets.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::AddOffsets(std::vector<Vec2>& offsets) const
{
    Vec2 d = EffectDistance();
    offsets.insert(offsets.end(), {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

} // namespace engine
