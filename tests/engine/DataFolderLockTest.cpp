/*
 * Takes the lock on a scratch folder several times and checks who gets it, what a refused holder
 * is told, and that the lock file is left as it was. Ownership lasts as long as the lock object,
 * not as long as the file.
 */
#include "engine/store/DataFolderLock.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using engine::DataFolderLock;

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DataFolderLock, OneHolderAtATimeAndTheRefusedOneNamesItAndChangesNothing)
{
    ScratchDir dir;
    auto first = std::make_unique<DataFolderLock>(dir.Path());
    ASSERT_EQ(first->Outcome(), DataFolderLock::State::Held) << first->Problem();
    const std::string pid = std::to_string(::getpid());
    auto lockFile = dir / DataFolderLock::kFileName;
    EXPECT_EQ(Read(lockFile), pid + "\n");
    // Taken before the second attempt, so that even a rewrite with the same text would show.
    auto written = std::filesystem::last_write_time(lockFile);

    {
        // Both objects live in this one process, so the lock must exclude a second object here
        // too, and the process it names is our own.
        DataFolderLock second(dir.Path());
        EXPECT_EQ(second.Outcome(), DataFolderLock::State::InUse);
        EXPECT_NE(second.Problem().find("already running"), std::string::npos) << second.Problem();
        EXPECT_NE(second.Problem().find("process " + pid), std::string::npos) << second.Problem();
    }
    EXPECT_EQ(Read(lockFile), pid + "\n");
    EXPECT_EQ(std::filesystem::last_write_time(lockFile), written);

    // Gone with its holder, though the file stays.
    first.reset();
    DataFolderLock third(dir.Path());
    EXPECT_EQ(third.Outcome(), DataFolderLock::State::Held) << third.Problem();
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileFailsWithAReason)
{
    ScratchDir dir;
    // The lock does not create a missing folder; it fails and names the path.
    DataFolderLock lock(dir / "missing");
    EXPECT_EQ(lock.Outcome(), DataFolderLock::State::Failed);
    EXPECT_NE(lock.Problem().find("missing"), std::string::npos) << lock.Problem();
}

} // namespace
