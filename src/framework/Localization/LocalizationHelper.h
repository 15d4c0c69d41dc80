#pragma once
// Localized texts by table and key, in the device's language:
//
//   LocalizationHelper::Get("Localization.json").GetLocalizationString("RandomGame");
//   LocalizationHelper::GetText("Btn_Ok");                    // the same, main table
//   LocalizationHelper::Format(GetText("score_text"), {"120"});
//
// A table is a JSON array of {"key": ..., "English": ..., "German": ...}: one
// member per language, named as SystemLanguageName names it. A missing key
// shows the key; a language the entry lacks falls back to English. A table
// is read once per file and kept for the run; one that is damaged stays
// empty (one log line), so its keys show as themselves, and one that is not
// there yet is looked for again at its next use.
#include "framework/Localization/CultureInfo.h"
#include "framework/Localization/SystemLanguage.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class LocalizationHelper {
public:
    static constexpr const char* kMainTable = "Localization.json";
    using Texts = std::map<std::string, std::string, std::less<>>;

    // An empty table, for texts that arrive some other way (the monthly event's).
    LocalizationHelper() = default;

    // The table of a file, loaded through the content loader on first use.
    static LocalizationHelper& Get(const std::string& fileName);
    // A key of the main table.
    static std::string GetText(std::string_view key);

    std::string GetLocalizationString(std::string_view key) const;
    std::string GetLocalizationString(std::string_view key, SystemLanguage language) const;
    std::vector<std::string> GetKeys() const;
    bool Has(std::string_view key) const;
    // Adds the entry, replacing one of the same key.
    void AppendLanguage(const std::string& key, Texts texts);

    // Reads a table's JSON text into this table. False (and one log line
    // naming `source`) when it is not an array; bad elements are skipped.
    bool Parse(std::string_view json, std::string_view source);

    // The device language (PlatformHelper's answer, asked anew each time).
    static SystemLanguage GetLanguage();
    // The formatting culture for the device language, and for any language.
    static CultureInfo GetCultureInfo();
    static CultureInfo CultureFor(SystemLanguage language);
    // The table column a language reads: simplified Chinese is "Chinese".
    static std::string_view ColumnFor(SystemLanguage language);

    // Fills composite placeholders: "{0}", "{1}" (also "{0:D2}", zero-padded
    // when the value is a whole number); "{{" and "}}" are braces. A
    // placeholder without a value stays as it is.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

    // Forgets every loaded table (tests, or content that changed).
    static void Reset();

    // key -> language name -> text
    std::map<std::string, Texts, std::less<>> languages;

private:
    bool fileRead_ = false;
    bool missingLogged_ = false;
    static std::map<std::string, std::unique_ptr<LocalizationHelper>, std::less<>> _helper;
};

} // namespace Corvane
