// The theme catalogue themeConfig.json, shipped or downloaded, read and its entries put into their folders.
#include "FuzzSupport.h"
#include "game/configs/ThemeConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    if (auto config = ThemeConfig::FromJson(fuzz::Text(data, size)))
        config->UpdateThemes();
    return 0;
}
