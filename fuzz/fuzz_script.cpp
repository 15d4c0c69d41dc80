// The script driver's command text, parsed as a headless run reads its script file.
#include "FuzzSupport.h"
#include "engine/app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    engine::ScriptRunner::FromText(fuzz::Text(data, size));
    return 0;
}
