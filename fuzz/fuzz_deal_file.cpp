// A deal file, loaded into all six deal tables by the start-up loader; every
// deal then handed out must hold each of the 52 cards once.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/helpers/SolutionHelper.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Order doesn't matter, only that the values 0 to 51 each appear once. The size is compared first
// because this form of is_permutation reads as many elements from the second range as the first
// one holds, so a longer deal would run past the end of all.
void RequireWholeDeal(const std::vector<int>& deal)
{
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    if (deal.size() != 52 || !std::is_permutation(deal.begin(), deal.end(), all.begin()))
        std::abort();
}

// Built once and reused for every input, so the folders and the engine carry over from run to run.
// The destructor removes the folder tree when the process exits normally.
struct Folders {
    Folders()
    {
        root = fs::temp_directory_path() / ("fuzz-deals-" + std::to_string(::getpid()));
        // An ofstream creates no folders, so those the table names lead through must exist before
        // the first write.
        fs::create_directories(root / "files" / "monthly_activitys");
        fs::create_directories(root / "shipped");
        auto& services = fuzz::Installed().services;
        services.persistentDataPath = root / "files";
        services.streamingAssetsPath = root / "shipped";
        SolutionHelper::SeedRandom(1);
    }
    ~Folders()
    {
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path root;
    engine::Engine engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folders folders;
    // The same bytes go into all six files, replacing the previous input's. Each temporary stream
    // closes at the end of its statement, so the contents are on disk before the loader starts.
    for (std::string_view table :
         {SolutionHelper::kTutorialFile, SolutionHelper::kWinningFile, SolutionHelper::kDailyFile,
          SolutionHelper::kMonthlyEasyFile, SolutionHelper::kMonthlyNormalFile, SolutionHelper::kMonthlyHardFile})
        std::ofstream(folders.root / "files" / std::string(table), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::RoutineHandle handle = folders.engine.Routines().Start(SolutionHelper::Initialize());
    for (int frame = 0; handle.IsRunning() && frame < 100; ++frame) {
        folders.engine.Step(1.0 / 60);
        folders.engine.EndFrame();
    }
    // A loader still busy after 100 frames counts as a failure, just as a broken deal does.
    if (handle.IsRunning())
        std::abort();

    RequireWholeDeal(SolutionHelper::LevelSolutionWithTutorial());
    RequireWholeDeal(SolutionHelper::LevelRandomSolution());
    for (int mode = 0; mode < 4; ++mode)
        RequireWholeDeal(SolutionHelper::LevelSolutionWithMonthly(mode));
    SolutionHelper::AppendDailyChallenge(636188256000000000LL, RequireWholeDeal);
    return 0;
}
