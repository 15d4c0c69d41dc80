#pragma once
// The most each kind of download may hold, after unpacking: a little more
// than the largest file of its kind the content makers write, so a server
// gone wrong (or a compressed body that unpacks without end) costs at most
// that much memory before the transfer stops and is retried.
//
//   http->Get(url, headers, DownloadLimits::kAnswer);
//   http->Get(address, {}, DownloadLimits::ForFile("theme/background/felt.jpg"));
#include <cstddef>
#include <string_view>

struct DownloadLimits {
    static constexpr std::size_t kKiB = 1024;
    static constexpr std::size_t kMiB = 1024 * kKiB;

    // The content server's {"Url": ...} answer.
    static constexpr std::size_t kAnswer = 64 * kKiB;
    static constexpr std::size_t kDescription = 1 * kMiB; // catalogues and other JSON descriptions
    static constexpr std::size_t kTable = 8 * kMiB;       // deal and level tables (*.csv, *.txt)
    static constexpr std::size_t kFacePackage = 8 * kMiB; // theme/cardfront/*.json
    static constexpr std::size_t kPicture = 16 * kMiB;    // backgrounds, card backs, event pictures
    static constexpr std::size_t kBundle = 64 * kMiB;     // *.assetbundle
    static constexpr std::size_t kOther = 4 * kMiB;

    // By the file's relative path or address.
    static std::size_t ForFile(std::string_view name);
};
