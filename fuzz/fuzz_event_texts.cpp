// The event texts as downloaded or stored, then every key looked up.
#include "FuzzSupport.h"
#include "framework/Localization/LocalizationHelper.h"
#include "game/helpers/MonthlyDefinitions.h"

using Corvane::SystemLanguage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    Corvane::LocalizationHelper table;
    MonthlyDefinitions::ParseEventTexts(fuzz::Text(data, size), table);
    for (const std::string& key : table.GetKeys())
        for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::German, SystemLanguage::Korean})
            table.GetLocalizationString(key, language);
    return 0;
}
