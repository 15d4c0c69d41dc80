/*
 * Turns text keys into the player's language, and fills numbered placeholders in patterns. Get
 * keeps one table per file name in the shared _helper map and reads the file at first use; Parse
 * stores the columns of all languages under each key, so the language is chosen only at lookup. A
 * lookup tries the language's column, then English, then gives back the key itself, so a missing
 * text shows as its key. Format works on any pattern and does not touch the tables.
 */
#include "framework/Localization/LocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Loaders/LoaderHelper.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Corvane {

std::map<std::string, std::unique_ptr<LocalizationHelper>, std::less<>> LocalizationHelper::_helper;

namespace {

constexpr std::string_view kEnglish = "English";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Values are texts; a number is read as its decimal text. Anything else
// (null, true, an object) is no text, so the entry falls back to English.
bool ReadValue(const nlohmann::json& value, std::string& out)
{
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    if (value.is_number()) {
        out = value.dump();
        return true;
    }
    return false;
}

} // namespace

LocalizationHelper& LocalizationHelper::Get(const std::string& fileName)
{
    std::unique_ptr<LocalizationHelper>& table = _helper[fileName];
    if (!table)
        table = std::make_unique<LocalizationHelper>();
    // A table that is not there yet (its bundle not open) is looked for again
    // at the next use; once read it is kept, also when it turned out damaged.
    if (!table->fileRead_) {
        std::string text = Loaders::LoaderHelper::LoadText(fileName);
        // LoadText gives an empty text for a missing file and for an empty one, so an empty file
        // counts as not there yet.
        if (!text.empty()) {
            // Set before parsing and whatever Parse returns, so a damaged file is not parsed again
            // at each lookup.
            table->fileRead_ = true;
            table->Parse(text, fileName);
        } else if (!table->missingLogged_) {
            table->missingLogged_ = true;
            engine::LogWarning("[Localization] no table ", fileName, "; its keys show as themselves");
        }
    }
    return *table;
}

std::string LocalizationHelper::GetText(std::string_view key) { return Get(kMainTable).GetLocalizationString(key); }

bool LocalizationHelper::Parse(std::string_view json, std::string_view source)
{
    if (json.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        json.remove_prefix(kUtf8Bom.size());
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        engine::LogWarning("[Localization] table ", source, " is not a JSON array; its keys show as themselves");
        return false;
    }
    for (const auto& entry : root) {
        if (!entry.is_object())
            continue;
        auto keyMember = entry.find("key");
        std::string key;
        if (keyMember == entry.end() || !ReadValue(*keyMember, key))
            continue;
        Texts texts;
        for (auto member = entry.begin(); member != entry.end(); ++member) {
            std::string text;
            // Every member besides "key" is a column named by its language. A null leaves no
            // column, so the lookup goes on to English, but an empty string is a text and shows as
            // nothing.
            if (member.key() != "key" && ReadValue(member.value(), text))
                texts[member.key()] = std::move(text);
        }
        if (languages.count(key))
            engine::LogWarning("[Localization] table ", source, " repeats the key ", key, "; the later entry counts");
        // The whole entry is replaced, not merged: a column that only the earlier one had is lost.
        languages[key] = std::move(texts);
    }
    return true;
}

std::string LocalizationHelper::GetLocalizationString(std::string_view key) const
{
    return GetLocalizationString(key, GetLanguage());
}

std::string LocalizationHelper::GetLocalizationString(std::string_view key, SystemLanguage language) const
{
    auto entry = languages.find(key);
    if (entry == languages.end())
        return std::string(key);
    const Texts& texts = entry->second;
    if (auto text = texts.find(ColumnFor(language)); text != texts.end())
        return text->second;
    if (auto english = texts.find(kEnglish); english != texts.end())
        return english->second;
    return std::string(key);
}

std::vector<std::string> LocalizationHelper::GetKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(languages.size());
    for (const auto& [key, texts] : languages)
        keys.push_back(key);
    return keys;
}

bool LocalizationHelper::Has(std::string_view key) const { return languages.find(key) != languages.end(); }

void LocalizationHelper::AppendLanguage(const std::string& key, Texts texts) { languages[key] = std::move(texts); }

SystemLanguage LocalizationHelper::GetLanguage() { return Helpers::PlatformHelper::GetLanguage(); }

CultureInfo LocalizationHelper::GetCultureInfo() { return CultureFor(GetLanguage()); }

CultureInfo LocalizationHelper::CultureFor(SystemLanguage language)
{
    // A name returned here has to be in CultureInfo's list, or it would turn into "en-US".
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return CultureInfo("zh-CN");
    case SystemLanguage::ChineseTraditional:
        return CultureInfo("zh-TW");
    case SystemLanguage::French:
        return CultureInfo("fr-FR");
    case SystemLanguage::German:
        return CultureInfo("de-DE");
    case SystemLanguage::Italian:
        return CultureInfo("it-IT");
    case SystemLanguage::Japanese:
        return CultureInfo("ja-JP");
    case SystemLanguage::Russian:
        return CultureInfo("ru-RU");
    case SystemLanguage::Spanish:
        return CultureInfo("es-ES");
    case SystemLanguage::Turkish:
        return CultureInfo("tr-TR");
    // The game is translated into these two as well, so their calendars should not read English.
    case SystemLanguage::Korean:
        return CultureInfo("ko-KR");
    case SystemLanguage::Portuguese:
        return CultureInfo("pt-BR");
    default:
        return CultureInfo("en-US");
    }
}

std::string_view LocalizationHelper::ColumnFor(SystemLanguage language)
{
    // Chinese and ChineseSimplified read the one Chinese column; ChineseTraditional is looked up
    // under its own name.
    return language == SystemLanguage::ChineseSimplified ? SystemLanguageName(SystemLanguage::Chinese)
                                                         : SystemLanguageName(language);
}

// Replaces "{0}", "{1}" and so on with the arguments: "{0:D2}:{1:D2}" with "5" and "42" gives
// "05:42".
std::string LocalizationHelper::Format(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        // The index ends at the first ':' or ','. A width after a comma, as in "{0,5}", is read
        // past and has no effect.
        std::string_view number = inside.substr(0, inside.find_first_of(":,"));
        size_t index = 0;
        // At most three digits. A non-digit spoils the sum in index as well, but valid is then
        // false and index is not used.
        bool valid = !number.empty() && number.size() < 4;
        for (char d : number) {
            valid = valid && std::isdigit(static_cast<unsigned char>(d));
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        // A placeholder that cannot be filled stays visible: "{name}", or "{2}" with two
        // arguments.
        if (!valid || index >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string value = args[index];
        if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
            std::string_view format = inside.substr(colon + 1);
            // The minus is set aside so that zeros go behind it: "-7" with "D3" becomes "-007".
            size_t sign = !value.empty() && value[0] == '-' ? 1 : 0;
            bool whole = value.size() > sign && value.find_first_not_of("0123456789", sign) == std::string::npos;
            // Formats other than D, and values that are not whole numbers such as "1.5", leave the
            // argument as given.
            if (whole && format.size() >= 2 && (format[0] == 'D' || format[0] == 'd')) {
                size_t width = static_cast<size_t>(std::atoi(std::string(format.substr(1)).c_str()));
                std::string digits = value.substr(sign);
                if (digits.size() < width)
                    digits.insert(0, width - digits.size(), '0');
                value = (sign ? "-" : "") + digits;
            }
        }
        // The value goes straight to the output and is not scanned, so braces in it stay as they
        // are.
        out += value;
        i = close;
    }
    return out;
}

// Destroys the tables, so references from Get must not be used afterwards; the next Get reads its
// file afresh.
void LocalizationHelper::Reset() { _helper.clear(); }

} // namespace Corvane
