/*
 * Cuts a locale string into lower-case language, script and region. The encoding or modifier goes
 * first, then each part is recognised by its length and kind of characters, with the language
 * required in first place.
 */
#include "engine/platform/LocaleTag.h"

#include "engine/core/AsciiCase.h"

#include <cctype>

namespace engine {
namespace {

bool AllOf(std::string_view text, int (*test)(int))
{
    // The cast matters: the ctype tests are undefined for negative char values. Empty text counts
    // as no match.
    for (char c : text)
        if (!test(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

} // namespace

LocaleTag SplitLocaleTag(std::string_view locale)
{
    LocaleTag tag;
    locale = locale.substr(0, locale.find_first_of(".@"));
    bool first = true;
    while (!locale.empty()) {
        size_t cut = locale.find_first_of("-_");
        std::string_view part = locale.substr(0, cut);
        locale = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
        if (first) {
            // "C" is too short and "POSIX" too long, so both give an empty tag.
            if (part.size() < 2 || part.size() > 3 || !AllOf(part, std::isalpha))
                return {};
            tag.language = ToLowerAscii(part);
            // A script counts only before the region; digits such as "419" are accepted as a
            // region below.
            first = false;
        } else if (part.size() == 4 && AllOf(part, std::isalpha) && tag.script.empty() && tag.region.empty()) {
            tag.script = ToLowerAscii(part);
        } else if (((part.size() == 2 && AllOf(part, std::isalpha)) ||
                    (part.size() == 3 && AllOf(part, std::isdigit))) &&
                   tag.region.empty()) {
            tag.region = ToLowerAscii(part);
        }
    }
    return tag;
}

} // namespace engine
