/*
 * Runs a pulsing image for three cycles at 60 frames a second and checks the alpha values it
 * shows. The glow component sits on the same object as the image, and the test reads nothing but
 * the image's colour. It first records each change of alpha with its time, then checks range, step
 * size, both extremes and rate on that record.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/boards/Hint_Guang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(HintGlowTest, TheBreathingGlowSweepsItsWholeRangeEachCycleInSmallEvenStepsAtAFewFramesASecond)
{
    engine::Engine engine;
    engine::GameObject* glow = engine.CreateObject("Hint_Guang");
    auto* image = glow->AddComponent<engine::Image>();
    auto* guang = glow->AddComponent<Hint_Guang>();
    engine.Step(1.0 / 60);
    guang->SetIsShanShuo(true);

    constexpr double kFrame = 1.0 / 60;
    constexpr double kCycle = 1.2;
    constexpr int kCycles = 3;
    struct Change {
        double at;
        float alpha;
    };
    std::vector<Change> changes;
    float last = image->GetColor().a;
    for (int frame = 0; frame * kFrame < kCycles * kCycle; ++frame) {
        engine.Step(kFrame);
        engine.EndFrame();
        float now = image->GetColor().a;
        if (now != last)
            changes.push_back({frame * kFrame, now});
        last = now;
    }
    ASSERT_FALSE(changes.empty());
    // Starting from the bottom of the range means the first recorded change, too, may be at most
    // one tenth away from it.
    float previous = 0.1f;
    for (const Change& c : changes) {
        EXPECT_GE(c.alpha, 0.1f - 1e-4f) << "at " << c.at;
        EXPECT_LE(c.alpha, 1.0f + 1e-4f) << "at " << c.at;
        EXPECT_LE(std::fabs(c.alpha - previous), 0.1f + 1e-4f) << "a jump at " << c.at;
        previous = c.alpha;
    }
    // Windows of one cycle that start mid-rise, so that each holds a top and a bottom.
    for (int cycle = 0; cycle + 1 < kCycles; ++cycle) {
        float low = 1, high = 0;
        // The windows run from 0.3 to 1.5 and from 1.5 to 2.7 seconds; a third would end at 3.9,
        // past the 3.6 seconds recorded.
        double from = cycle * kCycle + kCycle / 4;
        for (const Change& c : changes)
            if (c.at >= from && c.at < from + kCycle) {
                low = std::min(low, c.alpha);
                high = std::max(high, c.alpha);
            }
        EXPECT_NEAR(high, 1.0f, 1e-4f) << "cycle " << cycle;
        EXPECT_NEAR(low, 0.1f, 1e-4f) << "cycle " << cycle;
    }
    // Frames are what the glow costs: a step of a tenth needs no more than this many.
    double perSecond = changes.size() / (kCycles * kCycle);
    // From 0.1 to 1 and back in tenths is 18 changes in 1.2 seconds, or 15 a second, just under
    // the limit.
    EXPECT_LE(perSecond, 16.0);
}

} // namespace
