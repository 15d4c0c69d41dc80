#pragma once
// A month as the daily calendar lays it out: 6 rows of 7 cells, the first
// column a Sunday. Built on the standard library's civil calendar.
//
//   CalendarMonth march = CalendarMonth::Of(DateTicks::FromDate(2024, 3, 20));
//   march.firstWeekday;                 // 5: 1 March 2024 was a Friday
//   march.days;                         // 31
//   march.Shifted(-3).year;             // 2023 (December)
#include <cstdint>

struct CalendarMonth {
    int year = 1;
    int month = 1;
    // Sunday 0 to Saturday 6: the grid position of day 1.
    int firstWeekday = 0;
    int days = 31;

    static CalendarMonth Of(int64_t ticks);
    static CalendarMonth Of(int year, int month);
    // The month `months` later (earlier when negative), across years.
    CalendarMonth Shifted(int months) const;
    // How many months `other` lies after this one.
    int MonthsUntil(const CalendarMonth& other) const;
    bool Holds(int64_t ticks) const;
    // 00:00 of a day of this month.
    int64_t DayTicks(int day) const;
};
