/*
 * Pins the easing curves and their names down without an engine or a running tween. A table of
 * known points fixes the shape of the curves between their ends, and one sweep over the enum
 * checks both ends. A second sweep sends each name through the parser and back. Both sweeps count
 * from 0 up to InOutBounce, so they rely on the enum having no gaps, and an ease placed after that
 * value would not be visited.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ease;
using engine::EaseValue;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected; // worked out by hand from the Penner equations
};

const std::vector<EasePoint> kPoints = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(TweenEase, EveryEaseFollowsThePennerEquation)
{
    for (const EasePoint& p : kPoints)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-6f) << engine::EaseName(p.ease) << " at " << p.t;
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne)
{
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease ease = static_cast<Ease>(i);
        // A bare 2^(10(t - 1)) gives about 0.001 at t = 0, far outside this tolerance, so the expo
        // curves must meet their ends too.
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6f) << engine::EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << engine::EaseName(ease);
    }
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRefused)
{
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease ease = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(engine::ParseEase(engine::EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    Ease untouched = Ease::OutBack;
    // Case matters to the parser, and a refusal must leave the caller's variable alone. OutBack is
    // neither Linear nor OutQuad, so a stray write of either would show.
    EXPECT_FALSE(engine::ParseEase("outquad", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
}

} // namespace
