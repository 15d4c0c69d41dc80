/*
 * Checks the texts that show dollar amounts and win percentages. Amounts are written without a
 * culture, while a win rate takes a CultureInfo that decides its decimal separator. Tables of
 * inputs and exact texts cover signs, rounding and counts that make no sense, and a last test goes
 * through the separators culture by culture.
 */
#include "game/helpers/NumberTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(NumberTexts, DollarsCarryTheirSignBeforeTheDollar)
{
    struct Case {
        int64_t amount;
        const char* text;
    };
    // The smallest int64_t has no positive counterpart, so its digits cannot be had by simply
    // negating it as an int64_t.
    const Case cases[] = {{0, "$0"},
                          {5, "$5"},
                          {-5, "-$5"},
                          {-52, "-$52"},
                          {1300, "$1300"},
                          {std::numeric_limits<int>::min(), "-$2147483648"},
                          {std::numeric_limits<int64_t>::min(), "-$9223372036854775808"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberTexts::Dollars(c.amount), c.text) << c.amount;
}

TEST(NumberTexts, WinRatesHaveTwoDecimalsInTheCulturesNotation)
{
    struct Case {
        int64_t won, played;
        const char* english;
        const char* german;
    };
    // The tiny rates pin the rounding: 1 of 8000 is 0.0125 % and goes down to 0.01, 1 of 40000 is
    // 0.0025 % and goes to 0.00, and 1 of 20000 is exactly 0.005 % and goes up to 0.01.
    const Case cases[] = {
        {3, 8, "37.50%", "37,50%"},
        {1, 2, "50.00%", "50,00%"},
        {1, 3, "33.33%", "33,33%"},
        {2, 3, "66.67%", "66,67%"},
        {8, 8, "100.00%", "100,00%"},
        {0, 5, "0.00%", "0,00%"},
        {1, 8000, "0.01%", "0,01%"},
        {1, 40000, "0.00%", "0,00%"},
        {1, 20000, "0.01%", "0,01%"},
        // Nothing played reads as nothing won; a damaged count is held to 0..100 %.
        {0, 0, "0.00%", "0,00%"},
        {4, 0, "0.00%", "0,00%"},
        {9, 4, "100.00%", "100,00%"},
        {-3, 4, "0.00%", "0,00%"},
        {2147483647, 2147483647, "100.00%", "100,00%"},
    };
    const Corvane::CultureInfo english("en-US"), german("de-DE");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.played));
        EXPECT_EQ(NumberTexts::WinRate(c.won, c.played, english), c.english);
        EXPECT_EQ(NumberTexts::WinRate(c.won, c.played, german), c.german);
    }
}

TEST(NumberTexts, EachCultureWritesItsOwnDecimalSeparator)
{
    for (const char* comma : {"de-DE", "fr-FR", "es-ES", "it-IT", "ru-RU", "tr-TR", "pt-BR"})
        EXPECT_EQ(NumberTexts::WinRate(1, 4, Corvane::CultureInfo(comma)), "25,00%") << comma;
    // "xx-XX" names no real culture and gets the point.
    for (const char* point : {"en-US", "ja-JP", "zh-CN", "zh-TW", "ko-KR", "xx-XX"})
        EXPECT_EQ(NumberTexts::WinRate(1, 4, Corvane::CultureInfo(point)), "25.00%") << point;
}

} // namespace
