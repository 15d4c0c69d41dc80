/*
 * Looks texts up in the localization helper of the named file. Format is Get followed by Fill, so
 * the text found for the key serves as the format.
 */
#include "game/helpers/GameText.h"

#include "framework/Localization/LocalizationHelper.h"

std::string GameText::Get(const std::string& file, std::string_view key)
{
    return Corvane::LocalizationHelper::Get(file).GetLocalizationString(key);
}

std::string GameText::Format(const std::string& file, std::string_view key, const std::vector<std::string>& args)
{
    return Fill(Get(file, key), args);
}

std::string GameText::Fill(std::string format, const std::vector<std::string>& args)
{
    return Corvane::LocalizationHelper::Format(format, args);
}
