/*
 * Adds only the change in banner height since the last call to the lower edge, so a banner that
 * shrinks gives the space back.
 */
#include "game/layouts/BannerOffsetSizePannel.h"

#include "engine/core/GameObject.h"
#include "game/layouts/RectOffsets.h"
#include "game/layouts/ScreenSizeHelper.h"

void BannerOffsetSizePannel::UpdateLayout()
{
    engine::GameObject& r = *gameObject();
    float height = ScreenSizeHelper::BannerHeightIn(r);
    float change = height - applied_;
    applied_ = height;
    if (change != 0)
        RectOffsets::SetMin(r, RectOffsets::Min(r) + engine::Vec2{0, change});
}
