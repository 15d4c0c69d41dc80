/*
 * Moves the upper edge through RectOffsets::SetMax, which changes size and position together; the
 * height shrinks by the inset in layout units.
 */
#include "game/layouts/SafeAreaTopOffsetSizePannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/RectOffsets.h"
#include "game/layouts/ScreenSizeHelper.h"

void SafeAreaTopOffsetSizePannel::Start()
{
    engine::GameObject& r = *gameObject();
    float top = ScreenSizeHelper::ScreenOffsetTop() / ScreenSizeHelper::ScaleFactor(r);
    if (top != 0)
        RectOffsets::SetMax(r, RectOffsets::Max(r) - engine::Vec2{0, top});
}
