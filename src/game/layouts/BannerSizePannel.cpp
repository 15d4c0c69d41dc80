/*
 * Makes the rectangle taller by the change in banner height since the last call, logging a warning
 * each time; a smaller banner shrinks it again.
 */
#include "game/layouts/BannerSizePannel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/layouts/ScreenSizeHelper.h"

void BannerSizePannel::UpdateLayout()
{
    engine::LogWarning("BannerSizePannel UpdateLayout");
    engine::GameObject& r = *gameObject();
    float height = ScreenSizeHelper::BannerHeightIn(r);
    float change = height - applied_;
    applied_ = height;
    if (change != 0)
        r.SetSizeDelta(r.SizeDelta() + engine::Vec2{0, change});
}
