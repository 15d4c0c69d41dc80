/*
 * Computes the easing curves and converts between them and their names. EaseValue() picks the
 * formula, working out the simple curves in place and passing the bounce, elastic and in-out power
 * curves to helpers. EaseName() and ParseEase() search one shared table, so both directions agree.
 * Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kBackOvershoot = 1.70158f;

// Four arcs of one parabola, each shifted to its lowest point and lifted so that it peaks at 1. As
// 7.5625 is 2.75 squared, the first arc reaches 1 at t = 1/2.75. The second spans 0.5/2.75 either
// side of its middle, adding 0.25 to its lift of 0.75.
float OutBounce(float t)
{
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// OutBounce turned round in both time and value, so the small bounces come first.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Penner's elastic with amplitude 1, so s = period / 4.
float InElastic(float t)
{
    // Pins the ends exactly. The formula alone would start near -0.0005 at t = 0, since 2^-10 is
    // small but not zero.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const float period = 0.3f;
    const float s = period / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t)
{
    // Without this the curve would end near 1.0005 instead of 1.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const float period = 0.3f;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

float InOutElastic(float t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const float period = 0.3f * 1.5f;
    const float s = period / 4;
    // Maps t to [-1, 1], with the halves joining at 0. There the sine is -1, so both formulas give
    // 0.5.
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) * 0.5f + 1;
}

float InOutPower(float t, int power)
{
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, static_cast<float>(power));
    t -= 2;
    // abs() keeps the tail positive for odd powers, so both forms below come to 1 - tail / 2. For
    // t = 0.75 and power 3, t becomes -0.5, the tail 0.125 and the result 0.9375.
    float tail = std::pow(std::abs(t), static_cast<float>(power));
    return power % 2 == 0 ? 1 - 0.5f * tail : 0.5f * (2 - tail);
}

// A curve added to Ease needs an entry here and a larger array size; without one EaseName()
// returns "Linear" for it and ParseEase() rejects its name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

// t is not clamped, so callers must keep it in [0, 1]; beyond 1 the Circ curves, for one, take the
// root of a negative number and return NaN.
float EaseValue(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1;
        return -(u * u * u * u - 1);
    }
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1;
        return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    // The test gives an exact 0 at the start, where the power alone would leave about 0.001.
    // OutExpo does the same for its end.
    case Ease::InExpo:
        return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
        return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t <= 0 ? 0.0f : 1.0f;
        t *= 2;
        if (t < 1)
            return 0.5f * std::pow(2.0f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case Ease::InCirc:
        return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
        float u = t - 1;
        return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1)
            return -0.5f * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBack:
        // Negative at first, which makes the pull-back: t = 0.5 gives about -0.088.
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would halve the overshoot. The larger s doubles it to
        // about 0.2 beforehand, so it ends near 0.1, as in InBack.
        const float s = kBackOvershoot * 1.525f;
        t *= 2;
        if (t < 1)
            return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value that is not one of the enumerators; it eases linearly.
    return t;
}

std::string_view EaseName(Ease ease)
{
    for (auto& [value, name] : kNames)
        if (value == ease)
            return name;
    return "Linear";
}

// The match is exact, including case. On failure `out` keeps its value, so a caller can set a
// default beforehand.
bool ParseEase(std::string_view name, Ease& out)
{
    for (auto& [value, text] : kNames)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

} // namespace engine
