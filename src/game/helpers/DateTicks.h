#pragma once
// Local dates as tick counts: 100 ns steps since 00:00 on 1 January of the
// year 1 (proleptic Gregorian), the form every record stores.
//
//   int64_t today = DateTicks::Today();               // 00:00 of today, local
//   DateTicks::Civil c = DateTicks::ToCivil(today);   // {2024, 3, 20}
//   int64_t newYear = DateTicks::FromDate(2017, 1, 1);
#include <cstdint>

class DateTicks {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    struct Civil {
        int year = 1;
        int month = 1;
        int day = 1;
    };

    // The device's local date and time (the engine's clock when one is installed).
    static int64_t Now();
    // 00:00 of the present local day.
    static int64_t Today();
    // 00:00 of the day that holds `ticks`.
    static int64_t DateOf(int64_t ticks);
    static int64_t FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Civil ToCivil(int64_t ticks);
    static int YearOf(int64_t ticks) { return ToCivil(ticks).year; }
    static bool SameDay(int64_t a, int64_t b) { return DateOf(a) == DateOf(b); }
};
