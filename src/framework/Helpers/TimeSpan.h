#pragma once
// A length of time as a tick count (100 ns), with the parts a clock shows.
// Parts of a negative span are negative or zero, as with integer division.
//
//   TimeSpan left = TimeSpan::FromTicks(limit - MySystemHelper::Now());
//   left.Days(); left.Hours();   // 0..23
#include <compare>
#include <cstdint>

namespace Corvane::Helpers {

struct TimeSpan {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return {ticks}; }
    static constexpr TimeSpan FromSeconds(double seconds)
    {
        double t = seconds * kTicksPerSecond;
        return {static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5)};
    }
    static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds)
    {
        return {days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond};
    }

    constexpr int64_t Days() const { return ticks / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

} // namespace Corvane::Helpers
