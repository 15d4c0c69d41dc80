/*
 * Checks the month arithmetic behind the challenge calendar and the rules of the player's
 * challenge record. Days are held as tick counts from DateTicks::FromDate, and the fixture pins
 * the clock so that "today" is known. The record tests set the clock first, then fill a
 * ChallengeData by hand or through the store, and read the outcome back through Find, CountSolved
 * or FirstDay.
 */
#include "GameTestSupport.h"

#include "game/helpers/CalendarMonth.h"

namespace {

class ChallengeDataTest : public GameServicesTest {
protected:
    // Fixes the time at 10:30 rather than midnight, so Now differs in ticks from the Day value of
    // the same date. A win scores as made on the day only if the two are compared by date.
    void Today(int year, int month, int day)
    {
        clock.Fix(DateTicks::FromDate(year, month, day, 10, 30), [] { return 0.0; });
    }
    static int64_t Day(int year, int month, int day) { return DateTicks::FromDate(year, month, day); }
};

TEST(CalendarMonthTest, EveryMonthFrom2017To2099FollowsOnFromTheOneBefore)
{
    EXPECT_EQ(CalendarMonth::Of(2017, 1).firstWeekday, 0);  // a Sunday
    EXPECT_EQ(CalendarMonth::Of(2024, 3).firstWeekday, 5);  // a Friday
    EXPECT_EQ(CalendarMonth::Of(2099, 12).firstWeekday, 2); // a Tuesday
    EXPECT_EQ(CalendarMonth::Of(2024, 2).days, 29);
    EXPECT_EQ(CalendarMonth::Of(2023, 2).days, 28);
    // A century year is a leap year when it divides by 400, as 2000 does.
    EXPECT_EQ(CalendarMonth::Of(2000, 2).days, 29);
    CalendarMonth month = CalendarMonth::Of(2017, 1);
    int counted = 0;
    while (month.year < 2100) {
        CalendarMonth next = month.Shifted(1);
        SCOPED_TRACE(::testing::Message() << month.year << "-" << month.month);
        EXPECT_EQ((next.DayTicks(1) - month.DayTicks(1)) / DateTicks::kTicksPerDay, month.days);
        // Weekdays run from 0 for Sunday. January 2017 starts on 0 and has 31 days, so February
        // starts on 31 % 7 = 3, a Wednesday.
        EXPECT_EQ(next.firstWeekday, (month.firstWeekday + month.days) % 7);
        EXPECT_EQ(month.MonthsUntil(next), 1);
        EXPECT_EQ(next.Shifted(-1).year, month.year);
        EXPECT_EQ(next.Shifted(-1).month, month.month);
        EXPECT_TRUE(month.Holds(month.DayTicks(month.days)));
        EXPECT_FALSE(month.Holds(next.DayTicks(1)));
        month = next;
        ++counted;
    }
    // Guards the loop itself: 2017 to 2099 is 83 years, so 996 months must have been visited.
    EXPECT_EQ(counted, 83 * 12);
    EXPECT_EQ(CalendarMonth::Of(2024, 1).Shifted(-1).year, 2023);
    // Thirteen months back from January 2024 is December 2022, which crosses two year ends.
    EXPECT_EQ(CalendarMonth::Of(2024, 1).Shifted(-13).month, 12);
    EXPECT_EQ(CalendarMonth::Of(2024, 3).MonthsUntil(CalendarMonth::Of(2023, 11)), -4);
}

TEST_F(ChallengeDataTest, ANewPlayersCalendarStartsOnTheFirstOfJanuaryOfTheFirstStart)
{
    Today(2024, 3, 20);
    EXPECT_EQ(ChallengeData::MakeFresh().first_install_time, Day(2024, 1, 1));
    Today(2017, 6, 1);
    EXPECT_EQ(ChallengeData::MakeFresh().first_install_time, Day(2017, 1, 1));
    // The clock is set before Get, because with nothing stored Get makes a fresh record from the
    // current date.
    Today(2024, 3, 20);
    ChallengeData& fresh = ChallengeData::Get();
    EXPECT_EQ(fresh.current_play_date, 0);
    EXPECT_TRUE(fresh.challengeDay_list.empty());
    EXPECT_FALSE(store.HasKey(ChallengeData::CHALLENGEDATA_FILE_NAME)) << "a fresh record is not stored by itself";
}

TEST_F(ChallengeDataTest, AWinOnTheDayScoresTwoALaterWinOneAndAWonDayNeverChanges)
{
    Today(2024, 3, 20);
    ChallengeData& data = ChallengeData::Get();
    // Both days start with a record at level 0; RecordWin marks an existing record and does not
    // add one.
    data.challengeDay_list = {{Day(2024, 3, 20), 0, {}}, {Day(2024, 3, 19), 0, {}}};
    data.current_play_date = Day(2024, 3, 20);
    data.RecordWin(DateTicks::Now());
    EXPECT_EQ(data.Find(Day(2024, 3, 20))->solved_Level, 2);
    // The clock still says the 20th, so this win for the 19th is a late one and scores one.
    data.current_play_date = Day(2024, 3, 19);
    data.RecordWin(DateTicks::Now());
    EXPECT_EQ(data.Find(Day(2024, 3, 19))->solved_Level, 1);
    // A day later the same win would be worth one, but the two already scored must stand.
    Today(2024, 3, 21);
    data.current_play_date = Day(2024, 3, 20);
    data.RecordWin(DateTicks::Now());
    EXPECT_EQ(data.Find(Day(2024, 3, 20))->solved_Level, 2) << "a replay changes nothing";
    data.current_play_date = Day(2024, 3, 1); // no record: nothing to mark
    data.RecordWin(DateTicks::Now());
    EXPECT_EQ(data.challengeDay_list.size(), 2u);
}

TEST_F(ChallengeDataTest, StoredDaysCountOncePerDayAndOnlyWithinTheOfferedSpan)
{
    Today(2024, 3, 20);
    // Stored before the first Get, which loads it. Of the five records, 3 February appears twice,
    // 31 December 2023 lies before the first day and 25 March lies after today, which leaves 3
    // February and 1 March to count.
    store.Set(ChallengeData::CHALLENGEDATA_FILE_NAME, R"({"first_install_time":)" + std::to_string(Day(2024, 1, 1)) +
                                                          R"(,"current_play_date":0,"challengeDay_list":[)"
                                                          R"({"datetime":)" +
                                                          std::to_string(Day(2024, 2, 3)) +
                                                          R"(,"solved_Level":2,"level_data":[]},)"
                                                          R"({"datetime":)" +
                                                          std::to_string(Day(2024, 2, 3)) +
                                                          R"(,"solved_Level":0,"level_data":[1]},)"
                                                          R"({"datetime":)" +
                                                          std::to_string(Day(2023, 12, 31)) +
                                                          R"(,"solved_Level":1,"level_data":[]},)"
                                                          R"({"datetime":)" +
                                                          std::to_string(Day(2024, 3, 25)) +
                                                          R"(,"solved_Level":2,"level_data":[]},)"
                                                          R"({"datetime":)" +
                                                          std::to_string(Day(2024, 3, 1)) +
                                                          R"(,"solved_Level":1,"level_data":[]}]})");
    ChallengeData& data = ChallengeData::Get();
    EXPECT_EQ(data.CountSolved(), 2) << "the first record of 3 February and 1 March";
    // With two records for one date Find gives the first, at level 2, and not the later one at
    // level 0.
    EXPECT_EQ(data.Find(Day(2024, 2, 3))->solved_Level, 2);
    EXPECT_EQ(data.challengeDay_list.size(), 5u) << "days outside the span stay stored";
}

TEST_F(ChallengeDataTest, AFirstDayOfZeroOrFarInTheFutureOffersThisYear)
{
    Today(2024, 3, 20);
    // Zero, a negative value, a day centuries ahead and the last day before 2017 are all unusable
    // as a first day, so FirstDay falls back to 1 January of the clock's year.
    for (int64_t stored : {int64_t{0}, int64_t{-5}, Day(2300, 1, 1), Day(2016, 12, 31)}) {
        ChallengeData data;
        data.first_install_time = stored;
        EXPECT_EQ(data.FirstDay(), Day(2024, 1, 1)) << stored;
    }
    ChallengeData later;
    later.first_install_time = Day(2025, 6, 1); // a clock set back: the calendar shows that month
    EXPECT_EQ(later.FirstDay(), Day(2025, 6, 1));
}

} // namespace
