// A localization table's text as the content loader hands it over, then every
// key looked up in a few languages and its text used as a format pattern.
#include "FuzzSupport.h"
#include "framework/Localization/LocalizationHelper.h"

using Corvane::LocalizationHelper;
using Corvane::SystemLanguage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    LocalizationHelper table;
    table.Parse(fuzz::Text(data, size), LocalizationHelper::kMainTable);
    for (const std::string& key : table.GetKeys())
        for (SystemLanguage language :
             {SystemLanguage::English, SystemLanguage::German, SystemLanguage::Chinese, SystemLanguage::Arabic}) {
            std::string text = table.GetLocalizationString(key, language);
            LocalizationHelper::Format(text, {"120", "7"});
        }
    return 0;
}
