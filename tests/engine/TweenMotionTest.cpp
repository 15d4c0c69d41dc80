/*
 * Follows a single card frame by frame through shakes, punches and paths, and judges the motion
 * from the recorded positions, scales or angles. The fixture owns an engine and the card, and its
 * tracking loop steps the engine until the tween ends, so the number of samples is also the
 * tween's length in frames. Tests then index the samples: entry i holds the state after frame i +
 * 1. Durations are chosen to fall on whole frames at 60 per second.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweenMotionTest : public ::testing::Test {
protected:
    TweenMotionTest()
    {
        card = engine.CreateObject("card");
        card->SetAnchoredPosition({10, 20});
    }

    // Steps until the tween ends, recording `read` after every frame.
    std::vector<Vec2> Track(const Tween& tween, const std::function<Vec2()>& read, int maxFrames = 1000)
    {
        std::vector<Vec2> seen;
        // The frame limit keeps a tween that never ends from hanging the test. Activity is tested
        // before each step, so the last entry is the value left by the frame in which the tween
        // finished.
        for (int i = 0; i < maxFrames && tween.IsActive(); ++i) {
            engine.Step(kFrame);
            engine.EndFrame();
            seen.push_back(read());
        }
        return seen;
    }

    Engine engine;
    GameObject* card;
};

// One shake to run through the shared checks. The limit is the furthest each axis may stray from
// its start; rotation is read as a Vec2 whose y is held at 0, so the same loop serves it.
struct ShakeCase {
    std::string name;
    std::function<Tween(GameObject*)> start;
    std::function<Vec2(GameObject*)> read;
    Vec2 limit;
};

TEST_F(TweenMotionTest, ShakesStayWithinTheirStrengthAndEndExactlyWhereTheyStarted)
{
    const std::vector<ShakeCase> cases = {
        {"position",
         [](GameObject* o) {
             return DOShakePosition(o, 0.5f, {.strength = {20, 20}, .vibrato = 50});
         },
         [](GameObject* o) { return o->LocalPosition(); },
         {20, 20}},
        {"scale",
         [](GameObject* o) {
             return DOShakeScale(o, 0.5f, {.strength = {0.3f, 0.1f}, .randomness = 45});
         },
         [](GameObject* o) { return o->LocalScale(); },
         {0.3f, 0.1f}},
        {"rotation",
         [](GameObject* o) {
             return DOShakeRotation(o, 0.5f, {.strength = {15, 0}, .fadeOut = false});
         },
         [](GameObject* o) {
             return Vec2{o->LocalRotation(), 0};
         },
         {15, 0}},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A start angle other than 0 shows that the shake is added to the present rotation and
        // returns to it, not to zero.
        card->SetLocalRotation(5);
        const Vec2 start = c.read(card);
        std::vector<Vec2> seen = Track(c.start(card), [&] { return c.read(card); });
        // 0.5 s at 60 frames a second. The assertion also guards the calls to back() below, which
        // need at least one sample.
        ASSERT_EQ(seen.size(), 30u);
        float largest = 0;
        for (Vec2 p : seen) {
            EXPECT_LE(std::abs(p.x - start.x), c.limit.x + 1e-4f);
            EXPECT_LE(std::abs(p.y - start.y), c.limit.y + 1e-4f);
            largest = std::max(largest, std::abs(p.x - start.x));
        }
        // Staying within the limits would also hold for a card that never moved, so x must reach
        // 30% of its strength at some frame, such as 6 of the 20 units for position.
        EXPECT_GT(largest, c.limit.x * 0.3f); // it did shake
        EXPECT_NEAR(seen.back().x, start.x, 1e-4f);
        EXPECT_NEAR(seen.back().y, start.y, 1e-4f);
    }
}

TEST_F(TweenMotionTest, ASeededShakeRepeatsExactlyAndAnotherSeedDoesNot)
{
    // The card goes back to the origin before each run, so whole tracks can be compared for exact
    // equality.
    auto run = [&](uint64_t seed) {
        card->SetAnchoredPosition({0, 0});
        Tween t = DOShakePosition(card, 0.1f, {.strength = {20, 20}, .vibrato = 50, .randomness = 90, .seed = seed});
        return Track(t, [&] { return card->AnchoredPosition(); });
    };
    std::vector<Vec2> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    EXPECT_NEAR(first.back().x, 0, 1e-4f);
    EXPECT_NEAR(first.back().y, 0, 1e-4f);

    // Unseeded shakes draw from the manager's generator, itself seedable.
    auto unseeded = [&] {
        // Seed 0 asks for a draw from the manager. Its generator is reseeded before each run,
        // since the second run would otherwise carry on from wherever the first left it.
        engine.Tweens().SetRandomSeed(99);
        return run(0);
    };
    EXPECT_EQ(unseeded(), unseeded());
}

TEST_F(TweenMotionTest, APunchSwingsOutAlongItsDirectionAndSettlesBack)
{
    card->SetLocalScale({1, 1});
    std::vector<Vec2> seen = Track(DOPunchScale(card, {0.2f, 0.2f}, 0.5f, 10, 1), [&] { return card->LocalScale(); });
    float highest = 1;
    float lowest = 1;
    for (Vec2 s : seen) {
        highest = std::max(highest, s.x);
        lowest = std::min(lowest, s.x);
    }
    // The first swing reaches the full punch, 1 + 0.2. The tolerance is there because the peak may
    // fall between two frames.
    EXPECT_NEAR(highest, 1.2f, 0.02f);
    EXPECT_LT(lowest, 0.9f); // elasticity 1 swings past the start
    EXPECT_EQ(seen.back(), (Vec2{1, 1}));

    // The card still has the fixture's x of 10, as the punch before this one touched only its
    // scale.
    seen = Track(DOPunchPosition(card, {30, 0}, 0.5f, 10, 0), [&] { return card->AnchoredPosition(); });
    for (Vec2 p : seen)
        EXPECT_GE(p.x, 10 - 1e-4f); // elasticity 0 never goes behind the start
    EXPECT_NEAR(seen.back().x, 10, 1e-4f);
}

TEST_F(TweenMotionTest, ALinearPathRunsAtConstantSpeedThroughItsPoints)
{
    const Vec2 s = card->LocalPosition();
    // The card's own position is the path's first point, so the two legs measure 200 units in all.
    // Over 60 frames that puts the corner at frame 30 and the middle of the second leg at frame
    // 45.
    Tween t = DOLocalPath(card, {s + Vec2{100, 0}, s + Vec2{100, 100}}, 1.0f).SetEase(Ease::Linear);
    std::vector<Vec2> seen = Track(t, [&] { return card->LocalPosition(); });
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_NEAR(seen[14].x - s.x, 50, 1e-3f); // frame 15, a quarter of the way
    EXPECT_NEAR(seen[14].y - s.y, 0, 1e-3f);
    EXPECT_NEAR(seen[29].x - s.x, 100, 1e-3f);
    EXPECT_NEAR(seen[44].y - s.y, 50, 1e-3f);
    EXPECT_NEAR(seen.back().x - s.x, 100, 1e-4f);
    EXPECT_NEAR(seen.back().y - s.y, 100, 1e-4f);
}

TEST_F(TweenMotionTest, ACurvedPathPassesThroughEveryPoint)
{
    const Vec2 s = card->Position();
    const std::vector<Vec2> points = {s + Vec2{100, 100}, s + Vec2{200, 0}, s + Vec2{100, -100}, s};
    Tween t = DOPath(card, points, 4.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<Vec2> seen = Track(t, [&] { return card->Position(); });
    ASSERT_EQ(seen.size(), 240u);
    for (Vec2 p : points) {
        float nearest = 1e9f;
        for (Vec2 q : seen)
            nearest = std::min(nearest, Vec2::Distance(p, q));
        // The card is seen once a frame and may step over a point, so a sample within one unit
        // counts as passing through it.
        EXPECT_LT(nearest, 1.0f);
    }
    EXPECT_NEAR(seen.back().x, s.x, 1e-3f);
    EXPECT_NEAR(seen.back().y, s.y, 1e-3f);
}

TEST_F(TweenMotionTest, ACurvedPathKeepsAnEvenPaceOverShortAndLongSegments)
{
    // Round an arc through points 30 and 90 degrees apart: walked by the
    // curve's parameter, the card would go three times faster on the long segments.
    const Vec2 s = card->Position();
    std::vector<Vec2> points;
    // Angles on a circle of radius 200 centred 200 below the start, which itself lies at 0
    // degrees. The gaps are therefore 30, 30, 90 and 90 degrees.
    for (float degrees : {30.0f, 60.0f, 150.0f, 240.0f}) {
        float radians = degrees * 3.14159265f / 180;
        points.push_back(s + Vec2{200 * std::sin(radians), 200 * std::cos(radians) - 200});
    }
    Tween t = DOPath(card, points, 2.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<Vec2> seen = Track(t, [&] { return card->Position(); });
    float shortest = 1e9f;
    float longest = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        float step = Vec2::Distance(seen[i - 1], seen[i]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    // The arc is about 838 units long over 120 frames, so an even pace is close to 7 units a
    // frame, on short and long segments alike.
    EXPECT_LT(longest / shortest, 1.05f);
}

TEST_F(TweenMotionTest, APathPlayedTwiceRunsAgainFromItsStart)
{
    card->SetAnchoredPosition({0, 0});
    // Each run covers 180 units in 30 frames, 6 a frame. Frame 45 is 15 frames into the second
    // run, which is 90 units along and exactly at the corner.
    Tween t = DOLocalPath(card, {{0, 90}, {90, 90}}, 0.5f).SetEase(Ease::Linear).SetLoops(2);
    std::vector<Vec2> seen = Track(t, [&] { return card->LocalPosition(); });
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_NEAR(seen[29].y, 0, 1e-3f); // the second run has just begun at the start
    EXPECT_NEAR(seen[44].y, 90, 1e-3f);
    EXPECT_NEAR(seen[44].x, 0, 1e-3f);
    EXPECT_NEAR(seen.back().x, 90, 1e-4f);
    EXPECT_NEAR(seen.back().y, 90, 1e-4f);
}

} // namespace
