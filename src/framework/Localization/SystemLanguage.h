#pragma once
// The platform's system languages, with the names localization tables use as
// column names ("English", "German", "ChineseTraditional", ...).
//
//   SystemLanguageName(SystemLanguage::German);     // "German"
//   SystemLanguageFromName("French");               // SystemLanguage::French
//
// The values are stored nowhere but are kept as the platform numbers them.
#include <optional>
#include <string_view>

namespace Corvane {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};

std::string_view SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive match of a name of the list.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

} // namespace Corvane
