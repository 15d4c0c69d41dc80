/*
 * Checks where the data folder goes for given environment values, and that probing a folder for
 * writing either leaves it empty or explains the problem. The environment values are passed in as
 * arguments, so the real environment is not touched.
 */
#include "engine/store/DataFolder.h"
#include "ScratchDir.h"
#include "game/SolitaireIdentity.h"

#include <gtest/gtest.h>

namespace {

using engine::DataFolder;

TEST(DataFolder, DefaultDirFollowsXdgThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A relative XDG path counts as not set, so "relative/xdg" falls back to the home folder. With
    // neither value, the result is a folder relative to the working directory.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/solitaire"},
        {"", "/home/ann", "/home/ann/.local/share/solitaire"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/solitaire"},
        {"", "", "solitaire-data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::DefaultDirFor(c.xdg, c.home, SolitaireIdentity::Get().name),
                  std::filesystem::path(c.expected))
            << c.xdg << " | " << c.home;
}

TEST(DataFolder, CheckWritableCreatesMissingFoldersAndLeavesNoProbe)
{
    ScratchDir dir;
    auto nested = dir / "a" / "b";
    EXPECT_EQ(DataFolder::CheckWritableDir(nested), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(std::filesystem::is_empty(nested));
}

TEST(DataFolder, CheckWritableExplainsWhatIsWrong)
{
    ScratchDir dir;
    ScratchDir::Write(dir / "file", "x");
    // Covers a plain file, a path beneath a file, a place where the system allows no new folder,
    // and an empty path.
    for (auto path :
         {dir / "file", dir / "file" / "sub", std::filesystem::path("/proc/solitaire-test"), std::filesystem::path()}) {
        auto problem = DataFolder::CheckWritableDir(path);
        ASSERT_TRUE(problem) << path;
        EXPECT_NE(problem->find(path.string()), std::string::npos) << *problem;
    }
}

} // namespace
