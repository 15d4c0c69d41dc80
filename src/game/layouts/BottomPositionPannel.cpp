/*
 * Turns the bottom inset from pixels into layout units before the shift: 90 pixels at scale 3
 * raise the rectangle by 30.
 */
#include "game/layouts/BottomPositionPannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/ScreenSizeHelper.h"

void BottomPositionPannel::Start()
{
    engine::GameObject& r = *gameObject();
    float bottom = ScreenSizeHelper::ScreenOffsetBottom() / ScreenSizeHelper::ScaleFactor(r);
    if (bottom != 0)
        r.SetAnchoredPosition(r.AnchoredPosition() + engine::Vec2{0, bottom});
}
