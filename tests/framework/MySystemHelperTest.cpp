/*
 * Checks the app clock against a device clock that stands still unless a test moves it. The first
 * reading takes its start from the device, or from the development date if the device is earlier,
 * and engine frames carry it on from there. The helper keeps its state in statics, so the fixture
 * resets the start and the offset before each test.
 */
#include "framework/Helpers/MySystemHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"

#include <gtest/gtest.h>

using namespace engine;
using Corvane::Helpers::MySystemHelper;

namespace {

constexpr int64_t kSecond = kTicksPerSecond;
constexpr int64_t kTwoHours = 2 * 3600 * kSecond;

// Counts in ticks of local time: the days since the calendar's base become hours, the hour of day
// is added, and the sum is scaled to seconds and then to ticks.
int64_t Date(int year, int month, int day, int hour = 0)
{
    return (DeviceClock::DaysFromCivil(year, month, day) * 24 + hour) * 3600 * kSecond;
}

// A device two hours ahead of universal time whose clock the test sets.
class SetClock : public DeviceClock {
public:
    int64_t local = 0;
    int64_t LocalTicks() const override { return local; }
    int64_t UtcTicks() const override { return local - kTwoHours; }
};

class MySystemHelperTest : public ::testing::Test {
protected:
    MySystemHelperTest()
    {
        services.clock = &clock;
        // This only drops the old start. Tests set the device time afterwards and still see it in
        // Now(), so the start is taken at the first reading.
        MySystemHelper::Reinitialize();
        MySystemHelper::RestServerTime();
    }
    ~MySystemHelperTest() override { MySystemHelper::Reinitialize(); }

    // Three seconds are 180 steps of a sixtieth. The sums are not exact, hence the tolerance of a
    // hundredth of a second in the checks.
    void Seconds(int count)
    {
        for (int i = 0; i < count * 60; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    SetClock clock;
    Services services;
    ServicesScope scope{services};
    Engine engine;
};

TEST_F(MySystemHelperTest, TheDevelopmentDateIsTheFirstOfJuly2021)
{
    EXPECT_EQ(MySystemHelper::DevelopmentDate(), Date(2021, 7, 1));
    EXPECT_EQ(MySystemHelper::ParseDate("2021/7/1"), Date(2021, 7, 1));
    EXPECT_EQ(MySystemHelper::ParseDate("2024-03-20"), Date(2024, 3, 20));
    // Month 13 and a date without a day both give an empty result, not a corrected date.
    EXPECT_FALSE(MySystemHelper::ParseDate("2021/13/1"));
    EXPECT_FALSE(MySystemHelper::ParseDate("2021/7"));
}

TEST_F(MySystemHelperTest, ADeviceClockIn2019GivesAnAppClockStartingOnTheFirstOfJuly2021)
{
    clock.local = Date(2019, 5, 4, 15);
    EXPECT_EQ(MySystemHelper::Now(), Date(2021, 7, 1));
    // The universal clock is moved along with the local one, so the two hours between them remain.
    EXPECT_EQ(MySystemHelper::UtcNow(), Date(2021, 7, 1) - kTwoHours);
    Seconds(3);
    EXPECT_NEAR(static_cast<double>(MySystemHelper::Now() - Date(2021, 7, 1)), 3.0 * kSecond, 0.01 * kSecond);
}

TEST_F(MySystemHelperTest, TheClockRunsOnRealTimeAndIgnoresLaterDeviceChanges)
{
    clock.local = Date(2024, 3, 20, 10);
    // This reading fixes the start. It has to come before the device time is changed below, or the
    // clock would begin in 2030.
    int64_t start = MySystemHelper::Now();
    EXPECT_EQ(start, Date(2024, 3, 20, 10));
    EXPECT_EQ(MySystemHelper::UtcNow(), start - kTwoHours);

    engine.SetTimeScale(0); // a popup does not stop the clock
    clock.local = Date(2030, 1, 1);
    Seconds(2);
    EXPECT_NEAR(static_cast<double>(MySystemHelper::Now() - start), 2.0 * kSecond, 0.01 * kSecond);

    MySystemHelper::Reinitialize();
    EXPECT_EQ(MySystemHelper::Now(), Date(2030, 1, 1));
}

TEST_F(MySystemHelperTest, TheOffsetMovesBothClocksUntilItIsReset)
{
    clock.local = Date(2024, 3, 20, 10);
    int64_t start = MySystemHelper::Now();
    MySystemHelper::AdjustServerTime(3600);
    // Adjustments add up: 3600 - 600 leaves 3000 seconds.
    MySystemHelper::AdjustServerTime(-600);
    EXPECT_FLOAT_EQ(MySystemHelper::Offset(), 3000);
    EXPECT_EQ(MySystemHelper::Now(), start + 3000 * kSecond);
    EXPECT_EQ(MySystemHelper::UtcNow(), start - kTwoHours + 3000 * kSecond);
    MySystemHelper::RestServerTime();
    // An exact comparison works because no frame has run since the first reading.
    EXPECT_EQ(MySystemHelper::Now(), start);
}

} // namespace
