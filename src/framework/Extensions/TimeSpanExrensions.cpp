/*
 * Writes a time span as clock digits or, from one day up, as days plus one smaller unit in a
 * translatable pattern. ToShortString picks the form, Text gets the pattern from the installed
 * source or the English fallback, and Format puts the numbers in. The source is shared by the
 * whole program, and replacing it affects later calls only.
 */
#include "framework/Extensions/TimeSpanExrensions.h"

#include <charconv>
#include <cstdio>

namespace Corvane::Extensions {
namespace {

// Being local to the function, the source is constructed on first use, so it can be set even while
// other globals are being initialised.
TimeSpanExrensions::TextSource& Source()
{
    static TimeSpanExrensions::TextSource source;
    return source;
}

std::string Text(std::string_view key)
{
    // An empty answer counts as a missing translation and falls through to English.
    if (Source()) {
        std::string text = Source()(key);
        if (!text.empty())
            return text;
    }
    return TimeSpanExrensions::EnglishText(key);
}

std::string Padded(int64_t value, int digits)
{
    // The width is a minimum: with 2 digits, 5 gives "05" and 123 stays "123".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", digits, static_cast<long long>(value));
    return buffer;
}

} // namespace

std::string TimeSpanExrensions::EnglishText(std::string_view key)
{
    if (key == "numbers_day_hours")
        return "{0}d {1}h";
    if (key == "numbers_day_minutes")
        return "{0}d {1}m";
    if (key == "numbers_day_seconds")
        return "{0}d {1}s";
    return std::string(key);
}

// An empty function switches back to the English patterns.
void TimeSpanExrensions::SetTextSource(TextSource source) { Source() = std::move(source); }

std::string TimeSpanExrensions::Format(std::string_view pattern, int64_t first, int64_t second)
{
    std::string out;
    size_t at = 0;
    while (at < pattern.size()) {
        size_t open = pattern.find('{', at);
        // Without an opening brace, close becomes npos as well, so one test covers both missing
        // braces and the rest is copied as it stands.
        size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, open - at));
        std::string_view field = pattern.substr(open + 1, close - open - 1);
        int digits = 1;
        if (size_t colon = field.find(':'); colon != std::string_view::npos) {
            std::string_view width = field.substr(colon + 1);
            // For "{0:D2}" the width part is "D2" and digits becomes 2, so 5 is written as "05".
            // With no number after the letter, from_chars leaves digits at 1.
            if (!width.empty() && (width[0] == 'D' || width[0] == 'd'))
                std::from_chars(width.data() + 1, width.data() + width.size(), digits);
            field = field.substr(0, colon);
        }
        // Fields other than 0 and 1 are copied with their braces, so a mistake in a pattern stays
        // visible.
        if (field == "0")
            out += Padded(first, digits);
        else if (field == "1")
            out += Padded(second, digits);
        else
            out.append(pattern.substr(open, close - open + 1));
        at = close + 1;
    }
    return out;
}

std::string TimeSpanExrensions::ToShortString(Helpers::TimeSpan span)
{
    if (span.ticks < 0)
        return "00:00";
    int64_t days = span.Days();
    if (days == 0) {
        if (span.Hours() > 0)
            return Padded(span.Hours(), 2) + ":" + Padded(span.Minutes(), 2) + ":" + Padded(span.Seconds(), 2);
        return Padded(span.Minutes(), 2) + ":" + Padded(span.Seconds(), 2);
    }
    // The largest non-zero unit below days is shown and finer ones are dropped: 2 days, 3 hours
    // and 40 minutes give "2d 3h" in English, and exactly one day gives "1d 0s".
    if (span.Hours() > 0)
        return Format(Text("numbers_day_hours"), days, span.Hours());
    if (span.Minutes() > 0)
        return Format(Text("numbers_day_minutes"), days, span.Minutes());
    return Format(Text("numbers_day_seconds"), days, span.Seconds());
}

std::string TimeSpanExrensions::ToLongString(Helpers::TimeSpan span)
{
    if (span.ticks < 0)
        return "00:00:00:00";
    // All four fields are written even when zero; from 100 days on the first one grows wider than
    // two digits.
    return Padded(span.Days(), 2) + ":" + Padded(span.Hours(), 2) + ":" + Padded(span.Minutes(), 2) + ":" +
           Padded(span.Seconds(), 2);
}

} // namespace Corvane::Extensions
