/*
 * Adds the top inset in layout units to the height alone; the pivot decides how the growth is
 * split between the edges.
 */
#include "game/layouts/SafeAreaSizePannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/ScreenSizeHelper.h"

void SafeAreaSizePannel::Start()
{
    engine::GameObject& r = *gameObject();
    float top = ScreenSizeHelper::ScreenOffsetTop() / ScreenSizeHelper::ScaleFactor(r);
    if (top != 0)
        r.SetSizeDelta(r.SizeDelta() + engine::Vec2{0, top});
}
