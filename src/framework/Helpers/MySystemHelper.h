#pragma once
// The app clock: the device's date-time when the clock is first used, plus
// the real time elapsed since, plus an offset that only the debug console
// moves. It never starts before DevelopmentDate, so a phone whose clock is
// far behind still sees the current event. Later changes of the device
// clock are not seen until the next launch.
//
//   int64_t now = MySystemHelper::Now();        // local ticks (100 ns since 0001-01-01)
//   MySystemHelper::AdjustServerTime(3600);     // an hour on
//   MySystemHelper::RestServerTime();
//
// The game's DateTicks reads the same tick counts (ToCivil, DateOf, ...).
#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane::Helpers {

class MySystemHelper {
public:
    static constexpr const char* kDevelopmentDateText = "2021/7/1";

    // 00:00 of 1 July 2021, local.
    static int64_t DevelopmentDate();
    static int64_t Now();
    static int64_t UtcNow();
    static void AdjustServerTime(float span);
    static void RestServerTime();
    static float Offset();

    // Forgets the first-use snapshot, so the next use reads the device again
    // (a new engine in tests, a debug reset).
    static void Reinitialize();

    // "2021/7/1" (or "2021-07-01") as local ticks at 00:00; nullopt when malformed.
    static std::optional<int64_t> ParseDate(std::string_view text);

private:
    struct Snapshot {
        int64_t _Now = 0;
        int64_t _UtcNow = 0;
        double realtimeSinceStartup = 0;
    };

    static const Snapshot& Taken();
    static int64_t Since(int64_t start);
    static double RealTime();
};

} // namespace Corvane::Helpers
