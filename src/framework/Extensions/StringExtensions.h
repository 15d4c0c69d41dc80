#pragma once
// Text operations for labels. Lengths count characters (UTF-8 code points),
// never bytes, so a cut never splits a letter.
//
//   StringExtensions::ToShortString("Autumn Leaves Gallery", 10);   // "Autumn ..."
#include <string>
#include <string_view>

namespace Corvane::Extensions {

class StringExtensions {
public:
    static constexpr int kMinimumLength = 7;
    static constexpr const char* kEllipsis = "...";

    // With length raised to at least 7: the text itself when it has no more
    // than length characters, else its first length - 3 characters and "...".
    static std::string ToShortString(std::string_view text, int length);

    // The number of code points; a stray byte of broken UTF-8 counts as one.
    static size_t CharacterCount(std::string_view text);
    // The first `count` code points.
    static std::string_view FirstCharacters(std::string_view text, size_t count);
};

} // namespace Corvane::Extensions
