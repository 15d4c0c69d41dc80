// A card face package (theme/cardfront/*.json), read into a face set as a theme change does.
#include "FuzzSupport.h"
#include "game/configs/PokerThemeConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    PokerThemeConfig set(fuzz::Text(data, size));
    set.Dispose();
    return 0;
}
