#pragma once
// Easing curves: the standard Penner equations, mapping progress t in [0, 1]
// to eased progress (Back and Elastic overshoot outside [0, 1]).
//
//   float y = engine::EaseValue(engine::Ease::OutQuad, 0.5f);   // 0.75
//   tween.SetEase(engine::Ease::InOutSine);
//   tween.SetEase([](float t) { return t * t * t; });          // a curve of one's own
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A curve of the caller's own; it should map 0 to 0 and 1 to 1.
using EaseCurve = float (*)(float t);

float EaseValue(Ease ease, float t);

// "OutQuad" and back, for content files.
std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

} // namespace engine
