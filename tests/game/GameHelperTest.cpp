/*
 * Checks the helper functions for time texts, card overlap, overlap area and shuffling, and the
 * conversion between calendar dates and ticks. None of these tests needs the services fixture,
 * because the functions are called with plain values. Most cases sit at a boundary, such as a full
 * hour, touching edges or a leap day, where a small change in the arithmetic would show.
 */
#include "game/helpers/GameHelper.h"
#include "engine/platform/DeviceClock.h"
#include "game/helpers/DateTicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

TEST(GameHelperTest, TimeTexts)
{
    struct Case {
        double seconds;
        const char* full;
        const char* notHour;
    };
    // Seconds are cut, not rounded: 599.9 gives 09:59. The first form adds hours from 3600 on, so
    // 3661 reads 01:01:01, while the second lets the minutes run on to 61:01. Both stop at the
    // same moment, 359999 seconds, shown as 99:59:59 or 5999:59.
    const Case cases[] = {
        {0, "00:00", "00:00"},
        {9.99, "00:09", "00:09"},
        {59, "00:59", "00:59"},
        {599.9, "09:59", "09:59"},
        {3599.5, "59:59", "59:59"},
        {3661, "01:01:01", "61:01"},
        {3700, "01:01:40", "61:40"},
        {36000, "10:00:00", "600:00"},
        {65.7, "01:05", "01:05"},
        {3725, "01:02:05", "62:05"},
        // What a damaged record may hold reads as nothing or as the longest time shown.
        {-5, "00:00", "00:00"},
        {std::nan(""), "00:00", "00:00"},
        {-INFINITY, "00:00", "00:00"},
        {INFINITY, "99:59:59", "5999:59"},
        {1e300, "99:59:59", "5999:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GameHelper::FloatToTimeString(c.seconds), c.full);
        EXPECT_EQ(GameHelper::FloatToTimeStringNotHour(c.seconds), c.notHour);
    }
}

TEST(GameHelperTest, RectanglesThatOnlyTouchDoNotOverlap)
{
    // The card ends at x = 150, so a neighbour starting there shares only the edge. One starting
    // at 149, 209 covers a single unit square and counts as overlap.
    const engine::Rect card(0, 0, 150, 210);
    EXPECT_FALSE(GameHelper::JudgeTwoPokerXiangjiao(card, engine::Rect(150, 0, 150, 210)));
    EXPECT_FALSE(GameHelper::JudgeTwoPokerXiangjiao(card, engine::Rect(0, -210, 150, 210)));
    EXPECT_TRUE(GameHelper::JudgeTwoPokerXiangjiao(card, engine::Rect(149, 209, 150, 210)));
    EXPECT_TRUE(GameHelper::JudgeTwoPokerXiangjiao(engine::Rect(10, 10, 5, 5), card));
}

TEST(GameHelperTest, AreaKeyIsTheProductOfBothDistances)
{
    EXPECT_EQ(GameHelper::GetTwoRectArea({0, 100}, {900, 100}), 0);
    // The distances are 30 and 40, whatever their sign, and 30 * 40 = 1200. A shared coordinate
    // gives 0, however far apart the points are on the other axis.
    EXPECT_EQ(GameHelper::GetTwoRectArea({10, 20}, {40, -20}), 1200);
    EXPECT_EQ(GameHelper::PokerRealArea(), 31500);
}

TEST(GameHelperTest, RandomSortListIsAUniformPermutation)
{
    const std::vector<int> input = {1, 2, 3};
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> sorted = GameHelper::RandomSortList(input);
        ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), input.begin()));
        ++seen[sorted];
    }
    // Three items have 3! = 6 orders, and each must turn up.
    EXPECT_EQ(seen.size(), 6u);
    // 1000 expected each; the bounds lie about seven standard deviations out.
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
}

TEST(DateTicksTest, CivilDatesAndTicksAgree)
{
    EXPECT_EQ(DateTicks::FromDate(1, 1, 1), 0);
    EXPECT_EQ(DateTicks::FromDate(1970, 1, 1), engine::kUnixEpochTicks);
    // Covers the first date, the last day of a leap year, a leap day, and 1 March 2100, which
    // follows 28 February because that year is no leap year.
    const DateTicks::Civil dates[] = {{1, 1, 1}, {2016, 12, 31}, {2017, 1, 1}, {2024, 2, 29}, {2100, 3, 1}};
    for (const DateTicks::Civil& d : dates) {
        SCOPED_TRACE(::testing::Message() << d.year << "-" << d.month << "-" << d.day);
        // The last second of the day must still give the same date back.
        DateTicks::Civil back = DateTicks::ToCivil(DateTicks::FromDate(d.year, d.month, d.day, 23, 59, 59));
        EXPECT_EQ(back.year, d.year);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.day, d.day);
    }
    EXPECT_EQ(DateTicks::DateOf(DateTicks::FromDate(2024, 3, 20, 10, 30)), DateTicks::FromDate(2024, 3, 20));
    EXPECT_EQ(DateTicks::FromDate(2018, 1, 1) - DateTicks::FromDate(2017, 1, 1), 365 * DateTicks::kTicksPerDay);
}

} // namespace
