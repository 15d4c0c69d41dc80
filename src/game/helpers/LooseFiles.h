#pragma once
// Loose content files by relative path ("tutorial_levels.csv",
// "monthly_activitys/easy_solitaire_datas.csv"): a copy in the persistent
// data folder (downloaded later) wins over the one shipped with the app.
//
//   LooseFiles::SetShippedRoot(contentDir / "files");   // the app, at start
//   if (auto bytes = LooseFiles::Read("tutorial_levels.csv")) ...
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LooseFiles {
public:
    // The folder that holds the shipped loose files (the content's "files"
    // folder). Empty, the default, means nothing is shipped.
    static void SetShippedRoot(std::filesystem::path folder);
    static const std::filesystem::path& ShippedRoot();

    // Where the file would be read from; absent when neither copy exists or
    // the path leaves its folder.
    static std::optional<std::filesystem::path> Locate(std::string_view relativePath);
    static std::optional<std::vector<uint8_t>> Read(std::string_view relativePath);
};
