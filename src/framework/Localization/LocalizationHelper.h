#pragma once
// Localized texts by table and key:
//
//   Corvane::LocalizationHelper::Get("Localization.json").GetLocalizationString("RandomGame");
//
// A table is a JSON array of {"key": ..., "English": ..., "German": ...}. A
// missing key shows the key; a language the entry lacks falls back to English.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane {

class LocalizationHelper {
public:
    // The table of a file, loaded on first use and kept for the run.
    static LocalizationHelper& Get(const std::string& file);
    // The language texts are shown in ("English", "German", ...).
    static void SetLanguage(std::string language);
    static const std::string& Language();
    // Forgets loaded tables (after the content changed).
    static void Reset();

    std::string GetLocalizationString(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Adds or replaces texts (tables built in memory).
    void Put(const std::string& key, const std::string& language, const std::string& text);

    std::map<std::string, std::map<std::string, std::string>, std::less<>> languages;

private:
    void LoadFrom(const std::string& file);
};

} // namespace Corvane
