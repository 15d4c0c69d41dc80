/*
 * Reduces a name to lowercase without separators, then looks it up in a fixed table.
 */
#include "engine/ui/TextAnchor.h"

#include <cctype>
#include <string>

namespace engine {

bool ParseTextAnchor(std::string_view name, TextAnchor& out)
{
    // The index becomes the enum value, so this order must match TextAnchor: "middlecenter" at 4
    // gives MiddleCenter.
    static const char* const kNames[] = {"upperleft",   "uppercenter", "upperright",  "middleleft", "middlecenter",
                                         "middleright", "lowerleft",   "lowercenter", "lowerright"};
    std::string lower;
    // "Upper_Left" and "upper-left" both become "upperleft".
    for (char c : name)
        if (c != '_' && c != ' ' && c != '-')
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (int i = 0; i < 9; ++i)
        if (lower == kNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

} // namespace engine
