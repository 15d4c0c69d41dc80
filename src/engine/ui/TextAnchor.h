#pragma once
// Where a text sits in its rectangle, or where a layout group puts its
// children: upper/middle/lower times left/center/right. Templates name them
// "UpperLeft" ... "LowerRight" (any letter case).
#include <string_view>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 center, 1 right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower (measured downwards from the top).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// False (and `out` untouched) for an unknown name.
bool ParseTextAnchor(std::string_view name, TextAnchor& out);

} // namespace engine
