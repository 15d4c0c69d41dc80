#pragma once
// What the layout panels need to know about the screen: the insets of the
// device's safe area (a notch at the top, a home bar at the bottom) and the
// banner ad's height, all in screen pixels, and how they translate into a
// rectangle's own units.
namespace engine {
class GameObject;
}

class ScreenSizeHelper {
public:
    // Screen height minus the top of the safe area.
    static float ScreenOffsetTop();
    // The bottom of the safe area.
    static float ScreenOffsetBottom();
    // The banner's height (the ads decide it).
    static float GetHeightInPixels();

    // Screen pixels per layout unit of the drawing layer that holds `rect`.
    static float ScaleFactor(const engine::GameObject& rect);
    // The banner's height in `rect`'s own units.
    static float BannerHeightIn(const engine::GameObject& rect);
};
