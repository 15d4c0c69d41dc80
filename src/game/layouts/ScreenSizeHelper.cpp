/*
 * Reads the insets from the device and the banner height from the ads, both in pixels. ScaleFactor
 * gives the divisor for insets, while BannerHeightIn maps screen points through the world into the
 * rectangle.
 */
#include "game/layouts/ScreenSizeHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MyAdHelper.h"

#include <cmath>

float ScreenSizeHelper::ScreenOffsetTop()
{
    engine::DeviceServices* device = engine::Current().device;
    if (!device)
        return 0;
    engine::PixelRect safe = device->SafeArea();
    // Pixel y counts upward: height 2400 with safe.y 60 and safe.height 2240 leaves 100 at the
    // top.
    return static_cast<float>(device->ScreenHeight() - (safe.y + safe.height));
}

float ScreenSizeHelper::ScreenOffsetBottom()
{
    engine::DeviceServices* device = engine::Current().device;
    return device ? static_cast<float>(device->SafeArea().y) : 0.0f;
}

float ScreenSizeHelper::GetHeightInPixels() { return MyAdHelper::GetHeightInPixels(); }

float ScreenSizeHelper::ScaleFactor(const engine::GameObject& rect)
{
    const engine::GameObject* root = &rect;
    while (root->Parent())
        root = root->Parent();
    // A canvas factor of 0 is passed over, and the fallback ends at 1, so callers can divide by
    // the result.
    if (auto* canvas = root->GetComponent<engine::Canvas>(); canvas && canvas->ScaleFactor() > 0)
        return canvas->ScaleFactor();
    // No fitted layer above it: how large its parent's units are on the screen.
    float scale = rect.Parent() ? std::fabs(rect.Parent()->LossyScale().y) : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

float ScreenSizeHelper::BannerHeightIn(const engine::GameObject& rect)
{
    float pixels = GetHeightInPixels();
    if (pixels <= 0)
        return 0;
    engine::Engine& world = rect.GetEngine();
    // Subtracting two mapped points cancels the rectangle's own position and leaves only the
    // length.
    engine::Vec2 top = rect.InverseTransformPoint(world.ScreenToWorld({0, pixels}));
    engine::Vec2 bottom = rect.InverseTransformPoint(world.ScreenToWorld({0, 0}));
    return std::fabs(top.y - bottom.y);
}
