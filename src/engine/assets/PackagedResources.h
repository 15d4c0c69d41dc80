#pragma once
// Resources built into the app (the "resources" folder of the content): the
// last place every asset lookup tries, and the home of the list of shipped
// files. A resource is addressed by its path without extension, so
// "templates/Poker.json" and "templates/Poker" both find
// resources/templates/Poker.json; a short name ("Poker") finds it by the
// asset name rule.
//
//   PackagedResources resources({contentDir / "resources"});
//   auto list = resources.Load("local_paths");
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PackagedResources {
public:
    PackagedResources() = default;
    // Lists the folders once; the first folder that has a name wins.
    explicit PackagedResources(const std::vector<std::filesystem::path>& roots);

    std::optional<std::vector<uint8_t>> Load(std::string_view name) const;
    bool Exists(std::string_view name) const { return Resolve(name).has_value(); }
    size_t Count() const { return files_.size(); }

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    std::map<std::string, std::filesystem::path, std::less<>> files_; // relative path -> file
    std::map<std::string, std::string, std::less<>> byStem_;          // path without extension -> relative path
    std::multimap<std::string, std::string, std::less<>> byLastStem_; // lower-case last part of the stem -> stem
};

} // namespace engine
