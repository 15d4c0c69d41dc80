#pragma once
// Loose content files by relative path ("tutorial_levels.csv",
// "monthly_activitys/easy_solitaire_datas.csv"): a copy in the persistent
// data folder (downloaded later) wins over the one shipped with the app in
// the packaged-files folder (engine::Current().streamingAssetsPath).
//
//   if (auto bytes = LooseFiles::Read("tutorial_levels.csv")) ...
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LooseFiles {
public:
    // Where the file would be read from; absent when neither copy exists or
    // the path leaves its folder.
    static std::optional<std::filesystem::path> Locate(std::string_view relativePath);
    // The copy downloaded into the persistent data folder, when there is one.
    static std::optional<std::filesystem::path> DownloadedCopy(std::string_view relativePath);
    static std::optional<std::vector<uint8_t>> Read(std::string_view relativePath);
};
