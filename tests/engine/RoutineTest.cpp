/*
 * Steps an engine by hand, one sixtieth of a second at a time, to pin down when coroutine routines
 * start, resume, finish and get dropped. The routines report through references to the test's own
 * variables, so those variables must outlive the suspended frames. The last test needs no engine:
 * it passes clock values straight to a queue that another thread posts to.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }
    // Must stay declared before host, whose initializer already calls into it.
    Engine engine;
    Host* host = engine.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

Routine Child(std::vector<std::string>& log)
{
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log)
{
    log.push_back("parent start");
    // Child runs up to its own wait inside this call. The frame that ends Child also resumes
    // Parent, so no extra frame passes between "child end" and "parent after child".
    co_await Child(log);
    log.push_back("parent after child");
    co_await NextFrame();
    log.push_back("parent end");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndAwaitsChildRoutines)
{
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "parent after child");
    Frames(1);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

Routine WaitGame(double seconds, int& done)
{
    co_await WaitForSeconds(seconds);
    ++done;
}

Routine WaitReal(double seconds, int& done)
{
    co_await WaitForSecondsRealtime(seconds);
    ++done;
}

TEST_F(RoutineTest, GameTimeWaitsStandStillWhileTheTimeScaleIsZero)
{
    int game = 0, real = 0;
    host->StartRoutine(WaitGame(0.5, game));
    host->StartRoutine(WaitReal(0.5, real));
    engine.SetTimeScale(0);
    // 40 frames are about 0.67 s of unscaled time, enough for the real wait but adding nothing to
    // scaled time.
    Frames(40);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine.SetTimeScale(1);
    // 29 frames give 0.483 s and the next two 0.517 s, so neither check sits on the 0.5 s
    // boundary, where rounding could decide.
    Frames(29);
    EXPECT_EQ(game, 0);
    Frames(2);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, NextWakeTellsASleepingLoopWhenTimedWorkIsDue)
{
    int done = 0;
    host->StartRoutine(WaitReal(2, done));
    ASSERT_TRUE(engine.NextWake().has_value());
    // The wake time is a point on the unscaled clock, not a remaining delay.
    EXPECT_NEAR(*engine.NextWake(), engine.Time().unscaledTime + 2, 1e-9);
    EXPECT_FALSE(engine.Routines().HasFrameWaiters());
}

Routine Until(bool& flag, int& done)
{
    co_await WaitUntil([&flag] { return flag; });
    ++done;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame)
{
    bool flag = false;
    int done = 0;
    host->StartRoutine(Until(flag, done));
    Frames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);
}

Routine Forever(int& ticks, bool& destroyedFrame)
{
    // The loop never ends, so the flag turns true only when the suspended frame is destroyed.
    struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
    } guard{destroyedFrame};
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StoppedWhenTheOwnerIsDeactivatedOrDestroyedOrAsked)
{
    int ticks = 0;
    bool gone = false;
    host->StartRoutine(Forever(ticks, gone));
    Frames(2);
    // One tick at the start, before any frame, then one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(gone); // its frame and locals are destroyed
    Frames(2);
    EXPECT_EQ(ticks, 3);

    host->gameObject()->SetActive(true);
    int ticks2 = 0;
    bool gone2 = false;
    host->StartRoutine(Forever(ticks2, gone2));
    engine.Destroy(host->gameObject());
    Frames(1);
    EXPECT_TRUE(gone2);

    Host* other = engine.CreateObject("other")->AddComponent<Host>();
    int ticks3 = 0;
    bool gone3 = false;
    RoutineHandle h = other->StartRoutine(Forever(ticks3, gone3));
    EXPECT_TRUE(h.IsRunning());
    // Stop destroys the frame within the call; no engine frame has to pass.
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(gone3);
}

Routine StopsItself(Component* self, int& after)
{
    co_await NextFrame();
    self->StopAllRoutines();
    ++after; // still runs to the next suspension point, then the frame is dropped
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfSafely)
{
    int after = 0;
    host->StartRoutine(StopsItself(host, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveComponent)
{
    host->gameObject()->SetActive(false);
    int done = 0;
    // A refused start still returns a handle, which reads as not running.
    RoutineHandle h = host->StartRoutine(WaitGame(0, done));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(done, 0);
}

TEST(MainThreadQueueTest, RunsPostsFromOtherThreadsInOrderAndDelaysOnTheRealClock)
{
    MainThreadQueue queue;
    std::vector<int> ran;
    int wakes = 0;
    queue.SetWakeHook([&] { ++wakes; });
    queue.RunDue(10); // the queue learns the clock
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.Post([&ran, i] { ran.push_back(i); });
    });
    // The join makes the worker's posts and its wake counts visible here before they are read.
    worker.join();
    queue.PostDelayed(1.5, [&] { ran.push_back(99); });
    EXPECT_EQ(wakes, 4);
    queue.RunDue(10);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(queue.NextDue().has_value());
    // The delay counts from the last time given to RunDue: 10 + 1.5 = 11.5. At 11.4 the task stays
    // queued, and at exactly 11.5 it runs.
    EXPECT_DOUBLE_EQ(*queue.NextDue(), 11.5);
    queue.RunDue(11.4);
    EXPECT_EQ(ran.size(), 3u);
    queue.RunDue(11.5);
    EXPECT_EQ(ran.back(), 99);
    EXPECT_FALSE(queue.NextDue().has_value());
}

} // namespace
