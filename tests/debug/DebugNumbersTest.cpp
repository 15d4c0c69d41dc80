/*
 * Runs one table of texts through both readers, which return the value or nullopt, with the range
 * 0 to 100.
 */
#include "debug/DebugNumbers.h"

#include <gtest/gtest.h>

TEST(DebugNumbers, OnlyAPlainNumberInsideTheRangeIsTaken)
{
    struct Case {
        std::string text;
        std::optional<double> number;
        std::optional<long long> whole;
    };
    // Both ends of the range count as inside. Spaces around a number are accepted, a newline is
    // not. Only 2.5 tells the readers apart, and the row of twenty nines is too large even for a
    // long long.
    const Case cases[] = {
        {"3", 3, 3},
        {" 42 ", 42, 42},
        {"0", 0, 0},
        {"2.5", 2.5, std::nullopt},
        {"100", 100, 100},
        {"100.5", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"3x", std::nullopt, std::nullopt},
        {"x3", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"7\n", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DebugNumbers::ReadNumber(c.text, 0, 100), c.number) << '"' << c.text << '"';
        EXPECT_EQ(DebugNumbers::ReadWhole(c.text, 0, 100), c.whole) << '"' << c.text << '"';
    }
}
