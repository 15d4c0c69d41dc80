// A saved "play_levels_" list read for an event of the first byte's number of
// levels; a list that is read holds that many whole deals at least.
#include "FuzzSupport.h"
#include "game/helpers/MonthlyLevels.h"
#include "game/helpers/SolutionHelper.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    if (size == 0)
        return 0;
    const size_t levels = data[0];
    auto deals = MonthlyLevels::ReadLevelList(fuzz::Text(data + 1, size - 1), levels);
    if (!deals)
        return 0;
    if (deals->size() < levels)
        std::abort();
    for (const auto& deal : *deals)
        if (!SolutionHelper::IsWholeDeal(deal))
            std::abort();
    return 0;
}
