/*
 * Moves the whole rectangle up by the change in banner height: heights of 0, 50 and 50 again shift
 * it by 50 once.
 */
#include "game/layouts/BannerPositionPanenl.h"

#include "engine/core/GameObject.h"
#include "game/layouts/ScreenSizeHelper.h"

void BannerPositionPanenl::UpdateLayout()
{
    engine::GameObject& r = *gameObject();
    float height = ScreenSizeHelper::BannerHeightIn(r);
    float change = height - applied_;
    applied_ = height;
    if (change != 0)
        r.SetAnchoredPosition(r.AnchoredPosition() + engine::Vec2{0, change});
}
