/*
 * Exercises the small helpers for delayed actions, the breathing animation, presence checks and
 * random picks. The delay tests start routines on a component or on an object, step the engine by
 * sixtieths of a second, and compare the log of finished actions with the expected order. Time
 * scale is set to zero where game time and real time have to be told apart. The last two tests
 * need no engine and call the helpers directly.
 */
#include "framework/Extensions/NormalExtensions.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "framework/Helpers/EmptyScript.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using Corvane::Extensions::NormalExtensions;
using Corvane::Helpers::EmptyScript;

namespace {

// An empty component, there only to give routines something to run on.
class Host : public Component {};

class NormalExtensionsTest : public ::testing::Test {
protected:
    NormalExtensionsTest()
    {
        object = engine.CreateObject("popup");
        host = object->AddComponent<Host>();
    }

    // One frame is a sixtieth of a second, so the counts in the tests convert directly: 6 frames
    // are 0.1 s and 40 are about 0.67 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    Engine engine;
    GameObject* object;
    Host* host;
    // Each delayed action appends its name here, so the content shows both what ran and in which
    // order.
    std::vector<std::string> ran;
};

TEST_F(NormalExtensionsTest, DelayDoWaitsForAnyKindOfWait)
{
    bool ready = false;
    NormalExtensions::DelayDo(host, NextFrame(), [&] { ran.push_back("frame"); });
    NormalExtensions::DelayDo(host, WaitForSeconds(0.5), [&] { ran.push_back("game"); });
    NormalExtensions::DelayDo(host, WaitForSecondsRealtime(0.5), [&] { ran.push_back("real"); });
    NormalExtensions::DelayDo(host, WaitUntil([&] { return ready; }), [&] { ran.push_back("until"); });
    // Even the shortest wait does not run its action inside the DelayDo call.
    EXPECT_TRUE(ran.empty());

    engine.SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"frame"}));
    // About 0.67 s of real time pass, enough for the 0.5 s real wait, while the game-time wait has
    // not advanced at all.
    Frames(40); // game time stands still; real time does not
    EXPECT_EQ(ran, (std::vector<std::string>{"frame", "real"}));
    engine.SetTimeScale(1);
    ready = true;
    // The condition already holds, so "until" comes early in this stretch. "game" needs its full
    // 0.5 s from here and comes last.
    Frames(40);
    EXPECT_EQ(ran, (std::vector<std::string>{"frame", "real", "until", "game"}));
}

TEST_F(NormalExtensionsTest, DelayDoCanWaitForAnotherRoutine)
{
    // The lambda captures nothing. Captures would live in the lambda object and not in the
    // coroutine, which matters for a routine that outlasts it.
    auto inner = []() -> Routine { co_await WaitForSeconds(0.1); };
    NormalExtensions::DelayDo(host, inner(), [&] { ran.push_back("after"); });
    // Three frames are 0.05 s, short of the inner 0.1 s; the five after them bring the total to
    // about 0.13 s.
    Frames(3);
    EXPECT_TRUE(ran.empty());
    Frames(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
}

TEST_F(NormalExtensionsTest, CancelDelayStopsTheHostsRoutinesAndTheObjectFormOnlyItsEmptyScript)
{
    NormalExtensions::DelayDo(host, NextFrame(), [&] { ran.push_back("host"); });
    // Given an object instead of a component, DelayDo adds an EmptyScript to it and runs the
    // routine there.
    NormalExtensions::DelayDo(object, NextFrame(), [&] { ran.push_back("holder"); });
    ASSERT_NE(object->GetComponent<EmptyScript>(), nullptr);

    NormalExtensions::CancelDelay(object);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"host"}));

    NormalExtensions::DelayDo(host, NextFrame(), [&] { ran.push_back("host again"); });
    NormalExtensions::DelayDo(object, NextFrame(), [&] { ran.push_back("holder again"); });
    // Both routines sit on the same object, but only those of this component stop. The one on the
    // EmptyScript still finishes.
    NormalExtensions::CancelDelay(host);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"host", "holder again"}));

    // Nothing to cancel, nothing to host: no harm.
    NormalExtensions::CancelDelay(engine.CreateObject("bare"));
    NormalExtensions::CancelDelay(static_cast<GameObject*>(nullptr));
    // The cast picks the component overload. With no host the action is dropped and the returned
    // handle is one that does not run.
    EXPECT_FALSE(NormalExtensions::DelayDo(static_cast<Component*>(nullptr), NextFrame(), [] {}).IsRunning());
}

TEST_F(NormalExtensionsTest, ADelayDiesWithItsHost)
{
    NormalExtensions::DelayDo(host, WaitForSeconds(0.1), [&] { ran.push_back("late"); });
    engine.Destroy(object);
    // Twenty frames are about 0.33 s, well past the 0.1 s delay, so the action had time to run if
    // its routine were still alive.
    Frames(20);
    EXPECT_TRUE(ran.empty());
}

TEST_F(NormalExtensionsTest, DOBreatheSqueezesAndStretchesOnRealTime)
{
    // Game time is stopped, so any movement seen below comes from real time.
    engine.SetTimeScale(0);
    NormalExtensions::DOBreathe(object);
    // After 0.1 s the object is narrow and tall, after 0.2 s wide and low, and by about 0.33 s it
    // is back at exactly its original scale.
    Frames(6);
    EXPECT_NEAR(object->LocalScale().x, 0.95f, 0.01f);
    EXPECT_NEAR(object->LocalScale().y, 1.05f, 0.01f);
    Frames(6);
    EXPECT_NEAR(object->LocalScale().x, 1.05f, 0.01f);
    EXPECT_NEAR(object->LocalScale().y, 0.95f, 0.01f);
    Frames(8);
    EXPECT_EQ(object->LocalScale(), Vec2(1, 1));
}

TEST(NormalExtensions, IfNoNullRunsTheActionOnlyForAPresentValue)
{
    int seen = 0;
    int value = 7;
    EXPECT_TRUE(NormalExtensions::IfNoNull(&value, [&](int* v) { seen = *v; }));
    EXPECT_EQ(seen, 7);
    // The action would write -1, so the unchanged 7 shows that it was not called.
    EXPECT_FALSE(NormalExtensions::IfNoNull(static_cast<int*>(nullptr), [&](int*) { seen = -1; }));
    EXPECT_EQ(seen, 7);
    // An empty action: the answer still says whether the value is there.
    EXPECT_TRUE(NormalExtensions::IfNoNull(&value, std::function<void(int*)>()));
    EXPECT_TRUE(
        NormalExtensions::IfNoNull(std::make_shared<int>(3), [&](const std::shared_ptr<int>& v) { seen = *v; }));
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(NormalExtensions::IfNoNull(std::optional<int>(), [&](const std::optional<int>&) { seen = 0; }));

    // Starts out pointing at something, so the null below shows that the output is overwritten for
    // a missing value too.
    int* out = &seen;
    EXPECT_FALSE(NormalExtensions::IfNoNull(static_cast<int*>(nullptr), out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(NormalExtensions::IfNoNull(&value, out));
    EXPECT_EQ(out, &value);
}

TEST(NormalExtensions, RandomOneReachesEveryElementAndGivesTheDefaultForNothing)
{
    const std::vector<std::string> names{"spade", "heart", "club", "diamond"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i)
        ++counts[NormalExtensions::RandomOne(names)];
    ASSERT_EQ(counts.size(), 4u);
    // With 4000 fair draws the spread around 1000 is about 27, so 800 lies some seven spreads
    // below the mean.
    for (auto& [name, count] : counts)
        EXPECT_GT(count, 800) << name; // about 1000 each; 800 is far below any real chance

    // An empty list or a null one gives the element type's default value: an empty string here, 0
    // for the integers below.
    EXPECT_EQ(NormalExtensions::RandomOne(std::vector<std::string>{}), "");
    EXPECT_EQ(NormalExtensions::RandomOne(static_cast<const std::vector<int>*>(nullptr)), 0);
    const int single[] = {42};
    EXPECT_EQ(NormalExtensions::RandomOne(single), 42);
}

} // namespace
