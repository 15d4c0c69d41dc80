/*
 * Checks that a beacon listening on an app name and folder hears knocks on that pair, while a
 * knock on another folder or another name reports false. The holder's callback counts into Knocks,
 * and the test waits on that count because the call may come from another thread. An inner scope
 * ends the holder's life, after which the name can be taken again.
 */
#include "engine/app/InstanceBeacon.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using engine::InstanceBeacon;

struct Knocks {
    std::mutex mutex;
    std::condition_variable changed;
    int heard = 0;

    void Hear()
    {
        std::lock_guard lock(mutex);
        ++heard;
        changed.notify_all();
    }
    // Waits for the listener's thread; the limit only keeps a broken build from hanging.
    bool WaitFor(int count)
    {
        std::unique_lock lock(mutex);
        // The count is a running total, so a knock heard before the wait begins still satisfies
        // it.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return heard >= count; });
    }
};

TEST(InstanceBeacon, AKnockOnTheHeldFolderReachesItsHolderAndNoOtherFolder)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    Knocks knocks;
    {
        // Declared after knocks, so the beacon is destroyed before the counter its callback refers
        // to.
        InstanceBeacon holder("beacon-test", dir / "a");
        ASSERT_TRUE(holder.Listen([&] { knocks.Hear(); }));
        InstanceBeacon rival("beacon-test", dir / "a" / ".." / "a");
        EXPECT_FALSE(rival.Listen([] {})) << "one listener a folder, however its path is spelt";

        EXPECT_FALSE(InstanceBeacon::Knock("beacon-test", dir / "b"));
        EXPECT_FALSE(InstanceBeacon::Knock("other-app", dir / "a"));
        EXPECT_TRUE(InstanceBeacon::Knock("beacon-test", dir / "a" / ".." / "a"));
        EXPECT_TRUE(knocks.WaitFor(1));
        EXPECT_TRUE(InstanceBeacon::Knock("beacon-test", dir / "a"));
        EXPECT_TRUE(knocks.WaitFor(2));
    }
    EXPECT_FALSE(InstanceBeacon::Knock("beacon-test", dir / "a")) << "the holder is gone";
    InstanceBeacon next("beacon-test", dir / "a");
    EXPECT_TRUE(next.Listen([] {})) << "the name is free again";
}

} // namespace
