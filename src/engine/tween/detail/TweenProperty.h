#pragma once
// Internal: the properties the built-in tweens drive, read and written
// without any per-frame allocation, as up to four float channels.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {
class Object;
}

namespace engine::detail {

struct TweenValue {
    float v[4]{};

    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    Vec2 AsVec2() const { return {v[0], v[1]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

enum class TweenProperty : uint8_t {
    None,          // a tween of its own (getter and setter, or nothing at all)
    Position,      // GameObject world position
    LocalPosition, // GameObject position in the parent's space
    AnchoredPosition,
    Scale, // GameObject local scale
    SizeDelta,
    Rotation, // GameObject world z rotation
    LocalRotation,
    GraphicColor, // Graphic
    GraphicAlpha,
    GroupAlpha, // CanvasGroup
};

int ChannelCount(TweenProperty property);
bool IsRotation(TweenProperty property);
TweenValue ReadProperty(TweenProperty property, Object* target);
void WriteProperty(TweenProperty property, Object* target, const TweenValue& value);

// Bits of the channels a tween drives (x only: 1, y only: 2).
constexpr uint8_t kAllChannels = 0xF;

} // namespace engine::detail
