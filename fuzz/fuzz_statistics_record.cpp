// The stored statistics record, read and repaired as at start, then written back and read again.
#include "FuzzSupport.h"
#include "framework/Helpers/CorvaneHelper.h"
#include "game/datas/StatisticsData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& env = fuzz::Installed();
    env.prefs.DeleteAll();
    env.prefs.Set(StatisticsData::STATS_DTAT_FILE_NAME, fuzz::Text(data, size));
    StatisticsData::ForgetLoaded();
    StatisticsData& stats = StatisticsData::Get();
    Corvane::Helpers::CorvaneHelper::SetData(StatisticsData::STATS_DTAT_FILE_NAME, stats);
    StatisticsData::ForgetLoaded();
    StatisticsData::Get();
    StatisticsData::ForgetLoaded();
    return 0;
}
