/*
 * Subtracts the top inset, turned from pixels into layout units, from the vertical position; the
 * size is left alone.
 */
#include "game/layouts/SafeAreaPositionPannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/ScreenSizeHelper.h"

void SafeAreaPositionPannel::Start()
{
    engine::GameObject& r = *gameObject();
    float top = ScreenSizeHelper::ScreenOffsetTop() / ScreenSizeHelper::ScaleFactor(r);
    if (top != 0)
        r.SetAnchoredPosition(r.AnchoredPosition() - engine::Vec2{0, top});
}
