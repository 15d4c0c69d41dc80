// Every file the project serves or ships fits the limit of its kind, with
// room to grow; the limits stay far below what a runaway body would cost.
#include "game/helpers/DownloadLimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Follows Linux's /proc/self/exe link to the running binary and strips three path parts, the file
// name and two folders. A link that cannot be read gives an empty path.
std::filesystem::path BuildDir()
{
    char exe[4096] = {};
    // readlink adds no terminating zero; the zeroed buffer and the byte held back keep exe a valid
    // string.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // The test runs from BUILD/tests/game.
    return length > 0 ? std::filesystem::path(exe).parent_path().parent_path().parent_path() : std::filesystem::path();
}

TEST(DownloadLimitsTest, EveryServedAndShippedFileFitsItsKindTwiceOver)
{
    int files = 0;
    for (auto root : {BuildDir() / "server-content", BuildDir() / "content/files",
                      std::filesystem::path(SOLITAIRE_SOURCE_DIR "/content")}) {
        // Not each root exists in each build, so a missing one is passed over. The count at the
        // end keeps the test from succeeding with hardly a file looked at.
        if (!std::filesystem::exists(root))
            continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
            EXPECT_LE(2 * entry.file_size(), DownloadLimits::ForFile(relative)) << relative;
        }
    }
    EXPECT_GT(files, 20);
}

TEST(DownloadLimitsTest, KindsAreToldByFolderAndExtensionWhateverTheCase)
{
    struct Case {
        const char* name;
        std::size_t limit;
    };
    // The folder outranks the extension, as a .json under theme/cardfront counts as a face
    // package, and a query such as ?v=2 does not hide the .png before it.
    for (const Case& c : {Case{"themeConfig.json", DownloadLimits::kDescription},
                          Case{"theme/cardfront/classic.json", DownloadLimits::kFacePackage},
                          Case{"theme/background/felt.JPG", DownloadLimits::kPicture},
                          Case{"http://127.0.0.1:1/files/theme/cardbackground/blue.png?v=2", DownloadLimits::kPicture},
                          Case{"GooglePlay/common.assetbundle", DownloadLimits::kBundle},
                          Case{"winning_solitaire_datas.csv", DownloadLimits::kTable},
                          Case{"monthly_activitys/details/7/3", DownloadLimits::kOther}})
        EXPECT_EQ(DownloadLimits::ForFile(c.name), c.limit) << c.name;
}

} // namespace
