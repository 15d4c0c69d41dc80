/*
 * Supplies local and universal time as 100 ns ticks, either from the system clock or from a fixed
 * start that advances with a caller's seconds counter. Fix records the start, the counter's
 * reading and the zone offset; LocalTicks adds the elapsed seconds and UtcTicks subtracts the
 * offset from that.
 */
#include "engine/platform/DeviceClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

int64_t SystemUtcTicks()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t SystemOffsetTicks()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

} // namespace

int64_t DeviceClock::DaysFromCivil(int y, int m, int d)
{
    // Howard Hinnant's days_from_civil, shifted from 1970 to year 1.
    y -= m <= 2;
    // Rounds down for negative years too, so `yoe` stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-03-20: era 5, yoe 24, doy 19, doe 8785, giving 19802 days since 1970 and 738964
    // since year 1.
    const int64_t daysSince1970 = era * 146097 + doe - 719468;
    return daysSince1970 + 719162;
}

int64_t DeviceClock::UtcTicks() const
{
    if (fixedLocal_)
        return LocalTicks() - fixedOffset_;
    return SystemUtcTicks();
}

int64_t DeviceClock::LocalTicks() const
{
    if (fixedLocal_) {
        double elapsed = realSeconds_ ? realSeconds_() - fixedAtReal_ : 0;
        return *fixedLocal_ + static_cast<int64_t>(elapsed * kTicksPerSecond);
    }
    return SystemUtcTicks() + SystemOffsetTicks();
}

void DeviceClock::Fix(int64_t localTicks, std::function<double()> realSeconds)
{
    // Taken once, so a fixed clock keeps one offset even if its time runs across a daylight saving
    // change.
    fixedOffset_ = SystemOffsetTicks();
    realSeconds_ = std::move(realSeconds);
    fixedAtReal_ = realSeconds_ ? realSeconds_() : 0;
    fixedLocal_ = localTicks;
}

std::optional<int64_t> DeviceClock::ParseLocal(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string copy(text);
    // Five fields are enough: "2024-03-20T10:00" leaves the seconds at 0.
    int n = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    if (n < 5 || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    int64_t days = DaysFromCivil(y, mo, d);
    return ((days * 24 + h) * 60 + mi) * 60 * kTicksPerSecond + static_cast<int64_t>(s) * kTicksPerSecond;
}

} // namespace engine
