#pragma once
// The parts of a locale tag as systems write it: "zh-Hant-HK", "pt_BR.UTF-8",
// "sr@latin". A language of two or three letters comes first, then an
// optional four-letter script and a two-letter or three-digit region; the
// first of each counts, the rest is ignored.
//
//   LocaleTag tag = SplitLocaleTag("zh_Hant_TW.UTF-8");   // {"zh", "hant", "tw"}
#include <string>
#include <string_view>

namespace engine {

struct LocaleTag {
    // Lower case; the language is empty when the text is not a locale ("C", "POSIX", "").
    std::string language, script, region;
};

LocaleTag SplitLocaleTag(std::string_view locale);

} // namespace engine
