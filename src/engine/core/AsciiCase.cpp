/*
 * Changes the 26 ASCII letters in a copy of the text; other bytes, including those of UTF-8
 * sequences, stay as they are.
 */
#include "engine/core/AsciiCase.h"

namespace engine {

std::string ToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace engine
