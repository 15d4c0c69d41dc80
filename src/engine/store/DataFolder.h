#pragma once
// The app's private data folder (DIR): where it is by default and whether it
// can be used.
//
//   auto dir = engine::DataFolder::DefaultDir(identity.name);
//   if (auto problem = engine::DataFolder::CheckWritableDir(dir)) {
//       std::fprintf(stderr, "%s\n", problem->c_str());
//       return 1;
//   }
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // Creates the folder when missing and proves it writable with a probe file.
    // Returns a message for the user when it cannot be used.
    static std::optional<std::string> CheckWritableDir(const std::filesystem::path& dir);

    // $XDG_DATA_HOME/APP, else ~/.local/share/APP.
    static std::filesystem::path DefaultDir(const std::string& appName);
    // The same rule over given values; an empty or relative XDG_DATA_HOME is ignored.
    static std::filesystem::path DefaultDirFor(const std::string& xdgDataHome, const std::string& home,
                                               const std::string& appName);

    static constexpr const char* kPrefsFileName = "prefs.sqlite3";
    static constexpr const char* kFilesFolderName = "files";
};

} // namespace engine
