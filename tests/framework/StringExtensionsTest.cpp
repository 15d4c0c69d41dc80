#include "framework/Extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::Extensions::StringExtensions;

namespace {

struct ShortCase {
    std::string text;
    int length;
    std::string expected;
};

TEST(StringExtensions, ToShortStringCutsByCharactersWithALengthOfAtLeastSeven)
{
    const std::vector<ShortCase> cases = {
        {"ABCDEFGHIJ", 5, "ABCD..."}, // length raised to 7: 4 characters and "..."
        {"ABCDEFG", 5, "ABCDEFG"},    // exactly 7 stays whole
        {"ABCDEFGH", 7, "ABCD..."},
        {"Autumn Leaves Gallery", 10, "Autumn ..."},
        {"Autumn", 10, "Autumn"},
        {"", 3, ""},
        {"ABCDEFGHIJ", -4, "ABCD..."},
        // Letters beyond ASCII count as one character each, however many bytes they take.
        {"Été à Paris", 8, "Été à..."},
        {"月度活动拼图收集", 7, "月度活动..."},
        {"카드게임", 7, "카드게임"},
        {"🂡🂢🂣🂤🂥🂦🂧🂨", 7, "🂡🂢🂣🂤..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::ToShortString(c.text, c.length), c.expected) << c.text << " / " << c.length;
}

TEST(StringExtensions, BrokenUtf8NeverSplitsOrOverrunsTheText)
{
    // A lone lead byte at the end, and a stray continuation byte: each counts as one character.
    std::string broken = "abcdefg\xE6";
    EXPECT_EQ(StringExtensions::CharacterCount(broken), 8u);
    EXPECT_EQ(StringExtensions::ToShortString(broken, 7), "abcd...");
    EXPECT_EQ(StringExtensions::CharacterCount("\x80\x80"), 2u);
    EXPECT_EQ(StringExtensions::FirstCharacters("é", 5), "é");
}

} // namespace
