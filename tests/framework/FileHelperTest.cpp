/*
 * Runs the static path and file functions of FileHelper against real files: joining, saving,
 * reading, listing, deleting and name matching. The tests that touch the disk build their own
 * TempFolder, act through the helper and look at the result through the helper or std::filesystem.
 * No state passes from one test to the next. The one process-wide change, a lowered file size
 * limit with its signal ignored, is undone at the end of a scope.
 */
#include "framework/Files/FileHelper.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

using Corvane::Files::FileHelper;
using Bytes = std::vector<uint8_t>;

TEST(FileHelper, JoinInsertsOneSeparator)
{
    // A separator is added only where the folder does not end in one. An empty folder adds none,
    // so the name stays relative, and an absolute second part replaces the first, as operator/ of
    // std::filesystem::path does.
    EXPECT_EQ(FileHelper::Join("/data/files", "a.png"), "/data/files/a.png");
    EXPECT_EQ(FileHelper::Join("/data/files/", "a.png"), "/data/files/a.png");
    EXPECT_EQ(FileHelper::Join("/data", "monthly_activitys/thumbnails/3/1.png"),
              "/data/monthly_activitys/thumbnails/3/1.png");
    EXPECT_EQ(FileHelper::Join("", "a.png"), "a.png");
    EXPECT_EQ(FileHelper::Join("/data", "/etc/x"), "/etc/x");
}

TEST(FileHelper, SavingCreatesMissingFolders)
{
    TempFolder dir;
    // None of the three nested folders exists yet, so the save has to create the whole chain
    // before it can write.
    FileHelper::SaveBytes(dir.Path(), "monthly_activitys/details/7/3.jpg", Bytes{1, 2, 3});
    EXPECT_TRUE(std::filesystem::is_directory(dir / "monthly_activitys/details/7"));
    EXPECT_EQ(FileHelper::ReadBytes(dir.Path(), "monthly_activitys/details/7/3.jpg"), (Bytes{1, 2, 3}));

    // A newline ends the last line too, and an empty line is kept: "1,2", "", "3" become
    // "1,2\n\n3\n".
    FileHelper::SaveLines(dir.Path(), "levels/play_levels_3.csv", {"1,2", "", "3"});
    EXPECT_EQ(FileHelper::ReadText(dir / "levels/play_levels_3.csv"), "1,2\n\n3\n");
    // Written by full path, then read by folder and name: both forms have to reach the same file.
    FileHelper::SaveText(dir / "t/a.txt", "héllo");
    FileHelper::SaveText(dir.Path(), "t/b.txt", "x");
    EXPECT_EQ(FileHelper::ReadText(dir.Path(), "t/a.txt"), "héllo");
    // The first append has to create both the folder and the file. The second goes to the end
    // through the other overload, with nothing put between the two texts.
    FileHelper::AppendAllText(dir / "log/out.txt", "one ");
    FileHelper::AppendAllText(dir.Path(), "log/out.txt", "two");
    EXPECT_EQ(FileHelper::ReadText(dir / "log/out.txt"), "one two");
}

TEST(FileHelper, SavingReplacesTheWholeFile)
{
    TempFolder dir;
    auto path = dir / "themeConfig.json";
    // The long text comes first on purpose: a save that wrote over the start without cutting the
    // file would leave 998 of the 1000 characters behind the "{}".
    FileHelper::SaveText(path, std::string(1000, 'x'));
    FileHelper::SaveText(path, "{}");
    EXPECT_EQ(FileHelper::ReadText(path), "{}");
    FileHelper::SaveBytes(path, Bytes{9});
    EXPECT_EQ(FileHelper::ReadBytes(path), Bytes{9});
    // No lines at all still produce a file. ReadText then holds an empty text, which callers can
    // tell from the nullopt of a missing file.
    FileHelper::SaveLines(path, {});
    EXPECT_EQ(FileHelper::ReadText(path), "") << "an empty file is present, not absent";
}

TEST(FileHelper, MissingFilesReadAsAbsent)
{
    TempFolder dir;
    // Absence is an ordinary result, not an error: reads give nullopt, also when the folders on
    // the way are missing, and deleting what is not there does nothing.
    EXPECT_EQ(FileHelper::ReadText(dir / "none.txt"), std::nullopt);
    EXPECT_EQ(FileHelper::ReadBytes(dir.Path(), "no/such/file.png"), std::nullopt);
    EXPECT_FALSE(FileHelper::Exists(dir / "none.txt"));
    EXPECT_FALSE(FileHelper::Exists(dir.Path(), "none.txt"));
    EXPECT_FALSE(FileHelper::Exists(dir.Path())) << "a folder is not a file";
    EXPECT_NO_THROW(FileHelper::DeleteFile(dir / "none.txt"));

    FileHelper::SaveText(dir / "there.txt", "1");
    EXPECT_TRUE(FileHelper::Exists(dir.Path(), "there.txt"));
    FileHelper::DeleteFile(dir / "there.txt");
    EXPECT_FALSE(FileHelper::Exists(dir / "there.txt"));
}

TEST(FileHelper, ErrorsReachTheCallerExceptInSaveBytes)
{
    TempFolder dir;
    FileHelper::SaveText(dir / "file", "x");
    std::filesystem::create_directories(dir / "folder");
    // Two targets that cannot be written: a path below a regular file, whose parent can never
    // become a folder, and a path that is itself a folder.
    const std::string underFile = dir / "file/inner.txt";
    const std::string folder = dir / "folder";

    // SaveBytes tells of a failure by its return value, in both overloads. The call that succeeds
    // shows that the result is not simply false throughout.
    EXPECT_FALSE(FileHelper::SaveBytes(underFile, Bytes{1}));
    EXPECT_FALSE(FileHelper::SaveBytes(folder, Bytes{1}));
    EXPECT_FALSE(FileHelper::SaveBytes(dir.Path(), "file/inner.txt", Bytes{1}));
    EXPECT_TRUE(FileHelper::SaveBytes(dir.Path(), "new/inner.txt", Bytes{1}));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a folder is never replaced by a file";

    using Error = std::filesystem::filesystem_error;
    EXPECT_THROW(FileHelper::SaveText(underFile, "x"), Error);
    EXPECT_THROW(FileHelper::SaveText(folder, "x"), Error);
    EXPECT_THROW(FileHelper::SaveLines(folder, {"a"}), Error);
    EXPECT_THROW(FileHelper::AppendAllText(folder, "x"), Error);
    EXPECT_THROW(FileHelper::CreateFile(folder), Error);
    // An existing file in the way is an error, while an existing folder is not, as
    // CreateFileAndDirectoryKeepWhatExists shows.
    EXPECT_THROW(FileHelper::CreateDirectory(dir / "file"), Error);
    EXPECT_THROW(FileHelper::ReadText(folder), Error);
    EXPECT_THROW(FileHelper::ReadBytes(folder), Error);
    // Listing a file throws, whereas listing a path that does not exist gives an empty list.
    EXPECT_THROW(FileHelper::GetFiles(dir / "file"), Error);
    // The folder is empty, and std::filesystem::remove deletes empty folders, so DeleteFile has to
    // refuse it by a check of its own.
    EXPECT_THROW(FileHelper::DeleteFile(folder), Error);
}

// A file size limit makes writes fail part way, as a full disk does.
class FileSizeLimit {
public:
    // The limit holds for all files the process writes while the object lives, so keep its scope
    // tight around the calls under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // SIGXFSZ ends the process by default. Once it is ignored, the write past the limit
        // returns an error that the helper can report.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so the destructor could not undo a change to that.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Comes after the limit is lifted, so that no write can meet the limit with the default
        // signal action back in place.
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(FileHelper, AWriteThatFailsPartWayLeavesTheOldFileWholeAndNothingElse)
{
    TempFolder dir;
    // 300 characters fit under the limit of 1000 bytes and 5000 do not, so the old file can be set
    // up freely while the new text breaks off part way.
    const std::string old(300, 'o');
    const std::string path = dir / "theme/background/b.png";
    FileHelper::SaveText(path, old);
    const std::string fresh(5000, 'n');
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(FileHelper::SaveBytes(path, Bytes(fresh.begin(), fresh.end())));
        EXPECT_THROW(FileHelper::SaveText(path, fresh), std::filesystem::filesystem_error);
        EXPECT_THROW(FileHelper::SaveLines(path, {fresh}), std::filesystem::filesystem_error);
        EXPECT_FALSE(FileHelper::SaveBytes(dir.Path(), "theme/background/new.png", Bytes(fresh.begin(), fresh.end())));
    }
    // The old text survives only if new data stays out of the target until all of it is written.
    EXPECT_EQ(FileHelper::ReadText(path), old);
    EXPECT_FALSE(FileHelper::Exists(dir / "theme/background/new.png")) << "no part of a new file is left";
    // The list must hold exactly the one old file, so leftovers of the four failed saves would
    // show up here under whatever name they had.
    EXPECT_EQ(FileHelper::GetFiles(dir / "theme/background"), std::vector<std::string>{path})
        << "no temporary file is left";

    // With the limit gone the same save works, so the failures left nothing behind that blocks the
    // next one.
    EXPECT_TRUE(FileHelper::SaveBytes(path, Bytes(fresh.begin(), fresh.end())));
    EXPECT_EQ(FileHelper::ReadText(path), fresh);
}

TEST(FileHelper, CreateFileAndDirectoryKeepWhatExists)
{
    TempFolder dir;
    FileHelper::CreateFile(dir / "a/b/empty.txt");
    EXPECT_EQ(FileHelper::ReadText(dir / "a/b/empty.txt"), "");
    FileHelper::SaveText(dir / "kept.txt", "keep");
    // Creating a file that exists must not empty it.
    FileHelper::CreateFile(dir / "kept.txt");
    EXPECT_EQ(FileHelper::ReadText(dir / "kept.txt"), "keep");
    FileHelper::CreateDirectory(dir / "x/y/z");
    FileHelper::CreateDirectory(dir / "x/y/z");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x/y/z"));
}

TEST(FileHelper, ListingsArePreOrderAndEmptyForMissingFolders)
{
    TempFolder dir;
    EXPECT_TRUE(FileHelper::GetFiles(dir / "missing").empty());
    EXPECT_TRUE(FileHelper::GetAllFiles(dir / "missing").empty());
    EXPECT_TRUE(FileHelper::GetAllFiles(dir.Path()).empty());

    // Saved out of order, so that the sorted lists below cannot come from the order of creation.
    for (const char* name : {"b.txt", "a.txt", "sub2/z.txt", "sub1/deep/x.txt", "sub1/y.txt", "sub1/a.txt"})
        FileHelper::SaveText(dir / name, name);
    // A folder without files adds no entry to the listings.
    FileHelper::CreateDirectory(dir / "sub3/empty");
    const std::string root = dir.Path() + "/";

    EXPECT_EQ(FileHelper::GetFiles(dir.Path()), (std::vector<std::string>{root + "a.txt", root + "b.txt"}));
    // A folder's own files come first, sorted, then its subfolders, each listed the same way. So
    // sub1/y.txt stands before sub1/deep/x.txt, although "deep" sorts before "y.txt".
    EXPECT_EQ(FileHelper::GetAllFiles(dir.Path()),
              (std::vector<std::string>{root + "a.txt", root + "b.txt", root + "sub1/a.txt", root + "sub1/y.txt",
                                        root + "sub1/deep/x.txt", root + "sub2/z.txt"}));
    EXPECT_EQ(FileHelper::GetFiles(root + "sub1/"),
              (std::vector<std::string>{root + "sub1/a.txt", root + "sub1/y.txt"}))
        << "no doubled separator";
}

TEST(FileHelper, IsSameFileMatchesNamesAndPathTails)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Letter case is ignored, and the shorter path must be a tail of the longer one made of whole
    // parts. "race.png" ends in "ace.png", but an "r" stands before it instead of a separator, so
    // they differ. An empty name matches another empty one, not a real file.
    const Case cases[] = {
        {"ace.png", "ace.png", true},
        {"X/ACE.PNG", "x/ace.png", true},
        {"bundles/cards/ace.png", "cards/ACE.png", true},
        {"ace.png", "cards/ace.png", true},
        {"cards/ace.png", "ace.png", true},
        {"a/ace.png", "b/ace.png", false},
        {"ace.png", "race.png", false},
        {"cards/race.png", "ace.png", false},
        {"xcards/ace.png", "cards/ace.png", false},
        {"ace.png", "ace.jpg", false},
        {"", "", true},
        {"", "ace.png", false},
    };
    // Both orders are tried, since either argument may be the longer path.
    for (const auto& c : cases) {
        EXPECT_EQ(FileHelper::IsSameFile(c.a, c.b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(FileHelper::IsSameFile(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

} // namespace
