#pragma once
// Where the shipped content lies: the folder given on the command line, else
// "content" next to the executable (the build tree's generated content), the
// installed share folder, and the source tree's content folder, in that order.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ContentRoots {
public:
    static std::vector<std::filesystem::path> Find(const std::string& commandLineDir);
    static std::filesystem::path ExecutableDir();
};

} // namespace engine
