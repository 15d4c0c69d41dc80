#pragma once
// A rectangle's edges as offsets from its anchors (lower-left and upper-right
// corners), the way stretching panels are laid out. Setting one corner keeps
// the other where it is.
#include "engine/core/GameObject.h"

struct RectOffsets {
    static engine::Vec2 Min(const engine::GameObject& rect)
    {
        engine::Vec2 p = rect.AnchoredPosition(), size = rect.SizeDelta(), pivot = rect.Pivot();
        return {p.x - size.x * pivot.x, p.y - size.y * pivot.y};
    }
    static engine::Vec2 Max(const engine::GameObject& rect)
    {
        engine::Vec2 p = rect.AnchoredPosition(), size = rect.SizeDelta(), pivot = rect.Pivot();
        return {p.x + size.x * (1 - pivot.x), p.y + size.y * (1 - pivot.y)};
    }
    static void SetMin(engine::GameObject& rect, engine::Vec2 offsetMin)
    {
        engine::Vec2 change = offsetMin - Min(rect), pivot = rect.Pivot();
        rect.SetSizeDelta(rect.SizeDelta() - change);
        rect.SetAnchoredPosition(rect.AnchoredPosition() +
                                 engine::Vec2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)});
    }
    static void SetMax(engine::GameObject& rect, engine::Vec2 offsetMax)
    {
        engine::Vec2 change = offsetMax - Max(rect), pivot = rect.Pivot();
        rect.SetSizeDelta(rect.SizeDelta() + change);
        rect.SetAnchoredPosition(rect.AnchoredPosition() + engine::Vec2{change.x * pivot.x, change.y * pivot.y});
    }
};
