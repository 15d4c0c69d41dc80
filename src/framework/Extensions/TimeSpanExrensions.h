#pragma once
// Spans as the countdown labels show them.
//
//   TimeSpanExrensions::ToShortString(TimeSpan::FromParts(0, 1, 2, 3));   // "01:02:03"
//   TimeSpanExrensions::ToShortString(TimeSpan::FromParts(2, 5, 0, 0));   // "2d 5h"
//   TimeSpanExrensions::ToLongString(TimeSpan::FromParts(2, 5, 0, 0));    // "02:05:00:00"
//
// Spans of a day or more use the texts "numbers_day_hours",
// "numbers_day_minutes" and "numbers_day_seconds", each with {0} for the
// days and {1} for the hours, minutes or seconds. Localization installs
// its lookup with SetTextSource; until then English texts are used.
#include "framework/Helpers/TimeSpan.h"

#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Extensions {

class TimeSpanExrensions {
public:
    using TextSource = std::function<std::string(std::string_view key)>;

    static std::string ToShortString(Helpers::TimeSpan span);
    static std::string ToLongString(Helpers::TimeSpan span);

    // Null goes back to the English texts.
    static void SetTextSource(TextSource source);
    static std::string EnglishText(std::string_view key);

    // Replaces "{0}" and "{1}" (also "{0:D2}" and the like, zero-padded).
    static std::string Format(std::string_view pattern, int64_t first, int64_t second);
};

} // namespace Corvane::Extensions
