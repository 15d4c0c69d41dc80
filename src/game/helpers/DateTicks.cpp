#include "game/helpers/DateTicks.h"

#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "framework/Helpers/MySystemHelper.h"

#include <chrono>
#include <cmath>

namespace {

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int64_t DateTicks::Now()
{
    // The clock offset that only a developer's console moves carries the
    // calendar's today along too; for a player it is always 0.
    const int64_t offset = std::llround(Corvane::Helpers::MySystemHelper::Offset() * double(kTicksPerSecond));
    if (engine::DeviceClock* clock = engine::Current().clock)
        return clock->LocalTicks() + offset;
    return engine::DeviceClock{}.LocalTicks() + offset;
}

int64_t DateTicks::Today() { return DateOf(Now()); }

int64_t DateTicks::DateOf(int64_t ticks) { return FloorDiv(ticks, kTicksPerDay) * kTicksPerDay; }

namespace {

using namespace std::chrono;

constexpr sys_days kYearOne = sys_days{year{1} / January / 1};

} // namespace

int64_t DateTicks::FromDate(int y, int m, int d, int hour, int minute, int second)
{
    // A day past the month's end counts on into the next month, as the days are added.
    int64_t days = (sys_days{year{y} / month{static_cast<unsigned>(m)} / 1} - kYearOne).count() + (d - 1);
    return days * kTicksPerDay + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond;
}

DateTicks::Civil DateTicks::ToCivil(int64_t ticks)
{
    year_month_day ymd{kYearOne + std::chrono::days{FloorDiv(ticks, kTicksPerDay)}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}
