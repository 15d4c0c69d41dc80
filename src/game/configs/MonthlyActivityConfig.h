#pragma once
// One event of the monthly event list, in memory only.
#include <cstdint>
#include <string>

struct MonthlyActivityConfig {
    std::string identifier;
    // Local tick counts.
    int64_t start_date = 0;
    int64_t limit_date = 0;
    // Key of the event's title in the event texts.
    std::string monthly_style;

    bool operator==(const MonthlyActivityConfig&) const = default;
};
