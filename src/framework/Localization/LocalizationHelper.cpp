#include "framework/Localization/LocalizationHelper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Corvane {
namespace {

std::map<std::string, std::unique_ptr<LocalizationHelper>>& Tables()
{
    static std::map<std::string, std::unique_ptr<LocalizationHelper>> tables;
    return tables;
}

std::string& CurrentLanguage()
{
    static std::string language = "English";
    return language;
}

} // namespace

LocalizationHelper& LocalizationHelper::Get(const std::string& file)
{
    auto& tables = Tables();
    auto it = tables.find(file);
    if (it == tables.end()) {
        auto helper = std::make_unique<LocalizationHelper>();
        helper->LoadFrom(file);
        it = tables.emplace(file, std::move(helper)).first;
    }
    return *it->second;
}

void LocalizationHelper::SetLanguage(std::string language) { CurrentLanguage() = std::move(language); }
const std::string& LocalizationHelper::Language() { return CurrentLanguage(); }
void LocalizationHelper::Reset() { Tables().clear(); }

void LocalizationHelper::LoadFrom(const std::string& file)
{
    auto text = engine::Assets::Get().GetText(file);
    if (!text) {
        engine::LogWarning("localization table ", file, " not found");
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        engine::LogWarning("localization table ", file, " is not a JSON array");
        return;
    }
    for (auto& entry : json) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string())
            continue;
        auto& texts = languages[entry["key"].get<std::string>()];
        for (auto& [language, value] : entry.items()) {
            if (language == "key")
                continue;
            if (value.is_string())
                texts[language] = value.get<std::string>();
            else if (value.is_number())
                texts[language] = value.dump();
        }
    }
}

bool LocalizationHelper::Has(std::string_view key) const { return languages.find(key) != languages.end(); }

std::string LocalizationHelper::GetLocalizationString(std::string_view key) const
{
    auto it = languages.find(key);
    if (it == languages.end())
        return std::string(key);
    if (auto text = it->second.find(CurrentLanguage()); text != it->second.end())
        return text->second;
    if (auto english = it->second.find("English"); english != it->second.end())
        return english->second;
    return std::string(key);
}

void LocalizationHelper::Put(const std::string& key, const std::string& language, const std::string& text)
{
    languages[key][language] = text;
}

} // namespace Corvane
