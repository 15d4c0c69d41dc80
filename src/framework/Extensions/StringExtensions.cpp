/*
 * Counts and cuts UTF-8 text one code point at a time. Counting and cutting both step with
 * CodePointLength, so they agree on where a character ends.
 */
#include "framework/Extensions/StringExtensions.h"

#include <algorithm>

namespace Corvane::Extensions {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the code point starting at `at`; at least 1.
size_t CodePointLength(std::string_view text, size_t at)
{
    // The position must lie inside the text, as both callers' loop conditions ensure.
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte matches no pattern and counts as 1.
    size_t expected = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    size_t length = 1;
    // A broken sequence ends early: 0xE2 0x82 followed by "A" has length 2, and "A" is counted by
    // itself.
    while (length < expected && at + length < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[at + length])))
        ++length;
    return length;
}

} // namespace

size_t StringExtensions::CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += CodePointLength(text, at))
        ++count;
    return count;
}

std::string_view StringExtensions::FirstCharacters(std::string_view text, size_t count)
{
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken)
        at += CodePointLength(text, at);
    return text.substr(0, at);
}

std::string StringExtensions::ToShortString(std::string_view text, int length)
{
    // Raised before the cast, so a negative length becomes 7 instead of a huge number, and limit -
    // 3 is at least 4.
    size_t limit = static_cast<size_t>(std::max(length, kMinimumLength));
    if (CharacterCount(text) <= limit)
        return std::string(text);
    return std::string(FirstCharacters(text, limit - 3)) + kEllipsis;
}

} // namespace Corvane::Extensions
