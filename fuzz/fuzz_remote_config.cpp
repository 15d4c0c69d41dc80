// The remote-configuration document from the content server (and the packaged
// defaults, read the same way), and every value read as the settings are.
#include "FuzzSupport.h"
#include "game/services/RemoteConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto values = RemoteConfigValues::ReadDocument(fuzz::Text(data, size));
    if (!values)
        return 0;
    for (const auto& [key, text] : *values) {
        (void)RemoteConfigValues::ReadInt(text);
        (void)RemoteConfigValues::ReadFloat(text);
        (void)RemoteConfigValues::ReadIntArray(text);
    }
    return 0;
}
