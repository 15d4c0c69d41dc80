// An event list as downloaded or stored, read as at start-up and when a
// download arrives; every event kept must be usable.
#include "FuzzSupport.h"
#include "game/helpers/MonthlyDefinitions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    for (int64_t offset : {int64_t{0}, int64_t{-36'000'000'000} * 14, int64_t{36'000'000'000} * 14})
        for (const MonthlyActivityConfig& event : MonthlyDefinitions::ParseEventList(fuzz::Text(data, size), offset)) {
            if (event.limit_date < event.start_date || event.identifier.empty() ||
                event.identifier.find('/') != std::string::npos)
                std::abort();
        }
    return 0;
}
