#pragma once
// Where the shipped content lies: the folder given on the command line, else
// "content" next to the executable (the build tree's generated content), the
// installed share folder (../share/APP beside bin/), and the source tree's content folder, in that order.
//
// A built content folder holds "files" (the packaged-files folder: bundles
// under GooglePlay/, loose files) and "resources" (the packaged resources):
//
//   auto layout = ContentRoots::Layout(ContentRoots::Find(options.contentDir, identity.name));
//   services.streamingAssetsPath = layout.files;
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentLayout {
    std::filesystem::path files;                  // empty when no folder ships files
    std::vector<std::filesystem::path> resources; // the packaged resources, first wins
};

class ContentRoots {
public:
    // The first root's "files", every root's "resources". Roots with no
    // "resources" at all (a source content folder) serve as resources
    // themselves, read loose, so the app still runs from unpacked content.
    static ContentLayout Layout(const std::vector<std::filesystem::path>& roots);
    static std::vector<std::filesystem::path> Find(const std::string& commandLineDir, const std::string& appName);
    static std::filesystem::path ExecutableDir();
};

} // namespace engine
