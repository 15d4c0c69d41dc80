/*
 * Adds the bottom inset in layout units to the height alone; the position is not corrected, so the
 * pivot decides which edges move.
 */
#include "game/layouts/BottomSizePannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/ScreenSizeHelper.h"

void BottomSizePannel::Start()
{
    engine::GameObject& r = *gameObject();
    float bottom = ScreenSizeHelper::ScreenOffsetBottom() / ScreenSizeHelper::ScaleFactor(r);
    if (bottom != 0)
        r.SetSizeDelta(r.SizeDelta() + engine::Vec2{0, bottom});
}
