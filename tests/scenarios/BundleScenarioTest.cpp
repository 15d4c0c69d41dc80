// The game as shipped: its content comes from the bundles in the packaged
// files, and a bundle that is damaged or gone leaves a game that still plays.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the game on its own copy of the shipped content, with the common bundle left whole or
// spoiled in one of three ways. Whatever was done to it, the same is asked: a clean exit, a table
// that is really drawn and a card that can be turned. Only the log line about the common bundle
// differs from case to case.
const char* kGame = "_SOLITAIRE_GAME_DATA_2";

// What an installation holds: the packaged files and resources, none of the
// loose art and sounds the makers leave beside them.
fs::path CopyShippedContent(const GameRun& run)
{
    // The built content lies in a folder beside the game's executable.
    fs::path built = fs::path(SOLITAIRE_EXE).parent_path() / "content";
    // The copy lives under the run's own folder, so spoiling a bundle never touches the build and
    // every case begins with a whole one.
    fs::path copy = run.PathOf("shipped-content");
    fs::create_directories(copy);
    for (const char* part : {"files", "resources"})
        fs::copy(built / part, copy / part, fs::copy_options::recursive);
    return copy;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // Each search resumes one character after the last match; text that does not occur gives 0.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

int ColoursUnlikeTheCorner(const engine::ImageData& picture)
{
    auto corner = picture.GetPixel(5, 5);
    int differing = 0;
    // Samples every 40 pixels, which is 24 * 14 = 336 points for a 540 x 960 picture.
    for (int y = 0; y < picture.Height(); y += 40)
        for (int x = 0; x < picture.Width(); x += 40) {
            auto p = picture.GetPixel(x, y);
            differing += p.r != corner.r || p.g != corner.g || p.b != corner.b;
        }
    return differing;
}

TEST(BundleScenario, TheTableOpensFromTheShippedBundlesAndPlaysWhateverHappenedToCommon)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(const fs::path& common);
        const char* logLine;
    };
    const Case cases[] = {
        {"whole", [](const fs::path&) {}, "[Assetbundle] common.assetbundle opened"},
        {"junk", [](const fs::path& common) { std::ofstream(common, std::ios::trunc) << std::string(5000, '#'); },
         "common.assetbundle cannot be opened"},
        {"truncated", [](const fs::path& common) { fs::resize_file(common, fs::file_size(common) / 2); },
         "common.assetbundle cannot be opened"},
        {"missing", [](const fs::path& common) { fs::remove(common); }, "common.assetbundle cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        fs::path content = CopyShippedContent(run);
        // Must happen before the run, since the game opens its bundles while starting.
        c.spoil(content / "files/GooglePlay/common.assetbundle");
        ASSERT_EQ(
            run.Run("wait 2.5\nscreenshot table.png\ntap Stack_5\nwait 1\nquit\n", {"--content", content.string()}), 0)
            << run.Log();
        // Exactly once: neither a success nor a failure may be reported again later in the run.
        EXPECT_EQ(Occurrences(run.Log(), c.logLine), 1) << run.Log();
        // The damage to one bundle must not keep the other from opening.
        EXPECT_EQ(Occurrences(run.Log(), "[Assetbundle] classic.assetbundle opened"), 1) << run.Log();
        EXPECT_EQ(Occurrences(run.Log(), "table screen Vertical/PlayScene could not be opened"), 0) << run.Log();
        auto picture = run.Picture("table.png");
        ASSERT_TRUE(picture);
        EXPECT_GT(ColoursUnlikeTheCorner(*picture), 100);
        auto record = run.Record(kGame);
        ASSERT_TRUE(record);
        // The tap on Stack_5, the stock, is the only move in the script.
        EXPECT_EQ((*record)["gameStepNumber"], 1) << "a card was turned from the stock";
    }
}

} // namespace
