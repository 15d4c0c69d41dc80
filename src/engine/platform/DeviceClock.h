#pragma once
// The device's wall clock, as tick counts (100 ns since 00:00 on 1 January of
// the year 1). Normally the system clock; `--clock` fixes the local date and
// time at start, after which it advances with the app's real time.
//
//   clock.LocalTicks();    // local date-time
//   clock.UtcTicks();      // universal date-time
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual int64_t LocalTicks() const;
    virtual int64_t UtcTicks() const;
    // Local minus universal time at the current moment, in ticks.
    int64_t UtcOffsetTicks() const { return LocalTicks() - UtcTicks(); }

    // Fixes the local time at `localTicks` from now on, advancing with `realSeconds()`.
    void Fix(int64_t localTicks, std::function<double()> realSeconds);

    // "2024-03-20T10:00:00" (seconds optional) as local ticks; nullopt when malformed.
    static std::optional<int64_t> ParseLocal(std::string_view text);
    // Days from 0001-01-01 to the given civil date (proleptic Gregorian).
    static int64_t DaysFromCivil(int year, int month, int day);

private:
    std::optional<int64_t> fixedLocal_;
    int64_t fixedOffset_ = 0;
    double fixedAtReal_ = 0;
    std::function<double()> realSeconds_;
};

} // namespace engine
