/*
 * Pins the text forms of a time span: a table covers the short and long forms, a replaced text
 * source shows that the day patterns are looked up by key, and direct Format calls settle the
 * placeholder rules. The text source belongs to the class, so a test that installs one has to put
 * nullptr back before it ends.
 */
#include "framework/Extensions/TimeSpanExrensions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Corvane::Extensions::TimeSpanExrensions;
using Corvane::Helpers::TimeSpan;

namespace {

struct SpanCase {
    TimeSpan span;
    std::string shortText;
    std::string longText;
};

TEST(TimeSpanExrensions, ShortAndLongStrings)
{
    // From one day up, the short form pairs the days with the largest non-zero smaller unit: 2
    // days 5:30:07 gives "2d 5h", and 3 days 0:00:09 gives "3d 9s". With no remainder it ends on
    // seconds, "1d 0s".
    const std::vector<SpanCase> cases = {
        {TimeSpan::FromSeconds(-1), "00:00", "00:00:00:00"},
        {TimeSpan{}, "00:00", "00:00:00:00"},
        {TimeSpan::FromParts(0, 0, 0, 59), "00:59", "00:00:00:59"},
        {TimeSpan::FromParts(0, 0, 5, 7), "05:07", "00:00:05:07"},
        {TimeSpan::FromParts(0, 1, 2, 3), "01:02:03", "00:01:02:03"},
        {TimeSpan::FromParts(0, 23, 59, 59), "23:59:59", "00:23:59:59"},
        {TimeSpan::FromParts(1, 0, 5, 0), "1d 5m", "01:00:05:00"},
        {TimeSpan::FromParts(2, 5, 30, 7), "2d 5h", "02:05:30:07"},
        {TimeSpan::FromParts(3, 0, 0, 9), "3d 9s", "03:00:00:09"},
        {TimeSpan::FromParts(1, 0, 0, 0), "1d 0s", "01:00:00:00"},
        {TimeSpan::FromParts(123, 4, 0, 0), "123d 4h", "123:04:00:00"},
        // Fractions of a second are dropped, not rounded.
        {TimeSpan::FromSeconds(59.9), "00:59", "00:00:00:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpanExrensions::ToShortString(c.span), c.shortText) << c.span.ticks;
        EXPECT_EQ(TimeSpanExrensions::ToLongString(c.span), c.longText) << c.span.ticks;
    }
}

TEST(TimeSpanExrensions, DayTextsComeFromTheInstalledSource)
{
    std::vector<std::string> asked;
    TimeSpanExrensions::SetTextSource([&](std::string_view key) -> std::string {
        asked.emplace_back(key);
        if (key == "numbers_day_minutes")
            return "{0} T. {1:D2} Min.";
        return ""; // a missing key falls back to English
    });
    EXPECT_EQ(TimeSpanExrensions::ToShortString(TimeSpan::FromParts(1, 0, 5, 0)), "1 T. 05 Min.");
    EXPECT_EQ(TimeSpanExrensions::ToShortString(TimeSpan::FromParts(2, 3, 0, 0)), "2d 3h");
    EXPECT_EQ(asked, (std::vector<std::string>{"numbers_day_minutes", "numbers_day_hours"}));
    // The installed lambda refers to the local vector, so it must be gone before this test
    // returns.
    TimeSpanExrensions::SetTextSource(nullptr);
    EXPECT_EQ(TimeSpanExrensions::ToShortString(TimeSpan::FromParts(1, 0, 5, 0)), "1d 5m");
}

TEST(TimeSpanExrensions, FormatFillsBothPlacesAndLeavesOthersAlone)
{
    EXPECT_EQ(TimeSpanExrensions::Format("{1}h / {0}d", 3, 4), "4h / 3d");
    // A place without an argument and an unclosed brace are copied as they are.
    EXPECT_EQ(TimeSpanExrensions::Format("{0:D3}-{2}-{", 7, 0), "007-{2}-{");
}

} // namespace
