#include "game/helpers/DateTicks.h"

#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"

namespace {

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int64_t DateTicks::Now()
{
    if (engine::DeviceClock* clock = engine::Current().clock)
        return clock->LocalTicks();
    return engine::DeviceClock{}.LocalTicks();
}

int64_t DateTicks::Today() { return DateOf(Now()); }

int64_t DateTicks::DateOf(int64_t ticks) { return FloorDiv(ticks, kTicksPerDay) * kTicksPerDay; }

int64_t DateTicks::FromDate(int year, int month, int day, int hour, int minute, int second)
{
    int64_t days = engine::DeviceClock::DaysFromCivil(year, month, day);
    return days * kTicksPerDay + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond;
}

DateTicks::Civil DateTicks::ToCivil(int64_t ticks)
{
    // Howard Hinnant's civil_from_days, over days counted from 0001-01-01.
    int64_t z = FloorDiv(ticks, kTicksPerDay) - 719162 + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}
