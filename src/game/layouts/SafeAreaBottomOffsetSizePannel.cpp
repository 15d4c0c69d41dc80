/*
 * Moves the lower edge through RectOffsets::SetMin, which changes size and position together; the
 * height shrinks by exactly the inset in layout units.
 */
#include "game/layouts/SafeAreaBottomOffsetSizePannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/RectOffsets.h"
#include "game/layouts/ScreenSizeHelper.h"

void SafeAreaBottomOffsetSizePannel::Start()
{
    engine::GameObject& r = *gameObject();
    float bottom = ScreenSizeHelper::ScreenOffsetBottom() / ScreenSizeHelper::ScaleFactor(r);
    if (bottom != 0)
        RectOffsets::SetMin(r, RectOffsets::Min(r) + engine::Vec2{0, bottom});
}
