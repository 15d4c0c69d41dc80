// The stored challenge record, read as at start and asked what the calendar asks of it.
#include "FuzzSupport.h"
#include "game/datas/ChallengeData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& env = fuzz::Installed();
    env.prefs.DeleteAll();
    env.prefs.Set(ChallengeData::CHALLENGEDATA_FILE_NAME, fuzz::Text(data, size));
    ChallengeData::ForgetLoaded();
    ChallengeData& challenge = ChallengeData::Get();
    challenge.FirstDay();
    challenge.CountSolved();
    challenge.WriteToStore();
    ChallengeData::ForgetLoaded();
    ChallengeData::Get();
    ChallengeData::ForgetLoaded();
    return 0;
}
