// The preference store's file as start-up finds it on the device: written to
// a data folder, opened by the store the game runs on, the records read,
// one key written and flushed, closed.
#include "FuzzSupport.h"
#include "engine/store/SqlitePrefsStore.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    static const fuzz::ScratchFolder scratch;
    const fs::path& folder = scratch.path;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        fs::remove(entry.path(), ignored);
    const fs::path file = folder / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::SqlitePrefsStore store(file);
    for (std::string_view key :
         {GameData::fileName, StatisticsData::STATS_DTAT_FILE_NAME, ChallengeData::CHALLENGEDATA_FILE_NAME})
        store.Get(key);
    store.Set("fuzz_written", "1");
    store.Flush();
    return 0;
}
