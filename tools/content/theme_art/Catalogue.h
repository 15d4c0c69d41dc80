#pragma once
// The theme catalogue as the art tools see it: three lists of loose-file
// names, with the game's folder prefix put in front of bare names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace themeart {

struct Catalogue {
    std::vector<std::string> desktops, cards, fronts;
};

// Reads and prefixes; nullopt with a message when the file is not a
// catalogue or an entry would leave the content folder.
std::optional<Catalogue> ReadCatalogue(const std::filesystem::path& path);

// "theme/background/bg1.jpg" -> "theme/background/bg1_small.jpg"; other
// than exactly one dot, the name itself.
std::string SmallName(const std::string& name);

// Checks that `shipped` is a prefix of `server` in every list and that the
// server folder holds every entry (and each background's reduced copy), then
// copies the shipped entries into the packaged-files folder. False with a
// message on the first problem.
bool Ship(const Catalogue& shipped, const Catalogue& server, const std::filesystem::path& serverDir,
          const std::filesystem::path& filesDir);

} // namespace themeart
