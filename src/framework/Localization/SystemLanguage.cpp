/*
 * Converts between language values and table column names through one array, indexed by the enum
 * value in one direction and searched in the other.
 */
#include "framework/Localization/SystemLanguage.h"

#include <array>

namespace Corvane {
namespace {

// The order must match the enum: German is 15 and so is its index here. A new language needs its
// name at the same position, with "Unknown" kept last as the fallback.
constexpr std::array<std::string_view, 44> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown",
};

} // namespace

std::string_view SystemLanguageName(SystemLanguage language)
{
    // A negative value turns into a huge index, so it also ends at "Unknown".
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name)
{
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

} // namespace Corvane
