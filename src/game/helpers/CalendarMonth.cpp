/*
 * Computes a month's length and first weekday with the chrono calendar. Both other ways to build a
 * month end in Of(year, month), which fills all four fields together so that they agree.
 */
#include "game/helpers/CalendarMonth.h"

#include "game/helpers/DateTicks.h"

#include <algorithm>
#include <chrono>

namespace chrono = std::chrono;

CalendarMonth CalendarMonth::Of(int64_t ticks)
{
    DateTicks::Civil c = DateTicks::ToCivil(ticks);
    return Of(c.year, c.month);
}

// A month outside 1 to 12 is clamped, not carried: 13 gives December of the same year. Shifted is
// the way to cross years.
CalendarMonth CalendarMonth::Of(int y, int m)
{
    chrono::year_month ym{chrono::year{y}, chrono::month{static_cast<unsigned>(std::clamp(m, 1, 12))}};
    CalendarMonth out;
    out.year = static_cast<int>(ym.year());
    out.month = static_cast<int>(static_cast<unsigned>(ym.month()));
    out.firstWeekday = static_cast<int>(chrono::weekday{chrono::sys_days{ym / 1}}.c_encoding());
    out.days = static_cast<int>(static_cast<unsigned>(chrono::year_month_day_last{ym / chrono::last}.day()));
    return out;
}

CalendarMonth CalendarMonth::Shifted(int months) const
{
    chrono::year_month ym =
        chrono::year_month{chrono::year{year}, chrono::month{static_cast<unsigned>(month)}} + chrono::months{months};
    return Of(static_cast<int>(ym.year()), static_cast<int>(static_cast<unsigned>(ym.month())));
}

// From November 2024 to February 2025 this is 1 * 12 + (2 - 11) = 3; an earlier month gives a
// negative count.
int CalendarMonth::MonthsUntil(const CalendarMonth& other) const
{
    return (other.year - year) * 12 + (other.month - month);
}

bool CalendarMonth::Holds(int64_t ticks) const
{
    DateTicks::Civil c = DateTicks::ToCivil(ticks);
    return c.year == year && c.month == month;
}

// Clamping keeps the result inside the month: day 31 of April gives 30 April, where FromDate alone
// would count on to 1 May.
int64_t CalendarMonth::DayTicks(int day) const { return DateTicks::FromDate(year, month, std::clamp(day, 1, days)); }
